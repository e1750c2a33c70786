// TEMPORARY: forwards to the C library until pymath/kernels.h is on main.
#pragma once
#include <cmath>
namespace zy::pymath {
inline double exp_f64(double x) { return std::exp(x); }
inline double log_f64(double x) { return std::log(x); }
inline double pow_f64(double x, double y) { return std::pow(x, y); }
inline double expm1_f64(double x) { return std::expm1(x); }
inline double sinh_f64(double x) { return std::sinh(x); }
inline double cosh_f64(double x) { return std::cosh(x); }
inline double tanh_f64(double x) { return std::tanh(x); }
}  // namespace zy::pymath
namespace zy::num {
inline double precise_log10(double x) { return std::log10(x); }
}  // namespace zy::num
