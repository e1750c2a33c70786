// The conversion builtins int(), float(), abs(), Fraction() and the attribute
// denominator. Only base 10; no value hooks are consulted.
#pragma once

#include <cstdint>

#include "py/value.h"

namespace zy::py {

PyResult py_int_general(const PyValue& v);
inline PyResult py_int(const PyValue& v) {
  if (v.is_small_int()) return v;
  return py_int_general(v);
}
// The int of a finite double that already has an integral value.
PyResult float_to_int(double x);
PyResult py_float(const PyValue& v);
// A bool gives an int; every other number keeps its kind.
PyResult py_abs_general(const PyValue& v);
inline PyResult py_abs(const PyValue& v) {
  if (v.is_float()) return PyValue::from_double(__builtin_fabs(v.float_value()));
  // Every int but -2^63 has its magnitude in a word.
  if (v.is_small_int() && v.int_value() != INT64_MIN) {
    const int64_t i = v.int_value();
    return PyValue::from_int(i < 0 ? -i : i);
  }
  return py_abs_general(v);
}
PyResult py_fraction(const PyValue& v);
PyResult py_denominator(const PyValue& v);

}  // namespace zy::py
