/*
 * Checks the math module against results stated in the tests, with no outside interpreter. Most
 * tests turn an outcome into one line of text with describe, so that floats, ints, bools and
 * errors can share a table and a plain string comparison. Others run two routes to the same
 * function side by side: the inline functions against call_math, and the word-sized integer paths
 * against the general ones. A route can therefore be changed alone and still be held to the other.
 * Seeds are fixed, so random arguments repeat from run to run.
 */
#include "pymath/math_module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "num/number_text.h"
#include "py/compare.h"
#include "py/testing/builders.h"
#include "pymath/math_internal.h"

namespace zy::py {
namespace {

using zy::py::testing::F;
using zy::py::testing::I;
using zy::py::testing::Big;
using zy::py::testing::Q;

// Decimal text of 10^n, used to build integers such as 10^400 that no built-in type can hold.
std::string ten_to(int n) { return "1" + std::string(static_cast<size_t>(n), '0'); }

// One line per outcome, so that a table can state floats (by repr), ints, bools and errors.
std::string describe(const PyResult& r) {
  // The message is part of the text when there is one, so these tests pin the wording as well as
  // the kind, as in "Type: a number is required".
  if (!r.ok()) {
    const PyError& e = r.error();
    return std::string(error_kind_name(e.kind)) + (e.message.empty() ? "" : ": " + e.message);
  }
  const PyValue& v = r.value();
  switch (v.kind()) {
    case Kind::Float: return "float " + num::float_repr(v.float_value());
    case Kind::Bool: return v.bool_value() ? "True" : "False";
    // Small and big ints print alike, so a table row checks the value and not which representation
    // holds it.
    case Kind::Int:
    case Kind::BigInt: return "int " + to_bigint(v).get_str();
    default: return "kind " + std::to_string(static_cast<int>(v.kind()));
  }
}

// The expected error texts come from the module's own error constructors, so the tables follow a
// change of wording there.
std::string domain() { return describe(PyResult(math_domain_error())); }
std::string overflow() { return describe(PyResult(PyError::overflow())); }

// One table row: the function name given to call_math, its single argument and the text describe
// must return.
struct Case {
  const char* name;
  PyValue arg;
  std::string want;
};

TEST(CallMath, DomainsSpecialValuesAndRounding) {
  const std::string D = domain();
  const std::string O = overflow();
  const double inf = HUGE_VAL;
  const double nan = std::nan("");
  // Some rows are easy to misread. NaN passes through sqrt, log and sin but is a domain error for
  // asin and acos. sqrt of 10^400 overflows although the root, 10^200, would fit a double, while
  // log of a big int works. gamma(1e-320) overflows because gamma is close to 1/x near zero, and
  // gamma(-200.5) underflows to a zero that keeps its minus sign.
  const std::vector<Case> cases = {
      {"sqrt", I(4), "float 2.0"},
      {"sqrt", I(-1), D},
      {"sqrt", F(-0.0), "float -0.0"},
      {"sqrt", F(nan), "float nan"},
      {"log", I(0), D},
      {"log", I(-1), D},
      {"log", F(nan), "float nan"},
      {"log", F(inf), "float inf"},
      {"log2", I(8), "float 3.0"},
      {"log10", I(1000), "float 3.0"},
      {"log1p", I(-1), D},
      {"exp", I(1000), O},
      {"exp", I(-1000), "float 0.0"},
      {"exp", F(inf), "float inf"},
      {"exp", F(-inf), "float 0.0"},
      {"exp", F(nan), "float nan"},
      {"expm1", I(1000), O},
      {"sinh", I(1000), O},
      {"cosh", F(-inf), "float inf"},
      {"tanh", I(30), "float 1.0"},
      {"asin", I(2), D},
      {"asin", F(nan), D},
      {"acos", F(nan), D},
      {"acos", I(1), "float 0.0"},
      {"atanh", I(1), D},
      {"atanh", I(-1), D},
      {"acosh", F(0.5), D},
      {"acosh", F(nan), "float nan"},
      {"sin", F(inf), D},
      {"cos", F(-inf), D},
      {"tan", F(inf), D},
      {"sin", F(nan), "float nan"},
      {"atan", F(inf), "float 1.5707963267948966"},
      {"fabs", I(-3), "float 3.0"},
      {"radians", I(180), "float 3.141592653589793"},
      {"degrees", F(3.141592653589793), "float 180.0"},
      {"isnan", F(nan), "True"},
      {"isinf", F(-inf), "True"},
      {"isfinite", I(1), "True"},
      {"isfinite", F(nan), "False"},
      {"floor", F(2.7), "int 2"},
      {"ceil", F(2.1), "int 3"},
      {"trunc", F(-2.7), "int -2"},
      {"floor", F(-0.5), "int -1"},
      {"floor", F(1e300), "int " + mpz_class(1e300).get_str()},
      {"floor", Q(-7, 2), "int -4"},
      {"ceil", Q(-7, 2), "int -3"},
      {"trunc", Q(-7, 2), "int -3"},
      {"floor", F(nan), "Value: cannot convert float NaN to integer"},
      {"ceil", F(inf), O},
      {"floor", PyValue::from_bool(true), "int 1"},
      {"floor", I(-5), "int -5"},
      {"floor", Big(ten_to(30).c_str()), "int " + ten_to(30)},
      {"sqrt", Q(9, 4), "float 1.5"},
      {"sqrt", make_str("4"), "Type: a number is required"},
      {"foo", I(1), "Unsupported: math.foo"},
      // Integers beyond the double range still have logarithms.
      {"log", Big(("-" + ten_to(400)).c_str()), D},
      {"sqrt", Big(ten_to(400).c_str()), O},
      {"log", Big(ten_to(30).c_str()), "float 69.07755278982137"},
      {"gamma", I(5), "float 24.0"},
      {"gamma", I(0), D},
      {"gamma", F(-0.0), D},
      {"gamma", I(-3), D},
      {"gamma", F(-inf), D},
      {"gamma", F(inf), "float inf"},
      {"gamma", F(nan), "float nan"},
      {"gamma", F(0.5), "float 1.7724538509055159"},
      {"gamma", I(172), O},
      {"gamma", F(-200.5), "float -0.0"},
      {"gamma", F(1e-300), "float 9.999999999999999e+299"},
      {"gamma", F(1e-320), O},
      {"lgamma", I(1), "float 0.0"},
      {"lgamma", I(2), "float 0.0"},
      {"lgamma", I(0), D},
      {"lgamma", I(-4), D},
      {"lgamma", F(-inf), "float inf"},
      {"lgamma", F(1e308), O},
  };
  // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
  for (const Case& c : cases) EXPECT_EQ(describe(call_math(c.name, c.arg)), c.want) << c.name << " " << describe(c.arg);
}

// The inline sqrt, cos, sin and erf against call_math by name: random floats of every
// magnitude and sign, the special values, word-sized ints with their limits, a big int,
// a bool, a fraction and a str.
TEST(CallMath, InlineFunctionsAsCallByName) {
  std::vector<PyValue> xs = {F(0.0), F(-0.0), F(INFINITY), F(-INFINITY), F(NAN), F(-NAN), F(5e-324), F(-5e-324),
                             F(1.7976931348623157e308), F(-1.7976931348623157e308), F(1e22), F(-1e22),
                             I(0), I(1), I(-1), I(INT64_MAX), I(INT64_MIN), I((int64_t(1) << 53) + 1),
                             Big("1000000000000000000000000000000"), Big("-1000000000000000000000000000000"), PyValue::from_bool(true), Q(1, 3), make_str("1")};
  std::mt19937_64 rng(5);
  for (int n = 0; n < 20000; ++n) {
    uint64_t bits = rng();
    double x = 0.0;
    // Copying raw bits makes every exponent equally likely, with subnormals, infinities and NaN
    // among them.
    std::memcpy(&x, &bits, sizeof x);
    xs.push_back(F(x));
    // A 53-bit integer scaled by 2^-80 to 2^39 stays below 2^92, which adds many arguments of
    // ordinary size that raw bit patterns seldom give. The sign alternates with n.
    xs.push_back(F(std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 120) - 80) *
                   (n % 2 ? 1.0 : -1.0)));
    // The right shift keeps the sign and varies the width, so small ints of both signs appear as
    // often as full words.
    xs.push_back(I(static_cast<int64_t>(rng()) >> (rng() % 64)));
  }
  for (const PyValue& x : xs) {
    // Comparing text covers errors and result kinds too, and lets NaN agree with NaN, which == on
    // doubles would not.
    ASSERT_EQ(describe(math_sqrt(x)), describe(call_math("sqrt", x))) << describe(x);
    ASSERT_EQ(describe(math_cos(x)), describe(call_math("cos", x))) << describe(x);
    ASSERT_EQ(describe(math_sin(x)), describe(call_math("sin", x))) << describe(x);
    ASSERT_EQ(describe(math_erf(x)), describe(call_math("erf", x))) << describe(x);
  }
}

