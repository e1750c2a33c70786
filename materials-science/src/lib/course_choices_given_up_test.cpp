// Course questions that ask one number beside something else or in words that count it the
// other way: a cell potential asked with a choice joined on after it ("and state which
// electrode corrodes"), the heat a cooling body gives up, the mass of a named metal "lost" to
// a corrosion current, and the heat lost per square metre of a wall. Values from python3 with
// the table's potentials (Callister & Rethwisch Table 17.1), cp 900 J/(kg K) of aluminium and
// 448 J/(kg K) of iron (Table 19.1), a year of 365.25 days.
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

// The choice asks no number: the cell potential asked before it is the question's, whatever
// verb of telling joins them or none.
TEST(CourseChoicesGivenUp, CellPotentialAskedBesideWhichElectrodeCorrodes) {
  const SolvedRow rows[] = {
      // Fe (-0.440 V) reduced at 0.005 M, Mg (-2.363 V) oxidized at 0.1 M.
      {"An electrochemical cell consists of a magnesium electrode in a 0.1 M Mg2+ solution and an iron electrode in "
       "a 0.005 M Fe2+ solution. Calculate the voltage at 25 °C and state which electrode corrodes.",
       "nernst_relation", "dV", 1.8844895121283463},
      {"Calculate the cell potential at 25 °C for a cell made of a magnesium electrode in 0.1 M Mg2+ and an iron "
       "electrode in 0.005 M Fe2+, and state which metal corrodes.",
       "nernst_relation", "dV", 1.8844895121283463},
      {"Compute the standard cell potential of a zinc-copper couple and indicate which metal is oxidized.",
       "cell_potential_relation", "dV", 1.103},
      {"Determine the emf of a cell of cadmium and nickel in 1 M solutions and which electrode is the anode.",
       "cell_potential_relation", "dV", 0.153},
  };
  expect_solved(rows, 1e-9);
}

// A choice that states a number of its own is no mere choice: it is not passed over.
TEST(CourseChoicesGivenUp, AChoiceWithANumberIsStillAsked) {
  const json::Value reply = ask::ask_question(
      ms::builtin_model(), "A zinc-copper cell has a standard potential of 1.103 V. Compute it and state which "
                           "electrode is at 0.5 M.");
  EXPECT_NE(field(reply, "outcome"), "SOLVED") << json::write_compact(reply);
}

// The heat a body gives up is the negative of the heat Q = m cp dT counts as taken in: a body
// that cools gives up a positive amount. Asked as taken in, or of a rise, it keeps its sign.
TEST(CourseChoicesGivenUp, HeatGivenUpByACoolingBodyIsPositive) {
  const SolvedRow rows[] = {
      {"How much heat is released when a 2 kg block of aluminum cools from 150 °C to 30 °C?",
       "heat_required_relation", "Q", 216000.0},
      {"How much heat must be removed from 2 kg of aluminum to cool it from 150 °C to 30 °C?",
       "heat_required_relation", "Q", 216000.0},
      {"How much heat does 2 kg of aluminum lose when it cools from 150 °C to 30 °C?", "heat_required_relation",
       "Q", 216000.0},
      {"How much heat is given off when 2 kg of aluminum cools from 150 °C to 30 °C?", "heat_required_relation",
       "Q", 216000.0},
      {"What heat is lost by 3 mol of copper (Cp = 24.5 J/mol·K) cooling from 400 K to 300 K?",
       "heat_from_moles_relation", "Q", 7350.0},
      // Taken in: the sign of the change stands.
      {"How much heat is needed to raise 2 kg of aluminum from 30 °C to 150 °C?", "heat_required_relation", "Q",
       216000.0},
      {"How much heat does 2 kg of aluminum absorb when it cools from 150 °C to 30 °C?", "heat_required_relation",
       "Q", -216000.0},
      // Given up while heated: a negative amount given up.
      {"How much heat is released when 2 kg of aluminum is heated from 30 °C to 150 °C?", "heat_required_relation",
       "Q", -216000.0},
  };
  expect_solved(rows, 1e-9);
  const json::Value reply = ask::ask_question(ms::builtin_model(), rows[0].question);
  EXPECT_NE(json::write_compact(reply).find("given up"), std::string::npos) << json::write_compact(reply);
}

// "how much zinc is lost": the mass corroded, which a weight loss takes too, names the
// Faraday mass of the metal over the exposed area.
TEST(CourseChoicesGivenUp, MassOfANamedMetalLostToACurrentDensity) {
  const SolvedRow rows[] = {
      {"A zinc sheet with 200 cm² exposed corrodes at a current density of 4 × 10^-5 A/cm². How much zinc is lost "
       "in one year?",
       "faraday_current_density_relation", "w", 0.0855736727220663},
      {"An iron sheet with 200 cm² exposed corrodes uniformly at a current density of 4 × 10^-5 A/cm². How much "
       "iron is lost in one year?",
       "faraday_current_density_relation", "w", 0.07306122633221409},
  };
  expect_solved(rows, 1e-9);
}

// The heat lost per square metre of a wall is its steady heat flux, q = k dT/dx.
TEST(CourseChoicesGivenUp, HeatLostPerSquareMetreIsTheFlux) {
  const SolvedRow rows[] = {
      {"A brick wall 0.2 m thick has a thermal conductivity of 0.7 W/m·K. The inside face is at 20 °C and the "
       "outside face at −5 °C. What is the heat loss per square meter of wall?",
       "fourier_law_relation", "q", 87.5},
      {"A brick wall 0.2 m thick has a thermal conductivity of 0.7 W/m·K. The inside face is at 20 °C and the "
       "outside face at −5 °C. Calculate the heat flow per unit area through the wall.",
       "fourier_law_relation", "q", 87.5},
  };
  expect_solved(rows, 1e-9);
}

}  // namespace
