// The diffusion capabilities as a request reaches them: through solve with the built-in
// model (coercion, dispatch, check, answer).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "procedures/diffusion/error_function.h"
#include "procedures/testing/solve_helpers.h"
#include "py/value.h"
#include "pyfmt/pyfmt.h"
#include "pymath/math_module.h"

namespace ms {
namespace {

using testing::in;
using Case = testing::SolveCase;

// An INTERNAL_ERROR message is the engine\'s own: only the outcome matters here.
void expect_answers_with_errors(const std::vector<Case>& cases) {
  // The listed outcomes are expected as bare words, as in the case without T in Refusals, which
  // gives only NEEDS_INPUT and no message.
  testing::expect_answers(cases, {"NEEDS_INPUT", "INTERNAL_ERROR"});
}

// The second-law case can be followed by hand: D t = 4.032e-7, so z = 0.0005 / (2 * 6.35e-4) =
// 0.3937, the ratio is erfc(z) = 0.5777, and Cx = 0.25 + 0.95 * 0.5777 = 0.7988. The flux is 3e-11
// * (1.2 - 0.8) / (0.01 - 0.005) = 2.4e-9, times 3600 for the hourly figure. In the Arrhenius case
// log10_D is -4.6383 - 23.0276 / 2.3026 = -14.6390.
TEST(DiffusionSolve, WorkedExamples) {
  // The target 0.4795001221869535 is 1 - erf(0.5), so both inversions must find z = 0.5: the time
  // is 1e-6 / (4 * 1e-10 * 0.25) = 10000 s, and the depth for that time is 2 * 0.5 * sqrt(1e-6) =
  // 0.001 m, so the two cases undo each other. A fit through two points has r_squared = 1.0 by
  // construction; the third temperature is what makes it fall below 1. Lists are accepted with or
  // without brackets, and T_target adds two outputs after the others.
  expect_answers_with_errors({
      {"fick_second_law_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("x", "0.0005 m"), in("D", "1.6e-11 m^2/s"), in("t", "25200 s")},
       "Cx=0.798784609692, z=0.393712992718, ratio=0.577668010202"},
      {"fick_first_law_flux",
       {in("D", "3e-11 m^2/s"), in("C1", "1.2 kg/m^3"), in("C2", "0.8 kg/m^3"), in("x1", "0.005 m"),
        in("x2", "0.01 m")},
       "J=2.4e-9 kg/(m^2*s), J_per_hour=8.64e-6"},
      {"arrhenius_diffusivity",
       {in("D0", "2.3e-05 m^2/s"), in("Q", "148000 J/mol"), in("T", "773 K")},
       "D=2.29605863549e-15 m^2/s, log10_D=-14.6390170254, Q_over_RT=23.0275660366"},
      {"diffusion_arrhenius_fit",
       {in("T", "773, 873"), in("D", "5.8e-13, 5.3e-12")},
       "Q=124136.142554 J/mol, Q_kJmol=124.136142554, D0=0.000141784890253 m^2/s, log10_D0=-3.84837004863, "
       "r_squared=1.0"},
      {"diffusion_arrhenius_fit",
       {in("T", "[773, 873]"), in("D", "[5.8e-13, 5.3e-12]"), in("T_target", "1000 K")},
       "Q=124136.142554 J/mol, Q_kJmol=124.136142554, D0=0.000141784890253 m^2/s, log10_D0=-3.84837004863, "
       "r_squared=1.0, D_target=4.65103746644e-11 m^2/s, log10_D_target=-10.332450162"},
      {"diffusion_arrhenius_fit",
       {in("T", "773, 873, 973"), in("D", "5.8e-13, 5.3e-12, 2.9e-11")},
       "Q=122397.07332 J/mol, Q_kJmol=122.39707332, D0=0.00010920618351 m^2/s, log10_D0=-3.96175277017, "
       "r_squared=0.999909646905"},
      {"diffusion_time_to_concentration",
       {in("C0", "0"), in("Cs", "1"), in("Cx", "0.4795001221869535"), in("x", "0.001 m"), in("D", "1e-10 m^2/s")},
       "t=10000.0 s, t_hours=2.77777777778, z=0.5"},
      {"diffusion_time_to_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("Cx", "0.8"), in("x", "0.5 mm"), in("D", "1.6e-11 m^2/s")},
       "t=25370.2454599 s, t_hours=7.04729040553, z=0.392389775821"},
      {"diffusion_depth_of_concentration",
       {in("C0", "0"), in("Cs", "1"), in("Cx", "0.4795001221869535"), in("D", "1e-10 m^2/s"), in("t", "10000 s")},
       "x=0.001 m, x_mm=1.0, z=0.5"},
      {"diffusion_depth_of_concentration",
       {in("C0", "0.2"), in("Cs", "1.0"), in("Cx", "0.6"), in("D", "2e-11 m^2/s"), in("t", "10 h")},
       "x=0.000809387700235 m, x_mm=0.809387700235, z=0.476936276204"},
  });
}

// Far beyond the diffusion length erf is 1.0: the bulk concentration exactly. Diffusion
// out of the solid (C0 above Cs) and swapped positions change nothing but signs. Deep in
// the solid the ratio is erfc(z) to every digit, where 1 - erf(z) has lost them
// (2.3645880575e-11 at z = 4.7, 0.0 at z = 7.1), down to where erfc(z) leaves the floats.
TEST(DiffusionSolve, EdgesOfTheProfilesAndTheFlux) {
  // At x = 0.006 m the rise over the bulk is 0.95 * 2.36e-11 = 2.2e-11, still visible in twelve
  // digits; at 0.009 m it is about 1e-23, less than the spacing of floats near 0.25, so Cx is the
  // bulk value while the ratio keeps its digits. With C0 and Cs swapped, Cx is 1.2 - 0.95 * 0.5777
  // = 0.6512, and the two profiles add up to C0 + Cs = 1.45. Equal concentrations give a flux of
  // zero rather than a refusal. In the last case Q/(R T) is 1000, and exp(-1000) is below the
  // smallest float.
  expect_answers_with_errors({
      {"fick_second_law_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("x", "0.006 m"), in("D", "1.6e-11 m^2/s"), in("t", "25200 s")},
       "Cx=0.250000000022, z=4.72455591262, ratio=2.36458667012e-11"},
      {"fick_second_law_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("x", "0.009 m"), in("D", "1.6e-11 m^2/s"), in("t", "25200 s")},
       "Cx=0.25, z=7.08683386892, ratio=1.21642969035e-23"},
      {"fick_second_law_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("x", "0.033 m"), in("D", "1.6e-11 m^2/s"), in("t", "25200 s")},
       "Cx=0.25, z=25.9850575194, ratio=1.23215221987e-295"},
      {"fick_second_law_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("x", "0.034 m"), in("D", "1.6e-11 m^2/s"), in("t", "25200 s")},
       "Cx=0.25, z=26.7724835048, ratio=0.0"},
      {"fick_second_law_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("x", "0.01 m"), in("D", "1e-12 m^2/s"), in("t", "10 s")},
       "Cx=0.25, z=1581.13883008, ratio=0.0"},
      {"fick_second_law_concentration",
       {in("C0", "1.2"), in("Cs", "0.25"), in("x", "0.0005 m"), in("D", "1.6e-11 m^2/s"), in("t", "25200 s")},
       "Cx=0.651215390308, z=0.393712992718, ratio=0.577668010202"},
      {"fick_second_law_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("x", "0.0005 m"), in("D", "1e200 m^2/s"), in("t", "1e200 s")},
       "INVALID_INPUT: Concentration in a semi-infinite solid (Fick's second law): with these inputs, z cannot be computed: a step of the calculation passes "
       "the range of numbers this program can represent (about 1e-308 to 1.8e308)."},
      {"fick_first_law_flux",
       {in("D", "3e-11 m^2/s"), in("C1", "1.2 kg/m^3"), in("C2", "0.8 kg/m^3"), in("x1", "0.01 m"),
        in("x2", "0.005 m")},
       "J=-2.4e-9 kg/(m^2*s), J_per_hour=-8.64e-6"},
      {"fick_first_law_flux",
       {in("D", "3e-11 m^2/s"), in("C1", "0.8 kg/m^3"), in("C2", "0.8 kg/m^3"), in("x1", "-0.01 m"),
        in("x2", "0.005 m")},
       "J=0.0 kg/(m^2*s), J_per_hour=0.0"},
      {"arrhenius_diffusivity",
       {in("D0", "1e-5 m^2/s"), in("Q", "8314462.61815324 J/mol"), in("T", "1000 K")},
       "INVALID_INPUT: Diffusion coefficient at a temperature (Arrhenius): with these inputs, D cannot be computed: a step of the calculation passes "
       "the range of numbers this program can represent (about 1e-308 to 1.8e308)."},
  });
}

// Some cases carry two faults to fix which is reported: a flux request with D = 0 and equal
// positions must name the diffusion coefficient, so that check comes before the one on positions.
// The pair C0 = "1.0" and Cs = 1 shows that equality goes by value, whatever the form of the
// number.
TEST(DiffusionSolve, Refusals) {
  // Each prefix is the outcome followed by the title of the capability, so a change of title
  // breaks the cases here as well as the range messages in the test above.
  const std::string fick2 = "INVALID_INPUT: Concentration in a semi-infinite solid (Fick's second law): ";
  const std::string fick1 = "INVALID_INPUT: Steady-state diffusion flux (Fick's first law): ";
  const std::string arrhenius = "INVALID_INPUT: Diffusion coefficient at a temperature (Arrhenius): ";
  const std::string fit = "INVALID_INPUT: Activation energy and pre-exponential factor of diffusion: ";
  const std::string time = "INVALID_INPUT: Time to reach a concentration at a depth (Fick's second law): ";
  const std::string depth = "INVALID_INPUT: Depth at which a concentration is reached (Fick's second law): ";
  // Shared by the time and the depth cases. Cx = 0.2519 sits on the margin: it is 0.0019 from C0 =
  // 0.25, which is 0.2 % of the span 1.2 - 0.25 = 0.95, and it must be refused.
  const std::string outside =
      "the target concentration must lie strictly between C0 and Cs (and not within 0.2 % of either).";
  // The faults of a fit come from different stages. Unequal lengths and non-positive elements are
  // caught before the fit, equal temperatures by the fit itself because every x is then the same,
  // and a falling or constant D only by the sign of the fitted slope. A target of -300 degC is
  // -26.85 K once converted, so it fails the test for a positive temperature.
  expect_answers_with_errors({
      {"fick_second_law_concentration",
       {in("C0", "0.25"), in("Cs", "0.25"), in("x", "0.5 mm"), in("D", "1.6e-11 m^2/s"), in("t", "7 h")},
       fick2 + "the surface and initial concentrations must differ."},
      {"fick_second_law_concentration",
       {in("C0", "1.0"), in("Cs", 1), in("x", "0.5 mm"), in("D", "1.6e-11 m^2/s"), in("t", "7 h")},
       fick2 + "the surface and initial concentrations must differ."},
      {"fick_second_law_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("x", "0 mm"), in("D", "1.6e-11 m^2/s"), in("t", "7 h")},
       fick2 + "x, D and t must be a positive number."},
      {"fick_second_law_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("x", "0.5 mm"), in("D", "-1.6e-11 m^2/s"), in("t", "0 h")},
       fick2 + "x, D and t must be a positive number."},
      // D t underflows to 0.0: past the float range, refused in words.
      {"fick_second_law_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("x", "0.5 mm"), in("D", "1e-170 m^2/s"), in("t", "1e-170 s")},
       fick2 + "with these inputs, a step of the calculation divides by a value smaller than the smallest "
               "number this program can represent (about 1e-308), which is effectively zero."},
      {"fick_first_law_flux",
       {in("D", "3e-11 m^2/s"), in("C1", "1.2 kg/m^3"), in("C2", "0.8 kg/m^3"), in("x1", "5 mm"), in("x2", "5 mm")},
       fick1 + "the two positions must differ."},
      {"fick_first_law_flux",
       {in("D", "0 m^2/s"), in("C1", "1.2 kg/m^3"), in("C2", "0.8 kg/m^3"), in("x1", "5 mm"), in("x2", "5 mm")},
       fick1 + "the diffusion coefficient must be a positive number."},
      {"arrhenius_diffusivity",
       {in("D0", "2.3e-5 m^2/s"), in("Q", "148 kJ/mol"), in("T", "-10 K")},
       arrhenius + "D0, Q and T must be a positive number."},
      {"arrhenius_diffusivity",
       {in("D0", "0 m^2/s"), in("Q", "148 kJ/mol"), in("T", "773 K")},
       arrhenius + "D0, Q and T must be a positive number."},
      {"arrhenius_diffusivity", {in("D0", "2.3e-5 m^2/s"), in("Q", "148 kJ/mol")}, "NEEDS_INPUT"},
      {"diffusion_arrhenius_fit",
       {in("T", "773, 873"), in("D", "5.3e-12, 5.8e-13")},
       fit + "D must increase with temperature (a positive activation energy)."},
      {"diffusion_arrhenius_fit",
       {in("T", "773, 873"), in("D", "5.3e-12, 5.3e-12")},
       fit + "D must increase with temperature (a positive activation energy)."},
      {"diffusion_arrhenius_fit",
       {in("T", "773, 873, 973"), in("D", "5.8e-13, 5.3e-12")},
       fit + "T and D must have the same length."},
      {"diffusion_arrhenius_fit",
       {in("T", "773, 773"), in("D", "5.8e-13, 5.3e-12")},
       fit + "the x values must not all be equal."},
      {"diffusion_arrhenius_fit",
       {in("T", "0, 873"), in("D", "5.8e-13, 5.3e-12")},
       fit + "every temperature and diffusion coefficient must be a positive number."},
      {"diffusion_arrhenius_fit",
       {in("T", "773, 873"), in("D", "5.8e-13, -5.3e-12")},
       fit + "every temperature and diffusion coefficient must be a positive number."},
      {"diffusion_arrhenius_fit",
       {in("T", "773, 873"), in("D", "5.8e-13, 5.3e-12"), in("T_target", "-300 degC")},
       fit + "the target temperature must be a positive number."},
      {"diffusion_time_to_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("Cx", "1.5"), in("x", "0.5 mm"), in("D", "1.6e-11 m^2/s")},
       time + outside},
      {"diffusion_time_to_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("Cx", "1.2"), in("x", "0.5 mm"), in("D", "1.6e-11 m^2/s")},
       time + outside},
      {"diffusion_time_to_concentration",
       {in("C0", "0.25"), in("Cs", "1.2"), in("Cx", "0.2519"), in("x", "0.5 mm"), in("D", "1.6e-11 m^2/s")},
       time + outside},
      {"diffusion_time_to_concentration",
       {in("C0", "1"), in("Cs", "1"), in("Cx", "0.5"), in("x", "0.5 mm"), in("D", "1.6e-11 m^2/s")},
       time + "the surface and initial concentrations must differ."},
      {"diffusion_time_to_concentration",
       {in("C0", "0"), in("Cs", "1"), in("Cx", "0.5"), in("x", "0 mm"), in("D", "1.6e-11 m^2/s")},
       time + "x and D must be a positive number."},
      {"diffusion_depth_of_concentration",
       {in("C0", "0.2"), in("Cs", "1.0"), in("Cx", "0.2"), in("D", "2e-11 m^2/s"), in("t", "10 h")},
       depth + outside},
      {"diffusion_depth_of_concentration",
       {in("C0", "0.2"), in("Cs", "1.0"), in("Cx", "0.6"), in("D", "2e-11 m^2/s"), in("t", "0 h")},
       depth + "D and t must be a positive number."},
  });
}

// The bisection of erf: adjacent floats normally end it; below about 1e-43 the 200 halvings
// do, and the result is only as fine as the last bracket, 3 * 2^-200 for r = 1e-60.
TEST(DiffusionSolve, InverseErrorFunction) {
  using zy::py::PyValue;
  // The bracket [0, 6] holds every r below 1 only because erf(6.0) rounds to exactly 1.0.
  EXPECT_EQ(zy::py::call_math("erf", PyValue::from_double(6.0)).value().float_value(), 1.0);
  // Unwraps the result without looking at it, so it is only for r strictly between 0 and 1; the
  // refused values below call inverse_erf directly.
  auto z_of = [](double r) { return inverse_erf(PyValue::from_double(r)).value().float_value(); };
  // For small z, erf(z) is about 2 z / sqrt(pi), so the root for 1e-60 lies near 8.86e-61. The
  // value pinned here is about twice that, the coarseness left when the number of halvings ends
  // the search.
  EXPECT_EQ(z_of(1e-60), 1.8669045833583425e-60);
  // The same value as a power of two: the bracket starts with width 6, and 6 * 2^-201 is 3 *
  // 2^-200. A change to the starting bracket or to the number of halvings would move it.
  EXPECT_EQ(z_of(1e-60), 3.0 * std::ldexp(1.0, -200));
  // This argument is erf(0.5) written out as a float.
  const double half = z_of(0.5204998778130465);
  // Floats just above 0.5 are 1.1e-16 apart, so the tolerance leaves room for one step upwards and
  // no more.
  EXPECT_NEAR(half, 0.5, 2e-16);
  // Rounded to twelve digits before the comparison, because the last bits of z are not the point
  // here. It is the z of the depth example with Cx midway between C0 and Cs.
  EXPECT_EQ(std::stod(zy::py::py_format(PyValue::from_double(z_of(0.5)), ".12g").value()), 0.476936276204);
  // Both ends of the interval are refused, since erf reaches 0 only at z = 0 and 1 only in the
  // limit. NaN is listed because its ordered comparisons are false, so a test for values outside
  // the range can miss it.
  for (double r : {0.0, 1.0, 1.5, -0.25, std::nan("")}) {
    // Success must end the test at once, because the error is read on the next step and exists
    // only for a refusal.
    zy::py::PyResult refused = inverse_erf(PyValue::from_double(r));
    ASSERT_FALSE(refused.ok()) << r;
    EXPECT_EQ(refused.error().message,
              "the concentration must lie strictly between the initial and the surface values");
  }
  // An integer zero has to be refused like the float 0.0.
  EXPECT_FALSE(inverse_erf(PyValue::from_int(0)).ok());
}

}  // namespace
}  // namespace ms
