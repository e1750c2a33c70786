/*
 * Checks the conversions with tables of arguments and expected texts, then with random words
 * against GMP. The run helper calls one conversion for each case and compares the text made by
 * show, which carries the kind as well as the value, so a right number in the wrong representation
 * still fails. Properties that text shows poorly, such as the sign of a zero or a NaN and the
 * precision of an mpf value, are tested directly. The last test ties the word-sized shortcuts to
 * exact arithmetic.
 */
#include "py/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "py/testing/builders.h"
#include "pympf/mpf_box.h"

namespace zy::py {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

using zy::py::testing::S;
using zy::py::testing::F;
using zy::py::testing::I;

// Kind and value as text; errors as Kind:message.
std::string show(const PyResult& r) {
  // An error without a message ends at the colon, which is why overflow cases expect just
  // "Overflow:".
  if (!r.ok()) return std::string(error_kind_name(r.error().kind)) + ":" + r.error().message;
  const PyValue& v = *r;
  switch (v.kind()) {
    // Words and GMP integers get different prefixes, so a result that fits a word but was left as
    // a big integer is caught.
    case Kind::Int: return "int " + std::to_string(v.int_value());
    case Kind::BigInt: return "big " + v.bigint().get_str();
    case Kind::Fraction: return "frac " + v.fraction().get_str();
    case Kind::Float: {
      char buf[40];
      // Seventeen significant digits tell any two doubles apart, so a result off by one unit in
      // the last place fails. One third prints as 0.33333333333333331.
      std::snprintf(buf, sizeof buf, "float %.17g", v.float_value());
      return buf;
    }
    default: return std::string("kind ") + std::string(type_name(v.kind()));
  }
}

struct Case {
  PyValue arg;
  std::string expected;
};

// The failure message gives the position in the table, counted from zero, because the argument
// itself is not printed.
void run(PyResult (*fn)(const PyValue&), const std::vector<Case>& cases) {
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(show(fn(cases[i].arg)), cases[i].expected) << "case " << i;
}

// The large floats probe the choice of representation. 9.21e18 is above the bound for the direct
// cast but must still come back as a word; -2^63 fits a word, while 2^63 is one too large. The
// fractions -7/2 and 7/2 show truncation toward zero on both sides.
TEST(PyInt, Numbers) {
  run(py_int, {
                  {PyValue::from_bool(true), "int 1"},
                  {F(2.9), "int 2"},
                  {F(-2.9), "int -2"},
                  {F(-0.0), "int 0"},
                  {F(1e19), "big 10000000000000000000"},
                  {F(9.21e18), "int 9210000000000000000"},
                  {F(-9223372036854775808.0), "int -9223372036854775808"},
                  {F(9223372036854775808.0), "big 9223372036854775808"},
                  {F(std::nan("")), "Value:cannot convert float NaN to integer"},
                  {F(kInf), "Overflow:"},
                  {F(-kInf), "Overflow:"},
                  {make_fraction(mpq_class(-7, 2)), "int -3"},
                  {make_fraction(mpq_class(7, 2)), "int 3"},
                  {make_fraction(mpq_class(mpz_class("100000000000000000000001"), 3)), "big 33333333333333333333333"},
                  {int_from_bigint(mpz_class("-100000000000000000000")), "big -100000000000000000000"},
                  {PyValue::none(), "Type:unsupported operand for int"},
                  {PyValue::from_complex(1, 0), "Type:unsupported operand for int"},
                  {make_list({}), "Type:unsupported operand for int"},
              });
}

// White space is trimmed only at the ends, including U+2003, and error messages quote the text as
// it was before trimming. Digits outside ASCII are rejected. In the last case the literal is split
// after \x1c because the hex escape would otherwise take the 5 as another digit.
TEST(PyInt, Texts) {
  run(py_int, {
                  {S(" 42 "), "int 42"},
                  {S("+7"), "int 7"},
                  {S("-0"), "int 0"},
                  {S("1_000"), "int 1000"},
                  {S("007"), "int 7"},
                  {S("\u2003-12\n"), "int -12"},
                  {S("99999999999999999999"), "big 99999999999999999999"},
                  {S("1__0"), "Value:invalid literal for int() with base 10: '1__0'"},
                  {S("_1"), "Value:invalid literal for int() with base 10: '_1'"},
                  {S("1_"), "Value:invalid literal for int() with base 10: '1_'"},
                  {S(""), "Value:invalid literal for int() with base 10: ''"},
                  {S("+"), "Value:invalid literal for int() with base 10: '+'"},
                  {S("0x10"), "Value:invalid literal for int() with base 10: '0x10'"},
                  {S("1.5"), "Value:invalid literal for int() with base 10: '1.5'"},
                  {S("1e3"), "Value:invalid literal for int() with base 10: '1e3'"},
                  {S(" 1 2 "), "Value:invalid literal for int() with base 10: ' 1 2 '"},
                  {S("+-1"), "Value:invalid literal for int() with base 10: '+-1'"},
                  {S("-_1"), "Value:invalid literal for int() with base 10: '-_1'"},
                  {S("١٢"), "Value:invalid literal for int() with base 10: '١٢'"},
                  // U+001C separates information, it is not White_Space.
                  {S("\x1c" "5"), "Value:invalid literal for int() with base 10: '\\x1c5'"},
              });
}

// The limit is inclusive: 4300 digits pass and 4301 fail. A sign or an underscore makes the text
// longer without counting.
TEST(PyInt, DigitLimit) {
  std::string digits(4300, '7');
  auto ok = py_int(make_str("-" + digits));
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok->bigint(), mpz_class("-" + digits));
  // Underscores and the sign are not digits.
  std::string spaced = "+" + digits.substr(0, 2150) + "_" + digits.substr(2150);
  EXPECT_TRUE(py_int(make_str(spaced)).ok());
  EXPECT_EQ(show(py_int(make_str(digits + "7"))),
            "Value:Exceeds the limit (4300 digits) for integer string conversion: value has 4301 digits; use "
            "sys.set_int_max_str_digits() to increase the limit");
}

