// Plans in steps on two small models beside the three laws: a wire's resistance from its
// resistivity, length and cross-section feeds Ohm's law. In one model one capability gives
// the resistance, so a question stating the wire and the current asks the voltage in two
// steps; in the other two capabilities give it differently, and the question is AMBIGUOUS,
// naming both plans.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ask/reader.h"
#include "engine/model.h"
#include "platform/json.h"

namespace zy::ask {
namespace {

const eng::Model& fixture(const char* name) {
  static std::vector<std::pair<std::string, std::unique_ptr<eng::Model>>> loaded;
  for (const auto& [n, m] : loaded)
    if (n == name) return *m;
  const std::string path = std::string(QUORLEN_SOURCE_DIR) + "/zy-engine/src/ask/testdata/" + name;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  auto data = eng::load_model_data(text.str());
  if (!data.ok()) throw std::runtime_error(path + ": " + data.message());
  loaded.emplace_back(name, std::make_unique<eng::Model>(eng::Model{std::move(*data), {}}));
  return *loaded.back().second;
}

std::string field(const json::Value& reply, std::string_view key) {
  const json::Value* v = reply.find(key);
  return v ? (v->is_string() ? v->text() : json::write_compact(*v)) : "(absent)";
}

constexpr const char* kVoltage =
    "A wire with a resistivity of 2e-8 ohm m, 10 m long and of 1e-6 m^2 cross-section carries a current of 2 A. What "
    "is the voltage?";

TEST(StepPlan, OneWayThroughTheModelIsAnsweredInSteps) {
  const json::Value reply = ask_question(fixture("steps_one_way.json"), kVoltage);
  ASSERT_EQ(field(reply, "outcome"), "SOLVED") << json::write_compact(reply);
  EXPECT_EQ(field(reply, "reading"), "steps");
  EXPECT_EQ(field(reply, "capability"), "ohms_law_voltage");
  const json::Value* steps = reply.find("steps");
  ASSERT_NE(steps, nullptr);
  ASSERT_EQ(steps->size(), 2u);
  const json::Value& first = steps->items()[0];
  EXPECT_EQ(field(first, "capability"), "wire_resistance");
  EXPECT_EQ(field(first, "kind"), "procedure");
  EXPECT_EQ(field(first, "inputs"), R"({"rho":"2e-8 ohm*m","l":"10 m","A":"1e-6 m^2"})");
  EXPECT_EQ(field(*first.find("gives"), "symbol"), "R");
  // As Python computes rho * l * A**-1, and passed on in those digits.
  EXPECT_EQ(field(*first.find("gives"), "value"), "0.19999999999999998");
  EXPECT_EQ(field(*first.find("gives"), "unit"), "ohm");
  const json::Value& second = steps->items()[1];
  EXPECT_EQ(field(second, "inputs"), R"({"I":"2 A","R":"0.19999999999999998 ohm"})");
  EXPECT_EQ(field(*reply.find("answer"), "value"), "0.39999999999999997");
  EXPECT_EQ(field(reply, "message").rfind("In 2 steps: ", 0), 0u) << field(reply, "message");
}

TEST(StepPlan, TwoPlansWithDifferentValuesAreAmbiguousAndNamed) {
  const json::Value reply = ask_question(fixture("steps_two_ways.json"), kVoltage);
  EXPECT_EQ(field(reply, "outcome"), "AMBIGUOUS") << json::write_compact(reply);
  EXPECT_EQ(field(reply, "reading"), "steps");
  EXPECT_EQ(reply.find("answer"), nullptr);
  const std::string plans = field(reply, "plans");
  EXPECT_NE(plans.find("\"wire_resistance\""), std::string::npos) << plans;
  EXPECT_NE(plans.find("\"warm_wire_resistance\""), std::string::npos) << plans;
  const std::string message = field(reply, "message");
  EXPECT_NE(message.find("electrical resistance = 0.2 Ω (Resistance of a wire)"), std::string::npos) << message;
  EXPECT_NE(message.find("voltage across the resistor = 0.48 V"), std::string::npos) << message;
  EXPECT_NE(message.find("Resistance of a wire at its working temperature"), std::string::npos) << message;
}

// The current is an input of Ohm's law and of the power alike, one quantity by its meaning
// and words, and a kind the model's terms let one stated value fill in every call
// ("stated_once_in_steps"): the question states it once and both calls take it.
TEST(StepPlan, OneStatedValueFillsTheSameQuantityOfTwoCalls) {
  const char* q =
      "A wire with a resistivity of 2e-8 ohm m, 10 m long and of 1e-6 m^2 cross-section carries a current of 2 A. "
      "What power does it dissipate?";
  const json::Value reply = ask_question(fixture("steps_one_way.json"), q);
  ASSERT_EQ(field(reply, "outcome"), "SOLVED") << json::write_compact(reply);
  EXPECT_EQ(field(reply, "reading"), "steps");
  EXPECT_EQ(field(reply, "capability"), "electric_power");
  const json::Value* steps = reply.find("steps");
  ASSERT_NE(steps, nullptr);
  ASSERT_EQ(steps->size(), 3u);
  EXPECT_EQ(field(steps->items()[1], "inputs"), R"({"I":"2 A","R":"0.19999999999999998 ohm"})");
  EXPECT_EQ(field(steps->items()[2], "inputs"), R"({"U":"0.39999999999999997 V","I":"2 A"})");
  EXPECT_NEAR(reply.find("answer")->find("value")->as_double(), 0.8, 1e-12);
  // Without the current neither call has it.
  const json::Value unsaid = ask_question(
      fixture("steps_one_way.json"),
      "A wire with a resistivity of 2e-8 ohm m, 10 m long and of 1e-6 m^2 cross-section. What power does it dissipate?");
  EXPECT_NE(field(unsaid, "outcome"), "SOLVED") << json::write_compact(unsaid);
}

TEST(StepPlan, NoPlanTakesAValueTheQuestionDoesNotState) {
  const char* questions[] = {
      // No length: no capability's default stands in for it.
      "A wire with a resistivity of 2e-8 ohm m and of 1e-6 m^2 cross-section carries a current of 2 A. What is the "
      "voltage?",
      // A value no plan takes (the time) leaves every plan incomplete.
      "A wire with a resistivity of 2e-8 ohm m, 10 m long and of 1e-6 m^2 cross-section carries a current of 2 A for "
      "3 s. What is the voltage?",
  };
  for (const char* q : questions) {
    const json::Value reply = ask_question(fixture("steps_one_way.json"), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
    EXPECT_NE(field(reply, "reading"), "steps") << q;
  }
}

}  // namespace
}  // namespace zy::ask
