#include "engine/input_value.h"

#include <cmath>
#include <limits>

#include "num/number_text.h"
#include "py/repr.h"

namespace zy::eng {

InputValue input_value_from_json(const json::Value& v) {
  switch (v.type()) {
    case json::Type::Number: {
      if (std::optional<int64_t> i = v.as_i64()) return given::Int{*i};
      const double d = v.as_double();
      return given::Float{std::isfinite(d) ? d : std::numeric_limits<double>::quiet_NaN()};
    }
    case json::Type::String:
      return given::Str{v.text()};
    default:
      return given::Json{v};
  }
}

std::string json_literal_text(const json::Value& v) {
  switch (v.type()) {
    case json::Type::Null:
      return "None";
    case json::Type::Bool:
      return v.as_bool() ? "True" : "False";
    case json::Type::Number: {
      if (std::optional<int64_t> i = v.as_i64()) return std::to_string(*i);
      const double d = v.as_double();
      return num::float_repr(std::isfinite(d) ? d : std::numeric_limits<double>::quiet_NaN());
    }
    case json::Type::String:
      return py::repr_str(v.text());
    case json::Type::Array: {
      std::string out = "[";
      bool first = true;
      for (const json::Value& item : v.items()) {
        if (!first) out += ", ";
        first = false;
        out += json_literal_text(item);
      }
      return out + "]";
    }
    case json::Type::Object: {
      std::string out = "{";
      bool first = true;
      for (const json::Member& m : v.members()) {
        if (!first) out += ", ";
        first = false;
        out += py::repr_str(m.first);
        out += ": ";
        out += json_literal_text(m.second);
      }
      return out + "}";
    }
  }
  return "None";
}

std::string input_value_text(const InputValue& v) {
  struct Visitor {
    std::string operator()(const given::Str& s) const { return py::repr_str(s.text); }
    std::string operator()(const given::Int& i) const { return std::to_string(i.value); }
    std::string operator()(const given::Float& f) const { return num::float_repr(f.value); }
    std::string operator()(const given::Json& j) const { return json_literal_text(j.value); }
  };
  return std::visit(Visitor{}, v);
}

std::string input_text(const InputValue& v) {
  if (const auto* s = std::get_if<given::Str>(&v)) return s->text;
  return input_value_text(v);
}

std::string input_list_text(std::span<const InputValue> values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ", ";
    out += input_value_text(values[i]);
  }
  return out + "]";
}

}  // namespace zy::eng
