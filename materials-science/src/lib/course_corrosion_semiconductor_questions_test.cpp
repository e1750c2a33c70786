// Course questions of corrosion and extrinsic semiconductors, each with the value the
// textbook equation gives (python3 from the stated decimals and the emf series of Callister &
// Rethwisch Table 17.1: ΔV° = V°(reduced) − V°(oxidized); σ = N_d|e|μe for a donor-doped and
// N_a|e|μh for an acceptor-doped semiconductor;
// w = I t M/(nF)). Beside them questions that stay unanswered: one metal has no cell potential,
// a stated concentration is never dropped, and a doped semiconductor's mobility is read from a
// chart the model does not hold.
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::expect_valued;
using ms::testing::field;
using ms::testing::Valued;

void expect_unanswered(std::initializer_list<const char*> questions) {
  for (const char* q : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

// Two metals named fill both electrodes, the one higher in the emf series reduced, whichever
// is written first; the reply names the data it took.
TEST(CourseCorrosionQuestions, StandardCellPotentialOfTwoNamedMetals) {
  const Valued rows[] = {
      {{"What is the standard cell potential of a cell made of nickel and silver electrodes?", "cell_potential_relation",
        "dV", R"({"V2":"0.8 V","V1":"-0.25 V"})"},
       1.05},
      {{"Calculate the standard cell potential for a galvanic cell of iron and magnesium.", "cell_potential_relation",
        "dV", R"({"V2":"-0.44 V","V1":"-2.363 V"})"},
       1.923},
      {{"What is the standard cell potential of a zinc-copper cell?", "cell_potential_relation", "dV",
        R"({"V2":"0.34 V","V1":"-0.763 V"})"},
       1.103},
      {{"What is the standard cell potential of an iron electrode coupled to a copper electrode?",
        "cell_potential_relation", "dV", R"({"V2":"0.34 V","V1":"-0.44 V"})"},
       0.78},
  };
  expect_valued(rows, 1e-12);
  // The concentrations make it a Nernst question: each metal's ions are its own part's.
  ms::testing::expect_solved({"A galvanic cell consists of a zinc electrode in a 0.01 M solution of Zn2+ ions and a "
                              "copper electrode in a 0.5 M solution of Cu2+ ions. Compute the cell potential.",
                              "nernst_relation", "dV", 1.1532895121283462});
  const json::Value reply = ask::ask_question(ms::builtin_model(), "What is the standard cell potential of a zinc-copper cell?");
  EXPECT_NE(field(reply, "message").find("Table 17.1"), std::string::npos) << field(reply, "message");
  expect_unanswered({
      "What is the standard cell potential of a zinc electrode?",
      // The series is the 25 °C one.
      "A cell of zinc and copper electrodes at 60 °C: what is its cell potential?",
  });
}

// The standard conditions stated again (the 1 M solutions, the 25 °C of the series) are the
// standard cell's own, no value left over; a concentration other than 1 M, or another
// temperature, is no standard cell. "Voltage of a cell" asks its potential.
TEST(CourseCorrosionQuestions, StandardConditionsStatedAgain) {
  const Valued rows[] = {
      {{"Compute the voltage of a cell made of nickel and cadmium electrodes, each in a 1 M solution of its divalent "
        "ions.",
        "cell_potential_relation", "dV", R"({"V2":"-0.25 V","V1":"-0.403 V"})"},
       -0.25 - -0.403},
      {{"A galvanic cell consists of copper and zinc electrodes in 1 M solutions. What is the standard cell potential?",
        "cell_potential_relation", "dV", R"({"V2":"0.34 V","V1":"-0.763 V"})"},
       0.34 - -0.763},
      {{"A galvanic cell consists of iron and magnesium electrodes. What is the standard cell potential at 25 °C?",
        "cell_potential_relation", "dV", R"({"V2":"-0.44 V","V1":"-2.363 V"})"},
       -0.44 - -2.363},
      {{"What is the voltage of a cell of zinc and copper electrodes?", "cell_potential_relation", "dV",
        R"({"V2":"0.34 V","V1":"-0.763 V"})"},
       0.34 - -0.763},
  };
  expect_valued(rows, 1e-12);
  expect_unanswered({
      "A galvanic cell consists of silver in a 0.5 M Ag+ solution and zinc in a 1 M Zn2+ solution. What is the "
      "standard cell potential?",
      "A galvanic cell consists of copper and zinc electrodes in 1 M solutions at 60 °C. What is the standard cell "
      "potential?",
      "A galvanic cell consists of copper and zinc electrodes in 1 mol solutions. What is the standard cell potential?",
  });
}

// A span written in words is its value, and "what mass of zinc dissolves" names Faraday's mass.
TEST(CourseCorrosionQuestions, SpansInWordsAndTheMassAMetalLoses) {
  const Valued rows[] = {
      {{"A thick steel sheet of area 400 in^2 is exposed to air near the ocean. After one year it has lost 375 g to "
        "corrosion. Taking the density of steel as 7.9 g/cm^3, what corrosion penetration rate in mm/yr does this "
        "correspond to?",
        "corrosion_penetration_rate_relation", "CPR", R"({"W":"375 g","rho":"7.9 g/cm^3","A":"400 in^2","t":"1 yr"})"},
       5.828714518791167e-12},
      {{"What mass of iron corrodes when a current of 1.2 A flows for 5 h?", "faraday_mass_relation", "w",
        R"({"I":"1.2 A","t":"5 h","M":"55.845 g/mol","n":"2"})"},
       1.2 * 5 * 3600 * 55.845e-3 / (2 * 96485.33212)},
  };
  expect_valued(rows, 1e-9);
}

// The dopant named decides the carrier; a metal's formula gives way.
TEST(CourseSemiconductorQuestions, ExtrinsicConductivityRoutedToItsCarrier) {
  constexpr double e = 1.602176634e-19;
  const Valued rows[] = {
      {{"Silicon is doped with 1e23 m^-3 phosphorus atoms. At room temperature the electron mobility in this material "
        "is 0.07 m^2/V-s. Compute the electrical conductivity.",
        "donor_doped_conductivity_relation", "sigma", R"({"Nd":"1e23 m^-3","mu_e":"0.07 m^2/V/s"})"},
       1e23 * e * 0.07},
      {{"Germanium is doped with 5e22 m^-3 boron atoms, all of them ionized. The hole mobility is 0.18 m^2/V-s. What "
        "is the electrical conductivity of this p-type germanium?",
        "acceptor_doped_conductivity_relation", "sigma", R"({"Na":"5e22 m^-3","mu_h":"0.18 m^2/V/s"})"},
       5e22 * e * 0.18},
  };
  expect_valued(rows, 1e-9);
  // A metal is still a metal's.
  const json::Value metal = ask::ask_question(ms::builtin_model(),
                                              "Silver has an electrical conductivity of 6.8e7 (ohm-m)^-1 and an electron "
                                              "mobility of 0.0057 m^2/V-s. Calculate the number of free electrons per "
                                              "cubic meter.");
  EXPECT_EQ(field(metal, "capability"), "metal_conductivity_relation");
  expect_unanswered({
      // The mobility at this doping is read from a chart.
      "Compute the room-temperature electrical conductivity of silicon doped with 1e24 m^-3 phosphorus atoms.",
      "Silicon doped with 1e22 m^-3 phosphorus atoms has a hole mobility of 0.05 m^2/(V s) and 1e22 holes per cubic "
      "metre. What is its conductivity?",
  });
}

}  // namespace
