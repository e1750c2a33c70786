// A question the built-in model must answer: SOLVED, by the named capability, for the named
// result, with exactly the inputs given (compact JSON, as the reply writes them).
#pragma once

#include <gtest/gtest.h>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"

namespace ms::testing {

struct Answered {
  const char* question;
  const char* key;
  const char* target;
  const char* inputs;
};

inline void expect_answered(const Answered& c) {
  const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), c.question);
  EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question << "\n  " << field(reply, "message");
  EXPECT_EQ(field(reply, "capability"), c.key) << c.question;
  EXPECT_EQ(field(reply, "target"), c.target) << c.question;
  EXPECT_EQ(inputs_of(reply), c.inputs) << c.question;
}

}  // namespace ms::testing
