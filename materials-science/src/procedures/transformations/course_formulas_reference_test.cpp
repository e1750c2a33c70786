// The course formulas of transformation kinetics against an independent transcription of the
// textbook equations (testdata/course_formulas_reference.py): python3 draws admissible points
// of the Avrami equation, of r = A exp(-Q/RT) at two temperatures and of grain growth over two
// anneals, and the model, given all the other quantities of a point, solves for each one in turn
// and must give the drawn value back.
#include <gtest/gtest.h>

#include "lib/testing/formula_reference.h"

namespace ms {
namespace {

constexpr const char* kFormulas[] = {
    "avrami_rate_constant_relation",
    "avrami_rate_from_one_point_relation",
    "transformation_rate_two_temperatures_relation",
    "transformation_half_time_two_temperatures_relation",
    "grain_growth_two_anneals_relation",
    "avrami_half_time_from_constant_relation",
    "avrami_second_time_relation",
};

TEST(TransformationCourseFormulas, EachQuantitySolvedFromTheOthersMatchesTheTextbookEquation) {
  testing::expect_formulas_match_reference("materials-science/src/procedures/transformations/testdata/course_formulas_reference.py",
                                           kFormulas, 40);
}

}  // namespace
}  // namespace ms
