#include "pymath/vector_norm.h"

#include <cmath>

namespace zy::pymath {

namespace {

struct DoubleLength {
  double hi;
  double lo;
};

// Exact product as an unevaluated sum.
DoubleLength dl_mul(double x, double y) {
  const double z = x * y;
  return {z, std::fma(x, y, -z)};
}

// Exact sum as an unevaluated sum; requires |a| >= |b|.
DoubleLength dl_fast_sum(double a, double b) {
  const double hi = a + b;
  return {hi, (a - hi) + b};
}

}  // namespace

double vector_norm(double* values, size_t count, double max, bool found_nan) {
  if (std::isinf(max)) return max;  // an infinite coordinate wins over a NaN one
  if (found_nan) return NAN;
  if (count <= 1 || max == 0.0) return max;

  int max_e;
  std::frexp(max, &max_e);
  if (max_e < -1023) {
    // 2^-max_e would overflow: lift the subnormals into the normal range first (exactly).
    for (size_t i = 0; i < count; ++i) values[i] *= 0x1p1022;
    return 0x1p-1022 * vector_norm(values, count, max * 0x1p1022, found_nan);
  }
  const double scale = std::ldexp(1.0, -max_e);

  // csum starts at 1 so that every addend is smaller than it and fast two-sum stays exact.
  double csum = 1.0, frac1 = 0.0, frac2 = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double x = values[i] * scale;  // exact
    const DoubleLength pr = dl_mul(x, x);
    const DoubleLength sm = dl_fast_sum(csum, pr.hi);
    csum = sm.hi;
    frac1 += pr.lo;
    frac2 += sm.lo;
  }
  double h = std::sqrt(csum - 1.0 + (frac1 + frac2));
  // One Newton step on the residual of h*h, computed in extended precision.
  const DoubleLength pr = dl_mul(-h, h);
  const DoubleLength sm = dl_fast_sum(csum, pr.hi);
  csum = sm.hi;
  frac1 += pr.lo;
  frac2 += sm.lo;
  const double x = csum - 1.0 + (frac1 + frac2);
  h += x / (2.0 * h);
  return h / scale;
}

}  // namespace zy::pymath
