#include "procedures/common/validate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "py/arith.h"
#include "py/compare.h"
#include "py/repr.h"
#include "pymath/math_module.h"

namespace ms {
namespace {

using namespace zy::py;

PyValue f(double x) { return PyValue::from_double(x); }
PyValue i(int64_t x) { return PyValue::from_int(x); }

const char* kPositive = "K_IC, the crack length and Y must be a positive number";

TEST(RequirePositive, NamesTheWholeGroup) {
  PyValue names = make_str("K_IC, the crack length and Y");
  PyResult r = require_positive(names, make_list({f(1.0), f(0.0), f(2.0)}));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), PyError::value(kPositive));

  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    PyValue values;
    bool passes;
  } cases[] = {
      {make_list({f(1.0), f(2.0), i(3)}), true},
      {make_list({}), true},
      {make_list({PyValue::from_bool(true)}), true},
      {make_tuple({f(1e-300)}), true},
      {make_list({PyValue::from_bool(false)}), false},
      {make_list({f(std::nan(""))}), false},
      {make_list({f(inf)}), false},
      {make_list({f(-0.0)}), false},
      {make_list({i(-1)}), false},
      {make_list({make_str("3")}), false},
      {make_list({PyValue::none()}), false},
      {make_tuple({make_list({f(1.0)})}), false},
  };
  for (const Case& c : cases) {
    PyResult out = require_positive(names, c.values);
    if (c.passes) {
      ASSERT_TRUE(out.ok()) << py_repr(c.values);
      EXPECT_TRUE(out->is_none());
    } else {
      ASSERT_FALSE(out.ok()) << py_repr(c.values);
      EXPECT_EQ(out.error(), PyError::value(kPositive)) << py_repr(c.values);
    }
  }
  // Not iterable: the runtime's own error, not a rejection.
  PyResult bad = require_positive(names, f(1.0));
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().kind, PyErrorKind::Type);
}

// A value typed past a float's range reads as infinite; any sign, zero or an int passes.
TEST(RequireFinite, RefusesInfinityAndNaNOnly) {
  const double inf = std::numeric_limits<double>::infinity();
  const PyValue names = make_str("C1 and C2");
  EXPECT_TRUE(require_finite(names, {f(-1e308), f(0.0), i(-3), PyValue::from_bool(false)}).ok());
  for (double bad : {inf, -inf, std::nan("")}) {
    PyResult r = require_finite(names, {f(1.0), f(bad)});
    ASSERT_FALSE(r.ok()) << bad;
    EXPECT_EQ(r.error(), PyError::value("C1 and C2 must be finite")) << bad;
  }
  EXPECT_EQ(require_finite(names, {make_str("1")}).error().kind, PyErrorKind::Type);
}

TEST(RequireFraction, OpenAndClosedForms) {
  PyValue name = make_str("the fibre volume fraction");
  PyError rejected = PyError::value("the fibre volume fraction must lie between 0 and 1");
  struct Case {
    double value;
    bool open_passes, closed_passes;
  } cases[] = {
      {1.0, false, true}, {0.0, false, true}, {0.5, true, true}, {-0.1, false, false},
      {1.1, false, false}, {std::nan(""), false, false},
  };
  for (const Case& c : cases) {
    for (bool closed : {false, true}) {
      PyResult r = require_fraction(name, f(c.value), PyValue::from_bool(closed));
      bool expect = closed ? c.closed_passes : c.open_passes;
      if (expect) {
        EXPECT_TRUE(r.ok() && r->is_none()) << c.value << " closed=" << closed;
      } else {
        ASSERT_FALSE(r.ok()) << c.value;
        EXPECT_EQ(r.error(), rejected);
      }
    }
  }
  PyResult not_a_number = require_fraction(name, make_str("x"), PyValue::from_bool(false));
  ASSERT_FALSE(not_a_number.ok());
  EXPECT_EQ(not_a_number.error().kind, PyErrorKind::Type);
}

