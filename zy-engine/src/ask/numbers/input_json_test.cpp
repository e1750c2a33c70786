/*
 * Pins the exact compact JSON text that input values of each kind produce, including the
 * non-finite floats.
 */
#include "ask/numbers/input_json.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zy::ask {
namespace {

TEST(InputValueToJson, WritesEachKindAsTheReaderCompares) {
  // The parsed array shows that a JSON value keeps the spelling of its numbers: 2.50 and 1e3 come
  // out unchanged.
  const std::pair<eng::InputValue, const char*> cases[] = {
      {eng::input_str("4 m/s"), "\"4 m/s\""},
      {eng::input_int(2), "2"},
      {eng::input_int(-7), "-7"},
      {eng::input_float(2.0), "2.0"},
      {eng::input_float(300.0), "300.0"},
      {eng::input_float(0.0), "0.0"},
      {eng::input_float(-0.5), "-0.5"},
      {eng::input_float(0.1), "0.1"},
      {eng::input_float(1e20), "1e+20"},
      {eng::input_float(INFINITY), "null"},
      {eng::input_float(NAN), "null"},
      {eng::input_json(*json::parse("[1, 2.50, 1e3]").value), "[1,2.50,1e3]"},
      {eng::input_json(json::Value::boolean(true)), "true"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(json::write_compact(input_value_to_json(value)), text);
}

// Compares the number texts, "2" against "2.0", because by numeric value the two would be equal.
TEST(InputValueToJson, IntegerAndFloatDiffer) {
  EXPECT_NE(input_value_to_json(eng::input_int(2)).text(), input_value_to_json(eng::input_float(2.0)).text());
}

}  // namespace
}  // namespace zy::ask
