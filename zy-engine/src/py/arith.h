// The arithmetic operators of the runtime: + - * / ** unary - % //.
// Every operator takes its operands by reference, never changes them, and gives a new
// value or the error CPython would raise (in this runtime's wording).
#pragma once

#include <cstdint>
#include <utility>

#include "py/value.h"

namespace zy::py {

// + - * / : each counts one work step before looking at its operands. Two floats, by far
// the most frequent operands, take the inline path, and so do two ints whose result fits a
// word (index and counting arithmetic); every other pair the general one.
PyResult py_add_general(const PyValue& a, const PyValue& b);
PyResult py_sub_general(const PyValue& a, const PyValue& b);
PyResult py_mul_general(const PyValue& a, const PyValue& b);
PyResult py_truediv_general(const PyValue& a, const PyValue& b);

namespace detail {
// Both operands a float or an int, at least one a float: the operation is on doubles.
[[gnu::always_inline]] inline bool float_operands(const PyValue& a, const PyValue& b) {
  constexpr unsigned kFloat = 1u << static_cast<unsigned>(Kind::Float);
  constexpr unsigned kInt = 1u << static_cast<unsigned>(Kind::Int);
  const unsigned kinds = (1u << static_cast<unsigned>(a.kind())) | (1u << static_cast<unsigned>(b.kind()));
  return (kinds & ~(kFloat | kInt)) == 0 && (kinds & kFloat) != 0;
}
[[gnu::always_inline]] inline bool int_operands(const PyValue& a, const PyValue& b) { return a.is_small_int() && b.is_small_int(); }
[[gnu::always_inline]] inline double as_double(const PyValue& v) {
  return v.is_float() ? v.float_value() : static_cast<double>(v.int_value());
}
}  // namespace detail

namespace detail {
enum class InlineOp { Add, Sub, Mul };
template <InlineOp Op>
[[gnu::always_inline]] inline PyResult inline_arith(const PyValue& a, const PyValue& b,
                                                   PyResult (*general)(const PyValue&, const PyValue&)) {
  if (float_operands(a, b)) {
    if (work_step_exhausted()) [[unlikely]]
      return work_limit_error();
    const double x = as_double(a);
    const double y = as_double(b);
    return PyValue::from_double(Op == InlineOp::Add ? x + y : Op == InlineOp::Sub ? x - y : x * y);
  }
  if (!int_operands(a, b)) return general(a, b);
  int64_t r;
  const int64_t x = a.int_value();
  const int64_t y = b.int_value();
  const bool overflow = Op == InlineOp::Add   ? __builtin_add_overflow(x, y, &r)
                        : Op == InlineOp::Sub ? __builtin_sub_overflow(x, y, &r)
                                              : __builtin_mul_overflow(x, y, &r);
  if (overflow) return general(a, b);
  if (work_step_exhausted()) [[unlikely]]
    return work_limit_error();
  return PyValue::from_int(r);
}
}  // namespace detail

[[gnu::always_inline]] inline PyResult py_add(const PyValue& a, const PyValue& b) {
  return detail::inline_arith<detail::InlineOp::Add>(a, b, py_add_general);
}
[[gnu::always_inline]] inline PyResult py_sub(const PyValue& a, const PyValue& b) {
  return detail::inline_arith<detail::InlineOp::Sub>(a, b, py_sub_general);
}
[[gnu::always_inline]] inline PyResult py_mul(const PyValue& a, const PyValue& b) {
  return detail::inline_arith<detail::InlineOp::Mul>(a, b, py_mul_general);
}
[[gnu::always_inline]] inline PyResult py_truediv(const PyValue& a, const PyValue& b) {
  if (!detail::float_operands(a, b)) return py_truediv_general(a, b);
  const double y = detail::as_double(b);
  if (y == 0.0) return py_truediv_general(a, b);
  if (work_step_exhausted()) [[unlikely]]
    return work_limit_error();
  return PyValue::from_double(detail::as_double(a) / y);
}

// ** unary - % // : these count no work step. Two ints take the inline path of % and //
// unless the divisor is 0 or the quotient is the one beyond the word (-2^63 // -1).
PyResult py_pow(const PyValue& base, const PyValue& exponent);
PyResult py_neg(const PyValue& a);
PyResult py_mod_general(const PyValue& a, const PyValue& b);
PyResult py_floordiv_general(const PyValue& a, const PyValue& b);

namespace detail {
// Floored quotient or remainder of two words (y != 0, not -2^63 by -1): the remainder
// takes the divisor's sign.
template <bool Quotient>
[[gnu::always_inline]] inline int64_t floor_div_mod(int64_t x, int64_t y) {
  int64_t q = x / y;
  int64_t r = x % y;
  if (r != 0 && ((r < 0) != (y < 0))) {
    r += y;
    q -= 1;
  }
  return Quotient ? q : r;
}
inline bool plain_int_division(const PyValue& a, const PyValue& b) {
  return int_operands(a, b) && b.int_value() != 0 && (b.int_value() != -1 || a.int_value() != INT64_MIN);
}
}  // namespace detail

[[gnu::always_inline]] inline PyResult py_mod(const PyValue& a, const PyValue& b) {
  if (!detail::plain_int_division(a, b)) return py_mod_general(a, b);
  return PyValue::from_int(detail::floor_div_mod<false>(a.int_value(), b.int_value()));
}
[[gnu::always_inline]] inline PyResult py_floordiv(const PyValue& a, const PyValue& b) {
  if (!detail::plain_int_division(a, b)) return py_floordiv_general(a, b);
  return PyValue::from_int(detail::floor_div_mod<true>(a.int_value(), b.int_value()));
}

// x ** y for doubles: a float, or a complex for a negative base and a fractional exponent.
PyResult float_pow(double x, double y);
// a ** b for complex numbers; the result is always a complex value.
PyResult py_complex_pow(Complex a, Complex b);
// Python's divmod of two doubles: (floored quotient, remainder with the divisor's sign).
Result<std::pair<double, double>> float_divmod(double x, double y);
// Complex quotient as the / operator computes it (ZeroDivision for a zero divisor).
Result<Complex> complex_div(Complex a, Complex b);

}  // namespace zy::py
