// Numerical problems of the electrical, optical, magnetic, corrosion and bonding chapters,
// and the diffusion and diffraction chapters' own wordings, asked as a course textbook words
// them: tersely, in other units, "σ = ?" after the stated values, with subscripts, and of
// named materials whose data the model holds. Each is answered by the formula (or the
// procedure that computes the same thing) with the value the textbook equation gives,
// computed apart in Python; beside them, questions the model must leave unanswered.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using ms::testing::field;

// Rows are brace lists filled by position, and three neighbouring fields share one type. Swapping
// the key and the target in a row therefore still compiles and shows up only as two failed
// comparisons when the test runs.
struct CourseRow {
  // Passed to the reader exactly as written, with its superscripts, Greek letters and unit signs.
  // The spelling is part of what is tested, so tidying a question changes the case it covers.
  const char* question;
  // Must equal the reply's "capability" exactly. It pins the formula as well as the number: the
  // field strength in a coil and the field across a specimen both have plausible answers, but a
  // row passes only through the relation it names.
  const char* key;
  // The symbol solved for, which has a meaning only beside its key. "n" is a carrier concentration
  // under hall_coefficient_relation and an index of refraction under refractive_index_relation.
  // One key can serve several targets, as resistance_relation gives both "R" and "rho".
  const char* target;
  // No check reads the unit of the reply, so a value written in another unit fails as a wrong
  // number. A band gap is expected in joules even when the question speaks of wavelengths:
  // 1.1036e-19 is about 0.689 eV.
  double value;  // from the textbook equation in double precision, in the answer's unit
};

// Gives NaN when the reply has no answer, no value in it, or a value that is not a number. Any
// ordered comparison with NaN is false, so the tolerance check of expect_answered then fails; a
// default of 0 would instead look like a real, wrong answer.
double answer_value(const zy::json::Value& reply) {
  const zy::json::Value* answer = reply.find("answer");
  // The first lookup may find nothing, so the second is made only on a non-null answer.
  const zy::json::Value* value = answer ? answer->find("value") : nullptr;
  return value && value->is_number() ? value->as_double() : std::nan("");
}

// Asks one question and checks four things on the same reply: outcome, capability, target and
// value. The checks are EXPECT, not ASSERT, so a row that goes to the wrong formula still shows
// its target and its number, and the loops that call this go on to the next row.
void expect_answered(const CourseRow& row) {
  // The checks below sit on the same source lines for each row, so a failure would not tell which
  // question caused it. The trace adds the question to the failures of this call and is dropped
  // when the function returns.
  SCOPED_TRACE(row.question);
  const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), row.question);
  // The reply's message is printed only when this check fails, where it can tell why the question
  // was not solved.
  EXPECT_EQ(field(reply, "outcome"), "SOLVED") << field(reply, "message");
  EXPECT_EQ(field(reply, "capability"), row.key);
  EXPECT_EQ(field(reply, "target"), row.target);
  // A formula's closed form may round a last bit apart from the textbook's order of
  // operations, and a procedure shows twelve digits; nothing more.
  const double got = answer_value(reply);
  // The bound is relative because the expected values run from about 1e-29 in scale of energies to
  // 1e29 for carrier counts. Twelve significant digits are off by at most half a unit in the last
  // one, which for a leading digit of 1 is 5e-12 of the value. The fabs on the expected value
  // matters for negative energies: without it the bound would be below zero and no answer could
  // pass. An expected value of 0 would demand an exact match.
  EXPECT_LE(std::fabs(got - row.value), 5e-12 * std::fabs(row.value)) << got;
}

