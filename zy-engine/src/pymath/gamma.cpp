// Gamma and log-gamma by the Lanczos approximation with g = 6.0246800407767296, the
// reflection formula for negative arguments and exact factorials at small integers.
// The order of every operation matters for bit-for-bit agreement with the reference.
#include <cmath>

#include "pymath/kernels.h"
#include "pymath/math_internal.h"

namespace zy::py {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kLogPi = 1.1447298858494002;
constexpr double kLanczosG = 6.024680040776729583740234375;
constexpr double kLanczosGMinusHalf = 5.524680040776729583740234375;
constexpr int kLanczosN = 13;

constexpr double kLanczosNum[kLanczosN] = {
    23531376880.41076,  42919803642.6491,   35711959237.35567,  17921034426.03721, 6039542586.352028,
    1439720407.3117216, 248874557.86205417, 31426415.585400194, 2876370.6289353725, 186056.26539522348,
    8071.672002365816,  210.82427775157936, 2.5066282746310002,
};
constexpr double kLanczosDen[kLanczosN] = {
    0.0,       39916800.0, 120543840.0, 150917976.0, 105258076.0, 45995730.0, 13339535.0,
    2637558.0, 357423.0,   32670.0,     1925.0,      66.0,        1.0,
};

// 0! ... 22!, all exact in a double.
constexpr int kGammaIntegral = 23;
constexpr double kFactorials[kGammaIntegral] = {
    1.0,
    1.0,
    2.0,
    6.0,
    24.0,
    120.0,
    720.0,
    5040.0,
    40320.0,
    362880.0,
    3628800.0,
    39916800.0,
    479001600.0,
    6227020800.0,
    87178291200.0,
    1307674368000.0,
    20922789888000.0,
    355687428096000.0,
    6402373705728000.0,
    121645100408832000.0,
    2432902008176640000.0,
    51090942171709440000.0,
    1124000727777607680000.0,
};

MathOutcome ok(double v) { return {v, MathFault::None}; }
MathOutcome fault(MathFault f) { return {0.0, f}; }

}  // namespace

double lanczos_sum(double x) {
  double num = 0.0;
  double den = 0.0;
  if (x < 5.0) {
    for (int i = kLanczosN - 1; i >= 0; --i) {
      num = num * x + kLanczosNum[i];
      den = den * x + kLanczosDen[i];
    }
  } else {
    // In 1/x, so that large x cannot overflow the powers.
    for (int i = 0; i < kLanczosN; ++i) {
      num = num / x + kLanczosNum[i];
      den = den / x + kLanczosDen[i];
    }
  }
  return num / den;
}

double sinpi(double x) {
  const double y = std::fmod(std::fabs(x), 2.0);
  const int n = static_cast<int>(std::round(2.0 * y));
  double r = 0.0;
  switch (n) {
    case 0: r = std::sin(kPi * y); break;
    case 1: r = std::cos(kPi * (y - 0.5)); break;
    // Not -sin(pi (y - 1)): that would give -0.0 at y == 1.
    case 2: r = std::sin(kPi * (1.0 - y)); break;
    case 3: r = -std::cos(kPi * (y - 1.5)); break;
    default: r = std::sin(kPi * (y - 2.0)); break;
  }
  return std::signbit(x) ? -r : r;
}

MathOutcome gamma_f64(double x) {
  if (std::isnan(x)) return ok(x);
  if (std::isinf(x)) return x > 0 ? ok(x) : fault(MathFault::Domain);
  if (x == 0.0) return fault(MathFault::Domain);
  if (x == std::floor(x)) {
    if (x < 0.0) return fault(MathFault::Domain);
    if (x <= kGammaIntegral) return ok(kFactorials[static_cast<int>(x) - 1]);
  }
  const double absx = std::fabs(x);
  if (absx < 1e-20) {
    const double r = 1.0 / x;
    return std::isinf(r) ? fault(MathFault::Overflow) : ok(r);
  }
  // Beyond 200 the result overflows for positive x and underflows to a signed zero for
  // negative x.
  if (absx > 200.0) {
    if (x < 0.0) return ok(0.0 / sinpi(x));
    return fault(MathFault::Overflow);
  }
  const double y = absx + kLanczosGMinusHalf;
  // z is the rounding error of y, carried as a first-order correction.
  double z = 0.0;
  if (absx > kLanczosGMinusHalf) {
    const double q = y - absx;
    z = q - kLanczosGMinusHalf;
  } else {
    const double q = y - kLanczosGMinusHalf;
    z = q - absx;
  }
  z = z * kLanczosG / y;
  double r = 0.0;
  if (x < 0.0) {
    r = -kPi / sinpi(absx) / absx * pymath::exp_f64(y) / lanczos_sum(absx);
    r -= z * r;
    if (absx < 140.0) {
      r /= pymath::pow_f64(y, absx - 0.5);
    } else {
      // y^(absx - 0.5) alone would overflow before the division brings it back.
      const double s = pymath::pow_f64(y, absx / 2.0 - 0.25);
      r /= s;
      r /= s;
    }
  } else {
    r = lanczos_sum(absx) / pymath::exp_f64(y);
    r += z * r;
    if (absx < 140.0) {
      r *= pymath::pow_f64(y, absx - 0.5);
    } else {
      const double s = pymath::pow_f64(y, absx / 2.0 - 0.25);
      r *= s;
      r *= s;
    }
  }
  if (std::isinf(r)) return fault(MathFault::Overflow);
  return ok(r);
}

MathOutcome lgamma_f64(double x) {
  if (std::isnan(x)) return ok(x);
  if (std::isinf(x)) return ok(HUGE_VAL);
  if (x == std::floor(x) && x <= 2.0) {
    if (x <= 0.0) return fault(MathFault::Domain);  // a pole
    return ok(0.0);
  }
  const double absx = std::fabs(x);
  if (absx < 1e-20) return ok(-pymath::log_f64(absx));
  double r = pymath::log_f64(lanczos_sum(absx)) - kLanczosG;
  r += (absx - 0.5) * (pymath::log_f64(absx + kLanczosG - 0.5) - 1);
  if (x < 0.0) r = kLogPi - pymath::log_f64(std::fabs(sinpi(absx))) - pymath::log_f64(absx) - r;
  if (std::isinf(r)) return fault(MathFault::Overflow);
  return ok(r);
}

}  // namespace zy::py
