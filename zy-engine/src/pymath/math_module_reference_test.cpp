// The math module against the reference interpreter's math module, on many random
// arguments per function: floats compared bit for bit, ints exactly, errors by class.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "num/testing/python_oracle.h"
#include "pymath/math_module.h"

namespace zy::py {
namespace {

// Arguments travel as "f:<hex float>", "i:<decimal>", "b:True" / "b:False" or "q:<num>/<den>".
const char* kScript = R"(
import sys, math, struct
from fractions import Fraction
sys.set_int_max_str_digits(0)
def parse(t):
    k, v = t.split(':', 1)
    if k == 'f': return float.fromhex(v)
    if k == 'i': return int(v)
    if k == 'b': return v == 'True'
    return Fraction(v)
def show(r):
    if isinstance(r, bool): return 'bool ' + str(r)
    if isinstance(r, int): return 'int ' + str(r)
    if r != r: return 'float nan'
    return 'float %016x' % struct.unpack('<Q', struct.pack('<d', r))[0]
for line in open(sys.argv[1]):
    parts = line.split()
    try:
        print(show(getattr(math, parts[0])(*[parse(a) for a in parts[1:]])))
    except Exception as e:
        print(type(e).__name__)
)";

// Each argument is held twice: as text for the Python script and as the PyValue handed to the C++
// function. Both must denote the same value, or a mismatch would say nothing about the function
// under test.
struct Arg {
  std::string text;
  PyValue value;
};

// %a prints every bit of the mantissa in hex, so float.fromhex rebuilds the same double. Decimal
// text would need care with digits; here 1.0 travels as "f:0x1p+0".
Arg float_arg(double d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "f:%a", d);
  return {buf, PyValue::from_double(d)};
}
Arg int_arg(const mpz_class& z) { return {"i:" + z.get_str(), int_from_bigint(z)}; }
// A quotient built from two integers is not reduced, and GMP expects canonical form. A whole
// quotient loses its denominator in the text: 4/2 travels as "q:2", which Fraction also reads.
Arg fraction_arg(mpq_class q) {
  q.canonicalize();
  return {"q:" + q.get_str(), make_fraction(q)};
}

// Has to produce the same text as show() in the script, character for character, because the two
// sides are compared as strings. Errors give only the Python class name, so messages are not
// compared. "other error" and "unexpected kind" match nothing the script prints for a result, so
// they surface as failures.
std::string show(const PyResult& r) {
  if (!r.ok()) {
    switch (r.error().kind) {
      case PyErrorKind::Value: return "ValueError";
      case PyErrorKind::Overflow: return "OverflowError";
      case PyErrorKind::Type: return "TypeError";
      case PyErrorKind::ZeroDivision: return "ZeroDivisionError";
      default: return "other error";
    }
  }
  const PyValue& v = r.value();
  if (v.is_bool()) return v.bool_value() ? "bool True" : "bool False";
  if (v.is_float()) {
    // All NaNs fold into one text, as in the script, so their sign and payload do not count. Zeros
    // do keep their sign, since 0.0 and -0.0 have different bits.
    if (std::isnan(v.float_value())) return "float nan";
    return "float " + testing::hex_bits(v.float_value());
  }
  if (v.is_small_int() || v.is_big_int()) return "int " + to_bigint(v).get_str();
  return "unexpected kind";
}

// One function call, which expect_agreement writes out as an input line for the script and run
// carries out in C++.
struct Call {
  std::string name;
  std::vector<Arg> args;
};

// Picks the C++ entry point by the name Python uses. The arguments are indexed without a check, so
// a Call must carry as many as its function takes; only hypot accepts any number, including none.
PyResult run(const Call& c) {
  if (c.name == "isqrt") return py_isqrt(c.args[0].value);
  if (c.name == "gcd") return py_gcd(c.args[0].value, c.args[1].value);
  if (c.name == "atan2") return py_atan2(c.args[0].value, c.args[1].value);
  if (c.name == "hypot") {
    std::vector<PyValue> xs;
    for (const Arg& a : c.args) xs.push_back(a.value);
    return py_hypot(xs);
  }
  return call_math(c.name, c.args[0].value);
}

class Generator {
 public:
  // A fixed seed per test repeats the same engine sequence on each run, so a failing argument can
  // be reproduced.
  explicit Generator(uint64_t seed) : rng_(seed) {}

