#include "pymath/kernels.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "num/testing/python_oracle.h"

namespace zy::pymath {
namespace {

bool same_bits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

double ulp_distance(double a, double b) {
  auto key = [](double v) {
    const int64_t i = std::bit_cast<int64_t>(v);
    return i < 0 ? INT64_MIN - i : i;
  };
  return std::fabs(static_cast<double>(key(a) - key(b)));
}

constexpr double kInf = HUGE_VAL;
const double kNaN = std::nan("");

TEST(Kernels, ExpSpecialValues) {
  EXPECT_TRUE(same_bits(exp_f64(0.0), 1.0));
  EXPECT_TRUE(std::isfinite(exp_f64(709.78)));
  EXPECT_EQ(exp_f64(710.0), kInf);
  EXPECT_TRUE(same_bits(exp_f64(-746.0), 0.0));
  EXPECT_TRUE(same_bits(exp_f64(-1000.0), 0.0));
  EXPECT_TRUE(same_bits(exp_f64(-kInf), 0.0));
  EXPECT_EQ(exp_f64(kInf), kInf);
  EXPECT_TRUE(std::isnan(exp_f64(kNaN)));
  EXPECT_EQ(exp_f64(1e-300), 1.0);
  // Subnormal results are rounded once: the smallest subnormal and its neighbour.
  EXPECT_EQ(exp_f64(-744.44007192138122), 0x1p-1074);
  EXPECT_EQ(exp_f64(-745.1332191019411), 0x1p-1074);
}

TEST(Kernels, LogSpecialValues) {
  EXPECT_TRUE(same_bits(log_f64(1.0), 0.0));
  EXPECT_EQ(log_f64(0.0), -kInf);
  EXPECT_EQ(log_f64(-0.0), -kInf);
  EXPECT_TRUE(std::isnan(log_f64(-1.0)));
  EXPECT_TRUE(std::isnan(log_f64(-kInf)));
  EXPECT_TRUE(std::isnan(log_f64(kNaN)));
  EXPECT_EQ(log_f64(kInf), kInf);
  EXPECT_LE(ulp_distance(log_f64(2.718281828459045), 1.0), 1.0);
  EXPECT_NEAR(log_f64(0x1p-1074), -744.44, 0.01);
  EXPECT_EQ(log_f64(0x1p-1074), -744.4400719213812);

  EXPECT_TRUE(same_bits(log2_f64(8.0), 3.0));
  EXPECT_TRUE(same_bits(log2_f64(1.0), 0.0));
  EXPECT_EQ(log2_f64(0x1p-1074), -1074.0);
  EXPECT_EQ(log2_f64(0.0), -kInf);
  EXPECT_TRUE(std::isnan(log2_f64(-2.0)));
  EXPECT_EQ(log2_f64(kInf), kInf);
}

TEST(Kernels, PowSpecialValues) {
  struct Case {
    double x, y, want;
  };
  const Case cases[] = {
      {kNaN, 0.0, 1.0},   {kNaN, -0.0, 1.0},  {1.0, kNaN, 1.0},     {-2.0, 3.0, -8.0},
      {0.0, -1.0, kInf},  {-0.0, -1.0, -kInf}, {-0.0, -2.0, kInf},  {-0.0, 3.0, -0.0},
      {10.0, 400.0, kInf}, {-1.0, kInf, 1.0},  {-1.0, -kInf, 1.0},  {0.5, kInf, 0.0},
      {0.5, -kInf, kInf}, {2.0, -kInf, 0.0},   {-kInf, 3.0, -kInf}, {-kInf, -3.0, -0.0},
      {-kInf, 2.0, kInf}, {kInf, -0.5, 0.0},   {2.0, 0x1p-70, 1.0}, {0.5, 0x1p-70, 1.0},
      {1.5, 0x1p64, kInf}, {1.5, -0x1p64, 0.0}, {1.0, 0x1p64, 1.0}, {0x1p-1074, 0.5, 0x1p-537},
      {-2.0, 0x1p64, kInf}, {10.0, -400.0, 0.0}, {-10.0, -401.0, -0.0},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(same_bits(pow_f64(c.x, c.y), c.want)) << c.x << " ** " << c.y << " = " << pow_f64(c.x, c.y);
  }
  EXPECT_TRUE(std::isnan(pow_f64(-8.0, 1.0 / 3.0)));
  EXPECT_TRUE(std::isnan(pow_f64(kNaN, 1.0)));
  EXPECT_TRUE(std::isnan(pow_f64(2.0, kNaN)));
  EXPECT_LE(ulp_distance(pow_f64(2.0, 0.5), std::sqrt(2.0)), 1.0);
}

// Squares skip the library call where that provably changes nothing: every square must be
// the library's pow(x, 2.0) to the bit, over doubles of every size and the squares that lie
// exactly on or next to a rounding boundary.
TEST(Kernels, SquareIsTheLibraryPower) {
  std::mt19937_64 rng(0x104);
  std::vector<double> xs;
  for (int i = 0; i < 400000; ++i) xs.push_back(std::bit_cast<double>(rng()));
  std::uniform_real_distribution<double> decade(-160.0, 160.0);
  for (int i = 0; i < 500000; ++i) xs.push_back(std::pow(10.0, decade(rng)) * (i % 2 ? 1.0 : -1.0));
  // Few significant bits: exact squares, and squares exactly halfway between two doubles.
  std::uniform_int_distribution<uint64_t> bits27(1u << 26, (1u << 27) - 1);
  for (int i = 0; i < 100000; ++i) {
    const double x = std::ldexp(static_cast<double>(bits27(rng) | (i % 2)), (i % 200) - 100);
    xs.insert(xs.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, HUGE_VAL)});
  }
  for (double x : {0.0, -0.0, 1.0, -1.0, HUGE_VAL, -HUGE_VAL, std::nan(""), 0x1p-480, 0x1p500, 0x1.0000000000001p500,
                   0x1p-1074, 1e154, 1.4142135623730951, 1e200})
    xs.push_back(x);
  // The compiler turns pow(x, 2.0) with a constant exponent into x * x; an exponent it
  // cannot see keeps the library call.
  volatile double two = 2.0;
  int mismatches = 0;
  for (const double x : xs) {
    const double want = ::pow(x, two);
    if (!same_bits(pow_f64(x, 2.0), want) && ++mismatches <= 5)
      ADD_FAILURE() << std::hexfloat << x << ": " << pow_f64(x, 2.0) << " instead of " << want;
  }
  EXPECT_EQ(mismatches, 0) << "of " << xs.size();
}

