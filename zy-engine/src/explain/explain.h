// Explanation templates: "The angle between the two directions is {out:angle_deg}."
// filled from a context of the request's inputs and the answer's outputs. A template
// is all or nothing: one placeholder that cannot be filled voids the whole text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"

namespace zy::eng {

// context: {"inputs": {name: {"value": v, "unit": u}}, "outputs": {...}}.
std::optional<std::string> fill_explanation(std::string_view templ, const json::Value& context);

// The text of a JSON value as an explanation shows it; nothing for null (and for a
// list or object holding a value without text).
std::optional<std::string> value_text(const json::Value& v);

// A JSON number's text read as a double; nothing for every other value.
std::optional<double> json_number_value(const json::Value& v);

}  // namespace zy::eng
