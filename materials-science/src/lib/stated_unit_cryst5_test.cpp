// A question written throughout in a unit outside the metric system reads its result in that
// unit; one that asks another unit, or writes metric units, keeps the capability's own.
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

struct Shown {
  const char* question;
  const char* unit;
  double value;
};

TEST(StatedUnit, TheResultIsShownInTheUnitTheQuestionWritesThroughout) {
  const Shown rows[] = {
      {"A fibre has a tensile strength of 300,000 psi and a diameter of 0.0005 in.; the fibre-matrix bond strength "
       "is 5000 psi. What is the critical fibre length?",
       "in", 0.015},
      // Asked in millimetres: the capability's own display unit, whatever the stated inches.
      {"A fibre has a tensile strength of 300,000 psi and a diameter of 0.0005 in.; the fibre-matrix bond strength "
       "is 5000 psi. What is the critical fibre length in mm?",
       "", 0.381},
      // Metric throughout: nothing changes.
      {"A fibre has a tensile strength of 3.5 GPa and a diameter of 10 µm; the bond strength is 50 MPa. What is the "
       "critical fibre length?",
       "", 0.35},
  };
  for (const Shown& row : rows) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.question);
    ASSERT_EQ(ms::testing::field(reply, "outcome"), "SOLVED") << row.question;
    const json::Value* answer = reply.find("answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->find("unit")->text(), row.unit) << row.question;
    EXPECT_NEAR(ms::testing::answered_value(reply), row.value, 1e-9 * row.value) << row.question;
  }
}

}  // namespace