// Some rows state each value they need and others leave one to the named material's data, so a
// change to that data can fail rows here with no change to a formula.
TEST(CourseChapterQuestions, Electrical) {
  // The 25 m copper wire states no resistivity: 0.2778 Ω × 1.5e-6 m² / 25 m gives 1.667e-8 Ω·m,
  // the inverse of a stored 6.0e7 S/m. A stated value goes before the stored one: aluminium at
  // 2.7e-8 Ω·m gives 3.70e7 S/m, while the bare question gives 3.8e7. The phosphorus row takes
  // silicon's electron mobility of 0.14 from the data, 100 / (1.602e-19 × 0.14) = 4.46e21 per m³.
  const CourseRow rows[] = {
      {"Compute the electrical conductivity of copper, ρ = 1.72 × 10^-8 Ω·m.", "conductivity_resistivity_relation", "sigma", 58139534.883720934},
      {"The electrical resistivity of aluminium is 2.7 × 10^-8 Ω·m. σ = ?", "conductivity_resistivity_relation", "sigma", 37037037.03703704},
      // The course table's conductivity, filled as its inverse, the resistivity.
      {"What is the electrical conductivity of aluminium?", "conductivity_resistivity_relation", "sigma", 38000000.0},
      {"What is the resistance of a copper wire 25 m long with a cross-sectional area of 1.5 mm^2?", "resistance_relation", "R", 0.2777777777777778},
      {"A wire 10 m long with a cross-sectional area of 2 mm^2 has a resistance of 0.085 Ω. What is the resistivity of the metal?", "resistance_relation", "rho", 1.7e-08},
      {"A current of 0.25 A flows through a resistor when 12 V is applied. What is its resistance?", "ohms_law_relation", "R", 48.0},
      {"A potential difference of 25 V is applied across a specimen 5 mm long. What is the electric field strength?", "electric_field_relation", "E", 5000.0},
      {"A current of 12 A flows through a wire with a cross-sectional area of 4 mm^2. What is the current density?", "current_density_relation", "J", 3000000.0},
      {"What current density flows in aluminium (σ = 3.8 × 10^7 (Ω·m)^-1) under an electric field of 0.02 V/m?", "current_density_field_relation", "J", 760000.0},
      {"The electron mobility in silicon is 0.14 m^2/V·s. Calculate the drift velocity of electrons in an electric field of 1000 V/m.", "drift_velocity_relation", "v_d", 140.0},
      {"The drift velocity of electrons in germanium under a field of 200 V/m is 76 m/s. What is the electron mobility?", "drift_velocity_relation", "mu_e", 0.38},
      {"Aluminium has 1.8 × 10^29 free electrons per cubic meter and an electron mobility of 0.0012 m^2/V·s. Compute its electrical conductivity.", "metal_conductivity_relation", "sigma", 34607015.29439999},
      {"A metal has 1.8 × 10^29 free electrons per m^3 and 6.02 × 10^28 atoms per m^3. How many free electrons are there per atom?", "free_electrons_per_atom_relation", "n_fe", 2.9900332225913617},
      {"The intrinsic carrier concentration of silicon at room temperature is 1.0 × 10^16 m^-3. What is its intrinsic conductivity?", "intrinsic_conductivity_relation", "sigma", 0.00030441356046},
      {"The magnitude of the Hall coefficient of a metal is 6.8 × 10^-11 m^3/C. What is its charge carrier concentration?", "hall_coefficient_relation", "n", 9.178689815383476e+28},
      {"R_H = 3.8 × 10^-11 m^3/C, I = 10 A, B = 0.5 T, specimen thickness 2 mm. V_H = ?", "hall_voltage_relation", "V_H", 9.499999999999999e-08},
      {"A copper alloy has a thermal resistivity of 1.7 × 10^-8 Ω·m, an impurity resistivity of 1.4 × 10^-8 Ω·m and a deformation resistivity of 0.3 × 10^-8 Ω·m. What is its total resistivity?", "matthiessen_rule_relation", "rho_total", 3.4e-08},
      {"ρ0 = 1.6 × 10^-9 Ω·m and a = 6.0 × 10^-11 Ω·m/K. What is the thermal resistivity at 350 K?", "thermal_resistivity_relation", "rho_t", 2.26e-08},
      // The impurity contribution of a solid solution, and back to the dilute side's atom fraction.
      {"A = 1.25e-6 ohm m, c_i = 0.03. What is the impurity resistivity?", "impurity_resistivity_relation", "rho_i", 3.6375000000000006e-08},
      {"What atom fraction of nickel in copper gives an impurity resistivity of 3.6e-8 ohm m if A = 1.25e-6 ohm m?", "impurity_resistivity_relation", "c_i", 0.029680959347806124},
      {"A parallel-plate capacitor with a plate area of 3225 mm^2 and a plate separation of 1 mm has a capacitance of 1.0 × 10^-10 F. What is the dielectric constant of the material between the plates?", "capacitance_relation", "eps_r", 3.502043617388156},
      {"What polarization arises in a dielectric with a dielectric constant of 3.5 in an electric field of 2 × 10^5 V/m?", "polarization_relation", "P", 4.4270939094000005e-06},
      {"E = 1 × 10^5 V/m, P = 3 × 10^-6 C/m^2. D = ?", "dielectric_displacement_relation", "D", 3.88541878188e-06},
      {"What is the magnitude of the polarization of a dielectric of dielectric constant 2.5 in an electric field of 1.5 × 10^5 V/m?", "polarization_relation", "P", 1.99219225923e-06},
      {"A semiconductor has an intrinsic conductivity of 2.2 (Ω·m)^-1, an electron mobility of 0.38 and a hole mobility of 0.18 m^2/V·s. What is its intrinsic carrier concentration?", "intrinsic_conductivity_relation", "ni", 2.4520214221095854e+19},
      {"How many free electrons are there per atom in a metal with 8.5 × 10^28 atoms per m^3 and 1.3 × 10^29 free electrons per m^3?", "free_electrons_per_atom_relation", "n_fe", 1.5294117647058825},
      // A count per a unit of two words ("per cubic meter") is per that whole unit.
      {"A metal has a conductivity of 3.8 × 10^7 (Ω·m)^-1 and an electron mobility of 0.0012 m²/V·s. How many free electrons are there per cubic meter?", "metal_conductivity_relation", "n", 1.9764778735792416e+29},
      {"How many free electrons are there per cubic metre in a metal with conductivity 6e7 S/m and mobility 0.0044 m^2/(V s)?", "metal_conductivity_relation", "n", 8.51114873790104e+28},
      {"Silicon is doped with phosphorus so that its room-temperature conductivity is 100 (Ω·m)^-1. What concentration of electrons is required?", "donor_doped_conductivity_relation", "Nd", 4.458220767471973e+21},
  };
  for (const CourseRow& row : rows) expect_answered(row);
}

