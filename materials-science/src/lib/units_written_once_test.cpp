// A unit written once after the last of a run of values serves every value of the run: symbols
// given their values one after another ("μ_e = 0.38, μ_h = 0.18 m²/V·s") and lists of bare
// numbers ("1.6e-8, 1.1e-8 and 0.2e-8 ohm m"). A value whose symbol takes a quantity of
// another kind keeps its own reading. Beside them, symbols written with a subscript the
// formula's own name does not have (λc, λ_max) and a symbol that two quantities of the
// field share (Ms), read by the quantity the question's values make of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "platform/json.h"

namespace {

using ms::testing::field;
using ms::testing::SolvedRow;

// Within 5e-12: a formula's closed form may round a last bit apart from the textbook's order
// of operations.
void expect_answered(const SolvedRow& row) { ms::testing::expect_solved(row, 5e-12); }

TEST(UnitsWrittenOnce, SymbolRunsShareTheLastUnit) {
  // e = 1.602176634e-19 C; sigma = ni e (mu_e + mu_h), computed in python3.
  const SolvedRow rows[] = {
      {"Intrinsic Ge: n_i = 2.5e19 m⁻³, μ_e = 0.38, μ_h = 0.18 m²/V·s. σ = ?", "intrinsic_conductivity_relation",
       "sigma", 2.2430472876},
      {"n_i = 1.5e16 m^-3; μ_e = 0.135, μ_h = 0.048 m^2/V-s; σ?", "intrinsic_conductivity_relation", "sigma",
       0.000439797486033},
      {"A semiconductor has ni = 3e18 m^-3, mu_e = 0.2 and mu_h = 0.1 m^2/(V s). What is its intrinsic conductivity?",
       "intrinsic_conductivity_relation", "sigma", 0.14419589706},
      {"Intrinsic; σ = 0.5 (Ω·m)⁻¹, μe = 0.3, μh = 0.12 m²/V·s. n_i = ?", "intrinsic_conductivity_relation", "ni",
       7.430367945786622e+18},
  };
  for (const SolvedRow& row : rows) expect_answered(row);
}

TEST(UnitsWrittenOnce, AValueOfAnotherKindKeepsItsOwnReading) {
  // ε_r is a pure number: the V/m after the field's value is not its unit.
  expect_answered({"ε_r = 3.5, E = 2e5 V/m. P = ?", "polarization_relation", "P", 4.4270939094000005e-06});
  // A temperature written bare before a time in hours is no time: it still wants its unit.
  const zy::json::Value reply =
      zy::ask::ask_question(ms::builtin_model(), "Larson-Miller parameter for T = 800, t_r = 1000 h, C = 20?");
  EXPECT_NE(field(reply, "outcome"), "SOLVED") << zy::json::write_compact(reply);
}

TEST(UnitsWrittenOnce, ListsOfBareNumbersShareTheLastUnit) {
  const SolvedRow rows[] = {
      {"By Matthiessen's rule, a copper alloy has thermal, impurity and deformation resistivities of 1.6e-8, "
       "1.1e-8 and 0.2e-8 ohm m. What is its total resistivity?",
       "matthiessen_rule_relation", "rho_total", 2.9e-08},
      {"The thermal, impurity and deformation resistivities are 1.4e-8, 2.1e-8 and 0.35e-8 Ω·m. What is the total "
       "resistivity?",
       "matthiessen_rule_relation", "rho_total", 3.85e-08},
  };
  for (const SolvedRow& row : rows) expect_answered(row);
}

// Values listed with names go each to the quantity its name alone names ("thermal", not the
// "resistivity" every one shares); a listed value whose name is the asked quantity's is
// never read as another.
TEST(UnitsWrittenOnce, ListedNamesPlaceTheirValues) {
  const SolvedRow rows[] = {
      {"The thermal and impurity resistivities are 1.4e-8 and 2.1e-8 Ω·m, the deformation resistivity is 0.35e-8 "
       "Ω·m. What is the total resistivity?",
       "matthiessen_rule_relation", "rho_total", 3.85e-08},
      {"The total and thermal resistivities are 4e-8 and 1.5e-8 Ω·m; deformation resistivity 0.3e-8 Ω·m. Impurity "
       "resistivity?",
       "matthiessen_rule_relation", "rho_i", 2.2e-08},
  };
  for (const SolvedRow& row : rows) expect_answered(row);
}

TEST(UnitsWrittenOnce, SubscriptedWavelengthOfTheAbsorptionEdge) {
  // lambda = h c / Eg with h = 6.62607015e-34 J s, c = 299792458 m/s, in metres.
  const SolvedRow rows[] = {
      {"E_g = 3.1 eV → λc = ?", "absorption_edge_relation", "lam", 3.999490272038719e-07},
      {"GaAs, E_g = 1.42 eV: λ_c = ?", "absorption_edge_relation", "lam", 8.731281579802835e-07},
      {"E_g = 2.26 eV. Find λ_max.", "absorption_edge_relation", "lam", 5.486026479345145e-07},
  };
  for (const SolvedRow& row : rows) expect_answered(row);
}

TEST(UnitsWrittenOnce, MsOfMagneticValuesIsTheSaturationMagnetization) {
  // M_s = n_B mu_B N with mu_B = 9.2740100657e-24 A m^2.
  expect_answered({"Ms? 2.2 μB per atom, N 8.5e28 atoms/m³", "saturation_magnetization_relation", "M_s",
                   1734239.8822859});
  // Asked of a steel, Ms is still the martensite start temperature, which no capability gives.
  const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), "Ms? 0.6 wt% C steel");
  EXPECT_EQ(field(reply, "outcome"), "OUT_OF_SCOPE") << zy::json::write_compact(reply);
}

}  // namespace
