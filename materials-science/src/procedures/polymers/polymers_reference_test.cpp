// The polymer capabilities against a plain-Python transcription of their bodies and checks
// (testdata/reference.py): a few hundred seeded random inputs per capability, with
// refusals and the edges of every range, must agree to the bit.
#include <gtest/gtest.h>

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

// Now and then one of the values no validation should let through.
double sometimes_bad(Draw& d, double good) {
  // With four such inputs, about 15 percent of requests (1 - 0.96^4) carry at least one bad value,
  // which leaves plenty that compute.
  if (!d.chance(0.04)) return good;
  return d.pick(std::vector<double>{0.0, -1.0, kNaN, kInf, -0.0});
}

// The three closed formulas share one batch of 906 requests, 300 random ones for each capability
// plus three fixed edge cases for each of the two time-dependent ones.
TEST(PolymersReference, RubberMaxwellAndKelvinVoigt) {
  Draw d(1821);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("rubber_elasticity");
    r.f("rho", sometimes_bad(d, d.uniform(850.0, 1300.0)))
        .f("Mc", sometimes_bad(d, d.log_uniform(0.5, 50.0)))
        .f("T", sometimes_bad(d, d.uniform(200.0, 450.0)))
        .f("stretch", sometimes_bad(d, d.chance(0.1) ? 1.0 : d.uniform(0.2, 8.0)));
    rs.push_back(r);
  }
  for (const char* key : {"maxwell_stress_relaxation", "kelvin_voigt_creep"}) {
    for (int n = 0; n < 300; ++n) {
      Request r(key);
      const double E = d.log_uniform(1e6, 1e11);
      const double tau = d.log_uniform(1e-3, 1e6);
      const double u = d.uniform(0.0, 1.0);
      // About 5 percent of times are zero and 5 percent negative. The rest scale with tau, from
      // 1e-12 tau, where 1 - exp loses digits, to 1000 tau, where exp underflows.
      const double t = u < 0.05 ? 0.0 : (u < 0.1 ? -d.uniform(0.0, 10.0) : tau * d.log_uniform(1e-12, 1e3));
      // The viscosity uses the E that was drawn, even when the request carries a bad value in its
      // place.
      r.f("sigma0", sometimes_bad(d, d.log_uniform(1e3, 1e9))).f("E", sometimes_bad(d, E)).f("eta", E * tau).f("t", t);
      rs.push_back(r);
    }
    // Here eta / E is 1e-330, below the smallest double, so tau becomes zero although both inputs
    // are positive.
    Request underflow(key);
    underflow.f("sigma0", 1e7).f("E", 1e300).f("eta", 1e-30).f("t", 1.0);
    rs.push_back(underflow);
    Request infinite_time(key);
    infinite_time.f("sigma0", 1e7).f("E", 1e9).f("eta", 1e12).f("t", kInf);
    rs.push_back(infinite_time);
    Request nan_time(key);
    nan_time.f("sigma0", 1e7).f("E", 1e9).f("eta", 1e12).f("t", kNaN);
    rs.push_back(nan_time);
  }
  const testing::Tally t = testing::expect_same_as_reference("polymers", rs);
  // The floors make sure the draws really reach both outcomes; agreement on a batch that was
  // nearly all refused would prove little.
  EXPECT_GE(t.computed, 700);
  EXPECT_GE(t.rejected, 61);
  EXPECT_EQ(t.failed, 0);
}

TEST(PolymersReference, ChainDimensions) {
  Draw d(1822);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("polymer_chain_dimensions");
    // About one count in twenty lies between -2 and 0 to meet the lower limit of 1.
    r.i("n", d.chance(0.05) ? d.integer(-2, 0) : d.integer(1, 200000));
    r.f("l", sometimes_bad(d, d.uniform(1e-10, 2e-10)));
    const double u = d.uniform(0.0, 1.0);
    if (u < 0.1) {
      // absent: the default 109.47
    } else if (u < 0.15) {
      r.i("theta", d.integer(89, 181));
    } else if (u < 0.2) {
      // These offsets straddle the roughly 6e-7 degree at which the cosine rounds to -1, so both
      // sides of that refusal are drawn.
      r.f("theta", 180.0 - d.log_uniform(1e-9, 1e-3));
    } else {
      r.f("theta", d.uniform(90.0, 180.0));
    }
    rs.push_back(r);
  }
  // Fixed angles for the points random draws are unlikely to hit: the limits, the doubles just
  // above 90 that take the small-cosine branch, and values on either side of the rounding near
  // 180.
  for (double theta : {90.0, 180.0, std::nextafter(90.0, 180.0), 90.00000000000004, 179.9999999, 179.9999994,
                       179.999999, kNaN, kInf}) {
    Request r("polymer_chain_dimensions");
    r.i("n", 1000).f("l", 1.54e-10).f("theta", theta);
    rs.push_back(r);
  }
  // int() truncates, so 2.9 becomes 2 bonds and computes, while 0.5 becomes 0 and is refused.
  for (double bonds : {2.9, 0.5, kNaN, kInf}) {
    Request r("polymer_chain_dimensions");
    r.f("n", bonds).f("l", 1.54e-10);
    rs.push_back(r);
  }
  const testing::Tally t = testing::expect_same_as_reference("polymers", rs);
  EXPECT_GE(t.computed, 300);
  EXPECT_GE(t.rejected, 40);
  EXPECT_EQ(t.failed, 0);  // int() of an infinity is refused in words
}

