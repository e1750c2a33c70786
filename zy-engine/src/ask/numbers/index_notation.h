// Crystallographic index notation: a plane or a direction written as three or four
// indices in brackets, "(111)", "(1-10)", "[001]", "[1 1 0]", "{110}", "<111>",
// "(11-20)". Crystallographers write these as one run of single signed digits, or as
// integers apart, never as one number: "(111)" is the plane 1, 1, 1 and not 111.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/words/tokens.h"
#include "platform/json.h"

namespace zy::ask {

struct IndexNotation {
  std::vector<int64_t> indices;  // three or four
  size_t tokens_used = 0;        // the brackets included
};

// The index notation that starts at tokens[at]: a "[...]" group, or an opening "(", "{"
// or "<" mark followed by numbers and "-" marks up to its closing mark. Lists with commas
// are not index notation: they stay lists of numbers.
std::optional<IndexNotation> index_notation_at(std::span<const Token> tokens, size_t at);

// "d110", "PD111", "LD110", "d_101": the symbol of a quantity of a plane or a direction with
// its three single-digit indices typed onto it, as in a calculator's box, or as its
// subscript. The symbol's length in bytes (the indices follow it, after any "_"), or 0 for
// any other word.
size_t glued_index_symbol(std::string_view raw);

// Whether the symbol a glued or bare run of indices is written after is of a direction
// ("LD"), not of a plane ("d", "F", "PD").
bool index_symbol_of_direction(std::string_view symbol);

// Whether the symbol is one that indices are typed after without brackets.
bool is_index_symbol(std::string_view symbol);

// "[uvtw]", "[U V W]", "(hkl)", "{hkil}": the letters, lowered, of a bracket that names an
// index notation by the letters of its indices; empty for any other bracket.
std::string index_notation_letters(std::string_view raw);

// "(110)", "{111}": a plane of a cubic crystal written by its three Miller indices, as the
// sum of their squares h² + k² + l² that its spacing depends on; nothing for a direction,
// four indices or anything else.
std::optional<int64_t> cubic_plane_square_sum(std::span<const Token> tokens, size_t at);

// "h² + k² + l²", "h^2+k^2+l^2", "h2+k2+l2": the sum of the squared Miller indices written
// as its formula, starting at tokens[at]. The count of its tokens, or 0 where none starts.
size_t index_square_sum_at(std::span<const Token> tokens, size_t at);

// The indices as a JSON array of integers.
json::Value index_list_json(const IndexNotation& notation);

}  // namespace zy::ask
