// The course formulas of mechanical properties, strengthening, fatigue, creep, porous and
// bent ceramics, heat, slip and the point defects of metals and ionic crystals against an independent
// transcription of the textbook equations (testdata/course_formulas_reference.py): python3
// draws admissible points and computes each formula's left-hand side, and the model, given all
// the other quantities of a point, solves for each one in turn and must give the drawn value back.
#include <gtest/gtest.h>

#include "lib/testing/formula_reference.h"

namespace ms {
namespace {

constexpr const char* kFormulas[] = {
    "engineering_stress_radius_relation",
    "engineering_stress_round_relation",
    "engineering_stress_rectangular_relation",
    "engineering_stress_area_relation",
    "engineering_strain_relation",
    "strain_from_elongation_relation",
    "hookes_law_relation",
    "elastic_elongation_from_stress_relation",
    "shear_hookes_law_relation",
    "lateral_strain_relation",
    "percent_elongation_relation",
    "percent_elongation_change_relation",
    "reduction_in_area_relation",
    "reduction_in_area_diameters_relation",
    "true_strain_diameters_relation",
    "true_stress_instantaneous_diameter_relation",
    "yield_load_round_relation",
    "safe_load_round_relation",
    "diameter_change_round_relation",
    "hollomon_relation",
    "hollomon_two_states_relation",
    "hollomon_engineering_points_relation",
    "working_stress_relation",
    "brinell_hardness_relation",
    "vickers_hardness_relation",
    "brinell_hardness_with_force_relation",
    "vickers_hardness_with_force_relation",
    "vickers_hardness_two_diagonals_relation",
    "plastic_strain_after_unloading_relation",
    "elastic_recovery_relation",
    "tensile_strength_from_brinell_relation",
    "toughness_estimate_relation",
    "cold_work_relation",
    "cold_work_diameters_relation",
    "cold_work_thickness_relation",
    "grain_growth_relation",
    "fatigue_mean_stress_relation",
    "fatigue_stress_amplitude_relation",
    "fatigue_stress_range_relation",
    "fatigue_stress_ratio_relation",
    "basquin_relation",
    "creep_stress_dependence_relation",
    "creep_temperature_dependence_relation",
    "creep_rate_two_temperatures_relation",
    "porosity_modulus_relation",
    "porosity_strength_relation",
    "flexural_strength_rectangular_relation",
    "flexural_strength_circular_relation",
    "flexural_strength_circular_diameter_relation",
    "flexural_strength_four_point_rectangular_relation",
    "flexural_strength_four_point_circular_relation",
    "rotating_bending_stress_relation",
    "heat_required_relation",
    "fourier_law_relation",
    "crack_tip_stress_relation",
    "ionic_point_defects_relation",
    "ionic_defect_fraction_relation",
    "vacancy_fraction_relation",
    "vacancy_fraction_molar_relation",
    "schmid_factor_angles_relation",
    "ax_four_lattice_density_relation",
    "cscl_lattice_density_relation",
    "fluorite_lattice_density_relation",
};

TEST(CourseFormulas, EachQuantitySolvedFromTheOthersMatchesTheTextbookEquation) {
  testing::expect_formulas_match_reference("materials-science/src/procedures/mechanical/testdata/course_formulas_reference.py",
                                           kFormulas, 40);
}

}  // namespace
}  // namespace ms