TEST(Kernels, Expm1AndHyperbolicSpecialValues) {
  EXPECT_LE(ulp_distance(expm1_f64(1e-10), 1.00000000005e-10), 1.0);
  EXPECT_EQ(expm1_f64(-40.0), -1.0);
  EXPECT_EQ(expm1_f64(710.0), kInf);
  EXPECT_EQ(expm1_f64(kInf), kInf);
  EXPECT_EQ(expm1_f64(-kInf), -1.0);
  EXPECT_TRUE(std::isnan(expm1_f64(kNaN)));
  EXPECT_TRUE(same_bits(expm1_f64(-0.0), -0.0));
  EXPECT_EQ(expm1_f64(0x1p-60), 0x1p-60);
  // k = 1024: the scaling by 2^k must not wrap the exponent field.
  EXPECT_TRUE(std::isfinite(expm1_f64(709.78)));
  EXPECT_EQ(expm1_f64(709.78), exp_f64(709.78));

  // sinh(710) = e^710 / 2 is still below DBL_MAX; the overflow threshold is 710.4758...
  EXPECT_EQ(sinh_f64(710.0), 1.1169973830808557e+308);
  EXPECT_EQ(sinh_f64(710.5), kInf);
  EXPECT_EQ(sinh_f64(-711.0), -kInf);
  EXPECT_TRUE(std::isfinite(sinh_f64(710.4)));
  EXPECT_TRUE(same_bits(sinh_f64(-0.0), -0.0));
  EXPECT_EQ(sinh_f64(-kInf), -kInf);
  EXPECT_TRUE(std::isnan(sinh_f64(kNaN)));

  EXPECT_TRUE(same_bits(cosh_f64(0.0), 1.0));
  EXPECT_TRUE(std::isfinite(cosh_f64(-710.4)));
  EXPECT_EQ(cosh_f64(711.0), kInf);
  EXPECT_EQ(cosh_f64(-kInf), kInf);
  EXPECT_TRUE(std::isnan(cosh_f64(kNaN)));

  EXPECT_TRUE(same_bits(tanh_f64(30.0), 1.0));
  EXPECT_TRUE(same_bits(tanh_f64(-30.0), -1.0));
  EXPECT_TRUE(same_bits(tanh_f64(-0.0), -0.0));
  EXPECT_EQ(tanh_f64(kInf), 1.0);
  EXPECT_EQ(tanh_f64(-kInf), -1.0);
  EXPECT_TRUE(std::isnan(tanh_f64(kNaN)));
  EXPECT_EQ(tanh_f64(1e-300), 1e-300);
}

