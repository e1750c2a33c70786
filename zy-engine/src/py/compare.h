// Equality, ordering, identity and membership of runtime values.
// values_equal is also the key equality of dicts and sets everywhere in the runtime.
#pragma once

#include <cstdint>
#include <optional>

#include "py/value.h"

namespace zy::py {

enum class Ordering : int8_t { Less = -1, Equal = 0, Greater = 1 };

// == ; never fails: a pair that cannot be compared is unequal.
bool values_equal_general(const PyValue& a, const PyValue& b);
namespace detail {
// The pairs of kinds below that compare without the general route.
inline bool values_equal_mixed(const PyValue& a, const PyValue& b) {
  // A float and an int that a double holds exactly compare as doubles.
  constexpr int64_t kExact = int64_t(1) << 53;
  if (a.is_float() && b.is_small_int() && b.int_value() >= -kExact && b.int_value() <= kExact)
    return a.float_value() == static_cast<double>(b.int_value());
  if (a.is_small_int() && b.is_float() && a.int_value() >= -kExact && a.int_value() <= kExact)
    return static_cast<double>(a.int_value()) == b.float_value();
  if (a.is_str() && b.is_str()) return same_str(a, b);
  return values_equal_general(a, b);
}
}  // namespace detail
// Two floats or two ints, the pairs of loops, in place wherever it is used; the rest out
// of line.
[[gnu::always_inline]] inline bool values_equal(const PyValue& a, const PyValue& b) {
  if (a.is_float() && b.is_float()) return a.float_value() == b.float_value();
  if (a.is_small_int() && b.is_small_int()) return a.int_value() == b.int_value();
  return detail::values_equal_mixed(a, b);
}
// < and <= ; each counts one work step. > and >= are these with the operands swapped.
// Two floats, a float and an int a double holds exactly, or two ints take the inline path.
Result<bool> py_lt_general(const PyValue& a, const PyValue& b);
Result<bool> py_le_general(const PyValue& a, const PyValue& b);
namespace detail {
// Both as doubles that order exactly as the numbers do: two floats, or a float and an int
// of at most 53 bits.
inline bool ordered_as_doubles(const PyValue& a, const PyValue& b, double& x, double& y) {
  constexpr int64_t kExact = int64_t(1) << 53;
  const auto exact = [](const PyValue& v, double& d) {
    if (v.is_float()) {
      d = v.float_value();
      return true;
    }
    if (v.is_small_int() && v.int_value() >= -kExact && v.int_value() <= kExact) {
      d = static_cast<double>(v.int_value());
      return true;
    }
    return false;
  };
  return (a.is_float() || b.is_float()) && exact(a, x) && exact(b, y);
}
// a < b, or a <= b when OrEqual.
template <bool OrEqual>
[[gnu::always_inline]] inline Result<bool> ordered(const PyValue& a, const PyValue& b) {
  double x = 0.0;
  double y = 0.0;
  if (ordered_as_doubles(a, b, x, y)) {
    if (work_step_exhausted()) [[unlikely]]
      return work_limit_error();
    return OrEqual ? x <= y : x < y;
  }
  if (!a.is_small_int() || !b.is_small_int()) return OrEqual ? py_le_general(a, b) : py_lt_general(a, b);
  if (work_step_exhausted()) [[unlikely]]
    return work_limit_error();
  return OrEqual ? a.int_value() <= b.int_value() : a.int_value() < b.int_value();
}
}  // namespace detail
[[gnu::always_inline]] inline Result<bool> py_lt(const PyValue& a, const PyValue& b) {
  return detail::ordered<false>(a, b);
}
[[gnu::always_inline]] inline Result<bool> py_le(const PyValue& a, const PyValue& b) {
  return detail::ordered<true>(a, b);
}
// is
bool py_is(const PyValue& a, const PyValue& b);
// item in container (note the order: the container first).
Result<bool> py_contains(const PyValue& container, const PyValue& item);

// Numbers as exact rationals; one operand is an int beyond 64 bits or a Fraction, the
// other any number. Nothing when a NaN leaves the pair unordered.
Result<std::optional<Ordering>> compare_exact(const PyValue& a, const PyValue& b);
// Numbers as arbitrary-precision floats; nothing when either does not convert or is NaN.
std::optional<Ordering> compare_as_mpf(const PyValue& a, const PyValue& b);
// Every element of set a equals some element of set b.
bool set_is_subset(const PyValue& a, const PyValue& b);

}  // namespace zy::py
