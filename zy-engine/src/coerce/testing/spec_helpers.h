// Small builders shared by the coercion tests.
#pragma once

#include <string>
#include <variant>

#include "coerce/coerce.h"

namespace zy::eng::testing {

inline InputSpec spec_of(const char* symbol, const char* type) {
  InputSpec s;
  s.symbol = symbol;
  s.type = type;
  return s;
}

// "<accepted>", or the failure's message ("<no message>" when it has none).
inline std::string message_of(const CoerceResult<CoercedValue>& r) {
  const auto* f = std::get_if<CoercionFailure>(&r);
  if (!f) return "<accepted>";
  return f->message.value_or("<no message>");
}

}  // namespace zy::eng::testing