TEST(PyInt, Mpf) {
  auto make = [](double d) {
    // 100 bits hold every double exactly, so the value under test is precisely the one passed in.
    auto* box = new MpfBox(100);
    mpfr_set_d(box->value, d, MPFR_RNDN);
    return PyValue::adopt(Kind::Mpf, box);
  };
  EXPECT_EQ(show(py_int(make(-3.75))), "int -3");
  EXPECT_EQ(show(py_int(make(std::nan("")))), "Value:cannot convert float NaN to integer");
  EXPECT_EQ(show(py_int(make(kInf))), "Overflow:");
}

// Doubles just below 9.2e18 are 1024 apart, so the first case is 9.2e18 - 1024 and takes the
// direct cast. The comparison there is strict, so -9.2e18 itself is the first value to go through
// GMP, and it must still give a word.
TEST(FloatToInt, Boundaries) {
  EXPECT_EQ(show(float_to_int(9.199999999999999e18)), "int 9199999999999998976");
  EXPECT_EQ(show(float_to_int(-9.2e18)), "int -9200000000000000000");
  EXPECT_EQ(show(float_to_int(-9223372036854775808.0)), "int -9223372036854775808");
  // Only the leading characters are compared: the exact integer of this double has 301 digits and
  // is not a round power of ten.
  EXPECT_EQ(show(float_to_int(-1e300)).substr(0, 8), "big -100");
  EXPECT_EQ(show(float_to_int(0x1p64)), "big 18446744073709551616");
}

// Range is treated differently by source: the text 1e400 gives infinity, while the integer 2^1024
// is an overflow error. U+2212 looks like a minus but is not the ASCII sign, so that text is
// refused.
TEST(PyFloat, TextsAndNumbers) {
  run(py_float, {
                    {S("  2.5 "), "float 2.5"},
                    {S("-1e-3"), "float -0.001"},
                    {S("inf"), "float inf"},
                    {S("-Infinity"), "float -inf"},
                    {S("1e400"), "float inf"},
                    {S("abc"), "Value:could not convert string to float: 'abc'"},
                    {S(" 1 "), "float 1"},
                    {S(""), "Value:could not convert string to float: ''"},
                    {S("\u22121"), "Value:could not convert string to float: '\u22121'"},
                    {I(3), "float 3"},
                    {PyValue::from_bool(true), "float 1"},
                    {make_fraction(mpq_class(1, 3)), "float 0.33333333333333331"},
                    {int_from_bigint(mpz_class(1) << 1024), "Overflow:"},
                    {PyValue::none(), "Type:a number is required"},
                    {PyValue::from_complex(1, 0), "Type:a number is required"},
                });
  // NaN is tested by property, since its printed form can vary between C libraries.
  auto nan = py_float(S("nan"));
  ASSERT_TRUE(nan.ok());
  EXPECT_TRUE(std::isnan(nan->float_value()));
  // A float keeps the sign of a zero read from text, whereas int() of the same text gives plain 0.
  auto neg_zero = py_float(S("-0"));
  ASSERT_TRUE(neg_zero.ok());
  EXPECT_TRUE(std::signbit(neg_zero->float_value()));
}

