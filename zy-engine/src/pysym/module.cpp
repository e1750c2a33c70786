// The sympy-like module's functions, and the Expr methods that rewrite: substitution,
// expansion and integration.
#include <cmath>
#include <deque>

#include "py/arith.h"
#include "pysym/bridge.h"
#include "pysym/expr_value.h"
#include "pysym/poly_value.h"
#include "sym/build.h"
#include "sym/calculus.h"
#include "sym/evaluate.h"
#include "symparse/reader.h"

namespace zy::py {

using pysym::Poly;
using sym::Expr;
using sym::ExprFunc;
using sym::ExprKind;
using sym::ExprList;

namespace {

// Gives the shared wording for calls with an empty argument list. diff, Poly and prod raise it
// themselves, sympy_function raises it for the names it handles directly.
PyError missing_argument(std::string_view name) {
  return PyError::type("sympy." + std::string(name) + "() missing an argument");
}

// Returns a copy of the expression, because the value that to_expr hands back is local and may
// hold the last reference to its box.
Result<Expr> expr_arg(const PyValue& v) {
  PyValue e = TRY(to_expr(v));
  return expr_of(e);
}

// Reads the replacements with expr_of, so every value in pairs must already be of kind Expr.
// substitutions_from_dict ensures this by running its values through to_expr.
std::vector<sym::Substitution> to_substitutions(const Substitutions& pairs) {
  std::vector<sym::Substitution> s;
  s.reserve(pairs.size());
  for (const auto& [name, value] : pairs) s.emplace_back(name, expr_of(value));
  return s;
}

// Turns an empty result of the expansion into an error, so callers never go on with a
// half-expanded expression.
Result<Expr> expanded(const Expr& e) {
  auto r = sym::expr_expand(e);
  if (!r) return PyError::unsupported("the expansion is too large");
  return std::move(*r);
}

// The position in kNames is the enumerator's value, so the table must keep the order of ExprFunc
// and hold at least kExprFuncCount names. Matching is case-sensitive: Abs is found, abs is not.
std::optional<ExprFunc> function_code(std::string_view name) {
  static constexpr std::string_view kNames[] = {"sin",  "cos",  "tan",  "sec",  "csc",  "cot", "asin", "acos",
                                                "atan", "sinh", "cosh", "tanh", "exp",  "log", "Abs"};
  for (int i = 0; i < sym::kExprFuncCount; ++i)
    if (kNames[i] == name) return static_cast<ExprFunc>(i);
  return std::nullopt;
}

// ---- diff -------------------------------------------------------------------------------

// A count argument as an unsigned 64-bit integer: truncated toward zero, negative and NaN
// give 0, values beyond the range its largest value.
uint64_t count_of(const PyValue& v) {
  const double d = v.is_float() ? v.float_value() : static_cast<double>(v.int_value());
  // Written as a negated comparison so that NaN, for which every comparison is false, also gives
  // 0.
  if (!(d > 0)) return 0;
  // 2**64 must be caught before the cast, since converting a double outside the target range is
  // undefined behaviour. A count of 1e300 becomes UINT64_MAX here.
  if (d >= 18446744073709551616.0) return UINT64_MAX;
  return static_cast<uint64_t>(d);
}

// e differentiated n times. Repeated derivatives soon repeat themselves (a constant, exp,
// the cycle of sin and cos): once a value recurs within four steps the rest follows from
// the cycle, so a count such as 10**18 costs a few steps. A sequence that never repeats
// stops with an error after kMaxDerivatives steps or when it grows beyond kMaxDerivativeSize.
constexpr uint64_t kMaxDerivatives = 1000;
// Stops sequences such as the derivatives of x**x, which grow too large long before the step limit
// is reached.
constexpr size_t kMaxDerivativeSize = 20000;

// Keeps up to four latest values, the newest at the back; the deque is never empty, so back() is
// valid, and a count of 0 returns e unchanged.
Result<Expr> differentiate(Expr e, const std::string& name, uint64_t n) {
  std::deque<Expr> recent{e};  // the values of steps done - recent.size() + 1 .. done
  for (uint64_t done = 0; done < n;) {
    // An error from work_tick ends the repetition between two derivatives.
    TRY(work_tick());
    Expr next = sym::expr_diff(recent.back(), name);
    ++done;
    // Looks for the smallest period first. Since done is already advanced and next not yet stored,
    // recent[size - p] is the value of step done - p.
    for (size_t p = 1; p <= recent.size(); ++p) {
      if (!sym::expr_equal(next, recent[recent.size() - p])) continue;
      // Periodic with period p from step done - p on.
      const uint64_t offset = (n - done) % p;
      // The values from step done - p on repeat, so step n equals step done - p + offset. For
      // sin(x) and n = 10**15 + 1, step 4 gives sin again with p = 4; offset is (n - 4) % 4 = 1,
      // and recent[1] is cos(x).
      return recent[recent.size() - p + offset];
    }
    // Comes after the search for a cycle, and requires done < n, so a count of exactly 1000 still
    // succeeds.
    if (done >= kMaxDerivatives && done < n) return PyError::unsupported("diff() count is too large");
    if (sym::expr_size(next, kMaxDerivativeSize) >= kMaxDerivativeSize)
      return PyError::unsupported("the derivative is too large");
    recent.push_back(std::move(next));
    // Four values are enough for the longest cycle looked for, that of sin and cos.
    if (recent.size() > 4) recent.pop_front();
  }
  return recent.back();
}

// Reads the arguments after the expression as variables, each with an optional count behind it,
// and feeds every derivative into the next. diff(x*y, x, y) gives y, then 1.
PyResult diff_function(std::span<const PyValue> args) {
  if (args.empty()) return missing_argument("diff");
  Expr e = TRY(expr_arg(args[0]));
  if (args.size() < 2) return PyError::type("diff() needs a variable");
  size_t i = 1;
  while (i < args.size()) {
    const std::string name = TRY(variable_name(args[i]));
    uint64_t n = 1;
    // A number is taken as a count only straight after a variable. A bool is not one, so in
    // diff(x**2, x, True) it is read as the next variable and fails.
    if (i + 1 < args.size() && (args[i + 1].is_small_int() || args[i + 1].is_float())) {
      n = count_of(args[i + 1]);
      ++i;
    }
    e = TRY(differentiate(std::move(e), name, n));
    ++i;
  }
  return make_expr_value(std::move(e));
}

// ---- Poly, sign, N, prod ----------------------------------------------------------------

PyResult poly_function(std::span<const PyValue> args) {
  if (args.empty()) return missing_argument("Poly");
  if (args.size() < 2) return PyError::unsupported("Poly without a generator");
  std::string g = TRY(variable_name(args[1]));
  // A polynomial keeps its coefficients and merely changes its generator: Poly(x**2 + 1) with y
  // becomes y**2 + 1.
  if (args[0].is_poly()) {
    const Poly& p = poly_of(args[0]);
    return make_poly_value(Poly{p.coeffs, std::move(g), p.expr_coeffs});
  }
  const Expr e = TRY(expr_arg(args[0]));
  // The coefficients are read once, whether they turn out rational or not.
  auto read = pysym::expr_coefficients(e, g);
  // The two outcomes stay apart: too large is a limit of this module, while anything else means e
  // is not a polynomial in g, as with 1/x.
  if (auto* f = std::get_if<pysym::CoeffFailure>(&read)) {
    if (*f == pysym::CoeffFailure::TooLarge) return PyError::unsupported("the polynomial is too large");
    return PyError::other("PolynomialError");
  }
  ExprList& cs = std::get<ExprList>(read);
  if (auto p = pysym::rational_poly(cs, g)) return make_poly_value(std::move(*p));
  while (!cs.empty() && cs.back().is_zero()) cs.pop_back();
  // With an irrational or symbolic coefficient the rational list stays empty and the expressions
  // are held through a shared pointer. The back of that list is the leading coefficient, so
  // trailing zeros had to go first.
  return make_poly_value(Poly{{}, std::move(g), std::make_shared<const std::vector<Expr>>(std::move(cs))});
}

// Rational values are decided exactly; others, such as pi - 4, by their floating-point value. An
// expression with a free symbol has none and gives an error.
PyResult sign_function(const PyValue& x) {
  auto v = x.is_poly() ? std::nullopt : try_as_expr(x);
  if (!v) return PyError::type("sign() of this value");
  const Expr& e = expr_of(*v);
  if (e.is_rational()) return make_expr_value(Expr::integer(e.sign()));
  const auto n = sym::expr_to_number(e);
  if (!n.ok()) return PyError::unsupported("sign");
  return make_expr_value(Expr::integer(n.value() > 0 ? 1 : n.value() < 0 ? -1 : 0));
}

// An expression without a numeric value is not an error: sqrt(-1) gives a complex NaN and x a real
// one. Errors come from arguments that cannot be converted, such as strings.
PyResult n_function(const PyValue& x) {
  if (x.is_small_int() || x.is_float()) return PyValue::from_double(TRY(to_float(x)));
  const Expr e = TRY(expr_arg(x));
  const auto n = sym::expr_to_number(e);
  if (n.ok()) return PyValue::from_double(n.value());
  if (n.error() == sym::NumberError::NoRealValue) return PyValue::from_complex(NAN, NAN);
  return PyValue::from_double(NAN);
}

PyResult prod_function(std::span<const PyValue> args) {
  if (args.empty()) return missing_argument("prod");
  // Starting from the expression 1 makes the product symbolic even for plain integers: prod([2,
  // 3]) is the Expr 6 and prod([]) the Expr 1.
  PyValue acc = make_expr_value(Expr::integer(1));
  const ValueVec items = TRY(iterate(args[0]));
  for (const PyValue& v : items) acc = TRY(py_mul(acc, v));
  return acc;
}

// Parses strings, which expr_arg refuses, and hands a polynomial back as the same value instead of
// turning it into an expression.
PyResult s_function(const PyValue& x) {
  if (x.is_str()) {
    auto r = symparse::parse_expression_text(x.str(), symparse::kModuleNames);
    if (auto* e = std::get_if<Expr>(&r)) return make_expr_value(std::move(*e));
    return PyError::value(std::get<std::string>(std::move(r)));
  }
  if (x.is_poly()) return x;
  return make_expr_value(TRY(expr_arg(x)));
}

// ---- integrate --------------------------------------------------------------------------

PyError non_polynomial() { return PyError::unsupported("integrate of a non-polynomial"); }

// cs[k] is the coefficient of x**k and must be free of x. Each becomes cs[k]/(k+1) * x**(k+1), so
// [1, 2, 1] gives x + x**2 + x**3/3; no constant of integration is added.
Expr integrate_coefficients(const ExprList& cs, const std::string& x) {
  const Expr g = Expr::symbol(x);
  ExprList terms;
  terms.reserve(cs.size());
  for (size_t k = 0; k < cs.size(); ++k) {
    Expr c = sym::make_product({cs[k], Expr::ratio(1, k + 1)});
    terms.push_back(sym::make_product({std::move(c), sym::make_power(g, Expr::integer(long(k + 1)))}));
  }
  return sym::make_sum(std::move(terms));
}

// The coefficient list of e in x: nothing when e is not a polynomial in x, an error when
// it is too large to read.
Result<std::optional<ExprList>> coefficients_or_error(const Expr& e, const std::string& x) {
  auto cs = pysym::expr_coefficients(e, x);
  if (auto* f = std::get_if<pysym::CoeffFailure>(&cs)) {
    // Must not be reported as "not a polynomial", or the caller would go on to try the term as
    // sin, cos or exp.
    if (*f == pysym::CoeffFailure::TooLarge) return PyError::unsupported("the polynomial is too large");
    return std::optional<ExprList>();
  }
  return std::optional<ExprList>(std::get<ExprList>(std::move(cs)));
}

// c * f(u) with u linear in x, for f one of sin, cos and exp (E**u counts as exp(u)).
Result<Expr> integrate_special_term(const Expr& term, const std::string& x) {
  // A term that is no product is viewed as a single factor. The span and with_x point into term,
  // which must outlive them.
  std::span<const Expr> factors = term.is(ExprKind::Mul) ? term.factors() : std::span<const Expr>(&term, 1);
  ExprList others;
  const Expr* with_x = nullptr;
  for (const Expr& f : factors) {
    if (sym::contains_symbol(f, x)) {
      // Two factors containing x would need integration by parts, as in x*sin(x), and are refused.
      if (with_x) return non_polynomial();
      with_x = &f;
    } else {
      others.push_back(f);
    }
  }
  if (!with_x) return non_polynomial();
  Expr c = sym::make_product(std::move(others));
  ExprFunc f;
  Expr u;
  if (with_x->is(ExprKind::Func) &&
      (with_x->func() == ExprFunc::Sin || with_x->func() == ExprFunc::Cos || with_x->func() == ExprFunc::Exp)) {
    f = with_x->func();
    u = with_x->argument();
  } else if (with_x->is(ExprKind::Pow) && with_x->base().is(ExprKind::E)) {
    f = ExprFunc::Exp;
    u = with_x->exponent();
  } else {
    return non_polynomial();
  }
  // Expanded just to read its coefficients; the antiderivative keeps u in its given form.
  const Expr expansion = TRY(expanded(u));
  auto cs = TRY(coefficients_or_error(expansion, x));
  // Two coefficients with a nonzero second one mean u = a + b*x. The slope b may hold other
  // symbols: sin(x*y) integrates to -cos(x*y)/y.
  if (!cs || cs->size() != 2 || (*cs)[1].is_zero()) return non_polynomial();
  Expr anti = f == ExprFunc::Sin   ? sym::negate_expr(sym::apply_function(ExprFunc::Cos, u))
              : f == ExprFunc::Cos ? sym::apply_function(ExprFunc::Sin, u)
                                   : sym::apply_function(ExprFunc::Exp, u);
  return sym::divide_exprs(sym::make_product({std::move(c), std::move(anti)}), (*cs)[1]);
}

// Tries the whole expansion as one polynomial first. Otherwise it splits the sum, gathers the
// polynomial terms for one joint integration and passes the rest to integrate_special_term; one
// term that fails there fails the whole integral.
Result<Expr> integrate_polynomial_terms(const Expr& e, const std::string& x) {
  const Expr ex = TRY(expanded(e));
  if (auto cs = TRY(coefficients_or_error(ex, x))) return integrate_coefficients(*cs, x);
  std::span<const Expr> terms = ex.is(ExprKind::Add) ? ex.terms() : std::span<const Expr>(&ex, 1);
  ExprList polynomial, results;
  for (const Expr& t : terms) {
    if (TRY(coefficients_or_error(t, x))) {
      polynomial.push_back(t);
      continue;
    }
    results.push_back(TRY(integrate_special_term(t, x)));
  }
  if (!polynomial.empty()) {
    const Expr p = sym::make_sum(std::move(polynomial));
    auto cs = TRY(coefficients_or_error(p, x));
    if (!cs) return non_polynomial();  // a sum of polynomials is one; kept for safety
    results.push_back(integrate_coefficients(*cs, x));
  }
  return sym::make_sum(std::move(results));
}

}  // namespace

Result<bool> expr_has(const PyValue& expr, const PyValue& sub) { return sym::expr_has(expr_of(expr), expr_of(sub)); }

// Hands the pairs over in a single call, so they act together: swapping x and y in x + 2*y gives y
// + 2*x.
PyResult expr_subs(const PyValue& expr, const Substitutions& pairs) {
  const auto s = to_substitutions(pairs);
  return make_expr_value(sym::expr_subs(expr_of(expr), s));
}

// Keys may be symbols or strings, as variable_name accepts them. The first bad key or value fails
// the whole conversion.
Result<Substitutions> substitutions_from_dict(const ValuePairs& pairs) {
  Substitutions out;
  out.reserve(pairs.size());
  for (const auto& [key, value] : pairs) {
    std::string name = TRY(variable_name(key));
    PyValue replacement = TRY(to_expr(value));
    out.emplace_back(std::move(name), std::move(replacement));
  }
  return out;
}

PyResult expr_expand(const PyValue& expr) { return make_expr_value(TRY(expanded(expr_of(expr)))); }

// Integrates over the arguments from left to right, each step working on the previous result: x*y
// over x, then y, gives x**2*y/2, then x**2*y**2/4.
PyResult integrate_method(const PyValue& expr, std::span<const PyValue> args) {
  if (args.empty()) return PyError::unsupported("integrate without a variable");
  Expr acc = expr_of(expr);
  for (const PyValue& a : args) {
    // Three items are a variable with its bounds. A tuple of another length falls through to
    // variable_name and is refused there.
    if (a.is_tuple() && a.tuple().items.size() == 3) {
      const ValueVec& t = a.tuple().items;
      const std::string name = TRY(variable_name(t[0]));
      const Expr lo = TRY(expr_arg(t[1]));
      const Expr hi = TRY(expr_arg(t[2]));
      const Expr f = TRY(integrate_polynomial_terms(acc, name));
      const sym::Substitution at_hi[] = {{name, hi}};
      const sym::Substitution at_lo[] = {{name, lo}};
      // The value at the upper bound minus that at the lower: x**2 on 0..1 gives 1/3 - 0. A bound
      // may be symbolic.
      acc = sym::make_sum({sym::expr_subs(f, at_hi), sym::negate_expr(sym::expr_subs(f, at_lo))});
    } else {
      const std::string name = TRY(variable_name(a));
      acc = TRY(integrate_polynomial_terms(acc, name));
    }
  }
  return make_expr_value(TRY(expanded(acc)));
}

PyResult sympy_function(std::string_view name, std::span<const PyValue> args) {
  const size_t len = name.size();
  // The supported names have one, three or four characters, so others are turned away before any
  // comparison. A new name of another length must be let through here as well.
  if (len != 1 && len != 3 && len != 4) return PyError::unsupported("sympy." + std::string(name));
  if (name == "diff") return diff_function(args);
  if (name == "Poly") return poly_function(args);
  if (name == "prod") return prod_function(args);
  // An unknown name is reported before a missing argument, and this test also guarantees that
  // function_code has a value in the last line.
  const bool known = name == "N" || name == "S" || name == "sqrt" || name == "sign" || function_code(name);
  if (!known) return PyError::unsupported("sympy." + std::string(name));
  if (args.empty()) return missing_argument(name);
  const PyValue& x = args[0];
  if (name == "N") return n_function(x);
  if (name == "S") return s_function(x);
  if (name == "sign") return sign_function(x);
  if (name == "sqrt") return make_expr_value(sym::make_power(TRY(expr_arg(x)), Expr::ratio(1, 2)));
  return make_expr_value(sym::apply_function(*function_code(name), TRY(expr_arg(x))));
}

}  // namespace zy::py
