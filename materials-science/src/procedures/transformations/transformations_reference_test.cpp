// The phase-transformation capabilities against a plain-Python transcription of their
// bodies and checks (testdata/reference.py): a few hundred seeded random inputs per
// capability, with refusals, must agree to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "procedures/testing/reference_harness.h"

namespace ms {
namespace {

using testing::Draw;
using testing::Request;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Runs 400 random requests and nine fixed edge cases through the model and the reference.
TEST(TransformationsReference, HomogeneousNucleation) {
  Draw d(1811);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("homogeneous_nucleation");
    const double Tm = d.uniform(300.0, 3700.0);
    // One draw in ten takes T from -10 K to 1.2 Tm, which brings in refusals at both ends. The
    // others draw the undercooling, from 1e-3 K up to 0.999 Tm, so T stays between 0 and Tm.
    const double T = d.chance(0.1) ? d.uniform(-10.0, Tm * 1.2) : Tm - d.log_uniform(1e-3, Tm * 0.999);
    r.f("gamma", d.log_uniform(0.01, 2.0)).f("dHf", d.log_uniform(1e8, 5e9)).f("Tm", Tm).f("T", T);
    rs.push_back(r);
  }
  // Columns are gamma, dHf, Tm and T. The row with gamma = 0 and T = 2000 breaks two rules at once
  // and so tests the order of the checks.
  const std::vector<std::vector<double>> edges = {
      {0.0, 1.16e9, 1337.15, 1107.15}, {0.132, -1.0, 1337.15, 1107.15}, {0.132, 1.16e9, kInf, 1107.15},
      {0.132, 1.16e9, 1337.15, 1337.15}, {0.132, 1.16e9, 1337.15, 0.0}, {0.132, 1.16e9, 1337.15, kNaN},
      {0.0, 1.16e9, 1337.15, 2000.0}, {0.132, 1e-320, 1337.15, 1337.0}, {0.132, 1.16e9, 1337.15, 1e-300},
  };
  for (const auto& e : edges) {
    Request r("homogeneous_nucleation");
    r.f("gamma", e[0]).f("dHf", e[1]).f("Tm", e[2]).f("T", e[3]);
    rs.push_back(r);
  }
  const testing::Tally t = testing::expect_same_as_reference("transformations", rs);
  // These floors keep the comparison meaningful: without them, agreement on refusals alone would
  // pass.
  EXPECT_GE(t.computed, 340);
  EXPECT_GE(t.rejected, 12);
  EXPECT_EQ(t.failed, 0);  // the latent heat so small that dGv underflows to zero is refused
}

// Fractions from an Avrami law with some scatter, at 2 to 8 rising times.
Request avrami_series(Draw& d) {
  Request r("avrami_kinetics");
  const size_t points = static_cast<size_t>(d.integer(2, 8));
  const double n = d.uniform(0.5, 4.0);
  const double t_half = d.log_uniform(1.0, 1e4);
  // With k = ln 2 / t_half^n the fraction is one half at t_half: for n = 2 and t_half = 10, k =
  // 0.00693 and exp(-0.693) = 0.5.
  const double k = 0.6931471805599453 / std::pow(t_half, n);
  std::vector<double> t;
  std::vector<double> y;
  double time = t_half * d.uniform(0.1, 0.6);
  for (size_t p = 0; p < points; ++p) {
    t.push_back(time);
    double fraction = 1.0 - std::exp(-k * std::pow(time, n)) + d.uniform(-0.02, 0.02);
    // The scatter of up to 0.02 can push a fraction past 0 or 1, where it would be refused; the
    // clamp holds it inside.
    y.push_back(std::min(0.999, std::max(0.001, fraction)));
    // A factor of at least 1.05 keeps the times distinct, so the fit has a spread in x.
    time *= d.uniform(1.05, 1.8);
  }
  // About one series in twenty is turned round to exercise the refusal of a slope that is not
  // positive.
  if (d.chance(0.05)) std::reverse(y.begin(), y.end());
  r.v("t", t).v("y", y);
  // One draw splits the requests: about half get a valid target, 5% a refused one, and the rest
  // none.
  const double u = d.uniform(0.0, 1.0);
  if (u < 0.5) {
    r.f("y_target", d.uniform(0.001, 0.999));
  } else if (u < 0.55) {
    r.f("y_target", d.pick(std::vector<double>{0.0, 1.0, 1.402, kNaN}));
  }
  return r;
}

TEST(TransformationsReference, AvramiKinetics) {
  Draw d(1812);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) rs.push_back(avrami_series(d));
  struct Lists {
    std::vector<double> t;
    std::vector<double> y;
  };
  // The last two rows strain the arithmetic rather than the checks. Times of 1e-300 and 1e300 give
  // a slope near 0.0014, so 1/n is about 700; a fraction of 1e-300 survives only through log1p.
  const std::vector<Lists> edges = {
      {{50, 100}, {0.2, 0.8}},   {{50, 100}, {0.2, 1.2}},     {{50, 100}, {0.0, 0.8}}, {{50, 100}, {0.5, 0.5}},
      {{50, 100}, {0.8, 0.2}},   {{0, 100}, {0.2, 0.8}},      {{50, 100, 150}, {0.2, 1.5}},
      {{50, 50}, {0.2, 0.8}},    {{50}, {0.2}},               {{}, {}},                {{50, kInf}, {0.2, 0.8}},
      {{50, 100}, {0.2, kNaN}},  {{1e-300, 1e300}, {0.2, 0.8}}, {{50, 100}, {1e-300, 0.999999999}},
  };
  for (const Lists& e : edges) {
    Request r("avrami_kinetics");
    r.v("t", e.t).v("y", e.y);
    rs.push_back(r);
  }
  const testing::Tally t = testing::expect_same_as_reference("transformations", rs);
  EXPECT_GE(t.computed, 300);
  EXPECT_GE(t.rejected, 20);
}

}  // namespace
}  // namespace ms
