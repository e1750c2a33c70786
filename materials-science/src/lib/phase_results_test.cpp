// Lever-rule results asked by the name of a phase: the phase is the one whose composition the
// question stated, so "the fraction of liquid" is the result of whichever number the liquid
// went to, and never the other phase's result.
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;
using ms::testing::inputs_of;

constexpr const char* kLiquidFirst = "A Cu-Ni alloy of 35 wt% Ni: liquid 31.5 wt% Ni, α 42.5 wt% Ni. ";
constexpr const char* kMassLiquidFirst = "A 2 kg Cu-Ni alloy of 35 wt% Ni: liquid 31.5 wt% Ni, α 42.5 wt% Ni. ";

TEST(PhaseResults, AResultNamedByAPhaseIsThatPhases) {
  struct Case {
    std::string question;
    const char* target;
  } cases[] = {
      // The α named first takes phase 1, so the liquid asked for is phase 2.
      {"At 200 °C a lead–tin alloy of overall composition 60 wt% Sn consists of α and liquid phases. If the α phase "
       "contains 25 wt% Sn and the liquid 85 wt% Sn, calculate the fraction of liquid.",
       "W2"},
      {std::string(kLiquidFirst) + "What is the mass fraction of the α phase?", "W2"},
      {std::string(kLiquidFirst) + "What is the mass fraction of the liquid?", "W1"},
      // Phases named in a list before their values, "respectively".
      {"A Cu-Ni alloy of 35 wt% Ni is held at 1250 °C. The compositions of the liquid and α phases are 31.5 wt% Ni "
       "and 42.5 wt% Ni, respectively. What is the fraction of α?",
       "W2"},
      // A mass asked by its name or by its unit is the mass, not the mass fraction.
      {std::string(kMassLiquidFirst) + "What mass of α is present?", "m2"},
      {"A 2 kg Cu-Ni alloy of 35 wt% Ni: liquid 31.5 wt% Ni, solid 42.5 wt% Ni. How many kilograms of solid are "
       "present?",
       "m2"},
      {"A 2 kg Cu-Ni alloy of 35 wt% Ni: solid 42.5 wt% Ni, liquid 31.5 wt% Ni. What mass of liquid is present?",
       "m2"},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question << "\n  " << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), "lever_rule") << c.question;
    EXPECT_EQ(field(reply, "target"), c.target) << c.question;
  }
}

TEST(PhaseResults, APhaseTheQuestionDoesNotTieIsNotAnswered) {
  const std::string cases[] = {
      // Numbered compositions say nothing of which phase is liquid.
      "Lever rule: C0 = 35 wt%, C1 = 31.5 wt%, C2 = 42.5 wt%. What is the fraction of liquid?",
      // β has no composition in the question.
      std::string(kMassLiquidFirst) + "What is the fraction of β?",
      // Neither the fraction nor the mass is said.
      std::string(kMassLiquidFirst) + "How much α is present?",
      // Decoy: a property of the phase no capability gives.
      std::string(kLiquidFirst) + "What is the liquidus temperature of the α phase?",
  };
  for (const std::string& q : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  read as " << field(reply, "capability") << " "
                                                 << field(reply, "target");
  }
}

TEST(PhaseResults, AMassAskedTakesTheAlloysMassWrittenInWordsOrIsHeld) {
  struct Case {
    std::string question;
    const char* mass;  // nullptr: the mass is not stated, and the question is held
  } cases[] = {
      {"Four kilograms of a 55 wt% Ni alloy sit at 1350 °C, where liquid with 48 wt% Ni coexists with α containing "
       "70 wt% Ni. Calculate the mass of liquid.",
       "4 kg"},
      {"Two hundred grams of a 35 wt% Ni alloy: liquid 31.5 wt% Ni, α 42.5 wt% Ni. What mass of α is present?",
       "200 g"},
      {"Half a kilogram of a Cu-Ni alloy of 35 wt% Ni: liquid 31.5 wt% Ni, α 42.5 wt% Ni. What mass of liquid is there?",
       "0.5 kg"},
      {"A 55 wt% Ni alloy sits at 1350 °C, where liquid with 48 wt% Ni coexists with α containing 70 wt% Ni. "
       "Calculate the mass of liquid.",
       nullptr},
      {"Lever rule: C0 = 35 wt%, C1 = 31.5 wt%, C2 = 42.5 wt%. Find m2.", nullptr},
      {std::string(kLiquidFirst) + "How many kilograms of α are there?", nullptr},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    if (!c.mass) {
      EXPECT_NE(field(reply, "outcome"), "SOLVED") << c.question << "\n  read as " << field(reply, "target");
      continue;
    }
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question << "\n  " << field(reply, "message");
    EXPECT_NE(inputs_of(reply).find(std::string("\"mass\":\"") + c.mass + "\""), std::string::npos)
        << c.question << "\n  " << inputs_of(reply);
  }
}

TEST(PhaseResults, ResultsNotNamedByAPhaseKeepTheirReading) {
  const json::Value reply = ask::ask_question(
      ms::builtin_model(), "Lever rule: C0 = 35 wt%, C1 = 31.5 wt%, C2 = 42.5 wt%. What are the mass fractions of the two phases?");
  EXPECT_EQ(field(reply, "outcome"), "SOLVED");
  EXPECT_EQ(field(reply, "target"), "W1");
  EXPECT_EQ(inputs_of(reply), R"({"C0":35.0,"C1":31.5,"C2":42.5})");
}

// A proeutectoid fraction is written with a prime, W_α′ or W_Fe3C′; asked with its words
// before it, the prime is no apostrophe, and the unprimed symbol (the total ferrite) is not
// what is asked.
TEST(PhaseResults, APrimedSymbolAskedAfterItsWordsIsTheProeutectoidFraction) {
  const struct {
    const char* question;
    const char* target;
  } cases[] = {
      {"Fe–0.25 wt% C; Proeutectoid ferrite fraction W_α′ = ?", "W_proeutectoid"},
      {"Fe-0.25 wt% C; proeutectoid ferrite fraction W_α' = ?", "W_proeutectoid"},
      {"Fe-1.2 wt% C; proeutectoid cementite fraction W_Fe3C′ = ?", "W_proeutectoid"},
      {"Fe-0.25 wt% C; Total ferrite fraction W_α = ?", "W_ferrite_total"},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question << "\n  " << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), "iron_carbon_microconstituents") << c.question;
    EXPECT_EQ(field(reply, "target"), c.target) << c.question;
  }
}

}  // namespace
