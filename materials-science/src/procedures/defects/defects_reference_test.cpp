// The defect capabilities against a plain-Python transcription of their bodies and checks
// (testdata/reference.py): a few hundred seeded random inputs per capability, plus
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

Tally same_as_reference(const std::vector<Request>& requests) {
  return testing::expect_same_as_reference("defects", requests);
}

TEST(DefectsReference, VacancyConcentration) {
  Inputs in(401);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("vacancy_concentration");
    r.f("rho", in.log_uniform(500.0, 25000.0)).f("A", in.log_uniform(0.005, 0.3));
    r.f("Qv", in.uniform(0.3, 4.0) * 1.602176634e-19);
    if (in.chance(0.1)) {
      r.i("T", in.integer(1, 3000));
    } else {
      r.f("T", in.log_uniform(1.0, 3000.0));
    }
    rs.push_back(r);
  }
  const std::vector<std::array<double, 4>> odd = {
      {8400, 0.0635, 1.380649e-17, 1000}, {8400, 0.0635, 1.44196e-19, 0.0}, {-8400, 0.0635, 1.44196e-19, 1000},
      {8400, kInf, 1.44196e-19, 1000},    {8400, 0.0635, kNaN, 1000},
  };
  for (const auto& v : odd) {
    Request r("vacancy_concentration");
    r.f("rho", v[0]).f("A", v[1]).f("Qv", v[2]).f("T", v[3]);
    rs.push_back(r);
  }
  const Tally t = same_as_reference(rs);
  // Over a hundred of the drawn temperatures leave Nv below the smallest float: refused.
  EXPECT_EQ(t.computed, 183);
  EXPECT_EQ(t.rejected, 122);
}

TEST(DefectsReference, InterstitialSitesAndBurgersVectors) {
  Inputs in(402);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request site("interstitial_site_size");
    site.s("structure", in.pick(std::vector<const char*>{"FCC", "BCC"}));
    site.s("site", in.pick(std::vector<const char*>{"octahedral", "tetrahedral"}));
    site.f("R", in.log_uniform(5e-11, 3e-10));
    rs.push_back(site);
    Request burgers("burgers_vector");
    burgers.s("structure", in.pick(std::vector<const char*>{"SC", "BCC", "FCC"}));
    if (in.chance(0.1)) {
      burgers.i("a", in.integer(1, 9));
    } else {
      burgers.f("a", in.log_uniform(2e-10, 7e-10));
    }
    rs.push_back(burgers);
  }
  for (double bad : {0.0, -1e-10, kNaN, kInf}) {
    Request site("interstitial_site_size");
    site.s("structure", "FCC").s("site", "octahedral").f("R", bad);
    rs.push_back(site);
    Request burgers("burgers_vector");
    burgers.s("structure", "FCC").f("a", bad);
    rs.push_back(burgers);
  }
  // Called directly, a choice outside the tables fails at the lookup: a defect, not a refusal.
  Request cubic("interstitial_site_size");
  cubic.s("structure", "BCC").s("site", "cubic").f("R", 1.29e-10);
  rs.push_back(cubic);
  Request hcp("burgers_vector");
  hcp.s("structure", "HCP").f("a", 3e-10);
  rs.push_back(hcp);
  const Tally t = same_as_reference(rs);
  EXPECT_EQ(t.computed, 600);
  EXPECT_EQ(t.rejected, 8);
  EXPECT_EQ(t.failed, 2);
}

TEST(DefectsReference, VacancyFormationEnergyFit) {
  Inputs in(403);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("vacancy_formation_energy_fit");
    const double Qv = in.uniform(0.5, 2.0) * 1.602176634e-19;
    const double C = in.log_uniform(0.1, 100.0);
    const int64_t count = in.integer(2, 7);
    std::vector<double> T;
    std::vector<double> f;
    for (int64_t k = 0; k < count; ++k) {
      const double temperature = in.chance(0.1) ? double(in.integer(500, 1400)) : in.uniform(500.0, 1400.0);
      T.push_back(temperature);
      f.push_back(std::min(0.5, C * std::exp(-Qv / (1.380649e-23 * temperature)) * in.log_uniform(0.8, 1.25)));
    }
    const double u = in.uniform(0.0, 1.0);
    if (u < 0.05) {
      std::reverse(f.begin(), f.end());
    } else if (u < 0.08) {
      T.pop_back();
    } else if (u < 0.11) {
      f[0] = in.pick(std::vector<double>{0.0, 1.0, kNaN, -0.1});
    } else if (u < 0.13) {
      T[0] = -T[0];
      f[0] = 2.0;
    } else if (u < 0.15) {
      for (double& x : T) x = T[0];
    }
    r.v("T", T).v("fraction", f);
    rs.push_back(r);
  }
  const Tally t = same_as_reference(rs);
  EXPECT_GE(t.computed, 300);
  EXPECT_GE(t.rejected, 40);
  EXPECT_EQ(t.failed, 0);
}

}  // namespace
}  // namespace ms
