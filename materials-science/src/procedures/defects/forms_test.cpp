// The documented question forms of the defect capabilities, read as the question reader
// would hand them over, solve, and so do their variants.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "procedures/testing/explain_placeholders.h"
#include "procedures/testing/form_helpers.h"

namespace ms {
namespace {

TEST(DefectsForms, KeyedFormsAndTheirVariantsSolve) {
  const std::map<std::string, std::string> answers = testing::solved_form_answers(
      {"vacancy_concentration", "interstitial_site_size", "burgers_vector", "vacancy_formation_energy_fit"});
  const std::map<std::string, std::string> refused;
  for (const auto& [q, answer] : answers) EXPECT_EQ(answer, refused.count(q) ? refused.at(q) : "SOLVED") << q;
  for (const auto& [q, answer] : refused) EXPECT_TRUE(answers.count(q)) << q;
  EXPECT_EQ(answers.size(), 21u);
}

TEST(DefectsForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  const std::map<std::string, std::string> outcomes = testing::declared_outcomes();
  const std::map<std::string, std::string> expected = {
      {"Vacancy concentration: rho = 8.4 g/cm^3, A = 63.5 g/mol, Qv = 0.9 eV", "NEEDS_INPUT"},
      {"Interstitial site size: structure = BCC, site = cubic, R = 0.129 nm", "INVALID_INPUT"},
      {"Burgers vector: structure = FCC", "NEEDS_INPUT"},
      {"Vacancy formation energy: fraction = [3.4e-5, 1.2e-6], T = [800, 1000]", "INVALID_INPUT"},
      {"Vacancy formation energy: T = [800, 1000]", "NEEDS_INPUT"},
  };
  for (const auto& [q, outcome] : expected) EXPECT_EQ(outcomes.at(q), outcome) << q;
}

// The standard explanation of each capability uses exactly the placeholders it is
// documented with (the prose around them is free); a capability without one has none.
TEST(DefectsForms, StandardExplanationsUseTheirPlaceholders) {
  const std::map<std::string, std::set<std::string>> expected = {
      {"vacancy_concentration", {"{out:N}", "{out:Nv}"}},
      {"interstitial_site_size", {"{in:R}", "{out:r}", "{out:r_nm}", "{out:ratio}"}},
      {"burgers_vector", {}},
      {"vacancy_formation_energy_fit", {"{out:Qv_eV}", "{out:prefactor}", "{out:r_squared}"}},
  };
  for (const auto& [key, placeholders] : expected) {
    const std::vector<std::string> used = testing::standard_placeholders(key);
    EXPECT_EQ(std::set<std::string>(used.begin(), used.end()), placeholders) << key;
  }
}

}  // namespace
}  // namespace ms
