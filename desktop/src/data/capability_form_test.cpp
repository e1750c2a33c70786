#include "data/capability_form.h"

#include <gtest/gtest.h>

#include "app/scripts.h"
#include "data/catalog.h"
#include "figures/symbol_display.h"
#include "units/symbol_unit.h"

namespace qd {
namespace {

TEST(CapabilityForm, ProcedureRowsPrefilledFromTheWorkedExample) {
  std::optional<CapabilityForm> form = capability_form("cubic_lattice_parameter");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->key, "cubic_lattice_parameter");
  EXPECT_EQ(form->model_id, "materials_science");
  EXPECT_FALSE(form->is_relation);
  EXPECT_FALSE(form->target);
  EXPECT_FALSE(form->example_target);
  ASSERT_EQ(form->rows.size(), 2u);

  const FormRow& structure = form->rows[0];
  EXPECT_EQ(structure.name, "structure");
  EXPECT_EQ(structure.type, "choice");
  EXPECT_EQ(structure.choices, (std::vector<std::string>{"SC", "BCC", "FCC", "diamond"}));
  EXPECT_TRUE(structure.required);
  EXPECT_EQ(structure.kind_unit, "");  // the kind "number" is no kind of the package
  EXPECT_EQ(structure.value, "FCC");
  EXPECT_EQ(structure.unit, "");
  EXPECT_EQ(structure.example_value, "FCC");
  EXPECT_EQ(structure.example_unit, "");

