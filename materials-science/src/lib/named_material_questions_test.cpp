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

}  // namespace
