// The method tables of Expr and Poly values: each call is handed to the symbolic algebra.
#include <limits>
#include <string>

#include "py/methods.h"
#include "pysym/bridge.h"
#include "pysym/shape.h"

namespace zy::py {

namespace {

// The one Expr value of an exact rational.
PyResult rational_expr(const mpq_class& q) {
  // The converter takes a batch, so the single rational is passed as a span of length one and the
  // first result is taken.
  ValueVec v = TRY(rationals_to_expr_values(std::span<const mpq_class>(&q, 1)));
  return std::move(v.front());
}

// Chooses between exact and floating arithmetic. A float point goes straight to the floating path,
// even 2.0; an Expr with a rational value, or another value that converts to a rational, is
// evaluated exactly.
PyResult eval_poly(const PolyParts& poly, const PyValue& x) {
  std::optional<mpq_class> exact;
  if (x.is_expr()) exact = expr_rational(x);
  else if (!x.is_float()) exact = as_rational(x);
  if (exact) return rational_expr(poly_eval_exact(poly.coeffs, *exact));

  // From 0, so that an infinite or NaN point makes every non-empty polynomial NaN (0 * inf).
  const double point = TRY(to_float(x));
  double acc = 0.0;
  // Horner's rule. Coefficients are stored from the lowest power up, so the walk runs backwards:
  // for 1, 0, 2 at 3.0 the accumulator goes 2, 6, 19. An empty polynomial gives 0.0.
  for (auto it = poly.coeffs.rbegin(); it != poly.coeffs.rend(); ++it) acc = point * acc + rational_to_double(*it);
  return PyValue::from_double(acc);
}

// The caller must have checked that expr_coeffs is set, since it is dereferenced at once. Only the
// three names below work on such coefficients.
PyResult symbolic_poly_method(const PolyParts& parts, std::string_view name) {
  const ValueVec& coeffs = *parts.expr_coeffs;
  if (name == "degree") return PyValue::from_int(static_cast<int64_t>(coeffs.size()) - 1);
  // Reversed because storage is lowest power first, while this list starts with the highest.
  if (name == "all_coeffs") return make_list(ValueVec(coeffs.rbegin(), coeffs.rend()));
  if (name == "as_expr") {
    const PyValue generator = TRY(make_symbol(parts.generator));
    ValueVec terms;
    terms.reserve(coeffs.size());
    for (size_t i = 0; i < coeffs.size(); ++i) {
      // The index of a coefficient is its power, so the term at position 2 is the coefficient
      // times the generator squared.
      const PyValue power = TRY(make_power(generator, PyValue::from_int(static_cast<int64_t>(i))));
      const PyValue factors[] = {coeffs[i], power};
      terms.push_back(TRY(make_product(factors)));
    }
    return make_sum(terms);
  }
  return PyError::unsupported("method ." + std::string(name) + " of a polynomial with irrational coefficients");
}

}  // namespace

PyResult call_expr_method(const PyValue& expr, std::string_view name, std::span<const PyValue> args) {
  if (name == "has") {
    for (const PyValue& x : args) {
      // Arguments that are not Expr values are skipped rather than refused, and the first hit ends
      // the search. Without arguments the answer is False.
      if (x.is_expr() && TRY(expr_has(expr, x))) return PyValue::from_bool(true);
    }
    return PyValue::from_bool(false);
  }
  if (name == "subs") {
    if (args.empty()) return PyError::type(".subs() missing an argument");
    // Two call forms: a single dict of substitutions, or a variable followed by its replacement.
    // Arguments after the second are ignored.
    if (args.size() == 1) {
      if (!args[0].is_dict()) return PyError::type("subs() arguments");
      ValuePairs pairs;
      {
        // The inner block ends the read borrow as soon as the pairs are copied, so none is held
        // here during conversion and substitution.
        ReadBorrow r(args[0].dict().borrow);
        pairs = args[0].dict().items;
      }
      return expr_subs(expr, TRY(substitutions_from_dict(pairs)));
    }
    std::string variable = TRY(variable_name(args[0]));
    PyValue replacement = TRY(to_expr(args[1]));
    Substitutions one;
    one.emplace_back(std::move(variable), std::move(replacement));
    return expr_subs(expr, one);
  }
  if (name == "diff") {
    // The receiver becomes the first argument, which turns e.diff(x) into diff(e, x).
    ValueVec call_args{expr};
    call_args.insert(call_args.end(), args.begin(), args.end());
    return sympy_function("diff", call_args);
  }
  if (name == "evalf") {
    const PyValue only[] = {expr};
    return sympy_function("N", only);
  }
  if (name == "expand") return expr_expand(expr);
  if (name == "as_expr") return expr;
  if (name == "integrate") return integrate_method(expr, args);
  return PyError::unsupported("expression method ." + std::string(name));
}

PyResult call_poly_method(const PyValue& poly, std::string_view name, std::span<const PyValue> args) {
  const PolyParts parts = TRY(poly_parts(poly));
  // Irrational coefficients are diverted before the table below, which can then work on the
  // rational ones in parts.coeffs.
  if (parts.expr_coeffs) return symbolic_poly_method(parts, name);

  if (name == "degree") {
    // The zero polynomial has no coefficients, and its degree is a float minus infinity instead of
    // the integer -1 that the formula below would give.
    if (parts.coeffs.empty()) return PyValue::from_double(-std::numeric_limits<double>::infinity());
    return PyValue::from_int(static_cast<int64_t>(parts.coeffs.size()) - 1);
  }
  if (name == "all_coeffs") return make_list(TRY(rationals_to_expr_values(poly_all_coeffs(parts))));
  if (name == "as_expr") return poly_as_expr(poly);
  if (name == "diff") return poly_diff(poly);
  if (name == "integrate") return poly_integrate(poly);
  if (name == "monic") return poly_monic(poly);
  if (name == "sqf_part") return poly_sqf_part(poly);
  if (name == "sqf_list") {
    // The answer is a pair: the constant factor as an Expr, then the list of factors.
    const SqfList list = TRY(poly_sqf_list(poly));
    return make_tuple({TRY(rational_expr(list.constant)), make_list(sqf_factors_to_values(list.factors))});
  }
  if (name == "eval") {
    if (args.empty()) return eval_needs_point_error();
    return eval_poly(parts, args[0]);
  }
  return PyError::unsupported("polynomial method ." + std::string(name));
}

}  // namespace zy::py
