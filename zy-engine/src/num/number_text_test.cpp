#include "num/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "num/testing/python_oracle.h"

namespace zy::num {
namespace {

TEST(FloatRepr, WorkedValues) {
  const std::pair<double, const char*> cases[] = {
      {0.1, "0.1"},          {1e-4, "0.0001"},          {1e-5, "1e-05"},     {1e15, "1000000000000000.0"},
      {1e16, "1e+16"},       {-2.5, "-2.5"},            {5e-324, "5e-324"},  {0.001, "0.001"},
      {12345.678, "12345.678"}, {100.0, "100.0"},       {1.0, "1.0"},        {1.5e-5, "1.5e-05"},
      {1e-100, "1e-100"},    {0.0, "0.0"},              {-0.0, "-0.0"},      {HUGE_VAL, "inf"},
      {-HUGE_VAL, "-inf"},   {NAN, "nan"},              {-NAN, "nan"},       {1.7976931348623157e308, "1.7976931348623157e+308"},
      {123456789012345680.0, "1.2345678901234568e+17"}, {0.30000000000000004, "0.30000000000000004"},
  };
  for (const auto& [x, want] : cases) EXPECT_EQ(float_repr(x), want);
}

TEST(FormatSig, WorkedValues) {
  struct Case {
    double x;
    int n;
    const char* want;
  };
  const Case cases[] = {
      {9.9996, 4, "10"},       {0.0001, 6, "0.0001"},   {0.00001, 6, "1e-05"},     {123456, 6, "123456"},
      {1234567, 6, "1.23457e+06"}, {-0.0, 6, "-0"},     {0.0, 6, "0"},             {0.5, 0, "0.5"},
      {123456789, 4, "1.235e+08"}, {0.00001234, 6, "1.234e-05"}, {0.001234, 6, "0.001234"},
      {1234.5, 6, "1234.5"},   {100, 6, "100"},         {2.5, 1, "2"},             {3.5, 1, "4"},
      {0.125, 2, "0.12"},      {-HUGE_VAL, 6, "-inf"},  {NAN, 3, "nan"},           {1e22, 17, "1e+22"},
      {0.5, -3, "0.5"},        {9.5, 1, "1e+01"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_sig(c.x, c.n), c.want) << c.x << " " << c.n;

  // Precision far beyond 17 digits writes the exact binary value.
  EXPECT_EQ(format_sig(0.1, 60), "0.1000000000000000055511151231257827021181583404541015625");
  EXPECT_EQ(format_sig(0x1p-1074, 800).size(), 757u);
}

// repr and '.{n}g' for n = 1..17 of the reference interpreter on raw bit patterns and the
// classes where shortest and rounded output go wrong: zeros, subnormals, powers of ten and
// their neighbours, decimal halfway cases, extremes and non-finite values.
TEST(NumberText, AgreesWithReferenceInterpreter) {
  std::mt19937_64 rng(0x3104);
  std::vector<double> xs;
  for (int i = 0; i < 100000; ++i) xs.push_back(std::bit_cast<double>(rng()));
  for (double x : {0.0, -0.0, HUGE_VAL, -HUGE_VAL, std::nan(""), -std::nan(""), 0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp-1023,
                   1.7976931348623157e308, 2.2250738585072014e-308, 4.9406564584124654e-324, 9.8813129168249309e-324}) {
    xs.push_back(x);
  }
  for (int i = 0; i < 2000; ++i) xs.push_back(std::bit_cast<double>(rng() & 0x800fffffffffffffull));  // subnormals
  for (int e = -323; e <= 308; ++e) {
    const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
    xs.insert(xs.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL), -p});
  }
  // Exact decimal ties at every precision: k + 0.5 scaled by powers of two stays exact.
  std::uniform_int_distribution<int64_t> digits(1, 99999999);
  for (int i = 0; i < 4000; ++i) {
    const double tie = (static_cast<double>(digits(rng)) + 0.5) * std::ldexp(1.0, (i % 40) - 20);
    xs.insert(xs.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, HUGE_VAL)});
  }
  // Short decimals (they print with few digits and carry when rounded).
  for (int i = 0; i < 4000; ++i) {
    const double d = static_cast<double>(digits(rng) % 100000) * std::pow(10.0, (i % 30) - 15);
    xs.push_back(i % 2 ? d : -d);
    xs.push_back(9.999999999999999 * std::pow(10.0, (i % 60) - 30));
  }

  std::vector<std::string> lines;
  lines.reserve(xs.size());
  for (double x : xs) lines.push_back(zy::testing::hex_bits(x));
  const std::string script = R"PY(
