// Until the symbolic algebra is built no Expr or Poly value can be made, so every call
// that receives one is unreachable; the operator path reports such operands as unsupported
// rather than inventing a result.
#include "pysym/bridge.h"

namespace zy::py {

std::optional<PyResult> sym_binary_op(const PyValue& a, const PyValue& b, const char* op) {
  if (!a.is_expr() && !a.is_poly() && !b.is_expr() && !b.is_poly()) return std::nullopt;
  return PyResult(PyError::unsupported_operand(op));
}
PyValue negate_expr(const PyValue& expr) { return expr; }
PyValue poly_neg(const PyValue& poly) { return poly; }
bool expr_equal(const PyValue& a, const PyValue& b) { return a.box() == b.box(); }
bool poly_equal(const PyValue& a, const PyValue& b) { return a.box() == b.box(); }
bool expr_truthy(const PyValue&) { return true; }
size_t poly_coeff_count(const PyValue&) { return 0; }
Result<double> expr_to_float(const PyValue&) { return PyError::type("Cannot convert expression to float"); }
bool expr_has_free_symbols(const PyValue&) { return true; }
std::string expr_text(const PyValue&) { return "Expr"; }
std::string poly_text(const PyValue&) { return "Poly"; }
std::optional<PyValue> try_as_expr(const PyValue&) { return std::nullopt; }

}  // namespace zy::py
