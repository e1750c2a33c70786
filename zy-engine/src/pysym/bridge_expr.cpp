// The runtime's calls into the expression core: boxing, conversion, printing, equality,
// truth, numeric value, and the operators on expressions.
#include <cmath>

#include "pysym/bridge.h"
#include "pysym/expr_value.h"
#include "pysym/poly_pending.h"
#include "pysym/shape.h"
#include "sym/build.h"
#include "sym/evaluate.h"
#include "sym/print.h"

namespace zy::py {

namespace {

// Exact conversion of one operand. A Poly gets nullopt like any other kind not listed, so callers
// must deal with a Poly before they come here.
std::optional<sym::Expr> as_expr(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool: return sym::Expr::integer(v.bool_value() ? 1 : 0);
    case Kind::Int: return sym::Expr::rational(mpq_class(mpz_class(v.int_value())));
    case Kind::BigInt: return sym::Expr::rational(mpq_class(v.bigint()));
    case Kind::Float: {
      const double d = v.float_value();
      // An infinity or a NaN has no rational value and must not reach mpq_set_d; it leaves as
      // nullopt, which makes x + nan an unsupported operand.
      if (!std::isfinite(d)) return std::nullopt;
      mpq_class q;
      mpq_set_d(q.get_mpq_t(), d);  // the float's exact binary value: 0.1 is 3602879701896397/2**55
      return sym::Expr::rational(std::move(q));
    }
    case Kind::Fraction: return sym::Expr::rational(v.fraction());
    case Kind::Expr: return expr_of(v);
    default: return std::nullopt;
  }
}

// Goes through to_expr, so unlike as_expr it also takes a Poly and hands on the error that names
// the type.
Result<sym::Expr> expr_argument(const PyValue& v) {
  PyValue e = TRY(to_expr(v));
  return expr_of(e);
}

}  // namespace

std::optional<PyResult> sym_binary_op(const PyValue& a, const PyValue& b, const char* op) {
  // nullopt means the operator is not for the algebra and differs from an error, which is a final
  // answer. The Poly test must come before as_expr, which would refuse the Poly.
  if (!a.is_expr() && !a.is_poly() && !b.is_expr() && !b.is_poly()) return std::nullopt;
  if (a.is_poly() || b.is_poly()) return poly_binary_op(a, b, op);
  auto x = as_expr(a);
  auto y = as_expr(b);
  if (!x || !y) return PyResult(PyError::type(std::string("unsupported operand for ") + op));
  const std::string_view o(op);
  sym::Expr r;
  // The operator texts are compared in turn and the last branch takes whatever is left as a power,
  // so op must be one of the five. In the division, is_zero is read before y is moved from, and a
  // zero divisor gives zoo without calling divide_exprs.
  if (o == "+") r = sym::make_sum({std::move(*x), std::move(*y)});
  else if (o == "-") r = sym::make_sum({std::move(*x), sym::negate_expr(std::move(*y))});
  else if (o == "*") r = sym::multiply_exprs(std::move(*x), std::move(*y));
  else if (o == "/") r = y->is_zero() ? sym::Expr::zoo() : sym::divide_exprs(std::move(*x), std::move(*y));  // 0/0 too
  else r = sym::make_power(std::move(*x), std::move(*y));
  return PyResult(make_expr_value(std::move(r)));
}

PyValue negate_expr(const PyValue& expr) { return make_expr_value(sym::negate_expr(expr_of(expr))); }

bool expr_equal(const PyValue& a, const PyValue& b) { return sym::expr_equal(expr_of(a), expr_of(b)); }

bool expr_truthy(const PyValue& expr) { return !expr_of(expr).is_zero(); }

Result<double> expr_to_float(const PyValue& expr) {
  // Whatever the reason for the failure, the caller sees this one message; the reason itself is
  // dropped.
  const auto r = sym::expr_to_float(expr_of(expr));
  if (!r.ok()) return PyError::type("Cannot convert expression to float");
  return r.value();
}

bool expr_has_free_symbols(const PyValue& expr) { return sym::contains_symbol(expr_of(expr)); }