import struct, sys
out = []
for line in open(sys.argv[1]):
    x = struct.unpack('<d', bytes.fromhex(line.strip())[::-1])[0]
    out.append(' '.join([repr(x)] + [format(x, '.%dg' % n) for n in range(1, 18)]))
print('\n'.join(out))
)PY";
  const std::vector<std::string> expected = zy::testing::run_python_batch(script, lines);
  ASSERT_EQ(expected.size(), xs.size());

  int mismatches = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    std::string got = float_repr(xs[i]);
    for (int n = 1; n <= 17; ++n) got += " " + format_sig(xs[i], n);
    if (got != expected[i] && ++mismatches <= 5) {
      ADD_FAILURE() << lines[i] << "\n  ours: " << got << "\n  reference: " << expected[i];
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << xs.size();
}

TEST(RoundTo12Digits, WorkedValues) {
  const std::pair<double, double> cases[] = {
      {0.1 + 0.2, 0.3},  {1e-20, 1e-20},           {2.0 / 3.0, 0.666666666667}, {-2.0 / 3.0, -0.666666666667},
      {1e34, 1e34},      {123456789012.5, 123456789012.0}, {123456789013.5, 123456789014.0},
      {9.9999999999996, 10.0}, {1.7976931348623157e308, 1.79769313486e308}, {5e-324, 5e-324},
  };
  for (const auto& [x, want] : cases) EXPECT_EQ(round_to_12_digits(x), want) << x;
  EXPECT_TRUE(std::signbit(round_to_12_digits(-0.0)));
  EXPECT_EQ(round_to_12_digits(0.0), 0.0);
  EXPECT_EQ(round_to_12_digits(-HUGE_VAL), -HUGE_VAL);
  EXPECT_TRUE(std::isnan(round_to_12_digits(NAN)));
}

