// Formulas of a relation written as text in the model's data ("asin(n*lam/(2*d))"),
// turned into the package's JSON expression nodes. The data stays readable beside the
// equation it states, and the package keeps the one node form the solver evaluates.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/json.h"
#include "units/message_or.h"

namespace zy::eng {

// Named numbers of the formula (physical constants), written into the node as literals.
using FormulaConstants = std::map<std::string, std::string, std::less<>>;  // name -> number text

// Grammar: sums and differences of products and quotients of powers ("^", right
// associative, binding tighter than a leading "-"); numbers; names; "pi" and "e"; calls
// of sin cos tan asin acos atan exp expm1 log log1p sqrt abs sinh cosh tanh log10, and
// LambertW(x) on its principal branch or LambertW(x, -1) on the lower one.
// A difference becomes a sum with a factor -1, a quotient a product with a power -1,
// sqrt a power 1/2 and log10 a quotient of logarithms, as the node form has them.
MessageOr<json::Value> formula_node(std::string_view text, const FormulaConstants& constants);

}  // namespace zy::eng
