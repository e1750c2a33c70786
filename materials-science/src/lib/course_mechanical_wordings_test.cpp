// Mechanical and statistics problems worded as a course words them, beside wordings that once
// drew a value for another quantity: the size after a change read as the change, an allowable
// stress read as a true stress, and a modulus of elasticity read as a shear modulus. Values
// from python3 (math, statistics) on the textbook equations.
#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using namespace ms::testing;

TEST(CourseMechanicalWordings, BrinellTestsWordedByBallIndenterAndImpression) {
  // The ball's description holds "diameter": a question that says "diameter" of both sizes
  // names no quantity of another formula.
  const SolvedRow rows[] = {
      {"A Brinell test with a 10 mm ball under a 3000 kg load leaves an impression 4.0 mm in diameter. Calculate "
       "the Brinell hardness number.",
       "brinell_hardness_relation", "HB", 228.7671434106713},
      {"A 10 mm diameter ball under 3000 kg leaves an indentation of 3.8 mm diameter. What is the Brinell hardness?",
       "brinell_hardness_relation", "HB", 254.60203437150707},
      {"A 10-mm-diameter indenter under a load of 500 kg produced an indentation 1.62 mm in diameter. Compute the "
       "Brinell hardness.",
       "brinell_hardness_relation", "HB", 240.97513337830298},
  };
  expect_solved(rows);
}

TEST(CourseMechanicalWordings, TrueStrainFromTheOriginalAndInstantaneousDiameters) {
  const SolvedRow rows[] = {
      {"A round specimen with an original diameter of 12.8 mm has an instantaneous diameter of 10.7 mm; what is the "
       "true strain?",
       "true_strain_diameters_relation", "eps_T", 0.35840285891542223},
      {"d0 = 10 mm, d_i = 8 mm. ε_T = ?", "true_strain_diameters_relation", "eps_T", 0.44628710262841953},
  };
  expect_solved(rows);
  // A diameter that no word makes the one reached is no instantaneous diameter: a rod's own
  // diameter under a load gives its engineering stress, not a true one.
  const json::Value reply =
      ask::ask_question(ms::builtin_model(), "A 12 mm diameter rod carries a load of 20 kN. What is the stress?");
  EXPECT_EQ(field(reply, "capability"), "engineering_stress_round_relation") << json::write_compact(reply);
}

TEST(CourseMechanicalWordings, EngineeringStressOverAStatedArea) {
  // 12,000 lbf over 0.50 in^2 is 24 ksi: 53378.659383125996 N / 3.2258e-4 m^2.
  const SolvedRow rows[] = {
      {"A bar having a cross-sectional area of 0.50 in^2 carries a tensile load of 12,000 lbf. Compute the engineering "
       "stress in ksi.",
       "engineering_stress_area_relation", "sigma", 53378.659383125996 / 3.2258e-4},
      {"F = 15 kN, A0 = 50 mm². σ = ?", "engineering_stress_area_relation", "sigma", 3e8},
      {"What cross-sectional area keeps the stress under a 40 kN load at 200 MPa?", "engineering_stress_area_relation",
       "A0", 2e-4},
  };
  expect_solved(rows);
  // The area of the section says nothing of a true stress, taken over the area reached.
  const json::Value reply = ask::ask_question(ms::builtin_model(),
                                              "A bar with a cross-sectional area of 80 mm^2 carries 20 kN. What is the true stress?");
  EXPECT_NE(field(reply, "outcome"), "SOLVED") << json::write_compact(reply);
}

TEST(CourseMechanicalWordings, PoissonsRatioFromTheModulusOfElasticityAndTheShearModulus) {
  // "modulus of elasticity" names E as "shear modulus" names G, in either order.
  const SolvedRow rows[] = {
      {"A metal alloy has a modulus of elasticity of 110 GPa and a shear modulus of 41 GPa. Compute its Poisson's "
       "ratio.",
       "shear_modulus_relation", "nu", 0.3414634146341464},
      {"An alloy has a shear modulus of 26 GPa and a modulus of elasticity of 69 GPa. What is Poisson's ratio?",
       "shear_modulus_relation", "nu", 0.32692307692307687},
  };
  expect_solved(rows);
}

TEST(CourseStatisticsWordings, TheMeanAskedByItsSymbolOrItsWord) {
  const SolvedRow rows[] = {
      {"Data (MPa): 300, 310, 305, 298, 312. x̄ = ?", "measured_value_statistics", "mean", 305.0},
      {"Data: 300, 310, 305, 298, 312 MPa. x̄ = ?", "measured_value_statistics", "mean", 305.0},
      {"Data (MPa): 300, 310, 305, 298, 312. mean = ?", "measured_value_statistics", "mean", 305.0},
      {"The hardness of a steel bar was measured at five places: 212, 218, 209, 215 and 211 HB. What is the mean "
       "hardness?",
       "measured_value_statistics", "mean", 213.0},
      {"Hardness readings: 212, 218, 209, 215 HB. s = ?", "measured_value_statistics", "s", 3.872983346207417},
  };
  expect_solved(rows);
}

TEST(CourseMechanicalWordings, AnotherQuantityThanTheCapabilityGivesIsLeftUnanswered) {
  for (const char* question : {
           // The length and diameter after loading, not their changes.
           "A steel rod (E = 207 GPa) 100 mm long and 12 mm in diameter carries 30 kN. What is the new length of the "
           "rod?",
           "A copper rod 12 mm in diameter and 400 mm long carries 10 kN in tension (E = 110 GPa, nu = 0.34). What is "
           "its diameter under load?",
           "A steel bar 50 mm long (E = 200 GPa) is loaded elastically to 300 MPa. What is its final length?",
           // A working stress with a factor of safety; the 3 is no engineering strain.
           "An alloy with a tensile strength of 450 MPa is used with a safety factor of 3 on the tensile strength. "
           "What is the allowable stress?",
           // A modulus of elasticity is no shear modulus, asked or stated.
           "What is the modulus of elasticity of brass?",
           "A specimen of an alloy with an elastic modulus of 72 GPa has a stress of 180 MPa. What is its shear "
           "strain?",
           "A metal with a modulus of elasticity of 200 GPa is sheared by a stress of 100 MPa. What shear strain "
           "results?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
  // Without a word of shear, a stress and a modulus of elasticity are no shear stress and
  // shear modulus, whatever the reply does with them.
  const json::Value reply = ask::ask_question(
      ms::builtin_model(), "A specimen of an alloy with an elastic modulus of 72 GPa has a stress of 180 MPa. What is its strain?");
  EXPECT_NE(field(reply, "capability"), "shear_hookes_law_relation") << json::write_compact(reply);
}

}  // namespace