// The arithmetic route must give the text route's double to the bit: random doubles of
// every size, and the hard cases of the scaling (exact ties of the twelfth digit, their
// neighbours, powers of ten and the ends of the range the arithmetic takes).
TEST(RoundTo12Digits, SameDoubleAsTheTextRoute) {
  std::mt19937_64 rng(0x12d1);
  std::vector<double> xs;
  xs.reserve(1'100'000);
  for (int i = 0; i < 300000; ++i) xs.push_back(std::bit_cast<double>(rng()));
  std::uniform_real_distribution<double> decade(-13.0, 36.0);
  for (int i = 0; i < 500000; ++i) {
    const double x = std::pow(10.0, decade(rng));
    xs.push_back(i % 2 ? x : -x);
  }
  // Exact ties: y = D + 1/2 with twelve-digit D, scaled to x = y / 10^m, kept where exact.
  std::uniform_int_distribution<int64_t> twelve(100000000000, 999999999999);
  for (int i = 0; i < 60000; ++i) {
    const int m = i % 18;
    int64_t five_m = 1;
    for (int k = 0; k < m; ++k) five_m *= 5;
    // 2D + 1 must be a multiple of 5^m for y / 10^m to be a dyadic number.
    int64_t odd = 2 * twelve(rng) + 1;
    odd -= odd % (2 * five_m);
    odd += five_m;
    if (odd < 200000000001 || odd > 1999999999999) continue;
    const double tie = std::ldexp(static_cast<double>(odd / five_m), -(m + 1));
    xs.insert(xs.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, HUGE_VAL)});
  }
  // Ties above the exact powers: thirteen-digit integers ending in 5, times 10^k.
  for (int i = 0; i < 40000; ++i) {
    const double tie = static_cast<double>(twelve(rng) * 10 + 5) * std::pow(10.0, i % 9);
    xs.insert(xs.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, HUGE_VAL)});
  }
  for (int e = -20; e <= 40; ++e) {
    const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
    const double nines = std::strtod(("9.999999999995e" + std::to_string(e)).c_str(), nullptr);
    xs.insert(xs.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL), nines, std::nextafter(nines, 0.0),
                         std::nextafter(nines, HUGE_VAL)});
  }

  int mismatches = 0;
  for (const double x : xs) {
    if (x == 0.0 || !std::isfinite(x)) continue;
    const double want = *parse_float_literal(format_sig(x, 12));
    const double got = round_to_12_digits(x);
    if (std::bit_cast<uint64_t>(got) != std::bit_cast<uint64_t>(want) && ++mismatches <= 5) {
      ADD_FAILURE() << zy::testing::hex_bits(x) << " (" << format_sig(x, 17) << "): " << format_sig(got, 17)
                    << " instead of " << format_sig(want, 17);
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << xs.size();
  EXPECT_GT(xs.size(), 1'000'000u);
}

// Roundings are remembered on the thread: asking again, after other values have taken
// the places, and asking for a rounded value's digits, give what a first ask gives.
TEST(RoundTo12Digits, RepeatedAsksAgree) {
  std::mt19937_64 rng(0x3e30);
  std::uniform_real_distribution<double> decade(-30.0, 30.0);
  std::vector<double> xs;
  for (int i = 0; i < 4000; ++i) xs.push_back((i % 2 ? -1.0 : 1.0) * std::pow(10.0, decade(rng)));
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t i = 0; i < xs.size(); ++i) {
      // Walk in a different order each pass, so that earlier asks sit in the places.
      const double x = xs[pass == 1 ? xs.size() - 1 - i : (i * 7919) % xs.size()];
      const double want = *parse_float_literal(format_sig(x, 12));
      const double got = round_to_12_digits(x);
      ASSERT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want)) << format_sig(x, 17);
      // Digits come from the arithmetic route, which covers 1e-11 .. 1e34.
      const std::optional<TwelveDigitDecimal> digits = as_twelve_digit_decimal(std::fabs(got));
      if (std::fabs(got) < 1e-10 || std::fabs(got) > 1e30) continue;
      ASSERT_TRUE(digits.has_value()) << format_sig(x, 17);
      // The digits and exponent read back as the rounded value.
      const std::string text = std::to_string(digits->digits) + "e" + std::to_string(digits->exponent - 11);
      EXPECT_EQ(*parse_float_literal(text), std::fabs(got)) << text;
    }
  }
}

TEST(PreciseLog10, WorkedValues) {
  EXPECT_EQ(precise_log10(1000.0), 3.0);
  EXPECT_EQ(precise_log10(0.001), -3.0);
  EXPECT_EQ(precise_log10(1e300), 300.0);
  EXPECT_EQ(precise_log10(0x1p-1074), -323.3062153431158);
  EXPECT_EQ(precise_log10(1.0), 0.0);
  EXPECT_EQ(precise_log10(10.0), 1.0);
  EXPECT_EQ(precise_log10(0.0), -HUGE_VAL);
  EXPECT_EQ(precise_log10(-0.0), -HUGE_VAL);
  EXPECT_TRUE(std::isnan(precise_log10(-1.0)));
  EXPECT_TRUE(std::isnan(precise_log10(-HUGE_VAL)));
  EXPECT_TRUE(std::isnan(precise_log10(-NAN)));
  EXPECT_EQ(precise_log10(HUGE_VAL), HUGE_VAL);
  EXPECT_TRUE(std::isnan(precise_log10(NAN)));
  // Every power of ten that is a double comes out as its exponent.
  for (int e = -22; e <= 22; ++e) EXPECT_EQ(precise_log10(std::stod("1e" + std::to_string(e))), e) << e;
}

