// Course problems of the ceramics and thermal chapters whose answers hang on how a course
// writes its units: a bar sized in abbreviated inches, and a conductivity or a specific heat
// whose kelvin is printed apart after the slash ("W/m K"). Values are python3's from the
// textbook equations; each row must be answered by its capability with that value.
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

TEST(CourseRadiiHeatingInches, AnsweredWithTheCoursesOwnValues) {
  const Row rows[] = {
      // Inches abbreviated with a period: the width stays the width.
      {"A rectangular bar of magnesium oxide 0.25 in. wide and 0.125 in. thick is tested in three-point bending with "
       "the supports 2.0 in. apart. It fractures at a load of 100 lbf. Compute its flexural strength in psi.",
       "flexural_strength_rectangular_relation", "sigma_fs", 529517360.1153301},
      {"A rectangular specimen 0.5 in wide and 0.2 in thick is loaded in three-point bending with a support span of "
       "1.5 in. It fractures at a load of 250 lbf. What is its flexural strength?",
       "flexural_strength_rectangular_relation", "sigma_fs", 193915048.87036008},
      // The kelvin printed apart after the slash is under it.
      {"A 25 mm thick glass sheet has one face at 300 °C and the other at 100 °C; k = 1.7 W/m K. Heat flux?",
       "fourier_law_relation", "q", 13600.0},
      {"A 3 kg block with a specific heat of 450 J/kg K is heated by 100 °C. How much heat does it absorb?",
       "heat_required_relation", "Q", 135000.0},
  };
  ms::testing::expect_solved(rows, 1e-6);
}

TEST(CourseRadiiHeatingInches, WhatTheCourseLeavesOpenStaysUnanswered) {
  for (const char* question : {
           // A rise named, but the stress neither signed nor called compressive.
           "A bar held at both ends is stress free at 20 °C. After a temperature rise its stress is 172 MPa; E = 100 GPa, "
           "α = 20e-6 /°C. What temperature did it reach?",
           // Heated while held, the bar is compressed and the stress is stated by its size: left
           // open, since formulas for it drew the thermal-stress capability's own questions.
           "A brass rod is held rigid at both ends and is stress free at 20 °C. To what temperature may it be heated "
           "without exceeding a stress of 172 MPa? Take E = 100 GPa and α = 20 × 10^-6 (°C)^-1.",
           // A width in inches is still no thickness.
           "R_H = 7.3e-11 m3/C, I = 25 A, B = 0.2 T and the specimen is 0.6 in. wide. Hall voltage?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