TEST(PolymersReference, MolecularWeightsAndCrystallinity) {
  Draw d(1823);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("molecular_weight_averages");
    const size_t ranges = static_cast<size_t>(d.integer(1, 12));
    std::vector<double> M;
    std::vector<double> f;
    for (size_t k = 0; k < ranges; ++k) {
      M.push_back(sometimes_bad(d, d.log_uniform(1e3, 1e7)));
      f.push_back(d.chance(0.1) ? 0.0 : (d.chance(0.03) ? -0.1 : d.uniform(0.0, 5.0)));
    }
    // One request in twenty gets an extra fraction, which makes the lengths differ.
    if (d.chance(0.05)) f.push_back(0.3);
    r.v("M", M).v("fraction", f);
    // Three requests in ten leave the basis out, so the default is compared too.
    if (d.chance(0.7)) r.s("basis", d.chance(0.5) ? "number" : "weight");
    rs.push_back(r);
  }
  Request empty("molecular_weight_averages");
  empty.v("M", {}).v("fraction", {});
  rs.push_back(empty);
  Request zeros("molecular_weight_averages");
  zeros.v("M", {1e4, 2e4}).v("fraction", {0.0, 0.0});
  rs.push_back(zeros);
  for (int n = 0; n < 300; ++n) {
    Request r("polymer_crystallinity");
    const double a = d.uniform(800.0, 1000.0);
    const double c = a + d.uniform(1.0, 400.0);
    const double u = d.uniform(0.0, 1.0);
    // The sample density sits on each limit in 5 percent of cases and anywhere from 500 to 2000 in
    // another 5 percent; otherwise it is drawn between the amorphous and crystalline values.
    const double s = u < 0.05 ? a : (u < 0.1 ? c : (u < 0.15 ? d.uniform(500.0, 2000.0) : d.uniform(a, c)));
    r.f("rho_s", sometimes_bad(d, s)).f("rho_c", c).f("rho_a", a);
    rs.push_back(r);
  }
  const testing::Tally t = testing::expect_same_as_reference("polymers", rs);
  EXPECT_GE(t.computed, 400);
  EXPECT_GE(t.rejected, 60);
  EXPECT_EQ(t.failed, 0);
}

// Random formulas: groups, counts written as ints or decimals, zero counts, spaces, and
// now and then a malformed text.
std::string random_formula(Draw& d) {
  static const std::vector<std::string> elements = {"C", "H", "O", "N", "Cl", "F", "S", "Si", "Na", "Ca"};
  static const std::vector<std::string> broken = {"",      "C2H3Cl)", "(C2H4", "C2Xq3", "c2h4", "C2-H4",
                                                  "C.",    "C0",      "C0H0",  "((CH2)2", "C2 H3 Cl", "()",
                                                  "(C)0",  "Ca(OH)2", "2C",    "C1.5H3"};
  // Not every text in this list is refused: "C2 H3 Cl" reads as a formula, and "C0" reads as one
  // without mass.
  if (d.chance(0.15)) return d.pick(broken);
  std::string text;
  const int64_t parts = d.integer(1, 4);
  for (int64_t p = 0; p < parts; ++p) {
    const bool group = d.chance(0.2);
    if (group) text += "(";
    text += d.pick(elements);
    const double u = d.uniform(0.0, 1.0);
    // Six symbols in ten get a whole count and one in ten a decimal from 0.0 to 3.9, which is
    // where zero counts come from; the others get none.
    if (u < 0.6) text += std::to_string(d.integer(1, 12));
    else if (u < 0.7) text += std::to_string(d.integer(0, 3)) + "." + std::to_string(d.integer(0, 9));
    if (group) text += ")" + (d.chance(0.5) ? std::to_string(d.integer(2, 4)) : std::string());
  }
  return text;
}

