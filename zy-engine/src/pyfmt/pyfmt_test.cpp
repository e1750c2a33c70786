/*
 * Checks the format-spec parser, the padding and grouping helpers and the formatters against fixed
 * answers, without an interpreter. Table tests hand rows of value, spec and text to expect_cases,
 * which runs them through py_format, or rows of errors to expect_errors. Other tests call a helper
 * directly where the step itself matters, such as a refusal by format_int. The last test holds
 * append_format against py_format on random ints and other kinds.
 */
#include "pyfmt/pyfmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "py/repr.h"

namespace zy::py {
namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

mpz_class power(unsigned long base, unsigned long e) {
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), base, e);
  return z;
}

PyValue integer(const mpz_class& z) { return int_from_bigint(z); }
// mpq_class does not reduce n/d by itself, so callers pass lowest terms with a positive
// denominator.
PyValue fraction(long n, long d) { return make_fraction(mpq_class(n, d)); }

struct Case {
  const char* name;
  PyValue value;
  std::string spec;
  std::string expected;
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Result<std::string> r = py_format(c.value, c.spec);
    // A failed row is reported and skipped, since value() needs a success; the loop goes on, so
    // one run shows each bad row.
    if (!r.ok()) {
      ADD_FAILURE() << c.name << " with spec '" << c.spec << "' failed: " << py_error_debug(r.error());
      continue;
    }
    EXPECT_EQ(r.value(), c.expected) << c.name << " with spec '" << c.spec << "'";
  }
}

struct ErrorCase {
  const char* name;
  PyValue value;
  std::string spec;
  PyError expected;
};

void expect_errors(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    const Result<std::string> r = py_format(c.value, c.spec);
    if (r.ok()) {
      ADD_FAILURE() << c.name << " with spec '" << c.spec << "' gave '" << r.value() << "'";
      continue;
    }
    EXPECT_EQ(r.error(), c.expected) << c.name << " with spec '" << c.spec << "': " << py_error_debug(r.error());
  }
}

// Expected for decimal text of more than 4300 digits; hex text has no such limit.
const PyError kDigitLimit = PyError::value(
    "Exceeds the limit (4300 digits) for integer string conversion; use sys.set_int_max_str_digits() to increase "
    "the limit");
// Also expected for the surrogates 0xD800 and 0xDFFF, although they lie inside the range the
// message names.
const PyError kCharRange = PyError::value("%c arg not in range(0x110000)");
const PyError kPrecisionInInt = PyError::value("Precision not allowed in integer format specifier");

TEST(FormatSpecParse, ReadsEveryField) {
  // Read from the left: '*' is the fill because '<' follows it, '+' the sign, '#' the alternate
  // form, the first 0 the zero flag, 12 the width, ',' the grouping, 3 the precision and f the
  // type.
  const std::optional<FormatSpec> s = parse_format_spec("*<+#012,.3f");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->fill, "*");
  EXPECT_EQ(s->align, '<');
  EXPECT_EQ(s->sign, '+');
  EXPECT_TRUE(s->alternate);
  EXPECT_TRUE(s->zero);  // an explicit align keeps the given fill
  EXPECT_EQ(s->width, 12u);
  EXPECT_EQ(s->grouping, ',');
  EXPECT_EQ(s->precision, std::optional<uint64_t>(3));
  EXPECT_EQ(s->type, "f");

  const std::optional<FormatSpec> d = parse_format_spec("");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->fill, " ");
  EXPECT_EQ(d->align, 0);
  EXPECT_EQ(d->sign, '-');
  EXPECT_EQ(d->width, 0u);
  EXPECT_FALSE(d->precision);
  EXPECT_EQ(d->type, "");
}

