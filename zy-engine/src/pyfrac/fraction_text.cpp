/*
 * Parses fraction and decimal text into exact rationals, and converts floats by parsing their
 * decimal text. read_fraction trims the text, takes the sign, then follows either the slash form
 * or the decimal form. Short inputs are computed in 64-bit words and the others with GMP;
 * fraction_from_str turns both outcomes into one mpq_class. The digit converters do not validate,
 * so every path checks its characters before calling them.
 */
#include "pyfrac/fraction_text.h"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <variant>

#include "num/number_text.h"
#include "py/repr.h"
#include "py/text_trim.h"

namespace zy::pyfrac {

namespace {

// Built in one place because is_decimal_exponent_limit_error recognises the refusal by comparing
// with a fresh copy.
py::PyError decimal_exponent_limit_error() {
  return py::PyError::unsupported("a decimal exponent beyond " + std::to_string(kMaxDecimalExponent));
}

// True for an empty string, so callers that need a digit test for emptiness themselves.
bool all_ascii_digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

mpz_class read_digits(std::string_view digits) {
  if (digits.empty()) return 0;
  mpz_class z;
  // The digits were checked, so the conversion cannot fail.
  mpz_set_str(z.get_mpz_t(), std::string(digits).c_str(), 10);
  return z;
}

// e must not be negative: the cast would turn it into an enormous power.
mpz_class pow10(int64_t e) {
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), 10, static_cast<unsigned long>(e));
  return z;
}

// Optional sign and at least one digit, within the signed 64-bit range.
bool read_exponent(std::string_view s, int64_t& out) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || !all_ascii_digits(s)) return false;
  mpz_class z = read_digits(s);
  // Negated before the range check, since the negative range reaches one further:
  // -9223372036854775808 fits, its positive counterpart does not.
  if (negative) z = -z;
  if (!mpz_fits_slong_p(z.get_mpz_t())) return false;
  out = mpz_get_si(z.get_mpz_t());
  return true;
}

// Digits that fit a word whatever they are: 19 nines exceed no uint64_t.
constexpr size_t kWordDigits = 19;

uint64_t word_of_digits(std::string_view digits) {
  // Has no overflow check; callers pass at most kWordDigits digits.
  uint64_t v = 0;
  for (char c : digits) v = v * 10 + static_cast<uint64_t>(c - '0');
  return v;
}

// The lowest terms of a word-sized ratio, reduced without the library's general reading
// and reduction; den is not zero.
WordReading word_ratio(bool negative, uint64_t num, uint64_t den) {
  // A zero numerator gives g = den, so 0/5 becomes 0/1.
  const uint64_t g = std::gcd(num, den);
  return WordReading{negative, num / g, den / g};
}

}  // namespace

mpq_class rational_of(const WordReading& w) {
  mpq_class q;
  // The parts are stored without canonicalizing, which GMP's rational operations require to have
  // been done; this relies on w being in lowest terms.
  mpz_set_ui(q.get_num_mpz_t(), w.num);
  mpz_set_ui(q.get_den_mpz_t(), w.den);
  if (w.negative) mpz_neg(q.get_num_mpz_t(), q.get_num_mpz_t());
  return q;
}

namespace {

// Exact up to e = 19; 10^20 would wrap.
uint64_t pow10_word(size_t e) {
  uint64_t p = 1;
  while (e-- > 0) p *= 10;
  return p;
}

}  // namespace

