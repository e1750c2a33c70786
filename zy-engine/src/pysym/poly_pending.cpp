// PENDING: polynomials, the methods of Expr and Poly values and the sympy-like module are
// not built yet. No Poly value can be made until then, so the Poly calls below are never
// reached with a real polynomial; the methods answer Unsupported rather than inventing a
// result. Operations whose answer needs no algebra (Horner's rule over rationals, fixed
// errors, tuples of given values) are answered exactly. Replace this file, not patch it.
#include "pysym/bridge.h"
#include "pysym/poly_pending.h"
#include "pysym/shape.h"

namespace zy::py {

namespace {
PyError unavailable(const char* operation) {
  return PyError::unsupported(std::string("symbolic algebra: ") + operation);
}
}  // namespace

PyResult poly_binary_op(const PyValue&, const PyValue&, const char* op) { return PyError::unsupported_operand(op); }
PyValue poly_neg(const PyValue& poly) { return poly; }
bool poly_equal(const PyValue& a, const PyValue& b) { return a.box() == b.box(); }
size_t poly_coeff_count(const PyValue&) { return 0; }
std::string poly_text(const PyValue&) { return "Poly"; }
std::string poly_generator_name(const PyValue&) { return "x"; }

Result<bool> expr_has(const PyValue&, const PyValue&) { return unavailable("has"); }
PyResult expr_subs(const PyValue&, const Substitutions&) { return unavailable("subs"); }
Result<Substitutions> substitutions_from_dict(const ValuePairs&) { return unavailable("subs"); }
PyResult expr_expand(const PyValue&) { return unavailable("expand"); }
PyResult integrate_method(const PyValue&, std::span<const PyValue>) { return unavailable("integrate"); }
PyResult sympy_function(std::string_view name, std::span<const PyValue>) {
  return unavailable(std::string(name).c_str());
}
Result<PolyParts> poly_parts(const PyValue&) { return unavailable("polynomial"); }
std::vector<mpq_class> poly_all_coeffs(const PolyParts& poly) {
  if (poly.coeffs.empty()) return {mpq_class(0)};
  return {poly.coeffs.rbegin(), poly.coeffs.rend()};
}
PyResult poly_as_expr(const PyValue&) { return unavailable("as_expr"); }
PyResult poly_diff(const PyValue&) { return unavailable("diff"); }
PyResult poly_integrate(const PyValue&) { return unavailable("integrate"); }
PyResult poly_monic(const PyValue&) { return unavailable("monic"); }
PyResult poly_sqf_part(const PyValue&) { return unavailable("sqf_part"); }
Result<SqfList> poly_sqf_list(const PyValue&) { return unavailable("sqf_list"); }
ValueVec sqf_factors_to_values(const std::vector<std::pair<PyValue, int64_t>>& factors) {
  ValueVec out;
  out.reserve(factors.size());
  for (const auto& [poly, multiplicity] : factors) out.push_back(make_tuple({poly, PyValue::from_int(multiplicity)}));
  return out;
}
mpq_class poly_eval_exact(std::span<const mpq_class> coeffs, const mpq_class& x) {
  mpq_class acc = 0;
  for (auto it = coeffs.rbegin(); it != coeffs.rend(); ++it) acc = acc * x + *it;
  return acc;
}
PyError eval_needs_point_error() { return PyError::type("eval() needs a point"); }

}  // namespace zy::py
