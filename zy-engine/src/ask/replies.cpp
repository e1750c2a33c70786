#include "ask/replies.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ask/input_json.h"
#include "engine/request.h"
#include "engine/solve.h"
#include "units/symbol_unit.h"

namespace zy::ask {

NamedInputs clone_named_inputs(std::span<const eng::GivenInput> inputs) {
  // A json::Value copy takes its own storage before either side changes, so a plain copy
  // is already independent of the source.
  return NamedInputs(inputs.begin(), inputs.end());
}

CapabilityTitle capability_title(const eng::ModelData& data, std::string_view key) {
  for (const eng::RelationSpec& r : data.relations)
    if (r.key == key) return {r.name, "formula"};
  for (const eng::ProcedureSpec& p : data.procedures)
    if (p.key == key) return {p.name, "procedure"};
  return {};
}

json::Value outcome_reply(std::string_view outcome, std::string_view message) {
  json::Object o;
  o.reserve(7);
  o.emplace_back("outcome", json::Value::string(std::string(outcome)));
  o.emplace_back("capability", json::Value::null());
  o.emplace_back("inputs", json::Value::object());
  o.emplace_back("target", json::Value::null());
  o.emplace_back("message", json::Value::string(std::string(message)));
  return json::Value::object(std::move(o));
}

json::Value alternatives_list(const eng::ModelData& data, std::span<const std::string> keys) {
  json::Array list;
  list.reserve(keys.size());
  for (const std::string& key : keys) {
    json::Object o;
    o.emplace_back("capability", json::Value::string(key));
    o.emplace_back("name", json::Value::string(capability_title(data, key).name));
    list.push_back(json::Value::object(std::move(o)));
  }
  return json::Value::array(std::move(list));
}

json::Value inputs_object(std::span<const eng::GivenInput> inputs) {
  json::Value o = json::Value::object();
  for (const auto& [name, value] : inputs) o.set(name, input_value_to_json(value));
  return o;
}

namespace {

std::string joined(std::span<const std::string> parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

// A procedure is solved for its primary output and gives the others beside it. Where the
// question asks one of the others ("What percentage survive" of a failure probability),
// the answer is that output: its value, unit and meaning, and solved_for names it.
// Whether the answer holds the asked result, pointed at where it is another than the
// primary: a result that only an optional input brings ("D at T_target" without the target
// temperature) is absent, and the primary is no answer to it.
bool answer_the_asked_output(eng::Answer& answer, const eng::ModelData& data, std::string_view key,
                             const std::string& asked) {
  if (answer.outcome != eng::kSolved || !answer.solved_for || *answer.solved_for == asked) return true;
  // The primary output in another unit (d and d_nm) is the same answer.
  const auto without_unit = [](std::string_view symbol) {
    for (size_t bar = symbol.find('_'); bar != std::string_view::npos; bar = symbol.find('_', bar + 1))
      if (eng::suffix_unit(symbol.substr(bar + 1))) return symbol.substr(0, bar);
    return symbol;
  };
  if (without_unit(asked) == without_unit(*answer.solved_for)) return true;
  bool held = false;
  for (const eng::OutputValue& v : answer.values) {
    held = held || v.name == asked;
    if (v.name != asked || !v.value.is_number()) continue;
    answer.value = v.value.as_double();
    answer.unit = v.unit;
    answer.solved_for = asked;
    answer.target = asked;
    for (const eng::ProcedureSpec& p : data.procedures) {
      if (p.key != key) continue;
      for (const eng::OutputSpec& o : p.outputs)
        if (o.symbol == asked && !o.meaning.empty()) answer.phrase = o.meaning;
    }
    return true;
  }
  return held;
}

json::Value string_array(std::span<const std::string> items) {
  json::Array list;
  list.reserve(items.size());
  for (const std::string& s : items) list.push_back(json::Value::string(s));
  return json::Value::array(std::move(list));
}

}  // namespace

json::Value reply_from_reading(const eng::Model& model, const CandidateReading& reading, std::string_view label,
                               const json::Value& alternatives) {
  const CapabilityTitle title = capability_title(model.data, reading.key);
  const bool formula = title.kind == "formula";
  json::Value inputs = inputs_object(reading.inputs);

  json::Object request;
  request.emplace_back("key", json::Value::string(reading.key));
  request.emplace_back("inputs", inputs);
  request.emplace_back("target", formula && reading.target ? json::Value::string(*reading.target) : json::Value::null());

  json::Object o;
  o.reserve(12);
  o.emplace_back("capability", json::Value::string(reading.key));
  o.emplace_back("name", json::Value::string(title.name));
  o.emplace_back("kind", json::Value::string(title.kind));
  o.emplace_back("inputs", std::move(inputs));
  o.emplace_back("target", reading.target ? json::Value::string(*reading.target) : json::Value::null());
  o.emplace_back("request", json::Value::object(std::move(request)));
  o.emplace_back("reading", json::Value::string(std::string(label)));
  if (alternatives.size() > 0) o.emplace_back("alternatives", alternatives);
  if (!reading.phases.empty()) {
    json::Object phases;
    for (const auto& [input, phase] : reading.phases) phases.emplace_back(input, json::Value::string(phase));
    o.emplace_back("phases", json::Value::object(std::move(phases)));
  }

  if (!reading.complete()) {
    std::vector<std::string> reasons;
    if (!reading.needs.empty()) reasons.push_back("it needs: " + joined(reading.needs, ", "));
    if (reading.unplaced > 0) reasons.push_back(std::to_string(reading.unplaced) + " stated value(s) could not be placed");
    reasons.insert(reasons.end(), reading.doubts.begin(), reading.doubts.end());
    o.emplace_back("outcome", json::Value::string(std::string(eng::kNeedsInput)));
    o.emplace_back("needs", string_array(reading.needs));
    o.emplace_back("message", json::Value::string("This looks like " + title.name +
                                                  ", but the question could not be read completely (" +
                                                  joined(reasons, "; ") +
                                                  "). Check the inputs and solve it from the form."));
    return json::Value::object(std::move(o));
  }

  // A formula is solved for the asked quantity; a procedure for its primary output, and
  // its answer then points at the asked one.
  const std::optional<std::string> target = formula ? reading.target : std::nullopt;
  eng::Answer answer = eng::solve(model, reading.key, reading.inputs, target);
  if (!formula && reading.target && !answer_the_asked_output(answer, model.data, reading.key, *reading.target)) {
    std::vector<std::string> optional;
    for (const eng::ProcedureSpec& p : model.data.procedures)
      if (p.key == reading.key)
        for (const eng::InputSpec& input : p.inputs)
          if (!input.required && std::none_of(reading.inputs.begin(), reading.inputs.end(),
                                              [&](const eng::GivenInput& g) { return g.first == input.symbol; }))
            optional.push_back(input.symbol);
    o.emplace_back("outcome", json::Value::string(std::string(eng::kNeedsInput)));
    o.emplace_back("needs", string_array(optional));
    o.emplace_back("message", json::Value::string(
                                  "This looks like " + title.name + ", but the question could not be read completely (" +
                                  *reading.target + " is given only with " +
                                  (optional.empty() ? std::string("an input") : joined(optional, ", ")) +
                                  ", which the question does not state). Check the inputs and solve it from the form."));
    return json::Value::object(std::move(o));
  }
  o.emplace_back("outcome", json::Value::string(answer.outcome));
  std::string message = answer.outcome == eng::kSolved ? title.name + "." : answer.message;
  if (!reading.not_needed.empty()) {
    o.emplace_back("not_needed", string_array(reading.not_needed));
    message += " " + joined(reading.not_needed, ", ") + ": not needed by this capability.";
  }
  o.emplace_back("message", json::Value::string(message));
  o.emplace_back("answer", eng::answer_to_json(answer));
  return json::Value::object(std::move(o));
}

}  // namespace zy::ask
