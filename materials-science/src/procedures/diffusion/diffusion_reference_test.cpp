// The diffusion capabilities against a plain-Python transcription of their bodies and
// checks (testdata/reference.py): a few hundred seeded random inputs per capability, plus
// refusals, must give the same outcome to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "procedures/diffusion/error_function.h"
#include "procedures/testing/reference_harness.h"
#include "py/json_border.h"

namespace ms {
namespace {

using Inputs = testing::Draw;
using testing::Request;
using testing::Tally;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Runs the requests against the diffusion reference and returns how many were computed, rejected
// or failed, so each test can also show that its inputs reached both answers and refusals.
Tally same_as_reference(const std::vector<Request>& requests) {
  return testing::expect_same_as_reference("diffusion", requests);
}

// Concentrations: mostly wt% of a few, now and then whole numbers given as ints, and
// now and then the surface below the bulk.
void concentrations(Inputs& in, Request& r, bool with_target) {
  double C0 = in.uniform(0.0, 0.5);
  double Cs = in.uniform(0.6, 2.0);
  // Swapped after both draws, so the two ranges stay apart and C0 never equals Cs by chance.
  if (in.chance(0.2)) std::swap(C0, Cs);
  if (in.chance(0.1)) {
    r.i("C0", 0).i("Cs", 1);
    // The doubles follow the integers just stored, because the target below is placed from them.
    C0 = 0.0;
    Cs = 1.0;
  } else {
    r.f("C0", C0).f("Cs", Cs);
  }
  // The fraction runs a little past both ends, so about 0.1 / 1.1 = 9 % of the targets lie outside
  // the interval and must be refused. It works for swapped concentrations too, where Cs - C0 is
  // negative.
  if (with_target) r.f("Cx", C0 + (Cs - C0) * in.uniform(-0.05, 1.05));
}

TEST(DiffusionReference, FickSecondLaw) {
  Inputs in(301);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("fick_second_law_concentration");
    concentrations(in, r, false);
    // These ranges take z from about 1.6e-6 up to 5e5, from almost the surface value to depths
    // where erfc(z) is 0.0; each of them still has an answer.
    r.f("x", in.log_uniform(1e-6, 1e-2)).f("D", in.log_uniform(1e-16, 1e-8)).f("t", in.log_uniform(1.0, 1e7));
    rs.push_back(r);
  }
  // Columns are C0, Cs, x, D, t. Nine of the ten rows are refused, for equal or infinite
  // concentrations, an x, D or t that is not finite and positive, or a product D t that leaves the
  // float range. The row with D = 1e-12 and t = 10 is valid and only very deep.
  const std::vector<std::vector<double>> odd = {
      {0.25, 0.25, 5e-4, 1.6e-11, 25200}, {0.25, 1.2, 0.0, 1.6e-11, 25200},  {0.25, 1.2, 5e-4, -1e-11, 25200},
      {0.25, 1.2, 5e-4, 1.6e-11, kInf},   {0.25, 1.2, kNaN, 1.6e-11, 25200}, {0.25, 1.2, 5e-4, 1e-170, 1e-170},
      {0.25, 1.2, 5e-4, 1e200, 1e200},    {0.25, 1.2, 0.01, 1e-12, 10.0},    {kInf, 1.2, 5e-4, 1.6e-11, 25200},
      {0.25, -kInf, 5e-4, 1.6e-11, 25200},
  };
  for (const auto& v : odd) {
    Request r("fick_second_law_concentration");
    r.f("C0", v[0]).f("Cs", v[1]).f("x", v[2]).f("D", v[3]).f("t", v[4]);
    rs.push_back(r);
  }
  // The float 1.0 and the integer 1 must count as equal concentrations.
  Request mixed("fick_second_law_concentration");
  mixed.f("C0", 1.0).i("Cs", 1).f("x", 5e-4).f("D", 1.6e-11).f("t", 25200.0);
  rs.push_back(mixed);
  const Tally t = same_as_reference(rs);
  // The 400 random requests and the one valid row are computed; the other nine rows and the mixed
  // request make the ten refusals.
  EXPECT_EQ(t.computed, 401);
  EXPECT_EQ(t.rejected, 10);
  EXPECT_EQ(t.failed, 0);
}

TEST(DiffusionReference, FickFirstLaw) {
  Inputs in(302);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("fick_first_law_flux");
    r.f("D", in.log_uniform(1e-16, 1e-8)).f("C1", in.uniform(-1.0, 20.0)).f("C2", in.uniform(-1.0, 20.0));
    if (in.chance(0.1)) {
      // Integers from so small a range can coincide, which is a refusal; that is why the counts at
      // the end are lower bounds.
      r.i("x1", in.integer(-5, 5)).i("x2", in.integer(-5, 5));
    } else {
      r.f("x1", in.uniform(-0.01, 0.01)).f("x2", in.uniform(-0.01, 0.01));
    }
    rs.push_back(r);
  }
  Request same("fick_first_law_flux");
  // Equal positions given as an integer and a float, so the comparison has to go by value.
  same.f("D", 3e-11).f("C1", 1.2).f("C2", 0.8).i("x1", 5).f("x2", 5.0);
  rs.push_back(same);
  for (double D : {0.0, -3e-11, kNaN, kInf}) {
    Request r("fick_first_law_flux");
    r.f("D", D).f("C1", 1.2).f("C2", 0.8).f("x1", 0.005).f("x2", 0.01);
    rs.push_back(r);
  }
  for (double C : {kInf, -kInf}) {
    Request r("fick_first_law_flux");
    r.f("D", 3e-11).f("C1", 1.2).f("C2", C).f("x1", 0.005).f("x2", 0.01);
    rs.push_back(r);
  }
  const Tally t = same_as_reference(rs);
  EXPECT_GE(t.computed, 280);
  EXPECT_GE(t.rejected, 5);
  EXPECT_EQ(t.failed, 0);
}

