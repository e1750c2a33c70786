// Number readers of solve's numeric inputs (internal to the engine).
#pragma once

#include <optional>
#include <string_view>

#include "engine/input_value.h"

namespace zy::eng::solve_detail {

// Length of the decimal number at the start of `s` (0 when there is none). The exponent
// is taken only when a digit follows it.
size_t scan_decimal(std::string_view s);

// A whole text as a plain decimal number: sign, digits with an optional point, an
// optional exponent. No names (inf, nan) and no surrounding text.
std::optional<double> read_decimal(std::string_view text);

// A number given without a unit: "1/4", "2.5e3", 3, true. Nothing when it does not read.
std::optional<double> read_unitless(const InputValue& value);

}  // namespace zy::eng::solve_detail