// gamma(171.5) is near the largest double and gamma(-170.5) is just above the smallest normal one,
// about 2.2e-308. The checks divide by the expected value because an absolute tolerance means
// nothing at either size.
TEST(CallMath, GammaMagnitudesNearTheDoubleRange) {
  const double g1715 = call_math("gamma", F(171.5)).value().float_value();
  EXPECT_NEAR(g1715 / 9.4834e307, 1.0, 1e-4);
  const double gm1705 = call_math("gamma", F(-170.5)).value().float_value();
  EXPECT_NEAR(gm1705 / -3.3127e-308, 1.0, 1e-4);
}

// Distance in units of the gap between b and the next double above it. b is the expected value and
// must be finite; for 400.0 the gap is 2^-44.
double ulps_apart(double a, double b) { return std::fabs(a - b) / (std::nextafter(b, HUGE_VAL) - b); }

TEST(CallMath, LogarithmsOfIntegersBeyondTheDoubleRange) {
  const PyValue big = Big(ten_to(400).c_str());
  // 10^400 has no double, so its logarithm cannot come from converting the argument first. log may
  // be off by two units and log10 by one, while the log2 checks below demand the exact double.
  EXPECT_LE(ulps_apart(call_math("log", big).value().float_value(), 921.034037197618), 2.0);
  EXPECT_LE(ulps_apart(call_math("log10", big).value().float_value(), 400.0), 1.0);
  EXPECT_EQ(call_math("log2", int_from_bigint(mpz_class(1) << 5000)).value().float_value(), 5000.0);
  // A mantissa that rounds up to 1.0 moves into the next binade instead.
  const mpz_class all_ones = (mpz_class(1) << 1100) - 1;
  // The true logarithm is below 1100 by roughly 2^-1100, far less than a double can show, so
  // 1100.0 is the right rounding.
  EXPECT_EQ(call_math("log2", int_from_bigint(all_ones)).value().float_value(), 1100.0);
}

