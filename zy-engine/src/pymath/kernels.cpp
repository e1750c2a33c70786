#include "pymath/kernels.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace zy::pymath {

namespace {

uint32_t high_word(double x) { return static_cast<uint32_t>(std::bit_cast<uint64_t>(x) >> 32); }

double with_high_word(double x, uint32_t hi) {
  uint64_t bits = std::bit_cast<uint64_t>(x);
  return std::bit_cast<double>((static_cast<uint64_t>(hi) << 32) | (bits & 0xffffffffu));
}

}  // namespace

// exp, log, log2 and pow: glibc 2.36 on x86-64 builds these from the table-driven
// optimized routines and dispatches to their fused multiply-add build on every processor
// with FMA. The tests check the special values and bit equality with the reference
// interpreter, which calls the same routines.
double exp_f64(double x) { return ::exp(x); }
double log_f64(double x) { return ::log(x); }
double log2_f64(double x) { return ::log2(x); }
double pow_f64(double x, double y) {
  // Squares are the most frequent power of the procedures; most need no call.
  if (double square = 0.0; y == 2.0 && square_as_pow_gives(x, square)) return square;
  return ::pow(x, y);
}

// fdlibm's expm1 with fused multiply-add. The choice of k is fused; the other fused
// steps are those of the platform's FMA build of the same routine, so that results agree
// with the reference interpreter to the bit except where the fused k differs.
double expm1_f64(double x) {
  constexpr double o_threshold = 7.09782712893383973096e+02;
  constexpr double ln2_hi = 6.93147180369123816490e-01;
  constexpr double ln2_lo = 1.90821492927058770002e-10;
  constexpr double invln2 = 1.44269504088896338700e+00;
  constexpr double Q1 = -3.33333333333331316428e-02;
  constexpr double Q2 = 1.58730158725481460165e-03;
  constexpr double Q3 = -7.93650757867487942473e-05;
  constexpr double Q4 = 4.00821782732936239552e-06;
  constexpr double Q5 = -2.01099218183624371326e-07;

  uint32_t hx = high_word(x);
  const bool negative = (hx & 0x80000000u) != 0;
  hx &= 0x7fffffffu;

  if (hx >= 0x4043687Au) {  // |x| >= 56 ln 2
    if (hx >= 0x40862E42u) {
      if (hx >= 0x7ff00000u) {
        if (std::isnan(x)) return x + x;
        return negative ? -1.0 : x;
      }
      if (x > o_threshold) return HUGE_VAL;
    }
    if (negative) return -1.0;
  }

  double hi, lo, c = 0.0;
  int k;
  if (hx > 0x3fd62e42u) {  // |x| > ln 2 / 2
    if (hx < 0x3FF0A2B2u) {  // and |x| < 1.5 ln 2
      if (!negative) {
        hi = x - ln2_hi;
        lo = ln2_lo;
        k = 1;
      } else {
        hi = x + ln2_hi;
        lo = -ln2_lo;
        k = -1;
      }
    } else {
      k = static_cast<int>(std::fma(x, invln2, negative ? -0.5 : 0.5));
      const double t = k;
      hi = std::fma(-t, ln2_hi, x);  // exact either way: t * ln2_hi has trailing zero bits to spare
      lo = t * ln2_lo;
    }
    x = hi - lo;
    c = (hi - x) - lo;
  } else if (hx < 0x3c900000u) {  // |x| < 2^-54
    return x;
  } else {
    k = 0;
  }

  const double hfx = 0.5 * x;
  const double hxs = x * hfx;
  const double R1 = std::fma(hxs, Q1, 1.0);
  const double h2 = hxs * hxs;
  const double R2 = std::fma(hxs, Q3, Q2);
  const double h4 = h2 * h2;
  const double R3 = std::fma(hxs, Q5, Q4);
  const double r1 = std::fma(h4, R3, std::fma(h2, R2, R1));
  double t = std::fma(-r1, hfx, 3.0);
  double e = hxs * ((r1 - t) / std::fma(-x, t, 6.0));
  if (k == 0) return x - std::fma(x, e, -hxs);

  e = std::fma(x, e - c, -c);
  e -= hxs;
  if (k == -1) return std::fma(0.5, x - e, -0.5);
  if (k == 1) {
    if (x < -0.25) return -2.0 * (e - (x + 0.5));
    return std::fma(2.0, x - e, 1.0);
  }
  if (k <= -2 || k > 56) {  // exp(x) - 1 is exp(x) to working precision, or -1
    double y = 1.0 - (e - x);
    if (k == 1024) {
      y = y * 2.0 * 0x1p1023;  // 2^1024 has no exponent field of its own
    } else {
      y = with_high_word(y, high_word(y) + (static_cast<uint32_t>(k) << 20));
    }
    return y - 1.0;
  }
  double y;
  if (k < 20) {
    t = with_high_word(1.0, 0x3ff00000u - (0x200000u >> k));  // 1 - 2^-k
    y = t - (e - x);
  } else {
    t = with_high_word(1.0, static_cast<uint32_t>(0x3ff - k) << 20);  // 2^-k
    y = x - (e + t);
    y += 1.0;
  }
  return with_high_word(y, high_word(y) + (static_cast<uint32_t>(k) << 20));
}

