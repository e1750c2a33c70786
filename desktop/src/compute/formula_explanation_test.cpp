#include "compute/formula_explanation.h"

#include <gtest/gtest.h>

#include <algorithm>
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

namespace qd {
namespace {

const FormRow* row_of(const CapabilityForm& form, std::string_view name) {
  for (const FormRow& row : form.rows)
    if (row.name == name) return &row;
  return nullptr;
}

// A formula's page fills and answers in the units a capability's page writes the same kind
// in (GPa, nm, MPa·√m, eV), not in SI with an exponent; its answer is in its own row's unit.
TEST(FormulaPage, FillsAndAnswersInTheUnitsOfTheirKinds) {
  struct Filled {
    const char* key;
    const char* input;
    const char* value;
    const char* unit;
  } filled[] = {
      {"thermal_stress_relation", "E", "97", "GPa"},
      {"thermal_stress_relation", "alpha", "2 \u00d7 10\u207b\u2075", "K\u207b\u00b9"},
      {"cubic_density_relation", "a", "0.36203", "nm"},
      {"cubic_density_relation", "A", "63.55", "g/mol"},
      {"critical_fiber_length_relation", "d", "10", "\u00b5m"},
      {"critical_fiber_length_relation", "sigma_f", "3.5", "GPa"},
      {"braggs_law", "theta", "21.6804", "\u00b0"},
      {"braggs_law", "d", "0.2087", "nm"},
      {"vacancy_concentration_relation", "Qv", "0.9", "eV"},
      {"hall_petch_equation", "k", "0.5", "MPa\u00b7\u221am"},
      {"griffith_relation", "a", "500", "nm"},
      {"larson_miller_relation", "t", "1000", "h"},
  };
  for (const Filled& f : filled) {
    std::optional<CapabilityForm> form = capability_form(f.key);
    ASSERT_TRUE(form) << f.key;
    const FormRow* row = row_of(*form, f.input);
    ASSERT_NE(row, nullptr) << f.key << " " << f.input;
    EXPECT_EQ(row->value, f.value) << f.key << " " << f.input;
    EXPECT_EQ(row->unit, f.unit) << f.key << " " << f.input;
  }
  struct Answered {
    const char* key;
    const char* target;
    double value;
    const char* unit;
  } answered[] = {
      {"thermal_stress_relation", "sigma", -116.4, "MPa"},
      {"critical_fiber_length_relation", "lc", 0.875, "mm"},
      {"braggs_law", "theta", 21.6804, "\u00b0"},
      {"braggs_law", "lam", 0.1542, "nm"},
      {"cubic_density_relation", "a", 0.36203, "nm"},
      {"cubic_density_relation", "rho", 8.89592, "g/cm\u00b3"},
  };
  for (const Answered& a : answered) {
    std::optional<CapabilityForm> form = capability_form(a.key);
    ASSERT_TRUE(form) << a.key;
    form->target = a.target;
    const ComputeResult result = run_request(model_table()[0], *form).first;
    ASSERT_TRUE(result.solved) << a.key << ": " << result.message;
    EXPECT_NEAR(std::stod(result.rows[0].full), a.value, 1e-4 * std::fabs(a.value)) << a.key << " " << a.target;
    EXPECT_EQ(result.rows[0].unit, a.unit) << a.key << " " << a.target;
    EXPECT_EQ(result.rows[0].also, "") << a.key << " " << a.target;
  }
}

// Where the form writes a temperature in °C, a temperature answered in kelvin has its
// Celsius beside it, and one answered in °C its kelvin; a change is the same number in
// both, never shifted by 273.15.
TEST(FormulaPage, TemperaturesInBothScalesWhereTheFormWritesCelsius) {
  std::optional<CapabilityForm> form = capability_form("critical_nucleus_relation");
  ASSERT_TRUE(form);
  for (FormRow& row : form->rows)
    if (row.name == "Tm") {
      row.value = "1064";
      row.unit = "\u00b0C";
    }
  form->target = "dT";
  ComputeResult change = run_request(model_table()[0], *form).first;
  ASSERT_TRUE(change.solved) << change.message;
  EXPECT_EQ(change.rows[0].unit, "K");
  // The radius of the worked example came from an undercooling of 230 K at Tm = 1337.15 K;
  // at 1064 °C, about the same melting point, about the same 230 K, and as a change the
  // same number in °C: 229.999 K beside 229.999 °C, not −43.15 °C.
  EXPECT_NEAR(std::stod(change.rows[0].full), 230.0, 1e-3);
  EXPECT_EQ(change.rows[0].also, "229.999 \u00b0C");

  form->target = "Tm";
  for (FormRow& row : form->rows)
    if (row.name == "dT") row.value = "230";
  ComputeResult melting = run_request(model_table()[0], *form).first;
  ASSERT_TRUE(melting.solved) << melting.message;
  EXPECT_EQ(melting.rows[0].unit, "\u00b0C");
  EXPECT_NEAR(std::stod(melting.rows[0].full), 1064.0, 1e-2);
  EXPECT_EQ(melting.rows[0].also, "1337.15 K");  // 1064.003 °C + 273.15
  ASSERT_TRUE(melting.explanation);
  EXPECT_NE(melting.explanation->find("= 1064 \u00b0C (1337.15 K)."), std::string::npos) << *melting.explanation;

  // A capability's page too: its documented question gives Tm = 1064 °C and T = 834 °C,
  // and the undercooling is 230 K, a change of 230 °C.
  std::optional<CapabilityForm> nucleation = capability_form("homogeneous_nucleation");
  ASSERT_TRUE(nucleation);
  const ComputeResult undercooled = run_request(model_table()[0], *nucleation).first;
  ASSERT_TRUE(undercooled.solved) << undercooled.message;
  const auto undercooling = std::find_if(undercooled.rows.begin(), undercooled.rows.end(),
                                         [](const OutputRow& r) { return r.name == "undercooling"; });
  ASSERT_NE(undercooling, undercooled.rows.end());
  EXPECT_EQ(undercooling->unit, "K");
  EXPECT_EQ(undercooling->shown, "230");
  EXPECT_EQ(undercooling->also, "230 \u00b0C");

  // A form with no temperature in °C keeps to kelvin alone.
  std::optional<CapabilityForm> kelvin = capability_form("critical_nucleus_relation");
  kelvin->target = "dT";
  EXPECT_EQ(run_request(model_table()[0], *kelvin).first.rows[0].also, "");
}

}  // namespace
}  // namespace qd
