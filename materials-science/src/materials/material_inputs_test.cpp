#include "materials/material_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"

namespace ms {
namespace {

using Fit = zy::eng::MaterialInputs::Fit;
using Values = std::map<std::string, std::string>;

// A question read as a capability with these inputs, or left unanswered where no capability
// is named.
struct ReadCase {
  const char* question;
  const char* capability;  // "" where the question stays unanswered
  const char* inputs;      // the reply's inputs, compact
};

void expect_read_as(std::span<const ReadCase> cases) {
  for (const ReadCase& c : cases) {
    const zy::json::Value reply = zy::ask::ask_question(builtin_model(), c.question);
    if (*c.capability) {
      EXPECT_EQ(testing::field(reply, "outcome"), "SOLVED") << c.question;
      EXPECT_EQ(testing::field(reply, "capability"), c.capability) << c.question;
      EXPECT_EQ(testing::inputs_of(reply), c.inputs) << c.question;
    } else {
      EXPECT_NE(testing::field(reply, "outcome"), "SOLVED") << c.question << " read as " << testing::inputs_of(reply);
    }
  }
}

Values values_of(const zy::eng::MaterialInputs& in) {
  Values out;
  for (const zy::eng::MaterialValue& v : in.values) {
    EXPECT_FALSE(v.source.empty()) << v.input;
    out[v.input] = v.value;
  }
  return out;
}

struct FillCase {
  const char* capability;
  const char* name;
  std::vector<double> temperatures_k;
  const char* material;  // as the reply names it
  Values values;
  bool hard_spheres = false;  // the question asks the hard-sphere model
};

// What the data gives, exactly as it records it; a value another phase, temperature or
// charge would need is absent.
TEST(MaterialInputs, FillsWhatTheDataHoldsForThatMaterialAndSituation) {
  const FillCase cases[] = {
      {"theoretical_density", "copper", {}, "copper",
       {{"structure", "FCC"}, {"A", "63.546 g/mol"}, {"R", "1.2763277400417183 Å"}}},
      {"theoretical_density", "Cu", {}, "copper",
       {{"structure", "FCC"}, {"A", "63.546 g/mol"}, {"R", "1.2763277400417183 Å"}}},
      {"theoretical_density", "aluminum", {293.15}, "aluminium",
       {{"structure", "FCC"}, {"A", "26.9815386 g/mol"}, {"R", "1.4318912319027588 Å"}}},
      {"theoretical_density", "α-iron", {}, "α-iron",
       {{"structure", "BCC"}, {"A", "55.845 g/mol"}, {"R", "1.2427464544306694 Å"}}},
      // Iron at 1000 °C is FCC, and the data holds no lattice of γ-iron: R is asked for.
      {"theoretical_density", "iron", {1273.15}, "iron", {{"structure", "FCC"}, {"A", "55.845 g/mol"}}},
      {"theoretical_density", "gamma iron", {}, "γ-iron", {{"structure", "FCC"}, {"A", "55.845 g/mol"}}},
      // α-iron is not α above 912 °C: only the weight, which no phase changes.
      {"theoretical_density", "α-iron", {1273.15}, "α-iron", {{"A", "55.845 g/mol"}}},
      // Zinc's c/a (1.86) is far from the ideal packing a density from R assumes; titanium's
      // (1.59) and zirconium's (1.59) are near enough for the hard-sphere estimate, where the
      // question asks that model, and not otherwise: their measured cell is 3 % denser.
      {"theoretical_density", "zinc", {}, "zinc", {{"A", "65.409 g/mol"}}},
      {"theoretical_density", "zinc", {}, "zinc", {{"A", "65.409 g/mol"}}, true},
      {"theoretical_density", "cadmium", {}, "cadmium", {{"A", "112.411 g/mol"}}},
      {"theoretical_density", "titanium", {}, "titanium", {{"A", "47.867 g/mol"}}},
      {"theoretical_density", "α-Ti", {}, "α-titanium", {{"structure", "HCP"}, {"A", "47.867 g/mol"}, {"R", "1.475 Å"}}, true},
      {"theoretical_density", "titanium", {293.15}, "titanium", {{"structure", "HCP"}, {"A", "47.867 g/mol"}, {"R", "1.475 Å"}}, true},
      {"theoretical_density", "zirconium", {}, "zirconium", {{"structure", "HCP"}, {"A", "91.224 g/mol"}, {"R", "1.615 Å"}}, true},
      // β-titanium above 882 °C is BCC, a lattice the data does not hold.
      {"theoretical_density", "titanium", {1273.15}, "titanium", {{"structure", "BCC"}, {"A", "47.867 g/mol"}}},
      {"theoretical_density", "magnesium", {}, "magnesium",
       {{"structure", "HCP"}, {"A", "24.305 g/mol"}, {"R", "1.605 Å"}}},
      {"hcp_cell_density", "Zn", {}, "zinc", {{"a", "2.66 Å"}, {"c", "4.936960000000001 Å"}, {"A", "65.409 g/mol"}}},
      {"hcp_cell_density", "copper", {}, "copper", {{"A", "63.546 g/mol"}}},
      {"atomic_packing_factor", "titanium", {}, "titanium", {{"structure", "HCP"}}, true},
      {"atomic_packing_factor", "zinc", {}, "zinc", {}},
      {"atomic_packing_factor", "tungsten", {}, "tungsten", {{"structure", "BCC"}}},
      {"d_spacing_cubic", "gold", {}, "gold", {{"a", "4.08 Å"}}},
      {"d_spacing_cubic", "gold", {1273.15}, "gold", {}},
      {"d_spacing_cubic", "magnesium", {}, "magnesium", {}},
      {"d_spacing_hexagonal", "Mg", {}, "magnesium", {{"a", "3.21 Å"}, {"c", "5.21304 Å"}}},
      {"cubic_lattice_parameter", "silicon", {}, "silicon", {{"structure", "diamond"}, {"R", "1.1756294856373752 Å"}}},
      {"planar_density", "silicon", {}, "silicon", {}},
      // Copper's modulus is disputed between its sources; its Poisson's ratio is not.
      {"isotropic_elastic_constants", "copper", {}, "copper", {{"nu", "0.34"}}},
      {"linear_thermal_expansion", "magnesium", {}, "magnesium", {}},
      {"linear_thermal_expansion", "nickel", {}, "nickel", {{"alpha", "1.33e-05 1/K"}}},
      // A course takes the room-temperature coefficient over a change of temperature within
      // -100 to 400 °C, below the melting point; a polymer's only at room temperature.
      {"linear_thermal_expansion", "nickel", {293.15, 373.15}, "nickel", {{"alpha", "1.33e-05 1/K"}}},
      {"linear_thermal_expansion", "nickel", {293.15, 873.15}, "nickel", {}},
      {"linear_thermal_expansion", "lead", {293.15, 623.15}, "lead", {}},
      {"linear_thermal_expansion", "nylon 6,6", {293.15, 373.15}, "nylon 6,6", {}},
      {"heat_required_relation", "copper", {293.15, 423.15}, "copper", {{"cp", "386.0 J/(kg*K)"}}},
      {"fourier_law_relation", "copper", {373.15, 773.15}, "copper", {}},
      {"ceramic_density", "NaCl", {}, "NaCl",
       {{"prototype", "rocksalt"}, {"rc", "1.02 Å"}, {"ra", "1.81 Å"}, {"Ac", "22.98976928 g/mol"}, {"Aa", "35.453 g/mol"}}},
      {"ceramic_density", "magnesia", {}, "MgO",
       {{"prototype", "rocksalt"}, {"rc", "0.72 Å"}, {"ra", "1.4 Å"}, {"Ac", "24.305 g/mol"}, {"Aa", "15.9994 g/mol"}}},
      // A density needs the radii at the structure's own coordination: Cs⁺ eightfold; the
      // data has no eightfold Cl⁻, so that radius is asked for.
      {"ceramic_density", "cesium chloride", {}, "CsCl",
       {{"prototype", "CsCl"}, {"rc", "1.74 Å"}, {"Ac", "132.9054519 g/mol"}, {"Aa", "35.453 g/mol"}}},
      {"ceramic_density", "CaF2", {}, "CaF2",
       {{"prototype", "fluorite"}, {"rc", "1.12 Å"}, {"ra", "1.31 Å"}, {"Ac", "40.078 g/mol"}, {"Aa", "18.9984032 g/mol"}}},
      {"ceramic_density", "Al2O3", {}, "Al2O3", {{"Ac", "26.9815386 g/mol"}, {"Aa", "15.9994 g/mol"}}},
      {"radius_ratio_coordination", "CsCl", {}, "CsCl", {{"rc", "1.67 Å"}, {"ra", "1.81 Å"}}},
      {"radius_ratio_coordination", "Mg2+", {}, "Mg2+", {{"rc", "0.72 Å"}}},
      {"radius_ratio_coordination", "O²⁻", {}, "O2-", {{"ra", "1.4 Å"}}},
      {"radius_ratio_coordination", "Fe3+", {}, "Fe3+", {{"rc", "0.645 Å"}}},
      {"degree_of_polymerization", "PMMA", {}, "poly(methyl methacrylate)", {{"formula", "C5H8O2"}}},
      {"degree_of_polymerization", "Nylon 6,6", {}, "nylon 6,6", {{"formula", "C12H22N2O2"}}},
      {"degree_of_polymerization", "teflon", {}, "polytetrafluoroethylene", {{"formula", "C2F4"}}},
      {"intrinsic_carrier_concentration", "germanium", {300.0}, "Ge", {{"Eg", "0.67 eV"}, {"me", "0.55"}, {"mh", "0.36"}}},
      {"intrinsic_carrier_concentration", "GaAs", {}, "GaAs", {{"Eg", "1.42 eV"}, {"me", "0.066"}, {"mh", "0.52"}}},
      {"intrinsic_carrier_concentration", "Si", {400.0}, "Si", {}},
      {"intrinsic_carrier_concentration", "GaP", {}, "GaP", {{"Eg", "2.25 eV"}}},
      {"arrhenius_diffusivity", "carbon in γ-iron", {1273.15}, "carbon in γ-iron",
       {{"D0", "2.3e-05 m^2/s"}, {"Q", "148.0 kJ/mol"}}},
      {"arrhenius_diffusivity", "carbon in iron", {1273.15}, "carbon in γ-iron",
       {{"D0", "2.3e-05 m^2/s"}, {"Q", "148.0 kJ/mol"}}},
      {"arrhenius_diffusivity", "C in Fe", {773.15}, "carbon in α-iron", {{"D0", "1.1e-06 m^2/s"}, {"Q", "87.4 kJ/mol"}}},
      {"arrhenius_diffusivity", "zinc in copper", {1073.15}, "zinc in copper", {{"D0", "2.4e-05 m^2/s"}, {"Q", "189.0 kJ/mol"}}},
      {"arrhenius_diffusivity", "Cu in Cu", {}, "copper in copper", {{"D0", "7.8e-05 m^2/s"}, {"Q", "211.0 kJ/mol"}}},
      {"bragg_angle", "Cu Kα", {}, "Cu Kα", {{"lam", "1.5418710666666666 Å"}}},
      {"bragg_angle", "copper K-alpha", {}, "Cu Kα", {{"lam", "1.5418710666666666 Å"}}},
      {"bragg_spacing", "CuKα1", {}, "Cu Kα1", {{"lam", "1.5405929 Å"}}},
      {"bragg_angle", "Mo Kβ", {}, "Mo Kβ", {{"lam", "0.632303 Å"}}},
      {"cubic_reflection_angle", "Cr Kα", {}, "Cr Kα", {{"lam", "2.2910609999999996 Å"}}},
      {"cubic_reflection_angle", "platinum", {}, "platinum", {{"a", "3.92 Å"}}},
      {"arrhenius_diffusivity", "copper in copper", {1073.15}, "copper in copper", {{"D0", "7.8e-05 m^2/s"}, {"Q", "211.0 kJ/mol"}}},
      {"arrhenius_diffusivity", "carbon in α-iron", {700.0}, "carbon in α-iron", {{"D0", "1.1e-06 m^2/s"}, {"Q", "87.4 kJ/mol"}}},
      // The microstructure's names of iron's phases.
      {"arrhenius_diffusivity", "carbon in austenite", {1273.15}, "carbon in γ-iron", {{"D0", "2.3e-05 m^2/s"}, {"Q", "148.0 kJ/mol"}}},
      {"arrhenius_diffusivity", "C in ferrite", {873.15}, "carbon in α-iron", {{"D0", "1.1e-06 m^2/s"}, {"Q", "87.4 kJ/mol"}}},
      {"arrhenius_diffusivity", "iron in austenite", {1423.15}, "iron in γ-iron", {{"D0", "5e-05 m^2/s"}, {"Q", "284.0 kJ/mol"}}},
      {"thermal_stress", "aluminium", {}, "aluminium", {{"E", "69.0 GPa"}, {"alpha", "2.36e-05 1/K"}}},
      {"thermal_stress", "copper", {}, "copper", {{"alpha", "1.7e-05 1/K"}}},  // its moduli disagree
      {"thermal_stress", "nickel", {473.15}, "nickel", {{"E", "207.0 GPa"}, {"alpha", "1.33e-05 1/K"}}},
      {"thermal_stress", "nickel", {773.15}, "nickel", {}},
      {"elastic_deformation_of_a_rod", "nickel", {}, "nickel", {{"E", "207.0 GPa"}, {"nu", "0.31"}}},
      {"volumetric_thermal_expansion", "copper", {}, "copper", {{"alpha", "1.7e-05 1/K"}}},
      // The melting point is one temperature, whatever the question's own.
      {"homogeneous_nucleation", "nickel", {1455.0}, "nickel", {{"Tm", "1728.0 K"}}},
      {"vacancy_concentration", "copper", {1273.15}, "copper", {{"A", "63.546 g/mol"}}},
      {"vacancy_concentration", "copper", {}, "copper", {{"A", "63.546 g/mol"}, {"rho", "8.92 g/cm^3"}}},
      // A formula's own key takes a material as a capability's does, filling its symbols.
      {"heat_required_relation", "copper", {}, "copper", {{"cp", "386.0 J/(kg*K)"}}},
      {"heat_required_relation", "copper", {773.15}, "copper", {}},
      {"hookes_law_relation", "aluminium", {}, "aluminium", {{"E", "69.0 GPa"}}},
      {"hookes_law_relation", "copper", {}, "copper", {}},  // its moduli disagree
      {"lateral_strain_relation", "aluminium", {}, "aluminium", {}},  // so do its Poisson's ratios
      {"fourier_law_relation", "copper", {}, "copper", {{"k", "398.0 W/(m*K)"}}},
      {"conductivity_resistivity_relation", "1040 steel", {}, "1040 steel", {{"rho", "1.6e-07 ohm*m"}}},
      {"absorption_edge_relation", "silicon", {300.0}, "Si", {{"Eg", "1.11 eV"}}},
      {"intrinsic_conductivity_relation", "silicon", {600.0}, "Si", {}},
  };
  for (const FillCase& c : cases) {
    const zy::eng::MaterialInputs in =
        material_inputs(c.capability, c.name, c.temperatures_k, {.cation = 0, .anion = 0, .hard_spheres = c.hard_spheres});
    EXPECT_EQ(in.fit, Fit::Fits) << c.capability << " / " << c.name;
    EXPECT_EQ(in.material, c.material) << c.capability << " / " << c.name;
    EXPECT_EQ(values_of(in), c.values) << c.capability << " / " << c.name;
  }
}

// The course's tables of alloys, ceramics and polymers: each named material gives the
// properties its row holds at room temperature, a strength only with the condition the
// name states, and nothing disputed, lacking or at another temperature.
TEST(MaterialInputs, FillsTheCourseTablesOfAlloysCeramicsAndPolymers) {
  const FillCase cases[] = {
      {"isotropic_elastic_constants", "steel", {}, "steel", {{"E", "207.0 GPa"}, {"nu", "0.3"}}},
      {"elastic_deformation_of_a_rod", "brass", {}, "brass", {{"E", "97.0 GPa"}, {"nu", "0.34"}}},
      {"thermal_stress", "1040 steel", {}, "1040 steel", {{"E", "207.0 GPa"}, {"alpha", "1.13e-05 1/K"}}},
      {"thermal_stress", "AISI 1020", {293.15}, "1020 steel", {{"E", "207.0 GPa"}, {"alpha", "1.17e-05 1/K"}}},
      {"thermal_stress", "7075-T6", {}, "7075 aluminium alloy (T6)", {{"E", "71.0 GPa"}, {"alpha", "2.34e-05 1/K"}}},
      {"thermal_stress", "aluminum alloy 2024", {}, "2024 aluminium alloy", {{"E", "72.4 GPa"}, {"alpha", "2.29e-05 1/K"}}},
      // Table 6.1's steel holds no expansion coefficient; a room-temperature value serves
      // at 100 °C, not at 700 °C.
      {"thermal_stress", "steel", {}, "steel", {{"E", "207.0 GPa"}}},
      {"thermal_stress", "1040 steel", {373.15}, "1040 steel", {{"E", "207.0 GPa"}, {"alpha", "1.13e-05 1/K"}}},
      {"thermal_stress", "1040 steel", {293.15, 973.15}, "1040 steel", {}},
      {"linear_thermal_expansion", "316 stainless steel", {}, "316 stainless steel", {{"alpha", "1.59e-05 1/K"}}},
      {"linear_thermal_expansion", "fused silica", {}, "fused silica", {{"alpha", "4e-07 1/K"}}},
      {"linear_thermal_expansion", "nylon 6,6", {}, "nylon 6,6", {{"alpha", "0.000144 1/K"}}},
      {"volumetric_thermal_expansion", "Pyrex", {}, "borosilicate glass", {{"alpha", "3.3e-06 1/K"}}},
      {"linear_thermal_expansion", "MgO", {}, "MgO", {{"alpha", "1.35e-05 1/K"}}},
      // A strength is a condition's: none for the alloy's name alone, none disputed (annealed
      // 1020 steel's yield strength is 295 MPa in App. B and 180 MPa in Table 6.2).
      {"modulus_of_resilience", "6061-T6", {}, "6061 aluminium alloy (T6)", {{"sy", "276.0 MPa"}, {"E", "69.0 GPa"}}},
      {"modulus_of_resilience", "hot-rolled 1040 steel", {}, "1040 steel (hot rolled)", {{"sy", "290.0 MPa"}, {"E", "207.0 GPa"}}},
      {"modulus_of_resilience", "1040 steel, cold drawn", {}, "1040 steel (cold drawn)", {{"sy", "490.0 MPa"}, {"E", "207.0 GPa"}}},
      {"modulus_of_resilience", "annealed cartridge brass", {}, "cartridge brass (annealed)", {{"sy", "75.0 MPa"}, {"E", "110.0 GPa"}}},
      {"modulus_of_resilience", "1040 steel", {}, "1040 steel", {{"E", "207.0 GPa"}}},
      // Table 6.2's annealed metals; copper's modulus is disputed, and the metal's name
      // alone holds no strength.
      {"modulus_of_resilience", "annealed aluminum", {}, "aluminium (annealed)", {{"sy", "35.0 MPa"}, {"E", "69.0 GPa"}}},
      {"modulus_of_resilience", "annealed copper", {}, "copper (annealed)", {{"sy", "69.0 MPa"}}},
      {"modulus_of_resilience", "nickel", {}, "nickel", {{"E", "207.0 GPa"}}},
      {"modulus_of_resilience", "annealed nickel", {573.15}, "nickel (annealed)", {}},
      {"modulus_of_resilience", "annealed 1020 steel", {}, "1020 steel (annealed)", {{"E", "207.0 GPa"}}},
      {"modulus_of_resilience", "annealed Ti-6Al-4V", {}, "Ti-6Al-4V (annealed)", {{"E", "114.0 GPa"}}},
      // Table 8.1's 4340 steel is held by its temper only: the toughness differs by it.
      {"critical_crack_length", "4340 steel tempered at 260 °C", {}, "4340 steel (tempered at 260 °C)", {{"K_IC", "50.0 MPa*m^0.5"}}},
      {"fracture_critical_stress", "AISI 4340 (tempered at 425°C)", {}, "4340 steel (tempered at 425 °C)", {{"K_IC", "87.4 MPa*m^0.5"}}},
      {"critical_crack_length", "4340 steel", {}, "4340 steel", {}},
      {"wiedemann_franz", "cartridge brass", {300.0}, "cartridge brass", {{"rho", "6.2e-08 ohm*m"}}},
      {"wiedemann_franz", "304 stainless steel", {293.15}, "304 stainless steel", {{"rho", "7.2e-07 ohm*m"}}},
      {"wiedemann_franz", "304 stainless steel", {500.0}, "304 stainless steel", {}},
      {"griffith_critical_stress", "soda-lime glass", {}, "soda-lime glass", {{"E", "69.0 GPa"}}},
      // A ceramic's tabulated modulus is the dense one the porous-modulus formula starts from.
      {"porosity_modulus_relation", "alumina", {}, "Al2O3", {{"E0", "393.0 GPa"}}},
      {"porosity_modulus_relation", "silicon carbide", {}, "SiC", {{"E0", "345.0 GPa"}}},
      {"isotropic_elastic_constants", "alumina", {}, "Al2O3", {{"E", "393.0 GPa"}, {"nu", "0.22"}}},
      {"isotropic_elastic_constants", "silicon carbide", {}, "SiC", {{"E", "345.0 GPa"}}},  // ν not tabulated
      {"isotropic_elastic_constants", "zirconia", {}, "ZrO2 (3 mol% Y2O3)", {{"E", "205.0 GPa"}, {"nu", "0.31"}}},
      {"isotropic_elastic_constants", "Ti-6Al-4V", {}, "Ti-6Al-4V", {{"E", "114.0 GPa"}, {"nu", "0.34"}}},
      {"isotropic_elastic_constants", "PC", {}, "polycarbonate", {{"E", "2.38 GPa"}, {"nu", "0.36"}}},
      {"isotropic_elastic_constants", "HDPE", {}, "high-density polyethylene", {{"E", "1.08 GPa"}, {"nu", "0.46"}}},
      // Every property of PVC is a range in the course's table: nothing.
      {"isotropic_elastic_constants", "PVC", {}, "poly(vinyl chloride)", {}},
      {"degree_of_polymerization", "HDPE", {}, "high-density polyethylene", {{"formula", "C2H4"}}},
  };
  for (const FillCase& c : cases) {
    const zy::eng::MaterialInputs in =
        material_inputs(c.capability, c.name, c.temperatures_k, {.cation = 0, .anion = 0, .hard_spheres = c.hard_spheres});
    EXPECT_EQ(in.fit, Fit::Fits) << c.capability << " / " << c.name;
    EXPECT_EQ(in.material, c.material) << c.capability << " / " << c.name;
    EXPECT_EQ(values_of(in), c.values) << c.capability << " / " << c.name;
  }
}

// An alloy's Poisson's ratio serves the rod only for a result computed from it; its modulus
// serves every result, and an element's ratio is filled as before.
TEST(MaterialInputs, AnAlloysPoissonRatioIsFilledOnlyForAResultThatNeedsIt) {
  struct Case {
    const char* name;
    const char* input;
    bool when_asked;
  };
  const Case cases[] = {
      {"brass", "nu", true}, {"brass", "E", false}, {"1040 steel", "nu", true}, {"Ti-6Al-4V", "nu", true}, {"nickel", "nu", false},
  };
  for (const Case& c : cases) {
    const zy::eng::MaterialInputs in = material_inputs("elastic_deformation_of_a_rod", c.name);
    const auto v = std::find_if(in.values.begin(), in.values.end(), [&](const zy::eng::MaterialValue& m) { return m.input == c.input; });
    ASSERT_NE(v, in.values.end()) << c.name << " " << c.input;
    EXPECT_EQ(v->when_asked, c.when_asked) << c.name << " " << c.input;
  }
}

struct NothingCase {
  const char* capability;
  const char* name;
  std::vector<double> temperatures_k;
  Fit fit;
};

// No value where the data holds none for exactly this: another phase, a temperature past
// the range, a name of no one material, a capability that takes no material.
TEST(MaterialInputs, FillsNothingItDoesNotHold) {
  const NothingCase cases[] = {
      {"theoretical_density", "steel", {}, Fit::None},
      {"theoretical_density", "brass", {}, Fit::None},
      {"theoretical_density", "a ceramic", {}, Fit::None},
      {"theoretical_density", "iron oxide", {}, Fit::None},
      {"theoretical_density", "NaCl", {}, Fit::OtherKind},
      {"theoretical_density", "PMMA", {}, Fit::OtherKind},
      // An ion is in an ionic crystal, not its element's own: no metal's cell answers for it.
      {"atomic_packing_factor", "Si4+", {}, Fit::OtherKind},
      {"theoretical_density", "O2-", {}, Fit::OtherKind},
      {"cubic_lattice_parameter", "Fe3+", {}, Fit::OtherKind},
      {"bragg_angle", "Na+", {}, Fit::None},
      {"ceramic_density", "copper", {}, Fit::OtherKind},
      {"degree_of_polymerization", "copper", {}, Fit::OtherKind},
      {"bragg_angle", "copper", {}, Fit::None},
      {"space_group", "copper", {}, Fit::None},
      {"radius_ratio_coordination", "Cu5+", {}, Fit::None},
      {"degree_of_polymerization", "pmma", {}, Fit::None},
      {"arrhenius_diffusivity", "carbon in α-iron", {1273.15}, Fit::None},
      {"arrhenius_diffusivity", "carbon in iron", {}, Fit::None},         // α or γ: the temperature decides
      {"arrhenius_diffusivity", "copper in copper", {1500.0}, Fit::None},  // molten
      {"arrhenius_diffusivity", "carbon in copper", {1000.0}, Fit::None},
      // Austenite at room temperature, ferrite above 912 °C: no phase holds the temperature.
      {"arrhenius_diffusivity", "carbon in austenite", {293.15}, Fit::None},
      {"arrhenius_diffusivity", "carbon in ferrite", {1273.15}, Fit::None},
      {"homogeneous_nucleation", "steel", {1455.0}, Fit::None},
      {"thermal_stress", "aluminium alloy", {}, Fit::None},
      // Names of no one alloy the data holds.
      {"isotropic_elastic_constants", "stainless steel", {}, Fit::None},
      {"isotropic_elastic_constants", "cast iron", {}, Fit::None},
      {"isotropic_elastic_constants", "bronze", {}, Fit::None},
      {"modulus_of_resilience", "6061", {}, Fit::None},
      {"theoretical_density", "1040 steel", {}, Fit::None},
      // A band gap is a semiconductor's: a metal gives the formula nothing.
      {"absorption_edge_relation", "copper", {}, Fit::None},
  };
  for (const NothingCase& c : cases) {
    const zy::eng::MaterialInputs in = material_inputs(c.capability, c.name, c.temperatures_k);
    EXPECT_EQ(in.fit, c.fit) << c.capability << " / " << c.name;
    EXPECT_TRUE(in.values.empty()) << c.capability << " / " << c.name;
  }
}

TEST(MaterialInputs, SourcesNameWhereEachValueComesFrom) {
  const zy::eng::MaterialInputs in = material_inputs("theoretical_density", "copper");
  std::map<std::string, std::string> source;
  for (const zy::eng::MaterialValue& v : in.values) source[v.input] = v.source;
  EXPECT_NE(source["structure"].find("ase 3.22.1"), std::string::npos) << source["structure"];
  EXPECT_NE(source["A"].find("pymatgen"), std::string::npos) << source["A"];
  EXPECT_NE(source["R"].find("half the nearest-neighbour distance"), std::string::npos) << source["R"];
  EXPECT_NE(source["R"].find("ase 3.22.1"), std::string::npos) << source["R"];
  const zy::eng::MaterialInputs rc = material_inputs("radius_ratio_coordination", "Mg2+");
  ASSERT_EQ(rc.values.size(), 1u);
  EXPECT_NE(rc.values[0].source.find("Shannon"), std::string::npos) << rc.values[0].source;
  EXPECT_NE(rc.values[0].source.find("coordination 6"), std::string::npos) << rc.values[0].source;
}

// Where a question names materials: the longest name at each place, one material per
// place, and none where the words make the metal part of something else.
TEST(MaterialInputs, FindsTheMaterialsATextNames) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Compute the theoretical density of nickel.", {"nickel"}},
      {"At what angle does the (111) reflection of gold appear with Cu Kα radiation?", {"gold", "Cu Kα"}},
      {"Using CuKα1 X-rays on Al", {"Cu Kα1", "Al"}},
      {"copper K-alpha radiation", {"Cu Kα"}},
      {"Compute the diffusion coefficient of carbon in γ-iron at 1000 °C.", {"carbon in γ-iron"}},
      {"Calculate D for zinc diffusing in copper at 800 °C.", {"zinc in copper"}},
      {"What is D for carbon in iron at 600 °C?", {"carbon in iron"}},
      {"Predict the coordination number of Mg²⁺ in MgO.", {"Mg2+", "MgO"}},
      {"the radius ratio of Fe3+ and O2-", {"Fe3+", "O2-"}},
      {"density of alpha iron", {"α-iron"}},
      {"density of γ-Fe", {"γ-Fe"}},
      {"the density of aluminium oxide", {"aluminium oxide"}},
      {"degree of polymerization of nylon 6,6 with Mn = 30000 g/mol", {"nylon 6,6"}},
      {"A PMMA sample", {"PMMA"}},
      {"Nylon 6/6 with Mn 20000 g/mol", {}},  // not nylon 6
      {"nylon 6,10", {}},
      {"What is the atomic packing factor of copper?", {"copper"}},
      {"the density of a 1040 steel", {"1040 steel"}},
      {"the density of brass", {"brass"}},
      {"an Al-4Cu alloy", {}},
      {"the density of iron oxide", {}},
      // A formula in brackets says which oxide is meant; one the data does not hold, none.
      {"the density of iron oxide (FeO)", {"FeO"}},
      {"the density of iron oxide (Fe2O3)", {"Fe2O3"}},
      {"the density of iron oxide (Fe3O4)", {}},
      {"the density of iron oxide (in air)", {}},
      {"the density of silicon carbide", {"silicon carbide"}},
      {"the density of cast iron", {}},
      {"the density of 6061 aluminum", {"6061 aluminum"}},
      // An alloy the data names, with the condition written beside it; a generic name after
      // a word of another grade, a number or a composition names that other alloy.
      {"the yield strength of hot-rolled 1040 steel", {"hot-rolled 1040 steel"}},
      {"a 6061-T6 aluminum alloy bar", {"6061-T6 aluminum alloy"}},
      {"a 6061 T6 bar", {"6061 T6"}},
      {"the year 2024 and 6061", {}},
      {"a bar of Ti-6Al-4V", {"Ti-6Al-4V"}},
      // An alloy beside another material is one of two: neither is named.
      {"A steel rod and a copper wire", {}},
      {"A steel bolt in an aluminium plate is heated by 50 °C", {}},
      {"Ti-6Al-4V and copper", {}},
      {"an alumina coating on 304 stainless steel", {}},
      {"a brass rod and a steel rod", {"brass", "steel"}},
      {"the modulus of stainless steel", {}},
      {"the modulus of a 4140 steel", {}},
      {"the modulus of a 4340 steel", {"4340 steel"}},
      {"a eutectoid steel", {}},
      {"a high-carbon steel", {}},
      {"the modulus of plain carbon steel", {"plain carbon steel"}},
      {"a brass (70Cu-30Zn) tube", {"brass (70Cu-30Zn)"}},
      {"a pane of soda-lime glass", {"soda-lime glass"}},
      {"an HDPE bottle", {"HDPE"}},
      {"Compute the density of a ceramic.", {}},
      {"Calcium fluoride crystallises in the fluorite structure.", {"Calcium fluoride"}},
      {"In a BCC metal at 300 K, V = 2 W", {}},
      {"copper nickel", {"copper", "nickel"}},
      {"What is the self-diffusion coefficient in copper at 800 °C?", {"copper in copper"}},
      {"the self diffusion coefficient of γ-iron", {"iron in γ-iron"}},
      {"self-diffusion in nickel", {"nickel"}},  // no couple held: the metal alone
      {"D for C in BCC iron at 700 K", {"carbon in α-iron"}},
      {"D for carbon in FCC iron", {"carbon in γ-iron"}},
      // A structure no held couple's host has names no couple.
      {"D for carbon in HCP iron", {"iron"}},
      {"D for zinc in BCC copper", {"zinc", "copper"}},
      {"the theoretical density of ferrite", {"α-iron"}},
      {"Diffusivity of carbon in austenite at 1000 °C?", {"carbon in γ-iron"}},
      {"the lattice of δ-ferrite", {"δ-iron"}},
      // A spinel ferrite is a ceramic; "nickel ferrite" names a second metal.
      {"the density of a spinel ferrite", {}},
      {"the density of nickel ferrite", {"nickel", "α-iron"}},
      {"How much proeutectoid ferrite forms in a 0.35 wt% C steel?", {}},
      // An element of a compound named beside it is one of its ions.
      {"For NaCl with atomic scattering factors f_Na and f_Cl, the structure factor of (111)", {"NaCl"}},
      {"the sodium and chlorine atoms of sodium chloride", {"sodium chloride"}},
      {"MgO and copper", {"MgO", "copper"}},
      // A metal diffusing in itself in the phase the text names, however it names it.
      {"the self-diffusion coefficient of Fe in γ-Fe at 701.5 °C", {"iron in γ-iron"}},
      {"self-diffusion of iron in austenite", {"iron in γ-iron"}},
      {"self-diffusion in BCC iron", {"iron in α-iron"}},
      {"self diffusion of α-Fe in α-Fe", {"iron in α-iron"}},
      {"self-diffusion of α-Fe in γ-Fe", {"iron in γ-iron"}},  // the host's phase is the couple's
      {"self-diffusion of copper in nickel", {"copper in nickel"}},  // two metals: a couple, no self-diffusion
      {"self-diffusion of copper in gold", {"copper", "gold"}},
      // A symbol that spells another word is the element where the text asks about it as a
      // material; before a cell's word it is left to the structure it spells (marked *).
      {"What is the atomic radius of Sc?", {"scandium"}},
      {"the density of pure Sc", {"scandium"}},
      {"Sc atoms at 300 K", {"scandium"}},
      {"APF of a Sc cell", {"*scandium"}},
      {"Sc: APF?", {"*scandium"}},
      {"the SC structure", {}},
      {"the vacancy fraction in Co at 1000 K", {"cobalt"}},
      {"a Co-20Cr alloy", {}},
      {"As the temperature rises, Be careful", {}},
      {"the density of In", {"indium"}},
      {"Compute ni of GaP at 300 K.", {"gallium phosphide"}},
      {"the band gap of GaAs", {"GaAs"}},
      // A charge is one digit at most: a longer run is no charge (nor read far enough to
      // wrap around into one), and the symbol before it no ion.
      {"the radius of Mg²⁺ and of Mg+2", {"Mg2+", "Mg2+"}},
      {"the radius of Mg4294967298+", {}},
      {"the radius of Mg+4294967298", {}},
      {"the radius of Mg²⁹⁴⁹⁶⁷²⁹⁸⁺", {}},
      {"the radius of Mg12+ and O2-", {"O2-"}},
      {"the radius of Mg02+", {}},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<std::string> names;
    for (const zy::eng::MaterialMention& m : builtin_materials().mentions(text)) {
      EXPECT_LE(m.end, std::string_view(text).size());
      names.push_back((m.aside ? "*" : "") + m.name);
    }
    EXPECT_EQ(names, expected) << text;
  }
}

