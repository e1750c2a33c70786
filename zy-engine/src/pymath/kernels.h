// Elementary functions of doubles shared by every numeric path (float power, the math
// module, log10, expression evaluation, the relation solver). Pure functions: special
// values follow IEEE/C99 and the callers decide what counts as an error.
#pragma once

#include <bit>
#include <cstdint>

namespace zy::pymath {

double exp_f64(double x);
double log_f64(double x);
double log2_f64(double x);
double pow_f64(double x, double y);  // C99 special cases (pow(NaN, 0) == 1, pow(1, NaN) == 1)

// Sets square to x * x and answers true where that is provably the double pow(x, 2)
// returns; answers false to leave it to the library. The power routine's worst-case error
// is 0.54 units in the last place of the exact result. When the exact square (hi + lo,
// Dekker's product) lies within 0.4 of a unit of the rounded product hi, every other double
// is at least 0.6 of a unit away, too far for pow to return it. A power of two is left to
// pow, since the unit below it is half as large; so are squares near the ends of the
// double range, where the exact product may not hold.
inline bool square_as_pow_gives(double x, double& square) {
  const double ax = __builtin_fabs(x);
  if (!(ax >= 0x1p-480 && ax <= 0x1p500)) return false;  // NaN too
  constexpr double kSplit = 134217729.0;                 // 2^27 + 1
  const double hi = ax * ax;
  const double t = kSplit * ax;
  const double a_hi = t - (t - ax);
  const double a_lo = ax - a_hi;
  const double lo = ((a_hi * a_hi - hi) + 2.0 * (a_hi * a_lo)) + a_lo * a_lo;
  const uint64_t bits = std::bit_cast<uint64_t>(hi);
  if ((bits & 0x000fffffffffffffu) == 0) return false;
  const double unit = std::bit_cast<double>(bits & 0x7ff0000000000000u) * 0x1p-52;
  if (!(__builtin_fabs(lo) <= 0.4 * unit)) return false;
  square = hi;
  return true;
}

// math.radians and math.degrees: one product by the rounded factor, as CPython computes them.
inline double radians_f64(double x) { return x * 0.017453292519943295; }
inline double degrees_f64(double x) { return x * 57.29577951308232; }

double expm1_f64(double x);
double sinh_f64(double x);
double cosh_f64(double x);
double tanh_f64(double x);

}  // namespace zy::pymath
