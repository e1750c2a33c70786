/*
 * Pins the exact text of runtime values, mostly through tables that pair a value with its expected
 * form. Further tests cover the digit limit on integers at its boundary, the recognition of the
 * error it raises, and the rounding of mpf values to the double that gets printed. Expected
 * strings are compared in full, so a change in spacing, quoting or sign of zero fails here.
 */
#include "py/repr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "py/convert.h"
#include "py/testing/values.h"
#include "pympf/mpf_box.h"

namespace zy::py {
namespace {

using namespace testing;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Several rows differ only in a detail. C(0, 1) drops its real part while C(-0.0, 1) keeps it, a
// tuple of one item has a comma, the set {3, 1} keeps its stored order, and Q(6, 3) is reduced to
// 2 over 1 but still written as a Fraction.
TEST(Repr, Table) {
  struct Case {
    PyValue v;
    const char* repr;
  } cases[] = {
      {PyValue::none(), "None"},
      {B(true), "True"},
      {I(-42), "-42"},
      {I(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
      {Pow2(64), "18446744073709551616"},
      {F(0.1), "0.1"},
      {F(1e16), "1e+16"},
      {F(-0.0), "-0.0"},
      {F(kNaN), "nan"},
      {F(-kInf), "-inf"},
      {make_tuple({I(1)}), "(1,)"},
      {make_tuple({}), "()"},
      {make_tuple({I(1), S("a")}), "(1, 'a')"},
      {make_dict({}), "{}"},
      {make_dict({{S("a"), I(1)}}), "{'a': 1}"},
      {make_dict({{I(2), make_list({})}, {S("b"), PyValue::none()}}), "{2: [], 'b': None}"},
      {make_set_unchecked({}), "set()"},
      {make_set_unchecked({I(3), I(1)}), "{3, 1}"},
      {make_list({S("x"), PyValue::none()}), "['x', None]"},
      {make_list({make_list({F(1.5)}), make_tuple({})}), "[[1.5], ()]"},
      {make_function([](std::span<const PyValue>) -> PyResult { return PyValue::none(); }), "<function>"},
      {Q(3, 4), "Fraction(3, 4)"},
      {Q(6, 3), "Fraction(2, 1)"},
      {Q(-1, 2), "Fraction(-1, 2)"},
      {C(0, 1), "1j"},
      {C(-0.0, 1), "(-0+1j)"},
      {C(1, -2.5), "(1-2.5j)"},
      {C(2, kNaN), "(2+nanj)"},
      {C(0, -kInf), "-infj"},
      {C(0, -0.0), "-0j"},
      {C(kNaN, kNaN), "(nan+nanj)"},
      {C(1, -kInf), "(1-infj)"},
      {C(1e16, 0.5), "(1e+16+0.5j)"},
      {S("abc"), "'abc'"},
  };
  // The expected text is added to the message, so a failure tells which row it came from.
  for (const Case& c : cases) EXPECT_EQ(py_repr(c.v), c.repr) << c.repr;
}

TEST(Repr, StrDiffersOnlyForStrAndFraction) {
  EXPECT_EQ(py_str(S("abc")), "abc");
  EXPECT_EQ(py_str(Q(3, 4)), "3/4");
  EXPECT_EQ(py_str(Q(6, 3)), "2");
  EXPECT_EQ(py_str(Q(-1, 2)), "-1/2");
  EXPECT_EQ(py_str(F(2.0)), "2.0");
  // Only the outermost value gets the str form; a string inside a list keeps its quotes.
  EXPECT_EQ(py_str(make_list({S("a")})), "['a']");
}

// The rows cover each choice of quote: an apostrophe alone switches to double quotes, and both
// kinds together go back to single quotes with the apostrophe escaped. Control bytes become two
// hex digits, and the two UTF-8 bytes of the accented letter pass through unchanged.
TEST(ReprStr, QuotesAndEscapes) {
  struct Case {
    const char* text;
    const char* repr;
  } cases[] = {
      {"it's", "\"it's\""},
      {"it's \"x\"", "'it\\'s \"x\"'"},
      {"say \"hi\"", "'say \"hi\"'"},
      {"\t\n\\", "'\\t\\n\\\\'"},
      {"\r", "'\\r'"},
      {"\x07", "'\\x07'"},
      {"\x1b\x7f", "'\\x1b\\x7f'"},
      {"caf\xc3\xa9", "'caf\xc3\xa9'"},
      {"", "''"},
  };
  for (const Case& c : cases) EXPECT_EQ(repr_str(c.text), c.repr) << c.text;
}

TEST(BigIntToDecimal, DigitLimit) {
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), 10, 4299);  // 4300 digits
  EXPECT_EQ(bigint_to_decimal(z)->size(), 4300u);
  EXPECT_EQ(py_repr(int_from_bigint(z)).size(), 4300u);
  // The text has 4301 characters and is still accepted, because the sign isn't counted as a digit.
  EXPECT_EQ(py_repr(int_from_bigint(mpz_class(-z))).size(), 4301u);
  mpz_class ten = z * 10;  // 4301 digits, 14285 bits: decided by counting
  EXPECT_EQ(mpz_sizeinbase(ten.get_mpz_t(), 2), 14285u);
  EXPECT_EQ(py_repr(int_from_bigint(ten)), "<int of 14285 bits>");
  // str falls back to the same placeholder as repr for an integer over the limit.
  EXPECT_EQ(py_str(int_from_bigint(ten)), "<int of 14285 bits>");
  const auto r = bigint_to_decimal(ten);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), PyError::value("Exceeds the limit (4300 digits) for integer string conversion; use "
                                      "sys.set_int_max_str_digits() to increase the limit"));
  // 2^14287 - 1 has 4301 digits; 2^14284 has 4300 (the bit-length window is counted exactly).
  mpz_class p;
  // 2^14284 has 14285 bits, the same length as ten above, yet it passes and ten fails. Bit length
  // alone can't separate them.
  mpz_ui_pow_ui(p.get_mpz_t(), 2, 14284);
  EXPECT_TRUE(bigint_to_decimal(p).ok());
  // With 20001 bits this one is refused by its length, before digits are counted.
  mpz_ui_pow_ui(p.get_mpz_t(), 2, 20000);
  EXPECT_FALSE(bigint_to_decimal(p).ok());
}

