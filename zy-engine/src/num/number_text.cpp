#include "num/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "platform/unicode.h"
#include "pymath/kernels.h"

namespace zy::num {

namespace {

// Decimal digits of a positive finite double and the power of ten of the first digit.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Splits to_chars' scientific text "d.ddde±XX" into digits and exponent.
Decimal split_scientific(const char* first, const char* last) {
  Decimal d;
  const char* e = std::find(first, last, 'e');
  d.digits.reserve(static_cast<size_t>(e - first));
  for (const char* p = first; p != e; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  std::from_chars(e[1] == '+' ? e + 2 : e + 1, last, d.exponent);
  return d;
}

void append_exponent(std::string& out, int exponent) {
  out.push_back('e');
  out.push_back(exponent < 0 ? '-' : '+');
  const unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  if (magnitude < 10) out.push_back('0');
  out += std::to_string(magnitude);
}

// Text of a special value, or nullptr for finite non-zero x.
const char* special_text(double x, const char* pos_zero, const char* neg_zero) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (x == 0.0) return std::signbit(x) ? neg_zero : pos_zero;
  return nullptr;
}

}  // namespace

std::string float_repr(double x) {
  if (const char* s = special_text(x, "0.0", "-0.0")) return s;
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  const Decimal d = split_scientific(buf, res.ptr);
  const int len = static_cast<int>(d.digits.size());
  const int E = d.exponent;

  std::string out;
  if (std::signbit(x)) out.push_back('-');
  if (E < -4 || E > 15) {
    out.push_back(d.digits[0]);
    if (len > 1) {
      out.push_back('.');
      out.append(d.digits, 1);
    }
    append_exponent(out, E);
  } else if (E < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-E - 1), '0');
    out += d.digits;
  } else if (E + 1 < len) {
    out.append(d.digits, 0, static_cast<size_t>(E + 1));
    out.push_back('.');
    out.append(d.digits, static_cast<size_t>(E + 1));
  } else {
    out += d.digits;
    out.append(static_cast<size_t>(E + 1 - len), '0');
    out += ".0";
  }
  return out;
}

std::string format_sig(double x, int n) {
  if (const char* s = special_text(x, "0", "-0")) return s;
  const int p = std::clamp(n, 1, 65536);
  std::string buf(static_cast<size_t>(p) + 16, '\0');
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x),
                                 std::chars_format::scientific, p - 1);
  Decimal d = split_scientific(buf.data(), res.ptr);
  const int E = d.exponent;
  // Every branch drops the trailing zeros of the digits after the first.
  size_t keep = d.digits.find_last_not_of('0');
  keep = (keep == std::string::npos) ? 1 : std::max<size_t>(keep + 1, 1);

  std::string out;
  if (std::signbit(x)) out.push_back('-');
  if (E < -4 || E >= p) {
    out.push_back(d.digits[0]);
    if (keep > 1) {
      out.push_back('.');
      out.append(d.digits, 1, keep - 1);
    }
    append_exponent(out, E);
  } else if (E < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-E - 1), '0');
    out.append(d.digits, 0, keep);
  } else {
    const size_t int_len = static_cast<size_t>(E) + 1;
    out.append(d.digits, 0, int_len);
    if (keep > int_len) {
      out.push_back('.');
      out.append(d.digits, int_len, keep - int_len);
    }
  }
  return out;
}

double precise_log10(double x) {
  if (x == 0.0) return -HUGE_VAL;
  if (std::signbit(x)) return NAN;
  if (std::isinf(x) || std::isnan(x)) return x + x;

  int shift = 0;
  if (x < 0x1p-1022) {
    x *= 18014398509481984.0;  // 2^54: bring a subnormal into the normal range
    shift = 54;
  }
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const int k = static_cast<int>((bits >> 52) & 0x7ff) - 1023 - shift;
  const uint64_t fraction = bits & 0x000fffffffffffffull;
  // y in [1, 2) for k >= 0 and in [0.5, 1) for k < 0, so that ln(y) never cancels
  // against d * log10(2) with the opposite sign.
  const int d = k >= 0 ? k : k + 1;
  const uint64_t y_exponent = k >= 0 ? 0x3ffull : 0x3feull;
  const double y = std::bit_cast<double>((y_exponent << 52) | fraction);
  const double dd = d;
  return dd * 0.30102999566361177 + (pymath::log_f64(y) * 0.4342944819032518 + dd * 3.694239077158931e-13);
}

