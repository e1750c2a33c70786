// Ceramics and bonding problems as a course words them: the limit of a bend test ("the largest
// load that can be applied without fracture"), "3-point" written with its digit, the modulus of
// a named ceramic at a porosity, the force between ions that just touch, valences said in words
// ("two monovalent ions"), the terse "%IC" and the equilibrium interionic spacing. Values
// from python3 with the textbook equations.
#include <gtest/gtest.h>

#include <initializer_list>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using ms::testing::field;
using ms::testing::SolvedRow;

void expect_unanswered(std::initializer_list<const char*> questions) {
  for (const char* question : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// "without fracture" and "will not fracture" say the bar is at its flexural strength, the
// state the formula describes: the limit asked is the formula's value there.
// python3: 2*275e6*9e-3*4.5e-3**2/(3*35e-3); 2*300e6*10e-3*5e-3**2/(3*1500);
// sqrt(3*2000*40e-3/(2*10e-3*250e6)); 320e6*pi*3e-3**3/900.
TEST(CourseBendQuestions, TheLimitWithoutFractureIsTheValueAtTheFlexuralStrength) {
  const SolvedRow rows[] = {
      {"A silicon nitride bar 9 mm wide and 4.5 mm thick has a flexural strength of 275 MPa. It is tested in "
       "three-point bending with a support span of 35 mm. What is the maximum load that can be applied without "
       "fracture?",
       "flexural_strength_rectangular_relation", "Ff", 954.6428571428569},
      {"A rectangular ceramic bar 10 mm wide and 5 mm thick has a flexural strength of 300 MPa. If a load of 1500 N "
       "is applied at midspan in three-point bending, what is the maximum support span that can be used without "
       "fracture?",
       "flexural_strength_rectangular_relation", "L", 0.03333333333333333},
      {"A ceramic bar 10 mm wide must carry 2000 N at midspan in three-point bending over a 40 mm support span "
       "without fracture. If the flexural strength is 250 MPa, what is the minimum thickness of the bar?",
       "flexural_strength_rectangular_relation", "d", 0.0069282032302755096},
      {"A round ceramic rod of radius 3 mm has a flexural strength of 320 MPa. What is the largest support span in "
       "three-point bending for which it will not fracture under a load of 900 N?",
       "flexural_strength_circular_relation", "L", 0.030159289474462017},
  };
  ms::testing::expect_solved(rows, 1e-9);
}

// "3-point" is three-point bending, written with its digit; "4-point" and "4-pt" stay four-point
// bending, which the three-point formulas are not. python3: 3*450*35e-3/(2*8e-3*4e-3**2).
TEST(CourseBendQuestions, ACountWrittenWithItsDigitNamesTheTest) {
  const SolvedRow rows[] = {
      {"3-point bend: F_f = 450 N, L = 35 mm, b = 8 mm, d = 4 mm. σ_fs = ?", "flexural_strength_rectangular_relation",
       "sigma_fs", 184570312.50000003},
      {"3-pt bend, rectangular bar: F_f = 450 N, L = 35 mm, b = 8 mm, d = 4 mm. σ_fs = ?",
       "flexural_strength_rectangular_relation", "sigma_fs", 184570312.50000003},
      {"A rectangular bar 8 mm wide and 4 mm thick breaks at 450 N in a 3-point bend test over a 35 mm span. What is "
       "its flexural strength?",
       "flexural_strength_rectangular_relation", "sigma_fs", 184570312.50000003},
  };
  ms::testing::expect_solved(rows, 1e-9);
  expect_unanswered({
      "A rectangular bar 8 mm wide and 4 mm thick breaks at 450 N in a 4-point bend test over a 35 mm span. What is "
      "its flexural strength?",
      "A rectangular bar 8 mm wide and 4 mm thick breaks at 450 N in 4-pt bending over a 35 mm span. What is its "
      "flexural strength?",
      "A glass rod of radius 2.5 mm breaks at 500 N in 4-point bending with a 50 mm outer span. Flexural strength?",
  });
}

// A named ceramic's tabulated modulus is that of the dense material, E0 (Callister Table 12.5:
// alumina 393 GPa, MgO 225 GPa); the modulus asked at a porosity is the porous one.
// python3: 393e9*(1-1.9*0.05+0.9*0.05**2); 225e9*(1-1.9*0.12+0.9*0.12**2).
TEST(CoursePorosityQuestions, TheModulusOfANamedCeramicAtAPorosity) {
  const SolvedRow rows[] = {
      {"Estimate the modulus of elasticity of aluminum oxide having 5 vol% porosity.", "porosity_modulus_relation", "E",
       356549250000.0},
      {"Compute the elastic modulus of magnesium oxide with a porosity of 12%.", "porosity_modulus_relation", "E",
       176616000000.0},
  };
  ms::testing::expect_solved(rows, 1e-9);
  // A stress and a strain are no nonporous modulus and no porosity.
  expect_unanswered({
      "A ceramic's modulus is measured under 400 MPa at a strain of 0.002. What is the modulus of elasticity at 5 % "
      "porosity?",
  });
}

// Ions that just touch are the sum of their radii apart: stated, or the six-coordinated radii
// of the ions named (Shannon: Mg2+ 0.72 Å, O2- 1.40 Å). A distance stated keeps the plain
// Coulomb formula, and no distance and no contact leaves the question open.
// python3: e**2/(4*pi*eps0*(0.102e-9+0.181e-9)**2); 4*e**2/(4*pi*eps0*(0.072e-9+0.140e-9)**2);
// e**2/(4*pi*eps0*0.283e-9**2).
TEST(CourseBondingQuestions, IonsThatJustTouchAreTheSumOfTheirRadiiApart) {
  const SolvedRow rows[] = {
      {"Compute the force of attraction between a Na⁺ ion and a Cl⁻ ion that just touch one another. The ionic radii "
       "of Na⁺ and Cl⁻ are 0.102 nm and 0.181 nm.",
       "coulomb_force_contact_relation", "F", 2.880642223998745e-09},
      {"Compute the attractive force between a Mg²⁺ ion and an O²⁻ ion in contact.", "coulomb_force_contact_relation", "F",
       2.053290807029508e-08},
      {"A Na+ and a Cl- ion just touch at a separation of 0.283 nm. What is the force of attraction?",
       "coulomb_force_relation", "F", 2.880642223998745e-09},
  };
  ms::testing::expect_solved(rows, 1e-9);
  expect_unanswered({
      "Compute the attractive force between a Mg2+ ion and an O2- ion.",
      "Compute the attractive force between two divalent ions.",
  });
}

// "Equilibrium interionic spacing" and its kin name the spacing at the energy minimum.
// python3: 1e-9*(1.436/(9*5.86e-6))**(1/(1-9)).
TEST(CourseBondingQuestions, TheEquilibriumInterionicSpacing) {
  const SolvedRow rows[] = {
      {"The net potential energy of an ion pair is E_N = −A/r + B/r^n, where A = 1.436 eV·nm, B = 5.86 × 10^-6 "
       "eV·nm^9 and n = 9. Determine the equilibrium interionic spacing.",
       "net_energy_spacing_relation", "r0", 2.79012211037746e-10},
      {"For an ion pair A = 1.436 eV nm, B = 5.86e-6 eV nm^9 and n = 9. What is the equilibrium interatomic "
       "separation?",
       "net_energy_spacing_relation", "r0", 2.79012211037746e-10},
  };
  ms::testing::expect_solved(rows, 1e-9);
}

// Valences said in words: "two monovalent ions" are Z1 = Z2 = 1, "a divalent cation and a
// divalent anion" Z1 = Z2 = 2. python3: e**2/(4*pi*eps0*0.5e-9**2); sqrt(4*e**2/(4*pi*eps0*1.67e-8)).
TEST(CourseBondingQuestions, ValencesSaidInWords) {
  const SolvedRow rows[] = {
      {"What is the Coulombic force of attraction between two monovalent ions of opposite charge separated by 0.5 nm?",
       "coulomb_force_relation", "F", 9.22831020311342e-10},
      {"The force of attraction between a divalent cation and a divalent anion is 1.67e-8 N. What is the separation "
       "between the ion centers?",
       "coulomb_force_relation", "r", 2.35073057864174e-10},
  };
  ms::testing::expect_solved(rows, 1e-9);
}

// "%IC" asks the percent ionic character by its abbreviation, of a compound named or of two
// stated electronegativities. python3: 1-exp(-0.25*(4.0-1.0)**2); 1-exp(-0.25*(3.5-1.8)**2).
TEST(CourseBondingQuestions, PercentIonicCharacterAskedAsPercentIC) {
  const SolvedRow rows[] = {
      {"%IC of CaF2?", "percent_ionic_character_relation", "IC", 0.8946007754381357},
      {"XA = 3.5, XB = 1.8 → %IC", "percent_ionic_character_relation", "IC", 0.5144631048459205},
  };
  ms::testing::expect_solved(rows, 1e-9);
  expect_unanswered({"XA = 3.5. %IC = ?"});
}

}  // namespace
