// Operators, comparisons and repr against the reference interpreter on random operands,
// where the runtime follows CPython. One interpreter run checks every case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "py/arith.h"
#include "py/compare.h"
#include "py/repr.h"
#include "py/testing/values.h"

namespace zy::py {
namespace {

using namespace testing;

// A Python expression that evaluates to the same value.
std::string py_src(const PyValue& v) {
  // Large enough for the longest double: -0x1.fffffffffffffp+1023 has 24 characters, 41 with the
  // fromhex call around it.
  char buf[64];
  switch (v.kind()) {
    case Kind::None: return "None";
    case Kind::Bool: return v.bool_value() ? "True" : "False";
    case Kind::Int:
    case Kind::BigInt: return "(" + to_bigint(v).get_str() + ")";
    case Kind::Float: {
      const double d = v.float_value();
      if (std::isnan(d)) return "float('nan')";
      if (std::isinf(d)) return d > 0 ? "float('inf')" : "float('-inf')";
      // Hex digits carry the exact bits, so no decimal rounding enters the operand; -0.0 is
      // written -0x0p+0 and keeps its sign.
      std::snprintf(buf, sizeof buf, "float.fromhex('%a')", d);
      return buf;
    }
    case Kind::Complex:
      // Goes through complex() with two parts, since adding a real and an imaginary literal could
      // turn a -0.0 part into 0.0.
      return "complex(" + py_src(F(v.complex_value().re)) + ", " + py_src(F(v.complex_value().im)) + ")";
    case Kind::Fraction:
      return "Fraction(" + v.fraction().get_num().get_str() + ", " + v.fraction().get_den().get_str() + ")";
    case Kind::Str: {
      std::string hex;
      // Hex keeps tabs and newlines in a text from splitting the tab-separated line it travels in:
      // an l followed by a newline becomes 6c0a. The loop variable must be unsigned, as a negative
      // char would print as eight digits, ffffffc3 for c3.
      for (unsigned char c : v.str()) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        hex += buf;
      }
      return "bytes.fromhex('" + hex + "').decode()";
    }
    case Kind::List:
    case Kind::Tuple:
    case Kind::Set: {
      const ValueVec& items =
          v.is_list() ? v.list().items : (v.is_tuple() ? v.tuple().items : v.set().items);
      std::string s = v.is_list() ? "[" : (v.is_tuple() ? "(" : "{");
      // The comma after the last item is legal in all three brackets, and it is what makes (1, ) a
      // tuple instead of a parenthesized 1.
      for (const PyValue& x : items) s += py_src(x) + ", ";
      // Empty braces would evaluate to a dict.
      if (v.is_set() && items.empty()) return "set()";
      return s + (v.is_list() ? "]" : (v.is_tuple() ? ")" : "}"));
    }
    case Kind::Dict: {
      std::string s = "{";
      for (const auto& [k, x] : v.dict().items) s += py_src(k) + ": " + py_src(x) + ", ";
      return s + "}";
    }
    default: return "None";
  }
}

// Collects cases first and asks Python about them all at once in check(), which a test must call
// last or nothing is compared. The three vectors grow together: index i is one case and also the
// i-th line of Python's output.
struct Oracle {
  std::vector<std::string> lines;     // tab-separated: repr <expr> | op <a> <b>
  std::vector<std::string> ours;      // our answer for each line
  std::vector<std::string> labels;

  void repr(const PyValue& v) {
    lines.push_back("repr\t" + py_src(v));
    ours.push_back(py_repr(v));
    labels.push_back("repr " + py_src(v));
  }
  // The name must be a key of ops in the script of check(). Another one raises KeyError there,
  // which ends the script with a nonzero status and fails the whole run.
  void op(const char* name, const PyValue& a, const PyValue& b, const std::string& result) {
    lines.push_back(std::string(name) + "\t" + py_src(a) + "\t" + py_src(b));
    ours.push_back(result);
    labels.push_back(py_src(a) + " " + name + " " + py_src(b));
  }
  void binary(const char* name, PyResult (*fn)(const PyValue&, const PyValue&), const PyValue& a,
              const PyValue& b) {
    // Errors become text too: py_error_debug gives ZeroDivision and Overflow bare, the same words
    // the script prints for the two exceptions it catches. Operands that raise anything else in
    // Python, such as a TypeError, stop the script, so tests must leave them out.
    const PyResult r = fn(a, b);
    op(name, a, b, r.ok() ? py_repr(*r) : py_error_debug(r.error()));
  }
  void boolean(const char* name, const Result<bool>& r, const PyValue& a, const PyValue& b) {
    op(name, a, b, r.ok() ? (*r ? "True" : "False") : py_error_debug(r.error()));
  }

