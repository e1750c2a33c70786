// The number of a trade name ("Kevlar 49", "Inconel 718") is part of the name, never a
// stated value; two fibre moduli for one composite leave the fibre modulus unplaced; a
// share of the matrix is never the fibres' volume fraction.
#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;
using ms::testing::inputs_of;

TEST(CompositeNames, ATradeNamesNumberIsNoValue) {
  struct Case {
    const char* question;
    const char* outcome;
    const char* inputs;
  } cases[] = {
      {"Aramid (Kevlar 49) fibres of modulus 131 GPa are embedded at a volume fraction of 60 % in an epoxy of modulus "
       "2.4 GPa. Calculate the transverse modulus of the composite.",
       "SOLVED", R"({"Ef":"131 GPa","Em":"2.4 GPa","Vf":0.6})"},
      {"Kevlar 49 fibres of modulus 131 GPa are embedded at a volume fraction of 0.6 in an epoxy of modulus 2.4 GPa. "
       "Calculate the longitudinal modulus of the composite.",
       "SOLVED", R"({"Ef":"131 GPa","Em":"2.4 GPa","Vf":0.6})"},
      // Which of two fibres is meant is not the reader's to choose.
      {"Carbon fibres (Ef = 230 GPa) or glass fibres (Ef = 72 GPa) in an epoxy with Em = 3.5 GPa at Vf = 0.5: "
       "longitudinal modulus of the carbon composite?",
       "NEEDS_INPUT", R"({"Em":"3.5 GPa","Vf":0.5})"},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), c.outcome) << c.question << "\n  " << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), "composite_rule_of_mixtures") << c.question;
    EXPECT_EQ(inputs_of(reply), c.inputs) << c.question;
  }
  // The composite's strength is its own formula's, never the moduli's capability's:
  // 30 MPa × 0.6 + 3.6 GPa × 0.4.
  const json::Value strength = ask::ask_question(
      ms::builtin_model(),
      "What is the longitudinal tensile strength of an aligned Kevlar 49 fibre–epoxy composite with a fibre volume "
      "fraction of 0.4, if the fibres have a tensile strength of 3.6 GPa and the matrix a stress of 30 MPa at the "
      "fibres' failure strain?");
  EXPECT_EQ(field(strength, "outcome"), "SOLVED");
  EXPECT_EQ(field(strength, "capability"), "longitudinal_strength_relation");
  EXPECT_EQ(inputs_of(strength), R"({"sigma_m":"30 MPa","sigma_f":"3.6 GPa","Vf":"0.4"})");
}

TEST(CompositeNames, AShareOfTheMatrixIsNoFibreVolumeFraction) {
  struct Case {
    const char* question;
    const char* inputs;
  } cases[] = {
      // A share of the matrix (composite_shares_test.cpp) gives the fibres' only through
      // V_f = 1 − V_m. The phase a share sits in is not whose share it is.
      {"Glass fibres in an epoxy matrix at 40 vol%: Ef 72 GPa, Em 3 GPa. Longitudinal modulus?",
       R"({"Ef":"72 GPa","Em":"3 GPa","Vf":0.4})"},
      {"An aluminium matrix holds 30 vol% of continuous boron fibres; Ef = 400 GPa and Em = 70 GPa. Longitudinal "
       "modulus?",
       R"({"Ef":"400 GPa","Em":"70 GPa","Vf":0.3})"},
      {"Ef 72 GPa, Em 3 GPa, 40 vol% glass fibres: longitudinal modulus?", R"({"Ef":"72 GPa","Em":"3 GPa","Vf":0.4})"},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "capability"), "composite_rule_of_mixtures") << c.question;
    EXPECT_EQ(inputs_of(reply), c.inputs) << c.question << "\n  " << field(reply, "message");
  }
}

// What the fibres are in is the matrix, its modulus written in brackets after its name;
// a direction they are measured in is no matrix.
TEST(CompositeNames, WhatTheFibresAreInIsTheMatrix) {
  struct Case {
    const char* question;
    const char* inputs;
  } cases[] = {
      {"A lamina of carbon fibre (400 GPa) in epoxy (3.5 GPa) with 55% fibres by volume: longitudinal modulus?",
       R"({"Ef":"400 GPa","Em":"3.5 GPa","Vf":0.55})"},
      {"glass fibres (72 GPa) in a polyester (3 GPa), Vf 0.4: longitudinal modulus?",
       R"({"Ef":"72 GPa","Em":"3 GPa","Vf":0.4})"},
      {"carbon fibres in the longitudinal direction 400 GPa, matrix 3 GPa, Vf 0.5: longitudinal modulus?",
       R"({"Em":"3 GPa","Vf":0.5})"},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "capability"), "composite_rule_of_mixtures") << c.question;
    EXPECT_EQ(inputs_of(reply), c.inputs) << c.question << "\n  " << field(reply, "message");
  }
}

