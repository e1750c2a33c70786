// Powers: a fixed list of exact rules, exact rational powers and roots. What no rule
// simplifies becomes a Pow node.
#include <climits>
#include <vector>

#include "sym/build.h"

namespace zy::sym {

namespace {

bool fits_i64(const mpz_class& z) { return mpz_fits_slong_p(z.get_mpz_t()) != 0; }

bool is_even_integer(const Expr& c) {
  return c.is_integer() && mpz_even_p(mpq_numref(c.q())) != 0;
}

bool is_half(const Expr& c) {
  return c.is_rational() && mpz_cmp_ui(mpq_numref(c.q()), 1) == 0 && mpz_cmp_ui(mpq_denref(c.q()), 2) == 0;
}

// Whether z**power certainly has more than kMaxExactPowerBits bits: |z| >= 2**(bits-1).
bool power_too_large(const mpz_class& z, uint64_t power) {
  const uint64_t bits = mpz_sizeinbase(z.get_mpz_t(), 2);
  if (mpz_cmpabs_ui(z.get_mpz_t(), 1) <= 0) return false;
  if (power > kMaxExactPowerBits) return true;
  return (bits - 1) * power > kMaxExactPowerBits;
}

// z**power for a power that passed power_too_large; a base of magnitude at most one is
// answered from its sign, whatever the power.
mpz_class pow_checked(const mpz_class& z, uint64_t power) {
  if (mpz_cmpabs_ui(z.get_mpz_t(), 1) <= 0) {
    if (sgn(z) >= 0 || power % 2 == 0) return sgn(z) == 0 && power != 0 ? mpz_class(0) : mpz_class(1);
    return mpz_class(-1);
  }
  mpz_class out;
  mpz_pow_ui(out.get_mpz_t(), z.get_mpz_t(), static_cast<unsigned long>(power));
  return out;
}

// b**k exactly for any 64-bit k (negative through the reciprocal); nothing when too large.
std::optional<mpq_class> exact_integer_power(const mpq_class& b, int64_t k) {
  const uint64_t mag = k < 0 ? uint64_t(0) - uint64_t(k) : uint64_t(k);
  if (power_too_large(b.get_num(), mag) || power_too_large(b.get_den(), mag)) return std::nullopt;
  const mpz_class num = pow_checked(b.get_num(), mag);
  const mpz_class den = pow_checked(b.get_den(), mag);
  mpq_class r;
  if (k < 0) {
    r.get_num() = den;
    r.get_den() = num;
  } else {
    r.get_num() = num;
    r.get_den() = den;
  }
  r.canonicalize();  // moves a negative sign to the numerator
  return r;
}

// The primes below 100000, and their product, built once.
struct SmallPrimes {
  std::vector<uint32_t> primes;
  mpz_class product;
  SmallPrimes() {
    constexpr uint32_t kLimit = 100000;
    std::vector<bool> composite(kLimit, false);
    product = 1;
    for (uint32_t i = 2; i < kLimit; ++i) {
      if (composite[i]) continue;
      primes.push_back(i);
      product *= i;
      for (uint64_t j = uint64_t(i) * i; j < kLimit; j += i) composite[j] = true;
    }
  }
};

const SmallPrimes& small_primes() {
  static const SmallPrimes table;
  return table;
}

// Takes out of rest the q-th powers of the table's primes that divide it, visiting only those
// primes: one gcd with their product finds them, which keeps a huge n or a huge q cheap.
void split_by_common_primes(mpz_class& outside, mpz_class& rest, const SmallPrimes& table, uint32_t q) {
  mpz_class common;
  mpz_gcd(common.get_mpz_t(), rest.get_mpz_t(), table.product.get_mpz_t());
  for (uint32_t p : table.primes) {
    if (common == 1) break;
    if (mpz_divisible_ui_p(common.get_mpz_t(), p) == 0) continue;
    mpz_divexact_ui(common.get_mpz_t(), common.get_mpz_t(), p);
    mpz_class prime = p;
    mpz_class stripped;
    const uint64_t v = mpz_remove(stripped.get_mpz_t(), rest.get_mpz_t(), prime.get_mpz_t());
    const uint64_t taken = v / q;
    if (taken == 0) continue;
    mpz_class keep;
    mpz_pow_ui(keep.get_mpz_t(), prime.get_mpz_t(), static_cast<unsigned long>(v - taken * q));
    rest = stripped * keep;
    mpz_class out;
    mpz_pow_ui(out.get_mpz_t(), prime.get_mpz_t(), static_cast<unsigned long>(taken));
    outside *= out;
  }
}

}  // namespace

// The trial divisions 2, 3, 4, ... up to 99999 (stopping once t*t passes the rest) take
// out exactly the prime powers p**(q*floor(v_p/q)) of the primes below 100000: a composite
// t can no longer divide once its prime factors are out, and a prime past the stop cannot
// either. So only the primes that divide n matter; which ones are found depends on the
// size of n, with the same result.
std::pair<mpz_class, mpz_class> perfect_power_split(const mpz_class& n, uint32_t q) {
  mpz_class outside = 1;
  mpz_class rest = n;
  const SmallPrimes& table = small_primes();
  if (mpz_fits_ulong_p(n.get_mpz_t())) {
    // A word-sized n (the roots of everyday numbers) divides by the table's primes up to its
    // square root directly: cheaper than a gcd with the product of all of them, and the same
    // primes come out, since a prime whose q-th power divides the rest is at most its root.
    unsigned long r = n.get_ui(), out = 1;
    for (uint32_t p : table.primes) {
      if (uint64_t(p) * p > r) break;
      if (r % p != 0) continue;
      unsigned long v = 0;
      while (r % p == 0) {
        r /= p;
        ++v;
      }
      for (unsigned long i = 0; i < v % q; ++i) r *= p;  // the part below a q-th power stays
      for (unsigned long i = 0; i < v / q; ++i) out *= p;
    }
    outside = out;
    rest = r;
  } else {
    split_by_common_primes(outside, rest, table, q);
  }
  if (rest == 1) return {outside, rest};
  // Beyond the trial primes: the rest is taken whole only when it is a perfect q-th power.
  // A degree not below the rest's bit length has the root 1, which cannot match rest > 1.
  if (q < mpz_sizeinbase(rest.get_mpz_t(), 2)) {
    mpz_class root;
    if (mpz_root(root.get_mpz_t(), rest.get_mpz_t(), q) != 0) return {outside * root, mpz_class(1)};
  }
  return {outside, rest};
}

std::optional<Expr> rational_power(const mpq_class& b, const mpq_class& c) {
  const mpz_class& p = c.get_num();
  const mpz_class& q = c.get_den();
  if (q == 1) {
    if (!fits_i64(p)) return std::nullopt;
    if (sgn(b) == 0) return sgn(p) > 0 ? Expr() : Expr::zoo();
    auto r = exact_integer_power(b, p.get_si());
    if (!r) return std::nullopt;
    return Expr::rational(std::move(*r));
  }
  if (sgn(b) == 0) return sgn(p) > 0 ? Expr() : Expr::zoo();
  if (sgn(b) < 0) return std::nullopt;
  if (mpz_cmp_ui(q.get_mpz_t(), UINT32_MAX) > 0) return std::nullopt;
  const uint32_t degree = static_cast<uint32_t>(q.get_ui());
  mpz_class k;
  mpz_fdiv_q(k.get_mpz_t(), p.get_mpz_t(), q.get_mpz_t());  // negative for a negative exponent
  const mpz_class r = p - k * q;                              // 0 < r < q
  if (!fits_i64(k)) return std::nullopt;
  auto power = exact_integer_power(b, k.get_si());
  if (!power) return std::nullopt;
  mpq_class coefficient = std::move(*power);

  auto [x, y] = perfect_power_split(b.get_num(), degree);
  auto [x2, y2] = perfect_power_split(b.get_den(), degree);
  const unsigned long rem = r.get_ui();
  mpz_class xr, x2r;
  mpz_pow_ui(xr.get_mpz_t(), x.get_mpz_t(), rem);  // x**q divides the numerator, so this is smaller
  mpz_pow_ui(x2r.get_mpz_t(), x2.get_mpz_t(), rem);
  coefficient *= mpq_class(xr, x2r);
  coefficient.canonicalize();
  if (y == 1 && y2 == 1) return Expr::rational(std::move(coefficient));

  const mpq_class e(r, q);  // already reduced: gcd(r, q) = gcd(p, q) = 1
  ExprList roots;
  if (y != 1) roots.push_back(Expr::raw_pow(Expr::rational(mpq_class(y)), Expr::rational(e)));
  if (y2 != 1) roots.push_back(Expr::raw_pow(Expr::rational(mpq_class(y2)), Expr::rational(mpq_class(-e))));
  // The numerator's root stands first whatever the order: (9/4)**(1/3) is [9**(1/3), 4**(-1/3)].
  Expr roots_expr = roots.size() == 1 ? std::move(roots.front()) : Expr::raw_mul(std::move(roots));
  return scale_term(std::move(coefficient), std::move(roots_expr));
}

Expr make_power(Expr b, Expr c) {
  if (b.is(ExprKind::Nan)) return Expr::nan();
  if (c.is(ExprKind::Nan)) return Expr::nan();
  if (c.is_zero()) return Expr::integer(1);  // even zoo**0
  if (c.is_one()) return b;
  if (b.is(ExprKind::E)) return apply_function(ExprFunc::Exp, std::move(c));
  if (b.is(ExprKind::Zoo)) {
    if (!c.is_rational()) return Expr::nan();
    return c.sign() > 0 ? Expr::zoo() : Expr();
  }
  if (b.is_one()) return Expr::integer(1);
  if (b.is(ExprKind::Func) && b.func() == ExprFunc::Abs && is_even_integer(c)) return make_power(b.argument(), std::move(c));

  if (!b.is(ExprKind::Pow) || !c.is_rational()) {
    if (b.is_rational() && c.is_rational()) {
      if (auto r = rational_power(b.rational_value(), c.rational_value())) return std::move(*r);
    }
    if (b.is_zero() && c.is_rational()) return c.sign() > 0 ? Expr() : Expr::zoo();
  } else if (is_half(c)) {
    const Expr& e = b.exponent();
    if (is_even_integer(e) && e.sign() > 0 && contains_symbol(b.base())) {
      // sqrt(x**(2m)) is Abs(x)**m; an x without a symbol (pi**2) is left alone.
      mpq_class half = e.rational_value() / 2;
      return make_power(apply_function(ExprFunc::Abs, b.base()), Expr::rational(std::move(half)));
    }
  }

  if (c.is_integer()) {
    if (b.is(ExprKind::Pow)) return make_power(b.base(), multiply_exprs(b.exponent(), std::move(c)));
    if (b.is(ExprKind::Mul)) {
      ExprList powers;
      powers.reserve(b.factors().size());
      for (const Expr& f : b.factors()) powers.push_back(make_power(f, c));
      return make_product(std::move(powers));
    }
    if (b.is(ExprKind::Func) && b.func() == ExprFunc::Exp) {
      return apply_function(ExprFunc::Exp, multiply_exprs(b.argument(), std::move(c)));
    }
  }
  return Expr::raw_pow(std::move(b), std::move(c));
}

Expr divide_exprs(Expr a, Expr b) { return multiply_exprs(std::move(a), make_power(std::move(b), Expr::integer(-1))); }

Expr negate_expr(Expr x) { return multiply_exprs(Expr::integer(-1), std::move(x)); }

Expr make_sqrt(Expr x) { return make_power(std::move(x), Expr::ratio(1, 2)); }

}  // namespace zy::sym
