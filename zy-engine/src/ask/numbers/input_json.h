// Input values in JSON: the one way a value read from a question is written, so that
// it compares and prints alike in replies, between documented forms and in their checks.
#pragma once

#include "engine/input_value.h"
#include "platform/json.h"

namespace zy::ask {

// A text becomes a string, an integer its digits (2), a finite float its shortest text
// with ".0" on whole numbers (2.0), NaN and the infinities null, a JSON value a copy.
json::Value input_value_to_json(const eng::InputValue& value);

// A finite float as the JSON writer writes it; null for NaN and the infinities. The sign
// of zero is kept so the text reads back as the same float.
json::Value float_json(double x);

}  // namespace zy::ask
