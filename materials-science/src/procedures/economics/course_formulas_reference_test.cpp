// The material cost of a part against an independent transcription of the course equations
// (testdata/course_formulas_reference.py): python3 draws admissible points of C = m c and
// C = ρ V c, and the model, given all the other quantities of a point, solves for each one
// in turn and must give the drawn value back.
#include <gtest/gtest.h>

#include "lib/testing/formula_reference.h"

namespace ms {
namespace {

constexpr const char* kFormulas[] = {
    "material_cost_relation",
    "material_cost_from_volume_relation",
    "material_cost_round_bar_relation",
    "material_cost_plate_relation",
    "tensile_bar_cost_relation",
};

TEST(EconomicsCourseFormulas, EachQuantitySolvedFromTheOthersMatchesTheCourseEquation) {
  testing::expect_formulas_match_reference(
      "materials-science/src/procedures/economics/testdata/course_formulas_reference.py", kFormulas, 40);
}

}  // namespace
}  // namespace ms
