// A quantity the data of the one material a question names holds itself, asked with no
// value stated, is that datum and not a value computed from the material's other data
// (data/beyond.json, "held_by_data"): steel's shear modulus is Table 6.1's 83 GPa, not
// E/(2(1 + ν)) of the same table's E and ν, 79.6 GPa.
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using ms::testing::field;

const json::Value& held_records() {
  const json::Value* beyond = ms::builtin_model().data.terms.find("beyond");
  const json::Value* held = beyond ? beyond->find("held_by_data") : nullptr;
  EXPECT_TRUE(held && held->is_object());
  static const json::Value empty = json::Value::object();
  return held && held->is_object() ? *held : empty;
}

bool has_output(const std::string& key, const std::string& symbol) {
  const eng::ModelData& data = ms::builtin_model().data;
  for (const eng::ProcedureSpec& p : data.procedures)
    if (p.key == key)
      for (const eng::OutputSpec& out : p.outputs)
        if (out.symbol == symbol) return true;
  for (const eng::RelationSpec& r : data.relations)
    if (r.key == key)
      for (const eng::RelationSymbol& s : r.symbols)
        if (s.name == symbol) return true;
  return false;
}

// Every record names results the model computes, and carries questions both ways: its own
// questions are refused with the datum named, its near-misses stay answered by the calculation.
TEST(HeldByData, EveryRecordsQuestionsGoTheirWay) {
  const json::Value* quantities = held_records().find("quantities");
  ASSERT_TRUE(quantities && quantities->size() > 0);
  for (const json::Value& q : quantities->items()) {
    const std::string named = field(q, "named");
    for (const json::Value& r : q.find("results")->items())
      EXPECT_TRUE(has_output(r.items()[0].text(), r.items()[1].text())) << r.items()[0].text() << "." << r.items()[1].text();
    ASSERT_GT(q.find("questions")->size(), 0u) << named;
    for (const json::Value& question : q.find("questions")->items()) {
      const json::Value reply = ask::ask_question(ms::builtin_model(), question.text());
      EXPECT_EQ(field(reply, "outcome"), "OUT_OF_SCOPE") << question.text() << "\n  " << json::write_compact(reply);
      EXPECT_NE(field(reply, "message").find("The built-in data gives the " + named + " of "), std::string::npos)
          << question.text() << "\n  " << field(reply, "message");
    }
    ASSERT_GT(q.find("answered")->size(), 0u) << named;
    for (const json::Value& question : q.find("answered")->items()) {
      const json::Value reply = ask::ask_question(ms::builtin_model(), question.text());
      EXPECT_EQ(field(reply, "outcome"), "SOLVED") << question.text() << "\n  " << field(reply, "message");
    }
  }
}

// The refusal gives the datum as the data writes it, with its source, and the values the
// calculation would have taken, so that stating them has it calculated.
TEST(HeldByData, TheRefusalGivesTheDatumAndItsSource) {
  struct Row {
    const char* question;
    const char* says;
  };
  const Row rows[] = {
      {"What is the shear modulus of steel?",
       "The built-in data gives the shear modulus of steel as 83.0 GPa (Callister & Rethwisch, Materials Science and "
       "Engineering: An Introduction, 9th ed., Table 6.1)."},
      {"What is the shear modulus of steel?", "(E and nu)"},
      // Asked beside a quantity the data does not hold, the shear modulus is still the datum.
      {"Find the shear modulus and bulk modulus of steel.", "the shear modulus of steel as 83.0 GPa"},
      {"Shear modulus of nickel?", "the shear modulus of nickel as 76.0 GPa (Callister"},
      // 45/(2 × 1.29) = 17.44 GPa is within the rounding of 17 GPa but 2.6 % from it.
      {"What is the shear modulus of magnesium?", "the shear modulus of magnesium as 17.0 GPa (Callister"},
      {"What is the density of copper?", "The built-in data gives the density of copper as 8.92 g/cm^3 (pymatgen"},
      // "Sc" is still scandium, not the SC of a simple cubic cell.
      {"What is the density of Sc?", "The built-in data gives the density of scandium as 2.985 g/cm^3"},
  };
  for (const Row& row : rows) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.question);
    EXPECT_EQ(field(reply, "outcome"), "OUT_OF_SCOPE") << row.question;
    EXPECT_NE(field(reply, "message").find(row.says), std::string::npos) << row.question << "\n  " << field(reply, "message");
  }
}

// Where the question states a value the calculation takes, names what to compute from or asks
// the calculation itself, and where the calculation gives the datum within the data's own
// rounding and 1 %, the capability answers; a quantity the data does not hold (a bulk
// modulus) is computed as before.
TEST(HeldByData, TheCalculationAnswersWhereItIsAskedOrAgrees) {
  const ms::testing::SolvedRow rows[] = {
      {"Steel with E = 207 GPa and ν = 0.30: what is its shear modulus?", "isotropic_elastic_constants", "G",
       79.61538461538461},
      {"Estimate the shear modulus of steel from its E and ν.", "isotropic_elastic_constants", "G", 79.61538461538461},
      {"Estimate the shear modulus of magnesium.", "isotropic_elastic_constants", "G", 17.441860465116278},
      {"What is the bulk modulus of steel?", "isotropic_elastic_constants", "K", 172.5e9},
  };
  ms::testing::expect_solved(rows);
}

}  // namespace
