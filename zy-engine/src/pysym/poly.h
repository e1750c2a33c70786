// Univariate polynomials over the rationals: a dense coefficient list in one named
// generator, and the exact kernels on it. Kernels never compare generators: a kernel with
// two operands gives its result the first one's generator and reads the second as a bare
// coefficient list.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "sym/expr.h"

namespace zy::pysym {

using Coeffs = std::vector<mpq_class>;

struct Poly {
  Coeffs coeffs;  // coefficient of generator**i at index i; never ends with a zero
  std::string generator;
  // All coefficients as expressions (ascending, trailing zeros trimmed) when they are not
  // all rational; coeffs is then empty and the kernels see the zero polynomial.
  std::shared_ptr<const std::vector<sym::Expr>> expr_coeffs;

  size_t size() const { return coeffs.size(); }
  bool is_zero() const { return coeffs.empty(); }
};

void trim(Coeffs& c);

Poly poly_from_coeffs(std::string generator, Coeffs coeffs);
Poly poly_constant(std::string generator, const mpq_class& c);
Poly poly_add(const Poly& a, std::span<const mpq_class> b);
Poly poly_neg(const Poly& a);
Poly poly_mul(const Poly& a, std::span<const mpq_class> b);
Poly poly_pow(const Poly& a, uint32_t n);
Poly poly_diff(const Poly& a);
Poly poly_integrate(const Poly& a);
Poly poly_monic(const Poly& a);
Coeffs poly_all_coeffs(std::span<const mpq_class> c);  // highest power first; [] gives [0]
mpq_class poly_eval_exact(std::span<const mpq_class> c, const mpq_class& x);

// Whether a**n would be too large to build: a result of more than kMaxPolyPowDegree degree,
// more than kMaxPolyPowWork coefficient products, or coefficients beyond kMaxPolyPowBits.
bool poly_pow_too_large(const Poly& a, uint32_t n);
inline constexpr uint64_t kMaxPolyPowDegree = 1 << 14;
inline constexpr uint64_t kMaxPolyPowWork = 1 << 22;
inline constexpr uint64_t kMaxPolyPowBits = 1 << 20;

// The cost of exact division steps, in limb products, counted by the kernels below when
// they are given a meter. Euclid's algorithm over the rationals grows its coefficients, so a
// gcd of two large coprime polynomials can take minutes; a caller that meters stops it.
struct DivisionMeter {
  uint64_t limit = uint64_t(1) << 27;  // about a second
  uint64_t used = 0;
  bool exceeded() const { return used > limit; }
};

// Long division by a non-zero divisor: a = q*b + r with len r < len b. With a meter that is
// exceeded the division stops early and its result is meaningless.
std::pair<Poly, Poly> poly_divmod(const Poly& a, std::span<const mpq_class> b, DivisionMeter* meter = nullptr);
// The monic greatest common divisor (zero when both are zero).
Poly poly_gcd(const Poly& a, const Poly& b, DivisionMeter* meter = nullptr);
Poly poly_sqf_part(const Poly& f, DivisionMeter* meter = nullptr);
struct SqfFactors {
  mpq_class coefficient;
  std::vector<std::pair<Poly, int32_t>> factors;  // monic, square-free, by increasing multiplicity
};
// Yun's algorithm: f = coefficient * prod factor**multiplicity.
SqfFactors poly_sqf_list(const Poly& f, DivisionMeter* meter = nullptr);

}  // namespace zy::pysym
