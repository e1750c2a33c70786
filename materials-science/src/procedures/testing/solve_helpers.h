// Short forms for tests that solve capabilities of the built-in model and compare answers
// as text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"

namespace ms::testing {

inline zy::eng::GivenInput in(const char* name, const char* text) { return {name, zy::eng::input_str(text)}; }
inline zy::eng::GivenInput in(const char* name, int value) { return {name, zy::eng::input_int(value)}; }

inline zy::eng::Answer ask(const char* key, const std::vector<zy::eng::GivenInput>& inputs) {
  return zy::eng::solve(builtin_model(), key, inputs, std::nullopt);
}

// "name=value unit, ..." of a solved answer (texts in quotes), or "OUTCOME: message".
inline std::string answer_text(const zy::eng::Answer& a) {
  if (a.outcome != "SOLVED") return a.outcome + ": " + a.message;
  std::string text;
  for (const auto& out : a.values) {
    if (!text.empty()) text += ", ";
    text += out.name + "=" + (out.value.is_string() ? "'" + out.value.text() + "'" : out.value.text());
    if (!out.unit.empty()) text += " " + out.unit;
  }
  return text;
}

// One row of a table of requests and the answer text each must give.
struct SolveCase {
  const char* key;
  std::vector<zy::eng::GivenInput> inputs;
  std::string want;
};

}  // namespace ms::testing
