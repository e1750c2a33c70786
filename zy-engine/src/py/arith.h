// The arithmetic operators of the runtime: + - * / ** unary - % //.
// Every operator takes its operands by reference, never changes them, and gives a new
// value or the error CPython would raise (in this runtime's wording).
#pragma once

#include <utility>

#include "py/value.h"

namespace zy::py {

// + - * / : each counts one work step before looking at its operands. Two floats, by far
// the most frequent operands, take the inline path; every other pair the general one.
PyResult py_add_general(const PyValue& a, const PyValue& b);
PyResult py_sub_general(const PyValue& a, const PyValue& b);
PyResult py_mul_general(const PyValue& a, const PyValue& b);
PyResult py_truediv_general(const PyValue& a, const PyValue& b);

namespace detail {
// Both operands a float or an int, at least one a float: the operation is on doubles.
inline bool float_operands(const PyValue& a, const PyValue& b) {
  constexpr unsigned kFloat = 1u << static_cast<unsigned>(Kind::Float);
  constexpr unsigned kInt = 1u << static_cast<unsigned>(Kind::Int);
  const unsigned kinds = (1u << static_cast<unsigned>(a.kind())) | (1u << static_cast<unsigned>(b.kind()));
  return (kinds & ~(kFloat | kInt)) == 0 && (kinds & kFloat) != 0;
}
inline double as_double(const PyValue& v) {
  return v.is_float() ? v.float_value() : static_cast<double>(v.int_value());
}
}  // namespace detail

[[gnu::always_inline]] inline PyResult py_add(const PyValue& a, const PyValue& b) {
  if (!detail::float_operands(a, b)) return py_add_general(a, b);
  if (work_step_exhausted()) [[unlikely]]
    return work_limit_error();
  return PyValue::from_double(detail::as_double(a) + detail::as_double(b));
}
[[gnu::always_inline]] inline PyResult py_sub(const PyValue& a, const PyValue& b) {
  if (!detail::float_operands(a, b)) return py_sub_general(a, b);
  if (work_step_exhausted()) [[unlikely]]
    return work_limit_error();
  return PyValue::from_double(detail::as_double(a) - detail::as_double(b));
}
[[gnu::always_inline]] inline PyResult py_mul(const PyValue& a, const PyValue& b) {
  if (!detail::float_operands(a, b)) return py_mul_general(a, b);
  if (work_step_exhausted()) [[unlikely]]
    return work_limit_error();
  return PyValue::from_double(detail::as_double(a) * detail::as_double(b));
}
[[gnu::always_inline]] inline PyResult py_truediv(const PyValue& a, const PyValue& b) {
  if (!detail::float_operands(a, b)) return py_truediv_general(a, b);
  const double y = detail::as_double(b);
  if (y == 0.0) return py_truediv_general(a, b);
  if (work_step_exhausted()) [[unlikely]]
    return work_limit_error();
  return PyValue::from_double(detail::as_double(a) / y);
}

// ** unary - % // : these count no work step.
PyResult py_pow(const PyValue& base, const PyValue& exponent);
PyResult py_neg(const PyValue& a);
PyResult py_mod(const PyValue& a, const PyValue& b);
PyResult py_floordiv(const PyValue& a, const PyValue& b);

// x ** y for doubles: a float, or a complex for a negative base and a fractional exponent.
PyResult float_pow(double x, double y);
// a ** b for complex numbers; the result is always a complex value.
PyResult py_complex_pow(Complex a, Complex b);
// Python's divmod of two doubles: (floored quotient, remainder with the divisor's sign).
Result<std::pair<double, double>> float_divmod(double x, double y);
// Complex quotient as the / operator computes it (ZeroDivision for a zero divisor).
Result<Complex> complex_div(Complex a, Complex b);

}  // namespace zy::py
