// The diffusion coefficient at two temperatures, and the times of two treatments that reach
// the same profile, against an independent transcription of the
// textbook equation (testdata/course_formulas_reference.py): python3 draws admissible points
// from D = D0 exp(-Q/RT) at two temperatures, and the model, given all the other quantities
// of a point, solves for each one in turn and must give the drawn value back.
#include <gtest/gtest.h>

#include "lib/testing/formula_reference.h"

namespace ms {
namespace {

constexpr const char* kFormulas[] = {
    "diffusion_two_temperatures_relation",
    "diffusion_time_two_temperatures_relation",
    "diffusion_equal_dt_relation",
};

TEST(DiffusionCourseFormulas, EachQuantitySolvedFromTheOthersMatchesTheTextbookEquation) {
  testing::expect_formulas_match_reference("materials-science/src/procedures/diffusion/testdata/course_formulas_reference.py",
                                           kFormulas, 40);
}

}  // namespace
}  // namespace ms