TEST(FormatSpecParse, ZeroFlagAndFills) {
  // With no align given, the zero flag itself sets fill 0 and align '=', so padding lands after
  // the sign.
  const std::optional<FormatSpec> z = parse_format_spec("08");
  ASSERT_TRUE(z);
  EXPECT_EQ(z->fill, "0");
  EXPECT_EQ(z->align, '=');
  EXPECT_EQ(z->width, 8u);

  // The single 0 is taken as the flag, which leaves no digits for a width.
  const std::optional<FormatSpec> lone = parse_format_spec("0");
  ASSERT_TRUE(lone);
  EXPECT_TRUE(lone->zero);
  EXPECT_EQ(lone->width, 0u);

  // An explicit align wins over the flag: the fill stays a space, so 42 under <06 is padded with
  // spaces.
  const std::optional<FormatSpec> aligned = parse_format_spec("<08");
  ASSERT_TRUE(aligned);
  EXPECT_EQ(aligned->fill, " ");
  EXPECT_EQ(aligned->align, '<');

  // The fill is one character, not one byte: the align is looked for after both bytes of the
  // accent.
  const std::optional<FormatSpec> accent = parse_format_spec("\xC3\xA9^6");
  ASSERT_TRUE(accent);
  EXPECT_EQ(accent->fill, "\xC3\xA9");
  EXPECT_EQ(accent->align, '^');

  // An align character alone in first place is the align, not a fill.
  const std::optional<FormatSpec> lt = parse_format_spec("<");
  ASSERT_TRUE(lt);
  EXPECT_EQ(lt->align, '<');
  EXPECT_EQ(lt->fill, " ");
  const std::optional<FormatSpec> fill_is_align = parse_format_spec("<<");
  ASSERT_TRUE(fill_is_align);
  EXPECT_EQ(fill_is_align->fill, "<");

  // The leading z is accepted but has no field in FormatSpec.
  const std::optional<FormatSpec> zflag = parse_format_spec("z.2f");
  ASSERT_TRUE(zflag);
  EXPECT_EQ(zflag->precision, std::optional<uint64_t>(2));

  // The parser takes a lone unknown character as the type; what to do with it is left to the
  // formatters.
  const std::optional<FormatSpec> wide_type = parse_format_spec("\xC3\xA9");
  ASSERT_TRUE(wide_type);
  EXPECT_EQ(wide_type->type, "\xC3\xA9");
}

TEST(FormatSpecParse, InvalidSpecs) {
  // Precision needs a digit after the point, two characters left over cannot both be the type,
  // width stops at kMaxFormatWidth (1048577 is one too many), numbers must fit 64 bits, and two
  // groupings do not combine.
  for (const char* spec : {".", ".f", "ab", "5ab", "1048577", "99999999999999999999", ".99999999999999999999f",
                           "_,d", "\xC3\xA9\xC3\xA9\xC3\xA9"}) {
    EXPECT_FALSE(parse_format_spec(spec)) << spec;
  }
  EXPECT_TRUE(parse_format_spec("1048576"));
  EXPECT_TRUE(parse_format_spec(".18446744073709551615"));
}

TEST(GroupThousands, GroupsTheLeadingDigits) {
  // Digits are grouped from the right end of the leading run, so a point, an exponent or a percent
  // sign ends the counting: 1234e+05 becomes 1,234e+05 with the exponent untouched.
  EXPECT_EQ(group_thousands("-1234567.5"), "-1,234,567.5");
  EXPECT_EQ(group_thousands("123"), "123");
  EXPECT_EQ(group_thousands("1234"), "1,234");
  EXPECT_EQ(group_thousands("1234e+05"), "1,234e+05");
  EXPECT_EQ(group_thousands("123456%"), "123,456%");
  EXPECT_EQ(group_thousands(""), "");
  EXPECT_EQ(group_thousands("-"), "-");
  // Text with no leading digits comes back unchanged, which lets inf pass through.
  EXPECT_EQ(group_thousands("inf"), "inf");
}

TEST(PadFormatted, AlignsSignPrefixAndBody) {
  // align is still 0 here, so the default '>' passed in decides. The text -0xff has 5 characters,
  // which leaves 4 for the fill at width 9.
  FormatSpec s;
  s.width = 9;
  s.fill = "*";
  EXPECT_EQ(pad_formatted(s, "-", "0x", "ff", '>'), "****-0xff");
  s.align = '=';
  EXPECT_EQ(pad_formatted(s, "-", "0x", "ff", '>'), "-0x****ff");
  s.align = '^';
  EXPECT_EQ(pad_formatted(s, "-", "0x", "ff", '>'), "**-0xff**");
  s.align = '<';
  // Width counts characters: the accent is two bytes but one character, so 8 fills follow.
  EXPECT_EQ(pad_formatted(s, "", "", "\xC3\xA9", '>'), "\xC3\xA9********");
  s.width = 2;
  EXPECT_EQ(pad_formatted(s, "-", "0x", "ff", '>'), "-0xff");
}

