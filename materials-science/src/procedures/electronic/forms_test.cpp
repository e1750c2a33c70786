// The documented question forms of the electronic capabilities, read as the question
// reader would hand them over, solve, and so do their variants.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "procedures/testing/form_helpers.h"

namespace ms {
namespace {

TEST(ElectronicForms, KeyedFormsAndTheirVariantsSolve) {
  const std::map<std::string, std::string> answers = testing::solved_form_answers(
      {"intrinsic_carrier_concentration", "extrinsic_carrier_concentration", "band_gap_from_conductivity",
       "fermi_energy_free_electron", "pn_junction_built_in_potential"});
  const std::map<std::string, std::string> refused;
  for (const auto& [q, answer] : answers) EXPECT_EQ(answer, refused.count(q) ? refused.at(q) : "SOLVED") << q;
  for (const auto& [q, answer] : refused) EXPECT_TRUE(answers.count(q)) << q;
  EXPECT_EQ(answers.size(), 34u);
}

TEST(ElectronicForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  const std::map<std::string, std::string> outcomes = testing::declared_outcomes();
  const std::map<std::string, std::string> expected = {
      {"Intrinsic carrier concentration: Eg = 1.12 eV", "NEEDS_INPUT"},
      {"Extrinsic carrier concentration: Nd = 1e22 m^-3, Na = 2e21 m^-3, ni = 0 m^-3", "INVALID_INPUT"},
      {"Extrinsic carrier concentration: Nd = 1e22 m^-3, Na = 2e21 m^-3", "NEEDS_INPUT"},
      {"Band gap from conductivity: T = [300, 400], sigma = [63, 2.2]", "INVALID_INPUT"},
      {"Fermi energy: rho = 8.96 g/cm^3, A = 63.55 g/mol", "NEEDS_INPUT"},
      {"Built-in potential: Na = 1e23 m^-3, Nd = 1e22 m^-3, ni = 1e16 m^-3, T = 0 K", "INVALID_INPUT"},
      {"Built-in potential: Na = 1e23 m^-3, Nd = 1e22 m^-3, T = 300 K", "NEEDS_INPUT"},
  };
  for (const auto& [q, outcome] : expected) EXPECT_EQ(outcomes.at(q), outcome) << q;
}

}  // namespace
}  // namespace ms
