// Course problems that state the temperature a recrystallization runs at beside its half
// time, a tie line's ends written by their phases' symbols beside an alloy named by its
// composition, and a result asked of a phase by the name whose composition the question
// states. Values from
// python3: r = 1/t_0.5 and W_L = (C_α − C0)/(C_α − C_L).
#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::SolvedRow;
using ms::testing::field;

TEST(CourseRatesTieLines, TheRateOfAChangeHeldAtOneTemperature) {
  const SolvedRow rows[] = {
      {"Recrystallization of a cold-worked alloy is half complete after 80 s at 600 °C. What is the rate of "
       "recrystallization at this temperature?",
       "transformation_rate_relation", "r", 0.0125},
  };
  ms::testing::expect_solved(rows);
}

TEST(CourseRatesTieLines, TieLineEndsBySymbolAndPhasesByName) {
  const SolvedRow rows[] = {
      {"A 40 wt% Ni alloy lies in the α + L region, with C_L = 32 wt% Ni and C_α = 43 wt% Ni. Determine the mass "
       "fraction of the liquid.",
       "lever_rule", "W1", 0.2727272727272727},
      {"A 40 wt% Ni alloy has CL = 32 wt% Ni and Cα = 43 wt% Ni. What is the mass fraction of the α phase?",
       "lever_rule", "W2", 0.7272727272727273},
      {"A 0.30 wt% C steel is held in the α + γ region, where the ferrite contains 0.02 wt% C and the austenite "
       "0.60 wt% C. Compute the mass fraction of ferrite.",
       "lever_rule", "W1", 0.5172413793103449},
      {"A 0.30 wt% C steel is held in the α + γ region, where the ferrite contains 0.02 wt% C and the austenite "
       "0.60 wt% C. Compute the mass fraction of austenite.",
       "lever_rule", "W2", 0.48275862068965525},
  };
  ms::testing::expect_solved(rows);
}

// A half time at one temperature asked as a rate at another, and element symbols that are no
// tie line: each stays unanswered.
TEST(CourseRatesTieLines, NoRateAtAnotherTemperatureNoTieLine) {
  for (const char* question : {
           "Recrystallization is half complete after 80 s at 600 °C. What is the rate of recrystallization at "
           "650 °C?",
           // "Ca" and "Cs" may be calcium and caesium: no tie line without the alloy's C0.
           "A melt holds Ca 40 and Cs 60. What is the mass fraction of the liquid?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
