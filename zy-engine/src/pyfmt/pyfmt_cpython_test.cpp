// format() checked against the reference interpreter over grids of specs. The grids leave
// out the combinations where this runtime deliberately reads a spec differently (the zero
// flag beside an explicit align or a grouping, 'n' with grouping, the options that 'c'
// ignores and its left alignment, upper-case float types, an empty float type, a '-' sign outside alignment).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "num/testing/python_oracle.h"
#include "pyfmt/pyfmt.h"

namespace zy::py {
namespace {

// value_text and value have to denote the same number, since one side formats the text and the
// other the PyValue.
struct Probe {
  std::string value_text;  // as the reference reads it: decimal int or float.fromhex text
  PyValue value;
  std::string spec;
};

// One interpreter run for all probes: each line is format(value, spec), or "ERR:" and the message,
// in hexadecimal UTF-8 so that any character survives the pipe.
std::vector<std::string> reference_results(const std::vector<Probe>& probes, bool floats) {
  // Each input line is the value, a tab and the spec. Splitting at the first tab leaves later ones
  // in the spec, and the [:-1] drops the empty piece after the final newline, so the batch must
  // end with one. A refused format becomes a line too, which keeps results and probes in step.
  const std::string script = std::string("import sys\n") +
                             "for line in open(sys.argv[1], encoding='utf-8').read().split('\\n')[:-1]:\n"
                             "    v, s = line.split('\\t', 1)\n"
                             "    x = " + (floats ? "float.fromhex(v)" : "int(v)") + "\n"
                             "    try:\n"
                             "        r = format(x, s)\n"
                             "    except Exception as e:\n"
                             "        r = 'ERR:' + str(e)\n"
                             "    sys.stdout.write(r.encode('utf-8').hex() + '\\n')\n";
  std::vector<std::string> inputs;
  inputs.reserve(probes.size());
  for (const Probe& p : probes) inputs.push_back(p.value_text + '\t' + p.spec);
  std::vector<std::string> lines;
  for (const std::string& hex : testing::run_python_batch(script, inputs)) {
    std::string text;
    // Two hex digits make one byte: 2d31 turns into -1.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    lines.push_back(text);
  }
  return lines;
}

void compare_with_reference(const std::vector<Probe>& probes, bool floats) {
  const std::vector<std::string> expected = reference_results(probes, floats);
  // The loop indexes both lists by i, so a short reply must stop the function here.
  ASSERT_EQ(expected.size(), probes.size());
  int shown = 0;
  size_t mismatches = 0;
  for (size_t i = 0; i < probes.size(); ++i) {
    const Result<std::string> r = py_format(probes[i].value, probes[i].spec);
    // Errors are compared by message alone, under the same ERR: mark the script writes.
    const std::string got = r.ok() ? r.value() : "ERR:" + r.error().message;
    if (got == expected[i]) continue;
    ++mismatches;
    // Details are printed for the first 20 mismatches; the count below still covers them all, so a
    // broken grid does not flood the log.
    if (shown++ < 20)
      ADD_FAILURE() << "format(" << probes[i].value_text << ", '" << probes[i].spec << "'): got '" << got
                    << "', reference '" << expected[i] << "'";
  }
  EXPECT_EQ(mismatches, 0u) << "of " << probes.size() << " probes";
}

TEST(FormatCPython, IntegerSpecs) {
  std::vector<std::pair<std::string, PyValue>> values;
  for (int64_t v : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{42}, int64_t{-42}, int64_t{255}, int64_t{1234567},
                    int64_t{-1234567}, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
    values.emplace_back(std::to_string(v), PyValue::from_int(v));
  // These lie beyond 64 bits and are given as text, which mpz_class and Python's int() both read
  // exactly.
  for (const char* big : {"1180591620717411303424", "-1180591620717411303429", "1000000000000000000000000000007"})
    values.emplace_back(big, int_from_bigint(mpz_class(big)));
  std::vector<std::pair<std::string, PyValue>> chars;
  // The values straddle the limits of c: 0x10FFFF is the last code point, while 0x110000 and the
  // negatives compare error messages. Surrogates must stay out, because Python would format them
  // and then fail at encode('utf-8'), which sits outside the script's try.
  for (int64_t v : {0, 10, 65, 233, 0x20AC, 0x1F600, 0x10FFFF, 0x110000, -1, -65})
    chars.emplace_back(std::to_string(v), PyValue::from_int(v));

  std::vector<Probe> probes;
  for (const char* align : {"", "<", ">", "^", "=", "*<", "*>", "*^", "*=", "0>"})
    for (const char* sign : {"", "+", "-", " "})
      for (const char* alt : {"", "#"})
        for (const char* zero : {"", "0"})
          for (const char* width : {"", "1", "9", "27"})
            for (const char* group : {"", ",", "_"})
              for (const char* type : {"", "d", "n", "b", "o", "x", "X", "c"}) {
                const std::string t = type;
                if (*zero && (*align || *group)) continue;
                if (t == "n" && *group) continue;
                const std::string spec = std::string(align) + sign + alt + zero + width + group + type;
                if (t == "c") {
                  if (*sign || *alt || *group) continue;
                  if (!*align && !*zero && *width) continue;  // a character aligns left by default
                  for (const auto& [text, v] : chars) probes.push_back({text, v, spec});
                  continue;
                }
                for (const auto& [text, v] : values) probes.push_back({text, v, spec});
              }
  // Precision on an integer type and ',' with b, o, x or X are errors, so these rows check the
  // message texts.
  for (const char* spec : {".2", ".0d", "10.3x", ",x", ",b", ",o", ",X", "#,X"})
    for (const auto& [text, v] : values) probes.push_back({text, v, spec});
  compare_with_reference(probes, false);
}

// An int under the empty spec skips the spec reading and the padding: its text must be the
// general integer path's and the reference's for every width of value and both signs.
TEST(FormatCPython, EmptySpecOfWordSizedInts) {
  std::mt19937_64 rng(0x2112);
  std::vector<int64_t> xs = {0, 1, -1, 9, 10, -10, 99, 100, std::numeric_limits<int64_t>::max(),
                             std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min() + 1};
  // Shifting by 0 to 63 bits spreads the values over all lengths; unshifted draws would nearly all
  // have 18 or 19 digits. The right shift keeps the sign.
  for (int i = 0; i < 2000; ++i) xs.push_back(static_cast<int64_t>(rng()) >> (rng() % 64));
  std::vector<Probe> probes;
  for (int64_t x : xs) {
    probes.push_back({std::to_string(x), PyValue::from_int(x), ""});
    IntMagnitude m;
    m.negative = x < 0;
    // Unsigned subtraction gives 2^63 for the lowest int64_t, where -x would overflow.
    m.small = x < 0 ? 0 - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
    const Result<std::optional<std::string>> general = format_int(m, "");
    // Both levels are checked before the dereference below: no error, and no refusal.
    ASSERT_TRUE(general.ok() && general.value());
    EXPECT_EQ(py_format(PyValue::from_int(x), "").value(), *general.value()) << x;
  }
  compare_with_reference(probes, false);
}

// %a writes a finite double exactly, so float.fromhex gets back the same value, including the sign
// of -0.0. Infinities and NaN are spelt by hand, which drops a NaN's sign.
std::string hex_text(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", x);
  return buf;
}

TEST(FormatCPython, FloatSpecs) {
  // The list mixes exact ties (0.125, 2.5), values that carry into a new digit (99.5 under .0f
  // gives 100), both ends of the double range and the non-finite ones.
  std::vector<double> xs = {0.0,     -0.0,         0.125, 0.375, 1.5,  -2.5,       1234567.891,
                            1e22,    1e-7,         123456789.0,  0.1,  2.0 / 3.0,  -1e300,
                            5e-324,  1.7976931348623157e308,     9.995, 99.5, -0.0001, 0.5,
                            1e16,    123.456e-10,  std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  std::vector<Probe> probes;
  for (const char* align : {"", "<", ">", "^", "=", "*^", "0<"})
    for (const char* sign : {"", "+", "-", " "})
      for (const char* zero : {"", "0"})
        for (const char* width : {"", "14"})
          for (const char* group : {"", ","})
            for (const char* prec : {"", ".0", ".2", ".10", ".30"})
              for (const char* type : {"e", "f", "g", "%"}) {
                if (*zero && (*align || *group)) continue;
                const bool aligned = *align || *width || std::string(sign) == " ";
                // A '-' sign stays in the grid beside an align or a width: -14.2f is probed, -.2f
                // is not.
                if (std::string(sign) == "-" && !aligned) continue;
                const std::string spec = std::string(align) + sign + zero + width + group + prec + type;
                for (double x : xs) probes.push_back({hex_text(x), PyValue::from_double(x), spec});
              }
  compare_with_reference(probes, true);
}

TEST(FormatCPython, WorkedValues) {
  EXPECT_EQ(py_format(PyValue::from_double(1234567.891), ",.2f").value(), "1,234,567.89");
  EXPECT_EQ(py_format(PyValue::from_double(0.125), ".2f").value(), "0.12");
  EXPECT_EQ(py_format(PyValue::from_double(1.5), "+010.2f").value(), "+000001.50");
  EXPECT_EQ(py_format(PyValue::from_double(-0.0), ".1e").value(), "-0.0e+00");
}

}  // namespace
}  // namespace zy::py
