// Values a question states in words or in pairs rather than as the quantity a formula takes:
// the concentrations at a layer's two faces give the difference across it, and a first-order
// reflection gives the order to Bragg's law inside a plan of steps. Values from python3 with
// the formulas' own constants (N_A = 6.02214076e23), in SI. Beside them, wordings that must
// stay unanswered: one face's concentration only, a metal named by two cells, and a cubic
// metal whose cell is not named.
#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;

using Row = ms::testing::SolvedRow;

TEST(CourseFacesCellsOrders, TheConcentrationsAtTwoFacesAreTheDifferenceAcrossTheLayer) {
  const Row rows[] = {
      {"A nickel membrane passes a steady hydrogen flux of 2.0e-8 kg/(m²·s); D = 4.0e-11 m²/s and the concentrations "
       "at its two faces are 2.5 and 0.5 kg/m³. How thick is the membrane?",
       "fick_first_law", "dx", 0.004},
      {"Carbon diffuses through a steel plate with D = 3e-11 m2/s; the concentrations on the two faces are 1.2 and "
       "0.8 kg/m3 and the flux is 1.5e-8 kg/(m2·s). How thick is the plate?",
       "fick_first_law", "dx", 0.0007999999999999999},
      {"The two faces of an iron sheet 2 mm thick hold 1.4 kg/m³ and 0.6 kg/m³ of carbon, and the steady-state flux "
       "through it is 1.2e-8 kg/(m²·s). What is the diffusion coefficient?",
       "fick_first_law", "D", 3.0000000000000006e-11},
  };
  ms::testing::expect_solved(rows);
}

// d = λ/(2 sin θ) in the first order, a = d √(h² + k² + l²), then the cell's density or radius.
TEST(CourseFacesCellsOrders, AFirstOrderPeakIsReadInAPlanOfSteps) {
  struct Case {
    const char* question;
    double value;  // SI
  } cases[] = {
      {"Tungsten is BCC with an atomic weight of 183.84 g/mol. Its first-order (110) reflection appears at 2θ = "
       "40.26° with X-rays of wavelength 0.1542 nm. What is the density of tungsten?",
       19198.152289201964},
      {"Gold is FCC with an atomic weight of 196.97 g/mol. Its first-order (111) reflection is observed at 2θ = 38.2° "
       "with radiation of wavelength 0.1542 nm. Determine the density of gold.",
       19247.543637789717},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question << "\n  " << json::write_compact(reply);
    EXPECT_EQ(field(reply, "reading"), "steps") << c.question;
    EXPECT_NEAR(ms::testing::answered_value(reply), c.value, 1e-9 * c.value) << c.question;
  }
}

TEST(CourseFacesCellsOrders, WhatTheWordsLeaveOpenStaysUnanswered) {
  for (const char* question : {
           // One face's concentration is no difference across the plate.
           "Carbon diffuses through a steel plate with D = 3e-11 m2/s; the concentration at one face is 1.2 kg/m3 "
           "and the flux is 1.5e-8 kg/(m2·s). How thick is the plate?",
           // Two cells named: which one the lattice parameter is of is not said.
           "A metal that is BCC at room temperature and FCC above 912 °C has a lattice parameter of 0.3591 nm and a "
           "density of 8.0 g/cm³. What is its atomic weight?",
           // No cell named: neither the atoms per cell nor the plane's rule is known.
           "A cubic metal with an atomic weight of 50.94 g/mol shows its first-order (110) reflection at 2θ = 42.2° "
           "for radiation of wavelength 0.1542 nm. What is its density?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