  void check() {
    char path[] = "/tmp/quorlen-ops-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
      // The inner scope flushes and closes the stream before the script opens the file.
      std::ofstream out(path);
      for (const auto& l : lines) out << l << "\n";
    }
    // Prints one line for each input line, be it a value or a caught error, so that check() can
    // pair them by position. Python's repr escapes newlines, so a str never spreads over two
    // lines.
    const std::string script =
        "import sys, operator\n"
        "from fractions import Fraction\n"
        "ops = {'+': operator.add, '-': operator.sub, '*': operator.mul, '/': operator.truediv,\n"
        "       '//': operator.floordiv, '%': operator.mod, '**': operator.pow,\n"
        "       '<': operator.lt, '<=': operator.le, '==': operator.eq}\n"
        "for line in open(sys.argv[1]):\n"
        "    f = line.rstrip('\\n').split('\\t')\n"
        "    try:\n"
        "        if f[0] == 'repr':\n"
        "            print(repr(eval(f[1])))\n"
        "        else:\n"
        "            print(repr(ops[f[0]](eval(f[1]), eval(f[2]))))\n"
        "    except ZeroDivisionError:\n"
        "        print('ZeroDivision')\n"
        "    except OverflowError:\n"
        "        print('Overflow')\n";
    const std::string cmd = std::string(QUORLEN_PYTHON) + " -c \"" + escape_for_shell(script) + "\" " + path;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // The pipe is read to its end first, since the child could otherwise block on a full one. A
    // nonzero status means the script stopped early, for instance on an uncaught exception.
    ASSERT_EQ(pclose(p), 0);
    std::remove(path);
    std::istringstream in(out);
    std::string expected;
    size_t i = 0;
    int failures = 0;
    while (std::getline(in, expected)) {
      // Surplus output would index past the end of ours; missing output is caught by the size
      // comparison after the loop.
      ASSERT_LT(i, ours.size());
      if (ours[i] != expected && ++failures <= 20) ADD_FAILURE() << labels[i] << "\n ours: " << ours[i] << "\n python: " << expected;
      ++i;
    }
    EXPECT_EQ(i, ours.size());
  }

  // Escapes the four characters that stay special between double quotes in sh. A backslash before
  // n in the script goes out doubled, and sh hands Python the single one again.
  static std::string escape_for_shell(const std::string& s) {
    std::string r;
    for (char c : s) {
      if (c == '"' || c == '\\' || c == '$' || c == '`') r += '\\';
      r += c;
    }
    return r;
  }
};

// Each test seeds its own generator with a constant, so its operands repeat from run to run. All
// methods draw from the one generator, so an added or reordered draw changes every operand after
// it.
class Random {
 public:
  explicit Random(uint64_t seed) : g_(seed) {}
  uint64_t bits() { return g_(); }
  int64_t range(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(g_); }
  bool coin() { return (g_() & 1) != 0; }
  // Draws a width of 1 to max_bits, fills whole 64-bit words and shifts off the surplus: width 100
  // takes two words, 128 bits, then drops 28. The magnitude is below 2^width and can be 0.
  mpz_class bigint(int max_bits) {
    const int nbits = int(range(1, max_bits));
    mpz_class z = 0;
    for (int done = 0; done < nbits; done += 64) {
      z <<= 64;
      mpz_class w;
      // mpz_import reads from memory, so the draw is stored in limb_ to have an address.
      mpz_import(w.get_mpz_t(), 1, 1, sizeof(uint64_t), 0, 0, &(limb_ = g_()));
      z += w;
    }
    z >>= (((nbits + 63) / 64) * 64 - nbits);
    return coin() ? mpz_class(-z) : z;
  }
  // A quarter of the draws lie within 1000 of zero, a quarter are full words, and the other half
  // (2 and 3 both reach default) have up to 400 bits.
  PyValue integer() {
    switch (range(0, 3)) {
      case 0: return I(range(-1000, 1000));
      case 1: return I(int64_t(bits()));
      default: return int_from_bigint(bigint(400));
    }
  }
  PyValue fraction() {
    mpz_class d = bigint(200);
    if (d == 0) d = 7;
    return make_fraction(make_ratio(bigint(200), d));
  }
  double real() {
    const double m = std::uniform_real_distribution<double>(-1.0, 1.0)(g_);
    switch (range(0, 4)) {
      // Reaches both ends of the range: exponents near -1070 give subnormals or zero, while a
      // factor of at most 1 times 2^1023 stays finite.
      case 0: return std::ldexp(m, int(range(-1070, 1023)));
      case 1: return double(range(-100, 100));
      case 2: return double(range(-100, 100)) * 0.5;
      default: return std::ldexp(m, int(range(-60, 60)));
    }
  }