double sinh_f64(double x) {
  const uint32_t ix = high_word(x) & 0x7fffffffu;
  if (ix >= 0x7ff00000u) return x + x;
  const double h = std::signbit(x) ? -0.5 : 0.5;
  const double ax = std::fabs(x);
  if (ix < 0x40360000u) {  // |x| < 22
    if (ix < 0x3e300000u) return x;  // |x| < 2^-28
    const double t = expm1_f64(ax);
    if (ix < 0x3ff00000u) return h * (2.0 * t - t * t / (t + 1.0));
    return h * (t + t / (t + 1.0));
  }
  if (ix < 0x40862E42u) return h * exp_f64(ax);
  if (std::bit_cast<uint64_t>(ax) <= 0x408633CE8FB9F87Dull) {
    // exp(|x|) itself would overflow; the square of exp(|x|/2) with the half folded in does not.
    const double w = exp_f64(0.5 * ax);
    const double t = h * w;
    return t * w;
  }
  return x * 1.0e307;
}

double cosh_f64(double x) {
  const uint32_t ix = high_word(x) & 0x7fffffffu;
  if (ix >= 0x7ff00000u) return x * x;
  const double ax = std::fabs(x);
  if (ix < 0x3fd62e43u) {  // |x| < ln 2 / 2
    if (ix < 0x3c800000u) return 1.0;  // |x| < 2^-55
    const double t = expm1_f64(ax);
    const double w = 1.0 + t;
    return 1.0 + (t * t) / (w + w);
  }
  if (ix < 0x40360000u) {  // |x| < 22
    const double t = exp_f64(ax);
    return 0.5 * t + 0.5 / t;
  }
  if (ix < 0x40862E42u) return 0.5 * exp_f64(ax);
  if (std::bit_cast<uint64_t>(ax) <= 0x408633CE8FB9F87Dull) {
    const double w = exp_f64(0.5 * ax);
    const double t = 0.5 * w;
    return t * w;
  }
  return HUGE_VAL;
}

double tanh_f64(double x) {
  const uint32_t ix = high_word(x) & 0x7fffffffu;
  const bool negative = std::signbit(x);
  if (ix >= 0x7ff00000u) {
    if (std::isnan(x)) return x + x;
    return negative ? -1.0 : 1.0;
  }
  double z;
  if (ix < 0x40360000u) {  // |x| < 22
    if (x == 0.0) return x;
    if (ix < 0x3c800000u) return x * (1.0 + x);  // |x| < 2^-55
    if (ix >= 0x3ff00000u) {
      const double t = expm1_f64(2.0 * std::fabs(x));
      z = 1.0 - 2.0 / (t + 2.0);
    } else {
      const double t = expm1_f64(-2.0 * std::fabs(x));
      z = -t / (t + 2.0);
    }
  } else {
    z = 1.0;
  }
  return negative ? -z : z;
}

}  // namespace zy::pymath