// A question that states an ion's coordination, or names the quantities to use, is
// answered with those or asks: never with the default radius or by another way.
TEST(MaterialInputs, AQuestionsStatedCoordinationAndNamedWayDecideTheFill) {
  const ReadCase cases[] = {
      {"Using the eight-coordinated radius of Cs+ and the radius of I\u2212, find the radius ratio.", "radius_ratio_coordination", "{\"rc\":\"1.74 Å\",\"ra\":\"2.2 Å\"}"},
      // The coordination stated beside one ion is that ion's; the other keeps the default.
      {"What is the radius ratio of Cs+ (CN = 8) and Cl-?", "radius_ratio_coordination", "{\"rc\":\"1.74 Å\",\"ra\":\"1.81 Å\"}"},
      {"Radius ratio of Cs+ (CN = 8) and Cl- (CN = 8)?", "", ""},
      {"What is the radius ratio of Cs+ in 8-fold coordination and Cl- in eightfold coordination?", "", ""},
      {"Find the radius ratio for CsCl, where each ion has eight neighbours.", "", ""},
      {"Find the radius ratio of CsCl with the cation in cubic coordination.", "radius_ratio_coordination", "{\"rc\":\"1.74 Å\",\"ra\":\"1.81 Å\"}"},
      {"With a coordination number of 8, what is the radius ratio of Cs+ to Cl-?", "", ""},
      {"What is the radius ratio of Na+ and Cl- in tetrahedral sites?", "", ""},
      {"What is the radius ratio of Na+ and Cl-?", "radius_ratio_coordination", "{\"rc\":\"1.02 Å\",\"ra\":\"1.81 Å\"}"},
      {"From its density and atomic weight, compute the lattice parameter of platinum.", "lattice_parameter_from_density", "{\"structure\":\"FCC\",\"A\":\"195.084 g/mol\",\"rho\":\"21.45 g/cm^3\"}"},
      {"Using the density, find the lattice parameter of tungsten.", "lattice_parameter_from_density", "{\"structure\":\"BCC\",\"A\":\"183.84 g/mol\",\"rho\":\"19.25 g/cm^3\"}"},
      {"Compute the lattice parameter of platinum given its atomic radius.", "cubic_lattice_parameter", "{\"structure\":\"FCC\",\"R\":\"1.3859292911256331 Å\"}"},
      {"What is the lattice parameter of platinum?", "cubic_lattice_parameter", "{\"structure\":\"FCC\",\"R\":\"1.3859292911256331 Å\"}"},
      {"At what angle does the (111) reflection of gold appear with Cu Kα radiation?", "cubic_reflection_angle", "{\"h\":1,\"k\":1,\"l\":1,\"a\":\"4.08 Å\",\"lam\":\"1.5418710666666666 Å\"}"},
      {"What is the self-diffusion coefficient in copper at 800 °C?", "arrhenius_diffusivity", "{\"T\":\"800 °C\",\"D0\":\"7.8e-05 m^2/s\",\"Q\":\"211.0 kJ/mol\"}"},
      {"Diffusion coefficient for C in BCC iron at 700 K?", "arrhenius_diffusivity", "{\"T\":\"700 K\",\"D0\":\"1.1e-06 m^2/s\",\"Q\":\"87.4 kJ/mol\"}"},
      // The structure and the temperature disagree (BCC δ-iron holds no couple): ask.
      {"Diffusion coefficient for C in BCC iron at 1450 °C?", "", ""},
      {"Diffusion coefficient for C in FCC iron at 700 K?", "", ""},
      {"An aluminium rod held between rigid walls is cooled by 100 °C. What thermal stress develops?", "thermal_stress", "{\"dT\":\"-100 °C\",\"E\":\"69.0 GPa\",\"alpha\":\"2.36e-05 1/K\"}"},
      {"A steel rod held between rigid walls is cooled by 100 °C. What thermal stress develops?", "", ""},
      // Titanium's hard-sphere density where the question asks that model; its measured cell
      // otherwise, and where the question names a and c.
      {"Compute the theoretical density of alpha titanium.", "hcp_cell_density", "{\"a\":\"2.95 Å\",\"c\":\"4.6846000000000005 Å\",\"A\":\"47.867 g/mol\"}"},
      {"Using a hard-sphere model with the ideal c/a ratio, estimate the density of alpha titanium.", "theoretical_density", "{\"structure\":\"HCP\",\"A\":\"47.867 g/mol\",\"R\":\"1.475 Å\"}"},
      {"Compute the density of α-Ti from its lattice parameters a and c.", "hcp_cell_density", "{\"a\":\"2.95 Å\",\"c\":\"4.6846000000000005 Å\",\"A\":\"47.867 g/mol\"}"},
      {"What is the theoretical density of zinc?", "hcp_cell_density", "{\"a\":\"2.66 Å\",\"c\":\"4.936960000000001 Å\",\"A\":\"65.409 g/mol\"}"},
      {"Compute the theoretical density of ferrite.", "theoretical_density", "{\"structure\":\"BCC\",\"A\":\"55.845 g/mol\",\"R\":\"1.2427464544306694 Å\"}"},
      {"Compute the theoretical density of austenite at 1000 °C.", "", ""},
      {"How large an atom fits in a tetrahedral site of ferrite?", "interstitial_site_size", "{\"site\":\"tetrahedral\",\"structure\":\"BCC\",\"R\":\"1.2427464544306694 Å\"}"},
      // A grade in two parts is the polymer's name, no value; one written another way fills nothing.
      {"DP of nylon 6,6, Mn = 22,600 g/mol?", "degree_of_polymerization", "{\"Mn\":\"22600 g/mol\",\"formula\":\"C12H22N2O2\"}"},
      {"Nylon 6/6 with Mn 20000 g/mol: degree of polymerization?", "", ""},
      // "a 2.5 kg ingot" is the alloy's mass.
      {"A 2.5 kg ingot of a Cu–35 wt% Ni alloy is held at 1250 °C, where the liquid holds 31.5 wt% Ni and the α phase 42.5 wt% Ni. What mass of each phase is present?", "lever_rule", "{\"C0\":35.0,\"C1\":31.5,\"C2\":42.5,\"mass\":\"2.5 kg\"}"},
      // Table 6.1's brass gives E, and the elongation needs no ν; the steel rod above asks for
      // the expansion coefficient Table 6.1 does not give.
      {"A brass rod 300 mm long and 10 mm in diameter is pulled with 5000 N. How much does it elongate?",
       "elastic_deformation_of_a_rod", R"({"F":"5000 N","d0":"10 mm","l0":"300 mm","E":"97.0 GPa"})"},
      // Its ν where the asked change of diameter is computed from it.
      {"A brass rod 300 mm long and 10 mm in diameter is pulled with 5000 N. What is the change in its diameter?",
       "elastic_deformation_of_a_rod", R"({"F":"5000 N","d0":"10 mm","l0":"300 mm","E":"97.0 GPa","nu":"0.34"})"},
  };
  expect_read_as(cases);
}

