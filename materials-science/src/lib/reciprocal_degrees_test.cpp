// A coefficient per degree of temperature difference, written as textbooks write it: per
// °C is per kelvin, per °F per 5/9 of a kelvin, after a value written with a power of ten.
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

using namespace zy;

TEST(ReciprocalDegrees, ACoefficientPerDegreeIsPerDegreeOfDifference) {
  const eng::Model& model = ms::builtin_model();
  struct Case {
    const char* question;
    const char* alpha;  // as placed, or nullptr where it stays unplaced
    double dL;          // metres: alpha per kelvin times 2 m times 50 K
  } cases[] = {
      {"Linear thermal expansion: alpha = 6.5 × 10^-6 per °F, L0 = 2 m, dT = 90 °F", "6.5e-06 1/°F", 0.00117},
      {"Linear thermal expansion: alpha = 6.5 × 10^-6 /°F, L0 = 2 m, dT = 90 °F", "6.5e-06 1/°F", 0.00117},
      {"Linear thermal expansion: alpha = 6.5e-6 °F^-1, L0 = 2 m, dT = 90 °F", "6.5e-6 1/°F", 0.00117},
      {"Linear thermal expansion: alpha = 6.5 × 10^-6 per °C, L0 = 2 m, dT = 50 °C", "6.5e-06 1/K", 0.00065},
      // No such scale: never read as per kelvin.
      {"Linear thermal expansion: alpha = 6.5 × 10^-6 per °K, L0 = 2 m, dT = 50 K", nullptr, 0.0},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(model, c.question);
    ASSERT_EQ(json::write_compact(*reply.find("capability")), "\"linear_thermal_expansion\"") << c.question;
    const json::Value* alpha = reply.find("inputs")->find("alpha");
    if (!c.alpha) {
      EXPECT_EQ(alpha, nullptr) << c.question;
      EXPECT_NE(json::write_compact(*reply.find("outcome")), "\"SOLVED\"") << c.question;
      continue;
    }
    ASSERT_NE(alpha, nullptr) << c.question;
    EXPECT_EQ(alpha->text(), c.alpha) << c.question;
    ASSERT_EQ(json::write_compact(*reply.find("outcome")), "\"SOLVED\"") << c.question;
    const json::Value& dL = reply.find("answer")->find("values")->items()[0];
    EXPECT_EQ(dL.items()[0].text(), "dL") << c.question;
    EXPECT_NEAR(dL.items()[1].as_double(), c.dL, c.dL * 1e-12) << c.question;
  }
}

}  // namespace