TEST(PolymersReference, DegreeOfPolymerization) {
  Draw d(1824);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("degree_of_polymerization");
    r.s("formula", random_formula(d)).f("Mn", sometimes_bad(d, d.log_uniform(1.0, 1e4)));
    rs.push_back(r);
  }
  for (int n = 0; n < 300; ++n) {
    Request r("copolymer_degree_of_polymerization");
    const double u = d.uniform(0.0, 1.0);
    // Puts 5 percent of shares on 0, 5 percent on 1 and 4 percent above 1, where the capability
    // must refuse.
    const double f1 = u < 0.05 ? 0.0 : (u < 0.1 ? 1.0 : (u < 0.14 ? d.uniform(1.0001, 2.0) : d.uniform(0.0, 1.0)));
    r.s("formula1", random_formula(d)).s("formula2", random_formula(d)).f("f1", sometimes_bad(d, f1));
    r.f("Mn", sometimes_bad(d, d.log_uniform(1.0, 1e4)));
    rs.push_back(r);
  }
  // This text and the next wrap the same single C, so only the depth differs, 70 pairs of
  // parentheses against 64.
  Request deep("degree_of_polymerization");
  deep.s("formula", std::string(70, '(') + "C" + std::string(70, ')')).f("Mn", 100.0);
  rs.push_back(deep);
  Request nested("degree_of_polymerization");
  nested.s("formula", std::string(64, '(') + "C" + std::string(64, ')')).f("Mn", 100.0);
  rs.push_back(nested);
  // Counts past a float's range, written or multiplied, and a multiplier past the digits
  // int() reads; a count just within the range still gives a molar mass.
  const std::string past_range(400, '7');
  // Four hundred sevens is about 7.8e399 and 309 nines about 1e309, both past 1.8e308; 300 sevens,
  // about 7.8e299, stays inside.
  for (const std::string& formula :
       {"C" + past_range, "C2H" + std::string(309, '9'), "(CH2)" + past_range, "(C)" + past_range,
        "((C)" + past_range + ")2", "(C2H3Cl)" + std::string(5000, '7'), "H" + std::string(300, '7')}) {
    Request r("degree_of_polymerization");
    r.s("formula", formula).f("Mn", 100.0);
    rs.push_back(r);
  }
  const testing::Tally t = testing::expect_same_as_reference("polymers", rs);
  EXPECT_GE(t.computed, 350);
  EXPECT_GE(t.rejected, 100);
  EXPECT_EQ(t.failed, 0);
}

// Texts drawn a piece at a time from symbols, known or not, digits, points, parentheses,
// white space and characters beyond ASCII, so that every refusal of the reader and every
// place it may stop is met, alone and in combination.
std::string scrambled_formula(Draw& d) {
  // Each parenthesis is listed twice to double its odds, so that groups open and close more often.
  // The twenty nines exceed a 64-bit integer but fit easily in a float.
  static const std::vector<std::string> pieces = {
      "C",  "H",  "O",  "Co", "Cl", "Xq", "Cx", "h",  "2",  "10", "0",         "99999999999999999999",
      ".",  "(",  "(",  ")",  ")",  " ",  "\t", "-", "e",  "\xc3\xa9",    "\xe2\x82\x82"};
  std::string text;
  // The length is drawn once, when the loop starts; a draw of 0 gives an empty text.
  for (int64_t n = d.integer(0, 12); n > 0; --n) text += d.pick(pieces);
  return text;
}

TEST(PolymersReference, DegreeOfPolymerizationOnScrambledText) {
  Draw d(3707);
  std::vector<Request> rs;
  for (int n = 0; n < 1500; ++n) {
    Request r("degree_of_polymerization");
    r.s("formula", scrambled_formula(d)).f("Mn", 1000.0);
    rs.push_back(r);
  }
  const testing::Tally t = testing::expect_same_as_reference("polymers", rs);
  // Few random strings are formulas, hence the low floor of 40 computed out of 1500 against 1000
  // refused.
  EXPECT_GE(t.computed, 40);
  EXPECT_GE(t.rejected, 1000);
  EXPECT_EQ(t.failed, 0);
}

}  // namespace
}  // namespace ms
