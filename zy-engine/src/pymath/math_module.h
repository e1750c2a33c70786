// The runtime's math module. Results and errors follow Python's math module: "math domain
// error" (Value) outside a function's domain, Overflow for a finite argument whose result
// does not fit a double.
#pragma once

#include <cmath>
#include <span>
#include <string_view>

#include "py/value.h"

namespace zy::py {

// One-argument functions by name (exp, log, sqrt, sin, gamma, floor, isnan, ...); an
// unknown name fails with Unsupported "math.{name}".
PyResult call_math(std::string_view name, const PyValue& argument);

// math.sqrt, math.cos and math.sin for the procedures that call them on every solve: a
// float (or a word-sized int, converted as call_math converts it) inside the domain is
// computed where the call stands; every other argument goes to call_math.
inline PyResult math_sqrt(const PyValue& x) {
  if (x.is_float() && x.float_value() >= 0.0) return PyValue::from_double(std::sqrt(x.float_value()));
  if (x.is_small_int() && x.int_value() >= 0)
    return PyValue::from_double(std::sqrt(static_cast<double>(x.int_value())));
  return call_math("sqrt", x);
}
inline PyResult math_cos(const PyValue& x) {
  if (x.is_float() && std::isfinite(x.float_value())) return PyValue::from_double(std::cos(x.float_value()));
  return call_math("cos", x);
}
inline PyResult math_sin(const PyValue& x) {
  if (x.is_float() && std::isfinite(x.float_value())) return PyValue::from_double(std::sin(x.float_value()));
  return call_math("sin", x);
}

PyResult py_isqrt(const PyValue& value);
PyResult py_gcd(const PyValue& a, const PyValue& b);
PyResult py_atan2(const PyValue& y, const PyValue& x);
PyResult py_hypot(std::span<const PyValue> coordinates);

}  // namespace zy::py
