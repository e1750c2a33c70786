// Whose share a stated fraction is, and which value of a list goes to which phase: a share
// belongs to the noun it is stated of ("the matrix makes up 0.4 of its volume" is the
// matrix's, whatever fibres qualify the composite), and "the densities of the glass and the
// polyester are 2.58 and 1.38 g/cm^3" gives the values in the list's order, never by the
// name standing nearest each. Values computed with python3 from the course's equations.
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

using ms::testing::field;
using ms::testing::inputs_of;

// A share of the matrix reaches the rule of mixtures only as V_f = 1 − V_m, in a step of its
// own; the longitudinal modulus then shows in GPa (the capability) or in Pa (the formula).
TEST(CompositeShares, AShareOfTheMatrixGivesTheFibresTheRest) {
  struct Case {
    const char* question;
    double vf;
    double gpa;
  } cases[] = {
      {"The matrix of an aligned composite makes up 0.4 of its volume; Ef = 230 GPa, Em = 3 GPa. "
       "What is the longitudinal modulus?",
       0.6, 139.2},
      {"Ef 125 GPa, Em 3 GPa, matrix 35 vol%: longitudinal modulus?", 0.65, 82.3},
      {"Ef 125 GPa, Em 3 GPa, 35 vol% matrix: longitudinal modulus?", 0.65, 82.3},
      {"Ef 125 GPa, Em 3 GPa, 35 vol% of matrix: longitudinal modulus?", 0.65, 82.3},
      {"Ef 125 GPa, Em 3 GPa, matrix volume fraction 0.35: longitudinal modulus?", 0.65, 82.3},
      {"Aramid fibres (125 GPa) in an epoxy (3 GPa), the matrix taking 35 vol%. Longitudinal modulus?", 0.65, 82.3},
      {"In a unidirectional composite the matrix occupies 45 % of the volume. The fibre modulus is 380 GPa and the "
       "matrix modulus 70 GPa. What is the longitudinal modulus?",
       0.55, 240.5},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    ASSERT_EQ(field(reply, "outcome"), "SOLVED") << c.question << "\n  " << json::write_compact(reply);
    EXPECT_EQ(field(reply, "reading"), "steps") << c.question;
    const json::Value* steps = reply.find("steps");
    ASSERT_TRUE(steps && steps->is_array() && steps->size() == 2) << c.question;
    const json::Value& first = steps->items()[0];
    EXPECT_EQ(field(first, "capability"), "fibre_matrix_fractions_relation") << c.question;
    EXPECT_NEAR(first.find("gives")->find("value")->as_double(), c.vf, 1e-12) << c.question;
    const double shown = ms::testing::answered_value(reply);
    EXPECT_NEAR(shown > 1e6 ? shown / 1e9 : shown, c.gpa, 1e-9 * c.gpa) << c.question;
  }
}

// The share of the fibres, however the sentence runs, and the matrix's share beside it
// that only restates the rest, still fill the fibre fraction directly.
TEST(CompositeShares, TheSharesOwnerIsTheNounItIsStatedOf) {
  const ms::testing::Answered cases[] = {
      {"An epoxy matrix with 40 vol% continuous aligned glass fibres: the fibre modulus is 72 GPa and the matrix "
       "modulus 2.4 GPa. Compute the longitudinal modulus of elasticity.",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"72 GPa","Em":"2.4 GPa","Vf":0.4})"},
      {"A polyester matrix (E = 3.4 GPa) is reinforced with 40 vol% continuous aligned glass fibres (E = 69 GPa). "
       "Find the longitudinal modulus.",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"69 GPa","Em":"3.4 GPa","Vf":0.4})"},
      // What the fibres are in, its own "E = ..." in brackets, is the matrix.
      {"What is the modulus perpendicular to the fibres of a composite of 45 vol% aramid fibres (E = 131 GPa) in "
       "epoxy (E = 2.4 GPa)?",
       "composite_rule_of_mixtures", "E_trans_GPa", R"({"Ef":"131 GPa","Em":"2.4 GPa","Vf":0.45})"},
      {"Continuous aligned fibres with a tensile strength of 500 ksi make up 60 vol% of a composite whose matrix "
       "carries 10 ksi when the fibres fail. Compute the longitudinal tensile strength.",
       "longitudinal_strength_relation", "sigma_cl", R"({"sigma_m":"10 ksi","sigma_f":"500 ksi","Vf":"60 %"})"},
  };
  for (const auto& c : cases) ms::testing::expect_answered(c);
  // The matrix's share beside the fibres' is the rest, stated again; one that leaves part of
  // the whole unsaid is no such restatement.
  ms::testing::expect_answered(
      {"A continuous and aligned glass fibre composite consists of 40 vol% glass fibres having a modulus of 69 GPa "
       "and 60 vol% of a polyester resin with a modulus of 3.4 GPa. Compute the longitudinal modulus.",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"69 GPa","Em":"3.4 GPa","Vf":0.4})"});
  const json::Value short_of_one = ask::ask_question(
      ms::builtin_model(),
      "A composite has 40 vol% fibres and 40 vol% matrix; Ef = 230 GPa, Em = 3 GPa. Compute the longitudinal modulus.");
  EXPECT_NE(field(short_of_one, "outcome"), "SOLVED") << json::write_compact(short_of_one);
  // "the matrix makes up 55 %" is no fibre fraction of the strength's formula either.
  const json::Value strength = ask::ask_question(
      ms::builtin_model(),
      "The matrix makes up 55 % of the volume of a continuous aligned composite; the fibres fail at 3.4 GPa, when "
      "the matrix carries 40 MPa. What is the longitudinal tensile strength?");
  EXPECT_EQ(inputs_of(strength).find(R"("Vf":"55 %")"), std::string::npos) << inputs_of(strength);
  if (field(strength, "outcome") == "SOLVED") {
    EXPECT_NEAR(ms::testing::answered_value(strength), 3.4e9 * 0.45 + 40e6 * 0.55, 1.0);
  }
}

