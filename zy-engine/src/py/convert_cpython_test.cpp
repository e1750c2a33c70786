// int(), float() and Fraction() of texts and floats, checked against the reference
// interpreter on generated inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "py/convert.h"
#include "py/testing/cpython_run.h"
#include "pyfrac/fraction_text.h"

namespace zy::py {
namespace {

using testing::hex_text;

// The fixed seed repeats the same sequence on every run with the same library. Lengths run from 0
// to max_len inclusive, so empty texts occur too. The alphabet must not be empty, or size() - 1
// would wrap around.
std::vector<std::string> random_texts(uint32_t seed, const std::vector<std::string>& alphabet, int max_len,
                                      size_t count) {
  std::mt19937 rng(seed);
  std::vector<std::string> out;
  for (size_t i = 0; i < count; ++i) {
    std::string t;
    const int len = std::uniform_int_distribution<int>(0, max_len)(rng);
    for (int k = 0; k < len; ++k) t += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
    out.push_back(std::move(t));
  }
  return out;
}

// The names must match the strings the scripts print in their except branches. Messages are not
// compared, only the kind of error.
std::string error_name(const PyError& e) {
  switch (e.kind) {
    case PyErrorKind::Value: return "E:ValueError";
    case PyErrorKind::ZeroDivision: return "E:ZeroDivisionError";
    case PyErrorKind::Overflow: return "E:OverflowError";
    case PyErrorKind::Type: return "E:TypeError";
    default: return std::string("E:") + error_kind_name(e.kind);
  }
}

// Comparing bits rather than decimal text separates 0.0 from -0.0, which gives F:8000000000000000.
// NaNs are folded into one name, since their sign and payload may differ between the two sides.
std::string double_bits(double d) {
  if (d != d) return "F:nan";
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  char buf[24];
  std::snprintf(buf, sizeof buf, "F:%016llx", static_cast<unsigned long long>(bits));
  return buf;
}

// Float and fraction are tested first; whatever remains is read as an integer, so a word and a GMP
// integer of equal value print alike.
std::string show(const PyResult& r) {
  if (!r.ok()) return error_name(r.error());
  if (r->is_float()) return double_bits(r->float_value());
  if (r->is_fraction()) return "Q:" + r->fraction().get_num().get_str() + "/" + r->fraction().get_den().get_str();
  return "I:" + to_bigint(*r).get_str();
}

// Answers are paired with inputs by position, so the script has to print exactly one line per
// input, errors included.
void compare(const std::vector<std::string>& inputs, const std::vector<std::string>& got, const std::string& script) {
  std::vector<std::string> lines;
  // Hex keeps a text containing newlines or other white space on one input line.
  for (const auto& t : inputs) lines.push_back(hex_text(t));
  const std::vector<std::string> expected = testing::run_cpython(script, lines);
  // A fatal check, because the loop below indexes expected with the positions of inputs.
  ASSERT_EQ(expected.size(), inputs.size()) << "the reference interpreter did not answer every case";
  int failures = 0;
  // Stops after 20 mismatches so that one broken rule does not flood the log with thousands of
  // cases.
  for (size_t i = 0; i < inputs.size() && failures < 20; ++i) {
    if (got[i] != expected[i]) {
      ++failures;
      ADD_FAILURE() << "input '" << inputs[i] << "'\n  runtime:   " << got[i] << "\n  reference: " << expected[i];
    }
  }
}

constexpr const char* kIntScript = R"(
for line in lines:
    try: print('I:%d' % int(h(line)))
    except ValueError: print('E:ValueError')
)";

// The alphabet is small and the texts short, so valid numbers, misplaced signs and doubled
// underscores all turn up often. The fixed texts add what chance rarely builds, such as -2^63 and
// an integer too long for a word.
TEST(ConvertCPython, IntOfAsciiTexts) {
  std::vector<std::string> inputs =
      random_texts(7, {"0", "1", "7", "9", "_", "+", "-", " ", "\t", ".", "e", "x"}, 7, 4000);
  for (const char* t : {"0", "-0", "007", "1_000", " 42 ", "\n-12\f", "99999999999999999999999", "-9223372036854775808"})
    inputs.push_back(t);
  std::vector<std::string> got;
  for (const auto& t : inputs) got.push_back(show(py_int(make_str(t))));
  compare(inputs, got, kIntScript);
}

// The big-endian packing yields the same 16 hex digits that double_bits prints from the integer
// form of the bits.
constexpr const char* kFloatScript = R"(
import struct
for line in lines:
    try:
        v = float(h(line))
        print('F:nan' if v != v else 'F:' + struct.pack('>d', v).hex())
    except ValueError: print('E:ValueError')
)";

// The single letters let inf and nan arise by chance along with near misses. The fixed texts sit
// at the edges of the double range: 1e400 becomes infinity, 1e-400 becomes zero, and others lie at
// the smallest subnormal, just below the smallest normal and near the point where rounding passes
// the largest double.
TEST(ConvertCPython, FloatOfAsciiTexts) {
  std::vector<std::string> inputs = random_texts(
      11, {"0", "1", "5", "9", "_", "+", "-", " ", ".", "e", "E", "i", "n", "f", "a", "N", "I"}, 8, 4000);
  for (const char* t : {"inf", "-Infinity", "nan", "+nAn", "1e400", "1e-400", "0.1", "  2.5\n", "1_000.5",
                        "4.9406564584124654e-324", "179769313486231580793728971405301e276", "2.2250738585072011e-308"})
    inputs.push_back(t);
  std::vector<std::string> got;
  for (const auto& t : inputs) got.push_back(show(py_float(make_str(t))));
  compare(inputs, got, kFloatScript);
}

