#include "compute/request_bridge.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "compute/form_values.h"
#include "compute/formula_explanation.h"
#include "data/shown_text.h"
#include "pages/layout.h"
#include "engine/request.h"
#include "engine/solve.h"
#include "engine/solve_for.h"
#include "explain/explain.h"
#include "figures/symbol_display.h"
#include "data/phase_names.h"
#include "figures/text.h"
#include "lib/version.h"
#include "num/number_text.h"
#include "py/error.h"
#include "py/text_trim.h"
#include "units/display.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace qd {

using zy::json::Value;

namespace {

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

std::vector<zy::eng::GivenInput> inputs_of(const Value& request) {
  const Value* inputs = request.find("inputs");
  if (inputs == nullptr) return {};
  if (inputs->is_object()) return zy::eng::request_inputs(request);
  std::vector<zy::eng::GivenInput> out;
  if (!inputs->is_array()) return out;
  for (const Value& pair : inputs->items()) {
    const zy::json::Array& items = pair.items();
    std::string name = !items.empty() && items[0].is_string() ? items[0].text() : std::string();
    Value value = items.size() > 1 ? items[1] : Value();
    out.emplace_back(std::move(name), zy::eng::input_value_from_json(value));
  }
  return out;
}

std::string text_member(const Value& v, std::string_view key) {
  const Value* m = v.is_object() ? v.find(key) : nullptr;
  return m != nullptr && m->is_string() ? m->text() : std::string();
}

std::string shown_text(const Value& v) {
  if (v.is_null()) return "none";
  // "allowed = yes": a person's word for a yes-or-no result, not a program's.
  if (v.is_bool()) return v.as_bool() ? "yes" : "no";
  if (std::optional<std::string> text = zy::eng::value_text(v)) return *text;
  return zy::json::write_compact(v);
}

std::string full_text(const Value& v) {
  if (v.is_number() || v.is_string()) return v.text();
  return zy::json::write_compact(v);
}

struct AnswerOutput {
  std::string name;
  Value value;
  std::string unit;
};

std::vector<AnswerOutput> answer_outputs(const Value& answer, const CapabilityForm& form) {
  std::vector<AnswerOutput> outputs;
  const Value* values = answer.find("values");
  if (values != nullptr && values->is_array() && values->size() > 0) {
    for (const Value& triple : values->items()) {
      const zy::json::Array& items = triple.items();
      AnswerOutput out;
      if (!items.empty() && items[0].is_string()) out.name = items[0].text();
      if (items.size() > 1) out.value = items[1];
      if (items.size() > 2 && items[2].is_string()) out.unit = items[2].text();
      outputs.push_back(std::move(out));
    }
    return outputs;
  }
  const Value* value = answer.find("value");
  if (value != nullptr && !value->is_null()) {
    AnswerOutput out;
    const Value* target = answer.find("target");
    if (target != nullptr && target->is_string()) {
      out.name = target->text();
    } else {
      out.name = form.target.value_or("value");
    }
    out.value = *value;
    out.unit = text_member(answer, "unit");
    outputs.push_back(std::move(out));
  }
  return outputs;
}

// A number, or a list of numbers (nested or not).
bool numbers_only(const Value& v) {
  if (v.is_number()) return true;
  if (!v.is_array() || v.size() == 0) return false;
  return std::all_of(v.items().begin(), v.items().end(), numbers_only);
}

std::string row_label(const std::string& name, const CapabilityForm& form, const CapData* cap) {
  for (const FormRow& row : form.rows) {
    if (row.name == name) return row.label;
  }
  if (cap != nullptr) {
    for (const Output& out : cap->outputs) {
      if (out.symbol == name) return out.meaning;
    }
  }
  return {};
}

// Whether the template names a unit right after a placeholder: a degree or percent sign,
// a unit the unit reader knows ("nm", "kJ/mol.", "MPa·µm^0.5"), a unit in words
// ("nanometres", "hours", "atoms per nm") or "in" before one ("in grams per cubic centimeter").
bool names_a_unit(std::string_view rest) {
  if (rest.starts_with("\u00B0") || rest.starts_with("%")) return true;
  size_t start = 0;
  while (start < rest.size() && rest[start] == ' ') ++start;
  if (start == 0) return false;
  size_t end = rest.find_first_of(" \n\t", start);
  std::string_view word = rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  while (!word.empty() && std::string_view(".,;:)").find(word.back()) != std::string_view::npos) word.remove_suffix(1);
  if (word.empty()) return false;
  static constexpr std::string_view kWords[] = {"in",       "nanometre", "nanometres", "nanometer", "nanometers",
                                                "degree",   "degrees",   "hour",       "hours",     "atoms",
                                                "percent",  "electronvolts", "micrometres", "micrometers"};
  if (std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords)) return true;
  return zy::eng::parse_unit(word).ok();
}

