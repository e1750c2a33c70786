// The documented question forms of the built-in model read as the question reader would
// hand them over, solved, for tests of the forms of one topic.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "procedures/testing/solve_helpers.h"

namespace ms::testing {

inline zy::eng::Answer solve_form_inputs(const std::string& key, const zy::json::Value& inputs) {
  std::vector<zy::eng::GivenInput> given;
  for (const auto& [name, value] : inputs.members()) given.emplace_back(name, zy::eng::input_value_from_json(value));
  return zy::eng::solve(builtin_model(), key, given, std::nullopt);
}

// "SOLVED", or the outcome and message, of every solved form of the given capabilities
// and of every variant of such a form, by question text.
inline std::map<std::string, std::string> solved_form_answers(const std::set<std::string>& keys) {
  std::map<std::string, std::string> answers;
  for (const zy::json::Value& form : builtin_model().data.forms) {
    const zy::json::Value* key = form.find("key");
    if (key == nullptr || !keys.count(key->text())) continue;
    auto record = [&](const zy::json::Value& f) {
      const zy::eng::Answer a = solve_form_inputs(key->text(), *f.find("inputs"));
      answers[f.find("q")->text()] = a.outcome == "SOLVED" ? a.outcome : a.outcome + ": " + a.message;
    };
    record(form);
    for (const zy::json::Value& variant : form.find("checks")->items()) record(variant);
  }
  return answers;
}

// The outcome each documented form declares, by question text.
inline std::map<std::string, std::string> declared_outcomes() {
  std::map<std::string, std::string> outcomes;
  for (const zy::json::Value& form : builtin_model().data.forms)
    outcomes[form.find("q")->text()] = form.find("outcome")->text();
  return outcomes;
}

}  // namespace ms::testing
