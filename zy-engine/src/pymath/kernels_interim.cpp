// Stand-ins for the engine's own kernels until they are merged; deleted then.
#include <cmath>

#include "pymath/kernels.h"

namespace zy::pymath {
double exp_f64(double x) { return std::exp(x); }
double log_f64(double x) { return std::log(x); }
double log2_f64(double x) { return std::log2(x); }
double pow_f64(double x, double y) { return std::pow(x, y); }
double expm1_f64(double x) { return std::expm1(x); }
double sinh_f64(double x) { return std::sinh(x); }
double cosh_f64(double x) { return std::cosh(x); }
double tanh_f64(double x) { return std::tanh(x); }
}  // namespace zy::pymath
