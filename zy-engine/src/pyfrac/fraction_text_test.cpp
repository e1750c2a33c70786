/*
 * Checks the rationals read from strings and floats, and the exact errors for refused input. Most
 * cases are tables pairing an input with expected text; show renders a success or a failure as one
 * string, so both fit the same column. A null expectation marks a row whose value is too long to
 * spell out there. The word-sized and GMP results are both seen through mpq_class, so the tables
 * do not depend on which path was taken.
 */
#include "pyfrac/fraction_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "py/value.h"

namespace zy::pyfrac {
namespace {

// "num/den", or the error as Kind:message.
std::string show(const py::Result<mpq_class>& r) {
  // An error with an empty message still ends in the colon, hence "ZeroDivision:" in the tables.
  if (!r.ok()) return std::string(py::error_kind_name(r.error().kind)) + ":" + r.error().message;
  // GMP leaves out a denominator of 1, so whole numbers appear as "100", not "100/1".
  return r->get_str();
}

// A zero denominator is an error even under a zero numerator. White space is dropped only at the
// ends, so "1 / 2" is refused, and a sign may stand only before the numerator.
TEST(FractionFromStr, QuotientForms) {
  const std::pair<const char*, const char*> cases[] = {
      {"3/4", "3/4"},
      {"-6/8", "-3/4"},
      {"+0/5", "0"},
      {"007/014", "1/2"},
      {"1/0", "ZeroDivision:"},
      {"-0/0", "ZeroDivision:"},
      {"1 / 2", "Value:Invalid literal for Fraction: '1 / 2'"},
      {"1/-2", "Value:Invalid literal for Fraction: '1/-2'"},
      {"1.5/2", "Value:Invalid literal for Fraction: '1.5/2'"},
      {"/2", "Value:Invalid literal for Fraction: '/2'"},
      {"2/", "Value:Invalid literal for Fraction: '2/'"},
      {"1/2/3", "Value:Invalid literal for Fraction: '1/2/3'"},
      {"1/2e3", "Value:Invalid literal for Fraction: '1/2e3'"},
  };
  // Streaming the text names the failing row.
  for (const auto& [text, expected] : cases) EXPECT_EQ(show(fraction_from_str(text)), expected) << text;
}

// The rows near 2^63 separate two refusals: an exponent that fits 64 bits but exceeds the limit is
// Unsupported, while one that does not fit is an invalid literal. Unicode white space is trimmed,
// yet digits outside ASCII are refused.
TEST(FractionFromStr, DecimalForms) {
  const std::pair<const char*, const char*> cases[] = {
      {"0.25", "1/4"},
      {"-1.5e3", "-1500"},
      {"2.5E-3", "1/400"},
      {"5.", "5"},
      {".5", "1/2"},
      {"-0", "0"},
      {"000.0100", "1/100"},
      {"1e+2", "100"},
      {"  7  ", "7"},
      {"\u3000\t-7\u2029", "-7"},
      {"1.5e100000", nullptr},  // effective exponent 99999: accepted
      {"1e100001", "Unsupported:a decimal exponent beyond 100000"},
      {"1e-100001", "Unsupported:a decimal exponent beyond 100000"},
      {"0.00001e-99996", "Unsupported:a decimal exponent beyond 100000"},
      {"1e9223372036854775807", "Unsupported:a decimal exponent beyond 100000"},
      {"1e-9223372036854775808", "Unsupported:a decimal exponent beyond 100000"},
      {"1e9223372036854775808", "Value:Invalid literal for Fraction: '1e9223372036854775808'"},
      {"1e99999999999999999999", "Value:Invalid literal for Fraction: '1e99999999999999999999'"},
      {"1_000", "Value:Invalid literal for Fraction: '1_000'"},
      {"1e", "Value:Invalid literal for Fraction: '1e'"},
      {"1e+", "Value:Invalid literal for Fraction: '1e+'"},
      {"e5", "Value:Invalid literal for Fraction: 'e5'"},
      {"--1", "Value:Invalid literal for Fraction: '--1'"},
      {"inf", "Value:Invalid literal for Fraction: 'inf'"},
      {"nan", "Value:Invalid literal for Fraction: 'nan'"},
      {".", "Value:Invalid literal for Fraction: '.'"},
      {"", "Value:Invalid literal for Fraction: ''"},
      {"  ", "Value:Invalid literal for Fraction: '  '"},
      {" 1 2 ", "Value:Invalid literal for Fraction: ' 1 2 '"},
      {"1.2.3", "Value:Invalid literal for Fraction: '1.2.3'"},
      {"1e5e3", "Value:Invalid literal for Fraction: '1e5e3'"},
      {"١", "Value:Invalid literal for Fraction: '١'"},
  };
  for (const auto& [text, expected] : cases) {
    auto r = fraction_from_str(text);
    // The value here is 15 followed by 99999 zeros, so only success is checked.
    if (expected == nullptr) {
      EXPECT_TRUE(r.ok()) << text;
      continue;
    }
    EXPECT_EQ(show(r), expected) << text;
  }
  mpz_class big;
  // The limit itself is still accepted. The expected power is built directly, in place of a
  // literal of 100001 digits.
  mpz_ui_pow_ui(big.get_mpz_t(), 10, 100000);
  auto r = fraction_from_str("1e100000");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(*r, mpq_class(big));
}

TEST(FractionFromStr, ExponentLimitErrorIsRecognised) {
  // Each text passes the limit differently: upwards, downwards with a sign, through its fraction
  // digits, and at the 64-bit maximum.
  for (const char* text : {"1e100001", "-1e-100001", "0.00001e-99996", "1e9223372036854775807"}) {
    auto r = fraction_from_str(text);
    ASSERT_FALSE(r.ok()) << text;
    EXPECT_TRUE(is_decimal_exponent_limit_error(r.error())) << text;
  }
  // These fail for other reasons; the first has a huge exponent too, but fails while the exponent
  // is being read.
  for (const char* text : {"1e9223372036854775808", "1e", "1/0"}) {
    auto r = fraction_from_str(text);
    ASSERT_FALSE(r.ok()) << text;
    EXPECT_FALSE(is_decimal_exponent_limit_error(r.error())) << text;
  }
  // Same kind with another message, then the same message with another kind: both must match for
  // the error to be recognised.
  EXPECT_FALSE(is_decimal_exponent_limit_error(py::PyError::unsupported("work limit")));
  EXPECT_FALSE(is_decimal_exponent_limit_error(py::PyError::value("a decimal exponent beyond 100000")));
}

TEST(FractionFromFloat, ShortestDecimal) {
  // Negative zero gives plain "0", as a rational has no signed zero.
  const std::pair<double, const char*> cases[] = {
      {0.1, "1/10"}, {0.5, "1/2"}, {1e-05, "1/100000"}, {1e16, "10000000000000000"}, {-0.0, "0"},
      {-2.75, "-11/4"}, {5e-324, nullptr},
  };
  for (const auto& [x, expected] : cases) {
    auto r = fraction_from_float(x);
    ASSERT_TRUE(r.has_value()) << x;
    // The smallest positive double is only checked for presence here; its value is compared after
    // the loop.
    if (expected != nullptr) {
      EXPECT_EQ(r->get_str(), expected) << x;
    }
  }
  mpz_class den;
  mpz_ui_pow_ui(den.get_mpz_t(), 10, 324);
  // The expected value is 5/10^324, from the shortest decimal, not the double's exact value of
  // 2^-1074.
  EXPECT_EQ(*fraction_from_float(5e-324), py::make_ratio(mpz_class(5), den));
  EXPECT_FALSE(fraction_from_float(std::numeric_limits<double>::infinity()).has_value());
  EXPECT_FALSE(fraction_from_float(-std::numeric_limits<double>::infinity()).has_value());
  EXPECT_FALSE(fraction_from_float(std::nan("")).has_value());
}

}  // namespace
}  // namespace zy::pyfrac
