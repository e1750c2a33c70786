// Questions that ask a name rather than a number: which proeutectoid phase, which primary
// phase, which coordination polyhedron, which crystal system, which carrier type, whether a
// reflection is allowed. The reply is that name, with no number for another result beside it
// as the answer, or a refusal; never the capability's main number.
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;

// The value the reply gives for the result it is solved for, written as JSON; empty without one.
std::string named_result(const json::Value& reply) {
  const json::Value* answer = reply.find("answer");
  const json::Value* solved_for = answer ? answer->find("solved_for") : nullptr;
  const json::Value* values = answer ? answer->find("values") : nullptr;
  if (!solved_for || !solved_for->is_string() || !values || !values->is_array()) return {};
  for (const json::Value& v : values->items())
    if (v.is_array() && v.size() >= 2 && v.items()[0].is_string() && v.items()[0].text() == solved_for->text())
      return v.items()[1].is_string() ? v.items()[1].text() : json::write_compact(v.items()[1]);
  return {};
}

bool has_number(const json::Value& reply) {
  const json::Value* answer = reply.find("answer");
  const json::Value* value = answer ? answer->find("value") : nullptr;
  return value && value->is_number();
}

TEST(NamedResults, AQuestionAskingANameIsAnsweredWithThatName) {
  struct Case {
    const char* question;
    const char* capability;
    const char* name;
  } cases[] = {
      // A statement, then the choice asked in a sentence of its own.
      {"A 0.35 wt% C steel is slowly cooled. Is it hypoeutectoid or hypereutectoid?", "iron_carbon_microconstituents",
       "ferrite"},
      {"What is the proeutectoid phase of a 1.2 wt% C steel?", "iron_carbon_microconstituents", "cementite"},
      {"A steel containing 1.05 wt% carbon is cooled slowly to just below 727 °C. Which phase forms first, ferrite or "
       "cementite?",
       "iron_carbon_microconstituents", "cementite"},
      {"What kind of proeutectoid constituent does an iron–carbon alloy of 0.4 wt% C contain after slow cooling?",
       "iron_carbon_microconstituents", "ferrite"},
      {"An alloy of 75 wt% Sn is cooled from the liquid (Cα = 18.3 wt% Sn, CE = 61.9 wt% Sn, Cβ = 97.8 wt% Sn). Which "
       "primary phase forms?",
       "eutectic_microconstituents", "beta"},
      {"For rc = 0.100 nm and ra = 0.181 nm, which coordination polyhedron is expected?", "radius_ratio_coordination",
       "octahedral"},
      {"What type of coordination polyhedron does a cation with rc = 0.053 nm and ra = 0.140 nm adopt?",
       "radius_ratio_coordination", "tetrahedral"},
      {"Which crystal system does the space group of the BCC structure belong to?", "space_group", "cubic"},
      {"Silicon is doped with 10^16 cm^-3 phosphorus atoms (Nd) and 10^15 cm^-3 boron atoms (Na), ni = 1.5e10 cm^-3. "
       "Is it n-type or p-type?",
       "extrinsic_carrier_concentration", "n-type"},
      {"A semiconductor with Nd = 5e17 cm^-3, Na = 1e17 cm^-3 and ni = 2.1e6 cm^-3: is it n-type or p-type?",
       "extrinsic_carrier_concentration", "n-type"},
      {"Is the (110) reflection allowed for an FCC crystal?", "structure_factor_cubic", "false"},
      {"Does the (220) reflection occur for an FCC metal?", "structure_factor_cubic", "true"},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question << "\n  " << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), c.capability) << c.question;
    EXPECT_EQ(named_result(reply), c.name) << c.question << "\n  " << json::write_compact(reply).substr(0, 600);
    EXPECT_FALSE(has_number(reply)) << c.question;
  }
}

TEST(NamedResults, AChoiceNoResultNamesIsRefusedNotAnsweredWithTheMainNumber) {
  const char* cases[] = {
      // No result's own words name the alternatives: the main number would answer another question.
      "Will a 0.65 wt% C steel form proeutectoid ferrite or proeutectoid carbide?",
      "Is a 0.5 wt% C steel slowly cooled to 700 °C stronger or weaker than pure iron?",
      "An n-type silicon has Nd = 1e16 cm^-3 and ni = 1.5e10 cm^-3, Na = 0. Is the hole concentration higher or lower "
      "than 1e5 cm^-3?",
  };
  for (const char* q : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply).substr(0, 600);
  }
}

TEST(NamedResults, ANumberAskedBesideANameIsStillTheNumber) {
  // "which phase, and what fraction": the fraction is asked, and answered.
  const json::Value reply = ask::ask_question(
      ms::builtin_model(),
      "A 0.60 wt% C steel: which proeutectoid phase forms, and what is the mass fraction of proeutectoid ferrite?");
  EXPECT_EQ(field(reply, "outcome"), "SOLVED");
  const json::Value* answer = reply.find("answer");
  ASSERT_TRUE(answer && answer->find("value") && answer->find("value")->is_number());
  EXPECT_NEAR(answer->find("value")->as_double(), (0.76 - 0.60) / (0.76 - 0.022), 1e-9);
}

}  // namespace
