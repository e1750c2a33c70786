/*
 * Does exact arithmetic on dense coefficient lists, from sums and products up to division, gcd and
 * square-free factorization. Results that could end in a zero coefficient are trimmed, so the last
 * entry is the leading coefficient and the size minus one is the degree; division, gcd and the
 * monic step rely on that. The gcd loops over poly_divmod and poly_monic, and the square-free
 * functions build on the gcd. One DivisionMeter is passed down through them and adds up across
 * calls, so a caller that meters must test it before using a result.
 */
#include "pysym/poly.h"

#include <algorithm>

namespace zy::pysym {

void trim(Coeffs& c) {
  while (!c.empty() && sgn(c.back()) == 0) c.pop_back();
}

Poly poly_from_coeffs(std::string generator, Coeffs coeffs) {
  trim(coeffs);
  return Poly{std::move(coeffs), std::move(generator), nullptr};
}

Poly poly_constant(std::string generator, const mpq_class& c) {
  Coeffs cs;
  // Zero is stored as the empty list, not as [0], because is_zero tests for emptiness.
  if (sgn(c) != 0) cs.push_back(c);
  return Poly{std::move(cs), std::move(generator), nullptr};
}

Poly poly_add(const Poly& a, std::span<const mpq_class> b) {
  Coeffs r(std::max(a.size(), b.size()));
  for (size_t i = 0; i < r.size(); ++i) {
    if (i < a.size()) r[i] = a.coeffs[i];
    if (i < b.size()) r[i] += b[i];
  }
  // Leading terms can cancel: x plus -x gives [0, 0] here, and only the trim makes it the zero
  // polynomial.
  return poly_from_coeffs(a.generator, std::move(r));
}

Poly poly_neg(const Poly& a) {
  Coeffs r(a.coeffs);
  for (mpq_class& c : r) c = -c;
  return Poly{std::move(r), a.generator, nullptr};
}

namespace {

// The coefficients times the lcm of their denominators: integers with one common denominator.
mpz_class scale_to_integers(std::span<const mpq_class> c, std::vector<mpz_class>& out) {
  mpz_class den = 1;
  for (const mpq_class& q : c) mpz_lcm(den.get_mpz_t(), den.get_mpz_t(), q.get_den_mpz_t());
  out.resize(c.size());
  for (size_t i = 0; i < c.size(); ++i) {
    // The division is exact because den is a multiple of each denominator. For 1/2 and 2/3, den is
    // 6 and the integers are 3 and 4.
    mpz_divexact(out[i].get_mpz_t(), den.get_mpz_t(), c[i].get_den_mpz_t());
    mpz_mul(out[i].get_mpz_t(), out[i].get_mpz_t(), c[i].get_num_mpz_t());
  }
  return den;
}

}  // namespace

// The product over integers with a common denominator, reduced once per coefficient at the
// end: the same exact result as multiplying rationals term by term, without a gcd per term.
Poly poly_mul(const Poly& a, std::span<const mpq_class> b) {
  // With two empty operands the unsigned size a.size() + b.size() - 1 below would wrap around.
  if (a.is_zero() || b.empty()) return poly_constant(a.generator, 0);
  std::vector<mpz_class> ia, ib;
  const mpz_class den = scale_to_integers(a.coeffs, ia) * scale_to_integers(b, ib);
  std::vector<mpz_class> r(a.size() + b.size() - 1);
  for (size_t i = 0; i < ia.size(); ++i) {
    if (sgn(ia[i]) == 0) continue;
    for (size_t j = 0; j < ib.size(); ++j) mpz_addmul(r[i + j].get_mpz_t(), ia[i].get_mpz_t(), ib[j].get_mpz_t());
  }
  Coeffs out(r.size());
  for (size_t k = 0; k < r.size(); ++k) {
    mpz_swap(out[k].get_num_mpz_t(), r[k].get_mpz_t());
    mpz_set(out[k].get_den_mpz_t(), den.get_mpz_t());
    // GMP's rational arithmetic expects lowest terms, so 3 over the common denominator 6 must
    // become 1/2 here.
    out[k].canonicalize();
  }
  return poly_from_coeffs(a.generator, std::move(out));
}

bool poly_pow_too_large(const Poly& a, uint32_t n) {
  if (a.size() <= 1 || n <= 1) {
    // A constant's power is one rational power.
    if (a.size() == 1 && n > 1) {
      const mpq_class& c = a.coeffs[0];
      const uint64_t bits = std::max(mpz_sizeinbase(c.get_num_mpz_t(), 2), mpz_sizeinbase(c.get_den_mpz_t(), 2));
      return bits * n > kMaxPolyPowBits;
    }
    return false;
  }
  const uint64_t deg = a.size() - 1;
  // Tested before the work loop, because it also bounds n: the degree is at least 1 here, so the
  // loop runs at most 16384 times.
  if (deg * n > kMaxPolyPowDegree) return true;
  // Sum over the steps of len(acc) * len(a).
  uint64_t work = 0;
  // Before step k the accumulator has k * deg + 1 coefficients. For (1 + x)**512 the sum is 512 *
  // 513 = 262656 products.
  for (uint64_t k = 0; k < n; ++k) work += (k * deg + 1) * a.size();
  if (work > kMaxPolyPowWork) return true;
  uint64_t bits = 0;
  for (const mpq_class& c : a.coeffs)
    bits = std::max<uint64_t>(bits, std::max(mpz_sizeinbase(c.get_num_mpz_t(), 2), mpz_sizeinbase(c.get_den_mpz_t(), 2)));
  uint64_t log_len = 1;
  while ((uint64_t(1) << log_len) < a.size()) ++log_len;
  // An estimate of growth: each multiplication adds about the bits of the largest coefficient,
  // plus log_len bits for summing up to a.size() products.
  return (bits + log_len) * n > kMaxPolyPowBits;
}

// Multiplies by a n times and applies no limit itself; poly_pow_too_large estimates the cost of
// this very loop. A zero exponent gives 1, even for the zero polynomial.
Poly poly_pow(const Poly& a, uint32_t n) {
  Poly acc = poly_constant(a.generator, 1);
  for (uint32_t i = 0; i < n; ++i) acc = poly_mul(acc, a.coeffs);
  return acc;
}

Poly poly_diff(const Poly& a) {
  if (a.size() < 2) return poly_constant(a.generator, 0);
  Coeffs r(a.size() - 1);
  for (size_t i = 0; i + 1 < a.size(); ++i) r[i] = a.coeffs[i + 1] * mpq_class(static_cast<unsigned long>(i + 1));
  return poly_from_coeffs(a.generator, std::move(r));
}

Poly poly_integrate(const Poly& a) {
  Coeffs r;
  r.reserve(a.size() + 1);
  r.emplace_back(0);
  for (size_t i = 0; i < a.size(); ++i) r.push_back(a.coeffs[i] / mpq_class(static_cast<unsigned long>(i + 1)));
  return poly_from_coeffs(a.generator, std::move(r));
}

Poly poly_monic(const Poly& a) {
  if (a.is_zero()) return a;
  const mpq_class inv = 1 / a.coeffs.back();
  Coeffs r(a.coeffs);
  for (mpq_class& c : r) c *= inv;
  return poly_from_coeffs(a.generator, std::move(r));
}

Coeffs poly_all_coeffs(std::span<const mpq_class> c) {
  if (c.empty()) return {mpq_class(0)};
  return Coeffs(c.rbegin(), c.rend());
}

mpq_class poly_eval_exact(std::span<const mpq_class> c, const mpq_class& x) {
  mpq_class acc = 0;
  for (size_t i = c.size(); i-- > 0;) acc = acc * x + c[i];
  return acc;
}

namespace {
uint64_t limbs(const mpq_class& q) {
  return mpz_size(q.get_num_mpz_t()) + mpz_size(q.get_den_mpz_t());
}
}  // namespace

std::pair<Poly, Poly> poly_divmod(const Poly& a, std::span<const mpq_class> b, DivisionMeter* meter) {
  const size_t n = a.size(), m = b.size();
  if (n < m) return {poly_constant(a.generator, 0), a};
  Coeffs rem(a.coeffs);
  const mpq_class& lc = b[m - 1];
  Coeffs q(n - m + 1);
  mpq_class t;
  uint64_t divisor_limbs = 0;
  if (meter)
    for (const mpq_class& x : b) divisor_limbs = std::max(divisor_limbs, limbs(x));
  for (size_t i = n - m + 1; i-- > 0;) {
    // The step is charged before it is done. Stopping here leaves the lower quotient entries zero
    // and the remainder unreduced.
    if (meter && (meter->used += (limbs(rem[i + m - 1]) + 1) * (divisor_limbs + 1) * m, meter->exceeded())) break;
    const mpq_class c = rem[i + m - 1] / lc;
    if (sgn(c) != 0) {
      for (size_t k = 0; k < m; ++k) {
        mpq_mul(t.get_mpq_t(), c.get_mpq_t(), b[k].get_mpq_t());
        // At k = m - 1 this cancels the top entry exactly, so after trimming the remainder is
        // shorter than the divisor. For x**2 - 1 by x - 1, [-1, 0, 1] becomes [-1, 1, 0] and then
        // all zeros.
        rem[i + k] -= t;
      }
    }
    q[i] = c;
  }
  return {poly_from_coeffs(a.generator, std::move(q)), poly_from_coeffs(a.generator, std::move(rem))};
}

Poly poly_gcd(const Poly& a, const Poly& b, DivisionMeter* meter) {
  Poly x{a.coeffs, a.generator, nullptr};
  Poly y{b.coeffs, a.generator, nullptr};
  // Each remainder is shorter than its divisor, so the loop ends. If a is shorter than b, the
  // first round merely swaps them.
  while (!y.is_zero() && !(meter && meter->exceeded())) {
    // Each remainder taken monic: the same gcd after the final monic step, with smaller
    // intermediate coefficients.
    Poly r = poly_monic(poly_divmod(x, y.coeffs, meter).second);
    x = std::move(y);
    y = std::move(r);
  }
  return poly_monic(x);
}

Poly poly_sqf_part(const Poly& f, DivisionMeter* meter) {
  if (f.size() < 2) return poly_monic(f);
  // The gcd with the derivative holds each repeated factor one time less than f does, so dividing
  // by it leaves each distinct factor once.
  const Poly g = poly_gcd(f, poly_diff(f), meter);
  if (meter && meter->exceeded()) return f;
  return poly_monic(poly_divmod(f, g.coeffs, meter).first);
}

SqfFactors poly_sqf_list(const Poly& f, DivisionMeter* meter) {
  SqfFactors out;
  if (f.is_zero()) return out;
  out.coefficient = f.coeffs.back();
  if (f.size() == 1) return out;
  const Poly p = poly_monic(f);
  const Poly d = poly_diff(p);
  const Poly g = poly_gcd(p, d, meter);
  if (meter && meter->exceeded()) return out;
  Poly w = poly_divmod(p, g.coeffs, meter).first;
  Poly c = poly_divmod(d, g.coeffs, meter).first;
  Poly y = poly_add(c, poly_neg(poly_diff(w)).coeffs);
  int32_t i = 1;
  // For x**3 the loop starts with w = x and y = 2. Rounds 1 and 2 find the gcd 1 and lower y to 1
  // and then 0; in round 3 the gcd of x and 0 is x, recorded with multiplicity 3.
  while (w.size() >= 2 && !(meter && meter->exceeded())) {
    Poly a = poly_gcd(w, y, meter);
    if (meter && meter->exceeded()) break;
    w = poly_divmod(w, a.coeffs, meter).first;
    c = poly_divmod(y, a.coeffs, meter).first;
    y = poly_add(c, poly_neg(poly_diff(w)).coeffs);
    // A gcd of 1 means that no factor has multiplicity i, so nothing is recorded. The move must
    // come after both divisions by a.
    if (a.size() >= 2) out.factors.emplace_back(std::move(a), i);
    ++i;
  }
  return out;
}

}  // namespace zy::pysym
