/*
 * Checks both directions of the border against expected text. Runtime values are written as
 * compact JSON and compared with a table, and inputs are converted and compared through py_repr.
 * The float layout gets two further checks: one against digits produced by a Python process, the
 * other against a second layout in this program that starts from float_repr. Both mix hand-picked
 * limits with random doubles from a fixed seed, so a failure can be repeated with the same
 * standard library.
 */
#include "py/json_border.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "num/number_text.h"
#include "py/testing/builtins_helpers.h"
#include "pyre/pyre.h"

namespace zy::py {
namespace {

using namespace zy::py::testing;

std::string js(const PyValue& v) { return json::write_compact(value_to_json(v)); }

TEST(ValueToJson, Table) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    PyValue v;
    std::string want;
  };
  // Several rows come in pairs on either side of a switch in the code: 1e15 and 1e16, 1e-5 and
  // 1e-6, 4300 and 4301 digits.
  const Case cases[] = {
      {"None", PyValue::none(), "null"},
      {"bools", L({B(true), B(false)}), "[true,false]"},
      {"ints", L({I(0), I(-12), I(INT64_MIN)}), "[0,-12,-9223372036854775808]"},
      {"2**100 keeps every digit", Big("1267650600228229401496703205376"), "1267650600228229401496703205376"},
      {"negative zero", F(-0.0), "0.0"},
      {"1e16", F(1e16), "1e+16"},
      {"1e15", F(1e15), "1000000000000000.0"},
      {"1e-5", F(1e-5), "0.00001"},
      {"1e-6", F(1e-6), "1e-6"},
      {"-1.5e-7", F(-1.5e-7), "-1.5e-7"},
      {"1.2345678901234568e+20", F(1.2345678901234568e+20), "1.2345678901234568e+20"},
      {"smallest subnormal", F(5e-324), "5e-324"},
      {"123.456", F(123.456), "123.456"},
      {"non-finite floats", L({F(NAN), F(inf), F(-inf)}), "[null,null,null]"},
      {"complex", PyValue::from_complex(1.0, 2.0), "{\"re\":1.0,\"im\":2.0}"},
      {"complex with a non-finite part", PyValue::from_complex(-0.0, NAN), "{\"re\":0.0,\"im\":null}"},
      {"Fraction 1/3", make_fraction(mpq_class(1, 3)), "0.3333333333333333"},
      {"str", S("a\"\xC3\xA9"), "\"a\\\"\xC3\xA9\""},
      {"tuple and set", T({Set({I(1), S("x")}), L({})}), "[[1,\"x\"],[]]"},
      {"int 1 and str 1 are one member", D({{I(1), S("first")}, {S("1"), S("second")}}), "{\"1\":\"second\"}"},
      {"dict keys through str", D({{F(0.5), I(1)}, {make_fraction(mpq_class(3, 1)), I(2)},
                                   {make_fraction(mpq_class(1, 2)), I(3)}, {PyValue::none(), I(4)}}),
       "{\"0.5\":1,\"3\":2,\"1/2\":3,\"None\":4}"},
      {"function", make_function([](std::span<const PyValue>) -> PyResult { return PyValue::none(); }), "null"},
      {"compiled pattern", make_pattern_value(*compile_pattern("a+")), "null"},
      {"Fraction beyond the float range", make_fraction(mpq_class(mpz_class(10) * mpz_class("1" + std::string(400, '0')))),
       "null"},
      {"4300 digits", int_from_bigint(mpz_class("1" + std::string(4299, '0'))), "1" + std::string(4299, '0')},
      {"4301 digits", int_from_bigint(mpz_class("1" + std::string(4300, '0'))), "null"},
  };
  // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it; c.what names the
  // row.
  for (const Case& c : cases) EXPECT_EQ(js(c.v), c.want) << c.what;
}

