// Course problems that state a value of the asked quantity's kind for another object or
// another state than the one asked: the modulus of a ceramic at zero porosity beside the one
// asked at a porosity, a length a rod is stretched to beside its original length. Each is
// answered with the textbook value (python3: E = E0 (1 - 1.9 P + 0.9 P^2)) or left
// unanswered; none is read as another formula's quantity of the same dimensions (a modulus as
// a stress of Hooke's law, a stretched length as the elongation or the original length, a
// second diameter as a bend test's span, a strain at fracture as the strain at yield). Beside
// them wordings of the same chapters that their formulas now read: a shear strain from a
// shear stress and modulus named in words, Basquin's life asked "how many cycles".
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::Valued;
using ms::testing::expect_valued;
using ms::testing::field;

TEST(CourseStatedBeside, ModulusOfAPorousCeramicFromTheModulusAtZeroPorosity) {
  const Valued rows[] = {
      {{"For a grade of silicon carbide the modulus of elasticity at zero porosity is 420 GPa. What is the modulus of "
        "elasticity of this material at 12 vol% porosity?",
        "porosity_modulus_relation", "E", R"({"E0":"420 GPa","P":"12 %"})"},
       329683200000.0},
      {{"The modulus of elasticity at zero porosity is 420 GPa. What is the modulus of elasticity at 12 vol% porosity?",
        "porosity_modulus_relation", "E", R"({"E0":"420 GPa","P":"12 %"})"},
       329683200000.0},
      {{"The modulus of elasticity of a fully dense ceramic is 420 GPa. What is the modulus of elasticity at 12 vol% "
        "porosity?",
        "porosity_modulus_relation", "E", R"({"E0":"420 GPa","P":"12 %"})"},
       329683200000.0},
      {{"The elastic modulus of fully dense zirconia is 205 GPa. What is the elastic modulus of a zirconia part with 4% "
        "porosity?",
        "porosity_modulus_relation", "E", R"({"E0":"205 GPa","P":"4 %"})"},
       189715200000.0},
      {{"The modulus of elasticity of a porous ceramic is 280 GPa at 10 vol% porosity. Compute the modulus of elasticity "
        "at zero porosity.",
        "porosity_modulus_relation", "E0", R"({"E":"280 GPa","P":"10 %"})"},
       341880341880.34186},
  };
  expect_valued(rows, 1e-12);
}

// Unanswered, or answered by the one formula that holds both moduli: never a modulus read
// as a stress beside the asked modulus, never a reached length read as the change or the start.
TEST(CourseStatedBeside, NoOtherQuantityOfTheSameDimensions) {
  struct Row {
    const char* question;
    const char* never;  // the capability that would answer with a wrong value
  };
  const Row rows[] = {
      {"The modulus of elasticity of a ceramic with 12% porosity is 300 GPa. What is the modulus of elasticity of the "
       "fully dense ceramic?",
       "hookes_law_relation"},
      {"The modulus of elasticity of a glass is 70 GPa. What is the modulus of elasticity at a strain of 12 %?",
       "hookes_law_relation"},
      {"For a ceramic the modulus of elasticity at zero porosity is 420 GPa. Compute the modulus at 12% porosity.",
       "shear_hookes_law_relation"},
      {"A specimen 10 mm in diameter and 50 mm gauge length elongates to 50.12 mm under 12 kN. Compute the modulus of "
       "elasticity.",
       "rod_elongation"},
      {"A rod 2 m long stretches elastically to 2.0015 m under a stress of 150 MPa. Compute E.",
       "elastic_elongation_from_stress_relation"},
      {"A bar originally 300 mm long is elastically stretched to 300.45 mm by a stress of 310 MPa. Compute the modulus "
       "of elasticity.",
       "elastic_elongation_from_stress_relation"},
  };
  for (const Row& row : rows) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.question);
    if (field(reply, "outcome") != "SOLVED") continue;
    EXPECT_NE(field(reply, "capability"), row.never) << row.question << "\n  " << json::write_compact(reply);
    EXPECT_EQ(field(reply, "capability"), "porosity_modulus_relation") << row.question;
  }
}