namespace {

// The White_Space characters at both ends, as float() strips them: the ASCII separators
// U+001C..U+001F that str.isspace() also counts are not among them.
std::string_view trim_white_space(std::string_view s) {
  size_t begin = s.size(), end = 0;
  for (size_t pos = 0; pos < s.size();) {
    const size_t start = pos;
    if (!uni::is_white_space(uni::decode(s, pos))) {
      begin = std::min(begin, start);
      end = pos;
    }
  }
  return begin < end ? s.substr(begin, end - begin) : std::string_view();
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool equals_ascii_lower(std::string_view s, std::string_view lower) {
  if (s.size() != lower.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// A decimal that from_chars finds out of range: infinity when its magnitude is at least
// one, zero otherwise (the reading has already checked the syntax).
double out_of_range_value(std::string_view s) {
  const size_t e = s.find_first_of("eE");
  const std::string_view mantissa = s.substr(0, e);
  // Decimal exponent of the first non-zero digit, relative to the units digit.
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return 0.0;
  int64_t lead = first < point ? static_cast<int64_t>(point - first - 1) : -static_cast<int64_t>(first - point);
  int64_t exp10 = 0;
  if (e != std::string_view::npos) {
    size_t i = e + 1;
    bool neg = false;
    if (s[i] == '+' || s[i] == '-') neg = s[i++] == '-';
    for (; i < s.size(); ++i) {
      exp10 = std::min<int64_t>(exp10 * 10 + (s[i] - '0'), int64_t{1} << 40);
    }
    if (neg) exp10 = -exp10;
  }
  return lead + exp10 >= 0 ? HUGE_VAL : 0.0;
}

// 10^k for k = 0 .. 22: every one is exact in a double.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;

// a * b = hi + lo exactly (Dekker's product with Veltkamp's split). Needs round to
// nearest, no contraction into fused operations, and operands far from overflow and
// underflow, which the callers below guarantee.
void exact_product(double a, double b, double& hi, double& lo) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  hi = a * b;
  double t = kSplit * a;
  const double a_hi = t - (t - a);
  const double a_lo = a - a_hi;
  t = kSplit * b;
  const double b_hi = t - (t - b);
  const double b_lo = b - b_hi;
  lo = ((a_hi * b_hi - hi) + a_hi * b_lo + a_lo * b_hi) + a_lo * b_lo;
}

// The 12-digit rounding of a positive finite ax without text, or nothing when ax lies
// outside 1e-11 .. 1e34, where the scaling by a power of ten stops being exact.
//
// With m = 11 - E (E the decimal exponent of ax's first digit), y = ax * 10^m lies in
// [1e11, 1e12) and the 12 digits are y rounded to an integer D, ties to even. y is held
// exactly as hi + lo (for m < 0, lo is the remainder of the division over 10^-m, whose
// sign and zeroness are exact), with |lo| at most half a unit in the last place of hi.
// hi's fraction is a multiple of that unit, so it decides the rounding alone unless it is
// exactly one half, where lo's sign breaks the tie. D * 10^-m is then one correctly
// rounded operation on exact operands: the double nearest the decimal, as a correct
// reader of the text gives.
struct ScaledDigits {
  double digits;  // D, a whole number in [1e11, 1e12]
  int m;          // the decimal is D * 10^-m
};

std::optional<ScaledDigits> twelve_digits_direct(double ax) {
  // frexp's exponent, read from the bits for a normal double.
  const auto biased = static_cast<int>((std::bit_cast<uint64_t>(ax) >> 52) & 0x7ff);
  int binary_exponent = biased - 1022;
  if (biased == 0) std::frexp(ax, &binary_exponent);
  // floor(e log10(2)) in integers, 78913 / 2^18 standing for log10(2), without a call to
  // floor: the estimate is E, E - 1 or (rarely, for negative e) E + 1, and the attempts
  // below correct it either way.
  int E = ((binary_exponent - 1) * 78913) >> 18;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int m = 11 - E;
    if (m < -kLargestExactPower || m > kLargestExactPower) return std::nullopt;
    double hi = 0.0;
    double lo = 0.0;
    if (m >= 0) {
      exact_product(ax, kExactPowersOfTen[m], hi, lo);
    } else {
      const double p = kExactPowersOfTen[-m];
      hi = ax / p;
      double back_hi = 0.0;
      double back_lo = 0.0;
      exact_product(hi, p, back_hi, back_lo);
      // The remainder of a correctly rounded quotient is a double, so both steps are exact.
      lo = (ax - back_hi) - back_lo;
    }
    if (hi < 1e11 || (hi == 1e11 && lo < 0.0)) {
      --E;
      continue;
    }
    if (hi > 1e12 || (hi == 1e12 && lo >= 0.0)) {
      ++E;
      continue;
    }
    // hi is positive and below 2^53, so truncating to an integer is floor, and exact.
    const auto whole_int = static_cast<int64_t>(hi);
    const auto whole = static_cast<double>(whole_int);
    const double fraction = hi - whole;
    bool up = fraction > 0.5;
    if (fraction == 0.5) up = lo > 0.0 || (lo == 0.0 && (whole_int & 1) != 0);
    return ScaledDigits{up ? whole + 1.0 : whole, m};
  }
  return std::nullopt;
}

double value_of(ScaledDigits d) {
  return d.m >= 0 ? d.digits / kExactPowersOfTen[d.m] : d.digits * kExactPowersOfTen[-d.m];
}

// The last roundings on this thread. A capability's output is rounded by its body, again
// by the check's rerun of the body, and the rounded value's digits are asked for once more
// by its text: each of the later asks finds the first one's work here. Keys are a double's
// bits; no key is 0 (+0.0 never enters), so the zeroed memo holds nothing.
struct RoundingMemo {
  static constexpr size_t kSlots = 16;
  static size_t slot_of(uint64_t bits) { return (bits * 0x9E3779B97F4A7C15ull) >> 60; }
  uint64_t raw[kSlots];      // a double rounded ...
  double rounded[kSlots];    // ... to this
  uint64_t exact[kSlots];    // a positive double of twelve digits ...
  ScaledDigits digits[kSlots];  // ... and its digits
};
constinit thread_local RoundingMemo t_rounding_memo{};

std::optional<ScaledDigits> memo_twelve_digits(double ax) {
  const auto bits = std::bit_cast<uint64_t>(ax);
  const size_t slot = RoundingMemo::slot_of(bits);
  RoundingMemo& memo = t_rounding_memo;
  if (memo.exact[slot] == bits) return memo.digits[slot];
  return twelve_digits_direct(ax);
}

}  // namespace

double round_to_12_digits(double x) {
  if (x == 0.0 || !std::isfinite(x)) return x;
  const auto bits = std::bit_cast<uint64_t>(x);
  const size_t slot = RoundingMemo::slot_of(bits);
  RoundingMemo& memo = t_rounding_memo;
  if (memo.raw[slot] == bits) return memo.rounded[slot];
  if (const std::optional<ScaledDigits> d = twelve_digits_direct(std::fabs(x))) {
    const double magnitude = value_of(*d);
    const double rounded = std::copysign(magnitude, x);
    memo.raw[slot] = bits;
    memo.rounded[slot] = rounded;
    const auto exact_bits = std::bit_cast<uint64_t>(magnitude);
    const size_t exact_slot = RoundingMemo::slot_of(exact_bits);
    memo.exact[exact_slot] = exact_bits;
    memo.digits[exact_slot] = *d;
    return rounded;
  }
  // Beyond the exact powers of ten (the sizes of SI values such as 1e-29 m^3): '%.11e'
  // gives the twelve correctly rounded digits that format's '.12g' gives, and reading
  // them back needs none of the text route's layout. Only a result beyond the double
  // range is left to that route.
  char text[32];
  const std::to_chars_result printed = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 11);
  double back = 0.0;
  if (printed.ec == std::errc{}) {
    const std::from_chars_result read = std::from_chars(text, printed.ptr, back);
    if (read.ec == std::errc{} && read.ptr == printed.ptr) return back;
  }
  return parse_float_literal(format_sig(x, 12)).value_or(x);
}

