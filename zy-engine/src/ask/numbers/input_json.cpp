/*
 * Writes each kind of input value as JSON through a visitor, sending floats through float_json to
 * settle their special cases.
 */
#include "ask/numbers/input_json.h"

#include <cmath>
#include <string>

#include "py/json_border.h"

namespace zy::ask {

json::Value float_json(double x) {
  if (!std::isfinite(x)) return json::Value::null();
  // Negative zero equals 0.0 in a comparison, so only signbit can tell the two apart.
  if (x == 0.0 && std::signbit(x)) return json::Value::number_text("-0.0");
  return json::Value::number_text(py::json_float_text(x));
}

json::Value input_value_to_json(const eng::InputValue& value) {
  struct Visitor {
    json::Value operator()(const eng::given::Str& s) const { return json::Value::string(s.text); }
    json::Value operator()(const eng::given::Int& i) const { return json::Value::number(i.value); }
    json::Value operator()(const eng::given::Float& f) const { return float_json(f.value); }
    json::Value operator()(const eng::given::Json& j) const { return j.value; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace zy::ask
