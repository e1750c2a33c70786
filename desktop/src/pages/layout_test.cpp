#include "pages/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "data/capability_form.h"
#include "data/catalog.h"

namespace qd {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(PageLayout, GridColumns) {
  struct Case {
    float width;
    int inputs;
    int topics;
  };
  const Case cases[] = {{700, 2, 1}, {990, 3, 2}, {1100, 3, 3}, {1000, 3, 2}, {300, 1, 1},
                        {329.9f, 1, 1}, {5000, 3, 3}, {kNaN, 1, 1}, {-5, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(input_grid_columns(c.width), c.inputs) << c.width;
    EXPECT_EQ(topic_grid_columns(c.width), c.topics) << c.width;
  }
  // The built-in model's 13 topics: 5 lines of 3, 7 of 2, 13 of 1.
  for (auto [width, lines] : {std::pair{1100.0f, 5}, {1000.0f, 7}, {300.0f, 13}}) {
    const int n = topic_grid_columns(width);
    EXPECT_EQ((13 + n - 1) / n, lines) << width;
  }
  EXPECT_EQ(figures_per_line(1000), 2);
  EXPECT_EQ(figures_per_line(899.9f), 1);
  EXPECT_EQ(figures_per_line(kNaN), 1);
}

// The side panel takes at most 30 % of a small window, so that the page, and a figure on
// it, keeps its room: in the smallest window (760 points) a figure alone on its line is
// shown at 0.8 of its size or more, its smallest texts 10 points and more.
TEST(PageLayout, TheSidePanelNarrowsInASmallWindow) {
  EXPECT_EQ(side_panel_width(330, 1600), 330.0f);
  EXPECT_FLOAT_EQ(side_panel_width(560, 1320), 396.0f);
  EXPECT_FLOAT_EQ(side_panel_width(330, 760), 228.0f);
  EXPECT_EQ(side_panel_width(330, 600), 200.0f);
  EXPECT_EQ(side_panel_width(250, 600), 200.0f);
  // The page's padding (20 points a side) and the column's margin (14 points).
  const float page = 760.0f - side_panel_width(330, 760) - 40.0f;
  const float inner = figure_card_inner_width(page_column_geometry(page).width);
  EXPECT_GE(figure_display_width(inner), kMinFigureScale * kFigureUnits);
}

TEST(PageLayout, FigureSizes) {
  // Two a line where each is still shown at 0.8 of its size (from 904 points on), each in a
  // card 16 points inside its column.
  EXPECT_EQ(figure_card_inner_width(1180), 554.0f);
  EXPECT_EQ(figure_card_inner_width(904), 416.0f);
  EXPECT_EQ(figure_card_inner_width(903), 871.0f);
  EXPECT_EQ(figure_card_inner_width(899), 867.0f);
  EXPECT_EQ(figure_card_inner_width(364), 332.0f);
  EXPECT_EQ(figure_card_inner_width(kNaN), 1.0f);
  // No more than 1.6 times the figure's own 520 units.
  EXPECT_EQ(figure_display_width(867), 832.0f);
  EXPECT_EQ(figure_display_width(332), 332.0f);
  EXPECT_EQ(figure_display_width(900, 100), 160.0f);

  // The image of a figure is as many whole pixels wide as it is shown, on any screen.
  for (const float ratio : {1.0f, 1.25f, 1.5f, 2.0f}) {
    for (int shown = 60; shown <= 900; ++shown) {
      const float scale = figure_raster_scale(static_cast<float>(shown), ratio);
      ASSERT_EQ(std::ceil(520.0 * scale), std::round(shown * ratio)) << shown << " at " << ratio;
    }
  }
  EXPECT_EQ(figure_raster_scale(kNaN, 1.0f), 1.0f);
  EXPECT_EQ(figure_raster_scale(300, 0.0f), 1.0f);

  // Images a little smaller than wanted still serve; larger ones would be shrunk.
  const std::tuple<float, float, bool> serves[] = {
      {1.0f, 1.0f, true},   {0.97f, 1.0f, true}, {0.95f, 1.0f, false}, {1.004f, 1.0f, true},
      {1.01f, 1.0f, false}, {2.0f, 1.0f, false}, {0.0f, 0.0f, false},  {kNaN, 1.0f, false},
  };
  for (const auto& [drawn, wanted, ok] : serves) EXPECT_EQ(figure_scale_serves(drawn, wanted), ok) << drawn;
}

TEST(PageLayout, PageColumn) {
  const PageColumn wide = page_column_geometry(2000);
  EXPECT_EQ(wide.width, 1180.0f);
  EXPECT_EQ(wide.gap, 410.0f);
  const PageColumn narrow = page_column_geometry(600);
  EXPECT_EQ(narrow.width, 586.0f);
  EXPECT_EQ(narrow.gap, 7.0f);
  // The gap lands on 1/32 of a point.
  EXPECT_EQ(page_column_geometry(1200.01f).gap, 10.0f);
}

TEST(PageLayout, ElapsedTime) {
  const std::pair<double, const char*> cases[] = {
      {0.4567, "0.46 ms"}, {12.34, "12.3 ms"}, {1234.4, "1234 ms"}, {0.004, "0.00 ms"},
      {0.125, "0.12 ms"},  {99.96, "100.0 ms"}, {100.0, "100 ms"},  {std::nan(""), "NaN ms"}};
  for (const auto& [ms, text] : cases) EXPECT_EQ(elapsed_text(ms), text) << ms;
}

TEST(PageLayout, AnswerTexts) {
  const std::pair<const char*, const char*> titles[] = {
      {"SOLVED", "Answer"},
      {"NO_SOLUTION", "No admissible answer"},
      {"UNRECOGNIZED_FORMAT", "Not understood"},
      {"AMBIGUOUS", "More than one reading"},
      {"OUT_OF_SCOPE", "Outside this model"},
      {"MISSING_INPUT", "A value is missing"},
      {"INVALID_INPUT", "An input cannot be used"},
      {"NEEDS_INPUT", "Not computed"},
      {"INTERNAL_ERROR", "Not computed"},
      {"solved", "Not computed"}};
  for (const auto& [code, title] : titles) EXPECT_STREQ(outcome_title(code), title);

  EXPECT_EQ(copied_value("0.3141592653589793", "nm"), "0.3141592653589793 nm");
  EXPECT_EQ(copied_value("12", ""), "12");
  // Copy keeps the form other programs read, whatever the row shows.
  EXPECT_EQ(copied_value("4.8e+08", "Pa"), "4.8e8 Pa");
  // Its unit as the row shows it: an angle's degree sign against the number.
  EXPECT_EQ(copied_value("8.9", "g/cm^3"), "8.9 g/cm\u00B3");
  EXPECT_EQ(copied_value("14.4775121859", "deg"), "14.4775121859\u00B0");
  EXPECT_EQ(copied_value("2.5e+25", "1/m^3"), "2.5e25 m\u207B\u00B3");
  // A negative value shows the minus sign and copies the hyphen-minus other programs read.
  const struct {
    const char* full;
    const char* unit;
    const char* shown;
    const char* copied;
  } signs[] = {
      {"-5.49435", "", "\u22125.49435", "-5.49435"},
      {"-4.8e+08", "Pa", "\u22124.8 \u00D7 10\u2078", "-4.8e8 Pa"},
      {"[-1, 1, -2]", "", "[\u22121, 1, \u22122]", "[-1, 1, -2]"},
      {"1.6e-19", "C", "1.6 \u00D7 10\u207B\u00B9\u2079", "1.6e-19 C"},
  };
  for (const auto& c : signs) {
    EXPECT_EQ(shown_number(c.full), c.shown) << c.full;
    EXPECT_EQ(copied_value(c.full, c.unit), c.copied) << c.full;
  }

  const std::string long_value(1500, '7');
  EXPECT_EQ(shown_value(long_value), long_value);
  EXPECT_EQ(shown_value(long_value + "8"), long_value + " \u2026");
  // Characters, not bytes: 1500 Greek letters stay whole.
  std::string greek;
  for (int i = 0; i < 1500; ++i) greek += "\u03b1";
  EXPECT_EQ(shown_value(greek), greek);
}

TEST(PageLayout, InputWidthsAndUnitBoxes) {
  EXPECT_TRUE(has_unit_box("m"));
  EXPECT_FALSE(has_unit_box("1"));
  EXPECT_FALSE(has_unit_box(""));
  const InputWidths with_unit = input_widths(300, true);
  EXPECT_EQ(with_unit.unit_space, 96.0f);
  EXPECT_EQ(with_unit.value_width, 196.0f);
  const InputWidths plain = input_widths(300, false);
  EXPECT_EQ(plain.unit_space, 0.0f);
  EXPECT_EQ(plain.value_width, 292.0f);
  EXPECT_EQ(input_widths(50, false).value_width, 60.0f);
}

TEST(PageLayout, OptionalInputsSayItOnce) {
  struct Case {
    const char* label;
    bool required;
    const char* header;
  };
  const Case cases[] = {
      {"total mass of the alloy", false, "total mass of the alloy (optional)"},
      {"total mass of the alloy (optional)", false, "total mass of the alloy (optional)"},
      {"total mass of the alloy (optional) ", false, "total mass of the alloy (optional) "},
      {"(optional) total mass", false, "(optional) total mass"},
      {"relative permittivity of the semiconductor (optional, for the depletion width)", false,
       "relative permittivity of the semiconductor (optional, for the depletion width)"},
      {"temperature (optional, for the Fermi level)", false, "temperature (optional, for the Fermi level)"},
      {"Miller-Bravais index i of (h k i l), optional; must equal -(h + k)", false,
       "Miller-Bravais index i of (h k i l), optional; must equal -(h + k)"},
      {"Optional tempering temperature", false, "Optional tempering temperature"},
      {"the masses, optionally", false, "the masses, optionally"},
      // Only the word counts, not letters that happen to spell it.
      {"nonoptional flag", false, "nonoptional flag (optional)"},
      {"optionality index", false, "optionality index (optional)"},
      {"", false, " (optional)"},
      {"lattice parameter", true, "lattice parameter"},
      {"lattice parameter (optional)", true, "lattice parameter (optional)"},
      // A default in brackets shares them with the word.
      {"order of the reflection (default 1)", false, "order of the reflection (optional, default 1)"},
      {"order of the reflection (default 1)", true, "order of the reflection (default 1)"},
      {"ratio (default 1) of the two", false, "ratio (default 1) of the two (optional)"},
  };
  for (const Case& c : cases) EXPECT_EQ(input_header_label(c.label, c.required), c.header) << c.label;
}

// Every optional input of the built-in capabilities says so in its header, once.
TEST(PageLayout, BuiltInOptionalInputsSayItOnce) {
  auto times_optional = [](std::string text) {
    for (char& c : text) c = static_cast<char>(c | 0x20);
    int n = 0;
    for (std::size_t at = text.find("optional"); at != std::string::npos; at = text.find("optional", at + 1)) ++n;
    return n;
  };
  int optional_rows = 0;
  for (std::size_t row = 0; row < model_table().size(); ++row) {
    for (const auto& [key, cap] : catalog_for(row).caps) {
      const std::optional<CapabilityForm> form = capability_form(key);
      if (!form) continue;
      for (const FormRow& input : form->rows) {
        if (input.required) continue;
        ++optional_rows;
        const std::string header = input_header_label(input.label, input.required);
        EXPECT_EQ(times_optional(header), 1) << key << " " << input.name << ": " << header;
      }
    }
  }
  EXPECT_GT(optional_rows, 10);
}

TEST(PageLayout, TextsByUnicode) {
  EXPECT_EQ(upper_case("Materials Science \u00b7 Crystal structures"), "MATERIALS SCIENCE \u00b7 CRYSTAL STRUCTURES");
  EXPECT_EQ(upper_case("stra\u00dfe"), "STRASSE");
  EXPECT_EQ(trim_white("\u00a0 a b\u3000\n"), "a b");
  EXPECT_EQ(trim_white("   "), "");
}

// Formulas and methods under an answer read as a textbook prints them.
TEST(PageLayout, FormulasUnderAnAnswerAreTypeset) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"least-squares line of sigma_y against d^(-1/2)", "least-squares line of \u03C3_y against d\u207B\u00B9\u141F\u00B2"},
      {"a from R (hard spheres), V_cell = a^3, rho = n A/(V_cell N_A)",
       "a from R (hard spheres), V_cell = a\u00B3, \u03C1 = n A/(V_cell N_A)"},
      {"C1 != C2", "C1 \u2260 C2"},
      {"1 <= count <= 15", "1 \u2264 count \u2264 15"},
      {"%cryst = rho_c (rho_s - rho_a) x 100", "%cryst = \u03C1_c (\u03C1_s - \u03C1_a) \u00D7 100"},
      {"a = 4(rc + ra)/sqrt3", "a = 4(rc + ra)/\u221A3"},
      {"tau_R = sigma m; m = |cos phi cos lambda|", "\u03C4_R = \u03C3 m; m = |cos \u03C6 cos \u03BB|"},
      {"N_v/N at those temperatures, t_r in hours", "N_v/N at those temperatures, t_r in hours"},
      {"E_t = Ef*Vf", "E_t = Ef\u00B7Vf"},
      {"2(2 pi me* k T/h^2), ln(mh*/me*), G* h2", "2(2 \u03C0 me* k T/h\u00B2), ln(mh*/me*), G* h2"},
      {"log10 of ni in m^-3", "log\u2081\u2080 of ni in m\u207B\u00B3"},
      {"an extra x-ray", "an extra x-ray"},
      {"2 x 3 mm", "2 \u00D7 3 mm"},
  };
  for (const auto& c : cases) EXPECT_EQ(display_formula(c.text), c.shown) << c.text;
}

// What a row's presence already says is not said again under it.
TEST(PageLayout, OutputLabelsLeaveOutWhenTheyArePresent) {
  EXPECT_EQ(output_label("yield strength at the target grain size in MPa; present only when d_target_um is given"),
            "yield strength at the target grain size in MPa");
  EXPECT_EQ(output_label("friction stress sigma_0 in MPa"), "friction stress sigma_0 in MPa");
}

TEST(PageLayout, AWordIsSetUprightASymbolInItalics) {
  for (const char* word : {"structure", "aspect ratio", "log₁₀ D", "log_10 D"}) EXPECT_TRUE(symbol_is_word(word)) << word;
  for (const char* symbol : {"σ₀", "k", "r²", "σy(dₜ)", "KIC", "Nᵥ/N", "ΔG*", "APF", "wt₁"})
    EXPECT_FALSE(symbol_is_word(symbol)) << symbol;
}

}  // namespace
}  // namespace qd