// A fibre composite named by its fibre and its matrix takes each one's modulus (or the
// fibre's strength) from its own table row, whichever the question names first; a stated
// value wins. Beside them, composites whose parts the tables leave open: a fibre grade the
// table gives as a range or not at all, two fibres, two metals, a matrix without a modulus.
TEST(MaterialInputs, AFibreCompositeTakesItsFibresAndItsMatrixsOwnData) {
  const ReadCase cases[] = {
      {"Estimate the longitudinal modulus of elasticity of a continuous, aligned composite of 50 vol% E-glass fibres in "
       "an epoxy matrix.",
       "composite_rule_of_mixtures", R"({"Vf":0.5,"Ef":"72.5 GPa","Em":"2.41 GPa"})"},
      {"Compute the transverse modulus of a composite of 40 vol% aramid fibres aligned continuously in a polycarbonate "
       "matrix.",
       "composite_rule_of_mixtures", R"({"Vf":0.4,"Ef":"131.0 GPa","Em":"2.38 GPa"})"},
      {"An epoxy is reinforced with 45 vol% continuous aligned E-glass fibres. What is its longitudinal modulus?",
       "composite_rule_of_mixtures", R"({"Vf":0.45,"Em":"2.41 GPa","Ef":"72.5 GPa"})"},
      {"E-glass fibres with a modulus of 70 GPa make up 40 vol% of an epoxy matrix composite. Compute the longitudinal "
       "modulus.",
       "composite_rule_of_mixtures", R"({"Ef":"70 GPa","Vf":0.4,"Em":"2.41 GPa"})"},
      {"Compute the critical fibre length of E-glass fibres 10 µm in diameter in an epoxy with a fibre-matrix bond "
       "strength of 30 MPa.",
       "critical_fiber_length", R"({"d":"10 µm","tau_c":"30 MPa","sigma_f":"3450.0 MPa"})"},
      {"A composite contains 60 vol% high-modulus carbon fibres aligned in epoxy. What is its longitudinal modulus?", "", ""},
      {"S-glass fibres make up 50 vol% of an aligned epoxy composite. Estimate its longitudinal modulus.", "", ""},
      {"A hybrid composite holds 30 vol% E-glass fibres and 20 vol% aramid fibres in epoxy. What is its longitudinal "
       "modulus?",
       "", ""},
      {"Aramid fibres make up 50 vol% of a nylon 6,6 matrix composite. What is its longitudinal modulus?", "", ""},
      {"Estimate the lower-bound modulus of elasticity of a composite of 30 vol% tungsten particles dispersed in copper.",
       "", ""},
  };
  expect_read_as(cases);
}