// The input of the form's capability named `name`, as the model package describes it.
const zy::eng::InputSpec* input_spec(const CapabilityForm& form, std::string_view name) {
  if (form.model_id != ms::kModelId) return nullptr;
  for (const zy::eng::ProcedureSpec& p : model_table()[0].model().data.procedures) {
    if (p.key != form.key) continue;
    for (const zy::eng::InputSpec& in : p.inputs) {
      if (in.symbol == name) return &in;
    }
  }
  return nullptr;
}

// The quantity kind of an output: a formula's symbol's, a procedure's output's.
std::string output_kind(const CapabilityForm& form, std::string_view name) {
  for (const FormRow& row : form.rows)
    if (row.name == name) return row.kind;
  const zy::eng::ModelData& data = model_table()[0].model().data;
  for (const zy::eng::ProcedureSpec& p : data.procedures) {
    if (p.key != form.key) continue;
    for (const zy::eng::OutputSpec& o : p.outputs)
      if (o.symbol == name) return o.kind;
  }
  return {};
}

std::string six_digits(double v) { return zy::num::format_sig(v, 6); }

std::string shown_value_text(const std::string& number, std::string_view unit) {
  const std::string shown = shown_unit(unit);
  return zy::eng::display_minus(zy::eng::display_number(number)) + (shown == "\u00B0" ? "" : " ") + shown;
}

// A formula's answer comes in SI; the page writes it in the unit of its own row's box (the
// unit a capability page writes that kind in), as it fills the other rows.
void in_row_unit(AnswerOutput& out, const CapabilityForm& form) {
  const auto row = std::find_if(form.rows.begin(), form.rows.end(), [&](const FormRow& r) { return r.name == out.name; });
  if (row == form.rows.end() || !out.value.is_number() || out.unit.empty() || out.unit == "1") return;
  const zy::eng::ModelData& data = model_table()[0].model().data;
  const auto kind = data.kinds.find(row->kind);
  const zy::eng::MessageOr<zy::eng::Unit> from = zy::eng::parse_unit(out.unit);
  const zy::eng::MessageOr<zy::eng::Unit> to = zy::eng::parse_unit(zy::py::trim_white_space(row->unit));
  if (kind == data.kinds.end() || !from.ok() || !to.ok() || !(from->dims == to->dims) || *from == *to) return;
  const bool difference = kind->second.difference;
  const double y = from_si(zy::eng::to_si(out.value.as_double(), *from, difference), *to, difference);
  if (!std::isfinite(y)) return;
  out.value = Value::number_text(zy::num::float_repr(y));
  out.unit = std::string(zy::py::trim_white_space(row->unit));
}

bool celsius(std::string_view unit) {
  const std::string shown = shown_unit(zy::py::trim_white_space(unit));
  return shown == "°C";
}

// A temperature answered in one scale, in the other beside it where the form writes a
// temperature in °C: an absolute one with the offset, a change as the same number.
std::string other_scale(const AnswerOutput& out, const CapabilityForm& form) {
  const std::string kind = output_kind(form, out.name);
  if ((kind != "temperature" && kind != "temperature_difference") || !out.value.is_number()) return {};
  const bool any_celsius = std::any_of(form.rows.begin(), form.rows.end(), [](const FormRow& r) {
    return (r.kind == "temperature" || r.kind == "temperature_difference") && celsius(r.unit);
  });
  if (!any_celsius) return {};
  const double v = out.value.as_double();
  const bool difference = kind == "temperature_difference";
  if (out.unit == "K") return shown_value_text(six_digits(difference ? v : v - 273.15), "degC");
  if (celsius(out.unit)) return shown_value_text(six_digits(difference ? v : v + 273.15), "K");
  return {};
}

}  // namespace

