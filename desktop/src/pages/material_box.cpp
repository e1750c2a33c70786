#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "app/widgets.h"
#include "pages/layout.h"
#include "pages/material_box.h"
#include "pages/pages.h"

namespace qd {

namespace {

constexpr const char* kMaterialHint = "e.g. copper, NaCl, PMMA, Cu K\u03b1";

// "from built-in data for copper (source)" without its source, as the row shows it.
std::string short_mark(const std::string& mark) {
  const size_t open = mark.find(" (");
  return open == std::string::npos ? mark : mark.substr(0, open);
}

}  // namespace

void material_box(const UiContext& ui, CapabilityPage& page, const Palette& palette, bool& compute_requested) {
  if (!takes_material(page.key)) return;
  ui::WrapRow row;
  row.next(ImGui::CalcTextSize("Material").x);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Material");
  const float width = std::min(ImGui::GetContentRegionAvail().x - 8.0f, 320.0f);
  row.next(width);
  ImGui::SetNextItemWidth(width);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6, 4));
  ImGui::InputTextWithHint("##material", kMaterialHint, &page.material);
  ImGui::PopStyleVar();
  bool fill = ImGui::IsItemDeactivated() && ui::enter_pressed();
  ui::hover_text("Fills the inputs the built-in data holds for this material");
  row.next(60.0f);
  {
    ui::FontScope button(ui.fonts, fonts::Family::Proportional, kButtonSize);
    if (ImGui::Button("Fill", ImVec2(60.0f, 0.0f))) fill = true;
  }
  if (fill) {
    const MaterialFill filled = fill_from_material(page.form, page.material);
    page.material_message = filled.filled == 0 ? filled.message : std::string();
    page.material_message_for = page.material;
    // A page the data filled whole computes at once, as a question's page does.
    bool whole = filled.filled > 0;
    for (const FormRow& r : page.form.rows) whole = whole && (!r.required || !r.value.empty());
    if (whole) compute_requested = true;
  }
  if (const std::string line = material_line(page); !line.empty()) {
    ui::FontScope small(ui.fonts, fonts::Family::Proportional, kSmallSize);
    ui::label(line, palette.muted);
  }
  ui::space(4.0f);
}

void from_data_mark(const UiContext& ui, const FormRow& row, const Palette& palette) {
  if (!shows_from_data(row)) return;
  ui::FontScope small(ui.fonts, fonts::Family::Proportional, kSmallSize);
  ui::label(short_mark(row.from_data), palette.accent);
  ui::hover_text(row.from_data);
}

void data_sources_note(const UiContext& ui, const CapabilityForm& form, const Palette& palette) {
  std::vector<const FormRow*> filled;
  for (const FormRow& row : form.rows)
    if (shows_from_data(row)) filled.push_back(&row);
  if (filled.empty()) return;
  ui::card(palette, [&] {
    section_heading(ui, palette.muted, "Inputs from built-in data");
    ui::FontScope small(ui.fonts, fonts::Family::Proportional, kSmallSize);
    for (const FormRow* row : filled) {
      ui::label(from_data_lines({{row->name, row->value, has_unit_box(row->kind_unit) ? row->unit : "", row->from_data,
                                  row->symbol, row->label}})[0],
                palette.text);
      // The sources as the data names them, with the versions of the programs they came from.
      ui::hover_text(row->from_data);
    }
  });
  ui::space(10.0f);
}

}  // namespace qd