 private:
  std::mt19937_64 g_;
  uint64_t limb_ = 0;
};

TEST(CPythonDifferential, ExactIntegerAndFractionArithmetic) {
  Random rnd(20240611);
  Oracle o;
  for (int i = 0; i < 400; ++i) {
    const PyValue a = rnd.integer();
    const PyValue b = rnd.integer();
    o.binary("+", py_add, a, b);
    o.binary("-", py_sub, a, b);
    o.binary("*", py_mul, a, b);
    o.binary("//", py_floordiv, a, b);
    o.binary("%", py_mod, a, b);
    // 400 bits to the 30th power is at most 12000 bits or 3613 decimal digits, under CPython's
    // default limit of 4300 for turning an int into text. The exponent is never negative, which
    // would make the result a float.
    o.binary("**", py_pow, a, I(rnd.range(0, 30)));  // stays below the digit limit
    const PyValue q = rnd.fraction();
    const PyValue r = rnd.coin() ? rnd.fraction() : rnd.integer();
    o.binary("+", py_add, q, r);
    o.binary("-", py_sub, r, q);
    o.binary("*", py_mul, q, r);
    o.binary("/", py_truediv, q, r);
    o.binary("/", py_truediv, r, q);
    o.binary("//", py_floordiv, q, r);
    o.binary("%", py_mod, r, q);
    o.binary("**", py_pow, q, I(rnd.range(-12, 12)));
  }
  o.check();
}

// Two ints take inline paths in + - * // % < <= that must hand over to the general ones
// exactly at the word's edges: overflow, a zero divisor and -2^63 // -1.
TEST(CPythonDifferential, WordSizedIntegerOperators) {
  Random rnd(0x1103);
  // 3037000499 squared is 9223372030926249001 and fits a signed word; 3037000500 squared is
  // 9223372037000250000 and does not. 2^62 times -2 is exactly -2^63, which still fits, while 2^62
  // times 2 is one past INT64_MAX.
  std::vector<int64_t> edges = {0, 1, -1, 2, -2, 3, -3, 7, -7, INT64_MAX, INT64_MIN, INT64_MAX - 1, INT64_MIN + 1,
                                int64_t(1) << 32, -(int64_t(1) << 32), 3037000499, -3037000499, 3037000500,
                                int64_t(1) << 62, -(int64_t(1) << 62)};
  std::vector<std::pair<int64_t, int64_t>> pairs;
  for (int64_t x : edges)
    for (int64_t y : edges) pairs.emplace_back(x, y);
  for (int i = 0; i < 3000; ++i) {
    // The arithmetic shift by 0 to 63 spreads the words over all lengths; a shift by 63 leaves
    // just 0 or -1.
    const auto word = [&rnd]() { return rnd.coin() ? rnd.range(-50, 50) : int64_t(rnd.bits()) >> rnd.range(0, 63); };
    pairs.emplace_back(word(), word());
  }
  Oracle o;
  for (const auto& [x, y] : pairs) {
    const PyValue a = I(x);
    const PyValue b = I(y);
    o.binary("+", py_add, a, b);
    o.binary("-", py_sub, a, b);
    o.binary("*", py_mul, a, b);
    o.binary("//", py_floordiv, a, b);
    o.binary("%", py_mod, a, b);
    o.boolean("<", py_lt(a, b), a, b);
    o.boolean("<=", py_le(a, b), a, b);
  }
  o.check();
}

