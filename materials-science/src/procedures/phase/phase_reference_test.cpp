// The phase-diagram capabilities against a plain-Python transcription of their bodies and
// checks (testdata/reference.py): a few hundred seeded random inputs per capability, with
// refusals and the edges of every range, must agree to the bit.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "procedures/testing/reference_harness.h"

namespace ms {
namespace {

using testing::Draw;
using testing::Request;

// NaN compares false with every number, so it fails a range check at once, while an infinity can
// pass as the far end of a range.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Mostly known symbols, now and then one that is not (wrong case, unknown, empty).
const std::vector<std::string> kSymbols = {"Cu", "Ni", "Al", "Fe", "C", "Zn", "Sn", "Pb", "Ag", "Au", "Ti",
                                           "Mg", "Si", "Pu", "H", "Tc", "W", "cu", "Xx", "NI", ""};

// A percent: mostly inside [0, 100], sometimes an end, an int, or outside.
void percent(Draw& d, Request& r, const std::string& name) {
  // One draw picks the case: 5% an exact end, 5% an int, 5% outside, and the other 85% a float
  // from the whole range.
  const double u = d.uniform(0.0, 1.0);
  if (u < 0.05) {
    r.f(name, d.chance(0.5) ? 0.0 : 100.0);
  } else if (u < 0.1) {
    r.i(name, d.integer(0, 100));
  } else if (u < 0.15) {
    r.f(name, d.chance(0.5) ? d.uniform(-10.0, -1e-9) : d.uniform(100.000001, 120.0));
  } else {
    r.f(name, d.uniform(0.0, 100.0));
  }
}

TEST(PhaseReference, CompositionConversions) {
  // Every request takes its values from this one seeded stream, so adding, removing or reordering
  // a draw changes all inputs after it and can shift the tallies checked at the end.
  Draw d(1801);
  std::vector<Request> rs;
  for (const char* key : {"weight_to_atomic_percent", "atomic_to_weight_percent"}) {
    const std::string name = std::string(key) == "weight_to_atomic_percent" ? "wt1" : "at1";
    for (int n = 0; n < 300; ++n) {
      Request r(key);
      const std::string first = d.pick(kSymbols);
      // The first symbol is kept in a variable so that about one request in twenty can name the
      // same element twice.
      r.s("element1", first).s("element2", d.chance(0.05) ? first : d.pick(kSymbols));
      percent(d, r, name);
      rs.push_back(r);
    }
    // Negative zero equals zero in a comparison but differs in its sign bit, which matters where
    // results must agree to the bit.
    for (double x : {kNaN, kInf, -kInf, -0.0}) {
      Request r(key);
      r.s("element1", "Cu").s("element2", "Ni").f(name, x);
      rs.push_back(r);
    }
  }
  const testing::Tally t = testing::expect_same_as_reference("phase", rs);
  // Of the 608 requests, these floors make sure that both computed and refused ones are well
  // represented; agreement on refusals alone would not pass.
  EXPECT_GE(t.computed, 300);
  EXPECT_GE(t.rejected, 100);
  EXPECT_EQ(t.failed, 0);
}

TEST(PhaseReference, LeverRule) {
  Draw d(1802);
  std::vector<Request> rs;
  for (int n = 0; n < 400; ++n) {
    Request r("lever_rule");
    const double C1 = d.uniform(0.0, 100.0);
    // The ends are drawn independently, so C1 > C2 occurs as well; equal ends reach the refusal
    // that the two must differ.
    const double C2 = d.chance(0.03) ? C1 : d.uniform(0.0, 100.0);
    const double u = d.uniform(0.0, 1.0);
    // A tenth of the overall compositions sit exactly on an end, which the inclusive check
    // accepts: C0 = C1 gives W1 = 1 and W2 = 0. The rest often miss the tie line.
    const double C0 = u < 0.1 ? (d.chance(0.5) ? C1 : C2) : d.uniform(-5.0, 105.0);
    r.f("C0", C0).f("C1", C1).f("C2", C2);
    const double m = d.uniform(0.0, 1.0);
    // Four in ten requests carry a positive mass spread over six decades and one in ten a zero,
    // negative or non-finite one; the remaining half leave the field out.
    if (m < 0.4) {
      r.f("mass", d.log_uniform(1e-3, 1e3));
    } else if (m < 0.5) {
      r.f("mass", d.pick(std::vector<double>{0.0, -1.0, kNaN, kInf}));
    }
    rs.push_back(r);
  }
  // NaN as C0 is already refused by the check against the two ends.
  Request nan_composition("lever_rule");
  nan_composition.f("C0", kNaN).f("C1", 10.0).f("C2", 20.0);
  rs.push_back(nan_composition);
  // Here 35 does lie between 31.5 and infinity, so the request gets past that check and tests the
  // later ones.
  Request infinite_phase("lever_rule");
  infinite_phase.f("C0", 35.0).f("C1", 31.5).f("C2", kInf);
  rs.push_back(infinite_phase);
  // Compositions past 0 or 100 percent, at an end of the tie line and in the middle.
  for (const auto& [C0, C1, C2] : std::vector<std::array<double, 3>>{
           {35.0, 31.5, 420.0}, {35.0, -31.5, 42.5}, {-1.0, -2.0, 42.5}, {100.0, 31.5, 100.0}, {0.0, 0.0, 42.5},
           {100.5, 31.5, 101.0}, {1e300, 31.5, 1.7e308}}) {
    // In all seven rows C0 is on the tie line, so the percent check decides: the rows with 100 and
    // 0 as an end pass, and the other five are refused.
    Request r("lever_rule");
    r.f("C0", C0).f("C1", C1).f("C2", C2);
    rs.push_back(r);
  }
  // Ints must still divide as fractions: W1 = 5/10 = 0.5, and with mass 2, m1 = 1.
  Request int_compositions("lever_rule");
  int_compositions.i("C0", 35).i("C1", 30).i("C2", 40).i("mass", 2);
  rs.push_back(int_compositions);
  const testing::Tally t = testing::expect_same_as_reference("phase", rs);
  EXPECT_GE(t.computed, 150);
  EXPECT_GE(t.rejected, 100);
  EXPECT_EQ(t.failed, 0);
}

TEST(PhaseReference, IronCarbonAndEutectic) {
  Draw d(1803);
  std::vector<Request> rs;
  for (int n = 0; n < 300; ++n) {
    Request r("iron_carbon_microconstituents");
    r.f("C0", d.chance(0.1) ? d.uniform(-0.5, 4.0) : d.uniform(0.022, 2.14));
    rs.push_back(r);
  }
  // The carbon limits are strict, so 0.022 and 2.14 are refused while the values just inside them
  // are computed; 0.76 gives a proeutectoid fraction of zero.
  for (double C0 : {0.022, 0.76, 2.14, 0.0, kNaN, kInf, 0.0220000000001, 2.1399999999}) {
    Request r("iron_carbon_microconstituents");
    r.f("C0", C0);
    rs.push_back(r);
  }
  // A steel's mass, some of them none that is one.
  for (int n = 0; n < 100; ++n) {
    Request r("iron_carbon_microconstituents");
    // The C0 draw comes before the mass draws, since C++17 evaluates the object of a chained call
    // before its arguments. Where both values are bad, the carbon refusal wins.
    r.f("C0", d.uniform(0.0, 2.5)).f("mass", d.chance(0.2) ? d.uniform(-2.0, 0.0) : d.uniform(0.0, 50.0));
    rs.push_back(r);
  }
  for (int n = 0; n < 300; ++n) {
    Request r("eutectic_microconstituents");
    // The three ranges overlap, so some triples come out of order even without the swap below.
    double a = d.uniform(0.0, 40.0);
    double e = d.uniform(30.0, 70.0);
    double b = d.uniform(60.0, 100.0);
    if (d.chance(0.05)) std::swap(a, e);
    const double u = d.uniform(0.0, 1.0);
    // C0 on the eutectic gives a primary fraction of zero if the ends are in order, while C0 on
    // the alpha end is refused, as that check is strict.
    const double C0 = u < 0.05 ? e : (u < 0.1 ? a : d.uniform(-5.0, 105.0));
    r.f("C0", C0).f("C_alpha", a).f("C_E", e).f("C_beta", b);
    rs.push_back(r);
  }
  // NaN fails the ordering check, whereas the infinite C_beta below passes it and also the check
  // that C0 lies between the ends.
  Request nan_eutectic("eutectic_microconstituents");
  nan_eutectic.f("C0", 25.0).f("C_alpha", 18.3).f("C_E", kNaN).f("C_beta", 97.8);
  rs.push_back(nan_eutectic);
  Request infinite_beta("eutectic_microconstituents");
  infinite_beta.f("C0", 25.0).f("C_alpha", 18.3).f("C_E", 61.9).f("C_beta", kInf);
  rs.push_back(infinite_beta);
  for (const auto& [C0, a, e, b] : std::vector<std::array<double, 4>>{
           {25.0, 18.3, 61.9, 134.09}, {25.0, -18.3, 61.9, 97.8}, {0.0, -1.0, 61.9, 100.0}, {99.0, 18.3, 61.9, 100.0}}) {
    // Only the last row is computed, with C_beta at the limit of 100: beta is primary at
    // 37.1/38.1, about 0.974. The others each have an end outside 0 to 100.
    Request r("eutectic_microconstituents");
    r.f("C0", C0).f("C_alpha", a).f("C_E", e).f("C_beta", b);
    rs.push_back(r);
  }
  const testing::Tally t = testing::expect_same_as_reference("phase", rs);
  EXPECT_GE(t.computed, 400);
  EXPECT_GE(t.rejected, 60);
  EXPECT_EQ(t.failed, 0);
}

// Called directly, the body sees ints outside the engine's bounds, floats and any text.
TEST(PhaseReference, GibbsPhaseRule) {
  Draw d(1804);
  std::vector<Request> rs;
  // The body tests for "variable" alone, so the other three texts all add 1: C = 2 and P = 3 give
  // F = 0 with them and 1 with "variable".
  const std::vector<std::string> pressures = {"variable", "constant", "Variable", "fixed"};
  for (int n = 0; n < 300; ++n) {
    Request r("gibbs_phase_rule");
    // Floats lose their fraction in the conversion to int, so 1.9 counts as 1 and 0.9 as 0, which
    // is refused like the int 0.
    if (d.chance(0.1)) {
      r.f("C", d.uniform(-1.0, 22.0)).f("P", d.uniform(-1.0, 27.0));
    } else {
      r.i("C", d.integer(0, 22)).i("P", d.integer(0, 27));
    }
    if (d.chance(0.7)) r.s("pressure", d.pick(pressures));
    rs.push_back(r);
  }
  // Python's int() raises for NaN and for infinity, so these two requests stop at the conversion,
  // before the check for at least 1.
  Request nan_components("gibbs_phase_rule");
  nan_components.f("C", kNaN).i("P", 1);
  rs.push_back(nan_components);
  Request infinite_phases("gibbs_phase_rule");
  infinite_phases.i("C", 1).f("P", kInf);
  rs.push_back(infinite_phases);
  const testing::Tally t = testing::expect_same_as_reference("phase", rs);
  EXPECT_GE(t.computed, 100);
  EXPECT_GE(t.rejected, 61);
  EXPECT_EQ(t.failed, 0);
}

}  // namespace
}  // namespace ms
