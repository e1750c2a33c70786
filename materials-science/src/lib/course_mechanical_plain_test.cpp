// Mechanical questions a course states plainly: a compressive stress asked as its size, an
// area in square inches written with the abbreviation's period, a strain from a stated
// elongation where the rod's procedure lacks the load and the modulus it would take. Values
// from python3 with the stated decimals (1 lbf = 4.4482216152605 N, 1 in = 0.0254 m).
#include <gtest/gtest.h>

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

TEST(CourseMechanicalPlain, StatedPlainlyAndAnswered) {
  const SolvedRow rows[] = {
      // "in.²" is a square inch: never the diameter of a round bar read from "0.75 in".
      {"A bar with a cross-sectional area of 0.75 in.² carries 18,000 lbf in tension. Compute the stress in ksi.",
       "engineering_stress_area_relation", "sigma", 18000 * 4.4482216152605 / (0.75 * 0.0254 * 0.0254)},
      {"A bar with a cross-sectional area of 0.75 in.^2 carries 18,000 lbf in tension. Compute the stress in ksi.",
       "engineering_stress_area_relation", "sigma", 18000 * 4.4482216152605 / (0.75 * 0.0254 * 0.0254)},
      // A compressive stress asked is the size F/A of the compressive load.
      {"A rod 20 mm in diameter carries a compressive load of 40 kN. Compute the compressive stress.",
       "engineering_stress_round_relation", "sigma", 40e3 / (3.141592653589793 * 0.02 * 0.02 / 4)},
      {"A plate 25 mm wide and 6 mm thick carries a compressive force of 30 kN. What is the compressive stress?",
       "engineering_stress_rectangular_relation", "sigma", 200e6},
      {"A compressive load of 50 kN acts on a cross-sectional area of 400 mm². Compressive stress?",
       "engineering_stress_area_relation", "sigma", 125e6},
      // No load and no modulus is stated: the strain is the stated elongation over the length.
      {"A rod 120 mm long is stretched by 1.5 mm. What is the strain?", "strain_from_elongation_relation", "eps",
       0.0125},
  };
  for (const SolvedRow& row : rows) expect_solved(row, 1e-12);
}

// A factor of safety on the yield strength, the largest load a round bar carries without
// yielding, the true stress over the instantaneous diameter and the percent elongation from
// the elongation itself, each as a course words it.
TEST(CourseMechanicalPlain, YieldingTrueStressAndDuctility) {
  constexpr double pi = 3.141592653589793;
  const SolvedRow rows[] = {
      {"Allowable stress 140 MPa, yield strength 350 MPa. What is the factor of safety?", "working_stress_relation", "N",
       2.5},
      {"What allowable stress goes with a yield strength of 300 MPa and a safety factor of 2.5?",
       "working_stress_relation", "sigma_w", 120e6},
      // "without plastic deformation" names the load asked, no condition the formula cannot read.
      {"A cylindrical brass rod 10 mm in diameter has a yield strength of 345 MPa. What is the maximum load that may be "
       "applied to it without plastic deformation?",
       "yield_load_round_relation", "F", 345e6 * pi * 0.01 * 0.01 / 4},
      {"A steel rod having a yield strength of 415 MPa must support a tensile load of 30 kN without yielding. Compute "
       "the minimum diameter of the rod.",
       "yield_load_round_relation", "d0", 0.00959382159894697},
      {"During a tensile test the load is 40 kN when the diameter of the specimen has been reduced to 11.0 mm. What is "
       "the true stress at this point?",
       "true_stress_instantaneous_diameter_relation", "sigma_T", 4 * 40e3 / (pi * 0.011 * 0.011)},
      {"l0 = 50 mm, Δl = 12 mm. %EL = ?", "percent_elongation_change_relation", "EL", 0.24},
      // The stress asked of a load and a diameter is the engineering stress: no yield is said.
      {"A steel wire with a diameter of 1.6 mm carries a tensile load of 400 N. What is the tensile stress in the wire?",
       "engineering_stress_round_relation", "sigma", 4 * 400 / (pi * 0.0016 * 0.0016)},
  };
  for (const SolvedRow& row : rows) expect_solved(row, 1e-12);
}

TEST(CourseMechanicalPlain, AYieldStrengthBesideTheLoadIsNoYieldLoad) {
  for (const char* question : {
           // A yield strength beside a load and a diameter, the stress asked: the load is no yield load.
           "A rod 10 mm in diameter with a yield strength of 250 MPa carries 15 kN. What is the stress?",
           // No instantaneous diameter is said.
           "A rod 10 mm in diameter carries 15 kN. What is the true stress?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// A length reached is no elongation: where these are answered, it is with the change.
TEST(CourseMechanicalPlain, ALengthReachedIsNeverTheElongation) {
  const struct {
    const char* question;
    double value;
  } rows[] = {
      {"A rod that is 250 mm long is stretched elastically to a length of 250.42 mm. What is the engineering strain?",
       0.42 / 250},
      {"A 50 mm gauge length is 62 mm long after fracture. %EL?", 0.24},
      {"A 50 mm gauge length elongates to 62 mm. %EL?", 0.24},
      {"A 50 mm gauge length reaches a length of 62 mm at fracture. %EL?", 0.24},
  };
  for (const auto& row : rows) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.question);
    if (field(reply, "outcome") == "SOLVED") {
      EXPECT_NEAR(ms::testing::answered_value(reply), row.value, 1e-9 * row.value) << row.question;
    }
  }
}

TEST(CourseMechanicalPlain, LeftToTheProcedureThatLacksOneValue) {
  // The rod's elongation lacks only the modulus, which copper's data leaves disputed; no
  // formula answers in the procedure's place.
  for (const char* question : {
           "A copper wire 1.5 mm in diameter and 2 m long supports a load of 150 N. Find the elongation of the wire.",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
