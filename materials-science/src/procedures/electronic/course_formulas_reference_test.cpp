// The course formulas of conduction, dielectrics, magnetism, light, corrosion and ionic
// bonding against their textbook equations written apart in Python
// (testdata/course_formulas_reference.py): at random admissible points, each formula
// solved for every one of its quantities from the others gives the point's value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "num/testing/python_oracle.h"
#include "procedures/testing/shown_digits.h"

namespace ms {
namespace {

using zy::eng::GivenInput;

// Every formula the reference writes, by chapter.
const std::vector<std::string> kFormulas = {
    // electrical properties
    "conductivity_resistivity_relation", "resistance_relation", "ohms_law_relation", "current_density_relation",
    "current_density_field_relation", "electric_field_relation", "drift_velocity_relation", "hole_drift_velocity_relation",
    "round_wire_current_relation",
    "metal_conductivity_relation", "semiconductor_conductivity_relation", "intrinsic_conductivity_relation",
    "free_electrons_per_atom_relation", "matthiessen_rule_relation", "thermal_resistivity_relation",
    "impurity_resistivity_relation",
    "hall_coefficient_relation", "hall_coefficient_electrons_relation", "hall_voltage_relation", "hall_mobility_relation", "capacitance_relation",
    "capacitor_charge_relation",
    "wire_resistance_round_relation",
    "dielectric_displacement_permittivity_relation",
    "dielectric_displacement_relation", "polarization_relation", "donor_doped_conductivity_relation",
    "acceptor_doped_conductivity_relation",
    // magnetic properties
    "magnetic_flux_density_relation", "magnetization_relation", "relative_permeability_relation",
    "permeability_relation", "coil_field_relation", "saturation_magnetization_relation",
    "saturation_magnetization_density_relation", "flux_density_permeability_relation",
    "flux_density_susceptibility_relation", "flux_density_absolute_permeability_relation",
    "coil_flux_density_vacuum_relation",
    // optical properties
    "photon_energy_frequency_relation", "wavelength_frequency_relation", "photon_energy_wavelength_relation",
    "absorption_edge_relation", "refractive_index_relation", "refractive_index_permittivity_relation",
    "reflectivity_relation",
    "transmitted_intensity_relation", "internal_transmittance_relation",
    // corrosion
    "corrosion_penetration_rate_relation", "faraday_mass_relation", "cell_potential_relation", "nernst_relation",
    "nernst_charges_relation", "nernst_temperature_relation", "faraday_current_density_relation", "corrosion_current_density_relation",
    "activation_polarization_relation", "parabolic_oxidation_relation", "linear_oxidation_relation",
    // bonding
    "coulomb_force_relation", "coulomb_force_contact_relation", "attractive_energy_relation", "equilibrium_bond_energy_relation",
    "percent_ionic_character_relation", "net_energy_spacing_relation", "equilibrium_repulsive_energy_relation",
    // heat capacity
    "molar_heat_capacity_relation",
    // saturation induction, the constant of the Debye T^3 law, the saturation magnetization of a ferrite
    "saturation_induction_relation", "debye_constant_relation",
    "saturation_magnetization_ferrite_relation"};

constexpr int kPointsPerFormula = 40;

std::string reference_script() {
  std::ifstream in(std::string(QUORLEN_SOURCE_DIR) +
                   "/materials-science/src/procedures/electronic/testdata/course_formulas_reference.py");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

double from_hex(const std::string& hex) {
  const uint64_t bits = std::strtoull(hex.c_str(), nullptr, 16);
  double x = 0.0;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

std::vector<std::vector<std::pair<std::string, double>>> parse_points(const std::string& line) {
  std::vector<std::vector<std::pair<std::string, double>>> points;
  std::stringstream all(line);
  std::string point_text;
  while (std::getline(all, point_text, ';')) {
    std::vector<std::pair<std::string, double>> point;
    std::stringstream items(point_text);
    std::string item;
    while (std::getline(items, item, ',')) {
      const size_t eq = item.find('=');
      point.emplace_back(item.substr(0, eq), from_hex(item.substr(eq + 1)));
    }
    points.push_back(std::move(point));
  }
  return points;
}

const zy::eng::RelationSpec* relation_spec(const std::string& key) {
  for (const zy::eng::RelationSpec& r : builtin_model().data.relations)
    if (r.key == key) return &r;
  return nullptr;
}

// Where fewer than 12 digits hold, the answer shows those, right to a unit in the last one.
double shown_unit(double x) {
  const ms::testing::ShownDigits shown = ms::testing::shown_digits(x);
  return shown.count >= 5 && shown.count < 12 ? shown.last_unit : 0.0;
}

TEST(CourseFormulasReference, EveryQuantitySolvedFromTheOthersMatchesTheTextbookEquation) {
  std::vector<std::string> lines;
  for (size_t k = 0; k < kFormulas.size(); ++k)
    lines.push_back(kFormulas[k] + "\t" + std::to_string(7001 + k) + "\t" + std::to_string(kPointsPerFormula));
  const std::vector<std::string> answers = zy::testing::run_python_batch(reference_script(), lines);
  ASSERT_EQ(answers.size(), kFormulas.size()) << "the reference did not answer every formula";
  for (size_t k = 0; k < kFormulas.size(); ++k) {
    const std::string& key = kFormulas[k];
    SCOPED_TRACE(key);
    const zy::eng::RelationSpec* spec = relation_spec(key);
    ASSERT_NE(spec, nullptr) << "the model holds no formula " << key;
    const auto points = parse_points(answers[k]);
    ASSERT_EQ(points.size(), static_cast<size_t>(kPointsPerFormula));
    // The reference writes the formula's own quantities, every one of them.
    std::set<std::string> named;
    for (const auto& [name, value] : points[0]) named.insert(name);
    std::set<std::string> symbols;
    for (const zy::eng::RelationSymbol& s : spec->symbols) symbols.insert(s.name);
    ASSERT_EQ(named, symbols);
    int compared = 0;
    for (const auto& point : points) {
      for (const auto& [target, want] : point) {
        std::vector<GivenInput> given;
        for (const auto& [name, value] : point)
          if (name != target) given.push_back({name, zy::eng::input_float(value)});
        const zy::eng::Answer a = zy::eng::solve(builtin_model(), key, given, target);
        ASSERT_EQ(a.outcome, "SOLVED") << target << ": " << a.message;
        ASSERT_TRUE(a.value.has_value());
        const double tolerance = std::max(1e-9 * std::fabs(want), shown_unit(*a.value));
        EXPECT_LE(std::fabs(*a.value - want), tolerance) << target << " = " << *a.value << " against " << want;
        ++compared;
      }
    }
    EXPECT_EQ(compared, kPointsPerFormula * static_cast<int>(spec->symbols.size()));
  }
}

}  // namespace
}  // namespace ms