// The reference reduces its Fractions, so an unreduced result on the runtime side shows up as a
// mismatch: 6/8 must print as Q:3/4.
constexpr const char* kFractionScript = R"(
from fractions import Fraction
for line in lines:
    try:
        q = Fraction(h(line))
        print('Q:%d/%d' % (q.numerator, q.denominator))
    except ValueError: print('E:ValueError')
    except ZeroDivisionError: print('E:ZeroDivisionError')
)";

TEST(ConvertCPython, FractionOfAsciiTexts) {
  // No underscores: the reference accepts them between digits, this runtime does not.
  const std::vector<std::string> generated =
      random_texts(13, {"0", "1", "3", "8", "/", "+", "-", ".", "e", "E", " "}, 8, 6000);
  std::vector<std::string> inputs;
  std::vector<std::string> got;
  for (const auto& t : generated) {
    // A trial parse only finds the texts to leave out. Other errors stay in the list, because the
    // reference must raise the same kind for them.
    auto r = pyfrac::fraction_from_str(t);
    if (!r.ok() && r.error().kind == PyErrorKind::Unsupported) continue;  // exponents beyond 100000
    inputs.push_back(t);
    got.push_back(show(py_fraction(make_str(t))));
  }
  compare(inputs, got, kFractionScript);
}

TEST(ConvertCPython, FractionOfTextsAcrossTheWordLimit) {
  // Runs of digits around 19 and 20 long, where a numerator, a denominator or a scaled
  // decimal stops fitting a 64-bit word, with signs, points and small exponents.
  std::mt19937 rng(29);
  auto digits = [&rng](int lo, int hi) {
    std::string t;
    const int n = std::uniform_int_distribution<int>(lo, hi)(rng);
    // Three of the seven characters are 9, so long runs tend to lie high in their decade and cross
    // the word limits more often.
    for (int k = 0; k < n; ++k) t += "9990158"[rng() % 7];
    return t;
  };
  // Repeated empty entries act as weights: half of the texts get no sign, and three in eight of
  // those that draw an exponent get none.
  static const char* kSigns[] = {"", "", "-", "+"};
  static const char* kExponents[] = {"", "", "", "e1", "e-3", "e19", "E-20", "e0"};
  std::vector<std::string> inputs;
  std::vector<std::string> got;
  for (int n = 0; n < 6000; ++n) {
    std::string t = kSigns[rng() % 4];
    // The three shapes are a ratio, a decimal and a whole number. A length of 0 is allowed, so a
    // missing numerator, a missing denominator and a lone point are tried as well.
    switch (rng() % 3) {
      case 0: t += digits(0, 22) + "/" + digits(0, 22); break;
      case 1: t += digits(0, 21) + "." + digits(0, 21) + kExponents[rng() % 8]; break;
      default: t += digits(0, 22) + kExponents[rng() % 8]; break;
    }
    inputs.push_back(t);
    got.push_back(show(py_fraction(make_str(t))));
  }
  compare(inputs, got, kFractionScript);
}

// Each line carries two answers: a is the exact value of the double, b the value of its shortest
// text. For 0.1 these are 3602879701896397/36028797018963968 and 1/10.
constexpr const char* kFloatFractionScript = R"(
import struct
from fractions import Fraction
for line in lines:
    x = struct.unpack('>d', bytes.fromhex(line))[0]
    a, b = Fraction(x), Fraction(repr(x))
    print('Q:%d/%d Q:%d/%d' % (a.numerator, a.denominator, b.numerator, b.denominator))
)";

TEST(ConvertCPython, FractionOfFloats) {
  std::mt19937_64 rng(17);
  std::vector<double> xs = {0.1, 0.5, 1e-05, 1e16, -0.0, 5e-324, 1.7976931348623157e308, 123.456, -2.5e-300};
  while (xs.size() < 3000) {
    // Random bits spread the doubles over all exponents, which a uniform range of values would
    // not. Infinities and NaNs are skipped because they have no ratio.
    const uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) xs.push_back(d);
    // Short decimals too, where the shortest text and the exact value differ most visibly.
    xs.push_back(double(int64_t(rng() % 2000001) - 1000000) / 1000.0);
  }
  std::vector<std::string> lines;
  std::vector<std::string> got;
  for (double d : xs) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    char buf[20];
    // Zero padding matters: the script needs all 16 digits to unpack 8 bytes, most significant
    // first.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(bits));
    lines.push_back(buf);
    // The word "none" can never equal a reference line, so an absent result is reported as a
    // mismatch instead of being dereferenced.
    const std::optional<mpq_class> shortest = pyfrac::fraction_from_float(d);
    got.push_back(show(py_fraction(PyValue::from_double(d))) + " " +
                  (shortest ? "Q:" + shortest->get_num().get_str() + "/" + shortest->get_den().get_str() : "none"));
  }
  const std::vector<std::string> expected = testing::run_cpython(kFloatFractionScript, lines);
  // The loop repeats the logic of compare() because these lines are already hex bits, which
  // compare() would encode a second time.
  ASSERT_EQ(expected.size(), xs.size()) << "the reference interpreter did not answer every case";
  int failures = 0;
  for (size_t i = 0; i < xs.size() && failures < 20; ++i) {
    if (got[i] != expected[i]) {
      ++failures;
      ADD_FAILURE() << "float bits " << lines[i] << "\n  runtime:   " << got[i] << "\n  reference: " << expected[i];
    }
  }
}

}  // namespace
}  // namespace zy::py
