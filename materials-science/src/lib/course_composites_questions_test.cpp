// Course problems of the rule of mixtures as a textbook words them: fibres and a matrix
// "having a modulus of" a value, and the iso-strain and iso-stress moduli written with a
// hyphen, which must not read as a strain of a stress-strain curve. Values from python3 with
// E_l = Ef Vf + Em (1 - Vf) and 1/E_t = Vf/Ef + (1 - Vf)/Em, in GPa.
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

// Each value in GPa, as the reply gives it.
using Row = ms::testing::TargetRow;

TEST(CourseCompositesQuestions, ModuliHadByFibresAndMatrixAndHyphenatedIsoConditions) {
  const Row rows[] = {
      {"A composite consists of 40 vol% glass fibres having a modulus of elasticity of 69 GPa in a polyester resin "
       "that, when hardened, displays a modulus of 3.4 GPa. Compute the longitudinal modulus.",
       "E_long_GPa", 29.64},
      {"A continuous aligned composite has 35 vol% carbon fibres having a modulus of 230 GPa in an epoxy resin having "
       "a modulus of 2.4 GPa. What is the modulus in the transverse direction?",
       "E_trans_GPa", 3.6716775309298915},
      {"Aramid fibres having an elastic modulus of 131 GPa are aligned in an epoxy matrix having a modulus of 2.4 GPa; "
       "the fibre volume fraction is 0.5. Compute the longitudinal modulus.",
       "E_long_GPa", 66.7},
      {"Ef = 380 GPa, Em = 70 GPa, Vf = 0.3. Find the iso-strain modulus.", "E_long_GPa", 163.0},
      {"Ef = 72 GPa, Em = 3 GPa, Vf = 0.6. Iso-stress modulus?", "E_trans_GPa", 7.0588235294117645},
      {"Ef = 72 GPa, Em = 3 GPa, Vf = 0.6. Iso-strain stiffness?", "E_long_GPa", 44.4},
  };
  ms::testing::expect_solved_by("composite_rule_of_mixtures", rows);
}

TEST(CourseCompositesQuestions, AModulusWithoutItsShareStaysUnanswered) {
  for (const char* question : {
           "Glass fibres having a modulus of 72 GPa are embedded in a polyester resin having a modulus of 3 GPa. "
           "Compute the longitudinal modulus of the composite.",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
