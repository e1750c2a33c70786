// Questions the built-in model reads to a given outcome, by the named capability, with
// exactly the inputs given (compact JSON, as the reply writes them).
#pragma once

#include <gtest/gtest.h>

#include <span>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"

namespace ms::testing {

struct Reply {
  const char* question;
  const char* key;
  const char* outcome;
  const char* inputs;
};

inline void expect_replies(std::span<const Reply> cases) {
  for (const Reply& c : cases) {
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), c.outcome) << c.question << "\n  " << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), c.key) << c.question;
    EXPECT_EQ(inputs_of(reply), c.inputs) << c.question;
  }
}

}  // namespace ms::testing