// Course questions that name an alloy, a ceramic or a polymer and state no value of it:
// the reply fills the table's value and names it with its material. Beside them, questions
// the data must not fill: a disputed value, a property the material's row lacks, a
// temperature away from the room-temperature value, a grade the data does not hold.
TEST(MaterialInputs, CourseQuestionsNamingAnAlloyCeramicOrPolymerAreFilledFromTheTables) {
  struct Case {
    const char* question;
    const char* capability;
    const char* outcome;
    const char* inputs;    // the reply's inputs, compact
    const char* material;  // as every filled value names it; "" where nothing is filled
  };
  const Case cases[] = {
      {"A 2 m long rod of 1040 steel is heated by 80 °C. How much does it expand?", "linear_thermal_expansion", "SOLVED",
       "{\"L0\":\"2 m\",\"dT\":\"80 °C\",\"alpha\":\"1.13e-05 1/K\"}", "1040 steel"},
      {"A 3 m 2024-T3 aluminum beam warms by 30 °C. How much does it lengthen?", "linear_thermal_expansion", "SOLVED",
       "{\"L0\":\"3 m\",\"dT\":\"30 °C\",\"alpha\":\"2.29e-05 1/K\"}", "2024 aluminium alloy (T3)"},
      {"A bar of 7075-T6 aluminium held between rigid walls is cooled by 60 °C. What thermal stress develops?", "thermal_stress",
       "SOLVED", "{\"dT\":\"-60 °C\",\"E\":\"71.0 GPa\",\"alpha\":\"2.34e-05 1/K\"}", "7075 aluminium alloy (T6)"},
      {"A rod of alumina held between rigid supports is heated by 100 °C. What thermal stress develops?", "thermal_stress",
       "SOLVED", "{\"dT\":\"100 °C\",\"E\":\"393.0 GPa\",\"alpha\":\"7.6e-06 1/K\"}", "Al2O3"},
      {"A 50 cm nylon 6,6 rod is heated by 20 °C. Change in length?", "linear_thermal_expansion", "SOLVED",
       "{\"L0\":\"50 cm\",\"dT\":\"20 °C\",\"alpha\":\"0.000144 1/K\"}", "nylon 6,6"},
      {"A 1 m fused silica rod is heated by 500 °C. How much does it lengthen?", "linear_thermal_expansion", "SOLVED",
       "{\"L0\":\"1 m\",\"dT\":\"500 °C\",\"alpha\":\"4e-07 1/K\"}", "fused silica"},
      {"What is the modulus of resilience of 6061-T6 aluminum?", "modulus_of_resilience", "SOLVED",
       "{\"sy\":\"276.0 MPa\",\"E\":\"69.0 GPa\"}", "6061 aluminium alloy (T6)"},
      {"Compute the modulus of resilience of hot-rolled 1040 steel.", "modulus_of_resilience", "SOLVED",
       "{\"sy\":\"290.0 MPa\",\"E\":\"207.0 GPa\"}", "1040 steel (hot rolled)"},
      {"Compute the modulus of resilience of annealed nickel.", "modulus_of_resilience", "SOLVED",
       "{\"sy\":\"138.0 MPa\",\"E\":\"207.0 GPa\"}", "nickel (annealed)"},
      {"What is the modulus of resilience of annealed cartridge brass?", "modulus_of_resilience", "SOLVED",
       "{\"sy\":\"75.0 MPa\",\"E\":\"110.0 GPa\"}", "cartridge brass (annealed)"},
      // The bulk modulus, which the tables do not give; their shear modulus is no calculated one
      // (HeldByData.*).
      {"Find the bulk modulus of steel.", "isotropic_elastic_constants", "SOLVED",
       "{\"E\":\"207.0 GPa\",\"nu\":\"0.3\"}", "steel"},
      {"Find the bulk modulus and Lamé constant of Ti-6Al-4V.", "isotropic_elastic_constants", "SOLVED",
       "{\"E\":\"114.0 GPa\",\"nu\":\"0.34\"}", "Ti-6Al-4V"},
      {"Find the shear modulus of zirconia.", "isotropic_elastic_constants", "SOLVED", "{\"E\":\"205.0 GPa\",\"nu\":\"0.31\"}",
       "ZrO2 (3 mol% Y2O3)"},
      {"Estimate the thermal conductivity of cartridge brass at 300 K from the Wiedemann-Franz law.", "wiedemann_franz",
       "SOLVED", "{\"T\":\"300 K\",\"rho\":\"6.2e-08 ohm*m\"}", "cartridge brass"},
      // No strength without the condition, none disputed (annealed 1020 steel's yield strength).
      {"What is the modulus of resilience of 1040 steel?", "modulus_of_resilience", "NEEDS_INPUT", "{\"E\":\"207.0 GPa\"}",
       "1040 steel"},
      {"What is the modulus of resilience of annealed 1020 steel?", "modulus_of_resilience", "NEEDS_INPUT",
       "{\"E\":\"207.0 GPa\"}", "1020 steel (annealed)"},
      // Titanium's modulus is disputed (pymatgen 116 GPa, Table 6.1 107 GPa).
      {"Compute the modulus of resilience of annealed titanium.", "modulus_of_resilience", "NEEDS_INPUT",
       "{\"sy\":\"450.0 MPa\"}", "titanium (annealed)"},
      // Table 6.1's brass takes its expansion coefficient from Table 19.1's one brass
      // (70Cu-30Zn), as a course looks it up: σ = -97 GPa × 20e-6/K × 50 K = -97 MPa.
      {"A brass bar held rigidly at both ends is heated by 50 °C. What is the thermal stress?", "thermal_stress",
       "SOLVED", "{\"dT\":\"50 °C\",\"E\":\"97.0 GPa\",\"alpha\":\"2e-05 1/K\"}", "brass"},
      // A property the row lacks: Table 6.1's steel gives no expansion coefficient, PVC's
      // every property is a range.
      {"A PVC rod 1 m long is heated by 40 °C. Change in length?", "linear_thermal_expansion", "NEEDS_INPUT",
       "{\"L0\":\"1 m\",\"dT\":\"40 °C\"}", ""},
      // A room-temperature value serves over a change a course takes it over, not beyond.
      {"A 1040 steel bar is held between rigid walls and heated from 20 °C to 200 °C. What thermal stress develops?",
       "thermal_stress", "SOLVED", "{\"dT\":\"180 K\",\"E\":\"207.0 GPa\",\"alpha\":\"1.13e-05 1/K\"}", "1040 steel"},
      {"A 1040 steel bar is held between rigid walls and heated from 20 °C to 700 °C. What thermal stress develops?",
       "thermal_stress", "NEEDS_INPUT", "{\"dT\":\"680 K\"}", ""},
      {"How much heat is needed to raise 2.5 kg of copper from 20 °C to 150 °C?", "heat_required_relation", "SOLVED",
       "{\"m\":\"2.5 kg\",\"dT\":\"130.0 K\",\"cp\":\"386.0 J/(kg*K)\"}", "copper"},
      {"Estimate the thermal conductivity of 304 stainless steel at 600 K from the Wiedemann-Franz law.", "wiedemann_franz",
       "", "{\"T\":\"600 K\"}", ""},
      // The toughness table's alloys, each by the temper it names; the alloy without its
      // temper takes none (7075-T6 is not the table's T651), and a stated toughness stands.
      {"A 2024-T3 aluminum plate has a surface crack 3 mm long. With Y = 1.1, what stress fractures it?",
       "fracture_critical_stress", "SOLVED", "{\"a\":\"3 mm\",\"Y\":1.1,\"K_IC\":\"44.0 MPa*m^0.5\"}",
       "2024 aluminium alloy (T3)"},
      {"A Ti-6Al-4V part carries 500 MPa. Taking Y = 1, what is the critical length of a surface crack?", "critical_crack_length",
       "SOLVED", "{\"sigma\":\"500 MPa\",\"Y\":1.0,\"K_IC\":\"55.0 MPa*m^0.5\"}", "Ti-6Al-4V"},
      {"A 7075-T651 plate with Y = 1 holds a surface crack 2 mm long. What stress fractures it?", "fracture_critical_stress",
       "SOLVED", "{\"a\":\"2 mm\",\"Y\":1.0,\"K_IC\":\"24.0 MPa*m^0.5\"}", "7075 aluminium alloy (T651)"},
      {"A 7075-T6 plate with Y = 1 holds a surface crack 2 mm long. What stress fractures it?", "fracture_critical_stress",
       "NEEDS_INPUT", "{\"a\":\"2 mm\",\"Y\":1.0}", ""},
      {"A 2024 aluminum plate has a surface crack 3 mm long. With Y = 1.1, what stress fractures it?",
       "fracture_critical_stress", "NEEDS_INPUT", "{\"a\":\"3 mm\",\"Y\":1.1}", ""},
      {"A 2024-T3 plate with K_IC = 40 MPa√m has a surface crack 3 mm long. With Y = 1.1, what stress fractures it?",
       "fracture_critical_stress", "SOLVED", "{\"K_IC\":\"40 MPa*m^0.5\",\"a\":\"3 mm\",\"Y\":1.1}", ""},
      // Grades the data does not hold.
      {"What is the modulus of resilience of a 4340 steel?", "modulus_of_resilience", "NEEDS_INPUT", "{}", ""},
      {"A stainless steel rod 1 m long is heated by 100 °C. Change in length?", "linear_thermal_expansion", "NEEDS_INPUT",
       "{\"L0\":\"1 m\",\"dT\":\"100 °C\"}", ""},
  };
  for (const Case& c : cases) {
    const zy::json::Value reply = zy::ask::ask_question(builtin_model(), c.question);
    EXPECT_EQ(testing::field(reply, "capability"), c.capability) << c.question;
    if (*c.outcome) {
      EXPECT_EQ(testing::field(reply, "outcome"), c.outcome) << c.question;
    } else {
      EXPECT_NE(testing::field(reply, "outcome"), "SOLVED") << c.question;
    }
    EXPECT_EQ(testing::inputs_of(reply), c.inputs) << c.question;
    const zy::json::Value* filled = reply.find("from_data");
    if (!*c.material) {
      EXPECT_EQ(filled, nullptr) << c.question;
      continue;
    }
    ASSERT_NE(filled, nullptr) << c.question;
    for (const zy::json::Value& f : filled->items()) {
      EXPECT_EQ(f.find("material")->text(), c.material) << c.question;
      // The reply's words name the value and where it comes from.
      const std::string line = f.find("input")->text() + " = " + f.find("value")->text() + " from built-in data for " + c.material;
      EXPECT_NE(testing::field(reply, "message").find(line), std::string::npos) << c.question;
    }
  }
}


