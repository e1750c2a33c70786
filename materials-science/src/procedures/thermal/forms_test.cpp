// The documented question forms of the thermal capabilities, read as the question reader
// would hand them over, solve, and so do their variants, except the two documented ones
// whose coefficient is written "17e-6 2/K", which no unit reading accepts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "procedures/testing/forms_helpers.h"

namespace ms {
namespace {

TEST(ThermalForms, KeyedFormsAndTheirVariantsSolve) {
  const auto [forms, variants] = testing::solve_keyed_forms(
      {"linear_thermal_expansion", "volumetric_thermal_expansion", "einstein_heat_capacity", "debye_heat_capacity",
       "wiedemann_franz"},
      {{"Linear thermal expansion: alpha = 17e-6 2/K, L0 = 0.5 m, dT = 100 K", "INVALID_INPUT"},
       {"Volumetric thermal expansion: alpha = 17e-6 2/K, V0 = 1000 cm^3, dT = 100 K", "INVALID_INPUT"}});
  EXPECT_EQ(forms, (std::map<std::string, int>{{"debye_heat_capacity", 2},
                                               {"einstein_heat_capacity", 2},
                                               {"linear_thermal_expansion", 1},
                                               {"volumetric_thermal_expansion", 1},
                                               {"wiedemann_franz", 2}}));
  EXPECT_EQ(variants, 3 + 3 + 4 + 4 + 4);
}

TEST(ThermalForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  std::map<std::string, std::string> outcomes = testing::form_outcomes();
  const std::map<std::string, std::string> expected = {
      {"Linear thermal expansion: alpha = 17e-6 1/K, L0 = -0.5 m, dT = 100 K", "INVALID_INPUT"},
      {"Linear thermal expansion: alpha = 17e-6 1/K, L0 = 0.5 m", "NEEDS_INPUT"},
      {"Volumetric thermal expansion: alpha = 17e-6 1/K, V0 = 0 cm^3, dT = 100 K", "INVALID_INPUT"},
      {"Volumetric thermal expansion: alpha = 17e-6 1/K, dT = 100 K", "NEEDS_INPUT"},
      {"Debye heat capacity: theta_D = 343 K", "NEEDS_INPUT"},
      {"Wiedemann-Franz: T = 300 K, sigma = 5.96e7 S/m, rho = 1.68e-8 ohm*m", "INVALID_INPUT"},
  };
  for (const auto& [q, outcome] : expected) EXPECT_EQ(outcomes[q], outcome) << q;
}

}  // namespace
}  // namespace ms
