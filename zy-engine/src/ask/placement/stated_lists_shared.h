// What the parts of the reading of stated lists share (stated_lists*.cpp): reading the lists
// a question states, placing indices and numbered values, the words around a list, and
// placing the rest into the capability's list inputs. Only those files include it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/question/procedure_steps.h"

namespace zy::ask::stated_lists {

// The depth of nested arrays of a list: 1 for a vector, 2 for a matrix or an edge list.
size_t list_depth(const json::Value& v);

// A vector input that holds a plane normal "(h k l)" or a direction "[u v w]".
IndexKind input_kind(const eng::InputSpec& input);

// Whether the list has the shape of the input: a vector or a nested list, a plane or a
// direction of the input's kind and length.
bool shape_fits(const eng::InputSpec& input, const StatedList& list);

// Three or four small whole numbers with no unit: indices written "1, 1, 0".
bool index_like(const StatedList& list);

// The same in brackets of a kind: indices.
bool indexable(const StatedList& list);

// Indices into integer inputs the capability names as indices of the list's kind.
bool place_indices(ReadingState& st, const StatedList& list);

// Values at the points the capability numbers (C1, C2 at x1, x2).
bool place_numbered(ReadingState& st, const StatedList& list);

// A plane in notation that names which planes a spacing is of.
bool names_spaced_planes(ReadingState& st, const StatedList& list);

// The lists the question states, each marked used, in the order they are written.
std::vector<StatedList> collect_stated_lists(ReadingState& st);

// The words around list r, and the word that names it.
std::vector<ContextWord> list_context(const ReadingState& st, std::span<const StatedList> lists, size_t r);
std::vector<ContextWord> naming_word(const ReadingState& st, std::span<const StatedList> lists, size_t r);

// The input that takes one value, that a run of values is of; empty where no one input is meant.
std::string single_input_of(const ReadingState& st, const StatedList& list, std::span<const ContextWord> context);

}  // namespace zy::ask::stated_lists
