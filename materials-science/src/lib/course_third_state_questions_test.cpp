// One formula called twice: a quantity stated at two temperatures gives the activation energy,
// and the same formula from it gives the quantity (or the temperature) at a third; a rupture
// life at one temperature gives the Larson-Miller parameter, and the same formula gives the
// temperature for another life at that stress; a stress beside a stated Larson-Miller
// parameter is its condition; a rise asked from a thermal stress's magnitude has no sure
// sign. Values from python3 with the textbook equations, in SI. Beside them, wordings that
// must stay unanswered.
#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;

using Row = ms::testing::SolvedRow;

TEST(CourseThirdStateQuestions, TwoTemperaturesGiveTheActivationEnergyThenTheThird) {
  const Row rows[] = {
      // The number forms read "... at 500 °C and ... at 600 °C" as two lists: each is a state.
      {"D = 4.8e-14 m^2/s at 500 °C and D = 5.3e-13 m^2/s at 600 °C. Estimate D at 550 °C.",
       "diffusion_two_temperatures_relation", "D2", 1.7156816226819452e-13},
      {"The diffusion coefficient is 1.8e-15 m2/s at 900 K and 5.0e-13 m2/s at 1200 K. What is it at 1050 K?",
       "diffusion_two_temperatures_relation", "D2", 4.484056499375645e-14},
      {"For a solute in iron the diffusivity is 1.0e-16 m^2/s at 1000 K and 3.0e-15 m^2/s at 1200 K. At what "
       "temperature will the diffusivity be 1.0e-15 m^2/s?",
       "diffusion_two_temperatures_relation", "T2", 1127.1823290834452},
      {"A recrystallization proceeds at a rate of 1.2e-3 1/s at 600 K and 8.5e-3 1/s at 650 K. Compute the rate at 700 K.",
       "transformation_rate_two_temperatures_relation", "r2", 0.045519143295398495},
      // Temperature first: the forms read "at 620 K ... 0.004 s^-1, and at 680 K ... 0.05 s^-1" as two lists too.
      {"At 620 K the rate of recrystallization is 0.004 s^-1, and at 680 K it is 0.05 s^-1. Calculate the rate at 650 K.",
       "transformation_rate_two_temperatures_relation", "r2", 0.014990920666064838},
      // Stated value first; the third clause writes the 50 % of the formula's own quantity again.
      {"It takes 62 min for the reaction to reach 50 % completion at 150 °C and 480 min at 100 °C. How long will it "
       "take to reach 50 % completion at 120 °C?",
       "transformation_half_time_two_temperatures_relation", "t2", 11932.256468575377},
      {"A precipitation reaction is half complete after 12 min at 300 °C and after 95 min at 260 °C. What is the "
       "half-completion time at 280 °C?",
       "transformation_half_time_two_temperatures_relation", "t2", 1951.459653407157},
      {"A steel part lasts 500 h at 650 °C. Taking C = 20 in the Larson-Miller parameter, at what temperature would "
       "it last 10,000 h at the same stress?",
       "larson_miller_relation", "T", 873.1064233126164},
  };
  ms::testing::expect_solved(rows);
  const json::Value reply = ask::ask_question(ms::builtin_model(), rows[0].question);
  EXPECT_EQ(field(reply, "reading"), "steps");
  const json::Value* steps = reply.find("steps");
  ASSERT_TRUE(steps && steps->is_array() && steps->size() == 2);
  EXPECT_EQ(field(steps->items()[0], "capability"), "diffusion_two_temperatures_relation");
  EXPECT_EQ(steps->items()[0].find("gives")->find("symbol")->text(), "Q");
}

// ΔT = −σ/(E α): a rise in temperature makes the stress of a constrained bar compressive,
// which a stress stated as a magnitude does not say; asked for the rise, no answer rather
// than a negative one. A stress written with its sign gives the rise.
TEST(CourseThirdStateQuestions, ARiseAskedFromAStressMagnitudeIsLeftUnanswered) {
  for (const char* question : {
           "A brass rod (E = 100 GPa, α = 20e-6 /°C) is held between rigid walls. By how much must its temperature "
           "rise for the thermal stress to reach 180 MPa?",
           "A brass rod (E = 100 GPa, α = 20e-6 /°C) is held between rigid walls. How much must it be heated for the "
           "thermal stress to reach 180 MPa?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
  ms::testing::expect_solved(Row{"A brass rod (E = 100 GPa, α = 20e-6 /°C) held between rigid walls is heated. What "
                                 "temperature change gives a thermal stress of -180 MPa?",
                                 "thermal_stress_relation", "dT", 90.0});
}

// A Larson-Miller parameter read at a stress: the stress is its condition, and the stated
// parameter gives the temperature for a life or the life at a temperature.
TEST(CourseThirdStateQuestions, AStressBesideAStatedLarsonMillerParameterIsItsCondition) {
  const Row rows[] = {
      {"The Larson-Miller parameter for a stress of 200 MPa is 23,500 (C = 20). At what temperature will the rupture "
       "life be 5000 h?",
       "larson_miller_relation", "T", 991.6042762913487},
      {"For a stress of 200 MPa, LMP = 23.5e3 with C = 20. What is the rupture time at 900 K?", "larson_miller_relation",
       "t", 4649578794.053578},
  };
  ms::testing::expect_solved(rows);
  // The stress it is held at is no stress the formula gives.
  const json::Value reply = ask::ask_question(ms::builtin_model(),
                                              "At 300 MPa the Larson-Miller parameter of an alloy is 22,000 (C = 20). "
                                              "What stress gives a rupture life of 1000 h at 1000 K?");
  EXPECT_NE(field(reply, "outcome"), "SOLVED") << json::write_compact(reply);
}

TEST(CourseThirdStateQuestions, WhatTheStatesDoNotSayLeavesItUnanswered) {
  for (const char* question : {
           // Diffusion coefficients give no transformation rate, nor an activation energy
           // that differs with the temperature.
           "The diffusivity is 1.0e-16 m^2/s at 1000 K and 3.0e-15 m^2/s at 1200 K. What is the rate at 1100 K?",
           // Three states over-determine the activation energy; a stated one beside two too.
           "The rate of a transformation is 0.02 s^-1 at 700 K, 0.15 s^-1 at 760 K and 0.4 s^-1 at 800 K. What is "
           "the rate at 780 K?",
           "The rate of a transformation is 0.02 s^-1 at 700 K and 0.15 s^-1 at 760 K. What will the rate be at 800 K "
           "if the activation energy is 200 kJ/mol?",
           // Two temperatures asked at once.
           "D = 4.8e-14 m^2/s at 500 °C and D = 5.3e-13 m^2/s at 600 °C. What is D at 650 °C and at 700 °C?",
           // Values no formula of the states takes.
           "D is 4.8e-14 m^2/s at 500 °C and 5.3e-13 m^2/s at 600 °C. A steel with 0.2 wt% C is carburized at "
           "550 °C with a surface concentration of 1.0 wt% C. How long to reach 0.5 wt% C at 1 mm?",
           // The Larson-Miller constant is not stated: the plan assumes none.
           "A steel part lasts 500 h at 650 °C. At what temperature would it last 10,000 h at the same stress?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
