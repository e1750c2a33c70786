// Polymer questions as students write them: the stretch of a rubber said by the verb that
// takes it to a multiple of its length, the share an answer is asked as, and a molecular
// weight said only as a difference from another, which is no value of the question's own.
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

TEST(PolymerWordings, AnyVerbTakingARubberToAMultipleOfItsLengthStatesTheStretch) {
  const Answered answered[] = {
      {"A rubber with a density of 1.1 g/cm^3 and Mc = 12,000 g/mol is extended to 3 times its length at 50 °C. "
       "What stress is needed?",
       "rubber_elasticity", "stress_MPa", R"({"rho":"1.1 g/cm^3","Mc":"12000 g/mol","T":"50 °C","stretch":3.0})"},
      {"A rubber with a density of 1.1 g/cm^3 and Mc = 12,000 g/mol is drawn to twice its original length at 50 °C. "
       "Stress?",
       "rubber_elasticity", "stress_MPa", R"({"rho":"1.1 g/cm^3","Mc":"12000 g/mol","T":"50 °C","stretch":2.0})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// "as a fraction of its final strain" says the result the answer is asked as, whatever the
// asking clause names before it; a fraction of anything no result is a share of leaves the
// asked result as the clause names it.
TEST(PolymerWordings, TheShareAnAnswerIsAskedAsNamesItsResult) {
  const Answered answered[] = {
      {"Modelling a gasket as a Voigt solid: E = 400 MPa, η = 2e10 Pa s. Under 3 MPa, how much has it crept after "
       "100 s, as a fraction of its final strain?",
       "kelvin_voigt_creep", "fraction_of_elastic", R"({"sigma0":"3 MPa","E":"400 MPa","eta":"2e10 Pa*s","t":"100 s"})"},
      {"Voigt solid E = 400 MPa, η = 2e10 Pa s, under 3 MPa: strain after 100 s as a percentage of the final strain?",
       "kelvin_voigt_creep", "fraction_of_elastic", R"({"sigma0":"3 MPa","E":"400 MPa","eta":"2e10 Pa*s","t":"100 s"})"},
      {"Voigt solid E = 400 MPa, η = 2e10 Pa s, under 3 MPa: strain after 100 s as a fraction of the initial length?",
       "kelvin_voigt_creep", "strain", R"({"sigma0":"3 MPa","E":"400 MPa","eta":"2e10 Pa*s","t":"100 s"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// Neither the difference nor the value it is taken from is the input: the reply asks for it.
TEST(PolymerWordings, AValueStatedAsADifferenceFromAnotherFillsNothing) {
  struct Held {
    const char* question;
    const char* absent;
  };
  const Held held[] = {
      {"DP of a PVC (C2H3Cl) whose Mn is 10% above 62,500 g/mol?", "Mn"},
      {"DP of a PVC (C2H3Cl) whose Mn is 20 % more than 62,500 g/mol?", "Mn"},
      {"A rubber band (density 0.95 g/cm³, Mc = 6000 g/mol) at 300 K is extended to 150 mm. What engineering stress "
       "is needed?",
       "stretch"},
  };
  for (const Held& c : held) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << c.question;
    EXPECT_EQ(inputs_of(reply).find(std::string("\"") + c.absent + "\""), std::string::npos)
        << c.question << "\n  " << inputs_of(reply);
  }
}

}  // namespace