// Arguments spread over every path of the kernels: raw bit patterns, the working range,
// and magnitudes from tiny to large on a log scale.
std::vector<double> sample_arguments(std::mt19937_64& rng, int count, double lo, double hi) {
  std::uniform_real_distribution<double> uniform(lo, hi);
  std::uniform_real_distribution<double> log2mag(-70.0, 11.0);
  std::vector<double> out;
  for (int i = 0; i < count; ++i) {
    switch (i % 4) {
      case 0: out.push_back(std::bit_cast<double>(rng())); break;
      case 1: out.push_back(uniform(rng)); break;
      default: {
        const double m = std::exp2(log2mag(rng));
        out.push_back((rng() & 1) ? -m : m);
      }
    }
  }
  return out;
}

// Every kernel against the reference interpreter's math module (which calls the platform
// routines these are specified after) on one batch. exp, log, log2 and pow must agree to
// the bit. expm1 (and sinh, cosh, tanh through it) fuses the choice of k where the
// reference multiplies and adds; that can only move a result when x / ln 2 lies within
// half an ulp of a half-integer, which no sample here hits.
TEST(Kernels, AgreeWithReferenceInterpreter) {
  std::mt19937_64 rng(0x5eed0121);
  struct Unary {
    const char* name;
    double (*fn)(double);
    double lo, hi;
  };
  const Unary unary[] = {
      {"exp", exp_f64, -760.0, 720.0},      {"log", log_f64, 0.0, 4.0},         {"log2", log2_f64, 0.0, 4.0},
      {"expm1", expm1_f64, -45.0, 712.0},   {"sinh", sinh_f64, -712.0, 712.0},  {"cosh", cosh_f64, -712.0, 712.0},
      {"tanh", tanh_f64, -25.0, 25.0},
  };
  const double edges[] = {0.0, -0.0, 1.0, -1.0, HUGE_VAL, -HUGE_VAL, 0x1p-1074, -0x1p-1074, 0x1p-1022, 1e-300,
                          0.5 * std::log(2.0), 1.5 * std::log(2.0), 22.0, 709.782712893384, 710.4758600739439,
                          -745.1332191019412, -708.4, 56 * std::log(2.0), 0x1p-28, 0x1p-54, 0x1p-55, 0.9375, 1.0625,
                          std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), 512.0, 1024.0, -1024.0};

  std::vector<std::string> lines;
  std::vector<std::pair<std::string, std::function<double()>>> ours;
  for (const Unary& u : unary) {
    std::vector<double> args = sample_arguments(rng, 20000, u.lo, u.hi);
    args.insert(args.end(), std::begin(edges), std::end(edges));
    for (double a : args) {
      lines.push_back(std::string(u.name) + " " + zy::testing::hex_bits(a));
      ours.emplace_back(lines.back(), [fn = u.fn, a] { return fn(a); });
    }
  }
  // pow: bases over the whole range (negative bases with integral exponents too), exponents
  // both moderate and extreme; every pair also goes through the ** operator.
  {
    std::uniform_real_distribution<double> log2x(-1074.0, 1023.9);
    std::uniform_real_distribution<double> ymod(-40.0, 40.0);
    std::uniform_int_distribution<int> yint(-1100, 1100);
    for (int i = 0; i < 20000; ++i) {
      double x = std::exp2(log2x(rng));
      double y;
      switch (i % 5) {
        case 0: y = ymod(rng); break;
        case 1: y = yint(rng); x = (rng() & 1) ? -x : x; break;
        case 2: y = std::bit_cast<double>(rng()); x = std::bit_cast<double>(rng()); break;
        case 3: x = 1.0 + ymod(rng) * 0x1p-30; y = std::exp2(log2x(rng) / 16.0) * ((rng() & 1) ? 1 : -1); break;
        default: y = 1.0 / ymod(rng); break;
      }
      for (const char* op : {"pow", "**"}) {
        lines.push_back(std::string(op) + " " + zy::testing::hex_bits(x) + " " + zy::testing::hex_bits(y));
        ours.emplace_back(lines.back(), [x, y] { return pow_f64(x, y); });
      }
    }
  }

  const std::string script = R"PY(
