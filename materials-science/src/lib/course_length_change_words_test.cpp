// A length change a question states in words ("becomes 0.34 mm shorter", "decreases in length
// by 0.2 mm", "is 0.45 mm longer after heating") and a temperature change asked as "the change
// in temperature"; a length asked in a unit written in words ("in inches", "in feet"). Values
// from python3 on dL = alpha L0 dT and eps = (l - l0) / l0; 1 in = 0.0254 m, 1 ft = 0.3048 m.
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using namespace ms::testing;

TEST(CourseLengthChangeWords, ALengthChangeInWordsGivesTheTemperatureChange) {
  // A fall said by the word of the change ("shorter", "decreases", "shortens") is a negative change.
  const SolvedRow rows[] = {
      {"A copper wire 2 m long (α = 17e-6 /K) becomes 0.34 mm shorter. What was the change in temperature?",
       "linear_expansion_relation", "dT", -10.0},
      {"A brass rod of length 0.5 m (α = 20e-6 /K) decreases in length by 0.2 mm. Find the temperature change.",
       "linear_expansion_relation", "dT", -20.0},
      {"An aluminum rod 1 m long shortens by 0.5 mm. What is its temperature change? The linear expansion "
       "coefficient of aluminum is 23.6e-6 /K.",
       "linear_expansion_relation", "dT", -21.1864406779661},
      {"A silver strip 0.75 m long (α = 16e-6 /K) gets 0.18 mm shorter. What is the change in temperature?",
       "linear_expansion_relation", "dT", -15.0},
      {"A 1.5 m steel bar (α = 12e-6 /K) increases in length by 0.9 mm. What is the change in temperature?",
       "linear_expansion_relation", "dT", 50.0},
      {"A nickel wire 800 mm long with α = 13.3e-6 /K becomes 0.532 mm longer. Find the change in temperature.",
       "linear_expansion_relation", "dT", 50.0},
      {"A 1.2 m steel pipe (α = 12.5e-6 /°C) is 0.45 mm longer after heating. What was the change in temperature?",
       "linear_expansion_relation", "dT", 30.0},
      {"A metal rod 0.50 m long is heated from 20 °C to 150 °C and becomes 1.1 mm longer. What is its linear "
       "coefficient of thermal expansion?",
       "linear_expansion_relation", "alpha", 1.6923076923076924e-05},
      // The length a stretch reaches, named between "to" and the value, is no elongation.
      {"A rod 250 mm long is stretched to a length of 250.35 mm. What engineering strain does it undergo?",
       "engineering_strain_relation", "eps", 0.0014},
  };
  expect_solved(rows, 1e-9);
}

TEST(CourseLengthChangeWords, ALengthAskedInAUnitInWordsIsShownInIt) {
  const InAskedUnit rows[] = {
      {"A steel rail 10 m long (α = 12e-6 /°C) is heated from 20 °C to 60 °C. How much longer does it get, in inches?",
       0.18897637795275593, "inches"},
      {"A 3 m aluminium rail (α = 23.6e-6 /K) is heated by 25 K. By how much does it expand, in micrometres?", 1770.0,
       "micrometres"},
      {"A copper bar 2.5 m long (α = 17e-6 /K) warms by 60 K. What is its change in length in feet?",
       0.008366141732283465, "feet"},
  };
  for (const InAskedUnit& row : rows) expect_in_asked_unit(row);
}

// A result whose name spells its unit (dL_mm) is already in the unit asked when the question
// asks in that very unit: nothing more is shown.
TEST(CourseLengthChangeWords, AskedInTheUnitAResultsNameSpellsShowsNothingMore) {
  for (const char* q : {"A steel rail 10 m long (α = 12e-6 /°C) is heated from 20 °C to 60 °C. How much longer does it get?",
                        "A steel rail 10 m long (α = 12e-6 /°C) is heated from 20 °C to 60 °C. How much longer does it "
                        "get, in millimetres?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    ASSERT_EQ(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
    EXPECT_NEAR(answered_value(reply), 4.8, 1e-9) << q;
    EXPECT_EQ(reply.find("answer")->find("in_asked_unit"), nullptr) << q;
  }
}

}  // namespace