// A course formula's question that names a material and states no value of it: the reply
// fills the data's room-temperature value and solves the formula with it, exactly. Beside
// them, questions the data must leave short: a disputed value, a property the material's
// row lacks, a temperature far from the room-temperature value.
TEST(MaterialInputs, CourseFormulasNamingAMaterialAreFilledFromTheData) {
  struct Case {
    const char* question;
    const char* formula;   // "" where the question must stay short, whatever reads it
    const char* target;
    const char* inputs;    // the reply's inputs, compact
    const char* material;  // as every filled value names it; "" where nothing is filled
    double value;          // SI, as CPython computes the formula from the data's value
  };
  const Case cases[] = {
      // 1 / (1 / 6.0e7) ohm m: the course table's conductivity, which its resistivity is
      // the inverse of, comes before the element data's 1.72e-8 ohm m
      {"What is the electrical conductivity of copper?", "conductivity_resistivity_relation", "sigma",
       R"({"rho":"1.6666666666666667e-08 ohm*m"})", "copper", 60000000.0},
      // (1 / 6.0e7) ohm m * 10 m / 1 mm^2
      {"What is the resistance of a copper wire 10 m long with a cross-sectional area of 1 mm^2?", "resistance_relation", "R",
       R"({"l":"10 m","A":"1 mm^2","rho":"1.6666666666666667e-08 ohm*m"})", "copper", 0.16666666666666669},
      // h c / 1.11 eV
      {"What is the absorption edge wavelength of silicon from its band gap?", "absorption_edge_relation", "lam",
       R"({"Eg":"1.11 eV"})", "Si", 1.1169747606594617e-06},
      {"What is the absorption edge of silicon?", "absorption_edge_relation", "lam", R"({"Eg":"1.11 eV"})", "Si",
       1.1169747606594617e-06},
      // 1e16 m^-3 * e * (0.14 + 0.05) m^2/(V s)
      {"What is the intrinsic electrical conductivity of silicon with an intrinsic carrier concentration of 1e16 m^-3?",
       "intrinsic_conductivity_relation", "sigma", R"x({"ni":"1e16 m^-3","mu_e":"0.14 m^2/(V*s)","mu_h":"0.05 m^2/(V*s)"})x",
       "Si", 0.00030441356046},
      // -0.29 * 0.002
      {"An iron rod has an axial strain of 0.002. What is its lateral strain?", "lateral_strain_relation", "eps_x",
       R"({"eps_z":"0.002","nu":"0.29"})", "iron", -0.00058},
      // 60 MPa / 46 GPa
      {"What shear strain does a shear stress of 60 MPa give in copper?", "shear_hookes_law_relation", "gamma",
       R"({"tau":"60 MPa","G":"46.0 GPa"})", "copper", 0.0013043478260869564},
      // 0.85 mm / (1.7e-5 1/K * 0.5 m)
      {"How much must a 0.5 m copper bar be heated to grow by 0.85 mm?", "linear_expansion_relation", "dT",
       R"({"dL":"0.85 mm","L0":"0.5 m","alpha":"1.7e-05 1/K"})", "copper", 100.0},
      // 2 * 0.132 J/m^2 * 1337.33 K / (1.16e9 J/m^3 * 1.3 nm): the melting point holds at any temperature
      {"What undercooling makes the critical radius of gold 1.3 nm (gamma = 0.132 J/m^2, dHf = 1.16e9 J/m^3)?",
       "critical_nucleus_relation", "dT", R"({"r":"1.3 nm","gamma":"0.132 J/m^2","dHf":"1.16e9 J/m^3","Tm":"1337.33 K"})",
       "gold", 234.1214323607427},
      // Silver's resistivity and cobalt's shear modulus are disputed.
      {"What is the electrical conductivity of silver?", "", "", "", "", 0},
      {"What shear strain does a shear stress of 60 MPa give in cobalt?", "", "", "", "", 0},
      // Properties the data lacks: Table 6.1's steel row holds no expansion coefficient, and
      // an electron mobility is no hole's (v_d = mu_e E is written for electrons).
      {"How much must a 0.5 m steel bar be heated to grow by 0.85 mm?", "", "", "", "", 0},
      {"What is the drift velocity of holes in germanium in an electric field of 500 V/m?", "", "", "", "", 0},
      {"What is the electrical conductivity of alumina?", "", "", "", "", 0},
      // Silicon's resistivity is its doping's; the element's one value is no sample's.
      {"What is the electrical conductivity of silicon?", "", "", "", "", 0},
      {"What is the electrical conductivity of germanium?", "", "", "", "", 0},
      // A room-temperature resistivity or band gap is not the one at 500 °C or 600 K.
      {"What is the electrical conductivity of copper at 500 °C?", "", "", "", "", 0},
      {"What is the absorption edge of silicon at 600 K?", "", "", "", "", 0},
      {"What is the resistance of a copper wire 10 m long with a cross-sectional area of 1 mm^2 at 400 °C?", "", "", "", "", 0},
  };
  for (const Case& c : cases) {
    const zy::json::Value reply = zy::ask::ask_question(builtin_model(), c.question);
    const zy::json::Value* answer = reply.find("answer");
    const zy::json::Value* filled = reply.find("from_data");
    if (!*c.target) {
      EXPECT_NE(testing::field(reply, "outcome"), "SOLVED") << c.question;
      EXPECT_EQ(filled, nullptr) << c.question;
      continue;
    }
    EXPECT_EQ(testing::field(reply, "capability"), c.formula) << c.question;
    EXPECT_EQ(testing::inputs_of(reply), c.inputs) << c.question;
    EXPECT_EQ(testing::field(reply, "outcome"), "SOLVED") << c.question << "\n  " << testing::field(reply, "message");
    if (!answer) {
      ADD_FAILURE() << c.question;
      continue;
    }
    EXPECT_EQ(testing::field(*answer, "solved_for"), c.target) << c.question;
    EXPECT_EQ(answer->find("value")->as_double(), c.value) << c.question;
    if (!filled) {
      ADD_FAILURE() << c.question;
      continue;
    }
    for (const zy::json::Value& f : filled->items()) EXPECT_EQ(f.find("material")->text(), c.material) << c.question;
  }
}