// Every double's text against an independent layout of the reference's shortest digits.
TEST(ValueToJson, FloatTextMatchesReferenceDigits) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mant(1.0, 10.0);
  // The exponents run past both ends of the double range on purpose: the low end yields subnormals
  // and zeros, the high end infinities, which are dropped below.
  std::uniform_int_distribution<int> ex(-330, 310);
  std::vector<double> xs = {1e-5, 9.999999999999999e-6, 1e16, 9999999999999998.0, 0.1, 1.0, 100.0, 5e-324,
                            2.2250738585072014e-308, 1.7976931348623157e308, 123456789012345.6, 0.00012};
  for (int i = 0; i < 2000; ++i) {
    double x = mant(rng) * std::pow(10.0, ex(rng));
    // Every fourth a finished result, whose digits come from the 12-digit rounding.
    if (i % 4 == 0) x = num::round_to_12_digits(x);
    // Odd i are negated. The rounded values have i divisible by 4, so they stay positive.
    if (std::isfinite(x)) xs.push_back(i % 2 ? -x : x);
  }
  // A writable array, because mkstemp replaces the X characters in place with the name it chose.
  char in_path[] = "/tmp/zy_json_float_XXXXXX";
  ASSERT_GE(mkstemp(in_path), 0);
  {
    // The inner block closes the stream, so everything is on disk before the script opens the
    // file.
    std::ofstream out(in_path);
    char buf[64];
    for (double x : xs) {
      // %a writes the double exactly in hexadecimal, and float.fromhex reads it back without
      // rounding, so both sides work on the same bits.
      std::snprintf(buf, sizeof buf, "%a\n", x);
      out << buf;
    }
  }
  // The script finds the exponent of the first digit from the normalized decimal: 123.456 has
  // digits 123456 and exp = -3, so e = -3 + 6 - 1 = 2. Adding 0.0 turns -0.0 into 0.0, as
  // json_float_text does.
  const std::string script =
      "import sys\n"
      "from decimal import Decimal\n"
      "for line in open(sys.argv[1]):\n"
      "    x = float.fromhex(line) + 0.0\n"
      "    sign, digits, exp = Decimal(repr(abs(x))).normalize().as_tuple()\n"
      "    d = ''.join(map(str, digits))\n"
      "    e = exp + len(d) - 1\n"
      "    if -5 <= e < 16:\n"
      "        t = format(Decimal(repr(abs(x))), 'f')\n"
      "        if '.' not in t: t += '.0'\n"
      "    else:\n"
      "        t = d[0] + ('.' + d[1:] if len(d) > 1 else '') + 'e' + ('-' if e < 0 else '+') + str(abs(e))\n"
      "    print(('-' if x < 0 else '') + t)\n";
  const std::string py_path = std::string(in_path) + ".py";
  // The temporary stream is closed at the end of this statement, so the script is complete before
  // popen starts it.
  std::ofstream(py_path) << script;
  FILE* p = popen((std::string(QUORLEN_PYTHON) + " " + py_path + " " + in_path).c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[512];
  size_t k = 0;
  // The script prints one line for each input in order, so line k belongs to xs[k].
  while (std::fgets(line, sizeof line, p) && k < xs.size()) {
    std::string want(line);
    while (!want.empty() && (want.back() == '\n' || want.back() == '\r')) want.pop_back();
    EXPECT_EQ(json_float_text(xs[k]), want) << std::hexfloat << xs[k];
    ++k;
  }
  pclose(p);
  std::remove(in_path);
  std::remove(py_path.c_str());
  // Without this, a script that failed to start or stopped early would pass, since only the lines
  // received are compared.
  EXPECT_EQ(k, xs.size());
}

namespace {

// The text route the writer's layout is defined by: repr's digits, re-read and laid out.
std::string json_text_via_repr(double x) {
  std::string r = num::float_repr(x + 0.0);
  std::string sign;
  if (r[0] == '-') {
    sign = "-";
    r.erase(0, 1);
  }
  long exp10 = 0;
  if (const size_t e = r.find('e'); e != std::string::npos) {
    // strtol takes either sign, so "e+16" and "e-06" need no separate handling. Cutting r
    // afterwards leaves only the mantissa.
    exp10 = std::strtol(r.c_str() + e + 1, nullptr, 10);
    r.resize(e);
  }
  std::string digits = r;
  // Without a dot the point stands after the last digit: "1e+16" leaves r = "1" and point = 1, so
  // e = 16 + 1 - 1 = 16.
  long point = static_cast<long>(r.size());
  if (const size_t dot = r.find('.'); dot != std::string::npos) {
    digits = r.substr(0, dot) + r.substr(dot + 1);
    point = static_cast<long>(dot);
  }
  const size_t lead = digits.find_first_not_of('0');
  // Only zeros were found, so there is no leading digit to lay out.
  if (lead == std::string::npos) return "0.0";
  digits.erase(0, lead);
  point -= static_cast<long>(lead);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const long e = exp10 + point - 1;
  const auto n = static_cast<long>(digits.size());
  if (e >= -5 && e < 16) {
    if (e < 0) return sign + "0." + std::string(static_cast<size_t>(-e - 1), '0') + digits;
    if (n > e + 1) return sign + digits.substr(0, static_cast<size_t>(e + 1)) + "." + digits.substr(static_cast<size_t>(e + 1));
    return sign + digits + std::string(static_cast<size_t>(e + 1 - n), '0') + ".0";
  }
  return sign + digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + (e < 0 ? "e-" : "e+") +
         std::to_string(std::labs(e));
}

}  // namespace