TEST(IntegerFunctions, IsqrtAndGcd) {
  EXPECT_EQ(describe(py_isqrt(I(17))), "int 4");
  EXPECT_EQ(describe(py_isqrt(I(0))), "int 0");
  // The root 10^20 is itself wider than 64 bits, so both argument and result are big ints here.
  EXPECT_EQ(describe(py_isqrt(Big(ten_to(40).c_str()))), "int " + ten_to(20));
  EXPECT_EQ(describe(py_isqrt(I(-1))), "Value: isqrt() argument must be nonnegative");
  EXPECT_EQ(describe(py_isqrt(Big(("-" + ten_to(40)).c_str()))), "Value: isqrt() argument must be nonnegative");
  // A float is refused even when its value is whole.
  EXPECT_EQ(describe(py_isqrt(F(4.0))), "Type: an integer is required");
  EXPECT_EQ(describe(py_isqrt(Q(9, 4))), "Type: an integer is required");

  EXPECT_EQ(describe(py_gcd(I(12), I(-18))), "int 6");
  EXPECT_EQ(describe(py_gcd(I(0), I(0))), "int 0");
  // The magnitude of INT64_MIN is 2^63, one more than INT64_MAX, so two word-sized operands can
  // give a result outside the signed word.
  EXPECT_EQ(describe(py_gcd(I(INT64_MIN), I(0))), "int 9223372036854775808");
  EXPECT_EQ(describe(py_gcd(PyValue::from_bool(true), I(4))), "int 1");
  EXPECT_EQ(describe(py_gcd(Big(ten_to(30).c_str()), I(-25))), "int 25");
  // The wrong type is tried in each position, since checking only the first operand would pass one
  // of these two lines.
  EXPECT_EQ(describe(py_gcd(F(2.0), I(4))), "Type: an integer is required");
  EXPECT_EQ(describe(py_gcd(I(4), F(2.0))), "Type: an integer is required");
}