// A bond's two elements give its percent ionic character their course electronegativities,
// the larger as XA: a formula of two elements (held or not), or two elements written as a
// bond. One element alone is one end of a bond and fills nothing; a formula of three
// elements says no one bond.
TEST(MaterialInputs, ABondsElementsGiveTheirElectronegativities) {
  constexpr const char* kIC = "percent_ionic_character_relation";
  const std::pair<const char*, Values> compounds[] = {
      {"TiO2", {{"XA", "3.5"}, {"XB", "1.5"}}},          {"TiO₂", {{"XA", "3.5"}, {"XB", "1.5"}}},
      {"MgO", {{"XA", "3.5"}, {"XB", "1.2"}}},           {"magnesium oxide", {{"XA", "3.5"}, {"XB", "1.2"}}},
      {"ZnTe", {{"XA", "2.1"}, {"XB", "1.6"}}},          {"CsCl", {{"XA", "3.0"}, {"XB", "0.7"}}},
      {"InSb", {{"XA", "1.9"}, {"XB", "1.7"}}},          {"MgCl2", {{"XA", "3.0"}, {"XB", "1.2"}}},
      {"Al2O3", {{"XA", "3.5"}, {"XB", "1.5"}}},         {"gallium arsenide", {{"XA", "2.0"}, {"XB", "1.6"}}},
  };
  for (const auto& [name, values] : compounds) {
    const zy::eng::MaterialInputs in = material_inputs(kIC, name);
    EXPECT_EQ(in.fit, Fit::Fits) << name;
    EXPECT_EQ(values_of(in), values) << name;
    for (const zy::eng::MaterialValue& v : in.values) EXPECT_NE(v.source.find("Figure 2.9"), std::string::npos) << v.source;
  }
  for (const char* name : {"oxygen", "O", "Al", "aluminium", "carbon"}) {
    const zy::eng::MaterialInputs in = material_inputs(kIC, name);
    EXPECT_EQ(in.fit, Fit::Fits) << name;
    EXPECT_EQ(in.kind, "element") << name;
    EXPECT_TRUE(in.values.empty()) << name;
  }
  for (const char* name : {"BaTiO3", "steel", "PMMA", "XeF2", "FCC"}) EXPECT_TRUE(material_inputs(kIC, name).values.empty()) << name;
  const zy::eng::MaterialInputs pair = builtin_materials().pair_inputs(kIC, "Al", "oxygen", {});
  EXPECT_EQ(pair.fit, Fit::Fits);
  EXPECT_EQ(values_of(pair), (Values{{"XA", "3.5"}, {"XB", "1.5"}}));
  EXPECT_EQ(builtin_materials().pair_inputs(kIC, "carbon", "silicon", {}).values.size(), 2u);
  EXPECT_EQ(builtin_materials().pair_inputs(kIC, "O", "oxygen", {}).fit, Fit::None);
  EXPECT_EQ(builtin_materials().pair_inputs(kIC, "MgO", "Mg", {}).fit, Fit::None);
  // No other calculation takes a compound the data does not hold.
  EXPECT_EQ(material_inputs("ceramic_density", "TiO2").fit, Fit::None);
}