import math, struct, sys
def f(h): return struct.unpack('<d', bytes.fromhex(h)[::-1])[0]
def h(v): return bytes(reversed(struct.pack('<d', v))).hex()
out = []
for line in open(sys.argv[1]):
    p = line.split()
    try:
        if p[0] == '**':
            x, y = f(p[1]), f(p[2])
            if x < 0 and math.isfinite(y) and y != int(y):
                out.append('complex')  # the operator leaves the reals here
                continue
            v = x ** y
        elif p[0] == 'pow': v = math.pow(f(p[1]), f(p[2]))
        else: v = getattr(math, p[0])(f(p[1]))
        out.append('nan' if v != v else h(v))
    except OverflowError: out.append('Overflow')
    except ValueError: out.append('Value')
    except ZeroDivisionError: out.append('ZeroDivision')
print('\n'.join(out))
)PY";
  const std::vector<std::string> expected = zy::testing::run_python_batch(script, lines);
  ASSERT_EQ(expected.size(), lines.size());

  std::map<std::string, int> mismatches;
  std::map<std::string, int> compared;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string name = lines[i].substr(0, lines[i].find(' '));
    const double got = ours[i].second();
    const std::string& want = expected[i];
    bool ok;
    if (want == "complex") {
      ok = std::isnan(got);
    } else if (want == "nan") {
      ok = std::isnan(got);
    } else if (want == "Overflow" || want == "ZeroDivision") {
      ok = std::isinf(got);
    } else if (want == "Value") {
      ok = std::isnan(got) || std::isinf(got);
    } else {
      ok = zy::testing::hex_bits(got) == want;
    }
    ++compared[name];
    if (!ok) {
      if (++mismatches[name] <= 3) ADD_FAILURE() << lines[i] << ": got " << zy::testing::hex_bits(got) << ", reference " << want;
    }
  }
  for (const char* exact : {"exp", "log", "log2", "pow", "**", "sinh", "cosh", "tanh", "expm1"}) {
    EXPECT_EQ(mismatches[exact], 0) << exact << " of " << compared[exact];
  }
}

}  // namespace
}  // namespace zy::pymath
