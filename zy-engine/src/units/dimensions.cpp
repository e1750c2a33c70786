/*
 * Computes with exact fractions as dimension exponents and reads such fractions from text. Sums,
 * differences and products are formed in 128 bits and handed to make_ratio, which reduces them and
 * returns nothing when the result does not fit 64 bits. Ratio compares its parts, so equality
 * depends on that reduction; whole numbers skip it because n/1 is already reduced. The functions
 * on Dimensions work exponent by exponent and give up at the first failure, so no partial result
 * gets out.
 */
#include "units/dimensions.h"

#include <string>

namespace zy::eng {

namespace {

// Euclid's algorithm on the absolute values: -6 and 4 go through (6, 4), (4, 2), (2, 0) to 2. With
// a zero numerator the result is the denominator.
__int128 gcd128(__int128 a, __int128 b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    __int128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

constexpr __int128 kMin64 = INT64_MIN;
constexpr __int128 kMax64 = INT64_MAX;

// Reads an optional sign and decimal digits; nothing on anything else or on overflow.
std::optional<int64_t> parse_i64(std::string_view s) {
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  if (i == s.size()) return std::nullopt;
  __int128 v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // The limit is one above the maximum because the sign is applied later and
    // -9223372036854775808 is valid; without a minus, that value fails the range check below.
    // Testing after each digit also keeps v far from overflowing 128 bits.
    if (v > kMax64 + 1) return std::nullopt;
  }
  if (neg) v = -v;
  if (v < kMin64 || v > kMax64) return std::nullopt;
  return static_cast<int64_t>(v);
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<Ratio> make_ratio(__int128 num, __int128 den) {
  if (den == 0) return std::nullopt;
  // The sign moves to the numerator, so 6/-4 becomes -6/4 and then -3/2.
  if (den < 0) {
    num = -num;
    den = -den;
  }
  __int128 g = gcd128(num, den);
  if (g > 1) {
    num /= g;
    den /= g;
  }
  if (num == 0) den = 1;
  if (num < kMin64 || num > kMax64 || den > kMax64) return std::nullopt;
  return Ratio{static_cast<int64_t>(num), static_cast<int64_t>(den)};
}

// Each product stays below 2^126 in size, so their sum fits 128 bits. 1/2 + 1/2 gives 4/4, reduced
// to 1/1.
std::optional<Ratio> ratio_add(Ratio a, Ratio b) {
  return make_ratio(static_cast<__int128>(a.num) * b.den + static_cast<__int128>(b.num) * a.den,
                    static_cast<__int128>(a.den) * b.den);
}

std::optional<Ratio> ratio_sub(Ratio a, Ratio b) {
  return make_ratio(static_cast<__int128>(a.num) * b.den - static_cast<__int128>(b.num) * a.den,
                    static_cast<__int128>(a.den) * b.den);
}

std::optional<Ratio> ratio_mul(Ratio a, Ratio b) {
  return make_ratio(static_cast<__int128>(a.num) * b.num, static_cast<__int128>(a.den) * b.den);
}

std::optional<Ratio> parse_ratio(std::string_view text) {
  std::string_view t = trim(text);
  if (size_t slash = t.find('/'); slash != std::string_view::npos) {
    auto n = parse_i64(trim(t.substr(0, slash)));
    auto d = parse_i64(trim(t.substr(slash + 1)));
    if (!n || !d || *d == 0) return std::nullopt;
    return make_ratio(*n, *d);
  }
  if (size_t dot = t.find('.'); dot != std::string_view::npos) {
    size_t i = 0;
    bool neg = false;
    bool first = true;
    // Several signs may stand here, and the first one decides.
    while (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      if (first) neg = t[i] == '-';
      first = false;
      ++i;
    }
    std::string_view rest = t.substr(i);
    dot = rest.find('.');
    std::string_view whole = rest.substr(0, dot);
    std::string_view frac = rest.substr(dot + 1);
    if (whole.empty() && frac.empty()) return std::nullopt;
    __int128 v = 0;
    // Both parts run into one integer over a power of ten: "2.75" is 275/100, reduced to 11/4. A
    // second point lands in frac and is refused as a non-digit.
    for (std::string_view part : {whole, frac}) {
      for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > kMax64) return std::nullopt;
      }
    }
    __int128 den = 1;
    // Allows at most 18 decimals, trailing zeros included, since 10^19 exceeds 64 bits.
    for (size_t k = 0; k < frac.size(); ++k) {
      den *= 10;
      if (den > kMax64) return std::nullopt;
    }
    return make_ratio(neg ? -v : v, den);
  }
  auto n = parse_i64(t);
  if (!n) return std::nullopt;
  return Ratio{*n, 1};
}

Dimensions Dimensions::of(int64_t mass, int64_t length, int64_t time, int64_t current, int64_t temperature,
                          int64_t amount, int64_t luminous, int64_t angle, int64_t currency) {
  Dimensions d;
  // The order must match the Dim constants, which index the result.
  int64_t v[kDimensionCount] = {mass, length, time, current, temperature, amount, luminous, angle, currency};
  for (int i = 0; i < kDimensionCount; ++i) d[i] = Ratio{v[i], 1};
  return d;
}

std::optional<Dimensions> add_dimensions(const Dimensions& a, const Dimensions& b) {
  Dimensions out;
  for (int i = 0; i < kDimensionCount; ++i) {
    auto r = ratio_add(a[i], b[i]);
    if (!r) return std::nullopt;
    out[i] = *r;
  }
  return out;
}

std::optional<Dimensions> subtract_dimensions(const Dimensions& a, const Dimensions& b) {
  Dimensions out;
  for (int i = 0; i < kDimensionCount; ++i) {
    auto r = ratio_sub(a[i], b[i]);
    if (!r) return std::nullopt;
    out[i] = *r;
  }
  return out;
}

std::optional<Dimensions> scale_dimensions(const Dimensions& d, int64_t p, int64_t q) {
  auto factor = make_ratio(p, q);
  if (!factor) return std::nullopt;
  Dimensions out;
  for (int i = 0; i < kDimensionCount; ++i) {
    auto r = ratio_mul(d[i], *factor);
    if (!r) return std::nullopt;
    out[i] = *r;
  }
  return out;
}

}  // namespace zy::eng
