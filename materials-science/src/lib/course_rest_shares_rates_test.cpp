// Course problems that state both parts of a whole where the formula holds one ("60 wt%
// glass fibres and 40 wt% polyester"), the temperature a recrystallization runs at beside its
// half time, the rate written out as 1/t0.5 beside the two half times it is fitted to, a tie
// line's ends written by their phases' symbols beside an alloy named by its composition, a
// result asked of a phase by the name whose composition the question states, and
// a composite's bounds with particles for fibres. Values from python3:
// V_f = (W_f/ρ_f) / (W_f/ρ_f + W_m/ρ_m), r = 1/t_0.5, Q = R ln(t1/t2) / (1/T1 − 1/T2) with
// R = 8.314462618 J/(mol K) and T in kelvin (+273.15), W_L = (C_α − C0)/(C_α − C_L), and the
// bounds E_u = E_m V_m + E_p V_p, E_l = E_m E_p / (V_m E_p + V_p E_m).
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

TEST(CourseRestSharesRates, TieLineEndsBySymbolAndBoundsWithParticles) {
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
      {"Calculate the lower-bound modulus of a composite with 30 vol% particles of modulus 380 GPa in a matrix of "
       "modulus 69 GPa.",
       "composite_rule_of_mixtures", "E_trans_GPa", 91.45448203697245},
  };
  ms::testing::expect_solved(rows);
}

// A share that does not make up the whole with the one placed is no rest of it, a half time
// at one temperature gives no rate at another, and element symbols are no tie line: each
// stays unanswered.
TEST(CourseRestSharesRates, NoRestAndNoRateAtAnotherTemperature) {
  for (const char* question : {
           "A composite is 60 wt% glass fibres (density 2.5 g/cm³) and 30 wt% polyester (density 1.2 g/cm³). "
           "Compute the volume fraction of fibres.",
           "Recrystallization is half complete after 80 s at 600 °C. What is the rate of recrystallization at "
           "650 °C?",
           // "Ca" and "Cs" may be calcium and caesium: no tie line without the alloy's C0.
           "Ca = 40.08 g/mol and Cs = 132.9 g/mol. What is the mass fraction of calcium in a 1:1 mixture?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
