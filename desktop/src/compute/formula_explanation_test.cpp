#include "compute/formula_explanation.h"

#include <gtest/gtest.h>

#include <optional>
#include <cmath>
#include <string>

#include "compute/request_bridge.h"
#include "data/capability_form.h"
#include "data/catalog.h"

namespace qd {
namespace {

// A formula's page asked for another quantity than its usual one: the worked example's
// other values stand ready, the answer is that quantity, and the explanation says what
// was found from what.
TEST(FormulaPage, FindsTheChosenQuantityFromTheOthersAndExplainsIt) {
  std::optional<CapabilityForm> form = capability_form("braggs_law");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->is_relation);
  EXPECT_EQ(form->target, "theta");
  form->target = "lam";
  ComputeResult result = run_request(model_table()[0], *form).first;
  ASSERT_TRUE(result.solved) << result.message;
  ASSERT_EQ(result.rows.size(), 1u);
  EXPECT_EQ(result.rows[0].name, "lam");
  EXPECT_EQ(result.rows[0].label, "X-ray wavelength");
  // 2 d sin(theta) / n with the example's d = 0.2087 nm and theta = 21.6804 degrees, in
  // the unit its row's box writes a wavelength in.
  EXPECT_NEAR(std::stod(result.rows[0].full), 0.1542, 1e-6);
  EXPECT_EQ(result.rows[0].unit, "nm");
  ASSERT_TRUE(result.explanation);
  // Written as a textbook writes it: the page's equation, symbols as letters, powers of ten.
  EXPECT_NE(result.explanation->find("Bragg's law relates its quantities by nλ = 2d sin θ."), std::string::npos)
      << *result.explanation;
  EXPECT_NE(result.explanation->find("Solved for the X-ray wavelength λ with"), std::string::npos)
      << *result.explanation;
  EXPECT_NE(result.explanation->find("interplanar spacing d = 0.2087 nm"), std::string::npos)
      << *result.explanation;
  EXPECT_NE(result.explanation->find("Bragg angle θ = 21.6804°"), std::string::npos) << *result.explanation;
  EXPECT_NE(result.explanation->find("it gives λ = 0.1542 nm."), std::string::npos) << *result.explanation;
  EXPECT_EQ(result.rows[0].symbol, "λ");
}

TEST(FormulaPage, LabelsWriteTheirPowersRaised) {
  std::optional<CapabilityForm> form = capability_form("cubic_interplanar_spacing");
  ASSERT_TRUE(form);
  ComputeResult result = run_request(model_table()[0], *form).first;
  ASSERT_TRUE(result.solved) << result.message;
  ASSERT_TRUE(result.explanation);
  EXPECT_NE(result.explanation->find("sum of the squared Miller indices h\u00B2 + k\u00B2 + l\u00B2 N = 3"),
            std::string::npos)
      << *result.explanation;
  EXPECT_EQ(result.explanation->find('^'), std::string::npos) << *result.explanation;
}

TEST(FormulaPage, SymbolsAsATextbookWritesThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"theta", "θ"}, {"lam", "λ"},    {"sigma_y", "σ_y"}, {"D0", "D_0"},          {"sigma0", "σ_0"},
      {"dT", "ΔT"},   {"dH_f", "ΔH_f"}, {"K_IC", "K_IC"},   {"tau_c", "τ_c"},       {"d", "d"},
      {"W1", "W_1"},  {"x2", "x_2"},    {"Tm", "T_m"},     {"eps_true", "ε_true"}, {"Qv", "Q_v"},
      {"dHf", "ΔH_f"}, {"n_i", "n_i"},  {"sigma_0", "σ_0"}, {"LMP", "LMP"},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(formula_symbol(name), shown) << name;
}

TEST(FormulaPage, NoExplanationWithoutAValue) {
  CapabilityForm form;
  form.is_relation = true;
  EXPECT_FALSE(formula_explanation(form, zy::json::Value::object({{"target", zy::json::Value::string("x")}})));
  EXPECT_FALSE(formula_explanation(form, zy::json::Value::object({{"value", zy::json::Value::number(2)}})));
}

}  // namespace
}  // namespace qd
