// The border between the engine and the runtime: a coerced request input becomes the
// value a procedure receives, and a value a procedure returns becomes answer JSON.
#pragma once

#include <string>

#include "coerce/coerced_value.h"
#include "platform/json.h"
#include "py/value.h"

namespace zy::py {

PyValue value_from_input(const eng::CoercedValue& input);
// Never fails: a value without a JSON form becomes null.
json::Value value_to_json(const PyValue& v);

// The number text of a double in answer JSON: shortest round-trip digits, plain for
// 1e-5 <= |x| < 1e16, scientific otherwise, -0.0 as 0.0. Only for finite x.
std::string json_float_text(double x);

}  // namespace zy::py