TEST(DiffusionReference, ArrheniusDiffusivity) {
  Inputs in(303);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("arrhenius_diffusivity");
    r.f("D0", in.log_uniform(1e-8, 1e-2)).f("Q", in.uniform(5e4, 5e5));
    if (in.chance(0.1)) {
      r.i("T", in.integer(300, 2000));
    } else {
      r.f("T", in.uniform(200.0, 2000.0));
    }
    rs.push_back(r);
  }
  // Columns are D0, Q, T. The last two rows are valid numbers whose exponentials underflow: Q/(R
  // T) is 1000 in one and about 120000 in the other.
  const std::vector<std::vector<double>> odd = {
      {2.3e-5, 148000, -10}, {0.0, 148000, 773},  {2.3e-5, 148000, 0.0},
      {2.3e-5, kNaN, 773},   {kInf, 148000, 773}, {1e-5, 8314462.61815324, 1000.0},
      {2.3e-5, 1e7, 10.0},
  };
  for (const auto& v : odd) {
    Request r("arrhenius_diffusivity");
    r.f("D0", v[0]).f("Q", v[1]).f("T", v[2]);
    rs.push_back(r);
  }
  const Tally t = same_as_reference(rs);
  // The count can be exact because no random draw underflows: the largest Q/(R T) is 5e5 / (8.314
  // * 200) = 301, and exp(-301) * 1e-8 is still near 1e-139.
  EXPECT_EQ(t.computed, 300);
  EXPECT_EQ(t.rejected, 7);
}

// Temperatures and coefficients near an Arrhenius line, with scatter; sometimes falling,
// of unequal length, with a bad element, with equal temperatures or with a target.
TEST(DiffusionReference, ArrheniusFit) {
  Inputs in(304);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("diffusion_arrhenius_fit");
    const double Q = in.uniform(5e4, 4e5);
    const double D0 = in.log_uniform(1e-7, 1e-2);
    const int64_t count = in.integer(2, 7);
    std::vector<double> T;
    std::vector<double> D;
    for (int64_t k = 0; k < count; ++k) {
      const double temperature = in.chance(0.1) ? double(in.integer(500, 1500)) : in.uniform(500.0, 1500.0);
      T.push_back(temperature);
      // The scatter is even on the logarithmic scale that the fit uses, as 0.8 is 1 / 1.25.
      D.push_back(D0 * std::exp(-Q / (8.31446261815324 * temperature)) * in.log_uniform(0.8, 1.25));
    }
    // One draw picks at most one fault, by cumulative limits: 5 % reversed, 3 % of unequal length,
    // 3 % with a bad coefficient, 2 % with a zero temperature and 2 % with equal temperatures,
    // which leaves 85 % untouched.
    const double u = in.uniform(0.0, 1.0);
    if (u < 0.05) {
      // The temperatures are not sorted, so reversing D pairs them with the wrong values but does
      // not always give a falling line.
      std::reverse(D.begin(), D.end());
    } else if (u < 0.08) {
      D.pop_back();
    } else if (u < 0.11) {
      D[0] = in.chance(0.5) ? -D[0] : kNaN;
    } else if (u < 0.13) {
      T[0] = 0.0;
    } else if (u < 0.15) {
      for (double& x : T) x = T[0];
    }
    r.v("T", T).v("D", D);
    if (in.chance(0.4)) {
      if (in.chance(0.1)) {
        // Zero and negative targets are refused even though the fit itself succeeds.
        r.f("T_target", in.chance(0.5) ? 0.0 : -50.0);
      } else if (in.chance(0.1)) {
        r.i("T_target", in.integer(300, 2000));
      } else {
        r.f("T_target", in.uniform(300.0, 2000.0));
      }
    }
    rs.push_back(r);
  }
  // Equal coefficients give a flat line, the limit at which the activation energy stops being
  // positive.
  Request flat("diffusion_arrhenius_fit");
  flat.v("T", {773.0, 873.0}).v("D", {5.3e-12, 5.3e-12});
  rs.push_back(flat);
  const Tally t = same_as_reference(rs);
  EXPECT_GE(t.computed, 300);
  EXPECT_GE(t.rejected, 40);
  EXPECT_EQ(t.failed, 0);
}