TEST(IntegerFunctions, Atan2AndHypot) {
  // The signs put the point in the second quadrant, giving 3/4 of pi; a plain atan(y/x) would give
  // -1/4 of pi.
  EXPECT_EQ(describe(py_atan2(I(1), I(-1))), "float " + num::float_repr(3 * 3.141592653589793 / 4));
  EXPECT_EQ(describe(py_atan2(make_str("a"), make_str("b"))), "Type: a number is required");

  const double nan = std::nan("");
  auto hypot = [](std::vector<PyValue> xs) { return describe(py_hypot(xs)); };
  EXPECT_EQ(hypot({I(3), I(-4)}), "float 5.0");
  EXPECT_EQ(hypot({}), "float 0.0");
  // An infinite coordinate decides the result whether it comes before or after the NaN, and
  // whatever its sign.
  EXPECT_EQ(hypot({F(HUGE_VAL), F(nan)}), "float inf");
  EXPECT_EQ(hypot({F(nan), F(-HUGE_VAL)}), "float inf");
  EXPECT_EQ(hypot({I(1), F(nan)}), "float nan");
  // Squaring 1e300 directly would overflow, though the length itself fits easily.
  EXPECT_EQ(hypot({F(1e300), F(1e300)}), "float 1.4142135623730952e+300");
  EXPECT_EQ(hypot({I(1), PyValue::none()}), "Type: a number is required");
  EXPECT_EQ(hypot({Big(ten_to(400).c_str())}), overflow());
}

TEST(GammaInternals, SinpiIsExactAtHalfIntegersAndKeepsTheSign) {
  EXPECT_EQ(sinpi(0.5), 1.0);
  EXPECT_EQ(sinpi(1.5), -1.0);
  EXPECT_EQ(sinpi(-0.5), -1.0);
  // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign of a zero has to be read with signbit.
  EXPECT_FALSE(std::signbit(sinpi(1.0)));  // +0.0, not -0.0
  EXPECT_TRUE(std::signbit(sinpi(-1.0)));
  EXPECT_EQ(sinpi(2.0), 0.0);
  // 1e17 is a whole number, so the result must be exactly zero; multiplying by a rounded pi first
  // would leave an arbitrary value.
  EXPECT_EQ(sinpi(1e17), 0.0);
}


