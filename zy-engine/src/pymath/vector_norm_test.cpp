/*
 * Checks vector_norm on worked values and on random vectors. norm_of prepares the magnitudes,
 * maximum and NaN flag that the function expects from its caller. The random test sends each
 * vector to Python as raw bits and gets back two lengths, one from math.hypot and one computed
 * from exact fractions. The first must match bit for bit unless the largest coordinate is
 * subnormal; the second bounds the error for every vector.
 */
#include "pymath/vector_norm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "num/testing/python_oracle.h"

namespace zy::pymath {
namespace {

// Takes the magnitudes, the maximum and the NaN flag the way callers prepare them.
double norm_of(std::vector<double> coords) {
  double max = 0.0;
  bool found_nan = false;
  for (double& c : coords) {
    c = std::fabs(c);
    // A comparison with NaN is false, so a NaN never becomes max and must be reported through the
    // flag.
    found_nan |= std::isnan(c);
    if (c > max) max = c;
  }
  // vector_norm may scale the values in place. The vector was taken by value, so the caller's
  // coordinates stay intact, which the random test relies on when it reads them again.
  return vector_norm(coords.data(), coords.size(), max, found_nan);
}

TEST(VectorNorm, WorkedValues) {
  EXPECT_EQ(norm_of({3.0, 4.0}), 5.0);
  EXPECT_EQ(norm_of({-3.0, 4.0}), 5.0);

  const double big = norm_of({1e300, 1e300});
  EXPECT_TRUE(std::isfinite(big));
  EXPECT_NEAR(big / 1e300, 1.4142135623730951, 1e-15);

  // Two of the smallest subnormals take the branch that lifts values by 2^1022; their plain
  // squares would vanish to zero.
  const double tiny = norm_of({0x1p-1074, 0x1p-1074});
  EXPECT_GT(tiny, 0.0);
  EXPECT_LT(tiny, 0x1p-1022);

  EXPECT_EQ(norm_of({-2.5}), 2.5);
  EXPECT_EQ(norm_of({}), 0.0);
  EXPECT_EQ(norm_of({0.0, -0.0, 0.0}), 0.0);
}

TEST(VectorNorm, InfinityWinsOverNaN) {
  EXPECT_EQ(norm_of({NAN, -HUGE_VAL, 1.0}), HUGE_VAL);
  EXPECT_EQ(norm_of({HUGE_VAL, NAN}), HUGE_VAL);
  EXPECT_TRUE(std::isnan(norm_of({1.0, NAN, 2.0})));
  EXPECT_TRUE(std::isnan(norm_of({NAN})));
}

// Against math.hypot on vectors whose coordinates span very different scales, and against
// the exact norm. Vectors whose largest coordinate is subnormal go through the rescaling
// by 2^1022, which the reference interpreter here (3.11) replaces with a division by the
// maximum; there only the accuracy is compared.
TEST(VectorNorm, AgreesWithReferenceHypot) {
  std::mt19937_64 rng(0x106);
  std::uniform_int_distribution<int> length(2, 7);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> center(-1070, 1020);
  std::uniform_int_distribution<int> spread(0, 60);
  std::vector<std::vector<double>> vectors;
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i) {
    std::vector<double> v(static_cast<size_t>(length(rng)));
    // Every tenth vector is centred between 2^-1074 and 2^-1014, to give the subnormal case enough
    // samples.
    const int c = (i % 10 == 0) ? -1074 + spread(rng) : center(rng);
    const int s = spread(rng);
    std::string line;
    for (double& x : v) {
      // The clamp keeps the exponent within the double range when the spread reaches below it.
      const int e = std::clamp(c - std::uniform_int_distribution<int>(0, s)(rng), -1074, 1023);
      x = std::ldexp(mantissa(rng), e);
      line += zy::testing::hex_bits(x) + " ";
    }
    vectors.push_back(v);
    lines.push_back(line);
  }
  const std::string script = R"PY(
import math, struct, sys
def f(h): return struct.unpack('<d', bytes.fromhex(h)[::-1])[0]
def h(v): return bytes(reversed(struct.pack('<d', v))).hex()
from fractions import Fraction
from decimal import Decimal, getcontext
getcontext().prec = 60
for line in open(sys.argv[1]):
    v = [f(t) for t in line.split()]
    q = sum(Fraction(x) ** 2 for x in v)
    exact = float((Decimal(q.numerator) / Decimal(q.denominator)).sqrt())
    print(h(math.hypot(*v)), h(exact))
)PY";
  const std::vector<std::string> expected = zy::testing::run_python_batch(script, lines);
  ASSERT_EQ(expected.size(), lines.size());
  int mismatches = 0, inaccurate = 0, subnormal_max = 0;
  for (size_t i = 0; i < vectors.size(); ++i) {
    const double got = norm_of(vectors[i]);
    const std::string reference = expected[i].substr(0, 16);
    // A reply is 16 hex digits, a blank and 16 more, so the exact norm starts at index 17.
    const double exact = std::bit_cast<double>(std::stoull(expected[i].substr(17), nullptr, 16));
    // Allows one unit in the last place of the exact value. Misses past the fifth are counted but
    // not printed.
    if (std::fabs(got - exact) > std::nextafter(exact, HUGE_VAL) - exact && ++inaccurate <= 5) {
      ADD_FAILURE() << lines[i] << ": got " << zy::testing::hex_bits(got) << ", exact " << expected[i].substr(17);
    }
    double max = 0.0;
    for (double x : vectors[i]) max = std::max(max, std::fabs(x));
    if (max < 0x1p-1022) {
      ++subnormal_max;
      continue;
    }
    if (zy::testing::hex_bits(got) != reference && ++mismatches <= 5) {
      ADD_FAILURE() << lines[i] << ": got " << zy::testing::hex_bits(got) << ", reference " << reference;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(inaccurate, 0);
  // Guards the test itself: without enough subnormal vectors, that branch would pass untested.
  EXPECT_GT(subnormal_max, 1000);
}

}  // namespace
}  // namespace zy::pymath
