#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "app/widgets.h"
#include "data/family_index.h"
#include "lib/version.h"
#include "pages/layout.h"
#include "pages/pages.h"
#include "units/display.h"

namespace qd {
namespace {

constexpr float kTreeTextSize = 13.5f;

// A formula stands beside the capabilities of its topic, marked so that the reader knows
// its page asks which quantity to find.
std::string tree_entry_text(const IndexCap& cap) {
  const std::string title = zy::eng::display_text(cap.title);
  return cap.kind == "formula" ? title + " \u00b7 formula" : title;
}

// A narrowed panel would cut a long topic name at its edge; the name wraps instead, the
// toolkit giving a node as many lines as its label has.
std::string wrapped_topic_name(const std::string& name) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const float arrow = ImGui::GetFontSize() + 2.0f * style.FramePadding.x;
  const ui::TextBlock block = ui::layout_text(name, std::max(ImGui::GetContentRegionAvail().x - arrow, 1.0f));
  std::string text;
  for (const ui::WrappedLine& line : block.lines) {
    if (!text.empty()) text += '\n';
    text += name.substr(line.begin, line.end - line.begin);
  }
  return text;
}

void search_results(App& app, UiContext& ui, const Palette& palette, const std::vector<Hit>& hits) {
  if (hits.empty()) {
    ui::label("Nothing matches. Try fewer or shorter words.", palette.muted);
    return;
  }
  const Rgba highlight = colour_at_factor(palette.accent, app.dark ? 0.22f : 0.10f);
  std::optional<std::size_t> clicked;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const Hit& hit = hits[i];
    const bool selected = i == app.selected_hit;
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ui::framed(ui::FrameStyle{selected ? highlight : Rgba{0, 0, 0, 0}, Rgba{}, 0.0f, 6.0f, ImVec4(8, 5, 8, 5)}, [&] {
      ui::label(zy::eng::display_text(hit.title), palette.text);
      ui::label(hit.model_name + " \u00b7 " + hit.topic + (hit.formula ? " \u00b7 formula" : ""), palette.muted);
    });
    const ImRect row(start, ImGui::GetItemRectMax());
    const ImGuiID id = ImGui::GetCurrentWindow()->GetID(static_cast<int>(i));
    ImGui::KeepAliveID(id);
    bool hovered = false;
    bool held = false;
    if (ImGui::ButtonBehavior(row, id, &hovered, &held)) clicked = i;
    if (hovered && !selected) {
      ImGui::GetWindowDrawList()->AddRect(row.Min, row.Max, to_im(colour_at_factor(palette.accent, 0.5f)), 6.0f);
    }
    if (selected && hits.size() > 1) {
      // Nearest edge, and only when the row is not already in view.
      const ImRect view = ImGui::GetCurrentWindow()->InnerRect;
      if (row.Min.y < view.Min.y) ImGui::SetScrollHereY(0.0f);
      else if (row.Max.y > view.Max.y) ImGui::SetScrollHereY(1.0f);
    }
  }
  if (clicked) open_capability(app, ui.repaint, hits[*clicked].model_id, hits[*clicked].key, true, ui.spawn);
}