TEST(ParseFloatLiteral, Accepted) {
  const std::pair<const char*, double> cases[] = {
      {"  2.5  ", 2.5},     {"+7", 7.0},         {"-1e-3", -0.001},   {"1_000.5", 1000.5},   {"1.", 1.0},
      {".5", 0.5},          {"1e5", 1e5},        {"1E+05", 1e5},      {"0.000", 0.0},        {"1e400", HUGE_VAL},
      {"1e-400", 0.0},      {"-1e400", -HUGE_VAL}, {"inf", HUGE_VAL}, {"+Infinity", HUGE_VAL}, {"-inf", -HUGE_VAL},
      {"-INF", -HUGE_VAL},  {"1_0e1_0", 1e11},   {"0.1", 0.1},        {"\t\n 42\r", 42.0},   {"\xC2\xA0" "3\xE3\x80\x80", 3.0},
      {"\xE2\x80\xA8" "8\xC2\x85", 8.0}, {"2.4703282292062328e-324", 5e-324},   {"2.4703282292062327e-324", 0.0},
      {"1.7976931348623159e308", HUGE_VAL}, {"0.00000000001e400", HUGE_VAL}, {"1e-99999999999999999999", 0.0},
      {"000123", 123.0},
  };
  for (const auto& [text, want] : cases) {
    const auto got = parse_float_literal(text);
    ASSERT_TRUE(got.has_value()) << '"' << text << '"';
    EXPECT_EQ(std::bit_cast<uint64_t>(*got), std::bit_cast<uint64_t>(want)) << '"' << text << '"';
  }
  const auto minus_zero = parse_float_literal("-0");
  ASSERT_TRUE(minus_zero.has_value());
  EXPECT_TRUE(std::signbit(*minus_zero));
  for (const char* text : {"nan", "-nan", "NaN", " +NAN "}) {
    const auto got = parse_float_literal(text);
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_TRUE(std::isnan(*got));
    EXPECT_FALSE(std::signbit(*got)) << text;  // a NaN literal is positive whatever its sign
  }
}

TEST(ParseFloatLiteral, Rejected) {
  for (const char* text : {"1__0", "_1", "1_", "1_.5", "1._5", "1e_5", "infinit", "nanx", "0x10", "1,5", "1 000", "",
                           "   ", "+", "-", "+-5", "--5", "1e", "1e+", ".", "1.2.3", "1-2", "e5", "1e5.5", "E5", "in_f",
                           "\xE2\x88\x92" "5", "\xD9\xA1", "1\xC2", "5\xE2\x80", "1e5e5", "+.e1", "inf inity",
                           "\x1f" "8", "8\x1c", "\xE2\x80\x8B" "1"}) {
    EXPECT_FALSE(parse_float_literal(text).has_value()) << '"' << text << '"';
  }
}

// float(str) of the reference interpreter on short strings over the alphabet of literals,
// so that every combination of sign, point, exponent, underscore and space is exercised.
TEST(ParseFloatLiteral, AgreesWithReferenceFloat) {
  std::mt19937_64 rng(0x3122);
  const std::string alphabet = "0123456789_.eE+- 1_5.";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 9);
  std::vector<std::string> texts;
  for (int i = 0; i < 60000; ++i) {
    std::string t;
    for (int n = length(rng); n > 0; --n) t.push_back(alphabet[pick(rng)]);
    texts.push_back(t);
  }
  std::vector<std::string> lines;
  for (const std::string& t : texts) {
    std::string hex;
    for (unsigned char c : t) hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
    lines.push_back(hex);
  }
  const std::string script = R"PY(
import struct, sys
out = []
for line in open(sys.argv[1]):
    try:
        v = float(bytes.fromhex(line.strip()).decode())
        out.append(bytes(reversed(struct.pack('<d', v))).hex())
    except ValueError:
        out.append('-')
print('\n'.join(out))
)PY";
  const std::vector<std::string> expected = zy::testing::run_python_batch(script, lines);
  ASSERT_EQ(expected.size(), texts.size());
  int mismatches = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto got = parse_float_literal(texts[i]);
    const std::string ours = got ? zy::testing::hex_bits(*got) : "-";
    if (ours != expected[i] && ++mismatches <= 5) {
      ADD_FAILURE() << '"' << texts[i] << "\": ours " << ours << ", reference " << expected[i];
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace zy::num
