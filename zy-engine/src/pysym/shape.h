// The facts of an Expr value that the runtime's printing reads: the order of
// the terms of a sum and the generator of a polynomial.
#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <utility>

#include "py/value.h"

namespace zy::py {

// The generator's name of a Poly value.
std::string poly_generator_name(const PyValue& poly);
// The exact rational value when the expression is an exact rational number.
std::optional<mpq_class> expr_rational(const PyValue& expr);
bool expr_is_symbol(const PyValue& expr);
bool expr_is_sum(const PyValue& expr);
// Base and exponent of a power.
std::optional<std::pair<PyValue, PyValue>> expr_power_parts(const PyValue& expr);
// Factors of a product.
std::optional<ValueVec> expr_product_factors(const PyValue& expr);

}  // namespace zy::py
