// The documented question forms of the polymer capabilities solve, and so do their
// variants, except a mole fraction above 1.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "procedures/testing/form_helpers.h"

namespace ms {
namespace {

// Runs the solved forms of the eight polymer capabilities and expects SOLVED for each, apart from
// the questions listed as refused.
TEST(PolymersForms, SolvedFormsAndTheirVariants) {
  const auto answers = testing::solved_form_answers(
      {"rubber_elasticity", "maxwell_stress_relaxation", "kelvin_voigt_creep", "polymer_chain_dimensions",
       "molecular_weight_averages", "polymer_crystallinity", "degree_of_polymerization",
       "copolymer_degree_of_polymerization"});
  // Keyed by the exact question text, so rewording the documented form means changing the key here
  // too.
  const std::map<std::string, std::string> refused = {
      {"Copolymer degree of polymerization: formula1 = C4H6, formula2 = C8H8, f1 = 1.128, Mn = 350000 g/mol",
       "INVALID_INPUT: Average repeat-unit weight and degree of polymerization of a copolymer: the mole fraction of "
       "repeat unit 1 must lie between 0 and 1."},
  };
  // Pins the number of questions, since the loop below would pass without checking anything if the
  // helper returned none. Adding or removing a form or variant changes this count.
  EXPECT_EQ(answers.size(), 36u);
  for (const auto& [q, answer] : answers) {
    auto it = refused.find(q);
    EXPECT_EQ(answer, it == refused.end() ? "SOLVED" : it->second) << q;
  }
}

// Checks the outcome declared for each question; nothing is solved in this test.
TEST(PolymersForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  const auto outcomes = testing::declared_outcomes();
  const std::map<std::string, std::string> expected = {
      {"Rubber elasticity: rho = 950 kg/m^3, Mc = 5000 g/mol, T = 300 K, stretch = -2", "INVALID_INPUT"},
      {"Maxwell stress relaxation: sigma0 = 10 MPa, E = 1 GPa, eta = 1e12 Pa*s", "NEEDS_INPUT"},
      {"Polymer chain dimensions: n = 0, l = 0.154 nm", "INVALID_INPUT"},
      {"Molecular weight averages: M = [10000, 20000, 30000], fraction = [0.2, 0.5]", "INVALID_INPUT"},
      {"Polymer crystallinity: rho_s = 1200 kg/m^3, rho_c = 1.00 g/cm^3, rho_a = 0.87 g/cm^3", "INVALID_INPUT"},
      {"Degree of polymerization: formula = C2Xq3, Mn = 106000 g/mol", "INVALID_INPUT"},
  };
  for (const auto& [q, outcome] : expected) {
    // Stops before the lookup below, because at() throws on a missing key; the streamed question
    // then says which entry is absent.
    ASSERT_TRUE(outcomes.count(q)) << q;
    EXPECT_EQ(outcomes.at(q), outcome) << q;
  }
}

}  // namespace
}  // namespace ms
