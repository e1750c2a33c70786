// A value given for one input of a request, before it is read against the input's
// declared type, and the texts that quote such a value in messages.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "platform/json.h"

namespace zy::eng {

namespace given {
struct Str {
  std::string text;
};
struct Int {
  int64_t value = 0;
};
struct Float {
  double value = 0.0;
};
// Anything else the request carried: null, bool, array or object (a number or a string
// here is treated as such wherever it matters).
struct Json {
  json::Value value;
};
}  // namespace given

using InputValue = std::variant<given::Str, given::Int, given::Float, given::Json>;

inline InputValue input_str(std::string text) { return given::Str{std::move(text)}; }
inline InputValue input_int(int64_t value) { return given::Int{value}; }
inline InputValue input_float(double value) { return given::Float{value}; }
inline InputValue input_json(json::Value value) { return given::Json{std::move(value)}; }

// The request reader's conversion: numbers that are whole 64-bit literals become Int,
// other numbers Float (NaN when not finite), strings Str, everything else Json.
InputValue input_value_from_json(const json::Value& v);

// The value in the runtime's literal style: 'text', 42, 0.5, None, [1, 2].
std::string input_value_text(const InputValue& v);
// As str() would print it: a text unchanged, anything else as input_value_text.
std::string input_text(const InputValue& v);
// The Python literal of a JSON value: None, True, 'a', [1, 2.5], {'k': 1}.
std::string json_literal_text(const json::Value& v);
// "[" + the input_value_text of each value joined with ", " + "]".
std::string input_list_text(std::span<const InputValue> values);

}  // namespace zy::eng
