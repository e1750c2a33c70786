// Capabilities that share most of their words (linear and volume expansion and the stress of
// a held bar; one slip system and the most favourable one; the angle between directions in
// any crystal and in a cubic one; Bragg's law and the allowed reflections) are told apart by
// the values the question states and the result it asks for. What a question does not settle
// is asked, never guessed.
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::Answered;
using ms::testing::expect_answered;
using ms::testing::field;
using ms::testing::inputs_of;

TEST(NeighbourQuestions, TheNeighbourWhoseValuesAreStatedAnswers) {
  const Answered cases[] = {
      // A volume stated and a volume asked: the volume expansion, however the change is asked.
      {"An aluminium cube with a volume of 200 cm\u00B3 is heated from 20 \u00B0C to 120 \u00B0C. Its coefficient of "
       "linear thermal expansion is 23 \u00D7 10^-6 K^-1. How much does its volume increase?",
       "volumetric_thermal_expansion", "dV", R"({"alpha":"2.3e-05 K^-1","V0":"200 cm³","dT":"100 K"})"},
      {"What is the change in volume of a copper sphere of volume 30 cm^3 heated by 150 K, if the linear expansion "
       "coefficient is 17e-6 1/K?",
       "volumetric_thermal_expansion", "dV_cm3", R"({"alpha":"17e-6 1/K","V0":"30 cm^3","dT":"150 K"})"},
      {"A nickel billet with a volume of 120 cm^3 is heated from 25 \u00B0C to 525 \u00B0C and its linear thermal "
       "expansion coefficient is 13.3e-6 1/K. By how much does its volume change?",
       "volumetric_thermal_expansion", "dV_cm3", R"({"alpha":"13.3e-6 1/K","V0":"120 cm^3","dT":"500 K"})"},
      // The exact change is the result whose phrase says "exact".
      {"A nickel billet with a volume of 120 cm^3 is heated from 25 \u00B0C to 525 \u00B0C and its linear thermal "
       "expansion coefficient is 13.3e-6 1/K. What is the exact change in volume?",
       "volumetric_thermal_expansion", "dV_exact_cm3", R"({"alpha":"13.3e-6 1/K","V0":"120 cm^3","dT":"500 K"})"},
      {"A copper wire 2 m long is heated from 20 \u00B0C to 70 \u00B0C. Given alpha = 17e-6 1/K, by how much does its "
       "length increase?",
       "linear_thermal_expansion", "dL", R"({"alpha":"17e-6 1/K","L0":"2 m","dT":"50 K"})"},
      // A modulus stated and a stress asked: the held bar, whatever verb follows the stress.
      {"A steel bar clamped at both ends is cooled from 120 \u00B0C to 20 \u00B0C. Its Young's modulus is 200 GPa "
       "and its thermal expansion coefficient is 12 \u00D7 10^-6 K^-1. What stress develops in the bar?",
       "thermal_stress", "stress", R"({"E":"200 GPa","alpha":"1.2e-05 K^-1","dT":"-100 K"})"},
      {"What thermal stress arises in a rigidly held aluminium rod with a Young's modulus of 70 GPa and a thermal "
       "expansion coefficient of 23e-6 1/K when it is heated by 50 K?",
       "thermal_stress", "stress", R"({"E":"70 GPa","alpha":"23e-6 1/K","dT":"50 K"})"},
      // A structure stated and no slip system: the most favourable system.
      {"An FCC copper single crystal is pulled along the [001] direction. What is the maximum Schmid factor?",
       "max_schmid_factor", "max_schmid_factor", R"({"structure":"FCC","load":[0,0,1]})"},
      {"A BCC tantalum crystal is pulled along the [112] direction and its critical resolved shear stress is 40 MPa. "
       "At what tensile stress does slip begin?",
       "max_schmid_factor", "yield_MPa", R"({"structure":"BCC","load":[1,1,2],"tau_crss":"40 MPa"})"},
      // A cubic structure named and no cell stated: the cubic capability.
      {"What is the angle between the [100] and [111] directions in FCC aluminium?", "angle_between_directions_cubic",
       "angle_deg", R"({"u1":1,"v1":0,"w1":0,"u2":1,"v2":1,"w2":1})"},
      {"Find the angle between the [111] and [110] directions of SC polonium.", "angle_between_directions_cubic",
       "angle_deg", R"({"u1":1,"v1":1,"w1":1,"u2":1,"v2":1,"w2":0})"},
      {"What is the spacing of the (211) planes in FCC nickel with a lattice parameter of 0.352 nm?", "d_spacing_cubic",
       "d", R"({"a":"0.352 nm","h":2,"k":1,"l":1})"},
      // A structure and no spacing, angle or wavelength: the allowed reflections.
      {"Which reflections appear for BCC tungsten?", "allowed_reflections_cubic", "N_values", R"({"structure":"BCC"})"},
      {"Which reflections occur in the diffraction pattern of FCC copper?", "allowed_reflections_cubic", "N_values",
       R"({"structure":"FCC"})"},
      // The averages asked name both bases; the fractions stated say which one they are.
      {"Size ranges with mean molecular weights of 15000, 25000 and 35000 g/mol have weight fractions of 0.3, 0.4 and "
       "0.3. Find the number-average and weight-average molecular weights.",
       "molecular_weight_averages", "Mn", R"({"M":[15000.0,25000.0,35000.0],"fraction":[0.3,0.4,0.3],"basis":"weight"})"},
      {"A polyethylene has molecular weights of 5000, 10000 and 20000 g/mol in number fractions of 0.5, 0.3 and 0.2. "
       "What is the weight-average molecular weight?",
       "molecular_weight_averages", "Mw", R"({"M":[5000.0,10000.0,20000.0],"fraction":[0.5,0.3,0.2],"basis":"number"})"},
      // Fractions of no stated basis leave the basis to its default.
      {"A polystyrene has molecular weights of 5000, 10000 and 20000 g/mol in fractions of 0.5, 0.3 and 0.2. "
       "Calculate the number average and weight average molecular weights.",
       "molecular_weight_averages", "Mw", R"({"M":[5000.0,10000.0,20000.0],"fraction":[0.5,0.3,0.2]})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

// Planes a stated distance apart and radiation: the Bragg angle, never the cubic reflection
// whose wavelength or cell edge the spacing would fill; an order written before the asked
// words ("the first-order diffraction angle") leaves them asked.
// A rod's elongation is its free expansion where the question heats or cools it and states
// a coefficient; a rod pulled by a force with its modulus stated stays the elastic one.
TEST(NeighbourQuestions, ARodHeatedOrCooledExpandsFreely) {
  const Answered cases[] = {
      {"What's the elongation of a 0.8 m copper rod (α = 17e-6 1/K) heated by 120 K?", "linear_thermal_expansion",
       "dL", R"({"alpha":"17e-6 1/K","L0":"0.8 m","dT":"120 K"})"},
      {"Find the decrease in length of a 2 m brass rod whose temperature drops by 40 K, with α = 19e-6 1/K.",
       "linear_thermal_expansion", "dL", R"({"alpha":"19e-6 1/K","L0":"2 m","dT":"-40 K"})"},
      {"A 1.5 m aluminium rod with α = 23e-6 1/K is warmed by 30 K. What is its elongation?",
       "linear_thermal_expansion", "dL", R"({"alpha":"23e-6 1/K","L0":"1.5 m","dT":"30 K"})"},
      {"A copper rod 2 m long and 10 mm across carries a tensile force of 10 kN; E = 110 GPa and ν = 0.34. "
       "Elongation?",
       "elastic_deformation_of_a_rod", "elongation_mm",
       R"({"F":"10 kN","d0":"10 mm","l0":"2 m","E":"110 GPa","nu":0.34})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

TEST(NeighbourQuestions, PlanesAStatedDistanceApartReflectByBraggsLaw) {
  const Answered cases[] = {
      {"Copper K\u03B1 X-rays strike planes spaced 0.1431 nm apart. At what angle is the first-order reflection?",
       "bragg_angle", "two_theta_deg", R"({"d":"0.1431 nm","n":1,"lam":"1.5418710666666666 )" "\u00C5" R"("})"},
      {"X-rays of wavelength 0.0711 nm fall on planes 0.181 nm apart. Find the angle of the second-order reflection.",
       "bragg_angle", "two_theta_deg", R"({"d":"0.181 nm","lam":"0.0711 nm","n":2})"},
      {"Cr K\u03B1, d = 0.1246 nm, what is the first-order diffraction angle?", "bragg_angle", "two_theta_deg",
       R"({"d":"0.1246 nm","n":1,"lam":"2.2910609999999996 )" "\u00C5" R"("})"},
      {"copper K-alpha x-rays, lattice planes separated by 0.2 nm: what's the diffraction angle?", "bragg_angle",
       "two_theta_deg", R"({"d":"0.2 nm","lam":"1.5418710666666666 )" "\u00C5" R"("})"},
  };
  for (const Answered& c : cases) expect_answered(c);
  const char* unanswered[] = {
      "Cu K\u03B1 X-rays strike planes spaced 0.1431 nm apart. How many orders of reflection can be observed?",
      "What is the highest order of reflection from planes 0.2 nm apart with 0.154 nm X-rays?",
      "Planes spaced 0.1431 nm apart in a cubic crystal: which Miller indices are they?",
      "At what angle does the (111) reflection of a cubic crystal appear with planes 0.2 nm apart?",
  };
  for (const char* q : unanswered) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << inputs_of(reply);
  }
}

// A neighbour whose values the question does not state, a structure that is not cubic, a
// result no neighbour gives, or two bases stated: never answered.
TEST(NeighbourQuestions, WhatNoNeighbourSettlesIsNotAnswered) {
  const char* questions[] = {
      "A steel block with a linear thermal expansion coefficient of 12e-6 1/K is heated by 400 K. By how much does "
      "its volume increase?",
      "A steel block with a volume of 500 cm^3 and a linear thermal expansion coefficient of 12e-6 1/K is heated by "
      "400 K. By how much does its density decrease?",
      "A single crystal is pulled along the [123] direction and its critical resolved shear stress is 30 MPa. At what "
      "tensile stress does slip begin?",
      "What is the angle between the [100] and [111] directions in HCP zinc?",
      "Calculate the angle between the (110) and (111) planes in BCC iron.",
      "What is the spacing of the (110) planes in HCP zinc with a lattice parameter of 0.2665 nm?",
      "Which reflections appear for HCP magnesium?",
      "Which reflections appear in the diffraction pattern?",
      "A polymer has molecular weights of 5000, 10000 and 20000 g/mol with number fractions of 0.5, 0.3 and 0.2 and "
      "weight fractions of 0.2, 0.3 and 0.5. What is the number-average molecular weight?",
  };
  for (const char* q : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << inputs_of(reply);
  }
}

// A neighbour whose missing value the named material's data holds answers, and says so:
// steel's modulus comes from the course's table, not from the question.
TEST(NeighbourQuestions, ANamedMaterialsDataCompletesTheNeighbour) {
  const json::Value reply = ask::ask_question(
      ms::builtin_model(), "What stress builds up in a steel rod heated by 50 K with a thermal expansion coefficient of 12e-6 1/K?");
  EXPECT_EQ(field(reply, "capability"), "thermal_stress");
  EXPECT_EQ(field(reply, "outcome"), "SOLVED");
  EXPECT_EQ(inputs_of(reply), R"({"alpha":"12e-6 1/K","dT":"50 K","E":"207.0 GPa"})");
  EXPECT_NE(field(reply, "message").find("E = 207.0 GPa from built-in data for steel"), std::string::npos);
}

// The one neighbour that could take the question asks for what it lacks.
TEST(NeighbourQuestions, AMissingValueIsAskedFor) {
  const json::Value reply = ask::ask_question(ms::builtin_model(), "Which reflections appear in the diffraction pattern?");
  EXPECT_EQ(field(reply, "outcome"), "NEEDS_INPUT");
  EXPECT_EQ(field(reply, "capability"), "allowed_reflections_cubic");
}

}  // namespace
