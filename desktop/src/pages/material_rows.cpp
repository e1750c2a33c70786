#include "pages/material_box.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "ask/material_fill.h"
#include "lib/model.h"
#include "pages/layout.h"
#include "search/question_bridge.h"
#include "units/display.h"

namespace qd {

namespace {

const zy::eng::MaterialSource* materials() { return ms::builtin_model().materials; }

std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// A value and its unit as a person reads them ("1.27633 Å").
std::string shown_value(const std::string& value, const std::string& unit) {
  return zy::eng::display_value(zy::ask::data_number_text(value), unit);
}

}  // namespace

void mark_from_data(FormRow& row, std::string mark) {
  row.from_data = std::move(mark);
  row.filled_value = row.from_data.empty() ? std::string() : row.value;
}

bool shows_from_data(const FormRow& row) { return !row.from_data.empty() && row.value == row.filled_value; }

std::vector<std::string> from_data_lines(const std::vector<ReadInput>& inputs) {
  std::vector<std::string> lines;
  for (const ReadInput& input : inputs)
    if (!input.from_data.empty())
      lines.push_back((input.symbol.empty() ? input.name : input.symbol) + " = " + shown_value(input.value, input.unit) + " " + input.from_data);
  return lines;
}

bool takes_material(std::string_view key) {
  const zy::eng::MaterialSource* source = materials();
  return source != nullptr && source->takes_material(key);
}

MaterialFill fill_from_material(CapabilityForm& form, std::string_view material) {
  MaterialFill out;
  const std::string name = trimmed(material);
  const zy::eng::MaterialSource* source = materials();
  if (name.empty() || source == nullptr) return out;
  const zy::eng::MaterialInputs in = source->inputs(form.key, name, {});
  using Fit = zy::eng::MaterialInputs::Fit;
  if (in.fit == Fit::None) {
    out.message = "No built-in data for \u201c" + name + "\u201d here: enter its values.";
    return out;
  }
  if (in.fit == Fit::OtherKind) {
    out.message = in.material + " is " + zy::ask::material_kind_phrase(in.kind) + ", which this calculation is not for.";
    return out;
  }
  std::string names;
  for (const zy::eng::MaterialValue& v : in.values) {
    for (FormRow& row : form.rows) {
      if (row.name != v.input) continue;
      const ValueUnit split = split_value_unit(v.value);
      row.value = split.value;
      if (has_unit_box(row.kind_unit)) row.unit = split.unit;
      mark_from_data(row, "from built-in data for " + in.material + " (" + v.source + ")");
      names += (names.empty() ? "" : ", ") + row.name;
      ++out.filled;
    }
  }
  out.message = out.filled == 0 ? "The built-in data holds none of these inputs for " + in.material + "."
                                : "Filled from built-in data for " + in.material + ": " + names + ".";
  return out;
}

}  // namespace qd
