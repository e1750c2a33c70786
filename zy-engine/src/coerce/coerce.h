// Reading a given value by the type its input declares: texts, whole numbers, yes/no
// values, choices, number lists, matrices and edge lists. Units are never read here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "coerce/coerced_value.h"
#include "engine/input_value.h"
#include "pack/model_data.h"

namespace zy::eng {

// A message begins with the input's symbol and a colon and has no final full stop. No
// message: a value with no items where a list is needed (the caller words it).
struct CoercionFailure {
  std::optional<std::string> message;
};

template <class T>
using CoerceResult = std::variant<T, CoercionFailure>;

CoerceResult<CoercedValue> coerce_input(const InputSpec& spec, const InputValue& value);

// One plain number, as every type that needs one reads it; failures always carry a message.
CoerceResult<double> coerce_number(const InputValue& value, std::string_view symbol);

// "1,000", "1_000", "+7", "\u221212": a sign, then a digit, then digits, "," or "_".
bool is_integer_literal(std::string_view text);

}  // namespace zy::eng