// Both of CPython's wordings of the digit limit are told apart from every other error,
// whatever the count a reading names.
TEST(BigIntToDecimal, DigitLimitErrorIsRecognised) {
  // 10^5000 fails when written, and its error carries no count. The text of 5000 sevens fails when
  // read, and its error names 5000.
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), 10, 5000);
  const PyError writing = bigint_to_decimal(z).error();
  const PyError reading = py_int(make_str(std::string(5000, '7'))).error();
  EXPECT_EQ(writing, int_digits_limit_error());
  EXPECT_EQ(reading, int_digits_limit_error(5000));
  EXPECT_TRUE(is_int_digits_limit_error(writing));
  EXPECT_TRUE(is_int_digits_limit_error(reading));
  EXPECT_TRUE(is_int_digits_limit_error(int_digits_limit_error(4301)));
  // The near misses fail on one condition each: a value error with other words, one with only the
  // start of the opening, and the full texts under the wrong kind of error.
  for (const PyError& other :
       {PyError::value("invalid literal for int() with base 10: 'x'"), PyError::value("Exceeds the limit"),
        PyError::unsupported(writing.message), PyError::type(reading.message), PyError::overflow()})
    EXPECT_FALSE(is_int_digits_limit_error(other)) << py_error_debug(other);
}

TEST(ReprComplexPart, DropsTrailingPointZero) {
  EXPECT_EQ(repr_complex_part(1.0), "1");
  EXPECT_EQ(repr_complex_part(-0.0), "-0");
  // There is no trailing .0 to remove from an exponent form.
  EXPECT_EQ(repr_complex_part(1e16), "1e+16");
  EXPECT_EQ(repr_complex_part(2.5), "2.5");
  EXPECT_EQ(repr_complex_part(-kInf), "-inf");
}

// Makes an mpf of a chosen precision and lets the callback fill it in place. The new box is handed
// to the PyValue by adopt, so it isn't deleted here.
PyValue mpf_value(mpfr_prec_t prec, void (*set)(mpfr_ptr)) {
  auto* b = new MpfBox(prec);
  set(b->value);
  return PyValue::adopt(Kind::Mpf, b);
}

TEST(Repr, MpfShowsItsNearestDouble) {
  const PyValue third = mpf_value(53, [](mpfr_ptr x) {
    mpfr_set_ui(x, 1, MPFR_RNDN);
    mpfr_div_ui(x, x, 3, MPFR_RNDN);
  });
  // 53 bits is the precision of a double, so one third prints the same digits as the float would.
  EXPECT_EQ(py_repr(third), "mpf('0.3333333333333333')");
  const PyValue neg_zero = mpf_value(53, [](mpfr_ptr x) { mpfr_set_zero(x, -1); });
  // The negative zero loses its sign on the way to a double, which the next line checks directly
  // because equality can't tell the two zeros apart.
  EXPECT_EQ(py_repr(neg_zero), "mpf('0.0')");
  EXPECT_FALSE(std::signbit(mpf_to_float(neg_zero)));
  // 1 + 2^-53 + 2^-200 at 300 bits: the sticky bit breaks the tie upwards.
  const PyValue above_tie = mpf_value(300, [](mpfr_ptr x) {
    mpfr_set_ui_2exp(x, 1, -200, MPFR_RNDN);
    mpfr_add_ui(x, x, 1, MPFR_RNDN);
    mpfr_t h;
    mpfr_init2(h, 300);
    mpfr_set_ui_2exp(h, 1, -53, MPFR_RNDN);
    mpfr_add(x, x, h, MPFR_RNDN);
    mpfr_clear(h);
  });
  EXPECT_EQ(mpf_to_float(above_tie), 1.0 + 0x1p-52);
  const PyValue tie = mpf_value(300, [](mpfr_ptr x) {
    mpfr_set_ui_2exp(x, 1, -53, MPFR_RNDN);
    mpfr_add_ui(x, x, 1, MPFR_RNDN);
  });
  // 1 + 2^-53 lies exactly halfway between 1 and 1 + 2^-52, and the tie goes to the even
  // neighbour, 1.
  EXPECT_EQ(mpf_to_float(tie), 1.0);
  const PyValue huge = mpf_value(64, [](mpfr_ptr x) { mpfr_set_ui_2exp(x, 1, 5000, MPFR_RNDN); });
  // 2^5000 is far beyond the largest double, which is just under 2^1024, so the conversion gives
  // infinity.
  EXPECT_EQ(mpf_to_float(huge), kInf);
  const PyValue tiny = mpf_value(64, [](mpfr_ptr x) { mpfr_set_si_2exp(x, -3, -1076, MPFR_RNDN); });
  // -3 * 2^-1076 is -0.75 * 2^-1074. Doubles this small are whole multiples of 2^-1074, and the
  // nearest multiple is -1, not zero.
  EXPECT_EQ(mpf_to_float(tiny), -0x1p-1074);
}

TEST(Repr, ValuesInOrder) {
  const ValueVec vs = {I(1), S("a")};
  EXPECT_EQ(repr_values(vs), (std::vector<std::string>{"1", "'a'"}));
}

}  // namespace
}  // namespace zy::py
