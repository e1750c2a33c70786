// The documented question forms of the thermal capabilities, read as the question reader
// would hand them over, solve, and so do their variants, except the two documented ones
// whose coefficient is written "17e-6 2/K", which no unit reading accepts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "procedures/testing/explain_placeholders.h"
#include "procedures/testing/form_helpers.h"

namespace ms {
namespace {

TEST(ThermalForms, KeyedFormsAndTheirVariantsSolve) {
  const std::map<std::string, std::string> answers =
      testing::solved_form_answers({"linear_thermal_expansion", "volumetric_thermal_expansion",
                                    "einstein_heat_capacity", "debye_heat_capacity", "wiedemann_franz"});
  const std::map<std::string, std::string> refused = {
      {"Linear thermal expansion: alpha = 17e-6 2/K, L0 = 0.5 m, dT = 100 K",
       "INVALID_INPUT: cannot read alpha='17e-6 2/K': give a number and a unit of expansion coefficient (e.g. '3 "
       "1/K')."},
      {"Volumetric thermal expansion: alpha = 17e-6 2/K, V0 = 1000 cm^3, dT = 100 K",
       "INVALID_INPUT: cannot read alpha='17e-6 2/K': give a number and a unit of expansion coefficient (e.g. '3 "
       "1/K')."},
  };
  for (const auto& [q, answer] : answers) EXPECT_EQ(answer, refused.count(q) ? refused.at(q) : "SOLVED") << q;
  for (const auto& [q, answer] : refused) EXPECT_TRUE(answers.count(q)) << q;
  EXPECT_EQ(answers.size(), 28u);
}

TEST(ThermalForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  const std::map<std::string, std::string> outcomes = testing::declared_outcomes();
  const std::map<std::string, std::string> expected = {
      {"Linear thermal expansion: alpha = 17e-6 1/K, L0 = -50 cm, dT = 100 K", "INVALID_INPUT"},
      {"Linear thermal expansion: alpha = 17e-6 1/K, L0 = 0.5 m", "NEEDS_INPUT"},
      {"Volumetric thermal expansion: alpha = 17e-6 1/K, V0 = 0 m^3, dT = 100 K", "INVALID_INPUT"},
      {"Volumetric thermal expansion: alpha = 17e-6 1/K, dT = 100 K", "NEEDS_INPUT"},
      {"Debye heat capacity: theta_D = 343 K", "NEEDS_INPUT"},
      {"Wiedemann-Franz: T = 300 K, sigma = 5.96e7 S/m, rho = 1.68e-8 ohm*m", "INVALID_INPUT"},
  };
  for (const auto& [q, outcome] : expected) EXPECT_EQ(outcomes.at(q), outcome) << q;
}

// The standard explanation of each capability uses exactly the placeholders it is
// documented with (the prose around them is free); a capability without one has none.
TEST(ThermalForms, StandardExplanationsUseTheirPlaceholders) {
  const std::map<std::string, std::set<std::string>> expected = {
      {"linear_thermal_expansion", {"{in:L0}", "{out:L}", "{out:dL}", "{out:strain}"}},
      {"volumetric_thermal_expansion", {"{in:V0}", "{in:alpha}", "{out:beta}", "{out:dV}", "{out:dV_exact}"}},
      {"einstein_heat_capacity", {"{in:T}", "{in:theta_E}", "{out:Cv}", "{out:Cv_over_3R}"}},
      {"debye_heat_capacity", {"{out:Cv}", "{out:Cv_over_3R}"}},
      {"wiedemann_franz", {"{in:T}", "{out:kappa}", "{out:lorenz}"}},
  };
  for (const auto& [key, placeholders] : expected) {
    const std::vector<std::string> used = testing::standard_placeholders(key);
    EXPECT_EQ(std::set<std::string>(used.begin(), used.end()), placeholders) << key;
  }
}

}  // namespace
}  // namespace ms