std::string shown_message(std::string_view message, const CapabilityForm& form) {
  const std::shared_ptr<const SymbolForms> forms = symbol_forms(form.key);
  // The engine's "cannot read R='abc pm': give a number and a unit of length (e.g. '3 m')."
  // quotes the value and the unit box as one text; the page names what each box holds.
  constexpr std::string_view kCannot = "cannot read ";
  if (message.starts_with(kCannot)) {
    const std::string_view rest = message.substr(kCannot.size());
    const size_t eq = rest.find('=');
    const std::string_view name = rest.substr(0, eq == std::string_view::npos ? 0 : eq);
    for (const FormRow& row : form.rows) {
      if (name.empty() || row.name != name) continue;
      const std::string symbol = row.symbol.empty() ? row.name : row.symbol;
      const std::string_view value = zy::py::trim_white_space(row.value);
      const std::string_view unit = zy::py::trim_white_space(row.unit);
      const bool box = !row.kind_unit.empty() && row.kind_unit != "1";
      std::string kind = row.kind;
      std::replace(kind.begin(), kind.end(), '_', ' ');
      if (!sent_number(value, {}).number)
        return "Cannot read “" + std::string(value) + "” as a number for " + symbol + ": write a number" +
               (row.example_value.empty() ? std::string() : " such as " + row.example_value) +
               (box ? ", with its unit in the box beside it." : ".");
      return "Cannot read the unit “" + std::string(unit) + "” of " + symbol + ": give a unit of " + kind +
             ", such as " + shown_unit(row.example_unit.empty() ? row.kind_unit : row.example_unit) + ".";
    }
  }
  return shown_sentence(message, *forms);
}

std::string with_named_units(std::string_view templ, const std::vector<std::pair<std::string, std::string>>& named) {
  std::string out;
  size_t copied = 0;
  for (size_t open = templ.find('{'); open != std::string_view::npos; open = templ.find('{', open + 1)) {
    const std::string_view from = templ.substr(open + 1);
    if (!from.starts_with("out:") && !from.starts_with("val:")) continue;
    const size_t close = from.find('}');
    if (close == std::string_view::npos) break;
    const std::string_view name = from.substr(4, close - 4);
    const size_t after = open + 1 + close + 1;
    for (const auto& [symbol, unit] : named) {
      if (symbol != name || names_a_unit(templ.substr(after))) continue;
      out.append(templ.substr(copied, after - copied));
      out += " " + unit;
      copied = after;
    }
  }
  out.append(templ.substr(copied));
  return out;
}

ComputeResult failed_result(std::string outcome, std::string message) {
  ComputeResult r;
  r.outcome = std::move(outcome);
  r.message = std::move(message);
  return r;
}

Value typed_value(std::string_view type, std::string_view value) {
  if (type == "boolean") {
    if (equals_ignoring_case(value, "true")) return Value::boolean(true);
    if (equals_ignoring_case(value, "false")) return Value::boolean(false);
  }
  size_t start = !value.empty() && (value[0] == '+' || value[0] == '-') ? 1 : 0;
  std::string_view body = value.substr(start);
  if (!body.empty() && std::all_of(body.begin(), body.end(), is_ascii_digit)) {
    size_t first = body.find_first_not_of('0');
    std::string digits = first == std::string_view::npos ? "0" : std::string(body.substr(first));
    return Value::number_text(value[0] == '-' ? "-" + digits : digits);
  }
  bool float_chars = !body.empty() && (is_ascii_digit(body[0]) || body[0] == '.') &&
                     std::all_of(body.begin(), body.end(), [](char c) {
                       return is_ascii_digit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
                     });
  if (float_chars) {
    std::optional<double> x = zy::num::parse_float_literal(value);
    if (x && std::isfinite(*x)) return Value::number_text(zy::num::float_repr(*x));
  }
  return Value::string(std::string(value));
}

