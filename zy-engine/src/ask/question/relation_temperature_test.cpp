// The temperature a formula's assumptions hold it at, and the one its general form sets
// apart, read against the temperatures a question states.
#include "ask/question/relation_temperature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/unit.h"

namespace zy::ask::relations {
namespace {

StatedQuantity stated(const std::string& text, bool change = false) {
  StatedQuantity sq;
  sq.text = text;
  sq.dims = eng::parse_unit(text.substr(text.find(' ') + 1))->dims;
  sq.change = change;
  return sq;
}

eng::RelationSpec with_assumptions(std::vector<std::string> assumptions) {
  eng::RelationSpec r;
  r.assumptions = std::move(assumptions);
  return r;
}

TEST(RelationTemperature, TheHeldTemperatureAndTheOneSetApart) {
  const eng::RelationSpec pinned = with_assumptions({"25 °C, where RT/F ln 10 = 0.0592 V", "ideal solutions"});
  const eng::RelationSpec general =
      with_assumptions({"ideal solutions", "a temperature other than 25 °C, where the 0.0592 V form answers"});
  const eng::RelationSpec plain = with_assumptions({"standard conditions: 1 M solutions at 25 °C"});
  struct Row {
    const char* text;
    bool change;
    bool held;       // the pinned formula takes it as its own condition
    bool doubted;    // the pinned formula doubts it
    bool gives_way;  // the general form gives way
  };
  const Row rows[] = {
      {"25 °C", false, true, false, true},
      {"298 K", false, true, false, true},
      {"298.15 K", false, true, false, true},
      {"77 °F", false, true, false, true},
      {"60 °C", false, false, true, false},
      {"350 K", false, false, true, false},
      // A change of temperature is no temperature of the cell.
      {"25 K", true, false, false, false},
      // A value of another kind is no temperature at all.
      {"25 mm", false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::vector<StatedQuantity> q{stated(row.text, row.change)};
    EXPECT_EQ(states_held_temperature(pinned, q[0]), row.held);
    EXPECT_EQ(stated_temperature_verdict(pinned, q).doubt.has_value(), row.doubted);
    EXPECT_FALSE(stated_temperature_verdict(pinned, q).gives_way);
    EXPECT_EQ(stated_temperature_verdict(general, q).gives_way, row.gives_way);
    EXPECT_FALSE(stated_temperature_verdict(general, q).doubt.has_value());
    // A temperature written inside an assumption's sentence holds nothing to it.
    EXPECT_FALSE(states_held_temperature(plain, q[0]));
    EXPECT_FALSE(stated_temperature_verdict(plain, q).doubt.has_value());
  }
}

TEST(RelationTemperature, AProcessHeldAtOneTemperatureTakesTheOneStatedAsItsCondition) {
  const eng::RelationSpec held = with_assumptions({"parabolic growth", "held at one temperature, whose K is stated"});
  const eng::RelationSpec other = with_assumptions({"parabolic growth", "the temperature held constant"});
  struct Row {
    std::vector<StatedQuantity> stated;
    size_t at;
    bool condition;
  };
  const Row rows[] = {
      {{stated("20 um"), stated("650 °C"), stated("1 h")}, 1, true},
      // The same temperature written twice, in two scales, is still the one.
      {{stated("923.15 K"), stated("650 °C")}, 0, true},
      // Two temperatures: the question asks about the temperature's effect, which this
      // formula does not hold.
      {{stated("650 °C"), stated("700 °C")}, 0, false},
      {{stated("650 °C"), stated("700 °C")}, 1, false},
      // A change of temperature beside it is none of the process's temperatures.
      {{stated("650 °C"), stated("50 K", true)}, 0, true},
      {{stated("650 °C"), stated("50 K", true)}, 1, false},
      {{stated("20 um"), stated("1 h")}, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stated[row.at].text);
    EXPECT_EQ(states_process_temperature(held, row.stated, row.at), row.condition);
    EXPECT_FALSE(states_process_temperature(other, row.stated, row.at));
  }
}

// A value an assumption opens with is the condition the formula holds under: the standard
// cell potential's 1 M solutions and 25 °C, never another concentration, nor a value of the
// same number in another kind, nor a number inside an assumption's sentence.
TEST(RelationTemperature, AValueAnAssumptionOpensWithIsHeld) {
  const eng::RelationSpec standard =
      with_assumptions({"1 M solutions of both ions (standard conditions)", "25 °C, the temperature of the potentials"});
  const eng::RelationSpec inside = with_assumptions({"standard conditions: 1 M solutions at 25 °C"});
  struct Row {
    const char* text;
    bool change;
    bool held;
  };
  const Row rows[] = {
      {"1 M", false, true},        {"1000 mol/m^3", false, true}, {"298 K", false, true},
      {"0.5 M", false, false},     {"1 mol", false, false},       {"1 m", false, false},
      {"60 °C", false, false},     {"25 K", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const StatedQuantity q = stated(row.text, row.change);
    EXPECT_EQ(states_held_condition(standard, q), row.held);
    EXPECT_FALSE(states_held_condition(inside, q));
  }
}

// A linear law's intercept belongs to the zero its temperature is counted from: one fitted
// from absolute zero doubts a temperature stated on a scale with its own zero, which a table
// may have fitted from instead. A law that merely converts (Arrhenius) does not.
TEST(RelationTemperature, ALawCountedFromAbsoluteZeroDoubtsATemperatureOnAnotherScale) {
  const eng::RelationSpec linear = with_assumptions({"rho0 and a constants of the metal, with T counted from absolute zero"});
  const eng::RelationSpec converts = with_assumptions({"T in kelvin"});
  struct Row {
    const char* text;
    bool change;
    bool doubted;
  };
  const Row rows[] = {
      {"400 K", false, false}, {"100 °C", false, true}, {"212 °F", false, true},
      // A change of temperature has no zero to disagree about.
      {"100 °C", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::vector<StatedQuantity> q{stated(row.text, row.change)};
    EXPECT_EQ(stated_temperature_verdict(linear, q).doubt.has_value(), row.doubted);
    EXPECT_FALSE(stated_temperature_verdict(converts, q).doubt.has_value());
  }
}

}  // namespace
}  // namespace zy::ask::relations