// The complex cases walk the range limits. Parts of 1e308 have a norm that fits although their
// squares would not, while 1.5e308 twice gives about 2.1e308, beyond the largest double. Two
// smallest subnormals have a norm of about 1.41 units, which rounds to one unit. An infinite part
// wins over a NaN in either position.
TEST(PyAbs, Kinds) {
  run(py_abs, {
                  {PyValue::from_bool(true), "int 1"},
                  {PyValue::from_bool(false), "int 0"},
                  {I(-5), "int 5"},
                  {I(INT64_MIN), "big 9223372036854775808"},
                  {int_from_bigint(mpz_class("-100000000000000000000")), "big 100000000000000000000"},
                  {int_from_bigint(mpz_class("9223372036854775808")), "big 9223372036854775808"},
                  {F(-2.5), "float 2.5"},
                  {PyValue::from_complex(3, -4), "float 5"},
                  {PyValue::from_complex(1.5e308, 1.5e308), "Overflow:"},
                  {PyValue::from_complex(1e308, 1e308), "float 1.4142135623730951e+308"},
                  {PyValue::from_complex(std::nan(""), -kInf), "float inf"},
                  {PyValue::from_complex(-kInf, std::nan("")), "float inf"},
                  {PyValue::from_complex(kInf, 1), "float inf"},
                  {PyValue::from_complex(5e-324, 5e-324), "float 4.9406564584124654e-324"},
                  {make_fraction(mpq_class(-7, 2)), "frac 7/2"},
                  {S("x"), "Type:unsupported operand for abs"},
                  {PyValue::none(), "Type:unsupported operand for abs"},
                  {make_tuple({}), "Type:unsupported operand for abs"},
              });
  // Comparing with zero would leave -0.0 as it is, so these checks make sure the sign bit itself
  // is cleared, for a NaN as well.
  auto neg_zero = py_abs(F(-0.0));
  EXPECT_FALSE(std::signbit(neg_zero->float_value()));
  auto nan = py_abs(PyValue::from_complex(std::nan(""), 1.0));
  EXPECT_TRUE(std::isnan(nan->float_value()));
  auto neg_nan = py_abs(F(-std::nan("")));
  EXPECT_TRUE(std::isnan(neg_nan->float_value()));
  EXPECT_FALSE(std::signbit(neg_nan->float_value()));
}

TEST(PyAbs, MpfKeepsPrecision) {
  auto* box = new MpfBox(200);
  mpfr_set_si(box->value, -3, MPFR_RNDN);
  // 3/7 has no finite binary form, so all 200 bits matter and a copy made at a lower precision
  // would differ in magnitude.
  mpfr_div_ui(box->value, box->value, 7, MPFR_RNDN);
  const PyValue v = PyValue::adopt(Kind::Mpf, box);
  auto r = py_abs(v);
  ASSERT_TRUE(r.ok());
  ASSERT_TRUE(r->is_mpf());
  const auto& out = r->box_as<MpfBox>();
  EXPECT_EQ(mpfr_get_prec(out.value), 200);
  // Compares magnitudes only; the signs are checked separately below, for the result and for the
  // argument.
  EXPECT_EQ(mpfr_cmpabs(out.value, box->value), 0);
  EXPECT_GT(mpfr_sgn(out.value), 0);
  EXPECT_LT(mpfr_sgn(box->value), 0);  // the argument is untouched
}

