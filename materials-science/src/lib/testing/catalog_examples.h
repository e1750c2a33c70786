// The catalog's worked example of a capability as the inputs of a request: each value
// with its unit text, as the capability page prefills them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input_value.h"
#include "platform/json.h"

namespace ms::testing {

inline std::vector<zy::eng::GivenInput> catalog_prefill(const zy::json::Value& record) {
  std::vector<zy::eng::GivenInput> inputs;
  const zy::json::Value* example = record.find("example");
  if (example == nullptr) return inputs;
  for (const auto& [symbol, value_unit] : example->members()) {
    std::string text = value_unit.items()[0].text();
    const std::string& unit = value_unit.items()[1].text();
    if (!unit.empty()) text += " " + unit;
    inputs.push_back({symbol, zy::eng::input_str(std::move(text))});
  }
  return inputs;
}

// The worked example's value and unit texts by input symbol, as the catalog writes them.
struct ExampleValue {
  std::string number;  // the value's text; tests use "1" where the example leaves the input out
  std::string unit;
};

inline std::map<std::string, ExampleValue> example_values(const zy::json::Value& record) {
  std::map<std::string, ExampleValue> out;
  if (const zy::json::Value* example = record.find("example"))
    for (const auto& [symbol, value_unit] : example->members())
      out[symbol] = ExampleValue{value_unit.items()[0].text(), value_unit.items()[1].text()};
  return out;
}

}  // namespace ms::testing