py::Result<FractionReading> read_fraction(std::string_view text) {
  // Quotes the whole text as given, before trimming and sign removal.
  auto refuse = [&] { return py::PyError::value("Invalid literal for Fraction: " + py::repr_str(text)); };
  std::string_view rest = py::trim_white_space(text);
  bool negative = false;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }

  // Splits at the first slash. A second slash, a sign or a point then fails the digit check, so
  // "1/2/3" and "1.5/2" are refused.
  if (const size_t slash = rest.find('/'); slash != std::string_view::npos) {
    const std::string_view num = rest.substr(0, slash);
    const std::string_view den = rest.substr(slash + 1);
    if (num.empty() || den.empty() || !all_ascii_digits(num) || !all_ascii_digits(den)) return refuse();
    // Lengths include leading zeros, so a small number written with 20 digits takes the GMP path,
    // to the same value.
    if (num.size() <= kWordDigits && den.size() <= kWordDigits) {
      const uint64_t d = word_of_digits(den);
      if (d == 0) return py::PyError::zero_division();
      return word_ratio(negative, word_of_digits(num), d);
    }
    const mpz_class d = read_digits(den);
    if (d == 0) return py::PyError::zero_division();
    mpz_class n = read_digits(num);
    if (negative) n = -n;
    return FractionReading(py::make_ratio(n, d));
  }

  std::string_view mantissa = rest;
  int64_t exponent = 0;
  if (const size_t e = rest.find_first_of("eE"); e != std::string_view::npos) {
    mantissa = rest.substr(0, e);
    if (!read_exponent(rest.substr(e + 1), exponent)) return refuse();
  }
  std::string_view int_digits = mantissa;
  std::string_view frac_digits;
  if (const size_t point = mantissa.find('.'); point != std::string_view::npos) {
    int_digits = mantissa.substr(0, point);
    frac_digits = mantissa.substr(point + 1);
  }
  // One side of the point may be empty, as in "5." and ".5", but not both.
  if ((int_digits.empty() && frac_digits.empty()) || !all_ascii_digits(int_digits) ||
      !all_ascii_digits(frac_digits))
    return refuse();

  // Computed in 128 bits: the exponent may be near the 64-bit limits and the fraction
  // digits as many as the text is long.
  const __int128 effective = static_cast<__int128>(exponent) - static_cast<__int128>(frac_digits.size());
  // The limit applies to the exponent after the fraction digits are counted: "1.5e100000" gives
  // 99999 and passes, "0.00001e-99996" gives -100001 and fails. Checking here keeps pow10 from
  // building a gigantic number.
  if (effective > kMaxDecimalExponent || effective < -kMaxDecimalExponent)
    return decimal_exponent_limit_error();

  // Few digits and a small exponent: a word-sized integer times or over a word-sized
  // power of ten.
  const size_t n = int_digits.size() + frac_digits.size();
  // n must be tested first, or kWordDigits - n would wrap. The bounds keep the scaled integer
  // below 10^19 and the divisor at 10^19 or less. "2.5E-3" has effective -4, giving 25/10000, then
  // 1/400.
  if (n <= kWordDigits && effective > -static_cast<__int128>(kWordDigits) - 1 &&
      effective <= static_cast<__int128>(kWordDigits - n)) {
    const uint64_t all = word_of_digits(int_digits) * pow10_word(frac_digits.size()) + word_of_digits(frac_digits);
    if (effective >= 0) return word_ratio(negative, all * pow10_word(static_cast<size_t>(effective)), 1);
    return word_ratio(negative, all, pow10_word(static_cast<size_t>(-effective)));
  }
  mpz_class digits = read_digits(std::string(int_digits) + std::string(frac_digits));
  if (negative) digits = -digits;
  const auto e = static_cast<int64_t>(effective);
  if (e >= 0) return FractionReading(mpq_class(digits * pow10(e)));
  return FractionReading(py::make_ratio(digits, pow10(-e)));
}

py::Result<mpq_class> fraction_from_str(std::string_view text) {
  FractionReading r = TRY(read_fraction(text));
  if (const WordReading* w = std::get_if<WordReading>(&r)) return rational_of(*w);
  return std::move(std::get<mpq_class>(r));
}

bool is_decimal_exponent_limit_error(const py::PyError& e) { return e == decimal_exponent_limit_error(); }

std::optional<mpq_class> fraction_from_float(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  // Going through the decimal text makes 0.1 into 1/10 rather than the binary value
  // 3602879701896397/36028797018963968.
  auto r = fraction_from_str(num::float_repr(x));
  if (!r.ok()) return std::nullopt;
  return std::move(r).value();
}

}  // namespace zy::pyfrac
