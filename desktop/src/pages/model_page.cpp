#include <imgui.h>

#include "app/widgets.h"
#include "data/family_index.h"
#include "lib/version.h"
#include "pages/layout.h"
#include "pages/pages.h"

namespace qd {
namespace {

void model_card(const UiContext& ui, const IndexModel& model, const Palette& palette) {
  ui::styled_label(ui.fonts, fonts::Family::Bold, 11.5f, upper_case(model.field), palette.muted);
  ui::styled_label(ui.fonts, fonts::Family::Bold, 26.0f, model.display, palette.text);
  ui::label(model.summary, palette.muted);
  const std::size_t formulas = formula_count(model);
  ui::label(std::to_string(capability_count(model) - formulas) + " capabilities" +
                (formulas > 0 ? " and " + std::to_string(formulas) + " formulas" : "") + " in " +
                std::to_string(model.topics.size()) + " topics \u00b7 version " + model.version,
            palette.accent);
}

void topic_card(const UiContext& ui, const IndexTopic& topic, const Palette& palette,
                std::optional<std::string>& picked) {
  ui::styled_label(ui.fonts, fonts::Family::Bold, 15.0f, topic.name, palette.text);
  ui::space(2.0f);
  for (const IndexCap& cap : topic.caps) {
    ImGui::PushID(cap.key.c_str());
    if (ui::link(cap.title, palette.accent)) picked = cap.key;
    ImGui::PopID();
  }
}

}  // namespace

void model_page(App& app, UiContext& ui, const Palette& palette, std::string_view model_id) {
  const IndexModel* model = find_index_model(family_index(), model_id);
  if (model == nullptr) return;
  ui::card(palette, [&] { model_card(ui, *model, palette); });
  ui::space(10.0f);
  std::optional<std::string> picked;
  const int n = topic_grid_columns(ImGui::GetContentRegionAvail().x);
  for (std::size_t first = 0; first < model->topics.size(); first += static_cast<std::size_t>(n)) {
    ImGui::PushID(static_cast<int>(first));
    ui::equal_columns(n, [&](int k) {
      const std::size_t i = first + static_cast<std::size_t>(k);
      if (i < model->topics.size()) ui::card(palette, [&] { topic_card(ui, model->topics[i], palette, picked); });
    });
    ImGui::PopID();
    ui::space(6.0f);
  }
  if (picked) open_capability(app, ui.repaint, model->id == ms::kModelId ? ms::kModelId : "", *picked, true, ui.spawn);
}

}  // namespace qd