WrittenRequest write_request(const CapabilityForm& form) {
  Value inputs = Value::object();
  Value context = Value::object();
  Value list_units = Value::object();
  std::optional<std::string> refused;
  for (const FormRow& row : form.rows) {
    if (form.target && row.name == *form.target) continue;
    const bool unit_box = !row.kind_unit.empty() && row.kind_unit != "1";
    auto read_of = [&](std::string_view value) {
      SentValue read{std::string(value), std::string(), std::nullopt};
      if (row.type == "vector") {
        if (const zy::eng::InputSpec* spec = input_spec(form, row.name)) read = sent_list(value, *spec);
      } else if (row.type == "number" || row.type == "integer") {
        read = sent_number(value, unit_box ? row.unit : std::string_view());
        // A unit typed into a box of a pure number is the engine's to refuse.
        if (!unit_box && !read.unit.empty()) read = SentValue{std::string(value), std::string(), std::nullopt};
      } else if (unit_box) {
        read.unit = std::string(zy::py::trim_white_space(row.unit));
      }
      return read;
    };
    std::string_view value = zy::py::trim_white_space(computed_value(row));
    if (value.empty()) continue;
    const SentValue read = read_of(value);
    if (read.refused && !refused) refused = read.refused;
    std::string sent = read.unit.empty() ? read.value : read.value + " " + read.unit;
    inputs.set(row.name, Value::string(std::move(sent)));
    if (!read.list_unit.empty()) list_units.set(row.name, Value::string(read.list_unit));
    // The explanation quotes a value filled from data as the box shows it.
    const SentValue shown = holds_data_value(row) ? read_of(zy::py::trim_white_space(row.value)) : read;
    std::string shown_unit = shown.unit.empty() ? shown.list_unit : shown.unit;
    // A plain number the capability measures in degrees (a cell angle) is quoted with its
    // degree sign: "angles of 90°", not "angles of 90".
    if (shown_unit.empty() && !unit_box && row.type == "number") {
      const zy::eng::InputSpec* spec = input_spec(form, row.name);
      if (spec != nullptr && spec->meaning.find("in degrees") != std::string::npos) shown_unit = "deg";
      // A composition in weight percent is quoted in it: "35 wt%", not "35".
      if (spec != nullptr && shown_unit.empty()) shown_unit = zy::fig::bracketed_percent(spec->meaning);
    }
    context.set(row.name,
                Value::object({{"value", typed_value(row.type, shown.value)}, {"unit", Value::string(shown_unit)}}));
  }
  Value request = Value::object({{"key", Value::string(form.key)},
                                 {"inputs", std::move(inputs)},
                                 {"target", form.target ? Value::string(*form.target) : Value()}});
  // The figures draw a list typed with its unit in that unit; the procedure never reads it.
  if (!list_units.members().empty()) request.set("list_units", std::move(list_units));
  // A formula solves in SI; its figures write the answer in the unit its row shows it in.
  if (form.is_relation && form.target) {
    const auto row = std::find_if(form.rows.begin(), form.rows.end(), [&](const FormRow& r) { return r.name == *form.target; });
    if (row != form.rows.end() && !row->kind_unit.empty() && row->kind_unit != "1")
      request.set("unit", Value::string(std::string(zy::py::trim_white_space(row->unit))));
  }
  return WrittenRequest{zy::json::write_compact(request), std::move(context), std::move(refused)};
}