// Fractions and ints whose parts fit words are added, compared and converted on machine
// words; results whose parts do not fit, and parts beyond 2^53 in a conversion to float,
// go to the exact path.
TEST(CPythonDifferential, WordSizedFractions) {
  Random rnd(0x2130);
  const int64_t parts[] = {0, 1, -1, 2, 3, -7, INT64_MAX, INT64_MIN, INT64_MAX - 1, int64_t(1) << 53,
                           (int64_t(1) << 53) + 1, -(int64_t(1) << 53) - 1, int64_t(1) << 62, 3037000499};
  const auto word = [&rnd, &parts]() {
    switch (rnd.range(0, 3)) {
      case 0: return parts[rnd.range(0, std::size(parts) - 1)];
      case 1: return rnd.range(-100, 100);
      default: return int64_t(rnd.bits()) >> rnd.range(0, 63);
    }
  };
  const auto ratio = [&]() -> PyValue {
    int64_t d = word();
    if (d == 0) d = 1;
    if (rnd.range(0, 4) == 0) return I(word());
    return make_fraction(make_ratio(to_bigint(I(word())), to_bigint(I(d))));
  };
  Oracle o;
  for (int i = 0; i < 3000; ++i) {
    PyValue a = ratio();
    const PyValue b = ratio();
    // Two ints would not exercise Fractions, so a becomes a third of itself: 5 turns into 5/3.
    if (!a.is_fraction() && !b.is_fraction()) a = make_fraction(make_ratio(to_bigint(a), 3));
    o.binary("+", py_add, a, b);
    o.binary("-", py_sub, a, b);
    o.binary("*", py_mul, a, b);
    o.binary("/", py_truediv, a, b);
    o.binary("*", py_mul, a, F(1.0));  // the Fraction as a float
    o.boolean("<", py_lt(a, b), a, b);
    o.boolean("<=", py_le(b, a), b, a);
    o.boolean("==", Result<bool>(values_equal(a, b)), a, b);
  }
  o.check();
}

TEST(CPythonDifferential, CorrectlyRoundedIntegerDivision) {
  Random rnd(7);
  Oracle o;
  for (int i = 0; i < 600; ++i) {
    // At least one operand beyond 64 bits, or both small enough to be exact doubles.
    PyValue a = int_from_bigint(rnd.bigint(1100));
    PyValue b = rnd.coin() ? int_from_bigint(rnd.bigint(1100)) : I(rnd.range(-(int64_t(1) << 53), int64_t(1) << 53));
    if (i % 5 == 0) {
      a = I(rnd.range(-(int64_t(1) << 53), int64_t(1) << 53));
      b = I(rnd.range(-(int64_t(1) << 53), int64_t(1) << 53));
    }
    // bigint() can draw a short number, so both operands may fit a word here; 2^64 as the divisor
    // restores one beyond 64 bits.
    if (!a.is_big_int() && !b.is_big_int() && i % 5 != 0) b = Pow2(64);
    // Quotients out of range are compared too: 1100 bits over a 20-bit divisor is near 2^1080,
    // above the largest double, and both sides must answer Overflow.
    o.binary("/", py_truediv, a, b);
  }
  o.check();
}

// Word-sized ints past 2^53 are not exact doubles: converting both and dividing rounds
// twice, which misses the correctly rounded quotient for about one pair in four.
TEST(CPythonDifferential, CorrectlyRoundedWordDivision) {
  Random rnd(13);
  Oracle o;
  // (2^53 + 1) / 3 is exactly 3002399751580331. If the dividend is converted first it becomes
  // 2^53, and the quotient comes out as 3002399751580330.5.
  const int64_t edges[] = {INT64_MAX, INT64_MIN, INT64_MIN + 1, (int64_t(1) << 53) + 1, -(int64_t(1) << 53) - 1,
                           int64_t(1) << 53, -(int64_t(1) << 53), 3, -7, 1, -1, 0};
  for (int64_t x : edges)
    for (int64_t y : edges) o.binary("/", py_truediv, I(x), I(y));
  for (int i = 0; i < 600; ++i) {
    const int64_t x = rnd.range(INT64_MIN, INT64_MAX);
    const int64_t y = i % 3 == 0 ? rnd.range(-(int64_t(1) << 20), int64_t(1) << 20) : rnd.range(INT64_MIN, INT64_MAX);
    o.binary("/", py_truediv, I(x), I(y));
    o.binary("/", py_truediv, I(y), I(x));
  }
  o.check();
}