// The same physical quantity is reached from different inputs, and the inputs decide the key: a
// photon's energy from its wavelength and from its frequency belong to two relations, and a band
// gap leads to the absorption edge.
TEST(CourseChapterQuestions, Optical) {
  // Reflectivity is ((n - 1) / (n + 1))², so n = 1.5 gives (0.5 / 2.5)² = 0.04. Going back there
  // are two roots: for R = 0.045 they are 1.538 and its inverse 0.65, and the row expects the one
  // above 1. Gallium arsenide's gap is not stated; the expected 873 nm corresponds to 1.42 eV from
  // the data, since hc is about 1240 eV·nm.
  const CourseRow rows[] = {
      {"What is the wavelength of light with a frequency of 5 × 10^14 Hz?", "wavelength_frequency_relation", "lam", 5.99584916e-07},
      {"What is the frequency of radiation of wavelength 633 nm?", "wavelength_frequency_relation", "nu", 473605778830963.6},
      {"Compute the energy of a photon of wavelength 550 nm.", "photon_energy_wavelength_relation", "E", 3.611719740270779e-19},
      {"A photon has an energy of 3 eV. What is its wavelength?", "photon_energy_wavelength_relation", "lam", 4.1328066144400093e-07},
      {"What is the energy of a photon whose frequency is 1.2 × 10^15 Hz?", "photon_energy_frequency_relation", "E", 7.951284179999999e-19},
      {"What is the frequency of a photon of energy 2 eV?", "photon_energy_frequency_relation", "nu", 483597848416983.6},
      {"Silicon has a band gap of 1.11 eV. What is the longest wavelength of light it absorbs?", "absorption_edge_relation", "lam", 1.1169747606594617e-06},
      {"What is the maximum wavelength of light that gallium arsenide absorbs?", "absorption_edge_relation", "lam", 8.731281579802835e-07},
      {"A semiconductor absorbs light of wavelengths up to 1.8 μm. What is its band gap?", "absorption_edge_relation", "Eg", 1.1035810317494049e-19},
      {"The velocity of light in a glass is 2.0 × 10^8 m/s. What is its index of refraction?", "refractive_index_relation", "n", 1.49896229},
      {"A glass has an index of refraction of 1.5. What is the velocity of light in it?", "refractive_index_relation", "v", 199861638.66666666},
      {"Compute the reflectivity at normal incidence of light on silica glass, n = 1.458.", "reflectivity_relation", "R", 0.03471899928563908},
      {"R = ? n = 2.4", "reflectivity_relation", "R", 0.1695501730103806},
      {"The reflectivity of a glass at normal incidence is 0.045. What is its index of refraction?", "reflectivity_relation", "n", 1.5384964070281975},
      {"What fraction of the incident light is reflected at normal incidence from a glass with an index of refraction of 1.5?", "reflectivity_relation", "R", 0.04},
  };
  for (const CourseRow& row : rows) expect_answered(row);
}

