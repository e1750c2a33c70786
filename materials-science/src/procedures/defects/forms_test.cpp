// The documented question forms of the defect capabilities, read as the question reader
// would hand them over, solve, and so do their variants.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "procedures/testing/forms_helpers.h"

namespace ms {
namespace {

TEST(DefectsForms, KeyedFormsAndTheirVariantsSolve) {
  const auto [forms, variants] = testing::solve_keyed_forms(
      {"vacancy_concentration", "interstitial_site_size", "burgers_vector", "vacancy_formation_energy_fit"});
  EXPECT_EQ(forms, (std::map<std::string, int>{{"burgers_vector", 2},
                                               {"interstitial_site_size", 1},
                                               {"vacancy_concentration", 2},
                                               {"vacancy_formation_energy_fit", 1}}));
  EXPECT_EQ(variants, 2 + 1 + 8 + 4);
}

TEST(DefectsForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  std::map<std::string, std::string> outcomes = testing::form_outcomes();
  const std::map<std::string, std::string> expected = {
      {"Vacancy concentration: rho = 8.4 g/cm^3, A = 63.5 g/mol, Qv = 0.9 eV", "NEEDS_INPUT"},
      {"Interstitial site size: structure = BCC, site = cubic, R = 0.129 nm", "INVALID_INPUT"},
      {"Burgers vector: structure = FCC", "NEEDS_INPUT"},
      {"Vacancy formation energy: T = [800, 1000], fraction = [3.4e-5, 1.2e-6]", "INVALID_INPUT"},
      {"Vacancy formation energy: T = [800, 1000]", "NEEDS_INPUT"},
  };
  for (const auto& [q, outcome] : expected) EXPECT_EQ(outcomes[q], outcome) << q;
}

}  // namespace
}  // namespace ms
