// The parts of a question reader's reply that the reading tests compare: a text field, and
// the inputs read, as compact JSON ("" where the reply has none).
#pragma once

#include <string>
#include <string_view>

#include "platform/json.h"

namespace ms::testing {

inline std::string field(const zy::json::Value& reply, std::string_view key) {
  const zy::json::Value* v = reply.find(key);
  return v && v->is_string() ? v->text() : "";
}

inline std::string inputs_of(const zy::json::Value& reply) {
  const zy::json::Value* v = reply.find("inputs");
  return v ? zy::json::write_compact(*v) : "";
}

}  // namespace ms::testing
