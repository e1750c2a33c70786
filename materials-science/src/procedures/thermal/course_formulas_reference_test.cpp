// The thermal course formulas against an independent transcription of the textbook equations
// (testdata/course_formulas_reference.py): python3 draws admissible points of the thermal
// stress between two temperatures, of the heat of a body of stated volume, of the heat of so
// many moles, of the rate of heat flow through a wall, of the thermal shock resistance of a
// brittle material and of the Debye cube law at one and at two temperatures, and the model,
// given all the other quantities of a point, solves for each one in turn and must give the
// drawn value back. The expansion of a bar between two temperatures and the Lorenz number of
// a metal are checked the same way.
#include <gtest/gtest.h>

#include "lib/testing/formula_reference.h"

namespace ms {
namespace {

constexpr const char* kFormulas[] = {
    "thermal_stress_temperatures_relation",
    "heat_required_volume_relation",
    "heat_from_moles_relation",
    "heat_flow_rate_relation",
    "thermal_shock_resistance_relation",
    "debye_cube_law_relation",
    "debye_cube_two_temperatures_relation",
    "linear_expansion_temperatures_relation",
    "lorenz_number_relation",
};

TEST(ThermalCourseFormulas, EachQuantitySolvedFromTheOthersMatchesTheTextbookEquation) {
  testing::expect_formulas_match_reference("materials-science/src/procedures/thermal/testdata/course_formulas_reference.py",
                                           kFormulas, 40);
}

}  // namespace
}  // namespace ms
