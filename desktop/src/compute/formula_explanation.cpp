#include "compute/formula_explanation.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "data/shown_text.h"
#include "figures/symbol_display.h"
#include "py/text_trim.h"
#include "units/display.h"

namespace qd {

namespace {

std::string member_text(const zy::json::Value& object, std::string_view key) {
  const zy::json::Value* v = object.find(key);
  return v != nullptr && v->is_string() ? v->text() : std::string();
}

// Six significant figures, as a reader compares them with a textbook's, a power of ten
// written as one.
std::string six_figures(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return zy::eng::display_number(text);
}

std::string with_unit(std::string value, const std::string& unit) {
  if (unit.empty() || unit == "1") return value;
  const std::string shown = shown_unit(unit);
  return value + (shown == "\u00B0" ? "" : " ") + shown;
}

}  // namespace

std::optional<std::string> formula_explanation(const CapabilityForm& form, const zy::json::Value& answer,
                                               std::string_view equation_text) {
  const std::string target = member_text(answer, "target");
  const zy::json::Value* value = answer.find("value");
  if (target.empty() || value == nullptr || !value->is_number() || !std::isfinite(value->as_double()))
    return std::nullopt;
  std::string found_label;
  std::vector<std::string> given;
  for (const FormRow& row : form.rows) {
    if (row.name == target) {
      found_label = zy::eng::display_powers(row.label);
      continue;
    }
    const std::string_view typed = zy::py::trim_white_space(row.value);
    if (typed.empty()) continue;
    const std::string unit = row.kind_unit.empty() || row.kind_unit == "1"
                                 ? std::string()
                                 : std::string(zy::py::trim_white_space(row.unit));
    // A label names its quantity in prose: "sum of the squared Miller indices h² + k² + l²".
    given.push_back(zy::eng::display_powers(row.label) + " " + formula_symbol(row.name) + " = " +
                    with_unit(zy::eng::display_number(typed), unit));
  }
  std::string list;
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (i > 0) list += i + 1 == given.size() ? " and " : ", ";
    list += given[i];
  }
  const std::string name = member_text(answer, "name");
  // The equation in prose names its symbols as the rows do: σ_y with its y lowered.
  const std::string equation = zy::fig::plain_subscripts(
      zy::eng::display_powers(equation_text.empty() ? member_text(answer, "equation") : std::string(equation_text)),
      true);
  const std::string symbol = formula_symbol(target);
  std::string text = name + " relates its quantities by " + equation + ". Solved for the " +
                     (found_label.empty() ? symbol : found_label + " " + symbol);
  if (!list.empty()) text += " with " + list;
  const std::string also = member_text(answer, "also");
  text += ", it gives " + symbol + " = " + with_unit(six_figures(value->as_double()), member_text(answer, "unit")) +
          (also.empty() ? "" : " (" + also + ")") + ". Every other quantity of the equation can be found the same way: choose it under Find.";
  return text;
}

}  // namespace qd
