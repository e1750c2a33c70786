// Hardening, grain-size strengthening, slip and creep as a request reaches them: through
// solve with the built-in model (coercion, dispatch, check, answer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "procedures/testing/solve_helpers.h"

namespace ms {
namespace {

using testing::in;
using Case = testing::SolveCase;
using testing::expect_answers;

// Checks a straight-line fit of ln(stress) on ln(strain), whose slope is n and whose intercept is
// ln K. The refusals also fix the order of the checks: three strains against two stresses, one of
// them negative, must give the length message and not the sign message.
TEST(HardeningSolve, Hollomon) {
  const std::string refused = "INVALID_INPUT: Strain-hardening exponent and strength coefficient (Hollomon): ";
  // Two points fix the line exactly, so r_squared is 1. The slope is n = ln(470/415) / ln(0.2/0.1)
  // = 0.12445 / 0.69315 = 0.17955, and K = 415 / 0.1^n = 627.48 MPa.
  const char* worked = "n=0.179549420331, K_MPa=627.476574566, r_squared=1.0";
  // Equal stresses are a valid flat fit: n is 0, K is the common stress, and r_squared is expected
  // as 1.0 although the stresses have no scatter to explain. Equal strains are refused, because
  // the slope would divide by zero.
  expect_answers({
      {"strain_hardening_exponent", {in("true_strain", "[0.1, 0.2]"), in("true_stress", "[415, 470]")}, worked},
      // 1 ** n is 1: the stress at the target equals K.
      {"strain_hardening_exponent",
       {in("true_strain", "[0.1, 0.2]"), in("true_stress", "[415, 470]"), in("strain_target", "1")},
       std::string(worked) + ", stress_target_MPa=627.476574566"},
      {"strain_hardening_exponent",
       {in("true_strain", "[0.1, 0.2]"), in("true_stress", "[300, 300]")},
       "n=0.0, K_MPa=300.0, r_squared=1.0"},
      {"strain_hardening_exponent",
       {in("true_strain", "[0.1, -0.2]"), in("true_stress", "[415, 470]")},
       refused + "every true strain and stress (plastic region) must be a positive number."},
      {"strain_hardening_exponent",
       {in("true_strain", "[0.1, 0.2, -0.3]"), in("true_stress", "[415, 470]")},
       refused + "the two lists must have the same length."},
      {"strain_hardening_exponent",
       {in("true_strain", "[0.2, 0.2]"), in("true_stress", "[415, 470]")},
       refused + "the x values must not all be equal."},
      {"strain_hardening_exponent",
       {in("true_strain", "[0.1, 0.2]"), in("true_stress", "[415, 470]"), in("strain_target", "0")},
       refused + "the target strain must be a positive number."},
      // The data are refused before the target is looked at.
      {"strain_hardening_exponent",
       {in("true_strain", "[0.2, 0.2]"), in("true_stress", "[415, 470]"), in("strain_target", "-1")},
       refused + "the x values must not all be equal."},
  });
}

// Checks a line fit of yield stress on d^(-1/2). Only the diameters need to be positive and
// different from each other for the fit to exist.
TEST(HardeningSolve, HallPetch) {
  const std::string refused = "INVALID_INPUT: Hall-Petch grain-size strengthening: ";
  // Diameters 100 and 4 um give x = 0.1 and 0.5, so the slope is (350 - 150) / 0.4 = 500 and the
  // intercept is 150 - 500 * 0.1 = 100. One um^(1/2) is 1e-3 m^(1/2), which turns 500 into 0.5.
  const char* fit = "sigma0_MPa=100.0, k_MPa_sqrt_um=500.0, k_MPa_sqrt_m=0.5, r_squared=1.0";
  // The target of 25 um has x = 0.2, hence 100 + 500 * 0.2 = 200 MPa; without a target that field
  // is left out of the answer. Swapping the stresses gives a negative slope, -500 with intercept
  // 400, which is reported and not refused.
  expect_answers({
      {"hall_petch",
       {in("d_um", "[100, 4]"), in("yield_MPa", "[150, 350]"), in("d_target_um", "25")},
       std::string(fit) + ", yield_target_MPa=200.0"},
      {"hall_petch", {in("d_um", "[100, 4]"), in("yield_MPa", "[150, 350]")}, fit},
      {"hall_petch",
       {in("d_um", "[100, 4]"), in("yield_MPa", "[350, 150]")},
       "sigma0_MPa=400.0, k_MPa_sqrt_um=-500.0, k_MPa_sqrt_m=-0.5, r_squared=1.0"},
      {"hall_petch",
       {in("d_um", "[100, 100]"), in("yield_MPa", "[150, 350]")},
       refused + "the x values must not all be equal."},
      {"hall_petch",
       {in("d_um", "[100, 0]"), in("yield_MPa", "[150, 350]")},
       refused + "every grain diameter must be a positive number."},
      {"hall_petch",
       {in("d_um", "[100, 4]"), in("yield_MPa", "[150, 350]"), in("d_target_um", "-25")},
       refused + "the target grain diameter must be a positive number."},
  });
}

// Checks cos(phi) * cos(lambda) for one plane and direction, together with the angles, the
// optional stresses, and the numerical edges near 0 and 90 degrees.
TEST(SlipSolve, SchmidFactorOfOneSystem) {
  const std::string refused = "INVALID_INPUT: Resolved shear stress and Schmid factor of a slip system: ";
  const auto system = [](const char* load, const char* plane, const char* direction) {
    return std::vector<zy::eng::GivenInput>{in("load", load), in("plane", plane), in("direction", direction)};
  };
  // Takes the base list by value, so a shared list such as y_load can be extended in several cases
  // without one case's extra inputs leaking into the next.
  const auto with = [](std::vector<zy::eng::GivenInput> base, std::vector<zy::eng::GivenInput> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  // The load makes cos(phi) = 1/sqrt2 with the normal and cos(lambda) = 1/sqrt3 with the
  // direction, so the factor is 1/sqrt6 = 0.40825. At 52 MPa that resolves to 21.229 MPa, and a
  // critical stress of 30 MPa gives yield at 30 / 0.40825 = 73.485 MPa.
  const auto y_load = system("[0, 1, 0]", "[1, 1, 0]", "[-1, 1, 1]");
  // Load length must not matter, so [0, 2, 0] answers as [0, 1, 0] does, while a compressive
  // stress keeps its sign in tau_R_MPa. A zero factor is a valid answer until tau_crss is given;
  // then the yield stress would need a division by zero and the case is refused. Zero vectors are
  // reported in the order load, normal, direction. The two-entry load is refused under the input's
  // own name, so that expected text does not start with the shared prefix.
  expect_answers({
      {"schmid_factor", with(y_load, {in("sigma", "52 MPa")}),
       "schmid_factor=0.408248290464, phi_deg=45.0, lambda_deg=54.7356103172, tau_R_MPa=21.2289111041"},
      {"schmid_factor", with(y_load, {in("sigma", "52 MPa"), in("tau_crss", "30 MPa")}),
       "schmid_factor=0.408248290464, phi_deg=45.0, lambda_deg=54.7356103172, tau_R_MPa=21.2289111041, "
       "yield_MPa=73.4846922835"},
      {"schmid_factor", with(system("[0, 2, 0]", "[1, 1, 0]", "[-1, 1, 1]"), {in("sigma", "52 MPa")}),
       "schmid_factor=0.408248290464, phi_deg=45.0, lambda_deg=54.7356103172, tau_R_MPa=21.2289111041"},
      {"schmid_factor", system("[0, 1, 1]", "[1, 1, 0]", "[-1, 1, 1]"),
       "schmid_factor=0.408248290464, phi_deg=60.0, lambda_deg=35.2643896828"},
      {"schmid_factor", with(y_load, {in("sigma", "-52 MPa")}),
       "schmid_factor=0.408248290464, phi_deg=45.0, lambda_deg=54.7356103172, tau_R_MPa=-21.2289111041"},
      {"schmid_factor", system("[0, 1, 0]", "[1, 1, 0]", "[1, 1, 1]"),
       refused + "the slip direction must lie in the slip plane (h u + k v + l w = 0)."},
      {"schmid_factor", system("[0, 1, 0]", "[2, 1, 0]", "[-1, 1, 1]"),
       refused + "the slip direction must lie in the slip plane (h u + k v + l w = 0)."},
      // Off the plane by 1e-10 is inside the tolerance, and the factor is not snapped.
      {"schmid_factor", system("[0, 0, 1]", "[1, 1, 1]", "[1, -1, 1e-10]"),
       "schmid_factor=4.08248290464e-11, phi_deg=54.7356103172, lambda_deg=89.9999999959"},
      {"schmid_factor", system("[0, 0, 1]", "[1, 1, 1]", "[1, -1, 1e-8]"),
       refused + "the slip direction must lie in the slip plane (h u + k v + l w = 0)."},
      {"schmid_factor", with(system("[0, 0, 1]", "[1, 1, 1]", "[1, -1, 0]"), {in("sigma", "52 MPa")}),
       "schmid_factor=0.0, phi_deg=54.7356103172, lambda_deg=90.0, tau_R_MPa=0.0"},
      {"schmid_factor", with(system("[0, 0, 1]", "[1, 1, 1]", "[1, -1, 0]"), {in("tau_crss", "1 MPa")}),
       refused + "the Schmid factor is 0: this system never yields under this load."},
      // The two lengths sqrt2 x sqrt2 round above 2: the cosine 0.9999999999999998, whose
      // arccosine is 1.2e-6 degrees; the angle between the lines is 0.
      {"schmid_factor", with(system("[1, 1, 0]", "[1, 1, 0]", "[-1, 1, 1]"), {in("sigma", "52 MPa")}),
       "schmid_factor=0.0, phi_deg=0.0, lambda_deg=90.0, tau_R_MPa=0.0"},
      // A load nearly along the normal: every digit of the small angle (the arccosine gives
      // 0.0572957604166 and 5.72728773125e-6).
      {"schmid_factor", system("[1000, 1, 0]", "[1, 0, 0]", "[0, 1, 1]"),
       "schmid_factor=0.00070710607408, phi_deg=0.0572957604145, lambda_deg=89.9594857827"},
      {"schmid_factor", system("[10000000, 1, 0]", "[1, 0, 0]", "[0, 1, 1]"),
       "schmid_factor=7.07106781187e-8, phi_deg=5.72957795131e-6, lambda_deg=89.9999959486"},
      {"schmid_factor", system("[0, 0, 0]", "[0, 0, 0]", "[1, 1, 1]"),
       refused + "the loading direction must be a nonzero 3-vector."},
      {"schmid_factor", system("[0, 0, 1]", "[0, 0, 0]", "[0, 0, 0]"),
       refused + "the slip-plane normal must be a nonzero 3-vector."},
      {"schmid_factor", system("[0, 0, 1]", "[1, 1, 1]", "[0, 0, 0]"),
       refused + "the slip direction must be a nonzero 3-vector."},
      {"schmid_factor", with(y_load, {in("tau_crss", "0 MPa")}),
       refused + "the critical resolved shear stress must be a positive number."},
      {"schmid_factor", system("[0, 1]", "[1, 1, 0]", "[-1, 1, 1]"),
       "INVALID_INPUT: load: needs at least 3 entries, got 2."},
  });
}

// Checks the largest factor over 12 systems and how many of them tie for it. Symmetric loads share
// the maximum among several systems, such as 8 for [0, 0, 1], while [1, 2, 3] leaves a single one.
TEST(SlipSolve, LargestSchmidFactorOfACrystal) {
  const auto crystal = [](const char* structure, const char* load) {
    return std::vector<zy::eng::GivenInput>{in("structure", structure), in("load", load)};
  };
  // Fixes the structure to BCC and always passes tau_crss, so each accepted case also expects
  // yield_MPa, the critical stress divided by the largest factor.
  const auto held = [](const char* load, const char* tau) {
    return std::vector<zy::eng::GivenInput>{in("structure", "BCC"), in("load", load), in("tau_crss", tau)};
  };
  // For BCC under [1, 2, 3], plane (1, 0, 1) with direction [-1, 1, 1] gives (4 / sqrt28) * (4 /
  // sqrt42) = 0.46657, so 30 MPa yields at 30 / 0.46657 = 64.299 MPa. The structure name is
  // accepted in lower case, and a name outside the list is refused under the input's name.
  expect_answers({
      {"max_schmid_factor", crystal("FCC", "[0, 0, 1]"),
       "max_schmid_factor=0.408248290464, active_systems=8, systems=12"},
      {"max_schmid_factor", crystal("FCC", "[0, 0, 2]"),
       "max_schmid_factor=0.408248290464, active_systems=8, systems=12"},
      {"max_schmid_factor", crystal("FCC", "[1, 0, 1]"),
       "max_schmid_factor=0.408248290464, active_systems=4, systems=12"},
      {"max_schmid_factor", crystal("FCC", "[0, 1, 1]"),
       "max_schmid_factor=0.408248290464, active_systems=4, systems=12"},
      {"max_schmid_factor", crystal("fcc", "[1, 1, 1]"),
       "max_schmid_factor=0.272165526976, active_systems=6, systems=12"},
      {"max_schmid_factor", held("[1, 2, 3]", "30 MPa"),
       "max_schmid_factor=0.466569474816, active_systems=1, systems=12, yield_MPa=64.2991057481"},
      {"max_schmid_factor", held("[1, 2, 3]", "31 MPa"),
       "max_schmid_factor=0.466569474816, active_systems=1, systems=12, yield_MPa=66.442409273"},
      {"max_schmid_factor", held("[2, 2, 3]", "30 MPa"),
       "max_schmid_factor=0.360219079821, active_systems=2, systems=12, yield_MPa=83.2826512546"},
      {"max_schmid_factor", held("[1, 3, 3]", "30 MPa"),
       "max_schmid_factor=0.429735042594, active_systems=2, systems=12, yield_MPa=69.8104576693"},
      {"max_schmid_factor", held("[1, 2, 4]", "30 MPa"),
       "max_schmid_factor=0.4860098696, active_systems=1, systems=12, yield_MPa=61.7271415181"},
      {"max_schmid_factor", crystal("FCC", "[0, 0, 0]"),
       "INVALID_INPUT: Most favourable slip system of an FCC or BCC crystal: "
       "the loading direction must be a nonzero 3-vector."},
      {"max_schmid_factor", held("[1, 2, 3]", "-30 MPa"),
       "INVALID_INPUT: Most favourable slip system of an FCC or BCC crystal: "
       "the critical resolved shear stress must be a positive number."},
      {"max_schmid_factor", crystal("HCP", "[0, 0, 1]"), "INVALID_INPUT: structure: one of FCC, BCC; got 'HCP'."},
  });
  // The count of active systems is an int in the answer, not a float.
  const zy::eng::Answer a = testing::ask("max_schmid_factor", held("[1, 2, 3]", "30 MPa"));
  // Both assertions stop the test here, before values[1] is read from an answer that is refused or
  // too short.
  ASSERT_EQ(a.outcome, "SOLVED");
  ASSERT_GE(a.values.size(), 2u);
  EXPECT_TRUE(a.values[1].value.is_number());
  // The values keep the order of the answer text, so index 1 is active_systems. A float would be
  // written as 1.0.
  EXPECT_EQ(a.values[1].value.text(), "1");
}

// Checks a fit of ln(rate) on ln(stress) and 1/T at once. It has three unknowns, the constant, n
// and Q, which is why three points are the least accepted.
TEST(CreepSolve, StressExponentAndActivationEnergy) {
  const std::string refused = "INVALID_INPUT: Stress exponent and activation energy of steady-state creep: ";
  const auto creep = [](const char* stress, const char* T, const char* rate) {
    return std::vector<zy::eng::GivenInput>{in("stress_MPa", stress), in("T", T), in("rate", rate)};
  };
  // At 900 K doubling the stress multiplies the rate by 16 = 2^4, so n = 4. At 100 MPa going from
  // 900 to 1000 K multiplies it by 25, so Q = R ln(25) / (1/900 - 1/1000) = 240.87 kJ/mol.
  const char* rates = "[1e-7, 1.6e-6, 2.5e-6]";
  // Expected whenever the points cannot separate the two effects: one temperature, one stress, or
  // stress and temperature changing together, as in [100, 200, 200] with [900, 1000, 1000], where
  // only two distinct points remain.
  const std::string vary = refused + "the stresses and temperatures must both vary, and not in proportion.";
  expect_answers({
      {"creep_parameters_fit", creep("[100, 200, 100]", "[900, 900, 1000]", rates), "n=4.0, Q_kJmol=240.869004465"},
      {"creep_parameters_fit", creep("[100, 200, 100]", "[900, 900, 900]", rates), vary},
      {"creep_parameters_fit", creep("[100, 200, 300]", "[900, 900, 900]", rates), vary},
      {"creep_parameters_fit", creep("[100, 100, 100]", "[900, 950, 1000]", rates), vary},
      {"creep_parameters_fit", creep("[100, 200, 200]", "[900, 1000, 1000]", rates), vary},
      {"creep_parameters_fit", creep("[100, 200, 100]", "[900, 900, 1000]", "[1e-7, 1.6e-6, 2.5e-6, 3e-6]"),
       refused + "stress, T and rate must be lists of the same length (at least 3 points)."},
      // Any bad value is reported before the fit is tried.
      {"creep_parameters_fit", creep("[100, 100, 100]", "[900, 900, 0]", rates),
       refused + "every stress, temperature and creep rate must be a positive number."},
  });
}

// Checks LMP = T (C + log10 t) with t in hours, and its inversion for the rupture time at a second
// temperature.
TEST(CreepSolve, LarsonMiller) {
  const std::string refused = "INVALID_INPUT: Larson-Miller parameter (creep rupture): ";
  // Supplies the first temperature and time to every case that uses it. The last two cases spell
  // out their inputs because they need a zero or an absent t_r.
  const auto rupture = [](std::vector<zy::eng::GivenInput> more) {
    std::vector<zy::eng::GivenInput> all = {in("T", "1073 K"), in("t_r", "1000 h")};
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // Leaving C out gives the same answer as C = 20: 1073 * (20 + 3) = 24679. Both limits, 5 and 50,
  // are accepted and 4.99 is not. At T2 = 1000 K the exponent is 24.679 - 20 = 4.679, or 47753
  // hours. The limit case works because 24679 / 771.21875 is exactly 32, leaving 12; 771.2 K gives
  // slightly more. A missing t_r asks for input and is not a refusal.
  expect_answers({
      {"larson_miller_parameter", rupture({}), "LMP=24679.0, LMP_thousands=24.679, log10_t_hours=3.0"},
      {"larson_miller_parameter", rupture({in("C", "20"), in("T2", "1000 K")}),
       "LMP=24679.0, LMP_thousands=24.679, log10_t_hours=3.0, t_r2_hours=47752.9273658, log10_t2_hours=4.679"},
      {"larson_miller_parameter", rupture({in("C", "5")}), "LMP=8584.0, LMP_thousands=8.584, log10_t_hours=3.0"},
      {"larson_miller_parameter", rupture({in("C", "50")}), "LMP=56869.0, LMP_thousands=56.869, log10_t_hours=3.0"},
      {"larson_miller_parameter", rupture({in("C", "80")}),
       refused + "the Larson-Miller constant C must lie between 5 and 50 (typically 20)."},
      {"larson_miller_parameter", rupture({in("C", "4.99")}),
       refused + "the Larson-Miller constant C must lie between 5 and 50 (typically 20)."},
      // LMP/T2 - C exactly 12 is allowed; anything above is refused.
      {"larson_miller_parameter", rupture({in("T2", "771.21875 K")}),
       "LMP=24679.0, LMP_thousands=24.679, log10_t_hours=3.0, t_r2_hours=1000000000000.0, log10_t2_hours=12.0"},
      {"larson_miller_parameter", rupture({in("T2", "771.2 K")}),
       refused + "the rupture time at T2 exceeds 1e12 hours."},
      {"larson_miller_parameter", rupture({in("T2", "0 K")}),
       refused + "the second temperature must be a positive number."},
      {"larson_miller_parameter",
       {in("T", "1073 K"), in("t_r", "0 h")},
       refused + "the temperature and the rupture time must be a positive number."},
      {"larson_miller_parameter", {in("T", "1073 K")}, "NEEDS_INPUT"},
  });
}

// Checks the mean and the sample standard deviation, which divides by the count less one and so
// needs two entries.
TEST(VariabilitySolve, AverageAndStandardDeviation) {
  // In the first case the squared deviations from 63 add up to 28, and sqrt(28 / 6) = 2.1602;
  // dividing by 7 would give 2. Identical readings are valid and give s = 0.
  expect_answers({
      {"measured_value_statistics", {in("measurements", "[63, 61, 65, 66, 62, 64, 60]")}, "mean=63.0, s=2.16024689947"},
      {"measured_value_statistics", {in("measurements", "[471, 478, 480, 476, 475, 469]")},
       "mean=474.833333333, s=4.16733328001"},
      // Values either side of zero: the scatter is about the average, not about zero.
      {"measured_value_statistics", {in("measurements", "[-3.5, 0.0, 2.25]")}, "mean=-0.416666666667, s=2.89755644179"},
      {"measured_value_statistics", {in("measurements", "[5, 5, 5]")}, "mean=5.0, s=0.0"},
      {"measured_value_statistics", {in("measurements", "[250]")},
       "INVALID_INPUT: measurements: needs at least 2 entries, got 1."},
  });
}

}  // namespace
}  // namespace ms