  // A length whose example gives no unit is written in the unit its documented question
  // uses ("... R = 0.1278 nm"), not in metres.
  const FormRow& radius = form->rows[1];
  EXPECT_EQ(radius.name, "R");
  EXPECT_EQ(radius.type, "number");
  EXPECT_TRUE(radius.choices.empty());
  EXPECT_EQ(radius.kind_unit, "m");
  EXPECT_EQ(radius.value, "0.1278");
  EXPECT_EQ(radius.unit, "nm");
  EXPECT_EQ(radius.example_value, "0.1278");
  EXPECT_EQ(radius.example_unit, "nm");

}

TEST(CapabilityForm, AllowedReflections) {
  std::optional<CapabilityForm> allowed = capability_form("allowed_reflections_cubic");
  ASSERT_TRUE(allowed);
  EXPECT_FALSE(allowed->target);
  ASSERT_EQ(allowed->rows.size(), 2u);
  const FormRow& structure = allowed->rows[0];
  EXPECT_EQ(structure.name, "structure");
  EXPECT_EQ(structure.type, "choice");
  EXPECT_EQ(structure.choices, (std::vector<std::string>{"SC", "BCC", "FCC", "diamond"}));
  EXPECT_TRUE(structure.required);
  EXPECT_EQ(structure.value, "BCC");
  EXPECT_EQ(structure.unit, "");
  const FormRow& count = allowed->rows[1];
  EXPECT_EQ(count.name, "count");
  EXPECT_EQ(count.type, "integer");
  EXPECT_FALSE(count.required);
  EXPECT_EQ(count.value, "6");
  EXPECT_EQ(count.unit, "");
}

// A worked example computed elsewhere ("Cx = 0.4795001221869535") is shown with the
// digits its capability documents, or six significant figures where it documents none;
// no form of the model opens on a value written with every digit of a float.
TEST(CapabilityForm, WorkedExamplesShowTheirDocumentedDigits) {
  struct Case {
    const char* key;
    const char* input;
    const char* value;
  };
  const Case cases[] = {
      {"diffusion_time_to_concentration", "Cx", "0.4795"},
      {"diffusion_depth_of_concentration", "Cx", "0.4795"},
      {"vacancy_concentration", "Qv", "0.9"},
      {"vacancy_concentration_relation", "Qv", "0.9"},  // in eV, as the capability's page writes an energy
      {"vacancy_concentration_relation", "N", "7.9662 \u00d7 10\u00b2\u2078"},  // as the box reads it back
      {"intrinsic_carrier_relation", "Eg", "1.12"},
      {"kelvin_voigt_creep", "E", "500"},
  };
  for (const Case& c : cases) {
    std::optional<CapabilityForm> form = capability_form(c.key);
    ASSERT_TRUE(form) << c.key;
    bool found = false;
    for (const FormRow& row : form->rows) {
      if (row.name != c.input) continue;
      found = true;
      EXPECT_EQ(row.value, c.value) << c.key << " " << c.input << " in " << row.unit;
      EXPECT_EQ(row.example_value, row.value) << c.key;
    }
    EXPECT_TRUE(found) << c.key << " " << c.input;
  }
  for (const auto& [key, cap] : catalog_for(0).caps) {
    std::optional<CapabilityForm> form = capability_form(key);
    if (!form) continue;
    for (const FormRow& row : form->rows) {
      // Each number of the box, a list's too: its significant digits.
      std::size_t digits = 0;
      bool exponent = false;
      for (char ch : row.value + " ") {
        if (ch >= '0' && ch <= '9') {
          digits += !exponent && (digits > 0 || ch != '0');
        } else if (ch == 'e') {
          exponent = true;
        } else if (ch != '.' && ch != '-') {
          EXPECT_LT(digits, 10u) << key << " " << row.name << " = " << row.value;
          digits = 0;
          exponent = false;
        }
      }
    }
  }
}

// Every capability's symbols as the window shows them: no unit a name spells, no Greek letter
// by its name, no program underscore, and no two outputs of one answer that read the same
// unless their units tell them apart.
TEST(CapabilityForm, EverySymbolIsShownAsATextbookWritesIt) {
  const zy::eng::ModelData& data = model_table()[0].model().data;
  ASSERT_EQ(data.procedures.size(), 88u);
  auto check = [](const std::string& key, const std::string& symbol, const std::string& shown) {
    std::string drawn;
    for (const ui::ScriptPiece& piece : ui::script_pieces(shown)) drawn += piece.text;
    EXPECT_EQ(drawn.find('_'), std::string::npos) << key << ": " << symbol << " shown as " << shown;
    for (std::string_view greek : {"alpha", "beta", "gamma", "delta", "epsilon", "eps", "eta", "theta", "kappa",
                                   "lambda", "lam", "mu", "nu", "rho", "sigma", "tau", "phi", "omega"}) {
      // A Greek name as a whole word of the shown form ("sigma", not "stress").
      for (size_t at = shown.find(greek); at != std::string::npos; at = shown.find(greek, at + 1)) {
        const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(shown[at - 1]));
        const size_t end = at + greek.size();
        const bool ends = end == shown.size() || !std::isalpha(static_cast<unsigned char>(shown[end]));
        EXPECT_FALSE(starts && ends) << key << ": " << symbol << " shown as " << shown;
      }
    }
    for (std::string_view unit : {"MPa", "GPa", "nm", "um", "mm", "gcc", "eV", "deg", "kJmol", "cm3", "hours"})
      EXPECT_FALSE(shown.ends_with(unit) && shown.size() > unit.size()) << key << ": " << symbol << " shown as " << shown;
  };
  for (const zy::eng::ProcedureSpec& p : data.procedures) {
    for (const zy::eng::InputSpec& in : p.inputs) check(p.key, in.symbol, shown_symbol(p.key, in.symbol));
    std::vector<std::string> names;
    for (const zy::eng::OutputSpec& out : p.outputs) names.push_back(out.symbol);
    std::vector<std::pair<std::string, std::string>> seen;  // shown form, unit
    for (const zy::eng::OutputSpec& out : p.outputs) {
      const std::string shown = shown_symbol(p.key, out.symbol);
      check(p.key, out.symbol, shown);
      std::string unit = si_unit_of_kind(data, out.kind);
      if (unit.empty() || unit == "1") unit = zy::eng::symbol_unit(out.symbol, names).value_or(unit);
      for (const auto& [other, other_unit] : seen)
        EXPECT_FALSE(other == shown && other_unit == unit) << p.key << ": two outputs read " << shown << " " << unit;
      seen.emplace_back(shown, unit);
    }
  }
  // The worked examples' symbols, exactly.
  const std::pair<const char*, const char*> shown[][2] = {
      {{"hall_petch", "sigma0_MPa"}, {"σ_0", ""}},     {{"hall_petch", "k_MPa_sqrt_um"}, {"k", ""}},
      {{"hall_petch", "r_squared"}, {"r²", ""}},      {{"hall_petch", "yield_target_MPa"}, {"σ_y(d_t)", ""}},
      {{"hall_petch", "d_target_um"}, {"d_t", ""}},    {{"hall_petch", "yield_MPa"}, {"σ_y", ""}},
      {{"theoretical_density", "rho_gcc"}, {"ρ", ""}}, {{"theoretical_density", "a_nm"}, {"a", ""}},
      {{"bragg_angle", "lam"}, {"λ", ""}},            {{"bragg_angle", "theta_deg"}, {"θ", ""}},
      {{"intrinsic_carrier_concentration", "ni"}, {"n_i", ""}},
      {{"intrinsic_carrier_concentration", "Ei_offset_meV"}, {"E_i − E_mid", ""}},
      {{"intrinsic_carrier_concentration", "Nc"}, {"N_c", ""}},
      {{"intrinsic_carrier_concentration", "Eg"}, {"E_g", ""}},
      {{"structure_factor_cubic", "F2_over_f2"}, {"F²/f²", ""}},
      // A result named by a word is shown by the symbol textbooks write for it, where the
      // capability records one that is no word itself, else by its own display form.
      {{"atomic_packing_factor", "coordination"}, {"CN", ""}},
      {{"atomic_packing_factor", "atoms_per_cell"}, {"n", ""}},
      {{"radius_ratio_coordination", "ratio"}, {"r_c/r_a", ""}},
      {{"miller_bravais_to_three_index", "indices"}, {"indices", ""}},
      {{"vacancy_formation_energy_fit", "prefactor"}, {"C", ""}},
      {{"vacancy_formation_energy_fit", "fraction"}, {"N_v/N", ""}},
      {{"band_gap_from_conductivity", "prefactor"}, {"C", ""}},
  };
  for (const auto& c : shown) EXPECT_EQ(shown_symbol(c[0].first, c[0].second), c[1].first) << c[0].second;
}