ComputeResult result_from_answer(std::string_view answer_text, const CapabilityForm& form, const ModelEntry& entry,
                                 Value context_inputs) {
  zy::json::ParseResult parsed = zy::json::parse(answer_text);
  Value answer = parsed.ok() ? *parsed.value : Value();
  const Value* outcome = answer.is_object() ? answer.find("outcome") : nullptr;
  ComputeResult result = failed_result(outcome != nullptr && outcome->is_string() ? outcome->text() : "INTERNAL_ERROR",
                                       shown_message(text_member(answer, "message"), form));
  result.solved = result.outcome == "SOLVED";
  if (!result.solved) return result;

  const Catalog* catalog = nullptr;
  if (std::string_view(entry.id) == ms::kModelId) {
    if (std::optional<std::size_t> row = model_row(entry.id)) catalog = &catalog_for(*row);
  }
  const CapData* cap = catalog != nullptr ? catalog->find_cap(form.key) : nullptr;
  const std::shared_ptr<const SymbolForms> forms = symbol_forms(form.key);

  Value context_outputs = Value::object();
  std::vector<AnswerOutput> outputs = answer_outputs(answer, form);
  // A procedure that takes a list in any one unit computes on its bare numbers; a result
  // measured in the list's unit (an average of strengths) is given in the unit it was typed in.
  if (const zy::eng::ProcedureSpec* spec =
          form.is_relation ? nullptr : zy::eng::find_procedure_spec(entry.model().data.procedures, form.key))
    for (AnswerOutput& out : outputs) {
      if (!out.unit.empty() && out.unit != "1") continue;
      for (const zy::eng::OutputSpec& o : spec->outputs) {
        if (o.symbol != out.name || o.unit_of.empty()) continue;
        const Value* given = context_inputs.find(o.unit_of);
        const Value* unit = given != nullptr ? given->find("unit") : nullptr;
        if (unit != nullptr && unit->is_string() && !unit->text().empty()) out.unit = unit->text();
      }
    }
  // A formula's answer, and the input found and the output stated of a procedure solved
  // backwards, in their rows' units.
  for (AnswerOutput& out : outputs)
    if (form.is_relation || (form.backwards && (out.name == form.backwards->input || out.name == form.backwards->output)))
      in_row_unit(out, form);
  // The value a backwards page was asked to reach is shown as it was given, not as it came
  // back through SI; its copies in other units (b_nm beside b) would only repeat it.
  if (form.backwards) {
    const std::string twin = form.backwards->output + "_";
    outputs.erase(std::remove_if(outputs.begin(), outputs.end(),
                                 [&](const AnswerOutput& out) {
                                   return out.name.starts_with(twin) && out.value.is_number() &&
                                          zy::eng::symbol_unit(out.name, {}).has_value();
                                 }),
                  outputs.end());
  }
  if (form.backwards)
    for (AnswerOutput& out : outputs) {
      if (out.name != form.backwards->output || !out.value.is_number()) continue;
      const auto row = std::find_if(form.rows.begin(), form.rows.end(), [&](const FormRow& r) { return r.name == out.name; });
      if (row == form.rows.end()) continue;
      const SentValue sent = sent_number(zy::py::trim_white_space(row->value), zy::py::trim_white_space(row->unit));
      const std::optional<double> given = zy::num::parse_float_literal(sent.value);
      const std::string unit = sent.unit.empty() ? std::string(zy::py::trim_white_space(row->unit)) : sent.unit;
      if (!sent.number || !given || (unit != out.unit && !(unit.empty() && out.unit == "1"))) continue;
      if (std::fabs(*given - out.value.as_double()) <= 1e-9 * std::fabs(*given)) out.value = Value::number_text(sent.value);
    }
  // A formula's explanation quotes its answer as the row shows it.
  Value converted = answer;
  if (form.is_relation && !outputs.empty() && converted.is_object()) {
    converted.set("value", outputs.front().value);
    converted.set("unit", Value::string(outputs.front().unit));
    converted.set("also", Value::string(other_scale(outputs.front(), form)));
  }
  std::vector<std::string> names;
  for (const AnswerOutput& out : outputs) names.push_back(out.name);
  std::vector<std::pair<std::string, std::string>> named;
  const std::vector<PhaseName> phases = named_phases(form);
  for (AnswerOutput& out : outputs) {
    OutputRow row;
    row.name = out.name;
    row.symbol = form.is_relation ? formula_symbol(out.name) : shown_symbol(form.key, out.name);
    row.label = shown_output_label(row_label(out.name, form, cap), *forms);
    row.also = other_scale(out, form);
    row.shown = shown_text(out.value);
    row.full = full_text(out.value);
    // A word the answer gives ("alpha", the primary phase) as the page writes it: α.
    if (out.value.is_string()) {
      row.shown = qd::shown_text(out.value.text(), *forms);
      row.words = true;
    }
    row.unit = out.unit == "1" ? std::string() : out.unit;
    if (row.unit.empty() && numbers_only(out.value)) {
      row.unit = zy::eng::symbol_unit(row.name, names).value_or(std::string());
      if (!row.unit.empty()) named.emplace_back(row.name, shown_unit(row.unit));
    }
    row.copy_unit = row.unit;
    row.symbol = with_phase_names(row.symbol, phases);
    row.label = with_phase_names(row.label, phases);
    result.rows.push_back(std::move(row));
    context_outputs.set(out.name, Value::object({{"value", std::move(out.value)},
                                                 {"unit", Value::string(shown_unit(out.unit))}}));
  }

  if (form.asked) {
    const auto asked = std::find_if(result.rows.begin(), result.rows.end(),
                                    [&](const OutputRow& row) { return row.name == *form.asked; });
    if (asked != result.rows.end() && asked != result.rows.begin()) {
      asked->asked = true;
      std::rotate(result.rows.begin(), asked, asked + 1);
    }
  }

  std::string name = text_member(answer, "name");
  std::string equation = text_member(answer, "equation");
  result.headline = equation.empty() || equation == name ? name : name + ": " + equation;
  result.name = zy::eng::display_text(name);
  if (equation != name) result.equation = shown_formula_text(equation, *forms);

  if (const Value* assumptions = answer.find("assumptions")) {
    for (const Value& a : assumptions->items()) {
      if (a.is_string()) result.assumptions.push_back(formula_with_phase_names(shown_formula_text(a.text(), *forms), phases));
    }
  }
  result.equation = formula_with_phase_names(result.equation, phases);

  const Explain* explain = catalog != nullptr ? catalog->find_explain(form.key) : nullptr;
  if (form.is_relation) {
    std::string equation_text;
    if (cap != nullptr) {
      for (const EqPiece& piece : cap->eq) equation_text += piece.text;
    }
    result.explanation = formula_explanation(form, converted, equation_text);
    if (result.explanation) result.explanation = shown_text(*result.explanation, *forms);
  } else if (explain != nullptr) {
    for (auto& member : context_inputs.members_mut()) {
      Value& input = member.second;
      if (const Value* unit = input.find("unit"); unit != nullptr && unit->is_string())
        input.set("unit", Value::string(shown_unit(unit->text())));
    }
    Value context = Value::object({{"inputs", std::move(context_inputs)}, {"outputs", std::move(context_outputs)}});
    // An output the answer also gives in the unit its name spells (dL beside dL_mm) is
    // quoted as that copy, as its row is read: "changes by 0.85 mm", not "by 0.00085 m".
    std::vector<std::pair<std::string, std::string>> copies;
    auto unit_of = [&](const AnswerOutput& o) {
      return o.unit.empty() || o.unit == "1" ? zy::eng::symbol_unit(o.name, names).value_or("") : o.unit;
    };
    for (const AnswerOutput& copy : outputs) {
      const auto of = std::find_if(outputs.begin(), outputs.end(), [&](const AnswerOutput& o) {
        return copy.name.size() > o.name.size() + 1 && copy.name.starts_with(o.name) && copy.name[o.name.size()] == '_';
      });
      if (of == outputs.end()) continue;
      const zy::eng::MessageOr<zy::eng::Unit> a = zy::eng::parse_unit(unit_of(*of));
      const zy::eng::MessageOr<zy::eng::Unit> b = zy::eng::parse_unit(unit_of(copy));
      if (a.ok() && b.ok() && a->dims == b->dims && !(*a == *b)) copies.emplace_back(of->name, copy.name);
    }
    for (const std::optional<std::string>* templ : {&explain->standard, &explain->short_text}) {
      if (!*templ || (*templ)->empty()) continue;
      std::string text = **templ;
      for (const auto& [output, copy] : copies) {
        if (text.find("{out:" + copy + "}") != std::string::npos) continue;
        for (size_t at = text.find("{out:" + output + "}"); at != std::string::npos;
             at = text.find("{out:" + output + "}", at + copy.size()))
          text.replace(at + 5, output.size(), copy);
      }
      if (std::optional<std::string> filled = zy::eng::fill_explanation(with_named_units(text, named), context)) {
        // The explanation is read as prose: its numbers and units as a textbook writes them.
        result.explanation = with_phase_names(shown_text(*filled, *forms), phases);
        break;
      }
    }
  }
  return result;
}