// Two relations give a saturation magnetization, and the stated inputs choose between them: atoms
// per m³ lead to one, density with atomic weight to the other. Both are also asked backwards for
// the Bohr magnetons per atom.
TEST(CourseChapterQuestions, Magnetic) {
  // For iron, 7.87 / 55.85 × 6.022e23 is 8.49e22 atoms per cm³, or 8.49e28 per m³; times 2.2 ×
  // 9.274e-24 A·m² this is 1.731e6 A/m. The susceptibility from μr = 1.00022 ends in stray digits
  // because subtracting 1 leaves the rounding of the stored decimal; relative to 2.2e-4 that is
  // about 5e-13, still inside the tolerance.
  const CourseRow rows[] = {
      {"A coil of wire 0.25 m long with 400 turns carries a current of 15 A. What is the magnetic field strength?", "coil_field_relation", "H", 24000.0},
      {"What current must flow in a coil of 1000 turns, 0.5 m long, to produce a magnetic field strength of 5000 A/m?", "coil_field_relation", "I", 2.5},
      {"What is the magnetic flux density inside a material with a magnetization of 1.2 × 10^6 A/m in a magnetic field strength of 3 × 10^4 A/m?", "magnetic_flux_density_relation", "B", 1.5456635853621001},
      {"A material is magnetized to 2.4 A/m in a magnetic field strength of 1 × 10^5 A/m. What is its magnetic susceptibility?", "magnetization_relation", "chi_m", 2.4e-05},
      {"The magnetic susceptibility of copper is -1.0 × 10^-5. What is its relative permeability?", "relative_permeability_relation", "mu_r", 0.99999},
      {"A material has a relative permeability of 1.00022. What is its magnetic susceptibility?", "relative_permeability_relation", "chi_m", 0.000220000000000109},
      {"μr = 3000. What is the permeability?", "permeability_relation", "mu", 0.00376991118381},
      {"The permeability of an iron alloy is 5 × 10^-3 H/m. What is its relative permeability?", "permeability_relation", "mu_r", 3978.873577822725},
      {"Compute the saturation magnetization of iron, with 2.2 Bohr magnetons per atom and 8.5 × 10^28 atoms per m^3.", "saturation_magnetization_relation", "M_s", 1734239.8822859},
      {"Cobalt has a saturation magnetization of 1.45 × 10^6 A/m and 9.0 × 10^28 atoms per m^3. How many Bohr magnetons per atom does it have?", "saturation_magnetization_relation", "n_B", 1.7372324374218855},
      {"χm = 2.1 × 10^-5, H = 1 × 10^5 A/m. M = ?", "magnetization_relation", "M", 2.1},
      // The atoms per volume from the density and the atomic weight, N = ρ N_A / A.
      {"Iron has 2.2 Bohr magnetons per atom, a density of 7.87 g/cm^3 and an atomic weight of 55.85 g/mol. What is its saturation magnetization?", "saturation_magnetization_density_relation", "M_s", 1731381.2142418677},
      {"What saturation magnetization does a metal of density 8.9 g/cm^3 and atomic weight 58.93 g/mol reach with 1.72 Bohr magnetons per atom?", "saturation_magnetization_density_relation", "M_s", 1450776.3850998248},
      {"A ferromagnetic metal with a density of 8.90 g/cm^3 and an atomic weight of 58.69 g/mol has a saturation magnetization of 5.1e5 A/m. How many Bohr magnetons per atom does it have?", "saturation_magnetization_density_relation", "n_B", 0.6021792877353378},
      // "The magnitude of" a quantity that is never negative asks the quantity.
      {"A coil of 500 turns and 0.2 m length carries 2 A. What is the magnitude of the magnetic field strength H?", "coil_field_relation", "H", 5000.0},
      {"What is the magnitude of the electric field across a specimen 20 mm long when 5 V is applied?", "electric_field_relation", "E", 250.0},
  };
  for (const CourseRow& row : rows) expect_answered(row);
}

