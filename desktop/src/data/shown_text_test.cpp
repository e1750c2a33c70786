// The display rule on the texts the window was seen to show as a program writes them.
#include "data/shown_text.h"

#include <gtest/gtest.h>

#include "selftest/display_texts.h"

namespace qd {
namespace {

// Prose: a capability's raw symbols as its rows write them, Greek names as letters, units
// and numbers as a textbook prints them.
TEST(ShownText, ProseWritesSymbolsUnitsAndNumbersAsATextbook) {
  struct Case {
    const char* key;
    const char* text;
    const char* shown;
  } cases[] = {
      {"linear_thermal_expansion", "alpha constant over the range", "\u03b1 constant over the range"},
      {"band_gap_from_conductivity", "sigma rising with T", "\u03c3 rising with T"},
      {"bragg_angle", "Filled from built-in data for Cu K\u03b1: lam.", "Filled from built-in data for Cu K\u03b1: \u03bb."},
      {"bragg_angle", "the angle theta_deg is 14.4775 deg", "the angle \u03b8 is 14.4775\u00b0"},
      {"diffusion_time_to_concentration", "Cx strictly between C0 and Cs",
       "C_x strictly between C_0 and C_s"},  // the window lowers what follows "_"
      {"braggs_law", "a = 2.087e-10 m for X-rays", "a = 2.087 \u00d7 10\u207b\u00b9\u2070 m for X-rays"},
      {"hall_petch", "k in MPa*m^0.5", "k in MPa\u00b7\u221am"},
      // Words that only look like names stay: "alphabet", "psi" after a number, "me".
      {"thermal_stress", "the alphabet at 30 psi", "the alphabet at 30 psi"},
      {"", "kept from me", "kept from me"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown_text(c.text, *symbol_forms(c.key)), c.shown) << c.key << ": " << c.text;
}

TEST(ShownText, UnitsAsATextbookPrintsThem) {
  struct Case {
    const char* unit;
    const char* shown;
  } cases[] = {
      {"1/m^3", "m\u207b\u00b3"},         {"1/K", "K\u207b\u00b9"},         {"1/(ohm*m)", "\u03a9\u207b\u00b9\u00b7m\u207b\u00b9"},
      {"MPa*m^0.5", "MPa\u00b7\u221am"}, {"deg", "\u00b0"},                {"degC", "\u00b0C"},
      {"g/cm^3", "g/cm\u00b3"},          {"J/(mol*K)", "J/(mol\u00b7K)"}, {"m^2/s", "m\u00b2/s"},
      {"1/s/K", "1/s/K"},  // no product: kept as written
  };
  for (const Case& c : cases) EXPECT_EQ(shown_unit(c.unit), c.shown) << c.unit;
}

// A formula text as the typesetter draws it: symbols in their forms, a unit after a number
// upright and whole, an inverse function by its textbook name, a hyphen of a word kept.
TEST(ShownText, FormulaTextsAsTheTypesetterDrawsThem) {
  struct Case {
    const char* key;
    const char* text;
    const char* drawn;
  } cases[] = {
      {"elastic_deformation_of_a_rod", "-1 < nu < 0.5", "\u2212 1 < \u03bd < 0.5"},
      {"elastic_deformation_of_a_rod", "F, d0, l0, E > 0", "F , d 0 , l 0 , E > 0"},
      {"arrhenius_diffusion", "R = 8.314 J/(mol K)", "R = 8.314 J/(mol\u00b7K)"},
      {"cubic_density_relation", "N_A = 6.022e23 1/mol", "N A = 6.022 \u00d7 10\u00b2\u00b3 mol\u207b\u00b9"},
      {"bragg_angle", "theta = asin(n lambda / (2 d))", "\u03b8 = arcsin ( n \u03bb / ( 2 d ) )"},
      {"bragg_angle", "planes of spacing d for X-rays of wavelength lambda", "planes of spacing d for X-rays of wavelength \u03bb"},
      {"braggs_law", "n lambda < 2 d", "n \u03bb < 2 d"},
      {"braggs_law", "not 2-theta", "not 2 \u03b8"},  // twice the angle, no minus
      {"bragg_spacing", "0 < theta < 90 degrees", "0 < \u03b8 < 90 \u00b0"},
      {"iron_carbon_microconstituents", "0.022 < C0 < 2.14 wt% C", "0.022 < C 0 < 2.14 wt% C"},
      {"eutectic_microconstituents", "primary phase vs liquid", "primary phase vs liquid"},
      {"elastic_deformation_of_a_rod", "sigma = F/(pi d0^2/4)", "\u03c3 = F / ( \u03c0 d 0 2 / 4 )"},
      {"fermi_energy_free_electron", "E_F = (hbar^2/2m)(3 pi^2 n)^(2/3)",
       "E F = ( \u210f 2 / 2 m ) ( 3 \u03c0 2 n ) 2 / 3"},
      {"intrinsic_carrier_concentration", "Nc = 2(2 pi me* k T/h^2)^3/2", "N c = 2 ( 2 \u03c0 m e * k T / h 2 ) 3/2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(drawn_formula_text(shown_formula_text(c.text, *symbol_forms(c.key))), c.drawn) << c.key << ": " << c.text;
}

}  // namespace
}  // namespace qd
