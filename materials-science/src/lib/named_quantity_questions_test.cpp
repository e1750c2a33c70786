// A value the question names as one quantity never fills another quantity's input of the
// same kind, however alone it is of that kind: a plane spacing is no cell edge, a
// composite's modulus no matrix modulus, a material whose role is not said neither the
// fibre nor the matrix. Such a value is left unplaced, and the reply asks for the input.
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

using namespace zy;

struct Placed {
  const char* question;
  const char* symbol;
  const char* value;  // the input's value as read, or nullptr where it must stay unplaced
};

TEST(NamedQuantityQuestions, AValueGoesOnlyToTheInputItsOwnWordsName) {
  const Placed cases[] = {
      // A spacing beside a capability that takes the cell edge.
      {"The (110) interplanar spacing of BCC iron is 0.2027 nm. What is the planar density of (110)?", "a", nullptr},
      {"The (111) d-spacing of an FCC metal is 0.208 nm; what is the Burgers vector?", "a", nullptr},
      {"d111 = 0.208 nm in FCC Cu. a?", "R_fcc", nullptr},
      // The cell edge itself still goes where it belongs.
      {"Planar density of (110) in BCC iron, a = 0.2866 nm?", "a", R"("0.2866 nm")"},
      {"What is the planar density of the (111) plane in FCC nickel, whose lattice parameter is 0.3524 nm?", "a",
       R"("0.3524 nm")"},
      {"Volume change BCC to FCC iron: R_bcc = 0.1241 nm, R_fcc = 0.1269 nm", "R_fcc", R"("0.1269 nm")"},
      // A material named without its role, and the composite's own modulus.
      {"A unidirectional laminate with Vf = 0.5 of 72 GPa glass measures 40 GPa in the fibre direction. What is "
       "the modulus of the resin?",
       "Ef", nullptr},
      {"A unidirectional laminate with Vf = 0.5 of 72 GPa glass measures 40 GPa in the fibre direction. What is "
       "the modulus of the resin?",
       "Em", nullptr},
      {"A glass-epoxy lamina reaches 8 GPa. What fibre volume fraction if Ef = 72 GPa?", "Em", nullptr},
      {"Ef = 72 GPa, Vf = 0.4, the composite 30 GPa. Longitudinal modulus?", "Em", nullptr},
      // The direction a value is measured in is not whose value it is.
      {"How much fibre by volume lets a glass-polyester laminate reach 7 GPa across the fibres, if the glass has "
       "E = 76 GPa and the polyester 2.8 GPa?",
       "Ef", nullptr},
      // Nor does an asked modulus beside it make it that modulus: the composite's, measured
      // along the fibres, is no fibre's own.
      {"Which fibre modulus would an aligned composite need to reach 60 GPa along the fibres at Vf = 0.55 in a "
       "3 GPa matrix?",
       "Ef", nullptr},
      {"Which fibre modulus would an aligned composite need to reach 60 GPa in the fibre direction at Vf = 0.55 "
       "in a 3 GPa matrix?",
       "Ef", nullptr},
      // The role said, by its noun or by the material's part in the question.
      {"Ef = 72 GPa, Vf = 0.4, matrix 3.1 GPa. Longitudinal modulus?", "Em", R"("3.1 GPa")"},
      {"Carbon fibre/epoxy lamina: fibre modulus 230 GPa, matrix modulus 3.5 GPa, fibre volume fraction 0.6. Find "
       "the longitudinal and transverse moduli.",
       "Em", R"("3.5 GPa")"},
      // "Elastic modulus", a word of the composite's moduli as well, beside the fibres'.
      {"Alumina fibres (elastic modulus 380 GPa) make up 35 percent by volume of an aluminium-matrix composite; the "
       "aluminium has a modulus of 69 GPa. Estimate the composite's longitudinal elastic modulus.",
       "Ef", R"("380 GPa")"},
      {"The fibres have an elastic modulus of 380 GPa, the matrix modulus is 69 GPa and Vf = 0.4. Longitudinal "
       "modulus?",
       "Ef", R"("380 GPa")"},
      {"An aligned composite has an elastic modulus of 60 GPa along the fibres at Vf = 0.55 in a 3 GPa matrix. What "
       "is the fibre modulus?",
       "Ef", nullptr},
      // Two materials, neither given its role: neither value is placed.
      {"Vf = 0.6, glass 72 GPa, epoxy 3.5 GPa. Longitudinal modulus?", "Ef", nullptr},
      {"Vf = 0.6, glass 72 GPa, epoxy 3.5 GPa. Longitudinal modulus?", "Em", nullptr},
  };
  for (const Placed& c : cases) {
    SCOPED_TRACE(c.question);
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    const json::Value* inputs = reply.find("inputs");
    const json::Value* v = inputs ? inputs->find(c.symbol) : nullptr;
    if (c.value == nullptr) {
      EXPECT_EQ(v, nullptr) << c.symbol << " = " << json::write_compact(*v);
    } else {
      ASSERT_NE(v, nullptr) << json::write_compact(reply);
      EXPECT_EQ(json::write_compact(*v), c.value);
    }
  }
}

}  // namespace