// The flux density inside a linear material from its relative permeability or its
// susceptibility, asked forwards and backwards; a bare dimensionless value goes to the
// relative permeability only where the question names a permeability, so a susceptibility
// never passes for one.
TEST(CourseChapterQuestions, FluxDensityInALinearMaterial) {
  // The two relations are B = μr μ0 H and B = μ0 (1 + χ) H. For χ = 3e-4 and H = 5000 A/m the
  // second gives 6.285e-3 T; reading χ as a relative permeability would give 1.9e-6 T. Backwards,
  // 0.0126 T at 1e4 A/m is 1.002676 times μ0 H, so the susceptibility is 0.002676 once the 1 is
  // taken off.
  const CourseRow rows[] = {
      {"A steel with a relative permeability of 2500 is placed in a magnetic field strength of 200 A/m. What is the magnetic flux density in the steel?", "flux_density_permeability_relation", "B", 0.628318530635},
      {"μ_r = 4000, H = 50 A/m. B = ?", "flux_density_permeability_relation", "B", 0.251327412254},
      {"What magnetic field strength produces a flux density of 1.2 T in an iron alloy of relative permeability 3000?", "flux_density_permeability_relation", "H", 318.309886225818},
      {"A flux density of 0.5 T is measured in a ferrite in a magnetic field strength of 400 A/m. What is the relative permeability of the ferrite?", "flux_density_permeability_relation", "mu_r", 994.7183944556813},
      {"A paramagnetic alloy with a magnetic susceptibility of 3 × 10^-4 is in a magnetic field strength of 5000 A/m. Compute the magnetic flux density inside it.", "flux_density_susceptibility_relation", "B", 0.006285070261941905},
      {"χ_m = 2.2 × 10^-5, H = 1 × 10^5 A/m. B = ?", "flux_density_susceptibility_relation", "B", 0.1256664707285348},
      {"A diamagnetic bar (magnetic susceptibility -1.0 × 10^-5) sits in a field of 8 × 10^4 A/m. What flux density is there inside the bar?", "flux_density_susceptibility_relation", "B", 0.100529959591951},
      {"In a magnetic field strength of 1 × 10^4 A/m a bar has a flux density of 0.0126 T. What is its magnetic susceptibility?", "flux_density_susceptibility_relation", "chi_m", 0.0026761416113267877},
  };
  for (const CourseRow& row : rows) expect_answered(row);
  // The first and third questions state no field strength. The coil does fix one, 300 × 5 / 0.2 =
  // 7500 A/m, but the iron core has no stated permeability, and an answer of 9.4 mT would be that
  // of an empty coil.
  for (const char* question : {"What is the flux density in a material of relative permeability 1.5?",
                               "A coil of 300 turns, 0.2 m long, carries 5 A around an iron core. What is the flux density?",
                               "What is the magnetic flux density in a material with a susceptibility of 2e-4?"}) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), question);
    // Whatever outcome is not SOLVED passes, so the way the model declines is left open. On
    // failure the whole reply is printed, since it shows which capability took the question and
    // with what value.
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << zy::json::write_compact(reply);
  }
}

