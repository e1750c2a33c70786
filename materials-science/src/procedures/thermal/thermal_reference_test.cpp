// The thermal capabilities against a plain-Python transcription of their bodies and
// checks (testdata/reference.py): a few hundred seeded random inputs per capability, plus
// refusals, must give the same outcome to the bit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "procedures/testing/reference_harness.h"

namespace ms {
namespace {

using Inputs = testing::Draw;
using testing::Request;
using testing::Tally;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

Tally same_as_reference(const std::vector<Request>& requests) {
  return testing::expect_same_as_reference("thermal", requests);
}

TEST(ThermalReference, ThermalExpansion) {
  Inputs in(601);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    for (const char* key : {"linear_thermal_expansion", "volumetric_thermal_expansion"}) {
      Request r(key);
      const bool linear = std::string(key) == "linear_thermal_expansion";
      r.f("alpha", in.log_uniform(1e-7, 1e-4)).f(linear ? "L0" : "V0", in.log_uniform(1e-6, 10.0));
      if (in.chance(0.1)) {
        r.i("dT", in.integer(-300, 1500));
      } else {
        r.f("dT", in.uniform(-300.0, 1500.0));
      }
      rs.push_back(r);
    }
  }
  const std::vector<std::array<double, 3>> odd = {
      {0.01, 1.0, -100.0}, {0.005, 1.0, -100.0}, {0.01, 1.0, -99.0}, {1.7e-5, -0.5, 100.0}, {0.0, 0.5, 100.0},
      {1.7e-5, 0.5, kNaN}, {1.7e-5, 0.5, -kInf}, {1.7e-5, 0.5, 0.0}, {kInf, 0.5, 100.0},
  };
  for (const auto& v : odd) {
    Request linear("linear_thermal_expansion");
    linear.f("alpha", v[0]).f("L0", v[1]).f("dT", v[2]);
    rs.push_back(linear);
    Request volumetric("volumetric_thermal_expansion");
    volumetric.f("alpha", v[0]).f("V0", v[1]).f("dT", v[2]);
    rs.push_back(volumetric);
  }
  const Tally t = same_as_reference(rs);
  EXPECT_EQ(t.computed, 600 + 2 + 4);
  EXPECT_EQ(t.rejected, 12);
}

TEST(ThermalReference, HeatCapacities) {
  Inputs in(602);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request einstein("einstein_heat_capacity");
    einstein.f("theta_E", in.uniform(50.0, 2000.0)).f("T", in.log_uniform(1.0, 3000.0));
    rs.push_back(einstein);
    Request debye("debye_heat_capacity");
    const double theta = in.uniform(50.0, 2000.0);
    debye.f("theta_D", theta);
    if (in.chance(0.1)) {
      debye.i("T", in.integer(1, 5000));
    } else if (in.chance(0.1)) {
      debye.f("T", theta / in.log_uniform(1e-13, 3.4e-5));  // the high-temperature series
    } else {
      debye.f("T", theta / in.log_uniform(3.3e-5, 310.0));
    }
    rs.push_back(debye);
  }
  const std::vector<std::array<double, 2>> odd = {
      {700.0, 1.0}, {701.0, 1.0},  {300.0, 1.0},  {343.0, 1.0},  {1.0, 29662.0},  {1.0, 29661.0},
      {0.0, 300.0}, {343.0, -1.0}, {kNaN, 300.0}, {343.0, kInf}, {1e-300, 1e300},
      {343.0, 1e9},  {343.0, 1e18}, {5e-324, 1.7e308}, {1.0, 29661.5},
  };
  for (const auto& v : odd) {
    Request einstein("einstein_heat_capacity");
    einstein.f("theta_E", v[0]).f("T", v[1]);
    rs.push_back(einstein);
    Request debye("debye_heat_capacity");
    debye.f("theta_D", v[0]).f("T", v[1]);
    rs.push_back(debye);
  }
  const Tally t = same_as_reference(rs);
  EXPECT_GE(t.computed, 500);
  EXPECT_GE(t.rejected, 20);
  EXPECT_EQ(t.failed, 0);
}

TEST(ThermalReference, WiedemannFranz) {
  Inputs in(603);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("wiedemann_franz");
    r.f("T", in.uniform(1.0, 2000.0));
    const double u = in.uniform(0.0, 1.0);
    if (u < 0.45) {
      r.f("sigma", in.log_uniform(1e5, 1e9));
    } else if (u < 0.9) {
      r.f("rho", in.log_uniform(1e-9, 1e-5));
    } else if (u < 0.95) {
      r.f("sigma", 5.96e7).f("rho", 1.68e-8);
    }
    rs.push_back(r);
  }
  const std::vector<std::pair<const char*, double>> odd = {
      {"rho", 0.0}, {"rho", -1e-8}, {"rho", kNaN}, {"rho", kInf}, {"rho", 1e-320}, {"sigma", 0.0}, {"sigma", kInf},
  };
  for (const auto& [name, value] : odd) {
    Request r("wiedemann_franz");
    r.f("T", 300.0).f(name, value);
    rs.push_back(r);
  }
  Request cold("wiedemann_franz");
  cold.f("T", 0.0).f("sigma", 5.96e7).f("rho", 1.68e-8);
  rs.push_back(cold);
  Request ints("wiedemann_franz");
  ints.i("T", 300).i("rho", 2);
  rs.push_back(ints);
  const Tally t = same_as_reference(rs);
  EXPECT_GE(t.computed, 250);
  EXPECT_GE(t.rejected, 20);
  EXPECT_EQ(t.failed, 0);
}

}  // namespace
}  // namespace ms