void topic_tree(App& app, UiContext& ui, const Palette& palette) {
  const std::optional<std::pair<const char*, std::string>> reveal = std::move(app.reveal_capability);
  app.reveal_capability.reset();
  std::optional<std::string> current;
  // A page hidden under a not-read card is not the one shown.
  if (const CapabilityPage* page = capability_page(app); page != nullptr && !hidden_by_not_read(app)) current = page->key;

  const IndexModel* model = find_index_model(family_index(), ms::kModelId);
  if (model == nullptr) return;
  bool overview = false;
  std::optional<std::string> picked;
  const std::size_t formulas = formula_count(*model);
  const std::string overview_text = "Overview \u00b7 " + std::to_string(capability_count(*model) - formulas) +
                                    " capabilities" + (formulas > 0 ? ", " + std::to_string(formulas) + " formulas" : "");
  overview = ui::link(overview_text, palette.accent);
  ui::FontScope size(ui.fonts, fonts::Family::Proportional, kTreeTextSize);
  for (const IndexTopic& topic : model->topics) {
    ImGui::PushID(ms::kModelId);
    ImGui::PushID(topic.name.c_str());
    bool revealed_here = false;
    if (reveal && std::string_view(reveal->first) == ms::kModelId) {
      for (const IndexCap& cap : topic.caps) revealed_here = revealed_here || cap.key == reveal->second;
    }
    if (revealed_here) ImGui::SetNextItemOpen(true);
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(to_im(palette.muted)));
    const bool open = ImGui::TreeNodeEx("##topic", ImGuiTreeNodeFlags_SpanAvailWidth, "%s", wrapped_topic_name(topic.name).c_str());
    ImGui::PopStyleColor();
    if (open) {
      for (const IndexCap& cap : topic.caps) {
        const bool selected = current && *current == cap.key;
        ImGui::PushID(cap.key.c_str());
        if (ui::selectable_wrapped(tree_entry_text(cap), selected)) picked = cap.key;
        if (selected && reveal) ImGui::SetScrollHereY(0.5f);
        ImGui::PopID();
      }
      ImGui::TreePop();
    }
    ImGui::PopID();
    ImGui::PopID();
  }
  if (picked) {
    open_capability(app, ui.repaint, ms::kModelId, *picked, true, ui.spawn);
    app.reveal_capability.reset();
  } else if (overview) {
    app.page = page::Model{ms::kModelId};
    app.scroll_to_top = true;
  }
}

}  // namespace

void side_panel(App& app, UiContext& ui, const Palette& palette) {
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8, 5));
  const ImGuiID box = ImGui::GetID("##search");
  const bool had_focus = GImGui->ActiveId != 0 && GImGui->ActiveId == box;
  // Escape empties the box and leaves it the focus, so the next character starts a new
  // search. The toolkit's own Escape would put the old text back and drop the focus.
  // After Enter opened a result the box has given up the focus; Escape, pressed before
  // anything else takes it, still means this search: it is emptied and the box takes the
  // focus again.
  const int escape = ImGui::GetKeyIndex(ImGuiKey_Escape);
  if (GImGui->ActiveId != 0 && !had_focus) app.search_entered = false;
  const bool after_enter = app.search_entered;
  if ((had_focus || after_enter) && ui::key_pressed(escape)) {
    ui::consume_key(escape);
    app.search_text.clear();
    app.search_entered = false;
    ImGui::ClearActiveID();
    ImGui::SetKeyboardFocusHere();
  }
  if (app.focus_search) {
    ImGui::SetKeyboardFocusHere();
    app.focus_search = false;
  }
  ImGui::SetNextItemWidth(-FLT_MIN);
  // The key's hint where the narrowed panel has room for it, never cut off.
  static constexpr const char* kHint = "Search this model  (Ctrl+K)";
  const float room = ImGui::GetContentRegionAvail().x - 2.0f * ImGui::GetStyle().FramePadding.x;
  const char* hint = ImGui::CalcTextSize(kHint).x <= room ? kHint : "Search this model";
  const bool changed = ImGui::InputTextWithHint("##search", hint, &app.search_text);
  // Enter ends the box's editing within the call; it had the focus all the same.
  const bool focused = had_focus || ImGui::IsItemActive();
  const bool lost_focus = ImGui::IsItemDeactivated();
  ImGui::PopStyleVar();
  if (changed) app.selected_hit = 0;
  if (focused || changed) app.search_entered = false;

  std::vector<Hit> hits = search_hits(app.search_text, 60);
  if (focused) {
    if (ui::key_pressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow)) && app.selected_hit + 1 < hits.size()) {
      ++app.selected_hit;
    }
    if (ui::key_pressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow)) && app.selected_hit > 0) --app.selected_hit;
  }
  if (lost_focus && ui::enter_pressed()) {
    app.search_entered = true;
    if (app.selected_hit < hits.size()) {
      const Hit& hit = hits[app.selected_hit];
      open_capability(app, ui.repaint, hit.model_id, hit.key, true, ui.spawn);
    }
  }
  ui::space(6.0f);
  ImGui::BeginChild("side-scroll", ImVec2(0, 0), false);
  if (!trim_white(app.search_text).empty()) {
    search_results(app, ui, palette, hits);
  } else {
    topic_tree(app, ui, palette);
  }
  ImGui::EndChild();
}

}  // namespace qd
