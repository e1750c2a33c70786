// The runtime's math module. Results and errors follow Python's math module: "math domain
// error" (Value) outside a function's domain, Overflow for a finite argument whose result
// does not fit a double.
#pragma once

#include <span>
#include <string_view>

#include "py/value.h"

namespace zy::py {

// One-argument functions by name (exp, log, sqrt, sin, gamma, floor, isnan, ...); an
// unknown name fails with Unsupported "math.{name}".
PyResult call_math(std::string_view name, const PyValue& argument);

PyResult py_isqrt(const PyValue& value);
PyResult py_gcd(const PyValue& a, const PyValue& b);
PyResult py_atan2(const PyValue& y, const PyValue& x);
PyResult py_hypot(std::span<const PyValue> coordinates);

}  // namespace zy::py
