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