TEST(CapabilityForm, UnknownKeysGiveNoForm) {
  for (const char* key : {"", "no_such_capability", "cubic_lattice_parameter ", "Cubic_lattice_parameter"}) {
    EXPECT_FALSE(capability_form(key)) << key;
  }
}

TEST(CapabilityForm, SiUnitOfKind) {
  const zy::eng::ModelData& data = model_table()[0].model().data;
  EXPECT_EQ(si_unit_of_kind(data, "length"), "m");
  EXPECT_EQ(si_unit_of_kind(data, "molar_mass"), "kg/mol");
  EXPECT_EQ(si_unit_of_kind(data, "number"), "");
  EXPECT_EQ(si_unit_of_kind(data, ""), "");
}

// A symbol that prose writes flat is written as its row writes it; other words that only
// hold its letters are left alone.
TEST(CapabilityForm, ProseNamesASymbolAsItsRowDoes) {
  const struct {
    const char* key;
    const char* text;
    const char* shown;
  } cases[] = {
      {"diffusion_arrhenius_fit", "log10 of D0 in m^2/s", "log10 of D_0 in m^2/s"},
      {"weibull_failure_probability", "falls with (\u03C3/\u03C30)^m.", "falls with (\u03C3/\u03C3_0)^m."},
      {"intrinsic_carrier_concentration", "ni grows; nine, ni_x and ni2 stay", "n_i grows; nine, ni_x and ni2 stay"},
      {"avrami_kinetics", "t0.5 is t0.5.", "t_0.5 is t_0.5."},
      {"hall_petch", "D0 belongs to another capability", "D0 belongs to another capability"},
  };
  for (const auto& c : cases) EXPECT_EQ(with_shown_symbols(c.text, c.key), c.shown) << c.key;
}

}  // namespace
}  // namespace qd
