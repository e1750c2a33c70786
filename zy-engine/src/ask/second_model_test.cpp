// The reader takes any model: all it knows of a field is what the model's data gives (its
// capabilities' names, inputs, outputs, words and symbols, its kinds, labels and terms).
// A second model outside materials science (the ideal-gas law, Ohm's law and a
// pendulum's period, computed from their data alone) answers its documented forms and
// plain questions, and none of materials science's conventions reaches it.
#include <gtest/gtest.h>

#include <string>

#include "ask/search/index_cache.h"
#include "ask/numbers/number_forms.h"
#include "ask/reader.h"
#include "ask/testing/three_laws_model.h"
#include "platform/json.h"

namespace zy::ask {
namespace {

using testing::three_laws_model;

std::string field(const json::Value& reply, std::string_view key) {
  const json::Value* v = reply.find(key);
  return v ? (v->is_string() ? v->text() : json::write_compact(*v)) : "(absent)";
}

struct Asked {
  const char* question;
  const char* capability;
  const char* inputs;  // as the reply writes them
};

void expect_answered(const Asked& c) {
  const json::Value reply = ask_question(three_laws_model(), c.question);
  EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question << "\n  " << field(reply, "message");
  EXPECT_EQ(field(reply, "capability"), c.capability) << c.question;
  EXPECT_EQ(field(reply, "inputs"), c.inputs) << c.question;
}

TEST(SecondModel, TheDocumentedFormsAreAnswered) {
  const eng::Model& model = three_laws_model();
  ASSERT_EQ(model.data.forms.size(), 3u);
  for (const json::Value& form : model.data.forms) {
    const std::string q = form.find("q")->text();
    const json::Value reply = ask_question(model, q);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << q << "\n  " << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), form.find("key")->text()) << q;
  }
}

TEST(SecondModel, PlainQuestionsAreAnsweredByTheirLaw) {
  const Asked cases[] = {
      {"What is the pressure of 2 mol of an ideal gas at 300 K in a volume of 0.05 m^3?", "ideal_gas_pressure", R"({"n":"2 mol","T":"300 K","V":"0.05 m^3"})"},
      {"Find the gas pressure for n = 0.5 mol, T = 350 K and V = 0.01 m^3.", "ideal_gas_pressure", R"({"n":"0.5 mol","T":"350 K","V":"0.01 m^3"})"},
      {"An ideal gas of 3 mol is held at 400 K in a 0.1 m^3 container. What is its pressure?", "ideal_gas_pressure", R"({"n":"3 mol","T":"400 K","V":"0.1 m^3"})"},
      {"Gas pressure? n = 1.5 mol, T = 320 K, V = 0.03 m^3", "ideal_gas_pressure", R"({"n":"1.5 mol","T":"320 K","V":"0.03 m^3"})"},
      {"What is the voltage across a 220 ohm resistor carrying 0.05 A?", "ohms_law_voltage", R"({"I":"0.05 A","R":"220 ohm"})"},
      {"Find the voltage drop across a resistance of 47 ohm with a current of 0.2 A.", "ohms_law_voltage", R"({"I":"0.2 A","R":"47 ohm"})"},
      {"A current of 2 A flows through a 10 ohm resistor. What is the voltage?", "ohms_law_voltage", R"({"I":"2 A","R":"10 ohm"})"},
      {"Calculate the potential difference for I = 0.5 A and R = 100 ohm.", "ohms_law_voltage", R"({"I":"0.5 A","R":"100 ohm"})"},
      {"What voltage drives 30 mA through 1.5 kohm?", "ohms_law_voltage", R"({"I":"30 mA","R":"1.5 kohm"})"},
      {"Voltage? I = 3 A, R = 4 ohm", "ohms_law_voltage", R"({"I":"3 A","R":"4 ohm"})"},
      {"What is the period of a simple pendulum 1.5 m long with g = 9.81 m/s^2?", "pendulum_period", R"({"L":"1.5 m","g":"9.81 m/s^2"})"},
      {"Find the period of oscillation of a pendulum of length 2 m where g = 9.81 m/s^2.", "pendulum_period", R"({"L":"2 m","g":"9.81 m/s^2"})"},
      {"A pendulum with a 0.8 m string swings under a gravitational acceleration of 9.8 m/s^2. What is its period?", "pendulum_period", R"({"L":"0.8 m","g":"9.8 m/s^2"})"},
      {"Calculate the pendulum period for L = 0.25 m and g = 1.62 m/s^2.", "pendulum_period", R"({"L":"0.25 m","g":"1.62 m/s^2"})"},
      {"How long is one swing period of a 50 cm pendulum with g = 9.81 m/s^2?", "pendulum_period", R"({"L":"50 cm","g":"9.81 m/s^2"})"},
      {"Period of a pendulum: L = 3 m, g = 9.81 m/s^2", "pendulum_period", R"({"L":"3 m","g":"9.81 m/s^2"})"},
      {"What is the period of a 1 m pendulum on Mars where gravity is 3.71 m/s^2?", "pendulum_period", R"({"L":"1 m","g":"3.71 m/s^2"})"},
  };
  for (const Asked& c : cases) expect_answered(c);
}

