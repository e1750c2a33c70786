// The electronic capabilities against a plain-Python transcription of their bodies and
// checks (testdata/reference.py): a few hundred seeded random inputs per capability, plus
// refusals, must give the same outcome to the bit.
#include <gtest/gtest.h>

#include <algorithm>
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
const double kElectronVolt = 1.602176634e-19;

Tally same_as_reference(const std::vector<Request>& requests) {
  return testing::expect_same_as_reference("electronic", requests);
}

TEST(ElectronicReference, IntrinsicCarriers) {
  Inputs in(501);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("intrinsic_carrier_concentration");
    r.f("Eg", in.uniform(0.1, 6.0) * kElectronVolt).f("T", in.log_uniform(4.0, 1500.0));
    if (in.chance(0.7)) r.f("me", in.log_uniform(0.01, 3.0));
    if (in.chance(0.7)) {
      if (in.chance(0.1)) {
        r.i("mh", in.integer(1, 3));
      } else {
        r.f("mh", in.log_uniform(0.01, 3.0));
      }
    }
    rs.push_back(r);
  }
  for (const auto& v : std::vector<std::array<double, 4>>{{5 * kElectronVolt, 10.0, 1.0, 1.0},
                                                          {kElectronVolt, 300.0, 0.0, 1.0},
                                                          {kElectronVolt, 300.0, 1.0, kNaN},
                                                          {-kElectronVolt, 300.0, 1.0, 1.0},
                                                          {kElectronVolt, kInf, 1.0, 1.0}}) {
    Request r("intrinsic_carrier_concentration");
    r.f("Eg", v[0]).f("T", v[1]).f("me", v[2]).f("mh", v[3]);
    rs.push_back(r);
  }
  const Tally t = same_as_reference(rs);
  // A wide gap at a low drawn temperature leaves ni below the smallest float: refused.
  EXPECT_EQ(t.computed, 224);
  EXPECT_EQ(t.rejected, 81);
}

// Doping levels across many decades, sometimes equal on both sides, sometimes absent.
double doping(Inputs& in) {
  const double u = in.uniform(0.0, 1.0);
  if (u < 0.1) return 0.0;
  return in.log_uniform(1e10, 1e26);
}

TEST(ElectronicReference, ExtrinsicCarriers) {
  Inputs in(502);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("extrinsic_carrier_concentration");
    const double Nd = doping(in);
    const double Na = in.chance(0.1) ? Nd : doping(in);
    r.f("Nd", Nd).f("Na", Na).f("ni", in.log_uniform(1e8, 1e20));
    if (in.chance(0.5)) r.f("T", in.chance(0.05) ? 0.0 : in.uniform(50.0, 800.0));
    rs.push_back(r);
  }
  for (const auto& v : std::vector<std::array<double, 3>>{{1e20, 1e20, 1e16},
                                                          {1e20, 1e20, 1.5e16},
                                                          {-1e22, 2e21, 0.0},
                                                          {1e22, kNaN, 1e16},
                                                          {kInf, 0.0, 1e16},
                                                          {1e22, 2e21, 0.0},
                                                          {1e22, 2e21, -1e16}}) {
    Request r("extrinsic_carrier_concentration");
    r.f("Nd", v[0]).f("Na", v[1]).f("ni", v[2]);
    rs.push_back(r);
  }
  Request ints("extrinsic_carrier_concentration");
  ints.i("Nd", 0).i("Na", 0).i("ni", 7).i("T", 300);
  rs.push_back(ints);
  const Tally t = same_as_reference(rs);
  EXPECT_GE(t.computed, 380);
  EXPECT_GE(t.rejected, 5);
  EXPECT_EQ(t.failed, 0);
}

TEST(ElectronicReference, BandGapFit) {
  Inputs in(503);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("band_gap_from_conductivity");
    const double Eg = in.uniform(0.2, 3.0) * kElectronVolt;
    const double C = in.log_uniform(1e2, 1e8);
    const int64_t count = in.integer(2, 6);
    std::vector<double> T;
    std::vector<double> sigma;
    for (int64_t k = 0; k < count; ++k) {
      const double temperature = in.chance(0.1) ? double(in.integer(250, 700)) : in.uniform(250.0, 700.0);
      T.push_back(temperature);
      sigma.push_back(C * std::exp(-Eg / (2 * 1.380649e-23 * temperature)) * in.log_uniform(0.8, 1.25));
    }
    const double u = in.uniform(0.0, 1.0);
    if (u < 0.05) {
      std::reverse(sigma.begin(), sigma.end());
    } else if (u < 0.08) {
      sigma.push_back(1.0);
    } else if (u < 0.11) {
      sigma[0] = in.pick(std::vector<double>{0.0, kNaN, -1.0});
    } else if (u < 0.13) {
      for (double& x : T) x = T[0];
    }
    r.v("T", T).v("sigma", sigma);
    rs.push_back(r);
  }
  const Tally t = same_as_reference(rs);
  EXPECT_GE(t.computed, 240);
  EXPECT_GE(t.rejected, 20);
  EXPECT_EQ(t.failed, 0);
}

TEST(ElectronicReference, FreeElectronFermiEnergy) {
  Inputs in(504);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("fermi_energy_free_electron");
    r.f("rho", in.log_uniform(500.0, 25000.0)).f("A", in.log_uniform(0.005, 0.3));
    if (in.chance(0.5)) {
      r.i("valence", in.integer(1, 4));
    } else {
      r.f("valence", in.uniform(0.5, 4.0));
    }
    rs.push_back(r);
  }
  for (double bad : {0.0, -1.0, kNaN, kInf}) {
    Request r("fermi_energy_free_electron");
    r.f("rho", 8960.0).f("A", 0.06355).f("valence", bad);
    rs.push_back(r);
  }
  const Tally t = same_as_reference(rs);
  EXPECT_EQ(t.computed, 300);
  EXPECT_EQ(t.rejected, 4);
}

TEST(ElectronicReference, PnJunction) {
  Inputs in(505);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("pn_junction_built_in_potential");
    const double Na = in.log_uniform(1.0, 1e26);
    r.f("Na", Na).f("Nd", in.chance(0.1) ? Na : in.log_uniform(1.0, 1e26)).f("ni", in.log_uniform(1e8, 1e20));
    r.f("T", in.uniform(50.0, 800.0));
    if (in.chance(0.6)) r.f("eps_r", in.chance(0.05) ? -1.0 : in.uniform(1.0, 20.0));
    rs.push_back(r);
  }
  Request flat("pn_junction_built_in_potential");
  flat.f("Na", 1.0).f("Nd", 1.0).f("ni", 1e16).f("T", 300.0).f("eps_r", 11.7);
  rs.push_back(flat);
  Request cold("pn_junction_built_in_potential");
  cold.f("Na", 1e23).f("Nd", 1e22).f("ni", 1e16).f("T", 0.0);
  rs.push_back(cold);
  const Tally t = same_as_reference(rs);
  EXPECT_GE(t.computed, 300);
  EXPECT_GE(t.rejected, 10);
  EXPECT_EQ(t.failed, 0);
}

}  // namespace
}  // namespace ms