TEST(FormatInt, Table) {
  // Underscores group decimal digits by three but hex and binary digits by four, so 1234567 under
  // _x is 12_d687. Zero padding counts the prefix: #06x leaves four places for 2a. Specs that
  // format_int refuses, such as s, abc or a width of 1048577, fall through to the float text,
  // which gives 5.0 or 5. A character aligns left by default and ignores precision, sign and
  // grouping.
  expect_cases({
      {"True", PyValue::from_bool(true), "", "True"},
      {"False", PyValue::from_bool(false), "", "False"},
      {"True", PyValue::from_bool(true), "d", "1"},
      {"True", PyValue::from_bool(true), ">3", "  1"},
      {"True", PyValue::from_bool(true), "f", "1.000000"},
      {"-42", PyValue::from_int(-42), "06", "-00042"},
      {"42", PyValue::from_int(42), "#06x", "0x002a"},
      {"42", PyValue::from_int(42), "<6", "42    "},
      {"42", PyValue::from_int(42), "*^7", "**42***"},
      {"42", PyValue::from_int(42), "+", "+42"},
      {"42", PyValue::from_int(42), " ", " 42"},
      {"42", PyValue::from_int(42), "", "42"},
      {"-42", PyValue::from_int(-42), "", "-42"},
      {"1234567", PyValue::from_int(1234567), ",", "1,234,567"},
      {"1234567", PyValue::from_int(1234567), "_", "1_234_567"},
      {"1234567", PyValue::from_int(1234567), "_x", "12_d687"},
      {"255", PyValue::from_int(255), "_b", "1111_1111"},
      {"255", PyValue::from_int(255), "#_o", "0o377"},
      {"255", PyValue::from_int(255), "#X", "0XFF"},
      {"5", PyValue::from_int(5), ".2f", "5.00"},
      {"5", PyValue::from_int(5), "e", "5.000000e+00"},
      {"5", PyValue::from_int(5), "s", "5.0"},
      {"5", PyValue::from_int(5), "abc", "5.0"},
      {"5", PyValue::from_int(5), "1048577", "5"},
      {"65", PyValue::from_int(65), "c", "A"},
      {"65", PyValue::from_int(65), ".3c", "A"},
      {"65", PyValue::from_int(65), "+#3,c", "A  "},
      {"233", PyValue::from_int(233), "*>3c", "**\xC3\xA9"},
      {"0x1F600", PyValue::from_int(0x1F600), "c", "\xF0\x9F\x98\x80"},
      {"min", PyValue::from_int(std::numeric_limits<int64_t>::min()), "x", "-8000000000000000"},
      {"min", PyValue::from_int(std::numeric_limits<int64_t>::min()), ",", "-9,223,372,036,854,775,808"},
      {"2**63-1", PyValue::from_int(std::numeric_limits<int64_t>::max()), ".3e", "9.223e+18"},
      // The zero flag with an explicit align changes nothing, and alignment fill is never grouped.
      {"42", PyValue::from_int(42), "<06", "42    "},
      {"1234", PyValue::from_int(1234), "010,", "000001,234"},
      {"42", PyValue::from_int(42), "\xC3\xA9^6", "\xC3\xA9\xC3\xA9" "42\xC3\xA9\xC3\xA9"},
      // 'n' is 'd': no locale, and grouping is allowed.
      {"1234567", PyValue::from_int(1234567), ",n", "1,234,567"},
  });
}

TEST(FormatInt, BeyondSixtyFourBits) {
  const mpz_class two70 = power(2, 70);
  // The empty spec, d, ',' and ',d' take the short decimal path in format_big_int; x, _, #x and
  // +30 go through format_int; e is rounded through a double. 2**70 is 4 times 16**17, hence a 4
  // and 17 zeros in hex.
  expect_cases({
      {"2**70", integer(two70), "", "1180591620717411303424"},
      {"2**70", integer(two70), "d", "1180591620717411303424"},
      {"2**70", integer(two70), ",", "1,180,591,620,717,411,303,424"},
      {"2**70", integer(two70), ",d", "1,180,591,620,717,411,303,424"},
      {"2**70", integer(two70), "x", "400000000000000000"},
      {"2**70", integer(two70), "e", "1.180592e+21"},
      {"2**70", integer(two70), "_", "1_180_591_620_717_411_303_424"},
      {"-2**70", integer(-two70), "#x", "-0x400000000000000000"},
      {"-2**70", integer(-two70), "+30", std::string(7, ' ') + "-1180591620717411303424"},
      {"-2**70", integer(-two70), ",", "-1,180,591,620,717,411,303,424"},
  });
  // The 4300-digit limit concerns decimal text, so 5001 hex digits are fine.
  const Result<std::string> hex = py_format(integer(power(16, 5000)), "x");
  ASSERT_TRUE(hex.ok());
  EXPECT_EQ(hex.value(), "1" + std::string(5000, '0'));
  // Exactly 4300 digits convert.
  const Result<std::string> limit = py_format(integer(power(10, 4300) - 1), ">10");
  ASSERT_TRUE(limit.ok());
  EXPECT_EQ(limit.value(), std::string(4300, '9'));
}