namespace {

// The form's procedure run backwards (engine/solve_for): its input found from the value its
// output's row states, the value found written in the input row's unit.
std::pair<ComputeResult, std::string> run_backwards(const ModelEntry& entry, const CapabilityForm& form,
                                                    WrittenRequest written) {
  const CapabilityForm::Backwards& way = *form.backwards;
  const auto start = std::chrono::steady_clock::now();
  zy::json::ParseResult request = zy::json::parse(written.text);
  zy::eng::SolveForRequest solve;
  solve.key = form.key;
  solve.unknown = way.input;
  solve.output = way.output;
  bool stated = false;
  if (request.ok())
    for (zy::eng::GivenInput& g : inputs_of(*request.value)) {
      if (g.first == way.output) {
        solve.target = std::move(g.second);
        stated = true;
      } else {
        solve.inputs.push_back(std::move(g));
      }
    }
  const auto row = std::find_if(form.rows.begin(), form.rows.end(), [&](const FormRow& r) { return r.name == way.input; });
  if (row != form.rows.end()) solve.root_unit = std::string(zy::py::trim_white_space(row->unit));
  solve.root_digits = 4;
  if (!stated) {
    const auto out = std::find_if(form.rows.begin(), form.rows.end(), [&](const FormRow& r) { return r.name == way.output; });
    const std::string name = out == form.rows.end() ? way.output : out->symbol;
    const std::string found = row == form.rows.end() ? way.input : row->symbol;
    return {failed_result("NEEDS_INPUT", "Give the value of " + name + " to reach: " + found + " is found from it."),
            std::move(written.text)};
  }
  const zy::eng::SolvedFor solved = zy::eng::solve_for(entry.model(), solve);
  const double elapsed_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  Value context = std::move(written.context_inputs);
  if (solved.answer.value && row != form.rows.end())
    context.set(way.input, Value::object({{"value", Value::number_text(zy::num::float_repr(*solved.answer.value))},
                                          {"unit", Value::string(solved.answer.unit.value_or(""))}}));
  ComputeResult result = result_from_answer(zy::eng::answer_json_text(solved.answer), form, entry, std::move(context));
  result.elapsed_ms = std::max(elapsed_ms, 0.0);
  if (result.solved) result.solved_how = shown_message(solved.answer.message, form);
  if (!solved.roots.empty() && std::all_of(solved.roots.begin(), solved.roots.end(),
                                           [](const zy::eng::FoundRoot& r) { return std::isfinite(r.value); })) {
    zy::fig::BackwardsPlot plot;
    plot.key = form.key;
    plot.inputs = solve.inputs;
    plot.unknown = way.input;
    plot.output = way.output;
    for (const zy::eng::FoundRoot& r : solved.roots) plot.roots.push_back(r.value);
    const auto out = std::find_if(form.rows.begin(), form.rows.end(), [&](const FormRow& r) { return r.name == way.output; });
    if (row != form.rows.end()) plot.input_unit = std::string(zy::py::trim_white_space(row->unit));
    if (out != form.rows.end()) plot.output_unit = std::string(zy::py::trim_white_space(out->unit));
    // The stated value in SI, as the engine reads the row.
    const SentValue sent = out != form.rows.end() ? sent_number(zy::py::trim_white_space(out->value), plot.output_unit)
                                                  : SentValue{};
    const std::optional<double> number = zy::num::parse_float_literal(sent.value);
    const zy::eng::ModelData& data = entry.model().data;
    const auto kind = out != form.rows.end() ? data.kinds.find(out->kind) : data.kinds.end();
    if (number && kind != data.kinds.end()) {
      const zy::eng::MessageOr<zy::eng::Unit> unit = zy::eng::parse_unit(sent.unit.empty() ? kind->second.unit : sent.unit);
      if (unit.ok() && unit->dims == kind->second.dims) {
        plot.target = zy::eng::to_si(*number, *unit, kind->second.difference);
        result.backwards = std::move(plot);
      }
    } else if (number && out != form.rows.end()) {
      plot.target = *number;
      result.backwards = std::move(plot);
    }
  }
  return {std::move(result), std::move(written.text)};
}

}  // namespace

