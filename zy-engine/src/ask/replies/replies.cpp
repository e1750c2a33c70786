#include "ask/replies/replies.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "ask/numbers/input_json.h"
#include "num/number_text.h"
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
    if (v.name != asked) continue;
    // An asked text or yes/no result ("which phase", "is it allowed") is the answer: the
    // primary's number beside it would answer another question, so no number stands.
    if (v.value.is_number()) {
      answer.value = v.value.as_double();
      answer.unit = v.unit;
    } else {
      answer.value.reset();
      answer.unit.reset();
    }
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

// A result in the unit of a list the question wrote with its unit ("508, 496 and 503 MPa")
// is given in that unit: the procedure took the numbers as written and knows no unit.
void give_list_units(eng::Answer& answer, const eng::ModelData& data, const CandidateReading& reading) {
  if (reading.list_units.empty()) return;
  if (const eng::ProcedureSpec* spec = eng::find_procedure_spec(data.procedures, reading.key))
    eng::give_list_units(answer, *spec, reading.list_units);
}

json::Value string_array(std::span<const std::string> items) {
  json::Array list;
  list.reserve(items.size());
  for (const std::string& s : items) list.push_back(json::Value::string(s));
  return json::Value::array(std::move(list));
}

// The worked example's values by input name, as its call writes them
// ("solve('k', rho='8400 kg/m^3', T=1000)"); a list or a nested call is left out.
std::vector<std::pair<std::string, std::string>> worked_example_values(std::string_view call) {
  std::vector<std::pair<std::string, std::string>> out;
  const size_t open = call.find('(');
  if (open == std::string_view::npos) return out;
  std::string_view rest = call.substr(open + 1);
  while (true) {
    const size_t eq = rest.find('=');
    if (eq == std::string_view::npos) break;
    std::string_view name = rest.substr(0, eq);
    if (const size_t comma = name.rfind(','); comma != std::string_view::npos) name = name.substr(comma + 1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    rest.remove_prefix(eq + 1);
    if (rest.empty() || rest[0] == '[' || rest[0] == '(') break;  // past a list, names are not read
    const bool quoted = rest[0] == '\'' || rest[0] == '"';
    const char close = quoted ? rest[0] : ',';
    if (quoted) rest.remove_prefix(1);
    size_t end = 0;
    while (end < rest.size() && rest[end] != close && (quoted || rest[end] != ')')) ++end;
    out.emplace_back(std::string(name), std::string(rest.substr(0, end)));
    rest.remove_prefix(std::min(end + (quoted ? 1 : 0), rest.size()));
  }
  return out;
}

bool stated(std::span<const eng::GivenInput> inputs, std::string_view name) {
  return std::any_of(inputs.begin(), inputs.end(), [&](const eng::GivenInput& g) { return g.first == name; });
}

// Whether an output is computed from stated inputs alone: its data names the inputs it
// is computed from, and the question states each (an optional one may stand at its default).
bool from_stated(const eng::ProcedureSpec& spec, const eng::OutputSpec& output, std::span<const eng::GivenInput> inputs) {
  const auto available = [&](const std::string& name) {
    if (stated(inputs, name)) return true;
    for (const eng::InputSpec& input : spec.inputs)
      if (input.symbol == name) return !input.required;
    return false;
  };
  return !output.from.empty() && std::all_of(output.from.begin(), output.from.end(), available);
}

// A question that asks one result and states every input it is computed from, though not
// every input the capability takes (a vacancy fraction from the energy and the temperature,
// with no density or atomic weight): the answer gives that result and the others computed
// from the same stated inputs. The inputs the question leaves out stand at the worked
// example's values for the calculation only; no result that depends on them is shown, and
// the reply names them with what they would need. Nothing when the reading lacks more than
// inputs, or the asked result depends on one the question does not state.
std::optional<json::Value> answer_from_stated_inputs(const eng::Model& model, const CandidateReading& reading,
                                                     json::Object& o, const std::string& name) {
  if (reading.needs.empty() || reading.unplaced > 0 || !reading.doubts.empty() || !reading.target) return std::nullopt;
  const eng::ProcedureSpec* spec = nullptr;
  for (const eng::ProcedureSpec& p : model.data.procedures)
    if (p.key == reading.key) spec = &p;
  if (spec == nullptr) return std::nullopt;
  const auto asked = std::find_if(spec->outputs.begin(), spec->outputs.end(),
                                  [&](const eng::OutputSpec& out) { return out.symbol == *reading.target; });
  if (asked == spec->outputs.end() || !from_stated(*spec, *asked, reading.inputs)) return std::nullopt;
  NamedInputs inputs = clone_named_inputs(reading.inputs);
  const auto example = worked_example_values(spec->structured_example);
  for (const std::string& missing : reading.needs) {
    const auto value = std::find_if(example.begin(), example.end(), [&](const auto& e) { return e.first == missing; });
    if (value == example.end()) return std::nullopt;
    inputs.push_back({missing, eng::input_str(value->second)});
  }
  eng::Answer answer = eng::solve(model, reading.key, inputs, std::nullopt);
  if (!answer_the_asked_output(answer, model.data, reading.key, *reading.target) || answer.outcome != eng::kSolved)
    return std::nullopt;
  give_list_units(answer, model.data, reading);
  const auto shown = [&](std::string_view symbol) {
    for (const eng::OutputSpec& out : spec->outputs)
      if (out.symbol == symbol) return from_stated(*spec, out, reading.inputs);
    return false;
  };
  std::vector<std::string> left_out;
  std::erase_if(answer.values, [&](const eng::OutputValue& v) {
    if (shown(v.name)) return false;
    left_out.push_back(v.name);
    return true;
  });
  // An asked text result ("the Burgers vector's direction") leaves the main value where the
  // procedure put it, which came of the example's inputs: no value but the asked one stands.
  if (answer.solved_for && !shown(*answer.solved_for)) {
    answer.value.reset();
    answer.unit.reset();
    answer.solved_for = *reading.target;
    answer.target = *reading.target;
    answer.phrase = asked->meaning;
  }
  std::erase_if(answer.si, [&](const auto& pair) { return !stated(reading.inputs, pair.first); });
  std::erase_if(answer.notes, [&](const eng::AnswerNote& n) { return !stated(reading.inputs, n.name); });
  o.emplace_back("outcome", json::Value::string(answer.outcome));
  std::string message = name + ".";
  if (!left_out.empty()) {
    message += " " + joined(left_out, ", ") + " would also need " + joined(reading.needs, ", ") +
               ", which the question does not state.";
    o.emplace_back("left_out", string_array(left_out));
  }
  if (!reading.not_needed.empty()) {
    o.emplace_back("not_needed", string_array(reading.not_needed));
    message += " " + joined(reading.not_needed, ", ") + ": not needed by this capability.";
  }
  o.emplace_back("message", json::Value::string(message));
  o.emplace_back("answer", eng::answer_to_json(answer));
  return json::Value::object(std::move(o));
}

}  // namespace