TEST(DiffusionReference, TimeAndDepthOfATargetConcentration) {
  Inputs in(305);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request time("diffusion_time_to_concentration");
    concentrations(in, time, true);
    time.f("x", in.log_uniform(1e-6, 1e-2)).f("D", in.log_uniform(1e-16, 1e-8));
    rs.push_back(time);
    Request depth("diffusion_depth_of_concentration");
    concentrations(in, depth, true);
    depth.f("D", in.log_uniform(1e-16, 1e-8)).f("t", in.log_uniform(1.0, 1e7));
    rs.push_back(depth);
  }
  for (const char* key : {"diffusion_time_to_concentration", "diffusion_depth_of_concentration"}) {
    // The first three columns are C0, Cs and Cx. The targets 1.1981 and 1.1980 lie at the 0.2 %
    // margin below Cs, at ratios of about 0.0020 and 0.0021, and 0.2519 lies at the margin above
    // C0.
    const std::vector<std::vector<double>> odd = {
        {0.25, 1.2, 1.5, 5e-4, 1.6e-11},
        {0.25, 1.2, 1.2, 5e-4, 1.6e-11},
        {0.25, 1.2, 0.25, 5e-4, 1.6e-11},
        {0.25, 1.2, 1.1981, 5e-4, 1.6e-11},
        {0.25, 1.2, 1.1980, 5e-4, 1.6e-11},
        {0.25, 1.2, 0.2519, 5e-4, 1.6e-11},
        {1.0, 1.0, 0.5, 5e-4, 1.6e-11},
        {0.25, 1.2, kNaN, 5e-4, 1.6e-11},
        {0.25, 1.2, 0.8, 0.0, 1.6e-11},
        {0.25, 1.2, 0.8, 5e-4, -1.0},
        {0.0, 1.0, 0.4795001221869535, 1e-3, 1e-10},
        {0.25, 1.2, 1.19, 5e-4, 5e-324},
    };
    const bool time = std::string(key) == "diffusion_time_to_concentration";
    for (const auto& v : odd) {
      Request r(key);
      // The last two columns mean x and D for the time but D and t for the depth, so one table
      // serves both.
      r.f("C0", v[0]).f("Cs", v[1]).f("Cx", v[2]).f(time ? "x" : "D", v[3]).f(time ? "D" : "t", v[4]);
      rs.push_back(r);
    }
  }
  const Tally t = same_as_reference(rs);
  EXPECT_GE(t.computed, 500);
  EXPECT_GE(t.rejected, 40);
  EXPECT_EQ(t.failed, 0);  // 4 D z^2 underflowing to 0.0 is refused in words
}

// The bisection on its own, unfinished: every bit of z, over the whole open interval and
// down to the values where the 200 halvings, not the adjacent floats, end it.
TEST(DiffusionReference, InverseErrorFunction) {
  Inputs in(306);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("@inverse_erf");
    const double u = in.uniform(0.0, 1.0);
    // Most draws cover the middle, a fifth reach down to 1e-300 and a tenth crowd against 1. The
    // closest of these, 1.0 - 1e-16, still rounds to the largest float below 1 and so stays valid.
    r.f("r", u < 0.7   ? in.uniform(0.0, 1.0)
             : u < 0.9 ? in.log_uniform(1e-300, 1e-3)
                       : 1.0 - in.log_uniform(1e-16, 1e-3));
    rs.push_back(r);
  }
  for (double r : {0.0, 1.0, -0.5, 1.5, kNaN, 1e-60, 1e-43, 5e-324, 0.5, 0.5204998778130465}) {
    Request q("@inverse_erf");
    q.f("r", r);
    rs.push_back(q);
  }
  // Calls inverse_erf directly and writes its result as an outcome line: a Value error becomes R
  // with the message, another error F, and z is wrapped as a computed outcome.
  auto bisect = [](const Request& r) -> std::string {
    // The lookup accepts only an input stored as a float, so these requests must set r with f.
    const double x = std::get<zy::eng::coerced::Float>(r.inputs().at("r")).value;
    zy::py::PyResult z = inverse_erf(zy::py::PyValue::from_double(x));
    if (!z.ok()) return z.error().kind == zy::py::PyErrorKind::Value ? "R\t" + z.error().message : "F";
    zy::eng::CapabilityOutcome o = zy::eng::CapabilityOutcome::computed({{"z", zy::py::value_to_json(z.value())}}, 0.0);
    return testing::outcome_line(o);
  };
  const Tally t = testing::expect_same_as_reference("diffusion", rs, bisect);
  // Exactly the values 0, 1, -0.5, 1.5 and NaN from the list; the tiny positive ones must be
  // answered.
  EXPECT_EQ(t.rejected, 5);
}

}  // namespace
}  // namespace ms