  // Wide spread of magnitudes and both signs, with the integers, half-integers and
  // near-poles where gamma-like functions change branch.
  double any_double() {
    switch (pick(8)) {
      case 0: return uniform(-250.0, 250.0);
      case 1: return uniform(-30.0, 30.0);
      // The exponent runs from -1075 to 1024, which reaches from the subnormals to the top of the
      // double range.
      case 2: return std::ldexp(uniform(-1.0, 1.0), static_cast<int>(pick(2100)) - 1075);
      case 3: return std::round(uniform(-250.0, 250.0)) + 0.5;
      case 4: return std::round(uniform(-250.0, 250.0));
      // One step off a whole number, on either side: from -3 this gives -2.9999999999999996 or its
      // neighbour below -3.
      case 5: return std::nextafter(std::round(uniform(-200.0, 30.0)), pick(2) ? HUGE_VAL : -HUGE_VAL);
      case 6: return std::ldexp(uniform(-1.0, 1.0), -static_cast<int>(pick(80)));
      // Raw bit patterns can also be infinities or NaN, so callers that cannot compare NaN must
      // filter it out.
      default: return std::bit_cast<double>(rng_());
    }
  }
  // Starts from 63 bits, appends up to three 64-bit words and drops up to 62 low bits. Widths thus
  // range from a few bits to 255, on both sides of the word limits; about a third are negated.
  mpz_class any_int() {
    mpz_class z(static_cast<unsigned long>(rng_() >> 1));
    const int words = static_cast<int>(pick(4));
    for (int i = 0; i < words; ++i) z = (z << 64) + static_cast<unsigned long>(rng_());
    z >>= static_cast<unsigned long>(pick(63));
    return pick(3) == 0 ? mpz_class(-z) : z;
  }
  uint64_t pick(uint64_t n) { return rng_() % n; }
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

 private:
  std::mt19937_64 rng_;
};

// Sends all calls to the reference as one batch and pairs the answers by position. This works
// because the script prints exactly one line per input line, the exception's class name included.
void expect_agreement(const std::vector<Call>& calls) {
  std::vector<std::string> lines;
  for (const Call& c : calls) {
    std::string line = c.name;
    for (const Arg& a : c.args) line += " " + a.text;
    lines.push_back(line);
  }
  const std::vector<std::string> want = testing::run_python_batch(kScript, lines);
  // Checked before indexing: a script that stopped early would leave want shorter than calls.
  ASSERT_EQ(want.size(), calls.size());
  int failures = 0;
  // Stops after 20 mismatches, so a broken function does not flood the log.
  for (size_t i = 0; i < calls.size() && failures < 20; ++i) {
    const std::string got = show(run(calls[i]));
    if (got != want[i]) {
      ++failures;
      // The line is cut because an integer argument may run to some 30000 digits.
      ADD_FAILURE() << lines[i].substr(0, 160) << ": got " << got << ", reference " << want[i];
    }
  }
}

TEST(MathReference, GammaAndLgamma) {
  Generator g(0x2120);
  std::vector<Call> calls;
  for (int i = 0; i < 20000; ++i) {
    const double x = g.any_double();
    if (std::isnan(x)) continue;
    calls.push_back({i % 2 ? "gamma" : "lgamma", {float_arg(x)}});
  }
  // Gamma leaves the double range between 171.6 and 172. For lgamma, 2.5e305 still gives a finite
  // result of about 1.76e308, while 1e308 overflows.
  for (double x : {0.5, 1.5, -0.5, 171.5, 171.6, 172.0, -170.5, -171.5, -200.5, 200.0, 1e-20, -1e-20, 1e-21, 140.0,
                   139.99999999999997, 5.0, 4.999999999999999, 5.524680040776729, 1e308, -1e308, 2.5e305})
    for (const char* name : {"gamma", "lgamma"}) calls.push_back({name, {float_arg(x)}});
  expect_agreement(calls);
}

TEST(MathReference, OneArgumentFunctions) {
  Generator g(0x2121);
  const char* names[] = {"exp",  "expm1", "log",  "log2", "log10", "log1p", "sqrt",    "sin",     "cos",
                         "tan",  "atan",  "sinh", "cosh", "tanh",  "asinh", "acosh",   "atanh",   "erf",
                         "erfc", "fabs",  "radians", "degrees", "isnan", "isinf", "isfinite", "asin", "acos",
                         "floor", "ceil", "trunc"};
  std::vector<Call> calls;
  for (const char* name : names) {
    const std::string n = name;
    const bool nan_differs = n == "asin" || n == "acos";  // a NaN argument is a domain error here
    for (int i = 0; i < 1500; ++i) {
      double x = g.any_double();
      // The reference returns nan for these two, so the comparison could not succeed.
      if (nan_differs && std::isnan(x)) continue;
      // Few general draws fall in [-1, 1], so three in four are replaced by one from the domain.
      // The rest keep x and exercise the domain error.
      if (n == "asin" || n == "acos" || n == "atanh") x = g.pick(4) ? g.uniform(-1.0, 1.0) : x;
      calls.push_back({n, {float_arg(x)}});
    }
    for (int i = 0; i < 100; ++i) {
      const mpz_class z = g.any_int();
      calls.push_back({n, {int_arg(z)}});
      // Adding 2 to the magnitude keeps the denominator from being zero or one.
      const mpz_class den = abs(g.any_int()) + 2;
      calls.push_back({n, {fraction_arg(mpq_class(z, den))}});
    }
    // exp is finite at 709.782712893384, overflows at 710 and rounds to zero at -745.2.
    for (double x : {0.0, -0.0, HUGE_VAL, -HUGE_VAL, 1.0, -1.0, 709.782712893384, 710.0, -745.2, 1e-300})
      calls.push_back({n, {float_arg(x)}});
  }
  // Logarithms of integers far beyond the double range.
  for (int i = 0; i < 300; ++i) {
    // The final + 1 sets the lowest bit, so the value is not just a short integer followed by
    // zeros. Negative values stay in and must give a domain error.
    const mpz_class z = (mpz_class(g.any_int()) << static_cast<unsigned long>(1000 + g.pick(100000))) + 1;
    calls.push_back({i % 3 == 0 ? "log" : i % 3 == 1 ? "log2" : "log10", {int_arg(z)}});
  }
  expect_agreement(calls);
}

