// The catalog's worked example of a capability as the inputs of a request: each value
// with its unit text, as the capability page prefills them.
#pragma once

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

}  // namespace ms::testing
