// The documented question forms of the electronic capabilities, read as the question
// reader would hand them over, solve, and so do their variants.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "procedures/testing/explain_placeholders.h"
#include "procedures/testing/form_helpers.h"

namespace ms {
namespace {

// Collects the answers for the five capability keys and expects the text SOLVED for each question,
// unless the refused map lists another outcome for it.
TEST(ElectronicForms, KeyedFormsAndTheirVariantsSolve) {
  const std::map<std::string, std::string> answers = testing::solved_form_answers(
      {"intrinsic_carrier_concentration", "extrinsic_carrier_concentration", "band_gap_from_conductivity",
       "fermi_energy_free_electron", "pn_junction_built_in_potential"});
  // Empty, so every collected question must solve. A form that is meant to be refused would be
  // entered here with its expected text.
  const std::map<std::string, std::string> refused;
  for (const auto& [q, answer] : answers) EXPECT_EQ(answer, refused.count(q) ? refused.at(q) : "SOLVED") << q;
  // Catches a stale exception: an entry in refused must still name a question that was collected.
  for (const auto& [q, answer] : refused) EXPECT_TRUE(answers.count(q)) << q;
  // The loop above would pass on an empty map, so the exact count guards against forms dropping
  // out. Adding or removing a form means changing this number.
  EXPECT_EQ(answers.size(), 34u);
}

// Checks a chosen subset of the declared outcomes; further declared questions do not fail it. The
// keys must match the documented wording character for character.
TEST(ElectronicForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  const std::map<std::string, std::string> outcomes = testing::declared_outcomes();
  // Several refusals can be traced to the procedures: ni = 0 fails require_positive, and -273.15
  // degC is 0 K, which fails it too. A question that leaves out ni or the valence asks for input,
  // as no default stands in for them.
  const std::map<std::string, std::string> expected = {
      {"Intrinsic carrier concentration: Eg = 1.12 eV", "NEEDS_INPUT"},
      {"Extrinsic carrier concentration: Nd = 1e22 m^-3, Na = 2e21 m^-3, ni = 0 cm^-3", "INVALID_INPUT"},
      {"Extrinsic carrier concentration: Nd = 1e22 m^-3, Na = 2e21 m^-3", "NEEDS_INPUT"},
      {"Band gap from conductivity: sigma = [63, 2.2], T = [300, 400]", "INVALID_INPUT"},
      {"Fermi energy: rho = 8.96 g/cm^3, A = 63.55 g/mol", "NEEDS_INPUT"},
      {"Built-in potential: Na = 1e23 m^-3, Nd = 1e22 m^-3, ni = 1e16 m^-3, T = -273.15 degC", "INVALID_INPUT"},
      {"Built-in potential: Na = 1e23 m^-3, Nd = 1e22 m^-3, T = 300 K", "NEEDS_INPUT"},
  };
  // at() throws when a question is no longer declared, so a renamed question fails the test as
  // well.
  for (const auto& [q, outcome] : expected) EXPECT_EQ(outcomes.at(q), outcome) << q;
}

// The standard explanation of each capability uses exactly the placeholders it is
// documented with (the prose around them is free); a capability without one has none.
TEST(ElectronicForms, StandardExplanationsUseTheirPlaceholders) {
  const std::map<std::string, std::set<std::string>> expected = {
      {"intrinsic_carrier_concentration",
       {"{out:Ei_offset_meV}", "{out:Nc}", "{out:Nv}", "{out:log10_ni}", "{out:ni}"}},
      {"extrinsic_carrier_concentration", {"{out:carrier_type}", "{out:n}", "{out:p}"}},
      {"band_gap_from_conductivity", {"{in:T}", "{in:sigma}", "{out:Eg_eV}", "{out:prefactor}", "{out:r_squared}"}},
      {"fermi_energy_free_electron", {"{out:EF_eV}", "{out:TF}", "{out:n}", "{out:vF}"}},
      {"pn_junction_built_in_potential", {"{out:V_bi}", "{out:W}"}},
  };
  for (const auto& [key, placeholders] : expected) {
    const std::vector<std::string> used = testing::standard_placeholders(key);
    // Converting to a set ignores order and repeats, but a missing or an extra placeholder fails.
    EXPECT_EQ(std::set<std::string>(used.begin(), used.end()), placeholders) << key;
  }
}

}  // namespace
}  // namespace ms
