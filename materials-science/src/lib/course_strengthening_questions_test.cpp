// Course questions of the crystal-structure and strengthening chapters that once went to the
// wrong formula or took a value for a quantity the question never named: the density of a
// hexagonal metal from its atomic radius and c/a (never the cubic cell's), a Hall-Petch
// grain size only from a stress the question calls a yield strength, and the spacing of a
// cubic plane where the question says which cubic structure its material has. Values from
// python3 with the textbook equations (ρ = 6 A / ((3√3/2) a² c N_A), a = 2R, c = (c/a) a;
// d = (k / (σy − σ0))²; d = a / √(h² + k² + l²)).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::Answered;
using ms::testing::answered_value;
using ms::testing::Valued;
using ms::testing::expect_answered;
using ms::testing::field;

void expect_rows(std::initializer_list<Valued> rows) {
  for (const Valued& row : rows) {
    expect_answered(row.read);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.read.question);
    const double got = answered_value(reply);
    EXPECT_LE(std::fabs(got - row.value), 1e-12 * std::fabs(row.value)) << row.read.question << ": " << got;
  }
}

void expect_unsolved(std::initializer_list<const char*> questions) {
  for (const char* q : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

// The ratio c/a was once read as the atoms per cubic cell and the radius as its edge, which
// gave titanium 41.6 g/cm^3.
TEST(CourseStrengtheningQuestions, HexagonalDensityFromTheRadiusAndTheAxialRatio) {
  expect_rows({
      {{"Titanium has an HCP unit cell for which the ratio of the lattice parameters c/a is 1.58. If the radius of the "
        "Ti atom is 0.1445 nm and its atomic weight is 47.87 g/mol, calculate the density of Ti.",
        "hcp_radius_density_relation", "rho", R"({"A":"47.87 g/mol","R":"0.1445 nm","q":"1.58"})"},
       4813.503299443084},
      {{"Magnesium is hexagonal close-packed with an atomic radius of 0.160 nm and a c/a ratio of 1.624; its atomic "
        "weight is 24.31 g/mol. Estimate its density.",
        "hcp_radius_density_relation", "rho", R"({"A":"24.31 g/mol","R":"0.160 nm","q":"1.624"})"},
       1751.8521906200986},
      // A cubic cell stated as one still has its own formula.
      {{"A cubic metal has 4 atoms per cell, a lattice parameter of 0.405 nm and an atomic weight of 26.98 g/mol. "
        "What is its density?",
        "cubic_density_relation", "rho", R"({"n":"4","A":"26.98 g/mol","a":"0.405 nm"})"},
       4 * 0.02698 / (std::pow(0.405e-9, 3) * 6.02214076e23)},
  });
  // No cubic formula reads a hexagonal metal, whatever numbers it states.
  for (const char* q : {"An HCP metal has 1.58 atoms per cell, an edge of 0.1445 nm and an atomic weight of 47.87 g/mol. "
                        "What is its density?",
                        "A hexagonal metal: d(110) = 0.2 nm. What is its lattice parameter?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "capability"), "cubic_density_relation") << q;
    EXPECT_NE(field(reply, "capability"), "cubic_interplanar_spacing") << q;
  }
}

// The edge a and c/a of a close-packed metal give its density; a radius stated beside c/a is
// no edge, and a hexagonal crystal that is not close-packed (graphite) has no six-atom prism.
TEST(CourseStrengtheningQuestions, HexagonalDensityFromTheEdgeAndTheAxialRatio) {
  const double N_A = 6.02214076e23;
  expect_rows({
      {{"Zinc crystallizes in the hexagonal close-packed structure with a = 0.2665 nm and with c/a = 1.856. Its "
        "atomic weight is 65.38 g/mol. What is the density of zinc?",
        "hcp_lattice_density_relation", "rho", R"({"A":"65.38 g/mol","a":"0.2665 nm","q":"1.856"})"},
       4 * 0.06538 / (std::sqrt(3.0) * 1.856 * std::pow(0.2665e-9, 3) * N_A)},
      {{"Beryllium has a hexagonal close-packed structure with a lattice parameter a of 0.2286 nm and a c/a of 1.568. "
        "Taking its atomic weight as 9.012 g/mol, estimate the density of beryllium.",
        "hcp_lattice_density_relation", "rho", R"({"A":"9.012 g/mol","a":"0.2286 nm","q":"1.568"})"},
       4 * 0.009012 / (std::sqrt(3.0) * 1.568 * std::pow(0.2286e-9, 3) * N_A)},
      {{"Titanium has an HCP unit cell with c/a = 1.587, a density of 4.51 g/cm^3 and an atomic weight of 47.87 g/mol. "
        "Compute the lattice parameter a.",
        "hcp_lattice_density_relation", "a", R"({"rho":"4.51 g/cm^3","A":"47.87 g/mol","q":"1.587"})"},
       std::cbrt(4 * 0.04787 / (std::sqrt(3.0) * 4510 * 1.587 * N_A))},
      {{"Cobalt has an HCP crystal structure, an atomic radius of 0.1253 nm, and a c/a ratio of 1.623. Given an atomic "
        "weight of 58.93 g/mol, compute its theoretical density.",
        "hcp_radius_density_relation", "rho", R"({"A":"58.93 g/mol","R":"0.1253 nm","q":"1.623"})"},
       0.05893 / (2 * std::sqrt(3.0) * 1.623 * std::pow(0.1253e-9, 3) * N_A)},
  });
  expect_unsolved({"Graphite is hexagonal with a = 0.246 nm and c/a = 2.72, A = 12.01 g/mol. Density?",
                   "A hexagonal ceramic has a = 0.30 nm, c/a = 1.6 and a molar mass of 40 g/mol. Density?",
                   "An HCP metal has a = 0.30 nm and c/a = 1.60. What is its density?",
                   "a = 0.30 nm, c/a = 1.60, A = 50 g/mol. ρ?"});
  const json::Value reply = ask::ask_question(
      ms::builtin_model(),
      "Titanium has an HCP unit cell for which the ratio of the lattice parameter c to the lattice parameter a is 1.58. "
      "If the radius of the Ti atom is 0.1445 nm and its atomic weight is 47.87 g/mol, calculate the density of Ti.");
  EXPECT_FALSE(field(reply, "outcome") == "SOLVED" && field(reply, "capability") == "hcp_lattice_density_relation")
      << json::write_compact(reply);
}

TEST(CourseStrengtheningQuestions, HallPetchTakesOnlyAStressTheQuestionCallsAYieldStrength) {
  const double d = 1.0351606805293006e-05;
  expect_rows({
      {{"A steel with σ0 = 70 MPa and ky = 0.74 MPa·m^1/2 must yield at 300 MPa. What grain diameter does it need?",
        "hall_petch_equation", "d", R"({"sigma_y":"300 MPa","sigma0":"70 MPa","k":"0.74 MPa*m^1/2"})"},
       d},
      {{"σ0 = 70 MPa, ky = 0.74 MPa·m^1/2, σy = 300 MPa. d = ?", "hall_petch_equation", "d",
        R"({"sigma_y":"300 MPa","sigma0":"70 MPa","k":"0.74 MPa*m^1/2"})"},
       d},
  });
  expect_unsolved({
      "A steel with σ0 = 70 MPa and ky = 0.74 MPa·m^1/2 is loaded to a stress of 300 MPa. Compute its grain diameter.",
      "A brass with σ0 = 25 MPa and k = 12.5 MPa·mm^1/2 carries a tensile stress of 150 MPa. What is its grain "
      "diameter?",
  });
}

TEST(CourseStrengtheningQuestions, ACubicStructureNamedForItsMaterialKeepsTheCubicSpacing) {
  expect_rows({
      {{"Copper has an FCC structure with a = 0.3615 nm. What is the spacing of the (111) planes?", "d_spacing_cubic",
        "d", R"({"a":"0.3615 nm","h":1,"k":1,"l":1})"},
       0.20871212231204972},
      {{"Compute d(200) for iron, which is BCC with a = 0.2866 nm.", "d_spacing_cubic", "d",
        R"({"a":"0.2866 nm","h":2,"k":0,"l":0})"},
       0.1433},
  });
  // A structure that describes no material may itself be what is asked about.
  expect_unsolved({"What is the interplanar spacing of the (110) planes for BCC?"});
}

// A capability that assumes the first order answers a first-order reflection, however it is
// written, and never a second-order one as if it were the first.
TEST(CourseStrengtheningQuestions, AFirstOrderReflectionIsTheCubicAngleAndASecondOrderIsNot) {
  expect_rows({
      {{"For BCC iron with a lattice parameter of 0.2866 nm, compute the diffraction angle 2θ for the (211) set of "
        "planes when monochromatic radiation of wavelength 0.1790 nm is used and the reflection is first order.",
        "cubic_reflection_angle", "two_theta_deg", R"({"a":"0.2866 nm","h":2,"k":1,"l":1,"lam":"0.1790 nm"})"},
       2 * std::asin(0.1790 / (2 * 0.2866 / std::sqrt(6.0))) * 180 / M_PI},
      // A second order is no cubic angle of the first; in steps, the spacing of the planes
      // and then Bragg's law with the order stated.
      {{"Copper has a = 0.3615 nm. At what angle 2θ does the second-order (111) reflection appear for a wavelength of "
        "0.1542 nm?",
        "bragg_angle", "two_theta_deg", R"({"d":"2.0871212231204974e-10 m","lam":"0.1542 nm","n":"2"})"},
       2 * std::asin(2 * 0.1542 / (2 * 0.3615 / std::sqrt(3.0))) * 180 / M_PI},
  });
  expect_unsolved({
      "For BCC iron with a lattice parameter of 0.2866 nm, compute the diffraction angle 2θ for the (211) set of "
      "planes when monochromatic radiation of wavelength 0.1790 nm is used and the reflection is second order.",
  });
  // Where the order is an input, the phrase gives it.
  const json::Value reply = ask::ask_question(
      ms::builtin_model(), "X-rays of wavelength 0.1542 nm reflect in second order from planes 0.2 nm apart. What is the Bragg angle?");
  EXPECT_EQ(field(reply, "outcome"), "SOLVED");
  EXPECT_NEAR(answered_value(reply), std::asin(2 * 0.1542 / (2 * 0.2)) * 180 / M_PI, 1e-9);
}

// "cold rolled from 350 mm^2 to 240 mm^2": the verb before "from" names the state after
// "to", as in "rolled to 240 mm^2", so the first area is the original one whatever verb
// stands before it; words naming the quantity may stand between "from" and the value.
// A value whose own words name one symbol ahead of the other ("an original area of
// 350 mm^2") is that symbol's even where the verb of the other stands near it.
// Values from python3: (A0 - Ad) / A0 in m^2.
TEST(CourseStrengtheningQuestions, ColdWorkFromAreasRolledFromOneToTheOther) {
  expect_rows({
      {{"A plate is cold rolled from 350 mm^2 to 240 mm^2. Calculate the percent cold work.",
        "cold_work_relation", "CW", R"({"A0":"350 mm^2","Ad":"240 mm^2"})"},
       (350e-6 - 240e-6) / 350e-6},
      {{"A brass plate is cold rolled from 500 mm^2 to 380 mm^2. What is the percent cold work?",
        "cold_work_relation", "CW", R"({"A0":"500 mm^2","Ad":"380 mm^2"})"},
       (500e-6 - 380e-6) / 500e-6},
      {{"A steel bar is rolled from 120 mm^2 to 90 mm^2; compute the percent cold work.",
        "cold_work_relation", "CW", R"({"A0":"120 mm^2","Ad":"90 mm^2"})"},
       (120e-6 - 90e-6) / 120e-6},
      {{"A sheet is cold rolled from a cross-sectional area of 200 mm^2 to 150 mm^2. Determine the percent cold work.",
        "cold_work_relation", "CW", R"({"A0":"200 mm^2","Ad":"150 mm^2"})"},
       (200e-6 - 150e-6) / 200e-6},
      {{"A metal plate with an original cross-sectional area of 350 mm^2 is cold rolled to a cross-sectional area of "
        "240 mm^2. Calculate the percent cold work.",
        "cold_work_relation", "CW", R"({"A0":"350 mm^2","Ad":"240 mm^2"})"},
       (350e-6 - 240e-6) / 350e-6},
  });
  // A strength asked of a rolled plate is no cold work, and a question that asks nothing is
  // not answered.
  expect_unsolved({
      "A plate is cold rolled from 350 mm^2 to 240 mm^2. What is its yield strength?",
      "A bar is cold rolled from 350 mm^2 to 240 mm^2.",
  });
}

// A drawn rod's diameters: the one after "from" is the original, the drawn one the other,
// with or without "a diameter of" between. Values from python3: 1 - (dd/d0)^2.
TEST(CourseStrengtheningQuestions, ColdWorkOfARodDrawnFromOneDiameterToAnother) {
  expect_rows({
      {{"A copper rod is cold drawn from a diameter of 15.2 mm to 11.4 mm. Compute the percent cold work.",
        "cold_work_diameters_relation", "CW", R"({"d0":"15.2 mm","dd":"11.4 mm"})"},
       0.4375},
      {{"A steel wire is cold drawn from 8 mm to 6 mm. What is the percent cold work?",
        "cold_work_diameters_relation", "CW", R"({"d0":"8 mm","dd":"6 mm"})"},
       0.4375},
      {{"A wire is drawn from 5.0 mm to 4.0 mm diameter. Percent cold work?",
        "cold_work_diameters_relation", "CW", R"({"d0":"5.0 mm","dd":"4.0 mm"})"},
       1 - (4.0 / 5.0) * (4.0 / 5.0)},
      {{"A 15.2 mm diameter rod is cold drawn to 11.4 mm; what is the percent cold work?",
        "cold_work_diameters_relation", "CW", R"({"d0":"15.2 mm","dd":"11.4 mm"})"},
       0.4375},
  });
  expect_unsolved({
      "A copper rod is cold drawn from a diameter of 15.2 mm to 11.4 mm. What is its tensile strength?",
  });
}

// The same rod given by its radii: the area goes as the square of either, so the share is
// the same, 1 - (rd/r0)^2; a radius beside a diameter is no pair of either.
TEST(CourseStrengtheningQuestions, ColdWorkOfARodGivenByItsRadii) {
  expect_rows({
      {{"A cylindrical specimen with an initial radius of 16 mm is cold worked to a radius of 11 mm; what is the "
        "percent cold work?",
        "cold_work_radii_relation", "CW", R"({"r0":"16 mm","rd":"11 mm"})"},
       1 - (11.0 / 16.0) * (11.0 / 16.0)},
      {{"%CW? original radius 10 mm, final radius 7.5 mm", "cold_work_radii_relation", "CW",
        R"({"r0":"10 mm","rd":"7.5 mm"})"},
       0.4375},
      {{"A rod of 10 mm original radius is drawn to 30 % cold work; what is its final radius?",
        "cold_work_radii_relation", "rd", R"({"CW":"30 %","r0":"10 mm"})"},
       0.01 * std::sqrt(0.7)},
  });
  expect_unsolved({
      "A rod of original radius 8 mm is drawn to a diameter of 12 mm. Percent cold work?",
      "A bar of original radius 6 mm is drawn to a final diameter of 10 mm. What is the percent cold work?",
  });
}

}  // namespace
