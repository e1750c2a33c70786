// List inputs: vectors of numbers, matrices and edge lists, given as one typed text or
// as a JSON array. Every number element is read by coerce_number, so elements carry no unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coerce/coerce.h"

namespace zy::eng {

// The items of a JSON array (converted as the request reader converts values) or the
// keys of a JSON object; nothing for any other value.
std::optional<std::vector<InputValue>> input_items(const InputValue& v);
// A text gives its characters; anything else its input_items.
std::optional<std::vector<InputValue>> input_rows(const InputValue& v);
// The input_rows of each of a list's input_items; nothing when either does not apply.
std::optional<std::vector<std::vector<InputValue>>> input_cells(const InputValue& v);

// "1, 2,3;4  5" and "[1 2 3]" give their number pieces.
std::vector<std::string> split_number_text(std::string_view text);
// Every "[" and "]" at either end removed.
std::string_view strip_brackets(std::string_view text);
// "1, 2], [3, 4" gives "1, 2" and "3, 4".
std::vector<std::string> split_matrix_rows(std::string_view text);

CoerceResult<CoercedValue> coerce_vector(const InputSpec& spec, const InputValue& value);
CoerceResult<CoercedValue> coerce_matrix(const InputSpec& spec, const InputValue& value);
CoerceResult<CoercedValue> coerce_edges(const InputSpec& spec, const InputValue& value);

namespace coerce_detail {
// The input's failure when `count` entries (list items, or characters of a text) fall
// outside its declared length bounds.
std::optional<CoercionFailure> check_count(const InputSpec& spec, uint64_t count);
}  // namespace coerce_detail

}  // namespace zy::eng
