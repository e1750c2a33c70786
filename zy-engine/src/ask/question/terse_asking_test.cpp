#include "ask/question/terse_asking.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/json.h"

namespace zy::ask {
namespace {

TEST(TerseAsking, TheAskedSymbolGoesAfterAnArrow) {
  struct Case {
    const char* question;
    const char* rewritten;  // empty: no rewrite
  } cases[] = {
      {"J = ? ; D = 3e-11 m2/s, Δx = 5 mm", "D = 3e-11 m2/s, Δx = 5 mm \u2192 J"},
      {"μ_r = 5000, H = 80 A/m: B?", "μ_r = 5000, H = 80 A/m \u2192 B"},
      {"ε = 1.5x10^-3; E = 207GPa. calc σ", "ε = 1.5x10^-3; E = 207GPa \u2192 σ"},
      {"N_v/N = ? for Q_v = 1.08 eV, T = 1100 K", "Q_v = 1.08 eV, T = 1100 K \u2192 N_v/N"},
      {"Given: d0=10mm; F=15kN. Find σ.", "Given: d0=10mm; F=15kN \u2192 σ"},
      {"|b| = ? a = 0.405 nm, FCC", "a = 0.405 nm, FCC \u2192 |b|"},
      {"H = 1e5 A/m; χ_m = 2.1e-5 → M = ?", "H = 1e5 A/m; χ_m = 2.1e-5 \u2192 M"},
      {"ΔH_f = -1.16e9 J/m^3, T_m = 1337 K; ΔG* = ?", "ΔH_f = -1.16e9 J/m^3, T_m = 1337 K \u2192 ΔG*"},
      {"k = 3e-3, n = 2. t_0.5 = ?", "k = 3e-3, n = 2 \u2192 t_0.5"},
      // Sentences, words and questions with no number are left as written.
      {"What is the density of copper?", ""},
      {"Find the density of copper if a = 0.3615 nm.", ""},
      {"Eutectoid steel held 10 s → % pearlite = ?", ""},
      {"ρ = ?", ""},
      {"a = 0.3 nm", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(asked_symbol_arrowed(c.question), c.rewritten) << c.question;
}

TEST(TerseAsking, AStatedConstantIsReadWithoutIt) {
  const json::ParseResult terms = json::parse(R"({"stated_constants": {"records": [
      {"symbols": ["R"], "numbers": [8.314462618, 0.008314462618]},
      {"symbols": ["k", "k_B"], "numbers": [1.380649e-23, 8.617333262e-5]},
      {"symbols": ["h"], "numbers": [6.62607015e-34]},
      {"symbols": ["F"], "numbers": [96485.33212]},
      {"symbols": ["L"], "numbers": [2.44e-8]}]}})");
  ASSERT_TRUE(terms.ok());
  struct Case {
    const char* question;
    const char* without;  // empty: states no constant
  } cases[] = {
      {"D0 = 2.3e-5 m²/s; Qd = 148 kJ/mol; R = 8.314 J/mol-K; T = 900 °C. D = ?",
       "D0 = 2.3e-5 m²/s; Qd = 148 kJ/mol; T = 900 °C. D = ?"},
      {"Q_v = 0.9 eV; T = 1000 K; k_B = 8.62e-5 eV/K → N_v", "Q_v = 0.9 eV; T = 1000 K; → N_v"},
      {"λ = 400 nm, h = 6.626x10^-34 J·s. E = ?", "λ = 400 nm, E = ?"},
      {"λ = 400 nm, h = 6.626 × 10^-34 J s. E = ?", "λ = 400 nm, E = ?"},
      {"Q = 0.008314 kJ/mol K, R = ?", ""},  // a symbol other than the constant's
      {"k = 3e-3, n = 2. t_0.5 = ?", ""},     // a rate constant, not Boltzmann's
      {"F = 20 kN, d0 = 10 mm → σ", ""},
      {"R = 0.128 nm, FCC → a", ""},
      // A power written in superscripts, and the power of a unit, belong to the constant.
      {"σ = 6.0 × 10⁷ (Ω·m)⁻¹, T = 300 K, L = 2.44 × 10⁻⁸ W·Ω/K². Find k.",
       "σ = 6.0 × 10⁷ (Ω·m)⁻¹, T = 300 K, Find k"},
      {"σ = 6.0e7 S/m, L = 2.44e-8 W Ω/K^2, T = 300 K. k = ?", "σ = 6.0e7 S/m, T = 300 K. k = ?"},
      {"Q_v = 0.9 eV; k_B = 1.38 × 10⁻²³ J/K; T = 1000 K → N_v", "Q_v = 0.9 eV; T = 1000 K → N_v"},
      // A value after the unit's power with no separator between is no part of the constant.
      {"L = 2.44e-8 W Ω/K^2 T = 300 K", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(without_stated_constants(c.question, *terms.value), c.without) << c.question;
}

}  // namespace
}  // namespace zy::ask
