#include "data/capability_form.h"

#include <algorithm>

#include "data/catalog.h"
#include "lib/version.h"

namespace qd {

namespace {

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
    for (const zy::eng::InputSpec& input : spec->inputs) {
      FormRow row;
      row.name = input.symbol;
      row.label = input.meaning;
      row.kind_unit = si_unit_of_kind(data, input.kind);
      row.type = input.type.empty() ? "number" : input.type;
      row.choices = input.choices;
      row.required = input.required;
      prefill(row, cap);
      form.rows.push_back(std::move(row));
    }
  }
  form.key = std::string(key);
  form.model_id = ms::kModelId;
  return form;
}

}  // namespace qd
