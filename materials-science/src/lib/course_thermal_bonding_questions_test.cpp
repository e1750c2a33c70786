// Course problems of the thermal, corrosion and bonding chapters in wordings beside those of
// the course problem set: two stated temperatures read as the difference a formula takes
// ("from 20 °C to 180 °C", faces "at 200 °C and 40 °C"), the percent ionic character from
// electronegativities and the heat capacity per mole from the specific heat. Values are
// python3's from the textbook equations (a percentage as the fraction it writes); each row
// must be answered by its formula with that value. Beside them, wordings that must stay
// unanswered: two temperatures that are no pair, and a pair whose direction is unsaid where
// the formula takes a change in time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;

using Row = ms::testing::SolvedRow;

TEST(CourseThermalBondingQuestions, AnsweredByTheFormulaWithTheTextbookValue) {
  const Row rows[] = {
      // From ... to: the later temperature less the earlier, heating or cooling.
      {"How much heat does 0.5 kg of aluminium with a specific heat of 900 J/(kg K) absorb when heated from 20 °C to "
       "180 °C?",
       "heat_required_relation", "Q", 72000.0},
      {"What is the heat Q of a 2 kg steel part with cp = 500 J/(kg K) that cools from 300 °C to 200 °C?",
       "heat_required_relation", "Q", -100000.0},
      {"Estimate the energy required to raise the temperature of 2.5 kg of alumina (specific heat 775 J/(kg K)) from 25 °C "
       "to 400 °C.",
       "heat_required_relation", "Q", 726562.5},
      // Two faces of a wall: the size of the difference across it.
      {"What heat flux flows through a 4 mm thick glass pane (k = 1.2 W/(m K)) whose surfaces are at 200 °C and 40 °C?",
       "fourier_law_relation", "q", 48000.0},
      {"q = ? k = 1.7 W/(m K), Δx = 6 mm, T₁ = 60 °C, T₂ = 25 °C", "fourier_law_relation", "q", 9916.666666666666},
      {"Compute the steady-state heat flux through a 7.5 mm thick brass sheet (k = 120 W/(m K)) with faces at 50 °C and "
       "150 °C.",
       "fourier_law_relation", "q", 1600000.0},
      // Percent ionic character, both ways.
      {"What is the percent ionic character of a bond if X_A = 3.0 and X_B = 1.5?", "percent_ionic_character_relation",
       "IC", 0.43021717526907703},
      {"%IC = ? X_A = 4.0, X_B = 0.8", "percent_ionic_character_relation", "IC", 0.9226952595567003},
      {"What is X_B if X_A = 3.5 and the percent ionic character is 73 %?", "percent_ionic_character_relation", "XB",
       1.2114779267101117},
      // Heat capacity per mole.
      {"Compute the heat capacity per mole of an element with a specific heat of 448 J/(kg K) and an atomic weight of "
       "55.9 g/mol.",
       "molar_heat_capacity_relation", "Cp", 25.0432},
      {"Cu: c_p = 386 J/kg·K, A = 63.55 g/mol. C_p per mole = ?", "molar_heat_capacity_relation", "Cp", 24.5303},
      // A named element's specific heat and atomic weight from the built-in data.
      {"Estimate the heat capacity per mole of copper at room temperature.", "molar_heat_capacity_relation", "Cp",
       24.528756},
  };
  ms::testing::expect_solved(rows);
}

// The percent ionic character takes two electronegativities in either order: stated without
// saying which is which, or the course's values of the two elements of a named bond (the
// larger as XA). Where the question states one of them, or names no one bond, it is asked.
TEST(CourseThermalBondingQuestions, IonicCharacterOfAPairInEitherOrderOrOfANamedBond) {
  const Row rows[] = {
      {"The electronegativities of two elements are 1.2 and 3.5. What is the percent ionic character of their bond?",
       "percent_ionic_character_relation", "IC", 0.7335317021864758},
      {"The electronegativities of two elements are 3.5 and 1.2. What is the percent ionic character of their bond?",
       "percent_ionic_character_relation", "IC", 0.7335317021864758},
      {"Estimate the percent ionic character of the interatomic bonds in ZnTe.", "percent_ionic_character_relation", "IC",
       0.06058693718652419},
      {"What is the percent ionic character of the Te–Zn bond?", "percent_ionic_character_relation", "IC", 0.06058693718652419},
      {"Compute the percent ionic character of the bond between indium and antimony.", "percent_ionic_character_relation",
       "IC", 0.009950166250831893},
  };
  ms::testing::expect_solved(rows);
  for (const char* question : {
           // One stated electronegativity, the other left to the data: asked, not mixed.
           "The O atom has an electronegativity of 3.5. What is the percent ionic character of the Mg–O bond?",
           // Three elements: which bond is not said.
           "Compute the percent ionic character of the interatomic bonds in BaTiO3.",
           // Asked backwards, the two are told apart: one value is no pair.
           "What is X_B if the percent ionic character is 40 %?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

TEST(CourseThermalBondingQuestions, TemperaturesThatAreNoPairStayUnanswered) {
  for (const char* question : {
           // A melting point a clause away from the working temperature is no pair of faces.
           "A metal melts at 1085 °C and a plate of it is used at 900 °C. What heat flux passes the 10 mm plate with "
           "k = 400 W/(m K)?",
           // Side by side, but the heat of a change in time needs its direction.
           "How much heat does 2 kg of a metal with cp = 450 J/(kg K) exchange between 20 °C and 80 °C?",
           // Three temperatures name no one difference.
           "A wall 10 mm thick (k = 50 W/(m K)) has faces at 100 °C and 40 °C in air at 20 °C. What is the heat flux?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
