// The documented question forms of the phase-diagram capabilities solve, and so do their
// variants, except those that describe an alloy or a system the body refuses.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "procedures/testing/form_helpers.h"

namespace ms {
namespace {

TEST(PhaseForms, SolvedFormsAndTheirVariants) {
  const auto answers = testing::solved_form_answers({"weight_to_atomic_percent", "atomic_to_weight_percent",
                                                     "lever_rule", "iron_carbon_microconstituents",
                                                     "eutectic_microconstituents", "gibbs_phase_rule"});
  const std::string too_many_phases =
      "INVALID_INPUT: Degrees of freedom by Gibbs' phase rule: more phases than the phase rule allows in equilibrium.";
  const std::map<std::string, std::string> refused = {
      // The alloy of 25 wt% lies below the changed alpha composition of 25.17 wt%.
      {"Eutectic microconstituents: C0 = 25 wt%, C_alpha = 25.17 wt%, C_E = 61.9 wt%, C_beta = 97.8 wt%",
       "INVALID_INPUT: Primary and eutectic microconstituent fractions: C0 must lie between the two phase "
       "compositions."},
      {"Gibbs phase rule: C = 2, P = 4, pressure = constant", too_many_phases},
      {"Phase rule: C = 1, P = 4", too_many_phases},
  };
  EXPECT_EQ(answers.size(), 26u);
  for (const auto& [q, answer] : answers) {
    auto it = refused.find(q);
    EXPECT_EQ(answer, it == refused.end() ? "SOLVED" : it->second) << q;
  }
}

TEST(PhaseForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  const auto outcomes = testing::declared_outcomes();
  for (const char* q : {"Weight percent to atomic percent: element1 = Cu, element2 = Xx, wt1 = 60",
                        "Lever rule: C1 = 31.5 wt%, C2 = 42.5 wt%, C0 = 50 wt%",
                        "Iron-carbon microconstituents: C0 = 3 wt% C",
                        "Eutectic microconstituents: C_alpha = 18.3 wt%, C_E = 61.9 wt%, C_beta = 97.8 wt%, "
                        "C0 = 10 wt%",
                        "Gibbs phase rule: C = 1, P = 4"}) {
    ASSERT_TRUE(outcomes.count(q)) << q;
    EXPECT_EQ(outcomes.at(q), "INVALID_INPUT") << q;
  }
}

}  // namespace
}  // namespace ms
