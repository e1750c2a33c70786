#include "figures/symbol_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zy::fig {
namespace {

TEST(SymbolDisplay, TheRuleWritesASymbolAsATextbookDoes) {
  const std::vector<std::string> hall_petch{"sigma0_MPa", "k_MPa_sqrt_um", "k_MPa_sqrt_m", "r_squared"};
  const std::vector<std::string> maxwell{"sigma_t", "sigma_t_MPa", "tau", "ratio"};
  const struct {
    const char* symbol;
    const std::vector<std::string>* siblings;
    const char* formula;
    const char* plain;
  } cases[] = {
      // Units the name spells go; Greek names become letters, digits after them subscripts.
      {"sigma0_MPa", &hall_petch, "σ_0", "σ₀"},
      {"k_MPa_sqrt_um", &hall_petch, "k", "k"},
      {"k_MPa_sqrt_m", &hall_petch, "k", "k"},
      {"r_squared", &hall_petch, "r^2", "r²"},
      {"rho_gcc", nullptr, "ρ", "ρ"},
      {"a_nm", nullptr, "a", "a"},
      {"lam", nullptr, "λ", "λ"},
      {"theta_deg", nullptr, "θ", "θ"},
      {"two_theta_deg", nullptr, "2θ", "2θ"},
      {"toughness_MJ_m3", nullptr, "toughness", "toughness"},
      {"N_per_cm3", nullptr, "N", "N"},
      // Letters after a capital or one small letter are a subscript; a lone letter after
      // a name is a subscript, not tonnes, unless a sibling says otherwise.
      {"ni", nullptr, "n_i", "nᵢ"},
      {"Nv_over_N", nullptr, "N_v/N", "Nᵥ/N"},
      {"Cv_over_3R", nullptr, "C_v/3R", "Cᵥ/3R"},
      {"sigma_t_MPa", &maxwell, "σ_t", "σₜ"},
      {"sigma_t", &maxwell, "σ_t", "σₜ"},
      {"tau_c", nullptr, "τ_c", "τc"},
      {"K_IC", nullptr, "K_IC", "KIC"},
      {"x_n_um", nullptr, "x_n", "xₙ"},
      // Differences, logarithms, stars, words.
      {"dT", nullptr, "ΔT", "ΔT"},
      {"dG_star_eV", nullptr, "ΔG*", "ΔG*"},
      {"log10_D0", nullptr, "log_10 D_0", "log₁₀ D₀"},
      {"log10_t2_hours", nullptr, "log_10 t_2", "log₁₀ t₂"},
      {"EF_minus_Ei_eV", nullptr, "EF − E_i", "EF − Eᵢ"},
      {"aspect_ratio", nullptr, "aspect ratio", "aspect ratio"},
      {"element1", nullptr, "element 1", "element 1"},
      {"wt1", nullptr, "wt_1", "wt₁"},
  };
  for (const auto& c : cases) {
    const std::span<const std::string> siblings =
        c.siblings ? std::span<const std::string>(*c.siblings) : std::span<const std::string>();
    EXPECT_EQ(symbol_formula_text(c.symbol, {}, siblings), c.formula) << c.symbol;
    EXPECT_EQ(display_symbol(c.symbol, {}, siblings), c.plain) << c.symbol;
  }
}

TEST(SymbolDisplay, AGivenFormStandsForTheRule) {
  EXPECT_EQ(symbol_formula_text("yield_target_MPa", "σ_y(d_t)"), "σ_y(d_t)");
  EXPECT_EQ(display_symbol("yield_target_MPa", "σ_y(d_t)"), "σy(dₜ)");
  EXPECT_EQ(display_symbol("F2_over_f2", "F^2/f^2"), "F²/f²");
  EXPECT_EQ(display_symbol("V_ratio", "V/V_0"), "V/V₀");
  // A decimal subscript is lowered whole, its point between the lowered digits.
  EXPECT_EQ(display_symbol("t_half", "t_0.5"), "t₀.₅");
  EXPECT_EQ(display_symbol("x", "x_a.b"), "xa.b");
}

TEST(SymbolDisplay, ProseNamesSubscriptsAsRowsDo) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"a_c = (K_IC/(Y\u03C3))\u00B2/\u03C0, with K_I = Y \u03C3", "ac = (KIC/(Y\u03C3))\u00B2/\u03C0, with KI = Y \u03C3"},
      {"T (C + log\u2081\u2080 t_r) and N_v/N = C exp(\u2212Q_v/kT)", "T (C + log\u2081\u2080 t\u1D63) and N\u1D65/N = C exp(\u2212Q\u1D65/kT)"},
      {"\u03C3_y against d, \u03C4_CRSS / m", "\u03C3y against d, \u03C4CRSS / m"},
      {"the strain sigma_0/E, eps_theta", "the strain \u03C3\u2080/E, \u03B5\u03B8"},
      {"DP = M\u0304_n / m", "DP = M\u0304\u2099 / m"},
      // Program names and lone underscores stay.
      {"d_target_um, _x, x_, a __ b", "d_target_um, _x, x_, a __ b"},
  };
  for (const auto& c : cases) EXPECT_EQ(plain_subscripts(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace zy::fig
