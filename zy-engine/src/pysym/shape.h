// The facts of an Expr value that the runtime's printing order of sum terms reads.
#pragma once

#include <gmpxx.h>

#include <optional>
#include <utility>

#include "py/value.h"

namespace zy::py {

// The exact rational value when the expression is an exact rational number.
std::optional<mpq_class> expr_rational(const PyValue& expr);
bool expr_is_symbol(const PyValue& expr);
bool expr_is_sum(const PyValue& expr);
// Base and exponent of a power.
std::optional<std::pair<PyValue, PyValue>> expr_power_parts(const PyValue& expr);
// Factors of a product.
std::optional<ValueVec> expr_product_factors(const PyValue& expr);

}  // namespace zy::py