// The direct layout against the text route over a million doubles: random bit patterns,
// values either side of the plain range, where the layout has its branches, and decimals
// of 1 to 17 digits over the whole range (those of 12 digits or fewer take the digits of
// the rounding, the others must not).
TEST(ValueToJson, FloatTextEqualsTextRoute) {
  std::mt19937_64 rng(29);
  for (double x : {1e-5, 9.999999999999999e-6, 1e16, 9999999999999998.0, 5e-324, -0.0, 1e15, 123.0, -1e22})
    EXPECT_EQ(json_float_text(x), json_text_via_repr(x)) << std::hexfloat << x;
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> decade(-8, 18);
  for (int i = 0; i < 1000000; ++i) {
    double x = 0.0;
    if (i % 3 == 0) {
      // Any bit pattern may come up, including infinities and NaNs, which the finite check below
      // skips.
      x = std::bit_cast<double>(rng());
    } else if (i % 3 == 1) {
      // From 1e-8 to just under 1e19, which spans both ends of the plain range, 1e-5 and 1e16.
      x = mantissa(rng) * std::pow(10.0, decade(rng));
    } else {
      char text[40];
      // The shift clears the sign bit, so this third of the samples has no negative values. A
      // precision of 0 to 16 gives 1 to 17 significant digits. Infinite or NaN patterns come back
      // from strtod as such and are skipped.
      const double wide = std::bit_cast<double>(rng() >> 1);
      std::snprintf(text, sizeof text, "%.*e", static_cast<int>(rng() % 17), wide);
      x = std::strtod(text, nullptr);
    }
    if (!std::isfinite(x)) continue;
    const std::string direct = json_float_text(x);
    const std::string via_text = json_text_via_repr(x);
    if (direct != via_text) {
      ADD_FAILURE() << std::hexfloat << x << ": " << direct << " vs " << via_text;
      // Stops at the first mismatch, as a broken layout could otherwise report hundreds of
      // thousands of lines.
      break;
    }
  }
}

// Comparing repr text checks the kinds along with the values: 1.0 differs from 1, quotes mark a
// str, and round brackets tell a tuple from a list.
TEST(ValueFromInput, EveryVariant) {
  using namespace eng::coerced;
  struct Case {
    const char* what;
    eng::CoercedValue in;
    std::string want;
  };
  const Case cases[] = {
      {"float", Float{0.25}, "0.25"},
      {"int", Int{-7}, "-7"},
      {"text", Text{"a b"}, "'a b'"},
      {"bool", Bool{true}, "True"},
      {"empty vector", Vector{}, "[]"},
      {"vector", Vector{{1.0, 2.5}}, "[1.0, 2.5]"},
      {"one-row matrix", Matrix{{{1.0, 2.0}}}, "[[1.0, 2.0]]"},
      {"unweighted edge", Edges{{{"A", "B", std::nullopt}}}, "[('A', 'B')]"},
      {"weighted edges", Edges{{{"A", "B", 4.0}, {"B", "C", 0.5}}}, "[('A', 'B', 4.0), ('B', 'C', 0.5)]"},
  };
  for (const Case& c : cases) EXPECT_EQ(py_repr(value_from_input(c.in)), c.want) << c.what;
  // A whole number in a vector must stay a float and not turn into an int.
  EXPECT_EQ(value_from_input(Vector{{1.0}}).list().items[0].kind(), Kind::Float);
}

}  // namespace
}  // namespace zy::py
