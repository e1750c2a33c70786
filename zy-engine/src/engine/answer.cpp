/*
 * Builds the Answer records that requests end in: solved results, input refusals and internal
 * errors. For a computed result, collect_outputs first attaches units to the raw outputs,
 * finish_answer then judges the residual and fills the record, and give_list_units can afterwards
 * supply units still missing from a solved answer. The `&&` parameters are consumed, so callers
 * must not rely on their contents afterwards.
 */
#include "engine/answer.h"

#include <cmath>
#include <limits>

#include "relation/text.h"

namespace zy::eng {

namespace {

constexpr double kResidualLimit = 1e-9;

// The number a JSON output carries, when it reads as a finite double.
std::optional<double> finite_number(const json::Value& v) {
  // A number too large for a double, or any non-number, yields nothing, so such an output leaves
  // Answer::value unset.
  if (!v.is_number()) return std::nullopt;
  const double d = v.as_double();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace

Answer make_answer(std::string_view outcome, std::string message) {
  Answer a;
  a.outcome = std::string(outcome);
  a.message = std::move(message);
  return a;
}

// The closing full stop is added here, so `message` should come without one. The inputs read
// before the refusal are copied into the answer.
Answer reject_input(const ProcedureSpec& spec, const SiPairs& read_so_far, std::string message) {
  std::string text = spec.name;
  text += ": ";
  text += message;
  text += ".";
  Answer a = make_answer(kInvalidInput, std::move(text));
  a.solved_for = spec.primary;
  a.si = read_so_far;
  return a;
}

Answer internal_error_answer() {
  return make_answer(kInternalError,
                     "Internal error: this is a defect in the engine, not a property of your question. Please "
                     "report it with the question.");
}

Answer quantity_read_error_answer(const InputValue& given, const QuantityKind& kind, std::string_view name) {
  std::string text = "cannot read ";
  text += name;
  text += "=";
  text += input_value_text(given);
  text += ": give a number and a unit of ";
  text += relation_text::spaced(kind.name);
  text += " (e.g. '3 ";
  text += kind.unit;
  text += "').";
  return make_answer(kInvalidInput, std::move(text));
}

std::string unit_of_kind(const ModelData& data, std::string_view kind) {
  // "number" is dimensionless and skips the lookup. An unknown kind gives the same empty text, so
  // callers cannot tell the two apart.
  if (kind == "number") return {};
  auto it = data.kinds.find(std::string(kind));
  return it == data.kinds.end() ? std::string() : it->second.unit;
}

void give_list_units(Answer& answer, const ProcedureSpec& spec, const ListUnits& list_units) {
  // Needs an answer whose outcome, values and solved_for are already filled in; refusals and
  // failed checks are left as they are.
  if (answer.outcome != kSolved || list_units.empty()) return;
  // Finds the unit of the list that an output names in unit_of. The pointer refers into
  // `list_units` itself, not to a copy, so it stays valid after the lambda returns; nullptr means
  // there is no list unit to apply.
  const auto unit_of = [&](std::string_view output) -> const std::string* {
    for (const OutputSpec& out : spec.outputs) {
      if (out.symbol != output || out.unit_of.empty()) continue;
      for (const auto& [input, unit] : list_units)
        if (input == out.unit_of) return &unit;
    }
    return nullptr;
  };
  // Only an empty unit is filled, so a unit that came from the output's kind is never replaced.
  for (OutputValue& v : answer.values)
    if (const std::string* unit = unit_of(v.name); unit && v.unit.empty()) v.unit = *unit;
  // The answer's own unit may be unset or an empty string, and both count as missing.
  if (answer.solved_for && (!answer.unit || answer.unit->empty()))
    if (const std::string* unit = unit_of(*answer.solved_for)) answer.unit = *unit;
}

std::vector<OutputValue> collect_outputs(std::vector<std::pair<std::string, json::Value>>&& outputs,
                                         const ProcedureSpec& spec, const ModelData& data) {
  std::vector<OutputValue> out;
  out.reserve(outputs.size());
  // Keeps the order of the outputs. One that the spec does not declare is still passed on, with an
  // empty unit.
  for (auto& [name, value] : outputs) {
    std::string unit;
    for (const OutputSpec& o : spec.outputs) {
      if (o.symbol == name) {
        unit = unit_of_kind(data, o.kind);
        break;
      }
    }
    // The name is moved only after the search above has finished comparing it.
    out.push_back(OutputValue{std::move(name), std::move(value), std::move(unit)});
  }
  // The pairs are moved-from by now; clearing leaves the caller an empty list instead of hollow
  // entries.
  outputs.clear();
  return out;
}

Answer finish_answer(const ProcedureSpec& spec, std::vector<OutputValue>&& outputs, double residual, SiPairs&& si,
                     const std::vector<std::string>& given_order, const GivenNumbers& given_numbers,
                     const GivenTexts& given_texts, const ModelData& data) {
  // Stays null when the spec declares no output with the primary symbol; the unit is then empty
  // and the phrase is left blank.
  const OutputSpec* primary = nullptr;
  for (const OutputSpec& o : spec.outputs) {
    if (o.symbol == spec.primary) {
      primary = &o;
      break;
    }
  }
  // Has to be read before `outputs` is moved into the answer below.
  std::optional<double> primary_value;
  for (const OutputValue& o : outputs) {
    if (o.name == spec.primary) {
      primary_value = finite_number(o.value);
      break;
    }
  }

  // A NaN residual fails this comparison and so counts as a failed check.
  const bool solved = residual <= kResidualLimit;
  Answer a = solved ? make_answer(kSolved, std::string())
                    : make_answer(kInternalError,
                                  "I computed a value but it did not pass the checks, so I am not showing it.");
  // The limit is inclusive, so a residual of exactly 1e-9 passes. After a failed check the value
  // and the outputs are withheld, while the unit, inputs, method and notes are still filled in.
  if (solved) a.value = primary_value;
  a.unit = primary ? unit_of_kind(data, primary->kind) : std::string();
  a.solved_for = spec.primary;
  a.target = spec.primary;
  a.si = std::move(si);
  if (solved) a.values = std::move(outputs);
  // The answer is the primary output's, and so is its label: the first output may be
  // another quantity altogether (the repeat unit's weight beside the degree of polymerization).
  if (primary) a.phrase = primary->meaning;
  a.name = spec.name;
  a.equation = spec.method;
  a.assumptions = spec.assumptions;

  a.notes.reserve(given_order.size() + given_texts.size());
  // Numeric notes follow the order of `given_order`.
  for (const std::string& name : given_order) {
    std::string unit;
    for (const InputSpec& in : spec.inputs) {
      if (in.symbol == name) {
        unit = unit_of_kind(data, in.kind);
        break;
      }
    }
    auto it = given_numbers.find(name);
    // A name without a recorded number is kept and marked with NaN, so it cannot be mistaken for a
    // given zero.
    const double v = it == given_numbers.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
    a.notes.push_back(AnswerNote{name, std::move(unit), v, std::string()});
  }
  // Text notes come after the numeric ones, sorted by name because GivenTexts is a std::map; NaN
  // marks them as having no number.
  for (const auto& [name, text] : given_texts)
    a.notes.push_back(AnswerNote{name, std::string(), std::numeric_limits<double>::quiet_NaN(), text});
  return a;
}

}  // namespace zy::eng