// Matthiessen's rule as a course words its terms: the thermal, impurity and deformation
// "contributions" to the resistivity.
TEST(CourseChapterQuestions, MatthiessenContributions) {
  // Total = thermal + impurity + deformation, with each row asking a different part: 5.6 - 1.72 -
  // 0.3 = 3.58, in units of 1e-8 Ω·m. The word "contribution" is shared by the terms, so the
  // adjective beside it has to tie each number to its own term; swapping the two stated parts
  // would not change the result.
  const CourseRow rows[] = {
      {"The total resistivity of an alloy is 5.6 × 10^-8 Ω·m. The thermal contribution is 1.72 × 10^-8 Ω·m and the deformation contribution is 0.3 × 10^-8 Ω·m. Using Matthiessen's rule, compute the impurity contribution.", "matthiessen_rule_relation", "rho_i", 3.58e-08},
      {"By Matthiessen's rule, what is the thermal contribution to the resistivity of an alloy whose total resistivity is 4.0 × 10^-8 Ω·m, with an impurity contribution of 2.1 × 10^-8 Ω·m and a deformation contribution of 0.2 × 10^-8 Ω·m?", "matthiessen_rule_relation", "rho_t", 1.7e-08},
      {"An alloy's total resistivity is 5.0 × 10^-8 Ω·m. Its thermal contribution is 1.7 × 10^-8 Ω·m and its impurity contribution 3.0 × 10^-8 Ω·m. What is the deformation contribution?", "matthiessen_rule_relation", "rho_d", 3.0000000000000004e-09},
  };
  for (const CourseRow& row : rows) expect_answered(row);
}

// A drift velocity takes the mobility of the carrier the question names, from the named
// semiconductor's data where the question states none; a question about holes never takes
// the electrons' (and germanium's hole mobility, on which the tables disagree, is not
// filled). A round wire's current density comes from its diameter.
TEST(CourseChapterQuestions, DriftOfEachCarrierAndTheCurrentDensityOfAWire) {
  // Silicon's holes at 500 V/m give 25 m/s, the same as the row that states 0.05 m²/(V s), so that
  // is the mobility filled in. The electrons' 0.14 would give 70 m/s. For the wire, J = 4I / (π
  // d²): 2.5 A through 1.5 mm is 1.41e6 A/m², and taking the diameter for the radius would make it
  // four times smaller.
  const CourseRow rows[] = {
      {"Compute the drift velocity of holes in silicon at room temperature in an electric field of 500 V/m.", "hole_drift_velocity_relation", "v_d", 25.0},
      {"Determine the hole drift velocity for silicon in a field of 1500 V/m.", "hole_drift_velocity_relation", "v_d", 75.0},
      {"What is the drift velocity of holes with a mobility of 0.05 m^2/(V s) in a field of 500 V/m?", "hole_drift_velocity_relation", "v_d", 25.0},
      {"What is the electron drift velocity in gallium arsenide at room temperature under a field of 100 V/m?", "drift_velocity_relation", "v_d", 85.0},
      {"Electrons in silicon at room temperature are subjected to an electric field of 2000 V/m. Calculate their drift velocity.", "drift_velocity_relation", "v_d", 280.0},
      {"A current of 2.5 A passes through a wire 1.5 mm in diameter. Compute the current density in the wire.", "round_wire_current_relation", "J", 1414710.605261292},
      {"I = 2.5 A, d = 1.2 mm. J = ?", "round_wire_current_relation", "J", 2210485.320720769},
      {"What diameter must a copper wire have to carry 10 A at a current density of 2e6 A/m^2?", "round_wire_current_relation", "d", 0.00252313252202016},
  };
  for (const CourseRow& row : rows) expect_answered(row);
  // The second question names no carrier, and silicon offers two answers, 70 m/s for electrons and
  // 25 m/s for holes. The third states a mobility, but that of the other carrier, so using it
  // would give 70 m/s for the holes.
  for (const char* question : {"What is the drift velocity of holes in germanium in an electric field of 500 V/m?",
                               "What is the drift velocity in silicon in an electric field of 500 V/m?",
                               "Holes drift in a semiconductor whose electron mobility is 0.14 m^2/(V s); what is their drift velocity in a field of 500 V/m?"}) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << zy::json::write_compact(reply);
  }
}

