// Corrosion problems that write an ion's concentration in square brackets ("[Zn²⁺] = 0.05 M"),
// the ion a metal dissolves to with its charge ("Fe³⁺", whose three electrons are not the
// emf series' Fe²⁺ two), and a corrosion current density in place of a current: Faraday's
// law over an exposed area, and the penetration rate i M/(n F ρ) from the current density and
// back. Values in SI from python3 with the data's atomic weights and densities.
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
using ms::testing::expect_valued;
using ms::testing::field;
using ms::testing::SolvedRow;
using ms::testing::Valued;

TEST(CourseCorrosionIons, ConcentrationsWrittenInBrackets) {
  const SolvedRow rows[] = {
      // Cu (+0.340 V) reduced at 1.5 M, Zn (-0.763 V) oxidized at 0.05 M; 0.0592/2 per decade.
      {"A galvanic cell has a zinc electrode in a solution with [Zn²⁺] = 0.05 M and a copper electrode in a solution "
       "with [Cu²⁺] = 1.5 M at 25 °C. Calculate the cell potential.",
       "nernst_relation", "dV", 1.146722789139702},
      {"One half of a cell is nickel in a solution with [Ni2+] = 10^-3 M; the other half is iron with [Fe2+] = 0.1 M. "
       "What is the voltage of the cell at 25 °C?",
       "nernst_relation", "dV", 0.1308},
      {"Calculate the emf at 25 °C of a cell made of a cadmium electrode in [Cd²⁺] = 0.02 M and a nickel electrode in "
       "[Ni²⁺] = 0.4 M.",
       "nernst_relation", "dV", 0.19151048787165387},
  };
  expect_solved(rows, 1e-9);
}

TEST(CourseCorrosionIons, AnIonsChargeGivesTheElectronsAndTheCurrentDensityTheCurrent) {
  const Valued rows[] = {
      // Fe → Fe³⁺ + 3e⁻: the written charge, not the series' Fe²⁺ + 2e⁻ → Fe.
      {{"Iron corrodes to Fe³⁺ ions with a current of 2.5 A flowing for 4 h. What mass of iron corrodes?",
        "faraday_mass_relation", "w", R"({"I":"2.5 A","t":"4 h","M":"55.845 g/mol","n":"3"})"},
       0.006945511667447533},
      {{"A current of 2.5 A dissolves iron as Fe3+ for 4 h. Compute the mass of iron corroded.", "faraday_mass_relation",
        "w", R"({"I":"2.5 A","t":"4 h","M":"55.845 g/mol","n":"3"})"},
       0.006945511667447533},
      {{"An iron electrode of 25 cm² corrodes at a current density of 2 mA/cm² for 5 h. What mass of iron corrodes?",
        "faraday_current_density_relation", "w",
        R"({"i":"2 mA/cm²","A":"25 cm²","t":"5 h","M":"55.845 g/mol","n":"2"})"},
       0.00026045668752928253},
      {{"A copper pipe corrodes at a current density of 1.2 × 10⁻⁶ A/cm². Compute the corrosion penetration rate in "
        "mm/yr.",
        "corrosion_current_density_relation", "CPR",
        R"({"i":"1.2e-06 A/cm²","M":"63.546 g/mol","n":"2","rho":"8.92 g/cm^3"})"},
       4.430097844687239e-13},
  };
  expect_valued(rows, 1e-9);
  // Fe²⁺ written out keeps the series' two electrons.
  const json::Value reply = ask::ask_question(
      ms::builtin_model(), "A current of 2.5 A dissolves iron as Fe2+ for 4 h. Compute the mass of iron corroded.");
  EXPECT_EQ(field(reply, "outcome"), "SOLVED") << json::write_compact(reply);
  EXPECT_EQ(json::write_compact(*reply.find("inputs")->find("n")), "\"2\"") << json::write_compact(reply);
}

// A mass asked with an irregular participle ("Mass of tin lost") and a current asked as the
// average the corrosion passed are Faraday's law, whatever the metal's symbol or name.
TEST(CourseCorrosionIons, AMassLostAndAnAverageCurrentAreFaradaysLaw) {
  const Valued rows[] = {
      {{"Sn → Sn2+, I = 0.15 A, t = 8 h. Mass of tin lost = ?", "faraday_mass_relation", "w",
        R"({"I":"0.15 A","t":"8 h","M":"118.71 g/mol","n":"2"})"},
       0.0026575396940241155},
      {{"Zn → Zn2+, I = 2 A, t = 3 h. Mass of Zn lost = ?", "faraday_mass_relation", "w",
        R"({"I":"2 A","t":"3 h","M":"65.409 g/mol","n":"2"})"},
       0.007321498350872858},
      {{"An aluminum part loses 3.2 g by oxidation to Al3+ over 20 hours. What is the average corrosion current?",
        "faraday_mass_relation", "I", R"({"w":"3.2 g","t":"20 h","M":"26.9815386 g/mol","n":"3"})"},
       0.47679678835414285},
      {{"A magnesium anode loses 1.2 kg of metal in one year. What average current does it deliver?",
        "faraday_mass_relation", "I", R"({"w":"1.2 kg","t":"1 yr","M":"24.305 g/mol","n":"2"})"},
       0.3019068350035935},
  };
  expect_valued(rows, 1e-9);
}

// "a current of 4 A" names its value a current: the ASCII "A" after it is the ampere even
// where the capability the question looks like takes a length and no current, so the value
// is not offered to that capability as a length in angstroms.
TEST(CourseCorrosionIons, ACurrentNamedBeforeItsAmperesIsNoLength) {
  const char* const questions[] = {
      "A current of 4 A flows around a rod 0.1 m long. What is its elongation?",
      "A coil 0.1 m long carries a current of 2 A around a rod of susceptibility 2e-4. Magnetization of the rod?",
      "A current of 4 A is passed for 2 h through a plate 3 mm thick. What is the thickness of zinc deposited?",
  };
  for (const char* q : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    const json::Value* inputs = reply.find("inputs");
    const std::string given = inputs ? json::write_compact(*inputs) : "";
    EXPECT_EQ(given.find("\u00C5"), std::string::npos) << q << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
