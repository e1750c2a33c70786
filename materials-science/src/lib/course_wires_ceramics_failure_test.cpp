// Course wordings of mechanical properties, ceramics and failure that once read a value into
// the wrong quantity: a wire's size given "3 mm in diameter" before the verb's change, two
// numbers that share one unit ("40.08 and 19.00 g/mol"). Each answered row holds the value
// python3 computes from the textbook equation; beside them the wordings that must stay
// unanswered, since reading them would need a value the question does not give.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <span>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::expect_valued;
using ms::testing::field;
using ms::testing::Valued;

void expect_unanswered(std::initializer_list<const char*> questions) {
  for (const char* question : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// "a wire 3 mm in diameter and 4 m long ... by 2 mm": the measure after "in" names the value
// before it, however near the verb of the change stands; the change is the value after "by".
// F = dL π d0² E / (4 L0).
TEST(CourseWireQuestions, ADiameterWrittenBeforeItsMeasureIsNeverTheChange) {
  const Valued rows[] = {
      {{"What tensile load will stretch an aluminum wire 3 mm in diameter and 4 m long elastically by 2 mm?",
        "rod_elongation", "F", R"({"dL":"2 mm","L0":"4 m","d0":"3 mm","E":"69.0 GPa"})"},
       243.86612973490767},
      {{"What load stretches a copper-nickel wire 0.5 mm in diameter and 1.5 m in length by 3 mm if E = 150 GPa?",
        "rod_elongation", "F", R"({"dL":"3 mm","L0":"1.5 m","d0":"0.5 mm","E":"150 GPa"})"},
       58.90486225480862},
      {{"A titanium rod 8 mm in diameter and 0.6 m long (E = 107 GPa) must elongate no more than 0.4 mm. What load can "
        "it carry?",
        "rod_elongation", "F", R"({"dL":"0.4 mm","L0":"0.6 m","d0":"8 mm","E":"107 GPa"})"},
       3585.6044152971513},
      {{"What force will stretch a steel wire 2 mm in diameter and 5 m long by 4 mm? E = 207 GPa.", "rod_elongation", "F",
        R"({"dL":"4 mm","L0":"5 m","d0":"2 mm","E":"207 GPa"})"},
       520.2477434344698},
      // The verb's change is the value after "by", past the sizes stated between them.
      {{"Stretch a 4 m aluminium wire 3 mm in diameter by 2 mm: what load? E = 69 GPa", "rod_elongation", "F",
        R"({"dL":"2 mm","L0":"4 m","d0":"3 mm","E":"69 GPa"})"},
       243.86612973490767},
  };
  expect_valued(rows, 1e-12);
}

TEST(CourseWireQuestions, AWireGivenOnlyByItsDiameterHasNoLength) {
  expect_unanswered({
      "Compute the elongation of a copper wire 2 mm in diameter under a load of 300 N.",
      "A steel wire 1.5 mm in diameter (E = 207 GPa) carries 400 N. How much does it stretch?",
  });
}

// "The atomic weights of Ca and F are 40.08 and 19.00 g/mol": both numbers are atomic
// weights; the first is never a count of atoms in the cell. A rock-salt cell of four MgO
// formula units takes both weights, 4 (A_Mg + A_O) / (a^3 N_A); the model has no density of
// a fluorite cell from its lattice parameter, so the CaF2 question stays unanswered.
TEST(CourseCeramicsQuestions, TwoNumbersSharingOneUnitAreBothOfThatUnit) {
  expect_unanswered({
      "Calcium fluoride has the fluorite crystal structure with a lattice parameter of 0.5463 nm. The atomic weights "
      "of Ca and F are 40.08 and 19.00 g/mol. Compute the theoretical density of CaF2.",
  });
  const Valued rows[] = {
      {{"MgO has the rock salt structure with a = 0.421 nm; the atomic weights of Mg and O are 24.31 and 16.00 g/mol. "
        "What is its density?",
        "ax_four_lattice_density_relation", "rho", R"({"A_1":"24.31 g/mol","A_2":"16.00 g/mol","a":"0.421 nm"})"},
       3588.191388604371},
  };
  expect_valued(rows, 1e-12);
}

// A formula for a situation the question does not state (a close-packed metal's cell) takes
// none of the places the readings have: with it ranked among them, the ionic crystal's own
// capability fell out of the reading and the question went unanswered.
TEST(CourseCeramicsQuestions, AFormulaForAnUnstatedSituationTakesNoPlaceOfTheCapabilityAsked) {
  const Valued rows[] = {
      {{"Potassium chloride adopts the sodium chloride structure. The K+ and Cl− ions have radii of 0.138 nm and "
        "0.181 nm, and the atomic weights are 39.10 and 35.45 g/mol respectively. Predict the theoretical density of KCl.",
        "ceramic_density", "rho",
        R"({"prototype":"rocksalt","rc":"0.138 nm","ra":"0.181 nm","Ac":"39.10 g/mol","Aa":"35.45 g/mol"})"},
       1.90675415121},
  };
  expect_valued(rows, 1e-9);
}

// A round bar's area is πd²/4 only for a solid round section: a square bar "20 mm on a side",
// a tube by its outside and inside diameters, a rectangle "10 mm × 12.7 mm" each have another
// area, and no round formula may take their sizes as a diameter. The rectangle's two sides,
// each with its unit, are its area, which the formula of a section by its area takes.
TEST(CourseWireQuestions, NoRoundFormulaTakesTheSizeOfAnotherSection) {
  expect_unanswered({
      "A 20 mm square bar carries a tensile load of 10 kN. Engineering stress?",
      "A steel tube with an outside diameter of 20 mm and an inside diameter of 16 mm carries 10 kN in tension. What is "
      "the stress?",
      "A square bar 20 mm on a side and 1 m long (E = 200 GPa, ν = 0.3) carries 10 kN. What is its elongation?",
      "A hollow rod of 25 mm outside diameter, 500 mm long, with E = 70 GPa and ν = 0.33, carries 8 kN. Elongation?",
      "A ceramic tube of 5 mm outer radius breaks at 400 N in three-point bending over a 40 mm span. What is its "
      "flexural strength?",
  });
  const Valued round[] = {
      {{"A 20 mm diameter bar carries a tensile load of 10 kN. Engineering stress?",
        "engineering_stress_round_relation", "sigma", R"({"F":"10 kN","d0":"20 mm"})"},
       31830988.61837907},
      {{"A specimen of 2024 aluminum alloy having a rectangular cross section 10 mm x 12.7 mm is pulled in tension with "
        "35,500 N force. Compute the stress.",
        "engineering_stress_area_relation", "sigma", R"({"F":"35500 N","A0":"127 mm^2"})"},
       279527559.05511814},
  };
  expect_valued(round, 1e-12);
}

// A stress a body is loaded to is no modulus: where the question names a strength and no
// modulus, the unit alone does not make the stress the capability's modulus.
TEST(CourseWireQuestions, AStressIsNeverReadAsAModulus) {
  expect_unanswered({
      "A brass specimen is loaded to 300 MPa, beyond its yield strength of 240 MPa. What strain results?",
      "A steel is loaded to 500 MPa; its yield strength is 350 MPa. What is the strain at yield?",
  });
  const Valued rows[] = {
      {{"Compute the modulus of resilience of a steel alloy having a yield strength of 415 MPa and a modulus of "
        "elasticity of 207 GPa.",
        "modulus_of_resilience", "Ur", R"({"sy":"415 MPa","E":"207 GPa"})"},
       0.416002415459},
  };
  expect_valued(rows, 1e-9);
}

// A round ceramic specimen given by its diameter bends as one of radius d/2: σ_fs = 8FL/(πd³),
// python3: 8*950*0.030/(pi*0.005**3). A four-point bend or a tube is no three-point bend of a
// solid rod.
TEST(CourseCeramicsQuestions, ARoundSpecimenGivenByItsDiameterBendsAsOneOfHalfThatRadius) {
  const Valued rows[] = {
      {{"A circular rod of silicon nitride 5.0 mm in diameter fractured at a load of 950 N in a three-point bending "
        "test with a support span of 30 mm. Compute the flexural strength.",
        "flexural_strength_circular_diameter_relation", "sigma_fs", R"({"Ff":"950 N","L":"30 mm","d":"5.0 mm"})"},
       580597232.399234},
      {{"Three-point bend test of a round glass rod: diameter 5.0 mm, support span 30 mm, fracture load 950 N. Flexural "
        "strength?",
        "flexural_strength_circular_diameter_relation", "sigma_fs", R"({"Ff":"950 N","L":"30 mm","d":"5.0 mm"})"},
       580597232.399234},
      {{"What load breaks a 7 mm diameter glass rod of flexural strength 100 MPa in three-point bending with supports "
        "50 mm apart?",
        "flexural_strength_circular_diameter_relation", "Ff", R"({"sigma_fs":"100 MPa","L":"50 mm","d":"7 mm"})"},
       269.3915700453248},
      // Given by its radius, the round bar keeps its own formula.
      {{"A round bar of 3.5 mm radius breaks at 950 N with the supports 50 mm apart; what is its flexural strength?",
        "flexural_strength_circular_relation", "sigma_fs", R"({"Ff":"950 N","L":"50 mm","R":"3.5 mm"})"},
       352646521.1365611},
  };
  expect_valued(rows, 1e-12);
  expect_unanswered({
      "A ceramic rod 5 mm in diameter breaks at 950 N in four-point bending over a 30 mm span. Flexural strength?",
      "A glass tube of 8 mm outside diameter breaks at 300 N in three-point bending over a 40 mm span. What is its "
      "flexural strength?",
  });
}

// The stress at the tip of a sharp crack, sigma_m = 2 sigma_0 (a/rho_t)^1/2, asked by its symbols
// for any of its quantities; without the tip radius nothing is concentrated.
// python3: 2*200e6*sqrt(0.25e-3/0.001e-3); 0.2e-3*(2*100e6/2000e6)**2; 3000e6/(2*sqrt(0.5e-3/5e-6)).
TEST(CourseFailureQuestions, TheStressAtACrackTipFromItsLengthAndTipRadius) {
  const Valued rows[] = {
      {{"σ0 200 MPa, a 0.25 mm, ρt 0.001 mm → σ_m?", "crack_tip_stress_relation", "sigma_m",
        R"({"sigma_0":"200 MPa","a":"0.25 mm","rho_t":"0.001 mm"})"},
       6324555320.33676},
      {{"ρt? σm = 2000 MPa, σ0 = 100 MPa, a = 0.2 mm", "crack_tip_stress_relation", "rho_t",
        R"({"sigma_m":"2000 MPa","sigma_0":"100 MPa","a":"0.2 mm"})"},
       2.0000000000000003e-06},
      {{"σ0? σm = 3000 MPa, a = 0.5 mm, ρt = 5 μm", "crack_tip_stress_relation", "sigma_0",
        R"({"sigma_m":"3000 MPa","a":"0.5 mm","rho_t":"5 μm"})"},
       150000000.0},
  };
  expect_valued(rows, 1e-12);
  expect_unanswered({"σ0 200 MPa, a 0.25 mm → σ_m?"});
}

}  // namespace
