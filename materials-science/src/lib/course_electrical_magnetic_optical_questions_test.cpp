// Course problems of electrical, magnetic and optical properties, corrosion and ionic
// bonding, asked in words as a textbook sets them: each answered by its formula for the
// asked quantity with the value the textbook equation gives (computed apart in Python),
// and questions beside them that must stay with the capability they reached before, or
// unanswered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using ms::testing::field;

struct CourseRow {
  const char* question;
  const char* key;
  const char* target;
  double value;  // from the textbook equation in double precision
};

double answer_value(const zy::json::Value& reply) {
  const zy::json::Value* answer = reply.find("answer");
  const zy::json::Value* value = answer ? answer->find("value") : nullptr;
  return value && value->is_number() ? value->as_double() : std::nan("");
}

TEST(CourseElectricalMagneticOpticalQuestions, AnsweredByTheirFormulaWithTheTextbookValue) {
  const CourseRow rows[] = {
      {"What is the electrical conductivity of a metal whose electrical resistivity is 1.72e-8 ohm m?", "conductivity_resistivity_relation", "sigma", 58139534.883720934},
      {"sigma? rho = 1.72e-8 ohm m", "conductivity_resistivity_relation", "sigma", 58139534.883720934},
      {"What is the resistance of a wire 2 m long with a cross-sectional area of 3e-6 m^2 and a resistivity of 1.72e-8 ohm m?", "resistance_relation", "R", 0.011466666666666665},
      {"A voltage of 5 V drives a current of 0.25 A through a specimen; what is its electrical resistance?", "ohms_law_relation", "R", 20.0},
      {"What is the current density in a wire of cross-sectional area 2e-6 m^2 carrying a current of 3 A?", "current_density_relation", "J", 1500000.0},
      {"What electric field gives a current density of 1e6 A/m^2 in a metal with an electrical conductivity of 6e7 S/m?", "current_density_field_relation", "E", 0.016666666666666666},
      {"What is the electric field in a specimen 0.025 m long when 10 V is applied across it?", "electric_field_relation", "E", 400.0},
      {"What is the drift velocity of electrons with a mobility of 0.0032 m^2/(V s) in an electric field of 500 V/m?", "drift_velocity_relation", "v_d", 1.6},
      {"What is the electrical conductivity of a metal with 8.5e28 free electrons per cubic metre and an electron mobility of 0.0032 m^2/(V s)?", "metal_conductivity_relation", "sigma", 43579204.4448},
      {"σ? n = 1e22 m^-3, μe = 0.14 m^2/V·s", "metal_conductivity_relation", "sigma", 224.30472876000002},
      {"A semiconductor has an electrical conductivity of 100 S/m, an electron concentration of 3e21 m^-3, an electron mobility of 0.14 m^2/(V s) and a hole mobility of 0.05 m^2/(V s); what is the hole concentration?", "semiconductor_conductivity_relation", "p", 4.0830181489215233e+21},
      {"A cold-worked alloy has a total resistivity of 4.0e-8 ohm m, a thermal resistivity of 1.7e-8 ohm m and a deformation resistivity of 0.3e-8 ohm m; what is its impurity resistivity?", "matthiessen_rule_relation", "rho_i", 2e-08},
      {"At what temperature does a metal with rho0 = 1.2e-9 ohm m and a = 6.8e-11 ohm m/K reach a thermal resistivity of 3e-8 ohm m?", "thermal_resistivity_relation", "T", 423.52941176470586},
      {"What is the magnitude of the Hall coefficient of a metal with 8.5e28 charge carriers per cubic metre?", "hall_coefficient_relation", "R_H", 7.342951852306781e-11},
      {"What Hall voltage develops across a specimen 15 mm thick with a Hall coefficient of 7.4e-11 m^3/C carrying 25 A in a magnetic field of 0.6 T?", "hall_voltage_relation", "V_H", 7.4e-08},
      {"What is the capacitance of a parallel-plate capacitor with a plate area of 6.45e-4 m^2, plates 2e-3 m apart and a dielectric constant of 6?", "capacitance_relation", "C", 1.7132853429378e-11},
      {"What is the dielectric displacement in a material with a polarization of 2.2e-6 C/m^2 under an electric field of 5e4 V/m?", "dielectric_displacement_relation", "D", 2.64270939094e-06},
      {"What polarization does an electric field of 5e4 V/m produce in a material with a dielectric constant of 6?", "polarization_relation", "P", 2.2135469547000002e-06},
      {"What is the magnetic flux density in a material with a magnetization of 1.6e6 A/m in a magnetic field strength of 5e4 A/m?", "magnetic_flux_density_relation", "B", 2.0734511510955},
      {"A field strength of 2e5 A/m magnetizes a material to -3.4 A/m; what is its magnetic susceptibility?", "magnetization_relation", "chi_m", -1.7e-05},
      {"What is the relative permeability of a material with a magnetic susceptibility of 2.1e-5?", "relative_permeability_relation", "mu_r", 1.000021},
      {"What is the permeability of a material with a relative permeability of 5000?", "permeability_relation", "mu", 0.00628318530635},
      {"What magnetic field strength does a coil of 200 turns and 0.25 m length produce with a current of 15 A?", "coil_field_relation", "H", 12000.0},
      {"What is the saturation magnetization of nickel with 0.60 Bohr magnetons per atom and 9.14e28 atoms per cubic metre?", "saturation_magnetization_relation", "M_s", 508586.712002988},
      {"What is the energy of a photon of frequency 5e14 Hz?", "photon_energy_frequency_relation", "E", 3.313035075e-19},
      {"What is the wavelength of a photon with an energy of 2.5 eV?", "photon_energy_wavelength_relation", "lam", 4.959367937328011e-07},
      {"What is the longest wavelength absorbed by a semiconductor with a band gap of 1.11 eV?", "absorption_edge_relation", "lam", 1.1169747606594617e-06},
      {"What is the index of refraction of a glass in which light travels at 1.97e8 m/s?", "refractive_index_relation", "n", 1.5217891269035533},
      {"A transparent solid has a reflectivity of 0.05 at normal incidence; what is its index of refraction?", "reflectivity_relation", "n", 1.5760143110525873},
      {"A plate 0.01 m thick with a reflectivity of 0.04 transmits 0.85 W/m^2 of an incident intensity of 1 W/m^2; what is its absorption coefficient?", "transmitted_intensity_relation", "beta", 8.087494045726457},
      {"A zinc electrode loses 3.2 g in 24 h; with an atomic weight of 65.41 g/mol and n = 2, what is the corrosion current?", "faraday_mass_relation", "I", 0.1092655807791424},
      {"What is the attractive energy between two ions of valences Z1 = 1 and Z2 = 1 at a distance between the ions of 2.8e-10 m?", "attractive_energy_relation", "E_A", -8.239562681351267e-19},
  };
  for (const CourseRow& row : rows) {
    SCOPED_TRACE(row.question);
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), row.question);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), row.key);
    EXPECT_EQ(field(reply, "target"), row.target);
    const double got = answer_value(reply);
    // The sums and differences of a formula's closed form may round a last bit apart from
    // the textbook order of operations; nothing more.
    EXPECT_LE(std::fabs(got - row.value), 1e-12 * std::fabs(row.value)) << got;
  }
}

