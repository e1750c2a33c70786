// Galvanic cells of two named metals away from 1 M solutions, as a course sets them: the
// metal higher in the emf series (Callister & Rethwisch Table 17.1) is reduced, the other
// oxidized, each ion concentration is the one written beside its metal or its ion, and the
// cell potential is the Nernst equation's (0.0592 V per decade at 25 °C, RT/nF ln at another
// temperature). Values from python3 with the table's potentials and the stated decimals.
// Ions of different charges (Zn2+ beside Ag+) take each metal's own charge with its own
// concentration. Beside them cells the data does not pair: one metal twice (a concentration
// cell), an ion the series does not write.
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

TEST(CourseGalvanicCells, TwoNamedMetalsWithTheirIonConcentrations) {
  const SolvedRow rows[] = {
      // Ni (-0.250 V) reduced at 0.002 M, Fe (-0.440 V) oxidized at 0.4 M.
      {"An electrochemical cell has a nickel electrode in a 0.002 M Ni2+ solution and an iron electrode in a 0.4 M "
       "Fe2+ solution. What is the cell potential at 25 °C?",
       "nernst_relation", "dV", 0.12188951212834616},
      // Written iron first, the ions' concentrations listed in the metals' order.
      {"Compute the cell potential at 25 °C of a cadmium-nickel cell if the Cd2+ and Ni2+ concentrations are 0.5 M "
       "and 1e-3 M, respectively.",
       "nernst_relation", "dV", 0.07311048787165386},
      {"A copper electrode in 0.001 M Cu2+ is coupled to an iron electrode in 0.1 M Fe2+. Compute the cell potential "
       "at 298 K.",
       "nernst_relation", "dV", 0.7208},
      // Sn (-0.136 V) reduced at 0.002 M against Fe at 0.4 M, at 323 K.
      {"One half-cell is tin in a 0.002 M Sn2+ solution and the other is iron in a 0.4 M Fe2+ solution. What is the "
       "cell potential at 323 K?",
       "nernst_temperature_relation", "dV", 0.23026335314100832},
      {"Compute the cell voltage at 50 °C of a cell made of a cobalt electrode in 0.1 M Co2+ and a copper electrode "
       "in 0.02 M Cu2+.",
       "nernst_temperature_relation", "dV", 0.5945910616901339},
  };
  expect_solved(rows, 1e-9);
  const json::Value reply = ask::ask_question(ms::builtin_model(), rows[0].question);
  EXPECT_NE(field(reply, "message").find("Table 17.1"), std::string::npos) << field(reply, "message");
}

// dV = (V2 - V1) - 0.0592 (log10[M1]/n1 - log10[M2]/n2), the cell balanced over n1 n2
// electrons; values from python3 with the table's potentials.
TEST(CourseGalvanicCells, IonsOfDifferentChargesTakeEachTheirOwn) {
  const SolvedRow rows[] = {
      // Ag+ + e- (0.800 V) reduced at 0.1 M, Zn2+ + 2e- (-0.763 V) oxidized at 0.5 M.
      {"A silver electrode in 0.1 M Ag+ is coupled with a zinc electrode in 0.5 M Zn2+. What is the cell "
       "potential?",
       "nernst_charges_relation", "dV", 1.512710487871654},
      {"A galvanic cell consists of a zinc electrode in 0.05 M Zn2+ and a silver electrode in 0.2 M Ag+. Calculate "
       "the cell voltage at 25 °C.",
       "nernst_charges_relation", "dV", 1.5601314636149617},
      // Copper (0.340 V) is the one oxidized beside silver.
      {"A cell is made of a copper electrode in 0.02 M Cu2+ and a silver electrode in 0.5 M Ag+. Calculate the emf "
       "of the cell at 25 °C.",
       "nernst_charges_relation", "dV", 0.4924685363850385},
      // Al3+ + 3e- (-1.662 V) against silver.
      {"An aluminum electrode in 0.01 M Al3+ is connected to a silver electrode in 0.3 M Ag+. What is the cell "
       "potential at 25 °C?",
       "nernst_charges_relation", "dV", 2.4705122449460704},
  };
  expect_solved(rows, 1e-9);
  // Ions of one charge stay the plain Nernst equation's.
  const json::Value same = ask::ask_question(ms::builtin_model(),
                                             "A nickel electrode in 0.1 M Ni2+ is coupled with a copper electrode in "
                                             "0.01 M Cu2+. What is the cell potential at 25 °C?");
  EXPECT_EQ(field(same, "capability"), "nernst_relation") << json::write_compact(same);
  // The equation at 25 °C only: at another temperature the cell stays unanswered.
  const json::Value warm = ask::ask_question(ms::builtin_model(),
                                             "One half-cell is silver in a 0.002 M Ag+ solution and the other is zinc "
                                             "in a 0.4 M Zn2+ solution. What is the cell potential at 323 K?");
  EXPECT_NE(field(warm, "outcome"), "SOLVED") << json::write_compact(warm);
}

TEST(CourseGalvanicCells, CellsTheDataDoesNotPairStayUnanswered) {
  for (const char* q : {
           "An iron electrode in 0.1 M Fe3+ is coupled with a copper electrode in 0.2 M Cu2+. What is the cell "
           "potential?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

// A concentration cell, one metal in two solutions of its ions: ΔV = (0.0592/n) |log10(C2/C1)| at
// 25 °C, positive whichever concentration is written first, n the half-reaction's electrons from
// the emf series (Ag+: 1, Cr3+: 3). Values from python3.
TEST(CourseGalvanicCells, ConcentrationCellsOfOneMetal) {
  const SolvedRow rows[] = {
      {"A concentration cell has two copper electrodes, one in 0.05 M Cu2+ and the other in 1.0 M Cu2+. What is "
       "its cell voltage?",
       "concentration_cell_relation", "dV", 0.03851048787165384},
      // The dilute solution written first or second: the same positive potential.
      {"A concentration cell has two iron electrodes, one in 0.1 M Fe2+ and one in 0.001 M Fe2+. What is its voltage "
       "at 25 °C?",
       "concentration_cell_relation", "dV", 0.0592},
      {"Two silver electrodes are immersed in Ag+ solutions of 1.0 M and 0.001 M in a concentration cell at 25 °C. "
       "What is the cell potential?",
       "concentration_cell_relation", "dV", 0.1776},
      {"A concentration cell has two chromium electrodes in Cr3+ solutions of 0.1 M and 1e-4 M. What is its cell "
       "voltage?",
       "concentration_cell_relation", "dV", 0.0592},
  };
  expect_solved(rows, 1e-9);
}

// Two different metals, even called a concentration cell, are no cell of one metal; another
// temperature is not the 25 °C equation's; and the other concentration of a target voltage may
// be the lower or the higher one.
TEST(CourseGalvanicCells, ConcentrationCellsOutsideTheEquationStayUnanswered) {
  for (const char* q : {
           "A concentration cell has [Zn2+] = 0.01 M and [Cu2+] = 0.5 M, n = 2. What is the cell potential?",
           "A concentration cell has Zn2+ at 0.01 M and Cu2+ at 0.5 M. What is its voltage?",
           "A concentration cell of two copper electrodes in 0.8 M and 0.002 M Cu2+ runs at 50 °C. What is its "
           "voltage?",
           "A concentration cell has two copper electrodes, one in a 1.0 M Cu2+ solution. What Cu2+ concentration in "
           "the other half gives a voltage of 0.05 V?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_FALSE(field(reply, "outcome") == "SOLVED" && field(reply, "capability") == "concentration_cell_relation")
        << q << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