TEST(CourseChapterQuestions, Corrosion) {
  // The cell voltage is the reduced electrode's potential minus the oxidized one's, 0.340 -
  // (-0.440) = 0.78 V, so the order matters and the signs must survive reading. Answers stay in SI
  // units even when the question asks for others: the copper in grams is 0.00889 kg, and the
  // zinc's hours are 61463 s, about 17.1 h. The penetration rate is in m/s, with a year of 365.25
  // days. The last two rows leave atomic weight and valence to the data.
  const CourseRow rows[] = {
      {"Compute the voltage of an electrochemical cell in which copper is reduced (V° = +0.340 V) and iron is oxidized (V° = -0.440 V).", "cell_potential_relation", "dV", 0.78},
      {"A cell has a standard electrode potential of the metal reduced of -0.403 V and of the metal oxidized of -0.440 V. What is the cell potential?", "cell_potential_relation", "dV", 0.03699999999999998},
      {"What time is needed to deposit 10 g of copper (atomic weight 63.55 g/mol, n = 2) with a current of 3 A?", "faraday_mass_relation", "t", 10121.72379998007},
      {"CPR = ? W = 485 g, ρ = 7.9 g/cm^3, A = 100 in^2, t = 1 yr", "corrosion_penetration_rate_relation", "CPR", 3.0153883110546304e-11},
      {"What is the weight loss of a steel plate with an exposed area of 2 m^2 and density 7.87 g/cm^3 after 3 years at a corrosion penetration rate of 0.1 mm/yr?", "corrosion_penetration_rate_relation", "W", 4.722},
      // A mass or a time asked by its unit ("how many grams", "how many hours").
      {"How many grams of copper are dissolved from a copper anode when a current of 2.5 A flows for 3 hours?", "faraday_mass_relation", "w", 0.008891206374287289},
      {"How many hours does it take to corrode 25 g of zinc with a current of 1.2 A?", "faraday_mass_relation", "t", 61462.82884319566},
  };
  for (const CourseRow& row : rows) expect_answered(row);
}

TEST(CourseChapterQuestions, Bonding) {
  // Valences are read from the ion symbols as magnitudes, and the sign comes from the relation: an
  // attractive force is positive, an attractive energy negative. Ca2+ and O2- at 0.24 nm give
  // -2.307e-28 × 2 × 2 / 2.4e-10 = -3.845e-18 J. The bonding energy is -(A / r0)(1 - 1/n), here
  // -(1.436 / 0.282) × 7/8 = -4.456 eV, expected in joules.
  const CourseRow rows[] = {
      {"Calculate the force of attraction between a K+ and an O2- ion whose centers are separated by a distance of 1.5 nm.", "coulomb_force_relation", "F", 2.0507356006918713e-10},
      {"What is the attractive force between a Na+ and a Cl- ion 0.28 nm apart?", "coulomb_force_relation", "F", 2.942700957625453e-09},
      {"Two ions of valences 2 and 2 are 0.2 nm apart. What is the Coulombic force between them?", "coulomb_force_relation", "F", 2.307077550778355e-08},
      {"What is the attractive energy between a Ca2+ and an O2- ion 0.24 nm apart?", "attractive_energy_relation", "E_A", -3.845129251297258e-18},
      {"E_A = ? Z1 = 1, Z2 = 1, r = 0.3 nm", "attractive_energy_relation", "E_A", -7.690258502594516e-19},
      {"What is the bonding energy of an ion pair with A = 1.436 eV·nm, n = 8 and an equilibrium spacing of 0.282 nm?", "equilibrium_bond_energy_relation", "E0", -7.13877638518085e-19},
      {"What is the equilibrium spacing of an ion pair with A = 2.3 × 10^-28 J·m, n = 9 and a bonding energy of -7.3 × 10^-19 J?", "equilibrium_bond_energy_relation", "r0", 2.800608828006088e-10},
  };
  for (const CourseRow& row : rows) expect_answered(row);
}