TEST(CosDegrees, ExactAtRightAnglesGeneralElsewhere) {
  struct Case {
    PyValue x;
    double expect;
  } cases[] = {
      {i(0), 1.0},        {i(90), 0.0},        {i(-90), 0.0},      {i(180), -1.0},  {f(270.0), 0.0},
      {i(360), 1.0},      {i(-360), 1.0},      {i(720), 1.0},      {i(450), 0.0},   {i(-270), 0.0},
      {i(-180), -1.0},    {i(540), -1.0},      {i(630), 0.0},      {f(-0.0), 1.0},  {f(90.0), 0.0},
      {i(60), 0.5000000000000001}, {i(45), 0.7071067811865476}, {f(109.47), -0.33331324756823727},
      {i(INT64_MAX), -0.8464215407014188}, {i(INT64_MIN), -0.8464215407014188},
  };
  for (const Case& c : cases) {
    PyResult r = cos_degrees(c.x);
    ASSERT_TRUE(r.ok()) << py_repr(c.x);
    EXPECT_EQ(py_repr(*r), py_repr(f(c.expect))) << py_repr(c.x);
  }
  EXPECT_FALSE(cos_degrees(make_str("90")).ok());
}

// Floats against the general route (x % 90, then the table or math.cos(math.radians(x))):
// whole multiples of 90 and their neighbours, where the quick multiple test decides,
// random angles, and magnitudes at and past 2^52, where it steps aside.
TEST(CosDegrees, FloatsAsTheGeneralRoute) {
  const auto general = [](double x) -> std::string {
    const PyValue v = f(x);
    PyResult remainder = py_mod(v, i(90));
    if (!remainder.ok()) return "error";
    if (values_equal(*remainder, i(0))) {
      static constexpr double kRightAngles[] = {1.0, 0.0, -1.0, 0.0};
      const double turns = std::floor(x / 90.0);
      return py_repr(f(kRightAngles[static_cast<int64_t>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0))]));
    }
    PyResult radians = call_math("radians", v);
    PyResult cosine = radians.ok() ? call_math("cos", *radians) : radians;
    return cosine.ok() ? py_repr(*cosine) : "error";
  };
  std::vector<double> xs = {0x1p52, -0x1p52, 0x1p52 + 90.0, 0x1p53, 1e300, -1e300, 4503599627370405.0,
                            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 rng(11);
  for (int n = 0; n < 20000; ++n) {
    const double k = static_cast<double>(static_cast<int64_t>(rng() % 200001) - 100000);
    const double multiple = k * 90.0;
    xs.push_back(multiple);
    xs.push_back(std::nextafter(multiple, 1e300));
    xs.push_back(std::nextafter(multiple, -1e300));
    xs.push_back(std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 80) - 60) * (n % 2 ? 1 : -1));
  }
  for (double x : xs) {
    PyResult r = cos_degrees(f(x));
    ASSERT_EQ(r.ok() ? py_repr(*r) : "error", general(x)) << std::hexfloat << x;
  }
}

// Ints against the same general route, written out with the runtime's operators:
// multiples of 90 either side of zero, their neighbours, random words and the word limits.
TEST(CosDegrees, IntsAsTheGeneralRoute) {
  const auto general = [](const PyValue& v) -> std::string {
    PyResult remainder = py_mod_general(v, i(90));
    if (!remainder.ok()) return "error";
    if (values_equal(*remainder, i(0))) {
      static constexpr double kRightAngles[] = {1.0, 0.0, -1.0, 0.0};
      PyResult turns = py_floordiv_general(v, i(90));
      PyResult quarter = turns.ok() ? py_mod_general(*turns, i(4)) : turns;
      if (!quarter.ok()) return "error";
      return py_repr(f(kRightAngles[quarter->int_value()]));
    }
    PyResult radians = call_math("radians", v);
    PyResult cosine = radians.ok() ? call_math("cos", *radians) : radians;
    return cosine.ok() ? py_repr(*cosine) : "error";
  };
  std::vector<int64_t> ns = {0, 1, -1, 89, 91, INT64_MAX, INT64_MIN, INT64_MAX - 7, INT64_MIN + 8,
                             int64_t(1) << 53, (int64_t(1) << 53) + 1, -(int64_t(1) << 62) - 1};
  std::mt19937_64 rng(29);
  for (int n = 0; n < 20000; ++n) {
    const int64_t k = static_cast<int64_t>(rng() % 200001) - 100000;
    ns.push_back(k * 90);
    ns.push_back(k * 90 + 1);
    ns.push_back(k * 90 - 1);
    ns.push_back(static_cast<int64_t>(rng()));
  }
  for (int64_t n : ns) {
    PyResult r = cos_degrees(i(n));
    ASSERT_EQ(r.ok() ? py_repr(*r) : "error", general(i(n))) << n;
  }
  for (bool b : {false, true}) {
    PyResult r = cos_degrees(PyValue::from_bool(b));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(py_repr(*r), py_repr(f(b ? 0.9998476951563913 : 1.0)));
  }
}

}  // namespace
}  // namespace ms