std::pair<ComputeResult, std::string> run_request(const ModelEntry& entry, const CapabilityForm& form) {
  WrittenRequest written = write_request(form);
  if (written.refused) return {failed_result("INVALID_INPUT", *written.refused), std::move(written.text)};
  if (form.backwards) return run_backwards(entry, form, std::move(written));

  auto start = std::chrono::steady_clock::now();
  std::string answer_text;
  zy::json::ParseResult request = zy::json::parse(written.text);
  if (!request.ok()) {
    answer_text = zy::json::write_compact(
        Value::object({{"outcome", Value::string("UNRECOGNIZED_FORMAT")},
                       {"message", Value::string("not a JSON request: " + request.error.message)}}));
  } else {
    std::vector<zy::eng::GivenInput> inputs = inputs_of(*request.value);
    std::string key = text_member(*request.value, "key");
    const Value* target_value = request.value->find("target");
    std::optional<std::string> target;
    if (target_value != nullptr && target_value->is_string()) target = target_value->text();

    const zy::eng::Model& model = entry.model();
    uint64_t steps_before = zy::py::work_counter();
    zy::eng::Answer answer = zy::eng::solve(model, key, inputs, target);
    uint64_t steps = zy::py::work_counter() - steps_before;
    zy::eng::remember_answer(*request.value, answer, steps);
    answer_text = zy::eng::answer_json_text(answer);
  }
  double elapsed_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  ComputeResult result = result_from_answer(answer_text, form, entry, std::move(written.context_inputs));
  result.elapsed_ms = elapsed_ms < 0.0 ? 0.0 : elapsed_ms;
  return {std::move(result), std::move(written.text)};
}

}  // namespace qd
