// Until the symbolic algebra is built no Expr or Poly value can be made, so every call
// that receives one is unreachable; the operator path reports such operands as unsupported
// rather than inventing a result. Operations whose answer needs no algebra (a str as a
// variable name, Horner's rule over rationals, fixed errors) are answered exactly.
#include "pysym/bridge.h"

namespace zy::py {

namespace {
// The one error for whatever needs the algebra. It is of the unsupported kind, which keeps it
// apart from the type errors given for arguments that would be wrong even with the algebra
// present.
PyError unavailable(const char* operation) {
  return PyError::unsupported(std::string("symbolic algebra: ") + operation);
}
}  // namespace

// nullopt leaves ordinary operands to the runtime's own arithmetic, so 1 + 2 is not touched by the
// lack of an algebra.
std::optional<PyResult> sym_binary_op(const PyValue& a, const PyValue& b, const char* op) {
  if (!a.is_expr() && !a.is_poly() && !b.is_expr() && !b.is_poly()) return std::nullopt;
  return PyResult(PyError::unsupported_operand(op));
}
// Here and in the calls below with a plain return type there is no way to report an error, so they
// hand back their argument or a fixed value.
PyValue negate_expr(const PyValue& expr) { return expr; }
PyValue poly_neg(const PyValue& poly) { return poly; }
// Compares the identity of the boxes, not what they hold: a value equals itself, while two
// separate boxes differ.
bool expr_equal(const PyValue& a, const PyValue& b) { return a.box() == b.box(); }
bool poly_equal(const PyValue& a, const PyValue& b) { return a.box() == b.box(); }
bool expr_truthy(const PyValue&) { return true; }
size_t poly_coeff_count(const PyValue&) { return 0; }
Result<double> expr_to_float(const PyValue&) { return PyError::type("Cannot convert expression to float"); }
bool expr_has_free_symbols(const PyValue&) { return true; }
std::string expr_text(const PyValue&) { return "Expr"; }
std::string poly_text(const PyValue&) { return "Poly"; }
// Gives nothing for numbers too, so a caller that tests the optional goes on as if the value had
// no expression form.
std::optional<PyValue> try_as_expr(const PyValue&) { return std::nullopt; }

PyResult to_expr(const PyValue& v) {
  // Kinds that do have an expression form get the unsupported error; the rest, such as a str, get
  // the type error, whose text is the same as with a working algebra.
  if (v.is_integer() || v.is_float() || v.is_fraction() || v.is_expr() || v.is_poly()) return unavailable("to_expr");
  return PyError::type("cannot use " + std::string(type_name(v.kind())) + " as an expression");
}
Result<std::string> variable_name(const PyValue& v) {
  if (v.is_str()) return v.str();
  // An Expr might be a symbol, which cannot be found out here, so it is not called a wrong type.
  if (v.is_expr()) return unavailable("variable");
  return PyError::type("a variable is expected");
}
Result<bool> expr_has(const PyValue&, const PyValue&) { return unavailable("has"); }
PyResult expr_subs(const PyValue&, const Substitutions&) { return unavailable("subs"); }
// Fails before looking at the pairs, so even an empty dict is refused.
Result<Substitutions> substitutions_from_dict(const ValuePairs&) { return unavailable("subs"); }
PyResult expr_expand(const PyValue&) { return unavailable("expand"); }
PyResult integrate_method(const PyValue&, std::span<const PyValue>) { return unavailable("integrate"); }
PyResult sympy_function(std::string_view name, std::span<const PyValue>) {
  // A string_view need not end in a zero byte, hence the copy; the temporary lives until
  // unavailable has built its message.
  return unavailable(std::string(name).c_str());
}
Result<PolyParts> poly_parts(const PyValue&) { return unavailable("polynomial"); }
std::vector<mpq_class> poly_all_coeffs(const PolyParts& poly) {
  // The zero polynomial has no stored coefficients, since trailing zeros are trimmed, but its list
  // must still be [0].
  if (poly.coeffs.empty()) return {mpq_class(0)};
  // Stored ascending and returned descending: 1 + 2x + 3x**2 is held as 1, 2, 3 and comes out as
  // 3, 2, 1.
  return {poly.coeffs.rbegin(), poly.coeffs.rend()};
}
Result<ValueVec> rationals_to_expr_values(std::span<const mpq_class>) { return unavailable("rational"); }
PyResult poly_as_expr(const PyValue&) { return unavailable("as_expr"); }
PyResult poly_diff(const PyValue&) { return unavailable("diff"); }
PyResult poly_integrate(const PyValue&) { return unavailable("integrate"); }
PyResult poly_monic(const PyValue&) { return unavailable("monic"); }
PyResult poly_sqf_part(const PyValue&) { return unavailable("sqf_part"); }
Result<SqfList> poly_sqf_list(const PyValue&) { return unavailable("sqf_list"); }
// Only pairs up what it is given, keeping the order, so it needs no algebra.
ValueVec sqf_factors_to_values(const std::vector<std::pair<PyValue, int64_t>>& factors) {
  ValueVec out;
  out.reserve(factors.size());
  for (const auto& [poly, multiplicity] : factors) out.push_back(make_tuple({poly, PyValue::from_int(multiplicity)}));
  return out;
}
mpq_class poly_eval_exact(std::span<const mpq_class> coeffs, const mpq_class& x) {
  mpq_class acc = 0;
  // Walks from the highest power down. For 1, 2, 3 at x = 2 the accumulator goes 3, then 3*2 + 2 =
  // 8, then 8*2 + 1 = 17. No coefficients give 0.
  for (auto it = coeffs.rbegin(); it != coeffs.rend(); ++it) acc = acc * x + *it;
  return acc;
}
PyError eval_needs_point_error() { return PyError::type("eval() needs a point"); }
// As this builder and the three below fail, callers get an error instead of an Expr.
PyResult make_symbol(std::string_view) { return unavailable("symbol"); }
PyResult make_power(const PyValue&, const PyValue&) { return unavailable("power"); }
PyResult make_product(std::span<const PyValue>) { return unavailable("product"); }
PyResult make_sum(std::span<const PyValue>) { return unavailable("sum"); }

}  // namespace zy::py