TEST(FormatInt, Errors) {
  // 10**4300 has 4301 digits, one past the limit, and fails on the short decimal path and in
  // format_int alike. A precision without a type is an integer error too and is not handed to the
  // float formatter, unlike .2f.
  expect_errors({
      {"255", PyValue::from_int(255), ",x", PyError::value("Cannot specify ',' with 'x'.")},
      {"255", PyValue::from_int(255), ",b", PyError::value("Cannot specify ',' with 'b'.")},
      {"5", PyValue::from_int(5), ".2", kPrecisionInInt},
      {"5", PyValue::from_int(5), ".2x", kPrecisionInInt},
      {"True", PyValue::from_bool(true), ".1d", kPrecisionInInt},
      {"-1", PyValue::from_int(-1), "c", kCharRange},
      {"1114112", PyValue::from_int(1114112), "c", kCharRange},
      {"0xD800", PyValue::from_int(0xD800), "c", kCharRange},
      {"0xDFFF", PyValue::from_int(0xDFFF), "c", kCharRange},
      {"2**70", integer(power(2, 70)), "c", kCharRange},
      {"10**5000", integer(power(10, 5000)), ">10", kDigitLimit},
      {"10**5000", integer(power(10, 5000)), "", kDigitLimit},
      {"10**5000", integer(power(10, 5000)), ",", kDigitLimit},
      {"10**4300", integer(power(10, 4300)), "_", kDigitLimit},
      {"-10**4300", integer(-power(10, 4300)), "d", kDigitLimit},
      {"10**400", integer(power(10, 400)), "f", PyError::overflow()},
      {"-10**400", integer(-power(10, 400)), "e", PyError::overflow()},
  });
}

TEST(FormatInt, WidestSpecFills) {
  // The widest accepted spec gives 1048575 spaces and the digit. One more and the spec is refused,
  // so the float text 5 comes back unpadded.
  const Result<std::string> r = py_format(PyValue::from_int(5), "1048576");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().size(), 1048576u);
  EXPECT_EQ(r.value().back(), '5');
  EXPECT_EQ(r.value().front(), ' ');
}

TEST(FormatInt, RefusesFloatPresentations) {
  IntMagnitude m;
  m.small = 5;
  // A refusal is a success that holds no text, not an error; py_format relies on the difference to
  // try the float formatter next. The specs 1048577, '.' and abc do not parse, the others name a
  // foreign type.
  for (const char* spec : {"e", "f", "g", "%", "s", "E", "abc", "1048577", ".", "10.2F"}) {
    const auto r = format_int(m, spec);
    ASSERT_TRUE(r.ok()) << spec;
    EXPECT_FALSE(r.value()) << spec;
  }
}

