// Course problems that state both parts of a whole where the formula holds one ("60 wt%
// glass fibres and 40 wt% polyester"), the temperature a recrystallization runs at beside its
// half time, and the rate written out as 1/t0.5 beside the two half times it is fitted to.
// Values from python3: V_f = (W_f/ρ_f) / (W_f/ρ_f + W_m/ρ_m), r = 1/t_0.5, and
// Q = R ln(t1/t2) / (1/T1 − 1/T2) with R = 8.314462618 J/(mol K), T in kelvin (+273.15).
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

TEST(CourseRestSharesRates, TheRestOfAWholeBesideAShareOfOnePart) {
  const SolvedRow rows[] = {
      {"A composite is 60 wt% glass fibres (density 2.5 g/cm³) and 40 wt% polyester (density 1.2 g/cm³). Compute "
       "the volume fraction of fibres.",
       "fibre_volume_fraction_relation", "Vf", 0.41860465116279066},
      {"A composite holds 25 wt% carbon fibres (density 1.8 g/cm³) and 75 wt% epoxy (density 1.25 g/cm³). What is "
       "the fibre volume fraction?",
       "fibre_volume_fraction_relation", "Vf", 0.18796992481203006},
  };
  ms::testing::expect_solved(rows);
}

TEST(CourseRestSharesRates, TheRateOfAChangeHeldAtOneTemperatureAndTheRateWrittenOut) {
  const SolvedRow rows[] = {
      {"Recrystallization of a cold-worked alloy is half complete after 80 s at 600 °C. What is the rate of "
       "recrystallization at this temperature?",
       "transformation_rate_relation", "r", 0.0125},
      {"The rate r = 1/t_0.5 of a transformation at 500 °C, where half of it takes 25 s, is?",
       "transformation_rate_relation", "r", 0.04},
      {"The time for 50 % recrystallization is 80 s at 600 °C and 20 s at 650 °C. Assuming the rate 1/t0.5 follows "
       "an Arrhenius law, compute the activation energy.",
       "transformation_half_time_two_temperatures_relation", "Q", 185815.00004448768},
  };
  ms::testing::expect_solved(rows);
}

// A share that does not make up the whole with the one placed is no rest of it, and a half
// time at one temperature gives no rate at another: each stays unanswered.
TEST(CourseRestSharesRates, NoRestAndNoRateAtAnotherTemperature) {
  for (const char* question : {
           "A composite is 60 wt% glass fibres (density 2.5 g/cm³) and 30 wt% polyester (density 1.2 g/cm³). "
           "Compute the volume fraction of fibres.",
           "Recrystallization is half complete after 80 s at 600 °C. What is the rate of recrystallization at "
           "650 °C?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
