// The dielectric displacement from the dielectric constant, D = ε_r ε_0 E, as a course asks it,
// with the values python3 gives from the stated decimals (ε_0 = 8.8541878188e-12 F/m). A
// displacement beside a stated polarization stays D = ε_0 E + P.
#include <gtest/gtest.h>

#include "lib/testing/answered.h"

namespace {

using ms::testing::expect_solved;
using ms::testing::SolvedRow;

TEST(CourseDielectricQuestions, DisplacementFromTheDielectricConstant) {
  const SolvedRow rows[] = {
      {"An electric field of 2 × 10^5 V/m is applied across a material with a dielectric constant of 3.5. Compute the "
       "dielectric displacement.",
       "dielectric_displacement_permittivity_relation", "D", 6.19793147316e-06},
      {"What dielectric displacement does a field of 1e5 V/m give in a material of dielectric constant 4?",
       "dielectric_displacement_permittivity_relation", "D", 3.5416751275200003e-06},
      {"What is the dielectric displacement in a material with a polarization of 4e-6 C/m^2 under a field of 1e5 V/m?",
       "dielectric_displacement_relation", "D", 8.8541878188e-12 * 1e5 + 4e-6},
  };
  expect_solved(rows, 1e-9);
}

}  // namespace