// A zero dividend over an int gives a zero with the divisor's sign, whichever path the pair
// takes (words, exact doubles, big integers), and a quotient too small for a double keeps
// the sign of the exact one; // and % of the same pairs, and the mixes with floats,
// Fractions and complex numbers, keep theirs.
TEST(CPythonDifferential, SignOfAZeroQuotient) {
  const mpz_class two63 = mpz_class(1) << 63, two64 = mpz_class(1) << 64, two100 = mpz_class(1) << 100;
  const mpz_class magnitudes[] = {1, 3, (mpz_class(1) << 53) + 1, two63 - 1, two63, two63 + 1, two64,
                                 two100 - 1, two100, two100 + 1, two100 + 2, mpz_class(1) << 1100};
  std::vector<PyValue> divisors;
  for (const mpz_class& m : magnitudes) {
    divisors.push_back(int_from_bigint(m));
    divisors.push_back(int_from_bigint(mpz_class(-m)));
  }
  // -0 and -False are the int 0 again.
  const PyValue zeros[] = {I(0),   B(false), *py_neg(I(0)), *py_neg(B(false)), F(0.0),
                           F(-0.0), Q(0, 1), C(0.0, 0.0),   C(-0.0, -0.0)};
  const PyValue dividends[] = {I(1), I(-1), B(true), I(INT64_MIN), int_from_bigint(mpz_class(1) << 1100),
                               int_from_bigint(-(mpz_class(1) << 1100)), Q(-1, 3)};
  Oracle o;
  for (const PyValue& z : zeros) o.binary("/", py_truediv, z, Q(-1, 3));
  for (const PyValue& d : divisors) {
    for (const PyValue& z : zeros) {
      // A complex number with an int beyond the range of doubles is a TypeError here and
      // an OverflowError in CPython, a difference apart from the sign of zero.
      if (z.is_complex() && std::isinf(bigint_to_double_unchecked(to_bigint(d)))) continue;
      o.binary("/", py_truediv, z, d);
      o.binary("*", py_mul, z, d);
      if (z.is_complex()) continue;  // no // or % of complex numbers
      o.binary("//", py_floordiv, z, d);
      o.binary("%", py_mod, z, d);
    }
    // The shift makes the divisor at least 2^1100 in size, so 1 over it lies far below the
    // smallest double, 2^-1074: -1 / 2^1100 must give -0.0.
    for (const PyValue& n : dividends) o.binary("/", py_truediv, n, int_from_bigint(mpz_class(to_bigint(d) << 1100)));
    // The zero quotient goes on into a product, whose sign depends on it.
    const PyResult q = py_truediv(I(0), d);
    if (q.ok()) {
      for (const PyValue& e : divisors) o.binary("*", py_mul, *q, e);
    }
  }
  o.check();
}

TEST(CPythonDifferential, FloorDivisionAndModuloSigns) {
  Random rnd(99);
  Oracle o;
  const double specials[] = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 3.0, -3.0, 1e300, -1e-300};
  for (double x : specials) {
    for (double y : specials) {
      o.binary("//", py_floordiv, F(x), F(y));
      o.binary("%", py_mod, F(x), F(y));
    }
  }
  for (int i = 0; i < 500; ++i) {
    const double x = rnd.real();
    const double y = rnd.real();
    o.binary("//", py_floordiv, F(x), F(y));
    o.binary("%", py_mod, F(x), F(y));
    const PyValue n = I(rnd.range(-50, 50));
    const PyValue m = I(rnd.range(-7, 7));
    o.binary("//", py_floordiv, n, m);
    o.binary("%", py_mod, n, m);
    o.binary("%", py_mod, F(x), n);
    o.binary("//", py_floordiv, rnd.fraction(), F(y));
  }
  o.check();
}