// "100 µm across" is a fibre's size; a modulus "across the fibres" is the composite's.
TEST(CompositeNames, ALengthAcrossIsTheFibresSize) {
  const json::Value sized = ask::ask_question(
      ms::builtin_model(), "Boron fibres 100 µm across, with a strength of 3.6 GPa, in an aluminium matrix whose "
                           "interfacial shear strength is 80 MPa. Critical fibre length?");
  EXPECT_EQ(field(sized, "outcome"), "SOLVED") << field(sized, "message");
  EXPECT_EQ(inputs_of(sized), R"({"sigma_f":"3.6 GPa","d":"100 µm","tau_c":"80 MPa"})");
  const json::Value across = ask::ask_question(
      ms::builtin_model(), "Glass fibres in epoxy: a modulus of 7 GPa across the fibres, Ef = 72 GPa, Vf = 0.4. "
                           "Longitudinal modulus?");
  EXPECT_NE(field(across, "outcome"), "SOLVED");
  EXPECT_EQ(inputs_of(across).find("\"Em\""), std::string::npos) << inputs_of(across);
}

// A sentence whose subject is the fibres, the matrix or the resin names the modulus it
// gives; the lone Greek letters of the critical-length law are its two stresses. A
// material named without a role ("the glass and the epoxy") gives its modulus to neither.
TEST(CompositeNames, TheRoleInTheSentenceNamesTheModulus) {
  const ms::testing::Answered answered[] = {
      {"The fibres have an elastic modulus of 380 GPa, the matrix has a modulus of 69 GPa and the fibre volume "
       "fraction is 0.4. Longitudinal modulus?",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"380 GPa","Em":"69 GPa","Vf":0.4})"},
      {"The carbon fibers have a modulus of 230 GPa and the resin has a modulus of 3 GPa; 60% fibers by volume. "
       "Longitudinal modulus?",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"230 GPa","Em":"3 GPa","Vf":0.6})"},
      {"The fibres (E = 85 GPa) take up 55 % of the composite volume; matrix modulus 3.1 GPa. Longitudinal "
       "modulus?",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"85 GPa","Em":"3.1 GPa","Vf":0.55})"},
      {"l_c? σ = 4 GPa, d = 7 µm, τ = 40 MPa", "critical_fiber_length", "lc",
       R"({"sigma_f":"4 GPa","d":"7 µm","tau_c":"40 MPa"})"},
      {"critical length, sigma = 3 GPa, d = 10 um, tau = 25 MPa", "critical_fiber_length", "lc",
       R"({"sigma_f":"3 GPa","d":"10 um","tau_c":"25 MPa"})"},
      // A composite named fibre first and matrix second gives its materials their roles.
      {"A carbon/epoxy ply has Vf = 0.6; carbon 230 GPa, epoxy 3.5 GPa. Longitudinal modulus?",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"230 GPa","Em":"3.5 GPa","Vf":0.6})"},
      {"A glass-polyester laminate with a fibre volume fraction of 0.4: glass 72 GPa, polyester 3 GPa. "
       "Longitudinal modulus?",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"72 GPa","Em":"3 GPa","Vf":0.4})"},
      {"An aluminium-matrix composite holds 40 vol% alumina fibres. The fibres have an elastic modulus of 380 GPa "
       "and the aluminium 69 GPa. Longitudinal modulus?",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"380 GPa","Em":"69 GPa","Vf":0.4})"},
      {"A boron fiber-aluminum matrix composite has a fiber volume fraction of 0.5; boron 400 GPa, aluminum "
       "69 GPa. Longitudinal modulus?",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"400 GPa","Em":"69 GPa","Vf":0.5})"},
      // What the fibres reinforce, its value in brackets, is the matrix; fibres "aligned in
      // one direction" are described, not measured along a direction.
      {"Silicon carbide fibres with an elastic modulus of 410 GPa reinforce a titanium alloy (E = 110 GPa); "
       "fibre volume fraction 0.3. Longitudinal modulus?",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"410 GPa","Em":"110 GPa","Vf":0.3})"},
      {"A carbon/epoxy ply: carbon (E = 230 GPa), epoxy (E = 3.5 GPa), Vf 0.6. Longitudinal modulus?",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"230 GPa","Em":"3.5 GPa","Vf":0.6})"},
      {"A titanium matrix with an elastic modulus of 110 GPa is reinforced with continuous SiC fibres of modulus "
       "410 GPa aligned in one direction; the fibre volume fraction is 0.35. Longitudinal modulus?",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"410 GPa","Em":"110 GPa","Vf":0.35})"},
  };
  for (const auto& c : answered) ms::testing::expect_answered(c);
  const char* unroled[] = {
      "The glass and the epoxy have moduli of 72.5 and 2.4 GPa, and the fibre volume fraction is 0.35. "
      "Longitudinal modulus?",
      "Epoxy 2.4 GPa, E-glass 72.5 GPa, Vf 0.35: longitudinal modulus?",
      // Named both ways round, neither material has a role.
      "A carbon/epoxy and an epoxy/carbon ply, Vf 0.5: carbon 230 GPa, epoxy 3.5 GPa. Longitudinal modulus?",
      "Carbon (E = 230 GPa) and epoxy (E = 3.5 GPa), Vf 0.6. Longitudinal modulus?",
  };
  for (const char* q : unroled) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q;
    EXPECT_EQ(inputs_of(reply).find("\"Em\""), std::string::npos) << q << "\n  " << inputs_of(reply);
  }
}

}  // namespace
