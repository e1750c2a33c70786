// Galvanic cells of two named metals away from 1 M solutions, as a course sets them: the
// metal higher in the emf series (Callister & Rethwisch Table 17.1) is reduced, the other
// oxidized, each ion concentration is the one written beside its metal or its ion, and the
// cell potential is the Nernst equation's (0.0592 V per decade at 25 °C, RT/nF ln at another
// temperature). Values from python3 with the table's potentials and the stated decimals.
// Beside them cells the data does not pair: one metal twice (a concentration cell), two
// half-reactions of different electrons, an ion the series does not write.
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

TEST(CourseGalvanicCells, CellsTheDataDoesNotPairStayUnanswered) {
  for (const char* q : {
           "A concentration cell has two copper electrodes, one in 0.05 M Cu2+ and the other in 1.0 M Cu2+. What is "
           "its cell voltage?",
           // Ag+ + e- and Zn2+ + 2e-: the equation's one n does not hold.
           "A silver electrode in 0.1 M Ag+ is coupled with a zinc electrode in 0.5 M Zn2+. What is the cell "
           "potential?",
           "An iron electrode in 0.1 M Fe3+ is coupled with a copper electrode in 0.2 M Cu2+. What is the cell "
           "potential?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