TEST(Isqrt, WordPathAgreesWithTheGeneralPath) {
  // Squares and their neighbours up to and across 2^52, where the root of the double stops
  // being enough, random ints of every size and the word limits.
  std::vector<int64_t> ns = {0, 1, 2, 3, 4, (int64_t(1) << 52) - 1, int64_t(1) << 52, (int64_t(1) << 52) + 1,
                             INT64_MAX, INT64_MIN, -1};
  std::mt19937_64 rng(47);
  for (int i = 0; i < 3000; ++i) {
    // The shift is 33 to 63, so r has at most 31 bits and r * r + 1 stays inside int64_t. For r =
    // 0 the lower neighbour is -1, which tests the error.
    const int64_t r = static_cast<int64_t>(rng() >> (33 + rng() % 31));
    for (int64_t d : {-1, 0, 1}) ns.push_back(r * r + d);
    ns.push_back(static_cast<int64_t>(rng() >> (rng() % 64)));
  }
  // Roots within 3 of 2^26 put their squares right around 2^52.
  for (int64_t r = (int64_t(1) << 26) - 3; r <= (int64_t(1) << 26) + 3; ++r)
    for (int64_t d : {-1, 0, 1}) ns.push_back(r * r + d);
  for (const int64_t n : ns) {
    const PyResult fast = py_isqrt(I(n));
    const PyResult general = py_isqrt_general(I(n));
    // Negative values must fail on both paths. Only the fact of failing is compared here, not the
    // message.
    ASSERT_EQ(fast.ok(), general.ok()) << n;
    if (!fast.ok()) continue;
    ASSERT_TRUE(values_equal(*fast, *general)) << n;
    const __int128 root = fast->int_value();
    // Checks the definition of the floor root directly, in case both paths are wrong alike. It
    // needs 128 bits: for INT64_MAX the root is 3037000499, and the square of the next integer
    // exceeds the signed word.
    ASSERT_TRUE(root * root <= n && (root + 1) * (root + 1) > n) << n;
  }
}


TEST(Gcd, WordPathAgreesWithTheGeneralPath) {
  // Random words of every size, with common factors, signs, zero and the word limits
  // (a gcd of 2^63 leaves the word).
  const int64_t edges[] = {0, 1, -1, 2, -6, INT64_MAX, INT64_MIN, INT64_MIN + 1, int64_t(1) << 62};
  std::mt19937_64 rng(61);
  auto word = [&]() -> int64_t {
    // A quarter of the draws are edges, so pairs of two edges, such as INT64_MIN with 0, turn up
    // often.
    if (rng() % 4 == 0) return edges[rng() % std::size(edges)];
    return static_cast<int64_t>(rng()) >> (rng() % 64);
  };
  for (int i = 0; i < 20000; ++i) {
    const int64_t f = static_cast<int64_t>(rng() % 1000) + 1;
    int64_t a = word();
    int64_t b = word();
    int64_t fa = 0;
    int64_t fb = 0;
    // The factor is applied only if both products still fit a word; otherwise a and b stay as
    // drawn. Hence the operands always qualify for I().
    if (i % 2 == 0 && !__builtin_mul_overflow(a, f, &fa) && !__builtin_mul_overflow(b, f, &fb)) {
      a = fa;  // a common factor
      b = fb;
    }
    const PyResult fast = py_gcd(I(a), I(b));
    const PyResult general = py_gcd_general(I(a), I(b));
    ASSERT_TRUE(fast.ok() && general.ok());
    ASSERT_TRUE(values_equal(*fast, *general)) << a << " " << b;
    mpz_class expected;
    // GMP's own gcd serves as a third result, independent of both paths. The temporaries from
    // to_bigint live until the end of this statement, which keeps the pointers valid during the
    // call.
    mpz_gcd(expected.get_mpz_t(), to_bigint(I(a)).get_mpz_t(), to_bigint(I(b)).get_mpz_t());
    // Compared as big integers because a gcd of 2^63 has no int64_t form.
    ASSERT_EQ(to_bigint(*fast), expected) << a << " " << b;
  }
}

}  // namespace
}  // namespace zy::py
