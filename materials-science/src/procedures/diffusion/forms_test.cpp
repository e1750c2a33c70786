// The documented question forms of the diffusion capabilities, read as the question reader
// would hand them over, solve; so do their variants, except the two documented ones that
// move the target onto the surface value or the surface onto the bulk.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "procedures/testing/explain_placeholders.h"
#include "procedures/testing/form_helpers.h"

namespace ms {
namespace {

TEST(DiffusionForms, KeyedFormsAndTheirVariantsSolve) {
  const std::map<std::string, std::string> answers = testing::solved_form_answers(
      {"fick_second_law_concentration", "fick_first_law_flux", "diffusion_arrhenius_fit", "arrhenius_diffusivity",
       "diffusion_time_to_concentration", "diffusion_depth_of_concentration"});
  const std::map<std::string, std::string> refused = {
      {"Diffusion time: C0 = 0.25 wt%, Cs = 1.2 wt%, Cx = 1.20 wt%, x = 0.5 mm, D = 1.6e-11 m^2/s",
       "INVALID_INPUT: Time to reach a concentration at a depth (Fick's second law): the target concentration must lie "
       "strictly between C0 and Cs (and not within 0.2 % of either)."},
      {"Diffusion time: C0 = 1, Cs = 1, Cx = 0.4795001221869535, x = 1 mm, D = 1e-10 m^2/s",
       "INVALID_INPUT: Time to reach a concentration at a depth (Fick's second law): the surface and initial "
       "concentrations must differ."},
  };
  for (const auto& [q, answer] : answers) EXPECT_EQ(answer, refused.count(q) ? refused.at(q) : "SOLVED") << q;
  for (const auto& [q, answer] : refused) EXPECT_TRUE(answers.count(q)) << q;
  EXPECT_EQ(answers.size(), 45u);
}

TEST(DiffusionForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  const std::map<std::string, std::string> outcomes = testing::declared_outcomes();
  const std::map<std::string, std::string> expected = {
      {"Fick's second law: C0 = 0.25 wt%, Cs = 0.25 wt%, x = 0.5 mm, D = 1.6e-7 cm^2/s, t = 7 h", "INVALID_INPUT"},
      {"Fick's first law: D = 3e-7 cm^2/s, C1 = 1.2 kg/m^3, C2 = 0.8 kg/m^3, x1 = 5 mm, x2 = 5 mm", "INVALID_INPUT"},
      {"Diffusion arrhenius fit: D = [5.3e-12, 5.8e-13], T = [773, 873]", "INVALID_INPUT"},
      {"Diffusion arrhenius fit: D = [5.8e-13, 5.3e-12], T = [773, 873, 973]", "INVALID_INPUT"},
      {"Arrhenius diffusivity: D0 = 0.23 cm^2/s, Q = 148 kJ/mol, T = -10 K", "INVALID_INPUT"},
      {"Arrhenius diffusivity: D0 = 2.3e-5 m^2/s, Q = 148 kJ/mol", "NEEDS_INPUT"},
      {"Diffusion time: C0 = 0.25 wt%, Cs = 1.2 wt%, Cx = 1.5 wt%, x = 0.5 mm, D = 1.6e-7 cm^2/s", "INVALID_INPUT"},
  };
  for (const auto& [q, outcome] : expected) EXPECT_EQ(outcomes.at(q), outcome) << q;
}

// The standard explanation of each capability uses exactly the placeholders it is
// documented with (the prose around them is free); a capability without one has none.
TEST(DiffusionForms, StandardExplanationsUseTheirPlaceholders) {
  const std::map<std::string, std::set<std::string>> expected = {
      {"fick_second_law_concentration",
       {"{in:C0}", "{in:Cs}", "{in:D}", "{in:t}", "{in:x}", "{out:Cx}", "{out:ratio}"}},
      {"fick_first_law_flux", {"{out:J}", "{out:J_per_hour}"}},
      {"diffusion_arrhenius_fit", {"{in:T_target}", "{out:D0}", "{out:D_target}", "{out:Q}"}},
      {"arrhenius_diffusivity", {"{in:D0}", "{in:Q}", "{in:T}", "{out:D}"}},
      {"diffusion_time_to_concentration",
       {"{in:C0}", "{in:Cs}", "{in:Cx}", "{in:D}", "{in:x}", "{out:t}", "{out:t_hours}"}},
      {"diffusion_depth_of_concentration", {"{out:x}", "{val:C0}", "{val:Cs}", "{val:Cx}", "{val:D}", "{val:t}"}},
  };
  for (const auto& [key, placeholders] : expected) {
    const std::vector<std::string> used = testing::standard_placeholders(key);
    EXPECT_EQ(std::set<std::string>(used.begin(), used.end()), placeholders) << key;
  }
}

}  // namespace
}  // namespace ms
