// The relation path of solve: reading the given quantities, choosing the symbol to
// compute, and turning the solver's outcome into an Answer. The entry is solve_relation
// of engine/relation.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "expr/evaluate.h"
#include "pack/model_data.h"
#include "relation/words.h"

namespace zy::eng {

inline constexpr std::string_view kAmbiguous = "AMBIGUOUS";
inline constexpr std::string_view kOutOfScope = "OUT_OF_SCOPE";

// One note per name of `given_order`: its kind's SI unit, its SI value and how it was given.
std::vector<AnswerNote> relation_notes(const std::vector<std::string>& given_order, const RelationSpec& relation,
                                       const ModelData& data, const NamedValues& given_values,
                                       const RelationGivenTexts& given_texts);

}  // namespace zy::eng
