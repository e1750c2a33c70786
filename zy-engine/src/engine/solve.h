// The engine's one entry for calculations: a capability key, the given inputs by name
// and an optional target in, an Answer out. solve never fails any other way.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/answer.h"
#include "engine/input_value.h"
#include "engine/model.h"

namespace zy::eng {

// In request order; a repeated name replaces the earlier value but keeps its place.
using GivenInput = std::pair<std::string, InputValue>;

Answer solve(const Model& model, std::string_view key, std::span<const GivenInput> inputs,
             const std::optional<std::string>& target);

struct Quantity {
  double number = 0.0;
  std::string unit;
};
// "3 cm" gives (3, "cm"); a bare number takes `default_unit`; nothing when no number leads.
std::optional<Quantity> read_quantity(const InputValue& value, std::string_view default_unit);

}  // namespace zy::eng