TEST(CPythonDifferential, IntegersAgainstFloats) {
  Random rnd(5);
  Oracle o;
  for (int i = 0; i < 400; ++i) {
    // Beyond 64 bits the runtime compares exactly, as CPython does.
    const mpz_class z = rnd.bigint(1000) + (mpz_class(1) << 64);
    const double d = bigint_to_double_unchecked(z);
    if (std::isinf(d)) continue;
    const PyValue big = int_from_bigint(z);
    // Next to d a comparison by conversion goes wrong: 2^64 + 1 rounds to the float 2^64, yet it
    // is greater than that float and not equal to it.
    const double near[] = {d, std::nextafter(d, 0.0), std::nextafter(d, HUGE_VAL)};
    for (double f : near) {
      o.boolean("<", py_lt(big, F(f)), big, F(f));
      o.boolean("<", py_lt(F(f), big), F(f), big);
      o.boolean("<=", py_le(big, F(f)), big, F(f));
      o.boolean("<=", py_le(F(f), big), F(f), big);
      o.boolean("==", Result<bool>(values_equal(big, F(f))), big, F(f));
    }
    // Small ints that doubles hold exactly.
    const int64_t k = rnd.range(-(int64_t(1) << 53), int64_t(1) << 53);
    // From 2^52 up in magnitude doubles are whole numbers, so the added half rounds to k or k + 1.
    // The case stays valid, since both sides get the same g.
    const double g = double(k) + (rnd.coin() ? 0.5 : 0.0);
    o.boolean("<", py_lt(I(k), F(g)), I(k), F(g));
    o.boolean("<=", py_le(F(g), I(k)), F(g), I(k));
    o.boolean("==", Result<bool>(values_equal(I(k), F(g))), I(k), F(g));
    const PyValue q = rnd.fraction();
    const double h = rnd.real();
    o.boolean("<", py_lt(q, F(h)), q, F(h));
    o.boolean("==", Result<bool>(values_equal(q, F(h))), q, F(h));
  }
  o.check();
}

TEST(CPythonDifferential, Repr) {
  Random rnd(11);
  Oracle o;
  const double nan = std::nan(""), inf = HUGE_VAL;
  for (int i = 0; i < 300; ++i) {
    o.repr(rnd.integer());
    o.repr(F(rnd.real()));
    // A real part of 0.0 is left out by Python, but -0.0 is not: with an imaginary part of 2.0
    // they print as 2j and (-0+2j).
    o.repr(C(rnd.coin() ? rnd.real() : 0.0, rnd.real()));
    o.repr(rnd.fraction());
  }
  // 1e16 and 1e-5 are the first powers of ten in each direction that Python prints with an
  // exponent, as 1e+16 and 1e-05.
  const double parts[] = {0.0, -0.0, 1.0, -1.0, 1e16, 1e-5, 2.5, nan, inf, -inf};
  for (double re : parts)
    for (double im : parts) o.repr(C(re, im));
  // Python uses single quotes unless the text has a single quote and no double one; with both, it
  // keeps single quotes and escapes the inner one.
  const char* texts[] = {"", "a", "it's", "say \"hi\"", "both ' and \"", "tab\there", "nl\n", "\x01\x1f\x7f",
                         "back\\slash", "caf\xc3\xa9", "\xe2\x82\xac and \xf0\x9f\x98\x80"};
  for (const char* t : texts) o.repr(S(t));
  o.repr(make_list({I(1), S("x"), PyValue::none(), F(0.1), make_tuple({I(1)})}));
  o.repr(make_tuple({}));
  o.repr(make_tuple({make_list({}), Q(1, 3)}));
  o.repr(make_dict({{S("a"), I(1)}, {I(2), make_dict({})}, {F(1.5), C(1, 2)}}));
  // CPython orders a set by hash, not by insertion. These small ints come out as 1, 2, 3 either
  // way; other items could differ in order alone and fail the comparison.
  o.repr(make_set_unchecked({I(1), I(2), I(3)}));
  o.repr(make_set_unchecked({}));
  o.repr(make_list({B(true), B(false), Pow2(100)}));
  o.check();
}

}  // namespace
}  // namespace zy::py
