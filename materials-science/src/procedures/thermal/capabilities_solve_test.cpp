// The thermal capabilities as a request reaches them: through solve with the built-in
// model (coercion, dispatch, check, answer).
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

// An INTERNAL_ERROR message is the engine\'s own: only the outcome matters here.
void expect_answers_with_errors(const std::vector<Case>& cases) {
  testing::expect_answers(cases, {"NEEDS_INPUT", "INTERNAL_ERROR"});
}

TEST(ThermalSolve, WorkedExamples) {
  expect_answers_with_errors({
      {"linear_thermal_expansion",
       {in("alpha", "1.7e-05 1/K"), in("L0", "0.5 m"), in("dT", "100 K")},
       "dL=0.00085 m, dL_mm=0.85, L=0.50085 m, strain=0.0017"},
      {"volumetric_thermal_expansion",
       {in("alpha", "1.7e-05 1/K"), in("V0", "0.001 m^3"), in("dT", "100 K")},
       "beta=0.000051 1/K, dV=5.1e-6 m^3, dV_cm3=5.1, V=0.0010051 m^3, dV_exact=5.108674913e-6 m^3, "
       "dV_exact_cm3=5.108674913"},
      {"einstein_heat_capacity",
       {in("theta_E", "300 K"), in("T", "300 K")},
       "Cv=22.9647185477 J/(mol*K), Cv_over_3R=0.920673594208"},
      {"einstein_heat_capacity",
       {in("theta_E", "240 K"), in("T", "300 K")},
       "Cv=23.6545864642 J/(mol*K), Cv_over_3R=0.948330940539"},
      {"debye_heat_capacity",
       {in("theta_D", "343 K"), in("T", "300 K")},
       "Cv=23.3862272812 J/(mol*K), Cv_over_3R=0.937572210223"},
      {"debye_heat_capacity",
       {in("theta_D", "343 K"), in("T", "1e+06 K")},
       "Cv=24.9433877077 J/(mol*K), Cv_over_3R=0.999999994118"},
      {"wiedemann_franz",
       {in("T", "300 K"), in("sigma", "5.96e+07 1/(ohm*m)")},
       "kappa=436.809206222 W/(m*K), lorenz=2.44300450907e-8"},
      {"wiedemann_franz",
       {in("T", "300 K"), in("rho", "1.68e-8 ohm*m")},
       "kappa=436.250805192 W/(m*K), lorenz=2.44300450907e-8"},
  });
}

TEST(ThermalSolve, EdgesOfTheModels) {
  expect_answers_with_errors({
      {"linear_thermal_expansion",
       {in("alpha", "1e-5 1/K"), in("L0", "1 m"), in("dT", "-100 K")},
       "dL=-0.001 m, dL_mm=-1.0, L=0.999 m, strain=-0.001"},
      {"linear_thermal_expansion",
       {in("alpha", "1e-5 1/K"), in("L0", "1 m"), in("dT", "0 K")},
       "dL=0.0 m, dL_mm=0.0, L=1.0 m, strain=0.0"},
      // A temperature change in degrees Celsius is a difference: no 273.15 is added.
      {"linear_thermal_expansion",
       {in("alpha", "17e-6 1/K"), in("L0", "0.5 m"), in("dT", "100 degC")},
       "dL=0.00085 m, dL_mm=0.85, L=0.50085 m, strain=0.0017"},
      // The linearised volume goes negative beside the exact change.
      {"volumetric_thermal_expansion",
       {in("alpha", "0.005 1/K"), in("V0", "1 m^3"), in("dT", "-100 K")},
       "beta=0.015 1/K, dV=-1.5 m^3, dV_cm3=-1500000.0, V=-0.5 m^3, dV_exact=-0.875 m^3, dV_exact_cm3=-875000.0"},
      {"volumetric_thermal_expansion",
       {in("alpha", "17e-6 1/K"), in("V0", "1000 cm^3"), in("dT", "0 K")},
       "beta=0.000051 1/K, dV=0.0 m^3, dV_cm3=0.0, V=0.001 m^3, dV_exact=0.0 m^3, dV_exact_cm3=0.0"},
      {"einstein_heat_capacity",
       {in("theta_E", "700 K"), in("T", "1 K")},
       "Cv=1.20507530714e-297 J/(mol*K), Cv_over_3R=4.83124150644e-299"},
      {"debye_heat_capacity",
       {in("theta_D", "300 K"), in("T", "1 K")},
       "Cv=0.0000719914885396 J/(mol*K), Cv_over_3R=2.8861952899e-6"},
      {"debye_heat_capacity",
       {in("theta_D", "1 K"), in("T", "29661 K")},
       "Cv=24.943387853 J/(mol*K), Cv_over_3R=0.999999999943"},
      // Below theta_D/T = 3.371339845587423e-05 the series of the Debye function takes over
      // from the quadrature, and Cv reaches 3R (rounded to 12 figures) as T grows.
      {"debye_heat_capacity",
       {in("theta_D", "1 K"), in("T", "29662 K")},
       "Cv=24.943387853 J/(mol*K), Cv_over_3R=0.999999999943"},
      {"debye_heat_capacity",
       {in("theta_D", "343 K"), in("T", "34300000 K")},
       "Cv=24.9433878543 J/(mol*K), Cv_over_3R=0.999999999995"},
      {"debye_heat_capacity",
       {in("theta_D", "343 K"), in("T", "1e9 K")},
       "Cv=24.9433878545 J/(mol*K), Cv_over_3R=1.0"},
      {"debye_heat_capacity",
       {in("theta_D", "343 K"), in("T", "1.7e308 K")},
       "Cv=24.9433878545 J/(mol*K), Cv_over_3R=1.0"},
  });
}

