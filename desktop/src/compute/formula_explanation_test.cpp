#include "compute/formula_explanation.h"

#include <gtest/gtest.h>

#include <optional>
#include <cmath>
#include <string>

#include "compute/request_bridge.h"
#include "data/capability_form.h"
#include "data/catalog.h"

namespace qd {
namespace {

// A formula's page asked for another quantity than its usual one: the worked example's
// other values stand ready, the answer is that quantity, and the explanation says what
// was found from what.
TEST(FormulaPage, FindsTheChosenQuantityFromTheOthersAndExplainsIt) {
  std::optional<CapabilityForm> form = capability_form("braggs_law");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->is_relation);
  EXPECT_EQ(form->target, "theta");
  form->target = "lam";
  ComputeResult result = run_request(model_table()[0], *form).first;
  ASSERT_TRUE(result.solved) << result.message;
  ASSERT_EQ(result.rows.size(), 1u);
  EXPECT_EQ(result.rows[0].name, "lam");
  EXPECT_EQ(result.rows[0].label, "X-ray wavelength");
  // 2 d sin(theta) / n with the example's d = 0.2087 nm and theta = 21.6804 degrees.
  EXPECT_NEAR(std::stod(result.rows[0].full), 1.542e-10, 1e-15);
  ASSERT_TRUE(result.explanation);
  EXPECT_NE(result.explanation->find("Solved for the X-ray wavelength lam with"), std::string::npos)
      << *result.explanation;
  EXPECT_NE(result.explanation->find("interplanar spacing d = 2.087e-10 m"), std::string::npos) << *result.explanation;
  EXPECT_NE(result.explanation->find("it gives lam = 1.542e-10 m."), std::string::npos) << *result.explanation;
}

TEST(FormulaPage, NoExplanationWithoutAValue) {
  CapabilityForm form;
  form.is_relation = true;
  EXPECT_FALSE(formula_explanation(form, zy::json::Value::object({{"target", zy::json::Value::string("x")}})));
  EXPECT_FALSE(formula_explanation(form, zy::json::Value::object({{"value", zy::json::Value::number(2)}})));
}

}  // namespace
}  // namespace qd
