// Elementary functions of doubles shared by every numeric path (float power, the math
// module, log10, expression evaluation, the relation solver). Pure functions: special
// values follow IEEE/C99 and the callers decide what counts as an error.
#pragma once

namespace zy::pymath {

double exp_f64(double x);
double log_f64(double x);
double log2_f64(double x);
double pow_f64(double x, double y);  // C99 special cases (pow(NaN, 0) == 1, pow(1, NaN) == 1)
double expm1_f64(double x);
double sinh_f64(double x);
double cosh_f64(double x);
double tanh_f64(double x);

}  // namespace zy::pymath