// The empty spec gives the shortest text that reads back to the same double, while a bare + prints
// 0.1+0.2 as +0.3. Upper-case E, F and G print like lower case, and an unknown type such as d or
// xyz falls back to the plain text.
TEST(FormatFloat, Table) {
  // Ties are judged on the exact binary value and go to even: 0.125 gives 0.12 and 0.375 gives
  // 0.38. In *^+9.1f the sign counts towards the width, so +1.5 leaves 2 stars on the left and 3
  // on the right.
  expect_cases({
      {"1.5", PyValue::from_double(1.5), "", "1.5"},
      {"1.5", PyValue::from_double(1.5), "+", "+1.5"},
      {"1.5", PyValue::from_double(1.5), "10", "       1.5"},
      {"1.5", PyValue::from_double(1.5), "<10", "1.5       "},
      {"1.5", PyValue::from_double(1.5), "010.2f", "0000001.50"},
      {"1.5", PyValue::from_double(1.5), " .2f", " 1.50"},
      {"1.5", PyValue::from_double(1.5), "+010.2f", "+000001.50"},
      {"0.1+0.2", PyValue::from_double(0.1 + 0.2), "+", "+0.3"},
      {"0.1+0.2", PyValue::from_double(0.1 + 0.2), ".12g", "0.3"},
      {"0.1+0.2", PyValue::from_double(0.1 + 0.2), "", "0.30000000000000004"},
      {"0.1+0.2", PyValue::from_double(0.1 + 0.2), "20", " 0.30000000000000004"},
      {"1234567.891", PyValue::from_double(1234567.891), ",.2f", "1,234,567.89"},
      {"1234567.891", PyValue::from_double(1234567.891), "+,.2f", "+1,234,567.89"},
      {"1234567.891", PyValue::from_double(1234567.891), "_.2f", "1234567.891000"},
      {"1234567.891", PyValue::from_double(1234567.891), "15_.2f", " 1234567.891000"},
      {"1234567.891", PyValue::from_double(1234567.891), ",", "1,234,567.891"},
      {"2.5", PyValue::from_double(2.5), "-.2f", "2.500000"},
      {"2.5", PyValue::from_double(2.5), ".+2f", "2.50"},
      {"1234.5", PyValue::from_double(1234.5), "e", "1.234500e+03"},
      {"1234.5", PyValue::from_double(1234.5), "E", "1.234500e+03"},
      {"1234.5", PyValue::from_double(1234.5), ".2e", "1.23e+03"},
      {"0.000123", PyValue::from_double(0.000123), ".1e", "1.2e-04"},
      {"1e100", PyValue::from_double(1e100), ".0e", "1e+100"},
      {"-0.0", PyValue::from_double(-0.0), ".1e", "-0.0e+00"},
      {"-0.0", PyValue::from_double(-0.0), ".2f", "-0.00"},
      {"-0.001", PyValue::from_double(-0.001), ".2f", "-0.00"},
      {"0.125", PyValue::from_double(0.125), ".2f", "0.12"},
      {"0.375", PyValue::from_double(0.375), ".2f", "0.38"},
      {"1e22", PyValue::from_double(1e22), ".0f", "1" + std::string(22, '0')},
      {"0.25", PyValue::from_double(0.25), "%", "25.000000%"},
      {"0.25", PyValue::from_double(0.25), ".1%", "25.0%"},
      {"12345.6", PyValue::from_double(12345.6), ",.0%", "1,234,560%"},
      {"inf", PyValue::from_double(kInf), "%", "inf%"},
      {"inf", PyValue::from_double(kInf), "f", "inf"},
      {"inf", PyValue::from_double(kInf), "+f", "+inf"},
      {"inf", PyValue::from_double(kInf), "F", "inf"},
      {"-inf", PyValue::from_double(-kInf), "E", "-inf"},
      {"inf", PyValue::from_double(kInf), "08", "00000inf"},
      {"nan", PyValue::from_double(kNan), "e", "nan"},
      {"nan", PyValue::from_double(kNan), "+", "+nan"},
      {"nan", PyValue::from_double(kNan), "G", "nan"},
      {"1e20", PyValue::from_double(1e20), "G", "1e+20"},
      {"1e20", PyValue::from_double(1e20), "F", "100000000000000000000.000000"},
      {"2.5", PyValue::from_double(2.5), "d", "2.5"},
      {"2.5", PyValue::from_double(2.5), "fx", "2.5"},
      {"2.5", PyValue::from_double(2.5), "+x", "+2.5"},
      {"1.5e8", PyValue::from_double(1.5e8), "g", "1.5e+08"},
      {"1.5e8", PyValue::from_double(1.5e8), ",g", "1.5e+08"},
      {"1234567.0", PyValue::from_double(1234567.0), ",.10g", "1,234,567"},
      {"1234567.0", PyValue::from_double(1234567.0), ",", "1,234,567"},
      // An empty type with a precision counts significant figures.
      {"1.0", PyValue::from_double(1.0), ".3", "1"},
      {"2/3", PyValue::from_double(2.0 / 3.0), ".3", "0.667"},
      {"2/3", PyValue::from_double(2.0 / 3.0), "", "0.6666666666666666"},
      {"2/3", PyValue::from_double(2.0 / 3.0), "+.0", "+0.7"},
      {"1.5", PyValue::from_double(1.5), "1048577", "1.5"},
      {"1.5", PyValue::from_double(1.5), "xyz", "1.5"},
      {"1.5", PyValue::from_double(1.5), "#.3g", "1.5"},
      {"-1.5", PyValue::from_double(-1.5), "=+8.2f", "-   1.50"},
      {"1.5", PyValue::from_double(1.5), "*^+9.1f", "**+1.5***"},
      {"5e-324", PyValue::from_double(5e-324), ".3e", "4.941e-324"},
      // A type that is itself an align character is read again as a spec of its own.
      {"0.1+0.2", PyValue::from_double(0.1 + 0.2), "20<", " 0.30000000000000004"},
  });
}