TEST(MathReference, IntegerAndTwoArgumentFunctions) {
  Generator g(0x2122);
  std::vector<Call> calls;
  for (int i = 0; i < 3000; ++i) {
    calls.push_back({"isqrt", {int_arg(g.any_int())}});
    calls.push_back({"gcd", {int_arg(g.any_int()), int_arg(g.pick(2) ? g.any_int() * g.any_int() : g.any_int())}});
    calls.push_back({"atan2", {float_arg(g.any_double()), float_arg(g.any_double())}});
    Call h{"hypot", {}};
    const uint64_t n = g.pick(6);
    // The coordinates of one vector lie within 60 binary orders of a common scale, so several of
    // them can affect the sum. One in five is any double, which brings in infinities and NaN.
    const int scale = static_cast<int>(g.pick(2000)) - 1000;
    for (uint64_t k = 0; k < n; ++k)
      h.args.push_back(g.pick(5) ? float_arg(std::ldexp(g.uniform(-1.0, 1.0), scale + static_cast<int>(g.pick(60))))
                                 : float_arg(g.any_double()));
    calls.push_back(h);
  }
  calls.push_back({"gcd", {int_arg(0), int_arg(0)}});
  calls.push_back({"isqrt", {int_arg(0)}});
  expect_agreement(calls);
}

// isqrt and gcd of word-sized operands take a path of their own: its edges are the word
// limits, the squares around the largest root that fits, zero and the signs.
TEST(MathReference, IntegerFunctionsOfWordSizedValues) {
  Generator g(0x2123);
  const mpz_class two63 = mpz_class(1) << 63;
  const mpz_class two64 = mpz_class(1) << 64;
  std::vector<mpz_class> edges;
  for (const mpz_class& e :
       std::vector<mpz_class>{0, 1, 2, 3, 4, two63 - 1, two63, two63 + 1, two64, two64 - 1, mpz_class(1) << 62,
                              mpz_class(1) << 32, mpz_class(3037000499ul), mpz_class(3037000500ul)}) {
    edges.push_back(e);
    // The negation matters at the limits: -2^63 fits a signed word while 2^63 does not.
    edges.push_back(-e);
  }
  // Squares and their neighbours, up to the largest root below 2^63.
  for (uint64_t r : {uint64_t(1), uint64_t(2), uint64_t(46341), uint64_t(94906265), uint64_t(94906266),
                     uint64_t(3037000498), uint64_t(3037000499), uint64_t(4294967295)})
    for (int d : {-1, 0, 1}) edges.push_back(mpz_class(static_cast<unsigned long>(r)) * r + d);
  std::vector<Call> calls;
  for (const mpz_class& e : edges) {
    calls.push_back({"isqrt", {int_arg(e)}});
    // All ordered pairs of the 52 edges, so each limit meets each other one in both positions.
    for (const mpz_class& f : edges) calls.push_back({"gcd", {int_arg(e), int_arg(f)}});
  }
  for (int i = 0; i < 20000; ++i) {
    // A 64-bit value shifted to any width, or a small one, of either sign; gcd pairs that
    // share a factor half of the time.
    const auto word = [&g]() {
      mpz_class z(static_cast<unsigned long>(g.pick(2) ? g.pick(1000) : g.pick(UINT64_MAX) >> g.pick(64)));
      return g.pick(2) ? mpz_class(-z) : z;
    };
    const mpz_class x = word();
    calls.push_back({"isqrt", {int_arg(abs(x))}});
    // The factor can push a product past 64 bits, so some pairs also leave the word range.
    const mpz_class common = g.pick(2) ? mpz_class(static_cast<unsigned long>(g.pick(100000) + 1)) : mpz_class(1);
    const mpz_class a = x * common;
    const mpz_class b = word() * common;
    calls.push_back({"gcd", {int_arg(a), int_arg(b)}});
  }
  calls.push_back({"gcd", {{"b:True", PyValue::from_bool(true)}, int_arg(6)}});
  calls.push_back({"isqrt", {{"b:True", PyValue::from_bool(true)}}});
  expect_agreement(calls);
}

}  // namespace
}  // namespace zy::py
