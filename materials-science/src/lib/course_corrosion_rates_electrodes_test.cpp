// Corrosion problems as a course's homework words them: a "corrosion rate" asked in mm/yr or
// mpy is the penetration rate, a "corrosion current density" the current density of
// CPR = i M/(n F ρ); a mass asked by a relative or passive clause after it ("the mass of
// zinc that corrodes", "what mass of iron is lost"), as "the mass corroded" asks it; a
// cell's voltage asked before the cell is named ("the voltage at 25 °C of an
// electrochemical cell consisting of ..."); and one metal's electrode potential in a
// solution of its own ions, E = E° + (0.0592/n) log₁₀[Mⁿ⁺], with the emf series' potential
// and electrons (Callister & Rethwisch Table 17.1); a cell's ion concentration asked by the
// ion's formula ("the concentration of Pb2+ ions", "what Ni2+ concentration"), the ion
// stated beside the other metal being the other electrode's. Values in SI from python3 with
// the data's densities and atomic weights; a year of 365.25 days.
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::expect_solved;
using ms::testing::field;
using ms::testing::SolvedRow;

TEST(CourseCorrosionRatesElectrodes, TheCorrosionRateIsThePenetrationRate) {
  const SolvedRow rows[] = {
      // 0.150 kg / (8920 kg/m^3 * 0.8 m^2 * 3 yr): copper's density from the data.
      {"A copper pipe with an internal surface area of 0.8 m² loses 150 g of metal by corrosion in 3 years. What is "
       "the corrosion rate in mm/yr?",
       "corrosion_penetration_rate_relation", "CPR", 2.2202976327094276e-13},
      {"A steel part with a surface area of 25 cm² loses 0.35 g in 60 days in an acid solution. Calculate the "
       "corrosion rate in mm/y. The density of the steel is 7.9 g/cm³.",
       "corrosion_penetration_rate_relation", "CPR", 3.4185028910767307e-12},
      {"An aluminum plate having an exposed area of 250 cm² loses 12 g to corrosion over 6 months. Compute the "
       "corrosion rate in mpy.",
       "corrosion_penetration_rate_relation", "CPR", 1.1266875667210294e-11},
  };
  expect_solved(rows, 1e-9);
}

TEST(CourseCorrosionRatesElectrodes, TheCorrosionCurrentDensityOfARate) {
  const SolvedRow rows[] = {
      // i = CPR n F rho / M with nickel's 8908 kg/m^3, 58.6934 g/mol and Ni2+ + 2e-.
      {"Nickel corrodes at a penetration rate of 0.25 mm/yr. Compute the corrosion current density in A/cm².",
       "corrosion_current_density_relation", "i", 0.23201618079299},
      {"Zinc corrodes uniformly at a rate of 0.2 mm/yr. What corrosion current density does this correspond to?",
       "corrosion_current_density_relation", "i", 0.13349900309998233},
  };
  expect_solved(rows, 1e-9);
}

TEST(CourseCorrosionRatesElectrodes, TheVoltageOfACellAskedBeforeTheCell) {
  const SolvedRow rows[] = {
      // Cd (-0.403 V) is higher in the series and so the reduced one, as the course writes the
      // cell: at these concentrations the value is negative, the cell running the other way.
      {"Compute the voltage at 25 °C of an electrochemical cell consisting of pure cadmium immersed in a 2 × 10^-3 M "
       "solution of Cd2+ ions, and pure iron in a 0.4 M solution of Fe2+ ions.",
       "nernst_relation", "dV", -0.031110487871653866},
  };
  expect_solved(rows, 1e-9);
}

TEST(CourseCorrosionRatesElectrodes, OneMetalsElectrodePotentialInItsIons) {
  const SolvedRow rows[] = {
      {"Calculate the electrode potential of a nickel electrode in a 0.01 M Ni2+ solution at 25 °C.",
       "electrode_potential_relation", "E", -0.30920000000000003},
      {"What is the electrode potential of copper in a 0.02 M Cu2+ solution?", "electrode_potential_relation", "E",
       0.2897104878716539},
      {"What is the half-cell potential of zinc immersed in a 0.001 M solution of Zn2+ ions?",
       "electrode_potential_relation", "E", -0.8518},
      // Ag+ + e-: one electron, 0.0592 V per decade.
      {"What is the electrode potential of a silver electrode in a 0.01 M Ag+ solution?", "electrode_potential_relation",
       "E", 0.6816},
  };
  expect_solved(rows, 1e-9);
}

TEST(CourseCorrosionRatesElectrodes, ElectrodePotentialsTheSeriesDoesNotGiveStayUnanswered) {
  for (const char* q : {
           // Fe3+ is not the Fe2+ + 2e- -> Fe row: neither its potential nor its electrons.
           "What is the electrode potential of an iron electrode in a 0.01 M Fe3+ solution?",
           // The series' potentials are the 25 °C ones.
           "What is the electrode potential of a nickel electrode in a 0.01 M Ni2+ solution at 80 °C?",
           // Two electrodes make a cell, whose one potential is no electrode's.
           "A nickel electrode in 0.01 M Ni2+ is coupled with an iron electrode in 0.1 M Fe2+. What is the electrode "
           "potential?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

TEST(CourseCorrosionRatesElectrodes, ACellsIonConcentrationAskedByTheIon) {
  const SolvedRow rows[] = {
      // Cu (+0.340 V) reduced at 0.6 M, Pb (-0.126 V) oxidized: C1 = C2 10^(n (V2 - V1 - dV)/0.0592).
      {"A copper electrode in 0.6 M Cu2+ is coupled with a lead electrode. The cell potential is 0.507 V. Calculate "
       "the concentration of Pb2+ ions.",
       "nernst_relation", "C1", 24.718158643207452},
      // Ni (-0.250 V) reduced, Fe (-0.440 V) oxidized at 0.1 M: the asked Ni2+ is C2.
      {"An iron electrode in a 0.1 M Fe2+ solution is coupled with a nickel electrode in a Ni2+ solution. What Ni2+ "
       "concentration makes the cell potential 0.1 V?",
       "nernst_relation", "C2", 0.09108764197647733},
  };
  expect_solved(rows, 1e-9);
}

TEST(CourseCorrosionRatesElectrodes, AMassAskedByTheClauseAfterIt) {
  const SolvedRow rows[] = {
      // 1.5 A for 2 days, zinc's 65.409 g/mol and Zn2+ + 2e-.
      {"Compute the mass of zinc that corrodes in 2 days if a current of 1.5 A flows.", "faraday_mass_relation", "w",
       0.08785798020746026},
      {"An iron tank with an exposed surface of 2 m² corrodes uniformly with a current density of 2 × 10^-5 A/cm². What "
       "mass of iron is lost in 1 year?",
       "faraday_current_density_relation", "w", 3.6530613166107044},
      // The mass lost of a penetration rate is its weight loss W = CPR rho A t.
      {"Steel with a density of 7.9 g/cm³ corrodes at a rate of 0.1 mm/yr. What mass is lost from an area of 1 m² in 5 "
       "years?",
       "corrosion_penetration_rate_relation", "W", 3.9499999999999997},
  };
  expect_solved(rows, 1e-9);
}

}  // namespace