// A float gives its exact binary ratio, hence the denominator 2^55 for 0.1, while a text is read
// as a decimal or a ratio and reduced. GMP prints a whole number without "/1", so True shows as
// "frac 1". NaN and infinity fail with different kinds of error.
TEST(PyFraction, Kinds) {
  run(py_fraction, {
                       {F(0.5), "frac 1/2"},
                       {F(0.1), "frac 3602879701896397/36028797018963968"},
                       {F(-0.0), "frac 0"},
                       {PyValue::from_bool(true), "frac 1"},
                       {I(-4), "frac -4"},
                       {make_fraction(mpq_class(6, 4)), "frac 3/2"},
                       {S(" -6/8 "), "frac -3/4"},
                       {S("1/0"), "ZeroDivision:"},
                       {S("x"), "Value:Invalid literal for Fraction: 'x'"},
                       {F(std::nan("")), "Value:cannot convert NaN to integer ratio"},
                       {F(-kInf), "Overflow:"},
                       {PyValue::from_complex(1, 0), "Type:argument should be a string or a Rational instance"},
                       {PyValue::none(), "Type:argument should be a string or a Rational instance"},
                   });
}

// The denominator is that of the reduced value: 6/4 is stored as 3/2 and answers 2. One of 2^70
// must come back as a big integer, and a float has no such attribute at all.
TEST(PyDenominator, Kinds) {
  run(py_denominator, {
                          {I(5), "int 1"},
                          {PyValue::from_bool(false), "int 1"},
                          {int_from_bigint(mpz_class(1) << 80), "int 1"},
                          {make_fraction(mpq_class(6, 4)), "int 2"},
                          {make_fraction(mpq_class(1, mpz_class(1) << 70)), "big 1180591620717411303424"},
                          {F(0.5), "Type:object has no attribute 'denominator'"},
                          {S("1/2"), "Type:object has no attribute 'denominator'"},
                      });
}


TEST(ConvertWordPaths, AgreeWithExactArithmetic) {
  // abs(), int() and .denominator of ints and word-sized Fractions, and Fraction() of an
  // int, against GMP's exact values on random words and the word limits.
  std::mt19937_64 rng(53);
  // The limits matter most here: INT64_MIN is the one word whose magnitude does not fit, and
  // INT64_MIN + 1 is its neighbour that still takes the shortcut.
  std::vector<int64_t> words = {0, 1, -1, 2, -7, INT64_MAX, INT64_MIN, INT64_MAX - 1, INT64_MIN + 1};
  // Shifting by 0 to 63 bits spreads the words over all lengths; unshifted random words would
  // nearly all be huge. The cast comes before the shift, so negative values stay negative.
  for (int i = 0; i < 1500; ++i) words.push_back(static_cast<int64_t>(rng()) >> (rng() % 64));
  for (const int64_t n : words) {
    const mpz_class z = to_bigint(I(n));
    const PyResult a = py_abs(I(n));
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(to_bigint(*a), abs(z)) << n;
    // Calls the general routine directly, past the inline shortcut of py_abs, and requires both to
    // agree in kind as well as in value.
    EXPECT_EQ(show(a), show(py_abs_general(I(n))));
    EXPECT_EQ(to_bigint(*py_int(I(n))), z);
    const PyResult whole = py_fraction(I(n));
    ASSERT_TRUE(whole.ok() && whole->is_fraction());
    EXPECT_EQ(whole->fraction(), mpq_class(z));
    // Here the shift is on the unsigned word and is at least 1, so the top bit is clear and the
    // cast cannot give a negative number. The lower bound of 1 replaces a zero denominator.
    const int64_t d = std::max<int64_t>(1, static_cast<int64_t>(rng() >> (rng() % 63 + 1)));
    // Built without reducing, so make_fraction has to reduce it. The copy canonicalized by GMP
    // below supplies the expected values.
    const mpq_class q(z, to_bigint(I(d)));
    const PyValue fraction = make_fraction(q);
    mpq_class reduced = q;
    reduced.canonicalize();
    mpz_class truncated;
    // The division truncates, as int() must; a floor division would disagree for negative n that d
    // does not divide.
    mpz_tdiv_q(truncated.get_mpz_t(), reduced.get_num_mpz_t(), reduced.get_den_mpz_t());
    EXPECT_EQ(to_bigint(*py_int(fraction)), truncated) << n << "/" << d;
    EXPECT_EQ(to_bigint(*py_denominator(fraction)), reduced.get_den()) << n << "/" << d;
  }
}

}  // namespace
}  // namespace zy::py