// Names listed before as many values give them in order, for every quantity of a formula's
// phases; the name nearest a value says nothing.
TEST(CompositeShares, AListOfPhasesTakesItsValuesInOrder) {
  const ms::testing::SolvedRow rows[] = {
      {"A composite contains 25 wt% glass fibres in polyester. The densities of the glass and the polyester are "
       "2.58 and 1.38 g/cm^3. What is the volume fraction of fibres?",
       "fibre_volume_fraction_relation", "Vf", 0.15131578947368418},
      {"A composite is 30 wt% glass fibres in a polyester resin; the densities of the polyester and the glass are "
       "1.38 and 2.58 g/cm^3, respectively. What is the volume fraction of fibres?",
       "fibre_volume_fraction_relation", "Vf", 0.18648648648648647},
      {"The fibre and matrix densities are 1.8 and 1.2 g/cm^3 respectively, and the composite holds 50 wt% fibres. "
       "What is the fibre volume fraction?",
       "fibre_volume_fraction_relation", "Vf", 0.4},
      {"The fibre tensile strength and the stress in the matrix at fibre failure are 3.5 GPa and 30 MPa "
       "respectively, and Vf = 0.45. Compute the longitudinal tensile strength of the continuous aligned composite.",
       "longitudinal_strength_relation", "sigma_cl", 1591500000.0},
  };
  ms::testing::expect_solved(rows);
  // Which value is whose is not said: no formula reads them.
  for (const char* q : {"A composite is 30 wt% fibres; the two densities are 2.58 and 1.38 g/cm^3. What is the fibre "
                        "volume fraction?",
                        "The moduli are 230 and 3 GPa respectively and Vf = 0.5. Compute the longitudinal modulus."}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

// A particle composite's moduli are bounded by the same two mixtures: the upper bound is the
// isostrain modulus and the lower the isostress one, the particles standing for the fibres.
TEST(CompositeShares, ParticlesBoundTheModulus) {
  const ms::testing::SolvedRow rows[] = {
      {"A cermet consists of 80 vol% WC particles (E = 700 GPa) in a cobalt matrix (E = 200 GPa). Compute the upper "
       "bound of its modulus of elasticity.",
       "composite_rule_of_mixtures", "E_long_GPa", 600.0},
      {"A cermet consists of 80 vol% WC particles (E = 700 GPa) in a cobalt matrix (E = 200 GPa). Compute the lower "
       "bound of its modulus of elasticity.",
       "composite_rule_of_mixtures", "E_trans_GPa", 466.66666666666663},
      {"Estimate the lower-bound modulus of a particulate composite with 30 vol% SiC particles (E = 450 GPa) in an "
       "aluminium matrix (E = 70 GPa).",
       "composite_rule_of_mixtures", "E_trans_GPa", 93.75},
  };
  ms::testing::expect_solved(rows);
}

}  // namespace