bool answers_from_stated_inputs(const eng::ModelData& data, const CandidateReading& reading) {
  if (reading.needs.empty() || reading.unplaced > 0 || !reading.doubts.empty() || !reading.target) return false;
  const eng::ProcedureSpec* spec = eng::find_procedure_spec(data.procedures, reading.key);
  if (spec == nullptr) return false;
  const auto asked = std::find_if(spec->outputs.begin(), spec->outputs.end(),
                                  [&](const eng::OutputSpec& out) { return out.symbol == *reading.target; });
  if (asked == spec->outputs.end() || !from_stated(*spec, *asked, reading.inputs)) return false;
  // A value filled from a named material's data is no value the question states: "the atomic
  // density of copper" names no input of its own.
  return std::none_of(asked->from.begin(), asked->from.end(), [&](const std::string& input) {
    return std::any_of(reading.from_data.begin(), reading.from_data.end(),
                       [&](const FilledFromData& f) { return f.input == input; });
  });
}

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
    if (!formula)
      if (std::optional<json::Value> partial = answer_from_stated_inputs(model, reading, o, title.name)) return *partial;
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
  give_list_units(answer, model.data, reading);
  if (formula && !reading.result_percent.empty() && answer.unit == "1") {
    answer.unit = "";
    answer.phrase += " (" + reading.result_percent + ")";
  }
  if (formula && reading.result_given_up && answer.outcome == eng::kSolved && answer.value) {
    *answer.value = -*answer.value;
    answer.phrase += " given up (the negative of the " + answer.phrase + " taken in)";
  }
  o.emplace_back("outcome", json::Value::string(answer.outcome));
  std::string message = answer.outcome == eng::kSolved ? title.name + "." : answer.message;
  // "temperature change (negative when cooled)" solved as -86 K: the sign is the direction
  // the description names, said in words beside the signed value.
  if (formula && answer.outcome == eng::kSolved && answer.value && *answer.value < 0) {
    const std::string lead = "(negative when ";
    const size_t at = answer.phrase.find(lead);
    std::string word;
    for (size_t i = at == std::string::npos ? answer.phrase.size() : at + lead.size();
         i < answer.phrase.size() && std::isalpha(static_cast<unsigned char>(answer.phrase[i])); ++i)
      word += answer.phrase[i];
    if (!word.empty())
      message += " A negative " + answer.phrase.substr(0, at - (at > 0 && answer.phrase[at - 1] == ' ' ? 1 : 0)) +
                 ": " + word + " by " + num::format_sig(-*answer.value, 6) +
                 (!answer.unit || answer.unit->empty() ? std::string() : " " + *answer.unit) + ".";
  }
  if (!reading.not_needed.empty()) {
    o.emplace_back("not_needed", string_array(reading.not_needed));
    message += " " + joined(reading.not_needed, ", ") + ": not needed by this capability.";
  }
  o.emplace_back("message", json::Value::string(message));
  o.emplace_back("answer", eng::answer_to_json(answer));
  return json::Value::object(std::move(o));
}

}  // namespace zy::ask
