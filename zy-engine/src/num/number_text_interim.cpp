// Stand-in for the shared number text until it is merged; deleted then.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "num/number_text.h"

namespace zy::num {

// Prints x at rising precision until the text reads back as x, then lays those digits out by
// decimal exponent, positional or scientific; the other formatting and the logarithm go straight
// to the C library.
std::string float_repr(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  char buf[64];
  // Seventeen significant digits identify any double, so the last pass round-trips at the latest;
  // 0.1 stops at p = 1 with "1e-01".
  for (int p = 1; p <= 17; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, x);
    if (std::strtod(buf, nullptr) == x) break;
  }
  // buf: d.ddde[+-]XX ; rewrite in repr style
  std::string s(buf);
  const size_t e = s.find('e');
  std::string mant = s.substr(0, e);
  const int exp10 = std::atoi(s.c_str() + e + 1);
  // Taken from the text, since comparing x with zero would lose the sign of -0.0.
  bool neg = mant[0] == '-';
  if (neg) mant.erase(0, 1);
  std::string digits;
  for (char c : mant)
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  if (-4 <= exp10 && exp10 < 16) {
    if (exp10 < 0) {
      out = "0." + std::string(size_t(-exp10 - 1), '0') + digits;
    } else if (size_t(exp10) + 1 >= digits.size()) {
      // 100.0 arrives as digit "1" with exp10 = 2, so two zeros are padded before ".0".
      out = digits + std::string(size_t(exp10) + 1 - digits.size(), '0') + ".0";
    } else {
      out = digits.substr(0, size_t(exp10) + 1) + "." + digits.substr(size_t(exp10) + 1);
    }
  } else {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char eb[16];
    std::snprintf(eb, sizeof eb, "e%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
    out += eb;
  }
  return neg ? "-" + out : out;
}

std::string format_sig(double x, int n) {
  char buf[128];
  // %g drops trailing zeros itself, so 100 at six figures gives "100".
  std::snprintf(buf, sizeof buf, "%.*g", n < 1 ? 1 : n, x);
  return buf;
}
double precise_log10(double x) { return std::log10(x); }
std::optional<double> parse_float_literal(std::string_view) { return std::nullopt; }

}  // namespace zy::num
