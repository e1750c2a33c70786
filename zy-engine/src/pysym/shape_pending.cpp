// Until the symbolic algebra is built no Expr value can be made; these answers keep
// every caller linkable and are never reached with a real expression.
#include "pysym/shape.h"

namespace zy::py {

std::string poly_generator_name(const PyValue&) { return "x"; }
std::optional<mpq_class> expr_rational(const PyValue&) { return std::nullopt; }
bool expr_is_symbol(const PyValue&) { return false; }
bool expr_is_sum(const PyValue&) { return false; }
std::optional<std::pair<PyValue, PyValue>> expr_power_parts(const PyValue&) { return std::nullopt; }
std::optional<ValueVec> expr_product_factors(const PyValue&) { return std::nullopt; }

}  // namespace zy::py
