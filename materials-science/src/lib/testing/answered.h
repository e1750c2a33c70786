// A question the built-in model must answer: SOLVED, by the named capability, for the named
// result, with exactly the inputs given (compact JSON, as the reply writes them).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace ms::testing {

struct Answered {
  const char* question;
  const char* key;
  const char* target;
  const char* inputs;
};

// A question answered as `read` says, with the value its answer must show: SI for a
// formula, the capability's own unit for a procedure.
struct Valued {
  Answered read;
  double value;
};

// The value a reply's answer shows, or NaN where it shows none.
inline double answered_value(const zy::json::Value& reply) {
  const zy::json::Value* answer = reply.find("answer");
  const zy::json::Value* value = answer && answer->is_object() ? answer->find("value") : nullptr;
  return value && value->is_number() ? value->as_double() : std::nan("");
}

inline void expect_answered(const Answered& c) {
  const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), c.question);
  EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question << "\n  " << field(reply, "message");
  EXPECT_EQ(field(reply, "capability"), c.key) << c.question;
  EXPECT_EQ(field(reply, "target"), c.target) << c.question;
  EXPECT_EQ(inputs_of(reply), c.inputs) << c.question;
}

// Each row answered as it says, with its value to within `tolerance` of it, relative.
inline void expect_valued(std::span<const Valued> rows, double tolerance) {
  for (const Valued& row : rows) {
    expect_answered(row.read);
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), row.read.question);
    EXPECT_NEAR(answered_value(reply), row.value, tolerance * std::fabs(row.value)) << row.read.question;
  }
}

// A question the built-in model must answer by `key` for `target`, with the value its answer
// shows (SI for a formula, the capability's own unit for a procedure).
struct SolvedRow {
  const char* question;
  const char* key;
  const char* target;
  double value;
};

// The row SOLVED as it says, its value within `tolerance` of the row's, relative.
inline void expect_solved(const SolvedRow& row, double tolerance = 1e-9) {
  const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), row.question);
  EXPECT_EQ(field(reply, "outcome"), "SOLVED") << row.question << "\n  " << zy::json::write_compact(reply);
  EXPECT_EQ(field(reply, "capability"), row.key) << row.question;
  EXPECT_EQ(field(reply, "target"), row.target) << row.question;
  EXPECT_NEAR(answered_value(reply), row.value, tolerance * std::fabs(row.value)) << row.question;
}

inline void expect_solved(std::span<const SolvedRow> rows, double tolerance = 1e-9) {
  for (const SolvedRow& row : rows) expect_solved(row, tolerance);
}

// Rows that one capability answers, each for its own result.
struct TargetRow {
  const char* question;
  const char* target;
  double value;
};

inline void expect_solved_by(const char* key, std::span<const TargetRow> rows, double tolerance = 1e-9) {
  for (const TargetRow& row : rows) expect_solved({row.question, key, row.target, row.value}, tolerance);
}

// A question whose answer is also shown in the unit it asks for, with that value and that
// unit as the question writes it.
struct InAskedUnit {
  const char* question;
  double value;  // in the asked unit
  const char* unit;
};

// SOLVED, with the value (to 1e-9, relative) in the unit asked.
inline void expect_in_asked_unit(const InAskedUnit& row) {
  const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), row.question);
  ASSERT_EQ(field(reply, "outcome"), "SOLVED") << row.question << "\n  " << zy::json::write_compact(reply);
  const zy::json::Value* shown = reply.find("answer")->find("in_asked_unit");
  ASSERT_NE(shown, nullptr) << row.question << "\n  " << zy::json::write_compact(reply);
  EXPECT_NEAR(shown->find("value")->as_double(), row.value, 1e-9 * std::fabs(row.value)) << row.question;
  EXPECT_EQ(shown->find("unit")->text(), row.unit) << row.question;
}

}  // namespace ms::testing