TEST(FormatFloat, DigitsAreExact) {
  // The exact value of 0.1 has 55 significant digits after the point.
  EXPECT_EQ(format_fixed(0.1, 60, false), "0.100000000000000005551115123125782702118158340454101562500000");
  EXPECT_EQ(format_fixed(2.675, 2, false), "2.67");  // just below the tie
  EXPECT_EQ(format_fixed(1e16, 0, true), "10,000,000,000,000,000");
  EXPECT_EQ(format_fixed(-kInf, 2, true), "-inf");
  EXPECT_EQ(format_fixed(5e-324, 0, false), "0");
  // 0.5, 1.5 and 2.5 are exact ties and go to the even neighbour: 0, 2 and 2.
  EXPECT_EQ(format_float(0.5, ".0f"), "0");
  EXPECT_EQ(format_float(1.5, ".0f"), "2");
  EXPECT_EQ(format_float(2.5, ".0e"), "2e+00");
}

TEST(FormatFloat, HugePrecisionStaysBounded) {
  // 70000 is cut down to 65535 digits after the point; the other 2 characters are 1 and the point.
  const std::string f = format_float(1.0, ".70000f");
  EXPECT_EQ(f.size(), 2u + 65535u);
  EXPECT_EQ(f.substr(0, 4), "1.00");
  // This precision does not fit 64 bits, so parse_format_spec would refuse it, yet the float
  // formatter still reads it and applies the same cap. The last 4 characters are e+00.
  const std::string e = format_float(1.0, ".99999999999999999999e");
  EXPECT_EQ(e.size(), 2u + 65535u + 4u);
  EXPECT_EQ(format_float(1.0, ".99999999999999999999g"), "1");
}

TEST(FormatComplex, EachPartFormatted) {
  // The width applies to each part and not to the whole. A '+' is added between the parts when the
  // imaginary one brings no sign, so the +.1f spec yields a single plus in the middle.
  expect_cases({
      {"1+2j", PyValue::from_complex(1.0, 2.0), ".1f", "(1.0+2.0j)"},
      {"1-2j", PyValue::from_complex(1.0, -2.0), ".1f", "(1.0-2.0j)"},
      {"1+2j", PyValue::from_complex(1.0, 2.0), "5.1f", "(  1.0+  2.0j)"},
      {"1+2j", PyValue::from_complex(1.0, 2.0), "+.1f", "(+1.0+2.0j)"},
      {"1+2j", PyValue::from_complex(1.0, 2.0), "E", "(1.000000e+00+2.000000e+00j)"},
      {"inf-nan j", PyValue::from_complex(kInf, kNan), "f", "(inf+nanj)"},
  });
}

