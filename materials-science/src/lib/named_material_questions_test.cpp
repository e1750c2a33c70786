// Questions that name a material and leave its data to the program, asked by the words a
// book uses for the result: the material's own name, its phase letter included, is no
// word of another quantity.
#include <gtest/gtest.h>

#include "lib/testing/answered.h"

namespace {

using ms::testing::Answered;
using ms::testing::expect_answered;

// "γ" of "γ-iron" names the phase, not a strain or an angle another capability gives.
TEST(NamedMaterialQuestions, APhaseLetterIsPartOfTheMaterialsName) {
  const Answered answered[] = {
      {"APF of γ-iron?", "atomic_packing_factor", "apf", R"({"structure":"FCC"})"},
      {"What is the atomic packing factor of α-Fe?", "atomic_packing_factor", "apf", R"({"structure":"BCC"})"},
      {"Burgers vector of a dislocation in α-iron?", "burgers_vector", "b_nm", R"({"structure":"BCC","a":"2.87 Å"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// A question that names no result is read by its stated values alone: the data may complete
// the capability those values ask, never choose one they leave short ("R of gold ->?" asks
// the cell edge as readily as the density). Naming the result, or a word of the
// capability's name, still lets the data fill in.
TEST(NamedMaterialQuestions, DataCompletesNoCapabilityTheQuestionDoesNotName) {
  const char* const unnamed[] = {
      "a fcc Au R=1.44A ->?",
      "an fcc Ag R = 0.144 nm ->?",
  };
  for (const char* q : unnamed) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), q);
    EXPECT_FALSE(ms::testing::field(reply, "outcome") == "SOLVED" &&
                 ms::testing::field(reply, "capability") == "theoretical_density")
        << q << "\n  " << ms::testing::field(reply, "message");
  }
  const Answered answered[] = {
      {"density of a fcc Au R=1.44A?", "theoretical_density", "rho",
       R"({"structure":"FCC","R":"1.44 Å","A":"196.966569 g/mol"})"},
      {"What interplanar spacing reflects Cu Kα radiation at θ = 22°?", "bragg_spacing", "d_nm",
       R"({"theta":22.0,"lam":"1.5418710666666666 Å"})"},
      {"Where is the (110) reflection of tungsten with Mo Kα X-rays?", "cubic_reflection_angle", "two_theta_deg",
       R"({"h":1,"k":1,"l":0,"a":"3.16 Å","lam":"0.7107471 Å"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

}  // namespace