TEST(ThermalSolve, Refusals) {
  const std::string linear = "INVALID_INPUT: Linear thermal expansion: ";
  const std::string volumetric = "INVALID_INPUT: Volumetric thermal expansion: ";
  const std::string einstein = "INVALID_INPUT: Molar heat capacity of a solid (Einstein model): ";
  const std::string debye = "INVALID_INPUT: Molar heat capacity of a solid (Debye model): ";
  const std::string wf = "INVALID_INPUT: Electronic thermal conductivity of a metal (Wiedemann-Franz law): ";
  expect_answers_with_errors({
      {"linear_thermal_expansion",
       {in("alpha", "17e-6 1/K"), in("L0", "-0.5 m"), in("dT", "100 K")},
       linear + "alpha and L0 must be a positive number."},
      {"linear_thermal_expansion",
       {in("alpha", "0.01 1/K"), in("L0", "1 m"), in("dT", "-100 K")},
       linear + "the length change exceeds the length (outside the linear range)."},
      {"linear_thermal_expansion", {in("alpha", "17e-6 1/K"), in("L0", "0.5 m")}, "NEEDS_INPUT"},
      {"volumetric_thermal_expansion",
       {in("alpha", "17e-6 1/K"), in("V0", "0 cm^3"), in("dT", "100 K")},
       volumetric + "alpha and V0 must be a positive number."},
      {"volumetric_thermal_expansion",
       {in("alpha", "0.01 1/K"), in("V0", "1 m^3"), in("dT", "-100 K")},
       volumetric + "the strain alpha dT must exceed -1."},
      {"einstein_heat_capacity",
       {in("theta_E", "701 K"), in("T", "1 K")},
       einstein + "T is far below theta_E: the heat capacity underflows to 0."},
      {"einstein_heat_capacity",
       {in("theta_E", "0 K"), in("T", "1 K")},
       einstein + "the Einstein temperature and the temperature must be a positive number."},
      {"debye_heat_capacity",
       {in("theta_D", "343 K"), in("T", "1 K")},
       debye + "T is below theta_D/300: use the low-temperature T^3 law."},
      {"debye_heat_capacity",
       {in("theta_D", "343 K"), in("T", "-300 degC")},
       debye + "the Debye temperature and the temperature must be a positive number."},
      {"debye_heat_capacity", {in("theta_D", "343 K")}, "NEEDS_INPUT"},
      {"wiedemann_franz",
       {in("T", "300 K"), in("sigma", "5.96e7 S/m"), in("rho", "1.68e-8 ohm*m")},
       wf + "give exactly one of the conductivity sigma and the resistivity rho."},
      {"wiedemann_franz",
       {in("T", "300 K")},
       wf + "give exactly one of the conductivity sigma and the resistivity rho."},
      {"wiedemann_franz", {in("T", "300 K"), in("rho", "0 ohm*m")}, wf + "the conductivity must be a positive number."},
      {"wiedemann_franz", {in("T", "300 K"), in("sigma", "0 S/m")}, wf + "the conductivity must be a positive number."},
      {"wiedemann_franz",
       {in("T", "0 K"), in("sigma", "5.96e7 S/m"), in("rho", "1.68e-8 ohm*m")},
       wf + "the temperature must be a positive number."},
  });
}

}  // namespace
}  // namespace ms