TEST(CourseChapterQuestions, Diffusion) {
  // The coefficient and its inverses have different keys: arrhenius_diffusivity gives D,
  // arrhenius_diffusion gives T or Q. Celsius must become kelvin before the exponent: at 900 °C,
  // 80000 / (8.314 × 1173.15) = 8.20, and 6.2e-7 × e^-8.20 = 1.70e-10 m²/s. Fick's law is asked
  // for the size of the difference, 1.2e-7 × 0.0015 / 6e-11 = 3 kg/m³, with no minus sign.
  const CourseRow rows[] = {
      {"For carbon in α-iron D0 = 6.2 × 10^-7 m^2/s and Qd = 80 kJ/mol. Compute the diffusion coefficient at 900 °C.", "arrhenius_diffusivity", "D", 1.700011841071838e-10},
      {"D0 = 1.1 × 10^-4 m^2/s, Q = 136 kJ/mol. D at 500 °C = ?", "arrhenius_diffusivity", "D", 7.133488575384143e-14},
      {"At what temperature will the diffusion coefficient be 6.5 × 10^-17 m^2/s, if D0 = 2.7 × 10^-5 m^2/s and Qd = 256 kJ/mol?", "arrhenius_diffusion", "T", 1150.911376461542},
      {"What is the activation energy for diffusion if D = 5.8 × 10^-13 m^2/s at 1000 K and D0 = 2.0 × 10^-5 m^2/s?", "arrhenius_diffusion", "Q", 144305.56382465723},
      {"A steel sheet 1.5 mm thick passes a diffusion flux of 1.2 × 10^-7 kg/(m^2 s) with D = 6 × 10^-11 m^2/s. What concentration difference drives it?", "fick_first_law", "dC", 3.0},
      {"What thickness of a membrane with D = 1 × 10^-10 m^2/s passes a flux of 2 × 10^-8 kg/(m^2 s) at a concentration difference of 0.5 kg/m^3?", "fick_first_law", "dx", 0.0025},
  };
  for (const CourseRow& row : rows) expect_answered(row);
}

TEST(CourseChapterQuestions, Diffraction) {
  // Lengths here are expected in nanometres, so "lam" is 0.18 for bragg_wavelength where the
  // optical rows have metres. The angle is θ, not 2θ: asin(0.1542 / 0.4) = 22.67°. The order
  // counts: 0.4046 nm belongs to the second order, and the first would give half of it. The sum of
  // squares is not rounded to a whole number, (0.3524 / 0.1246)² = 7.999.
  const CourseRow rows[] = {
      {"Using a = 0.2866 nm for α-iron, compute the interplanar spacing of the (211) planes.", "d_spacing_cubic", "d", 0.11700396004694316},
      {"Bragg angle? λ = 0.1542 nm, d = 0.2 nm, n = 1", "bragg_angle", "theta_deg", 22.674784378824633},
      {"What is the interplanar spacing of planes that diffract X-rays of wavelength 0.1542 nm at θ = 22.4° in the second order?", "bragg_spacing", "d", 0.4046496646547558},
      {"What wavelength is reflected in first order at θ = 30° from planes of spacing 0.18 nm?", "bragg_wavelength", "lam", 0.17999999999999997},
      {"h² + k² + l² for a = 0.3524 nm and d = 0.1246 nm?", "cubic_interplanar_spacing", "N", 7.999000332363725},
  };
  for (const CourseRow& row : rows) expect_answered(row);
}

// What the model does not give, or what the question leaves open: a semiconductor's
// conductivity without its doping, the Hall coefficient of two kinds of carrier, a
// dielectric strength, two cations or two anions (no pair of valences), a named
// material's magnetic data the model does not hold, a cell of a metal and an alloy the emf
// series holds no row of, the wavelength of a particle.
TEST(CourseChapterQuestions, WhatTheModelDoesNotGiveStaysUnanswered) {
  // Several of these differ from an answered question by one word or one missing value.
  // Aluminium's conductivity is answered from the data while silicon's is not, and a photon's
  // energy gives a wavelength while an electron's must not: the photon relation would turn 100 eV
  // into 12.4 nm. Data added to the model for one of these materials may make its question
  // answerable, and the row would then fail.
  for (const char* question : {
           "What is the electrical conductivity of silicon?",
           "What is the Hall coefficient of intrinsic germanium with ni = 2.5e19 m^-3?",
           "What is the dielectric strength of a ceramic plate 2 mm thick?",
           "What is the attractive force between a Na+ and a K+ ion 0.3 nm apart?",
           "What is the attractive energy between a Cl- and an O2- ion 0.3 nm apart?",
           "What is the frequency of light?",
           "What is the magnetic susceptibility of iron?",
           "What is the saturation magnetization of nickel?",
           "What is the voltage of a cell of zinc and brass electrodes?",
           "What is the wavelength of an electron of energy 100 eV?",
           "What is the refractive index of a glass?",
           "At what separation do two ions attract each other?",
       }) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), question);
    // There is no trace in this loop, so the question is printed here with the reply.
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << zy::json::write_compact(reply);
  }
}

}  // namespace