std::optional<TwelveDigitDecimal> as_twelve_digit_decimal(double ax) {
  if (!(ax > 0.0) || !std::isfinite(ax)) return std::nullopt;
  const std::optional<ScaledDigits> d = memo_twelve_digits(ax);
  if (!d || value_of(*d) != ax) return std::nullopt;
  // Rounding up from just below 1e12 gives 1e12: one digit, a decade higher.
  if (d->digits == 1e12) return TwelveDigitDecimal{100000000000, 12 - d->m};
  return TwelveDigitDecimal{static_cast<uint64_t>(d->digits), 11 - d->m};
}

std::optional<double> parse_float_literal(std::string_view text) {
  std::string_view s = trim_white_space(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  if (equals_ascii_lower(s, "inf") || equals_ascii_lower(s, "infinity")) return negative ? -HUGE_VAL : HUGE_VAL;
  if (equals_ascii_lower(s, "nan")) return std::fabs(NAN);

  std::string clean;
  clean.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '_') {
      if (i == 0 || i + 1 == s.size() || !is_digit(s[i - 1]) || !is_digit(s[i + 1])) return std::nullopt;
      continue;
    }
    clean.push_back(c);
  }

  bool any_digit = false;
  for (const char c : clean) {
    if (is_digit(c)) {
      any_digit = true;
    } else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') {
      return std::nullopt;
    }
  }
  if (!any_digit) return std::nullopt;
  const char head = clean[0];
  if (head == 'e' || head == 'E' || head == '+' || head == '-') return std::nullopt;

  double value = 0.0;
  const char* first = clean.data();
  const char* last = first + clean.size();
  const auto res = std::from_chars(first, last, value, std::chars_format::general);
  if (res.ptr != last) return std::nullopt;
  if (res.ec == std::errc::result_out_of_range) {
    value = out_of_range_value(clean);
  } else if (res.ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace zy::num
