#include "relation/path.h"

#include <cmath>
#include <optional>
#include <span>

#include "engine/relation.h"
#include "engine/solve.h"
#include "num/number_text.h"
#include "py/repr.h"
#include "py/text_trim.h"
#include "relation/match.h"
#include "relation/solver.h"
#include "relation/text.h"
#include "units/unit.h"

namespace zy::eng {

namespace {

using relation_text::spaced;

const RelationSymbol* find_symbol(const RelationSpec& relation, std::string_view name) {
  for (const auto& s : relation.symbols) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const QuantityKind* find_kind(const ModelData& data, std::string_view kind) {
  auto it = data.kinds.find(std::string(kind));
  return it == data.kinds.end() ? nullptr : &it->second;
}

std::string kind_unit(const ModelData& data, const RelationSymbol& sym) {
  const QuantityKind* kind = find_kind(data, sym.kind);
  return kind == nullptr ? std::string() : kind->unit;
}

std::string symbol_list(const RelationSpec& relation, const ModelData& data) {
  std::string out;
  for (const auto& s : relation.symbols) {
    if (!out.empty()) out += ", ";
    out += s.name + " (" + spaced(s.kind) + (s.role == "plain" ? "" : "/" + s.role) + ", " + kind_unit(data, s) +
           ")";
  }
  return out;
}

std::string label_of(const RelationSymbol& sym) { return sym.desc.empty() ? spaced(sym.kind) : sym.desc; }

std::string_view outcome_code(const RelationOutcome& failure) {
  if (std::holds_alternative<rel::SeveralValues>(failure)) return kAmbiguous;
  // A value past doubles' range is refused as the procedures refuse one, as the inputs'
  // doing; one whose digits cancel away is beyond what the formula can say.
  if (std::holds_alternative<rel::Unreliable>(failure)) return kOutOfScope;
  return kInvalidInput;
}

// The working state of one call.
struct Work {
  NamedValues values;
  std::vector<std::string> order;
  RelationGivenTexts texts;

  void set(const std::string& name, double v) {
    if (values.find(name) == values.end()) order.push_back(name);
    values[name] = v;
  }
  SiPairs si() const {
    SiPairs out;
    for (const auto& name : order) out.emplace_back(name, values.at(name));
    return out;
  }
};

Answer with_target(std::string_view outcome, std::string message, const std::string& target, SiPairs si) {
  Answer a = make_answer(outcome, std::move(message));
  a.solved_for = target;
  a.si = std::move(si);
  return a;
}

}  // namespace

std::optional<std::string> cancellation_message(std::string_view relation_name, std::string_view label,
                                                std::string_view target, std::string_view unit, double value,
                                                double uncertainty) {
  if (!(uncertainty > 1e-5)) return std::nullopt;
  const double digits = std::max(std::floor(-num::precise_log10(uncertainty)), 0.0);
  const std::string head = std::string(relation_name) + ": with these inputs ";
  const std::string who = std::string(label) + " (" + std::string(target) + ")";
  const std::string advice =
      "Give the inputs with more significant digits, or check that they are not almost equal by mistake.";
  if (digits >= 2) {
    const int n = static_cast<int>(digits);
    const std::string suffix = unit.empty() || unit == "1" ? std::string() : " " + std::string(unit);
    return head + "only about " + std::to_string(n) + " significant digits of " + who +
           " are certain (nearly equal quantities cancel in the formula): " + std::string(label) + " \u2248 " +
           num::format_sig(value, n) + suffix + ". " + advice;
  }
  return head + who + " cannot be computed reliably: nearly equal quantities cancel in the formula. " + advice;
}

double value_to_certain_digits(double value, double uncertainty) {
  if (!(uncertainty > 0.0) || !std::isfinite(uncertainty) || value == 0.0 || !std::isfinite(value)) return value;
  const double digits = std::floor(-num::precise_log10(uncertainty));
  if (digits >= 12.0) return value;
  const int n = static_cast<int>(std::max(digits, 1.0));
  return num::parse_float_literal(num::format_sig(value, n)).value_or(value);
}

std::vector<AnswerNote> relation_notes(const std::vector<std::string>& given_order, const RelationSpec& relation,
                                       const ModelData& data, const NamedValues& given_values,
                                       const RelationGivenTexts& given_texts) {
  std::vector<AnswerNote> notes;
  for (const auto& name : given_order) {
    AnswerNote note;
    note.name = name;
    if (const RelationSymbol* sym = find_symbol(relation, name)) note.unit = kind_unit(data, *sym);
    auto value = given_values.find(name);
    note.value = value == given_values.end() ? std::nan("") : value->second;
    auto text = given_texts.find(name);
    if (text != given_texts.end()) note.text = text->second;
    notes.push_back(std::move(note));
  }
  return notes;
}

Answer solve_relation(const Model& model, const RelationSpec& relation, std::span<const GivenInput> inputs,
                      const std::optional<std::string>& target_text) {
  const ModelData& data = model.data;
  const std::string& key = relation.key;
  const std::string symbols = symbol_list(relation, data);
  Work work;

  for (const auto& [given_name, given_value] : inputs) {
    auto matched = match_input_names(relation.symbols, data, given_name);
    if (!matched) {
      return make_answer(kInvalidInput, "'" + given_name + "' is not an input of " + key + ". It takes: " + symbols + ".");
    }
    const RelationSymbol& sym = *find_symbol(relation, *matched);
    const QuantityKind* kind = find_kind(data, sym.kind);
    // A valid package never has a symbol of an unknown kind.
    if (kind == nullptr) return internal_error_answer();
    auto quantity = read_quantity(given_value, kind->unit);
    if (!quantity) return quantity_read_error_answer(given_value, *kind, given_name);
    auto unit = parse_unit(quantity->unit);
    if (!unit.ok()) return quantity_read_error_answer(given_value, *kind, given_name);
    if (unit->dims != kind->dims) {
      return make_answer(kInvalidInput, given_name + " is a " + spaced(kind->name) + ": its unit must be like " +
                                            kind->unit + ", not '" + quantity->unit + "'.");
    }
    work.set(sym.name, to_si(quantity->number, *unit, kind->difference));
    work.texts[sym.name] = std::string(
        py::trim_white_space(num::format_sig(quantity->number, 6) + " " + quantity->unit));
  }

  std::optional<std::string> target;
  if (target_text) {
    auto matched = match_input_names(relation.symbols, data, *target_text);
    if (!matched) {
      return make_answer(kInvalidInput,
                         "target '" + *target_text + "' is not a quantity of " + key + ". It has: " + symbols + ".");
    }
    if (work.values.count(*matched) != 0) {
      return make_answer(kInvalidInput, *matched + " is given as an input and asked for as the target.");
    }
    target = *matched;
  }

  std::vector<std::string> assumptions = relation.assumptions;
  for (const auto& sym : relation.symbols) {
    if (work.values.count(sym.name) != 0 || (target && *target == sym.name) || !sym.default_value) continue;
    const SymbolDefault& def = *sym.default_value;
    auto unit = parse_unit(def.unit);
    if (!unit.ok()) continue;  // an unreadable default is as if there were none
    // A default is a value on the kind's own scale, so its offset always applies.
    work.set(sym.name, def.value * unit->factor + unit->offset);
    work.texts[sym.name] = def.assumption ? "default: " + *def.assumption : std::string();
    assumptions.push_back(def.assumption ? *def.assumption : "default " + sym.name);
  }

  std::vector<std::string> unknowns;
  for (const auto& sym : relation.symbols) {
    if (work.values.count(sym.name) == 0) unknowns.push_back(sym.name);
  }
  if (!target) {
    if (unknowns.size() == 1) {
      target = unknowns[0];
    } else {
      for (const auto& u : unknowns) {
        if (u == relation.lhs) target = u;
      }
    }
  }
  if (unknowns.empty()) {
    return make_answer(kInvalidInput,
                       "every quantity of " + key + " is given; leave out the one to compute (or pass target=).");
  }

  std::vector<const RelationSymbol*> others;
  for (const auto& name : unknowns) {
    if (!target || name != *target) others.push_back(find_symbol(relation, name));
  }
  if (!target || !others.empty()) {
    std::string needs;
    for (const RelationSymbol* s : others) {
      if (!needs.empty()) needs += ", ";
      needs += s->name + " (" + (s->desc.empty() ? s->kind : s->desc) + ", " + kind_unit(data, *s) + ")";
    }
    const std::string& left_out = target ? *target : relation.lhs;
    std::string example;
    for (const auto& s : relation.symbols) {
      if (s.name == left_out) continue;
      if (!example.empty()) example += ", ";
      example += s.name + "='... " + kind_unit(data, s) + "'";
    }
    return make_answer(kNeedsInput,
                       key + " needs " + needs + ". Example: solve(" + py::repr_str(key) + ", " + example + ").");
  }

  const RelationSymbol& target_sym = *find_symbol(relation, *target);
  auto fail = [&](const RelationOutcome& failure) {
    return with_target(outcome_code(failure),
                       relation.name + ": " + explain_failure(failure, relation.symbols, data, work.texts), *target,
                       work.si());
  };

  RelationOutcome outcome = check_relation_result(relation, *target, work.values);
  const auto* solved = std::get_if<rel::Solved>(&outcome);
  if (solved == nullptr) return fail(outcome);
  const double value = solved->value;

  NamedValues full = work.values;
  full[*target] = value;
  auto residual = relation_residual(relation, full);
  if (!residual) return fail(rel::NoRealValue{*target});
  const bool success = residual_passes(*residual) && relation.dimensions_consistent;
  const double uncertainty = value == 0.0 ? 0.0 : solved->error / std::fabs(value);

  const std::string label = label_of(target_sym);
  const std::string unit = kind_unit(data, target_sym);
  if (success) {
    if (auto message = cancellation_message(relation.name, label, *target, unit, value, uncertainty)) {
      return with_target(kOutOfScope, std::move(*message), *target, work.si());
    }
  }

  if (!relation.requires_.empty()) {
    std::string situation;
    for (const auto& r : relation.requires_) {
      if (!situation.empty()) situation += ", ";
      situation += spaced(r);
    }
    assumptions.push_back("the situation is: " + situation);
  }
  Answer a = make_answer(success ? kSolved : kInternalError, std::string());
  // Deep in a saturation (Kelvin-Voigt creep at t = 20 tau) the inputs fix fewer digits than
  // a double holds: only those are shown.
  if (success) a.value = value_to_certain_digits(value, uncertainty);
  a.unit = unit;
  a.solved_for = *target;
  a.target = *target;
  a.si = work.si();
  a.phrase = label;
  a.assumptions = std::move(assumptions);
  a.name = relation.name;
  a.equation = relation.equation;
  a.notes = relation_notes(work.order, relation, data, work.values, work.texts);
  return a;
}

}  // namespace zy::eng
