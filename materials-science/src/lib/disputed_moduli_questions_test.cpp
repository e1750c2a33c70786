// A modulus whose sources disagree beyond a few percent (copper's E: 110 GPa in the course
// table, 130 GPa in the element data; titanium's E: 107 against 116 GPa) is never filled in:
// a question that needs it is left unanswered with the disputed datum and both sources named,
// while the same question with the modulus stated is answered, and a question whose asked
// result does not need the disputed value (aluminium's ν for an elongation) still is.
// Values from the textbook equations, computed apart in Python.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

std::string text_of(const zy::json::Value& reply, const char* member) {
  const zy::json::Value* v = reply.find(member);
  return v && v->is_string() ? v->text() : "";
}

double answer_value(const zy::json::Value& reply) {
  const zy::json::Value* answer = reply.find("answer");
  const zy::json::Value* value = answer ? answer->find("value") : nullptr;
  return value && value->is_number() ? value->as_double() : std::nan("");
}

TEST(DisputedModuliQuestions, ANeededDisputedModulusIsNamedAndNotFilled) {
  struct Row {
    const char* question;
    const char* named;  // the disputed datum the reply names
    const char* second;  // the other source's value
  };
  const Row rows[] = {
      {"A piece of copper originally 305 mm long is pulled in tension with a stress of 276 MPa. If the deformation "
       "is entirely elastic, what will be the resultant elongation?",
       "the built-in E of copper is disputed", "130 GPa"},
      {"A titanium bar 200 mm long and 10 mm in diameter carries 15 kN in tension. How much does it elongate?",
       "the built-in E of titanium is disputed", "116 GPa"},
  };
  const zy::eng::Model& model = ms::builtin_model();
  for (const Row& row : rows) {
    const zy::json::Value reply = zy::ask::ask_question(model, row.question);
    EXPECT_NE(text_of(reply, "outcome"), "SOLVED") << row.question;
    const std::string message = text_of(reply, "message");
    EXPECT_NE(message.find(row.named), std::string::npos) << row.question << "\n  " << message;
    EXPECT_NE(message.find(row.second), std::string::npos) << row.question << "\n  " << message;
  }
}

TEST(DisputedModuliQuestions, AStatedModulusOrAnUnneededDisputedValueStillAnswers) {
  struct Row {
    const char* question;
    double value;
  };
  const Row rows[] = {
      // ε = σ/E with E stated.
      {"A titanium rod (E = 107 GPa) is stressed elastically to 300 MPa in tension. What strain results?",
       0.002803738317757009},
      // Δl = F l0/(A0 E), 10 kN × 300 mm / (π (5 mm)² × 110 GPa).
      {"A copper rod 300 mm long and 10 mm in diameter (E = 110 GPa) carries 10 kN in tension. How much does it "
       "elongate?",
       0.3472471485641353},
      // Aluminium's ν is disputed, but the elongation does not need it: Δl = F l0/(A0 E).
      {"An aluminium rod (E = 69 GPa) 250 mm long and 10 mm in diameter is pulled by a tensile force of 10 kN. If the "
       "deformation is entirely elastic, how much will it elongate?",
       0.4613186756286821},
  };
  const zy::eng::Model& model = ms::builtin_model();
  for (const Row& row : rows) {
    const zy::json::Value reply = zy::ask::ask_question(model, row.question);
    ASSERT_EQ(text_of(reply, "outcome"), "SOLVED") << row.question << "\n  " << zy::json::write_compact(reply);
    EXPECT_NEAR(answer_value(reply), row.value, 1e-9 * row.value) << row.question;
  }
}

}  // namespace
