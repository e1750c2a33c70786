// Course questions of the crystal-structure chapter that its formulas answer: the density of
// a hexagonal close-packed metal solved for a lattice parameter or the atomic weight, each
// with the value the textbook equation gives (python3, ρ = 6 A / (N_A · 6 (√3/4) a² c), from
// the stated decimals; the unit conversions leave a few ulps). Beside them the density
// itself, which the capability keeps, and questions that state too little or ask what no
// formula gives.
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

using ms::testing::Answered;
using ms::testing::expect_answered;
using ms::testing::field;

struct Valued {
  Answered read;
  double value;  // SI for a formula, the capability's own unit for a procedure
};

double answered_value(const json::Value& reply) {
  const json::Value* answer = reply.find("answer");
  const json::Value* value = answer && answer->is_object() ? answer->find("value") : nullptr;
  return value && value->is_number() ? value->as_double() : std::nan("");
}

TEST(CourseStructureQuestions, HcpDensityAnsweredForEachQuantityWithTheTextbookValue) {
  const Valued rows[] = {
      {{"What is the lattice parameter a of an HCP metal of density 1.74 g/cm^3, atomic weight 24.31 g/mol and c = "
        "0.5211 nm?",
        "hcp_density_relation", "a", R"({"rho":"1.74 g/cm^3","A":"24.31 g/mol","c":"0.5211 nm"})"},
       3.206502253625532e-10},
      {{"What atomic weight does an HCP metal of density 1.74 g/cm^3 with a = 0.3209 nm and c = 0.5211 nm have?",
        "hcp_density_relation", "A", R"({"rho":"1.74 g/cm^3","a":"0.3209 nm","c":"0.5211 nm"})"},
       0.02434788792831349},
      {{"c? rho = 4.51 g/cm^3, A = 47.87 g/mol, a = 0.2950 nm, HCP", "hcp_density_relation", "c",
        R"({"rho":"4.51 g/cm^3","A":"47.87 g/mol","a":"0.2950 nm"})"},
       4.677257878844749e-10},
      // The density itself stays with the capability that computes the cell's volume too,
      // which gives it in g/cm^3 to twelve digits.
      {{"What is the density of an HCP metal with a = 0.3209 nm, c = 0.5211 nm and atomic weight 24.31 g/mol?",
        "hcp_cell_density", "rho", R"({"a":"0.3209 nm","c":"0.5211 nm","A":"24.31 g/mol"})"},
       1.73729237314},
  };
  for (const Valued& row : rows) {
    expect_answered(row.read);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.read.question);
    const double got = answered_value(reply);
    EXPECT_LE(std::fabs(got - row.value), 4e-16 * std::fabs(row.value)) << row.read.question << ": " << got;
  }
}

TEST(CourseStructureQuestions, QuestionsThatStateTooLittleOrAskNoFormulaStayUnanswered) {
  for (const char* question :
       {"What is the lattice parameter a of an HCP metal of density 1.74 g/cm^3?",
        "What atomic weight does an HCP metal with a = 0.3209 nm and c = 0.5211 nm have?",
        "Magnesium has a density of 1.74 g/cm^3 and a = 0.321 nm. What is its c/a ratio?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
