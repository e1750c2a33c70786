// The documented question forms of the electronic capabilities, read as the question
// reader would hand them over, solve, and so do their variants.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "procedures/testing/forms_helpers.h"

namespace ms {
namespace {

TEST(ElectronicForms, KeyedFormsAndTheirVariantsSolve) {
  const auto [forms, variants] = testing::solve_keyed_forms(
      {"intrinsic_carrier_concentration", "extrinsic_carrier_concentration", "band_gap_from_conductivity",
       "fermi_energy_free_electron", "pn_junction_built_in_potential"});
  EXPECT_EQ(forms, (std::map<std::string, int>{{"band_gap_from_conductivity", 1},
                                               {"extrinsic_carrier_concentration", 2},
                                               {"fermi_energy_free_electron", 1},
                                               {"intrinsic_carrier_concentration", 1},
                                               {"pn_junction_built_in_potential", 2}}));
  EXPECT_EQ(variants, 4 + 3 + 4 + 4 + 3 + 4 + 5);
}

TEST(ElectronicForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  std::map<std::string, std::string> outcomes = testing::form_outcomes();
  const std::map<std::string, std::string> expected = {
      {"Intrinsic carrier concentration: Eg = 1.12 eV", "NEEDS_INPUT"},
      {"Extrinsic carrier concentration: Nd = 1e22 m^-3, Na = 2e21 m^-3, ni = 0 m^-3", "INVALID_INPUT"},
      {"Extrinsic carrier concentration: Nd = 1e22 m^-3, Na = 2e21 m^-3", "NEEDS_INPUT"},
      {"Band gap from conductivity: T = [300, 400], sigma = [63, 2.2]", "INVALID_INPUT"},
      {"Fermi energy: rho = 8.96 g/cm^3, A = 63.55 g/mol", "NEEDS_INPUT"},
      {"Built-in potential: Na = 1e23 m^-3, Nd = 1e22 m^-3, ni = 1e16 m^-3, T = 0 K", "INVALID_INPUT"},
      {"Built-in potential: Na = 1e23 m^-3, Nd = 1e22 m^-3, T = 300 K", "NEEDS_INPUT"},
  };
  for (const auto& [q, outcome] : expected) EXPECT_EQ(outcomes[q], outcome) << q;
}

}  // namespace
}  // namespace ms
