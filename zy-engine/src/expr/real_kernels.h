// TEMPORARY: forwards to the C library until pymath/kernels.h is on main.
#pragma once
#include <cmath>
namespace zy::pymath {
inline double exp_f64(double x) { return std::exp(x); }
inline double log_f64(double x) { return std::log(x); }
inline double pow_f64(double x, double y) { return std::pow(x, y); }
inline double expm1_f64(double x) { return std::expm1(x); }
inline double sinh_f64(double x) { return std::sinh(x); }
inline double cosh_f64(double x) { return std::cosh(x); }
inline double tanh_f64(double x) { return std::tanh(x); }
}  // namespace zy::pymath
namespace zy::num {
inline double precise_log10(double x) { return std::log10(x); }
}  // namespace zy::num
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
namespace zy::num {
// Shortest decimal text that reads back as the same double.
inline std::string float_repr(double x) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  std::string s(buf, r.ptr);
  // Marks whole numbers as floats, so 3 becomes "3.0"; text with a point or an exponent, and "inf"
  // or "nan", stays as it is.
  if (s.find_first_of(".eni") == std::string::npos) s += ".0";
  return s;
}
inline std::optional<double> parse_float_literal(std::string_view text) {
  // strtod needs a terminating null, which a string_view does not promise.
  std::string t(text);
  char* end = nullptr;
  // Overflow is not an error here: "1e999" comes back as infinity.
  double v = std::strtod(t.c_str(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (t.empty() || end == t.c_str() || *end != '\0') return std::nullopt;
  return v;
}
}  // namespace zy::num