// Where a text speaks of a bond, a formula of two elements and two elements written as a
// bond are named; elsewhere an unknown formula and a one-letter symbol are not.
TEST(MaterialInputs, FindsTheElementsOfABondATextNames) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Compute the percent ionic character of the interatomic bond in TiO2.", {"TiO2"}},
      {"What is the percent ionic character of the Al–O bond?", {"Al", "oxygen"}},
      {"the Si-C bonds", {"Si", "carbon"}},
      {"the percent ionic character of the bond between Si and C", {"Si", "carbon"}},
      {"the bond between the silicon and the carbon atoms", {"silicon", "carbon"}},
      // The elements of the compound the bond is in are its ends, not more bonds.
      {"the Si–O bond in SiO2", {"SiO2"}},
      {"the bond in MgO, the electronegativities of Mg and O being 1.2 and 3.5", {"MgO"}},
      // No bond spoken of: nothing new.
      {"What is the density of TiO2?", {}},
      {"the distance between Si and C atoms", {"Si"}},
      // All capitals is a structure or a quantity, not a compound.
      {"the bonds in an FCC metal", {}},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<std::string> names;
    for (const zy::eng::MaterialMention& m : builtin_materials().mentions(text)) names.push_back(m.name);
    EXPECT_EQ(names, expected) << text;
  }
}

}  // namespace
}  // namespace ms
