#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>

#include "app/scripts.h"
#include "app/widgets.h"
#include "figures/text.h"
#include "pages/layout.h"
#include "pages/material_box.h"
#include "pages/pages.h"

namespace qd {
namespace {

void input_row_header(const UiContext& ui, std::string_view key, const FormRow& row, const Palette& palette) {
  ui::WrapRow line;
  {
    const std::string& symbol = row.symbol.empty() ? row.name : row.symbol;
    const bool word = symbol_is_word(symbol);
    ui::FontScope italic(ui.fonts, word ? fonts::Family::Proportional : fonts::Family::MathItalic,
                         word ? kMonospaceSize : kMonospaceSize + 2.0f);
    line.next(ui::layout_text(symbol, FLT_MAX).size.x);
    ui::label(symbol, palette.accent);
  }
  ui::FontScope small(ui.fonts, fonts::Family::Proportional, kSmallSize);
  const std::string text = shown_input_label(row.label, row.required, *symbol_forms(key));
  line.next(std::min(ui::layout_text(text, FLT_MAX).size.x, 120.0f));
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 2.0f);
  ui::label(text, palette.muted);
}

// A list entry cannot lower a subscript: it is written as plain Unicode.
std::string target_entry(const FormRow& r, const SymbolForms& forms) {
  return ui::plain_script_text((r.symbol.empty() ? r.name : r.symbol) + " \u2014 " + shown_output_label(r.label, forms));
}

void choice_list(const std::vector<std::string>& choices, bool required, std::string& value) {
  if (!required) {
    if (ImGui::Selectable("\u2014 default \u2014", value.empty()) && !value.empty()) value.clear();
  }
  for (const std::string& choice : choices) {
    ImGui::PushID(choice.c_str());
    if (ImGui::Selectable(choice.c_str(), value == choice) && value != choice) value = choice;
    ImGui::PopID();
  }
}

void input_row_widgets(FormRow& row, std::size_t index, const std::optional<std::string>& missing_input,
                       bool& compute_requested) {
  const bool unit_box = has_unit_box(row.kind_unit);
  const InputWidths widths = input_widths(ImGui::GetContentRegionAvail().x, unit_box);
  ImGui::PushID(static_cast<int>(index));
  ImGui::PushID(row.name.c_str());
  if (row.type == "choice" || row.type == "boolean") {
    static const std::vector<std::string> kBoolean{"true", "false"};
    const std::vector<std::string>& choices = row.type == "boolean" ? kBoolean : row.choices;
    const std::string closed =
        !row.value.empty() ? row.value : (row.required ? "\u2014 choose \u2014" : "\u2014 default \u2014");
    ImGui::SetNextItemWidth(widths.value_width);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6, 4));
    if (ImGui::BeginCombo("##value", closed.c_str())) {
      choice_list(choices, row.required, row.value);
      ImGui::EndCombo();
    }
    ImGui::PopStyleVar();
  } else {
    const char* hint = "";
    if (row.type == "vector") {
      hint = "e.g. 1, 2, 3";
    } else if (row.type == "matrix") {
      hint = "e.g. [[1, 2], [3, 4]]";
    } else if (!row.required) {
      hint = "leave empty for the default";
    }
    if (missing_input && *missing_input == row.name) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(widths.value_width);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6, 4));
    ImGui::InputTextWithHint("##value", hint, &row.value);
    ImGui::PopStyleVar();
    if (ImGui::IsItemDeactivated() && ui::enter_pressed()) compute_requested = true;
  }
  if (unit_box) {
    ImGui::SameLine();
    ImGui::SetNextItemWidth(widths.unit_space - 12.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6, 4));
    ImGui::InputText("##unit", &row.unit);
    ImGui::PopStyleVar();
    if (ImGui::IsItemDeactivated() && ui::enter_pressed()) compute_requested = true;
    ui::hover_text("Unit (any unit of the same kind, e.g. " + shown_unit(row.kind_unit) + ")");
  }
  ImGui::PopID();
  ImGui::PopID();
}

}  // namespace

void target_chooser(CapabilityPage& page) {
  CapabilityForm& form = page.form;
  const std::shared_ptr<const SymbolForms> forms = symbol_forms(form.key);
  ui::WrapRow row;
  row.next(ImGui::CalcTextSize("Find").x);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Find");
  std::string closed;
  if (form.target) {
    closed = *form.target;
    for (const FormRow& r : form.rows) {
      if (r.name == *form.target) closed = target_entry(r, *forms);
    }
  }
  const float width = std::min(ImGui::GetContentRegionAvail().x - 8.0f, 460.0f);
  row.next(width);
  ImGui::SetNextItemWidth(width);
  ImGui::PushID(form.key.c_str());
  if (ImGui::BeginCombo("##find", closed.c_str())) {
    for (const FormRow& r : form.rows) {
      const std::string entry = target_entry(r, *forms);
      const bool selected = form.target && *form.target == r.name;
      if (ImGui::Selectable(entry.c_str(), selected) && !selected) form.target = r.name;
    }
    ImGui::EndCombo();
  }
  ImGui::PopID();
}

void input_grid(const UiContext& ui, CapabilityForm& form, const std::vector<std::size_t>& indices, int columns,
                const Palette& palette, const std::optional<std::string>& missing_input, bool& compute_requested) {
  ImGui::PushID(static_cast<int>(indices.empty() ? 0 : indices.front()));
  ui::equal_columns(columns, [&](int k) {
    if (static_cast<std::size_t>(k) >= indices.size()) return;
    FormRow& row = form.rows[indices[static_cast<std::size_t>(k)]];
    input_row_header(ui, form.key, row, palette);
    input_row_widgets(row, indices[static_cast<std::size_t>(k)], missing_input, compute_requested);
    from_data_mark(ui, row, palette);
  });
  ImGui::PopID();
}

}  // namespace qd
