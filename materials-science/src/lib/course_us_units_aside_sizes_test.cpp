// Results a US course asks in its own units (psi√in., in.-lbf/in.³, ksi), shown in them beside
// the SI answer; a size or a density a problem states of its part in a sentence of its own,
// which a formula of stresses does not take; and a state said right after a value ("380 GPa
// when nonporous"). Values from python3 on the textbook equations, 1 psi = 6894.757293168362 Pa.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using namespace ms::testing;

TEST(CourseUsUnitsAsideSizes, AResultAskedInAnotherUnitIsShownInIt) {
  const InAskedUnit rows[] = {
      // sigma sqrt(pi a) with 40 ksi and a = 0.08 in.
      {"A steel plate fails at a stress of 40,000 psi when it contains a surface crack 0.08 in. long. Taking Y = 1.0, "
       "compute the plane-strain fracture toughness in psi√in.",
       20053.026197048002, "psi√in"},
      {"A steel plate fails at a stress of 40,000 psi when it contains a surface crack 0.08 in. long. Taking Y = 1.0, "
       "compute the plane-strain fracture toughness in ksi√in.",
       20.053026197048002, "ksi√in"},
      // sigma_y^2 / 2E, a capability's result in the unit its name spells.
      {"An aluminum alloy has a yield strength of 35,000 psi and a modulus of elasticity of 10 × 10⁶ psi. Compute the "
       "modulus of resilience in in.-lbf/in.³.",
       61.25, "in.-lbf/in.³"},
      {"An aluminum alloy has a yield strength of 35,000 psi and a modulus of elasticity of 10 × 10⁶ psi. Compute the "
       "modulus of resilience in in-lbf/in^3.",
       61.25, "in-lbf/in^3"},
      // 250 MPa / 2 in ksi.
      {"A bar with a yield strength of 250 MPa is used with a factor of safety of 2. What is the working stress in ksi?",
       18.129717216276152, "ksi"},
  };
  for (const InAskedUnit& row : rows) expect_in_asked_unit(row);
  // Asked in no unit, or in the unit the answer already has, the answer stands alone.
  for (const char* q : {"A steel plate fails at a stress of 276 MPa with a surface crack 2 mm long; Y = 1. What is "
                        "the plane-strain fracture toughness?",
                        "σ_y = 1030 MPa, factor of safety N = 2.0. σ_w in Pa?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    ASSERT_EQ(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
    EXPECT_EQ(reply.find("answer")->find("in_asked_unit"), nullptr) << q;
  }
}

TEST(CourseUsUnitsAsideSizes, ASizeStatedOfThePartIsNotNeededByAFormulaOfStresses) {
  const SolvedRow rows[] = {
      {"A fatigue test has a mean stress of 50 MPa and a stress amplitude of 225 MPa. The specimen is 12 mm in "
       "diameter. What is the maximum stress of the cycle?",
       "fatigue_maximum_stress_relation", "sigma_max", 275e6},
      {"A fatigue test has a mean stress of 50 MPa and a stress amplitude of 225 MPa. The specimen is 12 mm in "
       "diameter. What is the minimum stress of the cycle?",
       "fatigue_minimum_stress_relation", "sigma_min", -175e6},
      {"A steel has a yield strength of 310 MPa. Its density is 7.85 g/cm³. With a factor of safety of 2, what is "
       "the working stress?",
       "working_stress_relation", "sigma_w", 155e6},
  };
  for (const SolvedRow& row : rows) {
    expect_solved(row, 1e-9);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.question);
    const json::Value* not_needed = reply.find("not_needed");
    EXPECT_TRUE(not_needed && not_needed->size() == 1) << row.question << "\n  " << json::write_compact(reply);
  }
  // A size in the sentence of the other values, or a stress, a concentration or a
  // temperature alone in a sentence, may be the state the formula holds in: left unplaced.
  for (const char* q : {
           "A bar is deformed to a true stress of 500 MPa. Its original length is 50 mm and the final length 62 mm. What "
           "is the engineering strain?",
           "A fatigue test on a 12 mm diameter specimen has a mean stress of 50 MPa and a stress amplitude of 225 MPa, "
           "with a load of 20 kN. What is the maximum stress of the cycle?",
           "A steel has a yield strength of 310 MPa. The bar is 2 m long and weighs 5 kg. With a factor of safety of "
           "2, what is the working stress?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

TEST(CourseUsUnitsAsideSizes, AStateSaidAfterAValueIsItsOwn) {
  // The nonporous modulus is no porous one: once answered as E0 from E = 380 GPa.
  for (const char* q : {
           "Aluminum oxide has a modulus of elasticity of 380 GPa when nonporous. Estimate its modulus at 5 vol% "
           "porosity.",
           "A ceramic has a modulus of elasticity of 380 GPa when fully dense. Estimate its modulus at 5 vol% porosity.",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    if (field(reply, "outcome") == "SOLVED") {
      EXPECT_EQ(field(reply, "target"), "E") << q << "\n  " << json::write_compact(reply);
      EXPECT_NEAR(answered_value(reply), 380e9 * (1 - 1.9 * 0.05 + 0.9 * 0.05 * 0.05), 1e-3) << q;
    }
  }
  expect_solved({"When nonporous, a ceramic has a modulus of elasticity of 380 GPa. Estimate its modulus at 5 vol% "
                 "porosity.",
                 "porosity_modulus_relation", "E", 380e9 * (1 - 1.9 * 0.05 + 0.9 * 0.05 * 0.05)},
                1e-9);
}

}  // namespace
