// Solving the documented question forms of a topic as the question reader would hand
// them over: each keyed form with its inputs, and each variant (one value changed).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"

namespace ms::testing {

inline zy::eng::Answer solve_reading(const std::string& key, const zy::json::Value& inputs) {
  std::vector<zy::eng::GivenInput> given;
  for (const auto& [name, value] : inputs.members()) given.emplace_back(name, zy::eng::input_value_from_json(value));
  return zy::eng::solve(builtin_model(), key, given, std::nullopt);
}

// Every keyed form of the given capabilities solves, and so does every variant unless
// `variant_outcomes` names its question with another outcome. Returns the number of
// keyed forms per capability and the number of variants solved.
inline std::pair<std::map<std::string, int>, int> solve_keyed_forms(
    const std::set<std::string>& keys, const std::map<std::string, std::string>& variant_outcomes = {}) {
  std::map<std::string, int> forms;
  int variants = 0;
  for (const zy::json::Value& form : builtin_model().data.forms) {
    const zy::json::Value* key = form.find("key");
    if (key == nullptr || !keys.count(key->text())) continue;
    ++forms[key->text()];
    zy::eng::Answer answer = solve_reading(key->text(), *form.find("inputs"));
    EXPECT_EQ(answer.outcome, "SOLVED") << form.find("q")->text() << ": " << answer.message;
    for (const zy::json::Value& variant : form.find("checks")->items()) {
      const std::string q = variant.find("q")->text();
      zy::eng::Answer varied = solve_reading(key->text(), *variant.find("inputs"));
      auto expected = variant_outcomes.find(q);
      EXPECT_EQ(varied.outcome, expected == variant_outcomes.end() ? "SOLVED" : expected->second)
          << q << ": " << varied.message;
      if (varied.outcome == "SOLVED") ++variants;
    }
  }
  return {forms, variants};
}

// The documented outcome of every question form, by its question.
inline std::map<std::string, std::string> form_outcomes() {
  std::map<std::string, std::string> outcomes;
  for (const zy::json::Value& form : builtin_model().data.forms) outcomes[form.find("q")->text()] = form.find("outcome")->text();
  return outcomes;
}

}  // namespace ms::testing
