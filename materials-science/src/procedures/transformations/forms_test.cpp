// The documented question forms of the phase-transformation capabilities solve, and so do
// their variants, except those with a fraction outside (0, 1).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "procedures/testing/form_helpers.h"

namespace ms {
namespace {

// Only the exceptions are listed, keyed by the full question text; a question not found in the map
// must be solved. Rewording a listed question therefore means changing its key here too.
TEST(TransformationsForms, SolvedFormsAndTheirVariants) {
  const auto answers = testing::solved_form_answers({"homogeneous_nucleation", "avrami_kinetics"});
  const std::string avrami = "INVALID_INPUT: Avrami (JMAK) transformation kinetics: ";
  const std::map<std::string, std::string> refused = {
      {"Avrami kinetics: t = [50, 100], y = [0.2, 1.20]",
       avrami + "every transformed fraction must lie between 0 and 1."},
      {"Avrami kinetics: t = [50, 100], y = [0.2, 1.20], y_target = 0.95",
       avrami + "every transformed fraction must lie between 0 and 1."},
      {"Avrami kinetics: t = [50, 100], y = [0.2, 0.8], y_target = 1.402",
       avrami + "the target fraction must lie between 0 and 1."},
  };
  // Pins the number of questions, since the loop below would pass on an empty or shortened list.
  EXPECT_EQ(answers.size(), 16u);
  for (const auto& [q, answer] : answers) {
    auto it = refused.find(q);
    EXPECT_EQ(answer, it == refused.end() ? "SOLVED" : it->second) << q;
  }
}

// One question has T = 1100 degC above Tm = 1064 degC, the other a fraction of 1.2.
TEST(TransformationsForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  const auto outcomes = testing::declared_outcomes();
  for (const char* q : {"Homogeneous nucleation: gamma = 132 mJ/m^2, dHf = 1.16e9 J/m^3, Tm = 1064 degC, "
                        "T = 1100 degC",
                        "Avrami kinetics: y = [0.2, 1.2], t = [50, 100]"}) {
    // Asserted first because at() throws for a question that is not declared.
    ASSERT_TRUE(outcomes.count(q)) << q;
    EXPECT_EQ(outcomes.at(q), "INVALID_INPUT") << q;
  }
}

}  // namespace
}  // namespace ms
