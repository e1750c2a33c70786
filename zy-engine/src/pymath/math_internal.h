// Internals of the math module that its own tests reach directly.
#pragma once

#include <cstdint>
#include <string_view>

#include "py/value.h"

namespace zy::py {

enum class MathFault : uint8_t { None, Domain, Overflow };

// A double, or the reason there is none (the value is then meaningless).
struct MathOutcome {
  double value = 0.0;
  MathFault fault = MathFault::None;
};

MathOutcome gamma_f64(double x);
MathOutcome lgamma_f64(double x);
// Lanczos rational approximation used by both gamma functions; x > 0.
double lanczos_sum(double x);
// sin(pi x) for finite x, exact at the integers and half-integers.
double sinpi(double x);
// log, log2 or log10 of x by name.
double named_log(std::string_view name, double x);
// The result of exp, expm1, sinh or cosh: NaN from a finite argument is a domain error,
// infinity from a finite argument an overflow.
PyResult guarded_float_result(double r, bool argument_finite);
PyError math_domain_error();

}  // namespace zy::py
