// Floats under a spec. Two readings: an aligned one through the parsed spec, and a
// forgiving textual one that recognises '+', ',', a precision and a type and ignores the rest,
// so that no spec ever makes formatting fail.
#include <charconv>
#include <cmath>
#include <vector>

#include "num/number_text.h"
#include "pyfmt/pyfmt.h"

namespace zy::py {
namespace {

// Beyond these every further digit of a double is a zero (fixed and exponent forms) or
// format_sig's own bound (significant figures); capping keeps the text bounded.
constexpr uint64_t kMaxDigitsPrecision = 65535;
constexpr uint64_t kMaxSigPrecision = 65536;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string to_chars_text(double x, std::chars_format fmt, uint64_t n) {
  const int prec = static_cast<int>(std::min(n, kMaxDigitsPrecision));
  std::vector<char> buf(static_cast<size_t>(prec) + 400);
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, fmt, prec);
  return std::string(buf.data(), r.ptr);
}

std::string sig(double x, uint64_t n) { return num::format_sig(x, static_cast<int>(std::min(n, kMaxSigPrecision))); }

// Scientific notation with n digits after the point, correctly rounded; exponent of at least two digits.
std::string format_exponent(double x, uint64_t n) {
  if (!std::isfinite(x)) return sig(x, 6);
  return to_chars_text(x, std::chars_format::scientific, n);
}

// The textual reading of a spec; also serves the inner spec of the aligned reading.
std::string format_textual(double x, std::string_view spec) {
  bool plus = false;
  bool grouping = false;
  size_t i = 0;
  if (i < spec.size() && spec[i] == '+') {
    plus = true;
    ++i;
  }
  if (i < spec.size() && spec[i] == ',') {
    grouping = true;
    ++i;
  }
  const std::string_view rest = spec.substr(i);
  size_t split = 0;
  while (split < rest.size() && rest[split] != '%' && !is_ascii_letter(rest[split])) ++split;
  const std::string_view prec_part = rest.substr(0, split);
  const std::string_view type = rest.substr(split);

  std::optional<uint64_t> precision;
  if (prec_part.size() >= 2 && prec_part[0] == '.') {
    size_t k = 1;
    if (prec_part[k] == '+') ++k;
    bool all_digits = k < prec_part.size();
    uint64_t p = 0;
    for (size_t j = k; j < prec_part.size() && all_digits; ++j) {
      if (!is_digit(prec_part[j])) all_digits = false;
      else p = std::min<uint64_t>(p * 10 + static_cast<uint64_t>(prec_part[j] - '0'), kMaxSigPrecision);
    }
    if (all_digits) precision = p;
  }

  std::string text;
  if (type.empty()) {
    text = sig(x, precision.value_or(12));
    if (grouping) text = group_thousands(text);
  } else if (type.size() > 1) {
    text = num::float_repr(x);
  } else {
    switch (type[0]) {
      case '%': text = format_fixed(x * 100.0, precision.value_or(6), grouping) + "%"; break;
      case 'e':
      case 'E': text = format_exponent(x, precision.value_or(6)); break;
      case 'f':
      case 'F': text = format_fixed(x, precision.value_or(6), grouping); break;
      case 'g':
      case 'G':
        text = sig(x, precision.value_or(6));
        if (grouping) text = group_thousands(text);
        break;
      default: text = num::float_repr(x); break;
    }
  }
  if (plus && (text.empty() || text[0] != '-')) text.insert(0, 1, '+');
  return text;
}

}  // namespace

std::string format_fixed(double x, uint64_t n, bool grouping) {
  if (!std::isfinite(x)) return sig(x, 6);
  std::string text = to_chars_text(x, std::chars_format::fixed, n);
  return grouping ? group_thousands(text) : text;
}

std::string format_float(double x, std::string_view spec) {
  if (spec.empty()) return num::float_repr(x);
  const std::optional<FormatSpec> fs = parse_format_spec(spec);
  if (!fs || (fs->width == 0 && fs->align == 0 && fs->sign != ' ')) return format_textual(x, spec);

  std::string inner;
  if (fs->sign == '+') inner += '+';
  if (fs->grouping != 0) inner += fs->grouping;
  if (fs->precision) inner += "." + std::to_string(*fs->precision);
  inner += fs->type;
  const std::string t = format_float(x, inner);

  std::string_view sign;
  std::string_view body = t;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    sign = body.substr(0, 1);
    body.remove_prefix(1);
  } else if (fs->sign == ' ') {
    sign = " ";
  }
  return pad_formatted(*fs, sign, "", body, '>');
}

std::optional<std::string> format_fraction_fixed(const mpq_class& x, std::string_view spec) {
  if (spec.size() < 3 || spec.front() != '.' || spec.back() != 'f') return std::nullopt;
  std::string_view digits = spec.substr(1, spec.size() - 2);
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 16) return std::nullopt;
  uint64_t n = 0;
  for (char c : digits) {
    if (!is_digit(c)) return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  // The exact digits of a fraction may never end; beyond this many the double's text serves.
  if (n > kMaxDigitsPrecision) return std::nullopt;

  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(n));
  const mpz_class num = x.get_num() * scale;
  const mpz_class& den = x.get_den();
  mpz_class q, r;
  mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  const int half = cmp(mpz_class(2 * r), den);
  if (half > 0 || (half == 0 && mpz_odd_p(q.get_mpz_t()))) ++q;

  std::string d = mpz_class(abs(q)).get_str(10);
  if (d.size() < n + 1) d.insert(0, n + 1 - d.size(), '0');
  if (n > 0) d.insert(d.size() - n, 1, '.');
  if (sgn(q) < 0 || (sgn(q) == 0 && sgn(x) < 0)) d.insert(0, 1, '-');
  return d;
}

}  // namespace zy::py