// A second diameter of a tensile specimen (at the neck, at maximum load) names the diameter,
// which the first already gave: it is no span of a bend test, the one length left over.
TEST(CourseStatedBeside, ASecondDiameterIsNoBendSpan) {
  const char* const questions[] = {
      "A specimen 12.8 mm in diameter was pulled to fracture; at maximum load (95 kN) the diameter was 11.5 mm. What is "
      "the engineering stress at maximum load?",
      "A round bar 10 mm in diameter breaks at 30 kN; its diameter at the neck was 7 mm. What is the engineering stress "
      "at fracture?",
      "A rod 8 mm in diameter is loaded to 12 kN, when its diameter is 7.9 mm. What is the stress?",
  };
  for (const char* question : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// Beside them, questions of the same formulas that name nothing else stay answered.
TEST(CourseStatedBeside, TheStressOrTheReachedLengthStillReadWhereNamed) {
  const Valued rows[] = {
      {{"What is the modulus of elasticity of a metal that strains 0.002 under 400 MPa?", "hookes_law_relation", "E",
        R"({"sigma":"400 MPa","eps":"0.002"})"},
       200000000000.0},
      {{"A wire 1.5 m long is stretched uniformly to 1.503 m. What is the engineering strain?",
        "engineering_strain_relation", "eps", R"({"li":"1.503 m","l0":"1.5 m"})"},
       0.0019999999999999276},
      {{"A 250 mm bar stretches elastically by 0.3 mm under 200 MPa. E?", "elastic_elongation_from_stress_relation", "E",
        R"({"dl":"0.3 mm","sigma":"200 MPa","l0":"250 mm"})"},
       166666666666.6667},
  };
  expect_valued(rows, 1e-12);
}

}  // namespace

namespace {

// Hooke's law in shear asked by the shear strain, its stress and modulus named in words: the
// modulus of resilience, which would take them as a yield strength and a Young's modulus,
// doubts the asked "shear" and keeps nothing from the formula.
TEST(CourseStatedBeside, ShearStrainFromAShearStressAndAShearModulusInWords) {
  const Valued rows[] = {
      {{"A block of aluminum with a shear modulus of 25 GPa is subjected to a shear stress of 60 MPa. Compute the "
        "resulting shear strain.",
        "shear_hookes_law_relation", "gamma", R"({"tau":"60 MPa","G":"25 GPa"})"},
       0.0024},
      {{"A shear stress of 60 MPa acts on aluminum with a shear modulus of 25 GPa. What is the shear strain?",
        "shear_hookes_law_relation", "gamma", R"({"tau":"60 MPa","G":"25 GPa"})"},
       0.0024},
      {{"A copper block (shear modulus 46 GPa) is sheared by a shear stress of 30 MPa. What shear strain results?",
        "shear_hookes_law_relation", "gamma", R"({"tau":"30 MPa","G":"46 GPa"})"},
       0.0006521739130434783},
  };
  expect_valued(rows, 1e-12);
}

}  // namespace

namespace {

// Basquin's life asked "how many cycles": N = (σa/σf')^(1/b) / 2.
TEST(CourseStatedBeside, CyclesToFailureAskedHowMany) {
  const Valued rows[] = {
      {{"How many cycles to failure at a stress amplitude of 250 MPa when the fatigue strength coefficient is 900 MPa "
        "and b = -0.1?",
        "basquin_relation", "N", R"({"sigma_a":"250 MPa","sigma_f":"900 MPa","b":"-0.1"})"},
       182807.9220031487},
      {{"For a steel the fatigue strength coefficient is 900 MPa and the fatigue strength exponent is -0.09. How many "
        "cycles to failure are expected at a stress amplitude of 300 MPa?",
        "basquin_relation", "N", R"({"sigma_a":"300 MPa","sigma_f":"900 MPa","b":"-0.09"})"},
       100073.08288186052},
      {{"How many cycles will a part survive at a stress amplitude of 200 MPa if σf' = 1000 MPa and b = -0.08?",
        "basquin_relation", "N", R"({"sigma_a":"200 MPa","sigma_f":"1000 MPa","b":"-0.08"})"},
       272957516.7846421},
  };
  expect_valued(rows, 1e-12);
}

}  // namespace

namespace {

// The strain at fracture is no strain at yield: asked of the modulus of resilience, it is
// refused in words; the strain at yield beside it stays answered.
TEST(CourseStatedBeside, StrainAtFractureIsNoStrainAtYield) {
  const char* const refused[] = {
      "A steel has a yield strength of 400 MPa and a modulus of 200 GPa. What is the strain at the fracture?",
      "A steel has a yield strength of 400 MPa and E = 200 GPa. What is the strain at the ultimate tensile strength?",
      "A rod 10 mm in diameter and 1 m long, E = 200 GPa, fractures at 30 kN. What is its elongation at fracture?",
  };
  for (const char* question : refused) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_EQ(field(reply, "outcome"), "OUT_OF_SCOPE") << question << "\n  " << json::write_compact(reply);
  }
  const Valued rows[] = {
      {{"A spring steel has a yield strength of 1000 MPa and E = 200 GPa. What strain is there at yield?",
        "modulus_of_resilience", "yield_strain", R"({"sy":"1000 MPa","E":"200 GPa"})"},
       0.005},
  };
  expect_valued(rows, 1e-12);
}

}  // namespace