TEST(FormatFraction, ExactFixedPoint) {
  // Specs of the form .Nf or .+Nf are worked out on the fraction itself: 1/3 under .20f is twenty
  // threes, where the double gives 0.33333333333333331483. Ties go to even, 5/2 to 2 and 7/2 to 4,
  // and a negative value that rounds to zero keeps its sign. Other specs, such as 10.3f, go
  // through a double.
  expect_cases({
      {"1/3", fraction(1, 3), ".3f", "0.333"},
      {"5/2", fraction(5, 2), ".0f", "2"},
      {"7/2", fraction(7, 2), ".0f", "4"},
      {"-1/3", fraction(-1, 3), ".0f", "-0"},
      {"-1/2", fraction(-1, 2), ".0f", "-0"},
      {"-3/2", fraction(-3, 2), ".0f", "-2"},
      {"-1/1000", fraction(-1, 1000), ".2f", "-0.00"},
      {"-5/2", fraction(-5, 2), ".2f", "-2.50"},
      {"1/3", fraction(1, 3), ".20f", "0." + std::string(20, '3')},
      {"1/3", fraction(1, 3), ".123f", "0." + std::string(123, '3')},
      {"2/3", fraction(2, 3), ".+2f", "0.67"},
      {"1/3", fraction(1, 3), "10.3f", "     0.333"},
      {"1/3", fraction(1, 3), "+.3f", "+0.333"},
      {"1/3", fraction(1, 3), ".3F", "0.333"},
      {"1/3", fraction(1, 3), ".3e", "3.333e-01"},
      // Seventeen digits are not the exact form: the double's text is.
      {"1/3", fraction(1, 3), "." + std::string(15, '0') + "20f", "0.33333333333333331483"},
      {"1/3", fraction(1, 3), "g", "0.333333"},
  });
  // Beyond the double range the double path gives infinity, not an error.
  mpq_class huge(power(10, 400));
  const Result<std::string> r = py_format(make_fraction(huge), "e");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value(), "inf");
  // The exact path is not bound by the double range, so the same value prints its 401 digits.
  EXPECT_EQ(format_fraction_fixed(huge, ".1f"), "1" + std::string(400, '0') + ".0");
  // A width, a sign before the point, a grouping, F, a missing precision or type, a 17th digit or
  // trailing text each rule out the exact form.
  for (const char* spec : {"f", ".f", "5.2f", "+.2f", ",.2f", ".2F", ".2", ".12345678901234567f", ".2fx"})
    EXPECT_FALSE(format_fraction_fixed(mpq_class(1, 3), spec)) << spec;
}

TEST(PyFormat, OtherKinds) {
  expect_cases({
      {"str", make_str("abc"), "", "abc"},
      {"None", PyValue::none(), "", "None"},
      {"complex", PyValue::from_complex(1.0, 2.0), "", "(1+2j)"},
      {"fraction", fraction(1, 3), "", "1/3"},
      {"list", make_list({PyValue::from_int(1)}), "", "[1]"},
  });
  // Kinds that are not numbers accept the empty spec alone; even s on a str is refused.
  expect_errors({
      {"str", make_str("abc"), ">5", PyError::unsupported("format spec >5 for this value")},
      {"str", make_str("abc"), "s", PyError::unsupported("format spec s for this value")},
      {"None", PyValue::none(), "d", PyError::unsupported("format spec d for this value")},
      {"list", make_list({}), ".2f", PyError::unsupported("format spec .2f for this value")},
  });
  EXPECT_EQ(str_value_text(make_str("h\xC3\xA9")), "h\xC3\xA9");
  EXPECT_EQ(str_value_text(PyValue::from_int(3)), "");
}


TEST(AppendFormat, AgreesWithFormat) {
  // The in-place int text against format() itself, on random ints of every size, the word
  // limits, other kinds and specs that take the general path; a failure appends nothing.
  std::mt19937_64 rng(43);
  // The long literal is ten times INT64_MIN, a value beyond 64 bits.
  std::vector<PyValue> values = {PyValue::from_int(0),         PyValue::from_int(-1),
                                 PyValue::from_int(INT64_MAX), PyValue::from_int(INT64_MIN),
                                 PyValue::from_int(INT64_MIN + 1), PyValue::from_bool(true),
                                 PyValue::from_double(-0.0),   PyValue::from_double(2.5),
                                 int_from_bigint(mpz_class("-92233720368547758080")),
                                 make_fraction(mpq_class(-3, 4)), make_str("text")};
  for (int i = 0; i < 2000; ++i) {
    const int shift = static_cast<int>(rng() % 64);
    values.push_back(PyValue::from_int(static_cast<int64_t>(rng()) >> shift));
  }
  for (const PyValue& v : values) {
    // The empty spec on an int takes the direct route, the others go through py_format, and the
    // str value with a non-empty spec supplies the failures.
    for (const char* spec : {"", "d", ">6", "x", "q"}) {
      // Text already in the buffer shows that the result is appended and that a failure leaves it
      // alone.
      std::string out = "[";
      const PyStatus status = append_format(out, v, spec);
      const Result<std::string> expected = py_format(v, spec);
      ASSERT_EQ(status.ok(), expected.ok()) << py_repr(v) << " " << spec;
      if (expected.ok()) {
        EXPECT_EQ(out, "[" + *expected) << py_repr(v) << " " << spec;
      } else {
        EXPECT_EQ(out, "[");
        EXPECT_EQ(status.error(), expected.error());
      }
    }
  }
}

}  // namespace
}  // namespace zy::py
