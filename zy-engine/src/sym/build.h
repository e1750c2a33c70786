// The canonical builders. Each takes its inputs over, never fails and returns a canonical
// value (sym/expr.h); undefined results are Zoo and Nan, never errors. Each tries its
// exact rules in a fixed order and the first that applies wins; nothing else simplifies.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "sym/expr.h"

namespace zy::sym {

// ---- Sums -----------------------------------------------------------------------------
// Flattens nested sums, adds rationals into one constant, collects like terms by their
// rational coefficients, drops zeros and orders the terms by expr_cmp; fewer than two
// terms give a plain value ([] -> 0). A Nan term gives Nan; one Zoo gives Zoo, two Nan.
Expr make_sum(ExprList terms);
// coefficient * rest in canonical form, for a rest that is not a Rational other than 1.
// A sum rest is distributed; a product rest gets the coefficient in front.
Expr scale_term(mpq_class coefficient, Expr rest);

// ---- Products -------------------------------------------------------------------------
// Flattens nested products, multiplies rationals into the coefficient, combines equal
// bases by adding exponents (exp(a) files under the base E), raises each base once with
// make_power, orders the factors and distributes a coefficient over a lone sum.
Expr make_product(ExprList factors);
Expr multiply_exprs(Expr a, Expr b);
// coefficient * t for each term t, each through make_product.
ExprList distribute_coefficient(const mpq_class& coefficient, std::span<const Expr> terms);

// ---- Powers ---------------------------------------------------------------------------
Expr make_power(Expr base, Expr exponent);
// The exact power of two rationals, or nothing when the rules leave the pair to a Pow
// node: exponents beyond 64 bits, root degrees beyond 32 bits, negative bases under a
// root, and results larger than kMaxExactPowerBits.
std::optional<Expr> rational_power(const mpq_class& base, const mpq_class& exponent);
// n = outside**q * inside with every prime below 100000 taken out as far as it goes,
// and the rest taken whole when it is itself a perfect q-th power. n > 0, q >= 2.
std::pair<mpz_class, mpz_class> perfect_power_split(const mpz_class& n, uint32_t q);
// The largest exact power result, in bits of numerator or denominator, that is computed;
// a larger one stays an unevaluated power, so 2**(10**15) costs nothing.
inline constexpr uint64_t kMaxExactPowerBits = uint64_t(1) << 22;

Expr divide_exprs(Expr a, Expr b);  // a * b**-1
Expr negate_expr(Expr x);           // -1 * x
Expr make_sqrt(Expr x);             // x**(1/2)

// ---- Functions ------------------------------------------------------------------------
// f(argument) with the exact values known at rational multiples of pi, odd and even sign
// rules, exp and log undoing each other and absolute values of numbers.
Expr apply_function(ExprFunc f, Expr argument);
// sin(k*pi) when it is one of 0, 1/2, sqrt(2)/2, sqrt(3)/2, 1 up to sign; nothing else.
std::optional<Expr> sin_pi_exact(const mpq_class& k);
// Whether x has a negative coefficient, or is a sum whose first non-rational term has.
bool looks_negative(const Expr& x);
// -x when the sign of x should be pulled out of a function's argument; nothing otherwise.
std::optional<Expr> negative_part(const Expr& x);

}  // namespace zy::sym
