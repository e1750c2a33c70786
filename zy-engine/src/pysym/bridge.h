// What the runtime asks of the exact and symbolic algebra. The runtime holds Expr and
// Poly values only as opaque boxes and hands every operation on them to these calls.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "py/value.h"

namespace zy::py {

// The symbolic path of + - * / **: nullopt unless a or b is an Expr or a Poly.
std::optional<PyResult> sym_binary_op(const PyValue& a, const PyValue& b, const char* op);
// Unary minus of an Expr value, and of a Poly value.
PyValue negate_expr(const PyValue& expr);
PyValue poly_neg(const PyValue& poly);
// Structural equality of two Expr values.
bool expr_equal(const PyValue& a, const PyValue& b);
// Equality of two Poly values: generator, exact and symbolic coefficients.
bool poly_equal(const PyValue& a, const PyValue& b);
// Truth: a rational expression is true when non-zero, every other form is true.
bool expr_truthy(const PyValue& expr);
// The number of stored exact coefficients of a Poly.
size_t poly_coeff_count(const PyValue& poly);
// The numeric value with no symbol known; fails (any reason) when it has none.
Result<double> expr_to_float(const PyValue& expr);
// Whether the expression has free symbols.
bool expr_has_free_symbols(const PyValue& expr);
// Printed text of an Expr value, and of the expression of a Poly value.
std::string expr_text(const PyValue& expr);
std::string poly_text(const PyValue& poly);
// bool, ints, Fraction, finite float and Expr as an Expr value; nothing otherwise.
std::optional<PyValue> try_as_expr(const PyValue& v);

// Conversions the methods of Expr and Poly values use.
// A Poly's expression; bool, ints, float, Fraction and Expr converted; anything else is
// Type "cannot use {} as an expression" with the type name.
PyResult to_expr(const PyValue& v);
// A str's text or a single symbol's name; anything else is Type "a variable is expected".
Result<std::string> variable_name(const PyValue& v);

// (symbol name, Expr value) pairs, in order.
using Substitutions = std::vector<std::pair<std::string, PyValue>>;

// Methods of Expr values; every result that is an expression is an Expr value.
Result<bool> expr_has(const PyValue& expr, const PyValue& sub);
PyResult expr_subs(const PyValue& expr, const Substitutions& pairs);
// Each key through variable_name, each value through to_expr; the first failure is returned.
Result<Substitutions> substitutions_from_dict(const ValuePairs& pairs);
PyResult expr_expand(const PyValue& expr);
// The call's arguments unchanged: variables, or (variable, lower, upper) tuples.
PyResult integrate_method(const PyValue& expr, std::span<const PyValue> args);
// A module function of the sympy-like layer ("diff", "N", ...).
PyResult sympy_function(std::string_view name, std::span<const PyValue> args);

// What the methods read of a Poly value.
struct PolyParts {
  std::string generator;
  std::vector<mpq_class> coeffs;       // ascending powers, trailing zeros trimmed
  std::optional<ValueVec> expr_coeffs;  // Expr values, ascending; present when some coefficient is irrational
};
Result<PolyParts> poly_parts(const PyValue& poly);

// Methods of exact Poly values; every Poly result keeps the generator.
std::vector<mpq_class> poly_all_coeffs(const PolyParts& poly);  // highest power first; zero gives [0]
Result<ValueVec> rationals_to_expr_values(std::span<const mpq_class> values);
PyResult poly_as_expr(const PyValue& poly);
PyResult poly_diff(const PyValue& poly);
PyResult poly_integrate(const PyValue& poly);
PyResult poly_monic(const PyValue& poly);
PyResult poly_sqf_part(const PyValue& poly);
struct SqfList {
  mpq_class constant;
  std::vector<std::pair<PyValue, int64_t>> factors;  // (Poly value, multiplicity)
};
Result<SqfList> poly_sqf_list(const PyValue& poly);
// (Poly value, int multiplicity) tuples, same order.
ValueVec sqf_factors_to_values(const std::vector<std::pair<PyValue, int64_t>>& factors);
// Horner's rule over ascending coefficients at an exact point.
mpq_class poly_eval_exact(std::span<const mpq_class> coeffs, const mpq_class& x);
// Type "eval() needs a point".
PyError eval_needs_point_error();

// Canonical builders; their results are Expr values.
PyResult make_symbol(std::string_view name);
PyResult make_power(const PyValue& base, const PyValue& exponent);
PyResult make_product(std::span<const PyValue> factors);
PyResult make_sum(std::span<const PyValue> terms);

}  // namespace zy::py