// "the pressure of 1 mol of gas": the reading check takes the words before the amount for
// the asked result's own ("a stress of 200 MPa") and holds the reading, with every value
// placed right; the form answers it.
TEST(SecondModel, AResultNamedRightBeforeAnInputsValueHoldsTheReading) {
  const Asked cases[] = {
      {"Calculate the pressure of 1 mol of gas at 273.15 K occupying 22.4 L.", "ideal_gas_pressure", R"({"n":"1 mol","T":"273.15 K","V":"22.4 L"})"},
      {"Pressure of 4 mol of gas at 25 °C in a volume of 0.2 m^3?", "ideal_gas_pressure", R"({"n":"4 mol","T":"25 °C","V":"0.2 m^3"})"},
      {"How much pressure do 0.25 mol of gas exert at 500 K in 2 L?", "ideal_gas_pressure", R"({"n":"0.25 mol","T":"500 K","V":"2 L"})"},
  };
  for (const Asked& c : cases) {
    const json::Value reply = ask_question(three_laws_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), "NEEDS_INPUT") << c.question;
    EXPECT_EQ(field(reply, "capability"), c.capability) << c.question;
    EXPECT_EQ(field(reply, "inputs"), c.inputs) << c.question;
  }
}

// The values are the laws' own, computed from the model's data as CPython computes them.
TEST(SecondModel, TheValuesAreTheLawsOwn) {
  const struct {
    const char* question;
    const char* value;
  } cases[] = {
      {"Ohm's law: I = 0.05 A, R = 220 ohm", "11.0"},
      {"What is the period of a simple pendulum 1.5 m long with g = 9.81 m/s^2?", "2.456919878869914"},
      {"Ideal gas pressure: n = 2 mol, T = 300 K, V = 0.05 m^3", "99773.551416"},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask_question(three_laws_model(), c.question);
    const json::Value* answer = reply.find("answer");
    ASSERT_NE(answer, nullptr) << c.question;
    EXPECT_EQ(field(*answer, "value"), c.value) << c.question;
  }
}

// The model's terms hold no conventions: a question in materials science's words is read
// as English alone writes it.
TEST(SecondModel, NoConventionOfAnotherFieldReachesIt) {
  const auto index = shared_search_index(three_laws_model().data);
  EXPECT_TRUE(index->form_words.whole_lengths.empty());
  EXPECT_TRUE(index->form_words.complements.empty());
  EXPECT_TRUE(index->form_words.glued_symbols.empty());
  const json::Value reply = ask_question(three_laws_model(), "What is the voltage across an internal crack 4 mm long?");
  EXPECT_NE(field(reply, "outcome"), "SOLVED");
}

}  // namespace
}  // namespace zy::ask
