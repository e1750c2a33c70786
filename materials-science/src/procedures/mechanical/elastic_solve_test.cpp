// The elastic and tensile-curve capabilities as a request reaches them: through solve with
// the built-in model (coercion, dispatch, check, answer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "procedures/testing/solve_helpers.h"

namespace ms {
namespace {

using testing::in;
using Case = testing::SolveCase;
using testing::expect_answers;

// Bare stress numbers count as MPa here, so a rise of 400 over a strain of 0.002 is a slope of
// 200000 MPa, or 200 GPa. In the four-point case the means are 0.0015 and 308.5, and the centred
// sums 1.03 and 5e-6 give a slope of 206000 MPa and an intercept of 308.5 - 309 = -0.5.
TEST(ElasticSolve, YoungsModulusFromData) {
  const std::string refused = "INVALID_INPUT: Young's modulus from elastic stress-strain data: ";
  // A falling and a flat stress share one message, as neither slope is positive. The strains 1e-13
  // and 2e-13 differ yet are refused as equal, which pins a tolerance on their spread. The
  // single-entry case has a message of another form, naming the input and its minimum count
  // instead of the capability.
  expect_answers({
      // The fitted intercept, about -2.84e-14 MPa, is snapped to 0.0.
      {"youngs_modulus_from_data",
       {in("strain", "[0, 0.001, 0.002]"), in("stress", "[0, 200, 400]")},
       "E_GPa=200.0, E=200000000000.0 Pa, intercept_MPa=0.0, r_squared=1.0"},
      {"youngs_modulus_from_data",
       {in("strain", "[0, 0.001, 0.002, 0.003]"), in("stress", "[0, 205, 411, 618]")},
       "E_GPa=206.0, E=206000000000.0 Pa, intercept_MPa=-0.5, r_squared=0.999995287043"},
      {"youngs_modulus_from_data",
       {in("strain", "[0, 0.001, 0.002]"), in("stress", "[0, 200]")},
       refused + "strain and stress must have the same length."},
      {"youngs_modulus_from_data",
       {in("strain", "[0, 0.001, 0.002]"), in("stress", "[400, 200, 0]")},
       refused + "stress must rise with strain in the elastic region."},
      {"youngs_modulus_from_data",
       {in("strain", "[0, 0.001, 0.002]"), in("stress", "[300, 300, 300]")},
       refused + "stress must rise with strain in the elastic region."},
      {"youngs_modulus_from_data",
       {in("strain", "[0.001, 0.001]"), in("stress", "[100, 200]")},
       refused + "the x values must not all be equal."},
      {"youngs_modulus_from_data",
       {in("strain", "[1e-13, 2e-13]"), in("stress", "[100, 200]")},
       refused + "the x values must not all be equal."},
      {"youngs_modulus_from_data",
       {in("strain", "[0.001]"), in("stress", "[100]")},
       "INVALID_INPUT: strain: needs at least 2 entries, got 1."},
  });
}

// For E = 200 GPa and nu = 0.3 the expected values follow from G = E/(2(1 + nu)) = 200/2.6, K =
// E/(3(1 - 2 nu)) = 200/1.2 and lame = E nu/((1 + nu)(1 - 2 nu)) = 60/0.52. Both ends of the range
// of nu are refused because 0.5 makes 1 - 2 nu zero and -1 makes 1 + nu zero.
TEST(ElasticSolve, IsotropicConstantsAndRod) {
  const std::string constants =
      "INVALID_INPUT: Shear modulus, bulk modulus and Lame constant from E and Poisson's ratio: ";
  // The procedure's own error text has neither this prefix nor a closing full stop; the answer
  // carries both, so the expected strings contain them.
  const std::string rod = "INVALID_INPUT: Elastic elongation and diameter change of a rod in tension: ";
  // Leaves nu out, so that a case built on this list has to supply its own.
  const std::vector<zy::eng::GivenInput> rod_inputs = {in("F", "15000 N"), in("d0", "0.01 m"), in("l0", "0.3 m"),
                                                       in("E", "1.1e11 Pa")};
  // Extends a copy of the base list, so the inputs added for one case do not leak into the next.
  auto rod_with = [&](std::vector<zy::eng::GivenInput> more) {
    std::vector<zy::eng::GivenInput> all = rod_inputs;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // In the first rod case the area is 7.854e-5 m^2, so the stress is 190.99 MPa, the strain
  // 0.001736 and the elongation 0.001736 x 300 mm = 0.521 mm. The case with d0 = 0 and nu = 0.7
  // breaks two rules and expects the message about d0, which fixes the order of the checks. In the
  // last case the 0.003 mm diameter gives a lateral strain near -4959, far past the limit of -1.
  expect_answers({
      {"isotropic_elastic_constants",
       {in("E", "2e11 Pa"), in("nu", "0.3")},
       "G=76923076923.1 Pa, G_GPa=76.9230769231, K=166666666667.0 Pa, K_GPa=166.666666667, lame_GPa=115.384615385"},
      {"isotropic_elastic_constants",
       {in("E", "2e11 Pa"), in("nu", "0.0")},
       "G=100000000000.0 Pa, G_GPa=100.0, K=66666666666.7 Pa, K_GPa=66.6666666667, lame_GPa=0.0"},
      {"isotropic_elastic_constants",
       {in("E", "200 GPa"), in("nu", "0.5")},
       constants + "Poisson's ratio must lie between -1 and 0.5."},
      {"isotropic_elastic_constants",
       {in("E", "200 GPa"), in("nu", "-1")},
       constants + "Poisson's ratio must lie between -1 and 0.5."},
      {"isotropic_elastic_constants",
       {in("E", "0 GPa"), in("nu", "0.3")},
       constants + "Young's modulus must be a positive number."},
      {"elastic_deformation_of_a_rod", rod_with({in("nu", "0.34")}),
       "stress_MPa=190.98593171, axial_strain=0.00173623574282, elongation_mm=0.520870722846, "
       "lateral_strain=-0.000590320152559, diameter_change_um=-5.90320152559"},
      // (-0.0) x strain is a negative zero; the finishing writes it as 0.0.
      {"elastic_deformation_of_a_rod", rod_with({in("nu", "0.0")}),
       "stress_MPa=190.98593171, axial_strain=0.00173623574282, elongation_mm=0.520870722846, "
       "lateral_strain=0.0, diameter_change_um=0.0"},
      {"elastic_deformation_of_a_rod",
       {in("F", "15 kN"), in("d0", "10 mm"), in("l0", "300 mm"), in("E", "110 GPa"), in("nu", "0.7")},
       rod + "Poisson's ratio must lie between -1 and 0.5."},
      {"elastic_deformation_of_a_rod",
       {in("F", "15 kN"), in("d0", "0 mm"), in("l0", "300 mm"), in("E", "110 GPa"), in("nu", "0.7")},
       rod + "F, d0, l0 and E must be a positive number."},
      {"elastic_deformation_of_a_rod", {in("F", "15 kN"), in("d0", "10 mm")}, "NEEDS_INPUT"},
      // A change of diameter taken for the diameter: the rod would contract past nothing.
      {"elastic_deformation_of_a_rod",
       {in("F", "10 kN"), in("d0", "0.003 mm"), in("l0", "300 mm"), in("E", "97 GPa"), in("nu", "0.34")},
       rod + "the lateral contraction would reach the whole diameter, which no elastic deformation does."},
  });
}

// True stress is stress x (1 + strain) and true strain is ln(1 + strain): 400 MPa at 0.2 gives 480
// MPa and ln 1.2 = 0.1823. A strain of -1 or less leaves the logarithm without a positive argument
// and is refused, while a negative stress is accepted and keeps its sign.
TEST(ElasticSolve, TrueStressAndThermalStress) {
  const std::string true_values = "INVALID_INPUT: True stress and true strain from engineering values: ";
  const std::string thermal = "INVALID_INPUT: Thermal stress in a constrained body: ";
  // The product E alpha dT is -161 MPa here. Cooling a held body puts it in tension, so the
  // expected stresses built on this list are positive.
  const std::vector<zy::eng::GivenInput> aluminium = {in("E", "7e10 Pa"), in("alpha", "2.3e-5 1/K"),
                                                      in("dT", "-100 K")};
  auto held = [&](std::vector<zy::eng::GivenInput> more) {
    std::vector<zy::eng::GivenInput> all = aluminium;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // The thermal stress is -E alpha dT, divided by 1 - nu for a biaxial constraint and by 1 - 2 nu
  // for a triaxial one: 161/0.67 = 240.3 and 161/0.34 = 473.5 MPa. The uniaxial case accepts nu =
  // 0.7 and still gives 161, so nu plays no part there. A dT of 0 is a valid input with zero
  // stress, whereas alpha = 0 is refused.
  expect_answers({
      {"true_stress_and_strain",
       {in("stress", "4e8 Pa"), in("strain", "0.2")},
       "true_stress=480000000.0 Pa, true_stress_MPa=480.0, true_strain=0.182321556794"},
      {"true_stress_and_strain",
       {in("stress", "4e8 Pa"), in("strain", "0")},
       "true_stress=400000000.0 Pa, true_stress_MPa=400.0, true_strain=0.0"},
      {"true_stress_and_strain",
       {in("stress", "4e8 Pa"), in("strain", "-0.5")},
       "true_stress=200000000.0 Pa, true_stress_MPa=200.0, true_strain=-0.69314718056"},
      {"true_stress_and_strain",
       {in("stress", "-4e8 Pa"), in("strain", "0.2")},
       "true_stress=-480000000.0 Pa, true_stress_MPa=-480.0, true_strain=0.182321556794"},
      {"true_stress_and_strain",
       {in("stress", "400 MPa"), in("strain", "-1")},
       true_values + "the engineering strain must exceed -1."},
      {"true_stress_and_strain",
       {in("stress", "400 MPa"), in("strain", "-2")},
       true_values + "the engineering strain must exceed -1."},
      {"thermal_stress",
       {in("E", "9.7e10 Pa"), in("alpha", "2e-5 1/K"), in("dT", "60 K")},
       "stress=-116400000.0 Pa, stress_MPa=-116.4"},
      {"thermal_stress", held({in("constraint", "biaxial"), in("nu", "0.33")}),
       "stress=240298507.463 Pa, stress_MPa=240.298507463"},
      {"thermal_stress", held({in("constraint", "triaxial"), in("nu", "0.33")}),
       "stress=473529411.765 Pa, stress_MPa=473.529411765"},
      // nu is optional, so the engine does not ask for it: the body refuses.
      {"thermal_stress", held({in("constraint", "biaxial")}),
       thermal + "Poisson's ratio is needed for a biaxial or triaxial constraint."},
      {"thermal_stress", held({in("constraint", "triaxial"), in("nu", "0.5")}),
       thermal + "Poisson's ratio must lie between -1 and 0.5."},
      {"thermal_stress", held({in("constraint", "uniaxial"), in("nu", "0.7")}),
       "stress=161000000.0 Pa, stress_MPa=161.0"},
      {"thermal_stress",
       {in("E", "9.7e10 Pa"), in("alpha", "2e-5 1/K"), in("dT", "0 K")},
       "stress=0.0 Pa, stress_MPa=0.0"},
      {"thermal_stress",
       {in("E", "9.7e10 Pa"), in("alpha", "0 1/K"), in("dT", "60 K")},
       thermal + "E and alpha must be a positive number."},
  });
}

// Resilience is sy^2/(2E): (4.15e8)^2 / 4.14e11 = 416002 J/m^3, with sy/E = 0.0020 as the yield
// strain. Toughness is the trapezoidal area: 0.4 + 21.6 + 25.5 + 25 = 72.5 MJ/m^3 for the
// five-point curve, whose uts_MPa is the largest stress, 520, and not the last one, 480.
TEST(TensileCurveSolve, ResilienceAndToughness) {
  const std::string resilience = "INVALID_INPUT: Modulus of resilience: ";
  const std::string toughness = "INVALID_INPUT: Toughness (area under the stress-strain curve): ";
  // A repeated strain adds a strip of zero width, so the curve with 0.1 twice gives 5 + 0 + 20 =
  // 25; a strain that goes back is refused. Stresses below zero are accepted and make the area
  // negative: a mean of -30 over 0.1 is -3.
  expect_answers({
      {"modulus_of_resilience",
       {in("sy", "4.15e8 Pa"), in("E", "2.07e11 Pa")},
       "Ur=416002.415459 J/m^3, Ur_MJ_m3=0.416002415459, yield_strain=0.00200483091787"},
      {"modulus_of_resilience",
       {in("sy", "0 Pa"), in("E", "2.07e11 Pa")},
       resilience + "the yield strength and Young's modulus must be a positive number."},
      {"modulus_of_resilience",
       {in("sy", "415 MPa"), in("E", "-1 GPa")},
       resilience + "the yield strength and Young's modulus must be a positive number."},
      {"modulus_of_resilience", {in("sy", "415 MPa")}, "NEEDS_INPUT"},
      {"tensile_toughness",
       {in("strain", "[0, 0.002, 0.05, 0.1, 0.15]"), in("stress", "[0, 400, 500, 520, 480]")},
       "toughness_MJ_m3=72.5, toughness=72500000.0 J/m^3, uts_MPa=520.0, fracture_strain=0.15"},
      {"tensile_toughness",
       {in("strain", "[0, 0.1, 0.1, 0.2]"), in("stress", "[0, 100, 200, 200]")},
       "toughness_MJ_m3=25.0, toughness=25000000.0 J/m^3, uts_MPa=200.0, fracture_strain=0.2"},
      {"tensile_toughness",
       {in("strain", "[0, 0.1]"), in("stress", "[-50, -10]")},
       "toughness_MJ_m3=-3.0, toughness=-3000000.0 J/m^3, uts_MPa=-10.0, fracture_strain=0.1"},
      {"tensile_toughness",
       {in("strain", "[0, 0.1, 0.05]"), in("stress", "[0, 400, 500]")},
       toughness + "strains must not decrease."},
      {"tensile_toughness",
       {in("strain", "[0, 0.1, 0.2]"), in("stress", "[0, 400]")},
       toughness + "strain and stress must be lists of the same length (at least 2 points)."},
  });
}

// The yield point is where the height of the curve above the offset line, stress - E (strain -
// offset), falls to zero, found by linear interpolation inside one segment. With E = 200000 MPa
// and heights of 120 and -240 at the ends of the third segment, t = 120/360, so the stress is 520
// + 40/3 = 533.33 and the strain 0.004 + 0.002/3.
TEST(TensileCurveSolve, OffsetYieldStrength) {
  const std::string refused = "INVALID_INPUT: 0.2 % offset yield strength from a stress-strain curve: ";
  // A null offset leaves the input out altogether, so that case exercises the default, which the
  // expected result shows to be 0.002.
  const auto curve = [](const char* offset) {
    std::vector<zy::eng::GivenInput> inputs = {in("strain", "[0, 0.002, 0.004, 0.006, 0.008]"),
                                               in("stress", "[0, 400, 520, 560, 580]"), in("E", "2e11 Pa")};
    if (offset != nullptr) inputs.push_back(in("offset", offset));
    return inputs;
  };
  // An offset of 0.001 lowers the heights to 200, 200 and -80, which moves the crossing to the
  // second segment: t = 200/280 and the stress is 400 + 120 x 5/7 = 485.71. Both limits of the
  // offset are exclusive. Purely elastic data keep a constant height of 400 and never cross, and a
  // curve whose first point has height 0 does not count as starting above the line.
  expect_answers({
      // Heights 400, 400, 120, -240, -620: the third segment, t = 1/3.
      {"offset_yield_strength", curve(nullptr), "yield_MPa=533.333333333, yield_strain=0.00466666666667"},
      {"offset_yield_strength", curve("0.001"), "yield_MPa=485.714285714, yield_strain=0.00342857142857"},
      {"offset_yield_strength", curve("0"), refused + "the offset must lie between 0 and 0.05."},
      {"offset_yield_strength", curve("0.05"), refused + "the offset must lie between 0 and 0.05."},
      {"offset_yield_strength",
       {in("strain", "[0, 0.001, 0.002]"), in("stress", "[0, 200, 400]"), in("E", "200 GPa")},
       refused + "the curve never crosses the offset line: the data end before yielding."},
      // A point exactly on the line ends the search there (t = 1).
      {"offset_yield_strength",
       {in("strain", "[0, 0.001, 0.002]"), in("stress", "[0, 300, 0]"), in("E", "2e11 Pa")},
       "yield_MPa=0.0, yield_strain=0.002"},
      {"offset_yield_strength",
       {in("strain", "[0.002, 0.004, 0.006]"), in("stress", "[0, 100, 200]"), in("E", "2e11 Pa")},
       refused + "the curve must start above the offset line."},
      // A segment far steeper than the line (a stress of 1e300 beside 560) is crossed within
      // 5e-301 of its far end: interpolated from that end, not cancelled to 0 from the near one.
      {"offset_yield_strength",
       {in("strain", "[0, 0.002, 0.004, 0.006, 0.008]"), in("stress", "[0, 400, 1e300, 560, 580]"),
        in("E", "2e11 Pa")},
       "yield_MPa=800.0, yield_strain=0.006"},
      // Rules in order: the strains before the offset, E before the offset.
      {"offset_yield_strength",
       {in("strain", "[0, 0.002, 0.002]"), in("stress", "[0, 400, 520]"), in("E", "2e11 Pa"), in("offset", "0.07")},
       refused + "strains must increase strictly."},
      {"offset_yield_strength",
       {in("strain", "[0, 0.002, 0.004]"), in("stress", "[0, 400, 520]"), in("E", "0 Pa"), in("offset", "0.07")},
       refused + "Young's modulus must be a positive number."},
      {"offset_yield_strength",
       {in("strain", "[0, 0.002]"), in("stress", "[0, 400]"), in("E", "2e11 Pa")},
       "INVALID_INPUT: strain: needs at least 3 entries, got 2."},
  });
}

}  // namespace
}  // namespace ms
