// Molar mass of a typed chemical formula (C2H3Cl, Ca(OH)2, Al2(SO4)3).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "py/value.h"

namespace ms {

// Groups nest at most this deep; a deeper formula is refused like an unbalanced one, so
// a typed run of "(" cannot exhaust the stack.
inline constexpr int kMaxFormulaNesting = 64;

// The molar mass in g/mol as a float, or a Value error that says what is wrong with the text.
zy::py::PyResult molar_mass_of_formula(const zy::py::PyValue& formula);

// The compiled element-token pattern, a module constant.
zy::py::PyResult formula_token_pattern();

// The element token that formula_token_pattern matches at a byte offset of a text of
// formula characters (all ASCII), found without running the pattern: the ends of the
// symbol and of the whole token, or nothing when no capital letter stands there.
struct FormulaToken {
  size_t symbol_end = 0;
  size_t end = 0;
};
std::optional<FormulaToken> formula_token_at(std::string_view text, size_t at);

}  // namespace ms
