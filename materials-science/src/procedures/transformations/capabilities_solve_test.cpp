// The phase-transformation capabilities as a request reaches them: through solve with the
// built-in model (coercion, dispatch, check, answer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "procedures/testing/solve_helpers.h"

namespace ms {
namespace {

using testing::in;
using Case = testing::SolveCase;
using testing::expect_answers;

// The kelvin case can be followed by hand: 1337.15 - 1107.15 = 230 K, dGv = -1.16e9 * 230 /
// 1337.15 = -1.995e8 J/m^3, and r* = 2 * 0.132 / 1.995e8 = 1.323e-9 m.
TEST(TransformationsSolve, HomogeneousNucleation) {
  const std::string refused = "INVALID_INPUT: Critical nucleus radius and activation energy (homogeneous nucleation): ";
  // One message serves both temperature bounds, so 0 K and a temperature at or above Tm expect the
  // same text.
  const std::string below = refused + "the temperature must lie below the melting point (undercooled liquid).";
  auto melt = [](const char* gamma, const char* dHf, const char* Tm, const char* T) {
    return std::vector<zy::eng::GivenInput>{in("gamma", gamma), in("dHf", dHf), in("Tm", Tm), in("T", T)};
  };
  const std::string worked =
      "undercooling=230.0 K, dGv_MJ_m3=-199.528848671, r_star=1.32311694153e-9 m, r_star_nm=1.32311694153, "
      "dG_star=9.67963544278e-19 J, dG_star_eV=6.04155324536";
  // The Celsius pair 1064 and 834 is the kelvin pair plus 273.15, hence the same answer to the
  // last printed digit. The row with gamma = 0 and T = 2000 K breaks two rules and pins their
  // order: positivity is reported before undercooling.
  expect_answers({
      {"homogeneous_nucleation", melt("0.132 J/m^2", "1.16e9 J/m^3", "1337.15 K", "1107.15 K"), worked},
      // Celsius reaches the body in kelvin.
      {"homogeneous_nucleation", melt("0.132 J/m^2", "1.16e9 J/m^3", "1064 degC", "834 degC"), worked},
      {"homogeneous_nucleation", melt("0.132 J/m^2", "1.16e9 J/m^3", "1064 degC", "1100 degC"), below},
      {"homogeneous_nucleation", melt("0.132 J/m^2", "1.16e9 J/m^3", "1337.15 K", "1337.15 K"), below},
      {"homogeneous_nucleation", melt("0.132 J/m^2", "1.16e9 J/m^3", "1337.15 K", "0 K"), below},
      {"homogeneous_nucleation", melt("0 J/m^2", "1.16e9 J/m^3", "1337.15 K", "2000 K"),
       refused + "gamma, the latent heat and the melting temperature must be a positive number."},
      {"homogeneous_nucleation", {in("gamma", "0.132 J/m^2"), in("dHf", "1.16e9 J/m^3"), in("Tm", "1337.15 K")},
       "NEEDS_INPUT"},
  });
}

// The refusals follow the order of the checks in avrami_kinetics: lengths, times, fractions, the
// fit itself, its slope, then the target. Reordering those checks can change which message a
// doubly wrong input receives.
TEST(TransformationsSolve, AvramiKinetics) {
  const std::string refused = "INVALID_INPUT: Avrami (JMAK) transformation kinetics: ";
  // Two points fix the line exactly, hence r_squared = 1.0. The slope is (0.4759 + 1.4999) / ln 2
  // = 2.8505, where 0.4759 and -1.4999 are ln(-ln(1 - y)) at 0.8 and 0.2.
  const std::string fit = "n=2.85051290332, k=3.20367476866e-6, log10_k=-5.49435157915, t_half=74.4140787435, "
                          "r_squared=1.0";
  // A target only appends t_target to the unchanged fit. The single-point row expects a message
  // that names the input t and lacks the capability's title, unlike the refusals worded in the
  // procedure. Equal times leave the line without a slope, so they are refused as equal x values.
  expect_answers({
      {"avrami_kinetics", {in("t", "[50, 100]"), in("y", "[0.2, 0.8]")}, fit},
      {"avrami_kinetics", {in("t", "[50, 100]"), in("y", "[0.2, 0.8]"), in("y_target", "0.95")},
       fit + ", t_target=124.353990452"},
      {"avrami_kinetics", {in("t", "[50, 100]"), in("y", "[0.2, 1.2]")},
       refused + "every transformed fraction must lie between 0 and 1."},
      {"avrami_kinetics", {in("t", "[50, 100]"), in("y", "[0, 0.8]")},
       refused + "every transformed fraction must lie between 0 and 1."},
      {"avrami_kinetics", {in("t", "[50, 100]"), in("y", "[0.5, 1]")},
       refused + "every transformed fraction must lie between 0 and 1."},
      {"avrami_kinetics", {in("t", "[50, 100]"), in("y", "[0.5, 0.5]")},
       refused + "the transformed fraction must increase with time."},
      {"avrami_kinetics", {in("t", "[50, 100]"), in("y", "[0.8, 0.2]")},
       refused + "the transformed fraction must increase with time."},
      {"avrami_kinetics", {in("t", "[50, 100]"), in("y", "[0.2, 0.8]"), in("y_target", "1.402")},
       refused + "the target fraction must lie between 0 and 1."},
      {"avrami_kinetics", {in("t", "[0, 100]"), in("y", "[0.2, 0.8]")},
       refused + "every time must be a positive number."},
      {"avrami_kinetics", {in("t", "[50, 100, 150]"), in("y", "[0.2, 1.5]")},
       refused + "t and y must have the same length."},
      {"avrami_kinetics", {in("t", "[50, 50]"), in("y", "[0.2, 0.8]")},
       refused + "the x values must not all be equal."},
      {"avrami_kinetics", {in("t", "[50]"), in("y", "[0.2]")}, "INVALID_INPUT: t: needs at least 2 entries, got 1."},
      {"avrami_kinetics", {in("t", "[50, 100]")}, "NEEDS_INPUT"},
  });
}

// Times in another unit change only the time-bound outputs, not the exponent.
TEST(TransformationsSolve, AvramiExponentDoesNotDependOnTheTimeUnit) {
  // The lists are the same series in seconds and in minutes, passed as bare numbers. The factor 60
  // adds ln 60 to each ln t, which shifts the fitted line sideways and changes its intercept but
  // not its slope.
  const zy::eng::Answer seconds =
      testing::ask("avrami_kinetics", {in("t", "[60, 120, 300]"), in("y", "[0.1, 0.4, 0.9]")});
  const zy::eng::Answer minutes = testing::ask("avrami_kinetics", {in("t", "[1, 2, 5]"), in("y", "[0.1, 0.4, 0.9]")});
  // Asserted rather than expected, so that the test stops before it reads values from an answer
  // that was not solved.
  ASSERT_EQ(seconds.outcome, "SOLVED");
  ASSERT_EQ(minutes.outcome, "SOLVED");
  // The positions follow the output order of avrami_kinetics: 0 is n, 3 is t_half. Inserting an
  // output ahead of them would make these lines compare something else.
  EXPECT_NEAR(std::stod(seconds.values[0].value.text()), std::stod(minutes.values[0].value.text()), 1e-11);
  // The half time carries the unit of the input: about 2.56 in minutes against about 153.7 in
  // seconds.
  EXPECT_NEAR(std::stod(seconds.values[3].value.text()), 60 * std::stod(minutes.values[3].value.text()), 1e-7);
}

}  // namespace
}  // namespace ms
