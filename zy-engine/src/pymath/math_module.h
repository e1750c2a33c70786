// The runtime's math module. Results and errors follow Python's math module: "math domain
// error" (Value) outside a function's domain, Overflow for a finite argument whose result
// does not fit a double.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>
#include <string_view>

#include "py/value.h"

namespace zy::py {

// One-argument functions by name (exp, log, sqrt, sin, gamma, floor, isnan, ...); an
// unknown name fails with Unsupported "math.{name}".
PyResult call_math(std::string_view name, const PyValue& argument);

PyResult py_isqrt_general(const PyValue& value);
// An int below 2^52 is a double exactly, and the correctly rounded square root of such a
// double never reaches the next integer (the gap below it, 1/(2(r+1)), exceeds half a unit
// in the last place there), so truncating the root gives isqrt.
inline PyResult py_isqrt(const PyValue& value) {
  if (value.is_small_int() && static_cast<uint64_t>(value.int_value()) < (uint64_t(1) << 52)) {
#if defined(__SSE2__)
    const double root = _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(static_cast<double>(value.int_value()))));
#else
    const double root = std::sqrt(static_cast<double>(value.int_value()));
#endif
    return PyValue::from_int(static_cast<int64_t>(root));
  }
  return py_isqrt_general(value);
}
PyResult py_gcd_general(const PyValue& a, const PyValue& b);
// Two ints below 2^63 in magnitude have their gcd in a word.
inline PyResult py_gcd(const PyValue& a, const PyValue& b) {
  if (a.is_small_int() && b.is_small_int() && a.int_value() != INT64_MIN && b.int_value() != INT64_MIN) {
    const int64_t x = a.int_value() < 0 ? -a.int_value() : a.int_value();
    const int64_t y = b.int_value() < 0 ? -b.int_value() : b.int_value();
    return PyValue::from_int(std::gcd(x, y));
  }
  return py_gcd_general(a, b);
}
PyResult py_atan2(const PyValue& y, const PyValue& x);
PyResult py_hypot(std::span<const PyValue> coordinates);

}  // namespace zy::py