// The electronic capabilities the course formulas sit beside keep their questions.
TEST(CourseElectricalMagneticOpticalQuestions, NeighbouringCapabilitiesKeepTheirQuestions) {
  const struct {
    const char* question;
    const char* key;
    const char* target;
  } rows[] = {
      {"ni? Eg 0.72 eV, T 77 K", "intrinsic_carrier_concentration", "ni"},
      {"What electrical conductivity does a metal with a thermal conductivity of 400 W/(m K) at 300 K have?",
       "wiedemann_franz_law", "sigma"},
      {"What is the thermal conductivity of a metal with electrical conductivity 5.96e7 S/m at 300 K?",
       "wiedemann_franz", "kappa"},
      {"What is the Fermi energy of copper with density 8.96 g/cm^3, molar mass 63.55 g/mol and 1 valence electron "
       "per atom?",
       "fermi_energy_free_electron", "EF"},
      {"Built-in potential of a silicon p-n junction with Na = 1e17 cm^-3, Nd = 1e16 cm^-3, ni = 1.5e10 cm^-3 at "
       "300 K?",
       "pn_junction_built_in_potential", "V_bi"},
      // Atoms per m^3 name the atomic sites of the vacancy formula, as they name the atom
      // density of the conduction and magnetisation formulas.
      {"A crystal holds 8.5e28 atoms per m^3 and 2.0e23 vacancies per m^3 at 900 K. What is the vacancy formation "
       "energy?",
       "vacancy_concentration_relation", "Qv"},
      // The part named with its own measure after a value ("in a matrix of modulus ...")
      // names that measure, however the words' weights move as formulas are added.
      {"Glass fibres of modulus 72 GPa in a matrix of modulus 3.1 GPa, fibre fraction 0.6 by volume: longitudinal "
       "modulus?",
       "composite_rule_of_mixtures", "E_long_GPa"},
      // A procedure that places none of the stated values, or computes the spacing the
      // question states, does not take the question from the formula that reads it whole.
      {"h^2+k^2+l^2 for a = 0.3165 nm and d = 0.1582 nm?", "cubic_interplanar_spacing", "N"},
      {"h2+k2+l2? a 0.3165 nm, d 0.1582 nm", "cubic_interplanar_spacing", "N"},
      // The rod that "a 12 mm" sizes is the 12 mm's, not the next value's.
      {"A 12 mm rod 800 mm long stretches 0.5 mm under a 20 kN pull. What is its elastic modulus?", "rod_elongation",
       "E"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.question);
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), row.question);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), row.key);
    EXPECT_EQ(field(reply, "target"), row.target);
  }
}

// What no formula gives: the Hall coefficient of an intrinsic semiconductor (two kinds of
// carrier), the resistivity of a p-type semiconductor from its electrons' mobility, a
// breakdown voltage.
TEST(CourseElectricalMagneticOpticalQuestions, WhatNoFormulaGivesStaysUnanswered) {
  for (const char* question : {
           "Hall coefficient? intrinsic Si, ni = 1.5e16 m^-3, 300 K",
           "What is the electrical resistivity of silicon doped with 10^16 cm^-3 boron, if the electron mobility is "
           "1350 cm^2/(V s)?",
           "What is the breakdown voltage of a dielectric 2 mm thick?",
           // Two spacings for one: no formula reads the first as the order of the reflection.
           "Two sets of planes, 0.25 and 0.2 nm apart, are probed with 0.154 nm X-rays. What is the Bragg angle?",
       }) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << zy::json::write_compact(reply);
  }
}

}  // namespace
