#include "data/capability_form.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "data/catalog.h"
#include "lib/version.h"
#include "num/number_text.h"
#include "units/display.h"
#include "units/unit.h"

namespace qd {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// x in unit `from` written in unit `to`, as the shortest decimal within 1e-15 of the
// arithmetic's result: 1.28e-10 m is "0.128" nm, not "0.12800000000000003". A difference
// (of temperatures) carries no offset.
std::optional<std::string> converted_text(std::string_view value, const zy::eng::Unit& from, const zy::eng::Unit& to,
                                          bool difference) {
  const std::optional<double> x = zy::num::parse_float_literal(trimmed(value));
  if (!x || !std::isfinite(*x)) return std::nullopt;
  const double si = zy::eng::to_si(*x, from, difference);
  const double y = difference ? si / to.factor : (si - to.offset) / to.factor;
  if (!std::isfinite(y)) return std::nullopt;
  std::string text = zy::num::float_repr(y);
  for (int digits = 1; digits <= 17 && y != 0.0; ++digits) {
    const std::string shorter = zy::num::format_sig(y, digits);
    const std::optional<double> back = zy::num::parse_float_literal(shorter);
    if (back && std::fabs(*back - y) <= 1e-15 * std::fabs(y)) {
      text = zy::num::float_repr(*back);
      break;
    }
  }
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

// The units the capability's documented question writes its inputs in ("R" -> "nm"),
// as the package's form of that question records them ("0.128 nm").
std::unordered_map<std::string, std::string> documented_units(const zy::eng::ModelData& data, std::string_view key,
                                                              const CapData* cap) {
  std::unordered_map<std::string, std::string> units;
  if (cap == nullptr || cap->question.empty()) return units;
  for (const zy::json::Value& form : data.forms) {
    const zy::json::Value* q = form.find("q");
    const zy::json::Value* k = form.find("key");
    const zy::json::Value* inputs = form.find("inputs");
    if (q == nullptr || !q->is_string() || q->text() != cap->question || k == nullptr || !k->is_string() ||
        k->text() != key || inputs == nullptr || !inputs->is_object())
      continue;
    for (const auto& [name, value] : inputs->members()) {
      if (!value.is_string()) continue;
      const std::string_view text = trimmed(value.text());
      const size_t space = text.find(' ');
      if (space != std::string_view::npos) units[name] = std::string(trimmed(text.substr(space + 1)));
    }
    break;
  }
  return units;
}

void prefill(FormRow& row, const CapData* cap) {
  row.unit = row.kind_unit;
  if (cap != nullptr) {
    auto it = cap->example.find(row.name);
    if (it != cap->example.end()) {
      row.value = it->second.value;
      if (!it->second.unit.empty()) row.unit = it->second.unit;
    }
  }
  row.example_value = row.value;
  row.example_unit = row.unit;
}

// The unit box starts at the unit the documented question uses for the input, and the
// worked example's value is written in it: a radius of 1.28e-10 m shows as 0.128 nm.
void in_documented_unit(FormRow& row, const zy::eng::QuantityKind& kind, const std::string& documented) {
  if (row.type != "number" || row.kind_unit.empty() || row.kind_unit == "1" || documented == row.unit) return;
  const zy::eng::MessageOr<zy::eng::Unit> to = zy::eng::parse_unit(documented);
  if (!to.ok() || !(to->dims == kind.dims)) return;
  if (trimmed(row.value).empty()) {
    row.unit = row.example_unit = documented;
    return;
  }
  const zy::eng::MessageOr<zy::eng::Unit> from = zy::eng::parse_unit(row.unit);
  if (!from.ok() || !(from->dims == kind.dims)) return;
  const std::optional<std::string> value = converted_text(row.value, *from, *to, kind.difference);
  if (!value) return;
  row.value = row.example_value = *value;
  row.unit = row.example_unit = documented;
}

// The unit box's text as a textbook writes it ("°C" for "degC", "g/cm³" for "g/cm^3"),
// where the unit reader reads that spelling as the same unit; else as it was.
std::string readable_unit(const std::string& unit) {
  std::string shown = zy::eng::display_unit(unit);
  if (shown == unit) return unit;
  const zy::eng::MessageOr<zy::eng::Unit> a = zy::eng::parse_unit(unit), b = zy::eng::parse_unit(shown);
  return a.ok() && b.ok() && *a == *b ? shown : unit;
}

}  // namespace

std::string si_unit_of_kind(const zy::eng::ModelData& data, std::string_view kind) {
  auto it = data.kinds.find(std::string(kind));
  return it == data.kinds.end() ? std::string() : it->second.unit;
}

std::optional<CapabilityForm> capability_form(std::string_view key) {
  const ModelEntry& entry = model_table()[0];
  const zy::eng::ModelData& data = entry.model().data;
  const CapData* cap = catalog_for(0).find_cap(key);

  CapabilityForm form;
  auto relation = std::find_if(data.relations.begin(), data.relations.end(),
                               [&](const zy::eng::RelationSpec& r) { return r.key == key; });
  if (relation != data.relations.end()) {
    for (const zy::eng::RelationSymbol& symbol : relation->symbols) {
      FormRow row;
      row.name = symbol.name;
      if (!symbol.desc.empty()) {
        row.label = symbol.desc;
      } else {
        row.label = symbol.kind;
        std::replace(row.label.begin(), row.label.end(), '_', ' ');
      }
      row.kind_unit = si_unit_of_kind(data, symbol.kind);
      row.type = "number";
      row.required = !symbol.default_value.has_value();
      prefill(row, cap);
      form.rows.push_back(std::move(row));
    }
    bool catalog_target = cap != nullptr && cap->target &&
                          std::any_of(relation->symbols.begin(), relation->symbols.end(),
                                      [&](const zy::eng::RelationSymbol& s) { return s.name == *cap->target; });
    form.target = catalog_target ? *cap->target : relation->lhs;
    form.example_target = form.target;
    form.is_relation = true;
  } else {
    const zy::eng::ProcedureSpec* spec = nullptr;
    for (const zy::eng::ProcedureSpec& p : data.procedures) {
      if (p.key == key) {
        spec = &p;
        break;
      }
    }
    if (spec == nullptr) return std::nullopt;
    const std::unordered_map<std::string, std::string> documented = documented_units(data, key, cap);
    for (const zy::eng::InputSpec& input : spec->inputs) {
      FormRow row;
      row.name = input.symbol;
      row.label = input.meaning;
      row.kind_unit = si_unit_of_kind(data, input.kind);
      row.type = input.type.empty() ? "number" : input.type;
      row.choices = input.choices;
      row.required = input.required;
      prefill(row, cap);
      const auto kind = data.kinds.find(input.kind);
      const auto unit = documented.find(row.name);
      if (kind != data.kinds.end() && unit != documented.end()) in_documented_unit(row, kind->second, unit->second);
      row.unit = row.example_unit = readable_unit(row.unit);
      form.rows.push_back(std::move(row));
    }
  }
  form.key = std::string(key);
  form.model_id = ms::kModelId;
  return form;
}

}  // namespace qd
