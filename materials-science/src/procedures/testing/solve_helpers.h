// Short forms for tests that solve capabilities of the built-in model and compare answers
// as text.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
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

// Solves each case and compares its answer text. A refusal whose outcome is one of
// `outcome_only` is compared by its outcome alone: a NEEDS_INPUT message quotes the
// capability's example, an INTERNAL_ERROR one is the engine's own.
inline void expect_answers(const std::vector<SolveCase>& cases,
                           std::initializer_list<std::string_view> outcome_only = {"NEEDS_INPUT"}) {
  for (const SolveCase& c : cases) {
    const zy::eng::Answer a = ask(c.key, c.inputs);
    bool bare = false;
    for (std::string_view o : outcome_only) bare = bare || a.outcome == o;
    EXPECT_EQ(bare ? a.outcome : answer_text(a), c.want) << c.key;
  }
}

}  // namespace ms::testing
