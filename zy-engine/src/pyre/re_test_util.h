// Test helpers: a compact, unambiguous text of results that both this side and a
// Python script can produce, so results compare as strings.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "py/value.h"
#include "pyre/pyre.h"

namespace zy::py::re_test {

inline PyValue S(std::string_view s) { return make_str(s); }
inline PyValue I(int64_t i) { return PyValue::from_int(i); }

// str as "..." with \\, \" and \n escaped; None as N; list [..]; tuple (..); dict {k:v}.
inline std::string show(const PyValue& v) {
  auto seq = [](const ValueVec& items, char open, char close) {
    std::string out(1, open);
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + show(items[i]);
    return out + close;
  };
  switch (v.kind()) {
    case Kind::None: return "N";
    case Kind::Bool: return v.bool_value() ? "True" : "False";
    case Kind::Int: return std::to_string(v.int_value());
    case Kind::Str: {
      std::string out = "\"";
      for (char c : v.str()) {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
      }
      return out + "\"";
    }
    case Kind::List: return seq(v.list().items, '[', ']');
    case Kind::Tuple: return seq(v.tuple().items, '(', ')');
    case Kind::Dict: {
      std::string out = "{";
      bool first = true;
      for (auto& [k, x] : v.dict().items) {
        out += (first ? "" : ",") + show(k) + ":" + show(x);
        first = false;
      }
      return out + "}";
    }
    case Kind::Match: {
      // span, groups() and groupdict() of a match; every group's span.
      const MatchRecord& m = match_of(v);
      std::string out = "M" + show(*call_match_method(m, "span", {})) + show(*call_match_method(m, "group", {}));
      out += show(*call_match_method(m, "groups", {})) + show(*call_match_method(m, "groupdict", {}));
      for (size_t g = 1; g < m.spans.size(); ++g) {
        PyValue k = I(int64_t(g));
        out += show(*call_match_method(m, "span", std::span<const PyValue>(&k, 1)));
      }
      return out;
    }
    default: return "<" + std::string(type_name(v.kind())) + ">";
  }
}

inline std::string show(const PyResult& r) {
  if (r.ok()) return show(r.value());
  return std::string(error_kind_name(r.error().kind)) + ":" + r.error().message;
}

}  // namespace zy::py::re_test