std::string expr_text(const PyValue& expr) { return sym::expr_text(expr_of(expr)); }

std::optional<PyValue> try_as_expr(const PyValue& v) {
  // An Expr is handed back as it is, without unboxing it and making a new value.
  if (v.is_expr()) return v;
  auto e = as_expr(v);
  if (!e) return std::nullopt;
  return make_expr_value(std::move(*e));
}

PyResult to_expr(const PyValue& v) {
  // A Poly has to be handled first, since try_as_expr gives nothing for it and it would end in the
  // type error.
  if (v.is_poly()) return poly_as_expr(v);
  if (auto e = try_as_expr(v)) return std::move(*e);
  return PyError::type("cannot use " + std::string(type_name(v.kind())) + " as an expression");
}

Result<std::string> variable_name(const PyValue& v) {
  if (v.is_str()) return v.str();
  // The node itself must be a symbol: x gives "x", while 2*x is refused although it holds a single
  // symbol.
  if (v.is_expr() && expr_of(v).is(sym::ExprKind::Symbol)) return expr_of(v).name();
  return PyError::type("a variable is expected");
}

Result<ValueVec> rationals_to_expr_values(std::span<const mpq_class> values) {
  ValueVec out;
  out.reserve(values.size());
  for (const mpq_class& q : values) out.push_back(make_expr_value(sym::Expr::rational(q)));
  return out;
}

PyResult make_symbol(std::string_view name) { return make_expr_value(sym::Expr::symbol(std::string(name))); }

PyResult make_power(const PyValue& base, const PyValue& exponent) {
  // The base is converted first, so when both arguments are unusable the error is about the base.
  sym::Expr b = TRY(expr_argument(base));
  sym::Expr c = TRY(expr_argument(exponent));
  return make_expr_value(sym::make_power(std::move(b), std::move(c)));
}

// Each factor may be anything to_expr accepts; the first one that fails ends the call with its
// error, and no partial product is returned.
PyResult make_product(std::span<const PyValue> factors) {
  sym::ExprList xs;
  xs.reserve(factors.size());
  for (const PyValue& f : factors) xs.push_back(TRY(expr_argument(f)));
  return make_expr_value(sym::make_product(std::move(xs)));
}

// Converts its terms as make_product does. An empty span is allowed and gives the Expr 0.
PyResult make_sum(std::span<const PyValue> terms) {
  sym::ExprList xs;
  xs.reserve(terms.size());
  for (const PyValue& t : terms) xs.push_back(TRY(expr_argument(t)));
  return make_expr_value(sym::make_sum(std::move(xs)));
}

// Reads a value only from a rational node. A symbol, or an irrational constant such as sqrt(2),
// gives nullopt even though the latter has a numeric value.
std::optional<mpq_class> expr_rational(const PyValue& expr) {
  const sym::Expr& e = expr_of(expr);
  if (!e.is_rational()) return std::nullopt;
  return e.rational_value();
}

bool expr_is_symbol(const PyValue& expr) { return expr_of(expr).is(sym::ExprKind::Symbol); }

bool expr_is_sum(const PyValue& expr) { return expr_of(expr).is(sym::ExprKind::Add); }

// Only a power node is split: x**3 gives (x, 3), but a plain x gives nullopt and not (x, 1).
std::optional<std::pair<PyValue, PyValue>> expr_power_parts(const PyValue& expr) {
  const sym::Expr& e = expr_of(expr);
  if (!e.is(sym::ExprKind::Pow)) return std::nullopt;
  return std::make_pair(make_expr_value(e.base()), make_expr_value(e.exponent()));
}

// Gives the direct factors in their stored order, without going deeper: 3*x**3 gives two values, 3
// and x**3. An expression that is not a product gives nullopt, not a list of one.
std::optional<ValueVec> expr_product_factors(const PyValue& expr) {
  const sym::Expr& e = expr_of(expr);
  if (!e.is(sym::ExprKind::Mul)) return std::nullopt;
  ValueVec out;
  out.reserve(e.factors().size());
  for (const sym::Expr& f : e.factors()) out.push_back(make_expr_value(f));
  return out;
}

}  // namespace zy::py
