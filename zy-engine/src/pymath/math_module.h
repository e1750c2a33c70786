// The runtime's math module. Results and errors follow Python's math module: "math domain
// error" (Value) outside a function's domain, Overflow for a finite argument whose result
// does not fit a double.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <string_view>
#include <type_traits>

#include "py/value.h"

namespace zy::py {

namespace math_detail {

enum class Fn : uint8_t {
  Exp, Expm1, Log, Log2, Log10, Log1p, Sqrt, Sin, Cos, Tan, Asin, Acos, Atan, Sinh, Cosh, Tanh,
  Asinh, Acosh, Atanh, Erf, Erfc, Gamma, Lgamma, Fabs, Radians, Degrees, IsNan, IsInf, IsFinite,
  Floor, Ceil, Trunc,
};

struct NamedFn {
  std::string_view name;
  Fn fn;
};

// The table by value: constant evaluation reads its own copy, where an address inside a
// shared table is no constant under the undefined-behaviour sanitizer.
constexpr std::array<NamedFn, 32> function_table() {
  return {{
      {"exp", Fn::Exp},         {"expm1", Fn::Expm1},     {"log", Fn::Log},       {"log2", Fn::Log2},
      {"log10", Fn::Log10},     {"log1p", Fn::Log1p},     {"sqrt", Fn::Sqrt},     {"sin", Fn::Sin},
      {"cos", Fn::Cos},         {"tan", Fn::Tan},         {"asin", Fn::Asin},     {"acos", Fn::Acos},
      {"atan", Fn::Atan},       {"sinh", Fn::Sinh},       {"cosh", Fn::Cosh},     {"tanh", Fn::Tanh},
      {"asinh", Fn::Asinh},     {"acosh", Fn::Acosh},     {"atanh", Fn::Atanh},   {"erf", Fn::Erf},
      {"erfc", Fn::Erfc},       {"gamma", Fn::Gamma},     {"lgamma", Fn::Lgamma}, {"fabs", Fn::Fabs},
      {"radians", Fn::Radians}, {"degrees", Fn::Degrees}, {"isnan", Fn::IsNan},   {"isinf", Fn::IsInf},
      {"isfinite", Fn::IsFinite}, {"floor", Fn::Floor},   {"ceil", Fn::Ceil},     {"trunc", Fn::Trunc},
  }};
}

// The entry of the name, or one with an empty name when the module lacks it.
consteval NamedFn named_at_compile_time(std::string_view name) {
  for (const NamedFn& f : function_table())
    if (f.name == name) return f;
  return NamedFn{{}, Fn::Exp};
}

}  // namespace math_detail

// A function of the module named where the code is written: the name is looked up when
// compiling (a name the module lacks does not compile), so a call in a loop pays nothing
// for it.
class MathFunction {
 public:
  template <size_t N>
  consteval MathFunction(const char (&name)[N])  // NOLINT: stands for the name it is written as
      : entry_(math_detail::named_at_compile_time(std::string_view(name, N - 1))) {
    if (entry_.name.empty()) throw "the math module has no such function";
  }
  // An entry of the module's own table, as a lookup by a name known only when running finds it.
  explicit constexpr MathFunction(const math_detail::NamedFn& entry) : entry_(entry) {}
  const math_detail::NamedFn& entry() const { return entry_; }

 private:
  math_detail::NamedFn entry_;
};

// One-argument functions (exp, log, sqrt, sin, gamma, floor, isnan, ...), by a name
// written in the code or by a name known only when running; an unknown name of the
// second kind fails with Unsupported "math.{name}".
PyResult call_math(MathFunction function, const PyValue& argument);
PyResult call_math_named(std::string_view name, const PyValue& argument);
template <class Name>
  requires(std::is_convertible_v<const Name&, std::string_view> && !std::is_array_v<Name>)
PyResult call_math(const Name& name, const PyValue& argument) {
  return call_math_named(std::string_view(name), argument);
}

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
// erf is defined on every float (NaN stays NaN), so a float never needs the general route.
inline PyResult math_erf(const PyValue& x) {
  if (x.is_float()) return PyValue::from_double(std::erf(x.float_value()));
  return call_math("erf", x);
}
inline PyResult math_sin(const PyValue& x) {
  if (x.is_float() && std::isfinite(x.float_value())) return PyValue::from_double(std::sin(x.float_value()));
  return call_math("sin", x);
}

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
