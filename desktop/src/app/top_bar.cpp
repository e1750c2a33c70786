/*
 * Draws the bar along the top of the window and the text of the about panel. The bar is laid out
 * in one pass on a single row: brand, ask box, then two buttons placed from the right edge. Clicks
 * act through the App, by setting its page, its about flag or its theme. The about text adds up
 * its counts from the family index at each call.
 */
#include <imgui.h>
#include <imgui_internal.h>

#include "app/identity.h"
#include "app/shell.h"
#include "app/widgets.h"
#include "data/family_index.h"
#include "pages/layout.h"
#include "pages/pages.h"

namespace qd {

void top_bar_ui(App& app, UiContext& ui, const Palette& palette) {
  const float row_height = ImGui::GetFrameHeight();
  const float top = ImGui::GetCursorPosY();
  {
    ui::FontScope brand(ui.fonts, fonts::Family::Bold, 19.0f);
    const ImVec2 size = ImGui::CalcTextSize(kProductName);
    // Centres the brand in the row: a 26-point row and 19-point text give an offset of 3.5. The
    // max keeps a brand taller than the row from starting above it.
    ImGui::SetCursorPosY(top + std::max(0.0f, (row_height - size.y) / 2.0f));
    // Read before the button moves the cursor, so the text lands exactly on its click area.
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    if (ImGui::InvisibleButton("##brand", size)) {
      app.page = page::Home{};
      app.question_reading.reset();
    }
    ImGui::GetWindowDrawList()->AddText(pos, to_im(palette.accent), kProductName);
  }
  ui::hover_text("Home");
  ImGui::SameLine(0.0f, 10.0f);
  ImGui::SetCursorPosY(top);
  ask_box(app, ui);

  // From the right end leftwards: About at the far right, the theme switch before it.
  ui::FontScope button_style(ui.fonts, fonts::Family::Proportional, kButtonSize);
  const char* theme_label = app.dark ? "\u2600 Light" : "\u263e Dark";
  const ImGuiStyle& style = ImGui::GetStyle();
  const float about_w = ImGui::CalcTextSize("About").x + style.FramePadding.x * 2.0f;
  const float theme_w = ImGui::CalcTextSize(theme_label).x + style.FramePadding.x * 2.0f;
  const float right = ImGui::GetWindowContentRegionMax().x;
  ImGui::SameLine();
  // Right-aligns both buttons unless the ask box already reaches further. With right 1000, About
  // 60, spacing 8 and theme 70, x is 862; a cursor at 900 wins and the buttons start there.
  const float x = std::max(ImGui::GetCursorPosX(), right - about_w - style.ItemSpacing.x - theme_w);
  ImGui::SetCursorPos(ImVec2(x, top));
  if (ImGui::Button(theme_label, ImVec2(0, row_height))) switch_theme(app, ui);
  ui::hover_text("Switch theme");
  ImGui::SameLine();
  ImGui::SetCursorPosY(top);
  if (ImGui::Button("About", ImVec2(0, row_height))) app.show_about = true;
}

std::string about_counts_line() {
  const FamilyIndex& index = family_index();
  std::uint64_t procedures = 0;
  std::uint64_t formulas = 0;
  for (const IndexModel& model : index) {
    formulas += formula_count(model);
    // The capability count includes the formulas, so they are taken out: 120 with 20 formulas adds
    // 100 here.
    procedures += capability_count(model) - formula_count(model);
  }
  const std::string counts =
      about_counts(procedures) + " capabilities" + (formulas > 0 ? " and " + about_counts(formulas) + " formulas" : "");
  if (index.size() == 1) {
    return counts + " in " + std::to_string(index.front().topics.size()) + " topics (model version " +
           index.front().version + ").";
  }
  // An empty index also ends here, since front() needs an entry.
  return std::to_string(index.size()) + " models, " + counts + ".";
}

void about_ui(const UiContext& ui, const Palette& palette) {
  ui::styled_label(ui.fonts, fonts::Family::Bold, 24.0f, window_title(), palette.accent);
  ui::label(std::string("Version ") + kProgramVersion);
  ui::label(about_counts_line());
  ui::space(6.0f);
  ui::label("Everything is computed on this computer. The app makes no network connection.");
  ui::space(6.0f);
  {
    ui::FontScope small(ui.fonts, fonts::Family::Proportional, kSmallSize);
    ui::label("Keyboard: Ctrl+K search \u00b7 Enter compute \u00b7 \u2191 \u2193 choose a search result \u00b7 Esc clear "
              "the search");
  }
  ui::space(6.0f);
  ui::FontScope small(ui.fonts, fonts::Family::Proportional, kSmallSize);
  ui::label("The DejaVu fonts built into this program are free fonts under the Bitstream Vera and DejaVu "
            "licences.",
            palette.muted);
}

}  // namespace qd
