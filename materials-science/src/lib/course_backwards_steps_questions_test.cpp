// Questions asked backwards or across two temperatures as a course writes them tersely: a
// diffusion coefficient known at one temperature gives it at another (or the temperature at
// which it reaches a value, or the activation energy from two), with no D0. Values from
// python3 with D = D0 exp(-Q/RT) at both temperatures, in SI. Beside them, wordings that must
// stay unanswered: no activation energy, engineering values heading a hardening fit that
// takes true ones, and a bound that states no value.
#include <gtest/gtest.h>

#include <cmath>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;

using Row = ms::testing::SolvedRow;

TEST(CourseBackwardsStepsQuestions, DiffusionCoefficientBetweenTwoTemperatures) {
  const Row rows[] = {
      {"D1 = 2.5e-15 m^2/s, T1 = 1000 K, Q = 240 kJ/mol, T2 = 1200 K. D2 = ?", "diffusion_two_temperatures_relation",
       "D2", 3.071035335548231e-13},
      {"T2? D1 = 2.5e-15 m^2/s, D2 = 1e-13 m^2/s, Qd = 240 kJ/mol, T1 = 1000 K", "diffusion_two_temperatures_relation",
       "T2", 1146.5208246235975},
      {"D₁ = 1.2e-14 m²/s at T₁ = 900 °C; Qd = 150 kJ/mol; T₂ = 1000 °C. D₂ = ?", "diffusion_two_temperatures_relation",
       "D2", 4.0156611905462626e-14},
      {"Q? D1 = 5.8e-15 m^2/s at T1 = 1000 K, D2 = 4.8e-14 m^2/s at T2 = 1100 K", "diffusion_two_temperatures_relation",
       "Q", 193284.4336394045},
  };
  ms::testing::expect_solved(rows);
}

// "without the stress exceeding 200 MPa" states the stress as a bound, as "must not exceed"
// does: the size that carries the load at that stress, or the load it carries.
TEST(CourseBackwardsStepsQuestions, ABoundWrittenWithoutExceedingIsTheStatedValue) {
  const Row rows[] = {
      {"A cylindrical rod must carry a tensile load of 50 kN without the stress exceeding 200 MPa. What is the minimum "
       "diameter of the rod?",
       "engineering_stress_round_relation", "d0", 0.017841241161527712},
      {"What diameter must a round bar have to carry 30 kN without exceeding a stress of 150 MPa?",
       "engineering_stress_round_relation", "d0", 0.015957691216057307},
      {"A steel bar 20 mm in diameter carries a load without the stress exceeding 250 MPa. What is the maximum load?",
       "engineering_stress_round_relation", "F", 78539.81633974484},
  };
  ms::testing::expect_solved(rows);
}

TEST(CourseBackwardsStepsQuestions, WhatTheQuestionDoesNotStateLeavesItUnanswered) {
  for (const char* question : {
           "D at 1000 K is 2.5e-15 m^2/s. What is D at 1200 K?",
           "D1 = 2.5e-15 m^2/s, T1 = 1000 K, T2 = 1200 K. D2 = ?",
           // Engineering values are not the true ones the hardening fit takes.
           "Engineering: (σ, ε) = (315 MPa, 0.105) and (340 MPa, 0.220). Hollomon n = ?",
           "Nominal values: σ = 400, 450 MPa at ε = 0.05, 0.1. Strain-hardening exponent?",
           // A bound with no value.
           "A bar 20 mm in diameter carries a load without exceeding its yield strength. What is the load?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
