#include "procedures/common/result.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "num/testing/python_oracle.h"
#include "py/convert.h"
#include "py/repr.h"
#include "pyfmt/pyfmt.h"

namespace ms {
namespace {

using namespace zy::py;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

PyValue f(double x) { return PyValue::from_double(x); }

std::string repr_of(const PyResult& r) { return r.ok() ? py_repr(*r) : "error " + py_error_debug(r.error()); }

TEST(FinishResult, RoundsEveryOutputToTwelveDigitsKeepingOrder) {
  PyValue out = make_dict({{make_str("x"), f(0.1 + 0.2)},
                           {make_str("y"), f(-0.0)},
                           {make_str("z"), make_list({f(0.1 + 0.2), PyValue::from_int(2)})}});
  PyResult finished = finish_result(out);
  ASSERT_TRUE(finished.ok());
  EXPECT_EQ(py_repr(*finished), "{'x': 0.3, 'y': 0.0, 'z': [0.3, 2]}");
  EXPECT_FALSE(std::signbit(finished->dict().items[1].second.float_value()));
  // The dict it was given is left as it was.
  EXPECT_EQ(py_repr(out), "{'x': 0.30000000000000004, 'y': -0.0, 'z': [0.30000000000000004, 2]}");
}

// A dict held only by its caller is rounded in place; one held elsewhere too is copied.
// Both give what the copying route gives.
TEST(FinishResult, OwnDictInPlaceSharedDictCopied) {
  const auto fresh = [] { return make_dict({{make_str("x"), f(2.0 / 3.0)}, {make_str("n"), PyValue::from_int(7)}}); };
  const std::string want = "{'x': 0.666666666667, 'n': 7}";
  PyValue own = fresh();
  const Box* const box = own.box();
  PyResult in_place = finish_result(std::move(own));
  ASSERT_TRUE(in_place.ok());
  EXPECT_EQ(py_repr(*in_place), want);
  EXPECT_EQ(in_place->box(), box);

  PyValue shared = fresh();
  PyValue other = shared;
  PyResult copied = finish_result(std::move(shared));
  ASSERT_TRUE(copied.ok());
  EXPECT_EQ(py_repr(*copied), want);
  EXPECT_EQ(py_repr(other), "{'x': 0.6666666666666666, 'n': 7}");

  EXPECT_FALSE(finish_result(make_dict({{make_str("t"), make_tuple({f(0.5)})}})).ok());
}

TEST(FinishResult, ValuesPassOrFailByKind) {
  mpz_class big("123456789012345678901234567890");
  struct Case {
    PyValue in;
    std::string out;
  } cases[] = {
      {f(1e-20), "1e-20"},
      {f(123456.7890123456), "123456.789012"},
      {f(kInf), "inf"},
      {f(-kInf), "-inf"},
      {f(kNaN), "nan"},
      {PyValue::from_int(-7), "-7"},
      {int_from_bigint(big), "123456789012345678901234567890"},
      {PyValue::from_bool(true), "True"},
      {make_str("FCC"), "'FCC'"},
      {make_list({}), "[]"},
      {make_list({make_list({f(2.0 / 3.0)})}), "[[0.666666666667]]"},
  };
  for (const Case& c : cases) EXPECT_EQ(repr_of(round_result_value(c.in)), c.out) << py_repr(c.in);

  // Only lists are walked; a tuple, a dict or None is not a number.
  EXPECT_FALSE(round_result_value(make_tuple({f(1.0)})).ok());
  EXPECT_FALSE(round_result_value(PyValue::none()).ok());
  EXPECT_FALSE(finish_result(make_dict({{make_str("t"), make_tuple({f(0.5)})}})).ok());
  EXPECT_FALSE(round_result_value(make_list({f(1.0), PyValue::none()})).ok());
}

// A float output is rounded without text; it must be the double that the runtime's own
// float(format(v, ".12g")) gives, for doubles of every size.
TEST(FinishResult, FloatRoundingMatchesFormatAndReadBack) {
  std::mt19937_64 rng(0x4102);
  std::uniform_real_distribution<double> decade(-40.0, 40.0);
  int mismatches = 0;
  for (int i = 0; i < 100000; ++i) {
    const double x = i % 2 ? std::bit_cast<double>(rng()) : std::pow(10.0, decade(rng));
    if (x == 0.0 || !std::isfinite(x)) continue;
    const PyValue v = f(x);
    const PyValue want = *py_float(make_str(*py_format(v, ".12g")));
    const PyResult got = round_result_value(v);
    ASSERT_TRUE(got.ok());
    if (std::bit_cast<uint64_t>(got->float_value()) != std::bit_cast<uint64_t>(want.float_value()) &&
        ++mismatches <= 5)
      ADD_FAILURE() << repr_of(v) << " gives " << repr_of(got) << " instead of " << py_repr(want);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(ValueDeviation, RelativeWithoutFloor) {
  PyResult d = value_deviation(f(1.0), f(1.0000000001));
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d->float_value(), 1.000000082640371e-10);

  struct Case {
    PyValue a, b;
    std::string out;
  } cases[] = {
      {f(1e-20), f(0.0), "1.0"},
      {make_str("FCC"), make_str("FCC"), "0.0"},
      {make_str("FCC"), make_str("BCC"), "inf"},
      {PyValue::from_bool(true), PyValue::from_bool(false), "inf"},
      {PyValue::from_bool(true), PyValue::from_int(1), "0.0"},
      {make_list({f(1.0), f(2.0)}), make_list({f(1.0)}), "inf"},
      {make_list({}), make_list({}), "0.0"},
      {make_list({f(1.0)}), f(1.0), "inf"},
      {PyValue::none(), PyValue::none(), "inf"},
      {PyValue::from_int(3), f(3.0), "0.0"},
      {f(2.0), f(-2.0), "2.0"},
      {f(kInf), f(kInf), "nan"},
      {f(kNaN), f(kNaN), "inf"},
      {make_list({f(kInf), f(1.0)}), make_list({f(kInf), f(2.0)}), "nan"},
      {make_list({f(1.0), f(kInf)}), make_list({f(2.0), f(kInf)}), "0.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(repr_of(value_deviation(c.a, c.b)), c.out) << py_repr(c.a) << " " << py_repr(c.b);
}

// The short road for two floats counts the work steps the general route counts (here
// taken by giving the second value as an int), so a work limit trips at the same point.
TEST(ValueDeviation, TwoFloatsCountTheGeneralRoutesSteps) {
  for (const auto& [x, n] : {std::pair{1.0, 2}, {3.0, 3}, {-0.0, 0}, {-5.0, 7}, {kInf, 1}, {kNaN, 1}}) {
    const uint64_t start = work_counter();
    PyResult fast = value_deviation(f(x), f(static_cast<double>(n)));
    const uint64_t fast_steps = work_counter() - start;
    PyResult general = value_deviation(f(x), PyValue::from_int(n));
    const uint64_t general_steps = work_counter() - start - fast_steps;
    EXPECT_EQ(fast_steps, general_steps) << x << " " << n;
    EXPECT_EQ(repr_of(fast), repr_of(general)) << x << " " << n;
  }
}

// Two floats take a short road; Python's formula must give the same double for every
// pair, among them zeros of both signs, infinities, NaN, subnormals and near neighbours.
TEST(ValueDeviation, TwoFloatsAgreeWithPython) {
  std::mt19937_64 rng(0xde71);
  const double specials[] = {0.0, -0.0, kInf, -kInf, kNaN, 5e-324, -5e-324, 1.0, -1.0, 1e308, -1e308, 2.5e-300};
  std::vector<std::pair<double, double>> pairs;
  for (double a : specials)
    for (double b : specials) pairs.emplace_back(a, b);
  std::uniform_real_distribution<double> unit(-2.0, 2.0);
  for (int i = 0; i < 3000; ++i) {
    const double a = i % 3 == 0 ? std::bit_cast<double>(rng()) : unit(rng) * std::pow(10.0, i % 40 - 20);
    double b = a;
    switch (i % 4) {
      case 0: b = std::nextafter(a, kInf); break;
      case 1: b = a * (1.0 + unit(rng) * 1e-9); break;
      case 2: b = std::bit_cast<double>(rng()); break;
      default: break;
    }
    pairs.emplace_back(a, b);
  }
  std::vector<std::string> lines;
  for (const auto& [a, b] : pairs) lines.push_back(zy::testing::hex_bits(a) + " " + zy::testing::hex_bits(b));
  const std::string script =
      "import math, struct, sys\n"
      "def bits(h): return struct.unpack('>d', bytes.fromhex(h))[0]\n"
      "def deviation(x, y):\n"
      "    d = abs(x - y)\n"
      "    if d == 0:\n"
      "        return 0.0\n"
      "    s = max(abs(x), abs(y))\n"
      "    if 0 < s:\n"
      "        return d / s\n"
      "    return math.inf\n"
      "for line in open(sys.argv[1]):\n"
      "    a, b = line.split()\n"
      "    print(struct.pack('>d', deviation(bits(a), bits(b))).hex())\n";
  const std::vector<std::string> want = zy::testing::run_python_batch(script, lines);
  ASSERT_EQ(want.size(), pairs.size());
  int mismatches = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    PyResult got = value_deviation(f(pairs[i].first), f(pairs[i].second));
    ASSERT_TRUE(got.ok());
    if (zy::testing::hex_bits(got->float_value()) != want[i] && ++mismatches <= 5)
      ADD_FAILURE() << lines[i] << ": " << zy::testing::hex_bits(got->float_value()) << " instead of " << want[i];
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace ms
