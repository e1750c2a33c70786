#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/widgets.h"
#include "figures/text.h"
#include "math/paint.h"
#include "pages/layout.h"
#include "pages/pages.h"
#include "units/display.h"

namespace qd {
namespace {

constexpr double kCopiedSeconds = 1.5;
constexpr float kAnswerFormulaSize = 16.0f;

// The symbol as a textbook sets it: its letters in italics, a word ("log", "structure")
// and an operator upright, subscripts lowered.
std::vector<ui::TextRun> symbol_runs(std::string_view symbol, Rgba colour) {
  std::vector<ui::TextRun> runs;
  for (std::size_t start = 0; start < symbol.size();) {
    std::size_t end = symbol.find(' ', start);
    end = end == std::string_view::npos ? symbol.size() : end + 1;
    const std::string token(symbol.substr(start, end - start));
    const bool word = symbol_is_word(token);
    // An abbreviation of capitals (APF, CN, DP) is upright, as the page's formula sets it.
    const std::string_view bare = std::string_view(token).substr(0, token.find_last_not_of(' ') + 1);
    const bool abbreviation =
        bare.size() >= 2 && std::all_of(bare.begin(), bare.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const bool letters = !abbreviation && std::any_of(token.begin(), token.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c)) != 0 || (static_cast<unsigned char>(c) & 0x80) != 0;
    }) && token.rfind("\u2212", 0) != 0;
    runs.push_back({token, word ? fonts::Family::Proportional : letters ? fonts::Family::MathItalic : fonts::Family::Math,
                    word ? 17.0f : 19.0f, colour});
    start = end;
  }
  return runs;
}

void value_row(const UiContext& ui, const OutputRow& row, const Palette& palette, bool stale) {
  const float available = ImGui::GetContentRegionAvail().x;
  std::vector<ui::TextRun> runs = symbol_runs(row.symbol.empty() ? row.name : row.symbol, palette.accent);
  runs.push_back({" = ", fonts::Family::Proportional, 17.0f, palette.muted});
  const Rgba value_colour = stale ? palette.muted : palette.text;
  runs.push_back({shown_value(shown_number(row.shown)), fonts::Family::Bold, 19.0f, value_colour});
  const std::string unit = shown_unit(row.unit);
  // An angle's degree sign stands against its number, as display_value writes it.
  if (!unit.empty())
    runs.push_back({unit == "\u00B0" ? unit : " " + unit, fonts::Family::Proportional, 16.0f, value_colour});
  // The same temperature in the other scale, as a textbook gives 632 °C beside 905.5 K.
  if (!row.also.empty()) runs.push_back({" (" + row.also + ")", fonts::Family::Proportional, 16.0f, palette.muted});
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const ImVec2 size = ui::rich_text(ui.fonts, runs, available - 60.0f);
  ImGui::SetCursorScreenPos(start);
  ImGui::InvisibleButton("##value", ImVec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f)));
  ui::hover_text(row.full);
  // The button sits at the right end of the value's first line. After a click it says
  // "Copied" for a moment, so the student knows the clipboard holds the value.
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const ImGuiID copied_id = ImGui::GetID("##copied");
  const double now = ImGui::GetTime();
  const bool copied = now - static_cast<double>(storage->GetFloat(copied_id, -1e9f)) < kCopiedSeconds;
  {
    ui::FontScope small(ui.fonts, fonts::Family::Proportional, kSmallSize);
    const char* text = copied ? "Copied" : "Copy";
    // As wide as the wider of its two words, so it does not jump when it changes.
    const float button_width = ImGui::CalcTextSize("Copied").x + 2.0f * 6.0f;
    ImGui::SetCursorScreenPos(ImVec2(start.x + available - button_width, start.y));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(6, 2));
    ImGui::PushID("copy");
    if (ImGui::Button(text, ImVec2(button_width, 0.0f))) {
      ImGui::SetClipboardText((row.words ? row.shown : copied_value(row.full, row.copy_unit)).c_str());
      storage->SetFloat(copied_id, static_cast<float>(now));
    }
    ImGui::PopID();
    ImGui::PopStyleVar();
    ui::hover_text("Copy every digit");
  }
  if (copied) ui.request_frame();
  ImGui::SetCursorScreenPos(ImVec2(start.x, start.y + size.y));
  ImGui::Dummy(ImVec2(available, 0.0f));
  if (!row.label.empty()) ui::label(row.label, palette.muted);
  if (row.asked) ui::label("The value your question asks for.", palette.good);
}

void figure_card(const UiContext& ui, const FigureView& view, const Palette& palette) {
  ui::styled_label(ui.fonts, fonts::Family::Bold, 15.0f, shown_figure_text(view.item.title), palette.text);
  const RasterImage* image = view.item.raster.get();
  if (!view.texture || image == nullptr || image->width == 0 || image->height == 0) {
    ui::label("This figure could not be drawn.", palette.bad);
  } else {
    const float available = ImGui::GetContentRegionAvail().x;
    const float p = static_cast<float>(image->width);
    const float q = static_cast<float>(image->height);
    const float ratio = std::max(ImGui::GetIO().DisplayFramebufferScale.x, 0.01f);
    const float units = p / (image->scale > 0 ? image->scale : kWindowFigureScale);
    const float wanted = figure_display_width(available, units);
    // An image drawn for this width is shown pixel for pixel, so no stroke or underscore
    // falls between pixels; one drawn for another width is stretched until it is
    // drawn again.
    const float w = figure_scale_serves(p / ratio, wanted) ? p / ratio : wanted;
    const float h = w * q / p;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float left = at.x + std::max(0.0f, (available - w) / 2.0f);
    ImGui::SetCursorScreenPos(ImVec2(std::round(left * ratio) / ratio, std::round(at.y * ratio) / ratio));
    ImGui::Image(static_cast<ImTextureID>(view.texture.get()), ImVec2(w, h));
  }
  if (!view.item.caption.empty()) ui::label(shown_figure_text(view.item.caption), palette.muted);
}

}  // namespace

void section_heading(const UiContext& ui, Rgba colour, std::string_view text) {
  ui::styled_label(ui.fonts, fonts::Family::Bold, 11.5f, upper_case(text), colour);
}

void answer_card(const UiContext& ui, const ComputeResult& answer, const Palette& palette, bool stale) {
  if (stale) {
    // A value beside inputs it was not computed from would read as their answer.
    ui::styled_label(ui.fonts, fonts::Family::Bold, 17.0f, "Answer to the inputs before your edit", palette.muted);
    ui::label("The inputs have changed since this was computed. Press Compute for their answer.", palette.text);
    if (!answer.solved) return;
  } else {
    ui::styled_label(ui.fonts, fonts::Family::Bold, 17.0f, outcome_title(answer.outcome),
                     answer.solved ? palette.good : palette.bad);
  }
  if (!answer.solved) {
    ui::label(answer.message, palette.text);
    return;
  }
  if (!answer.solved_how.empty()) ui::label(answer.solved_how, palette.text);
  for (std::size_t i = 0; i < answer.rows.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    ui::framed(ui::FrameStyle{palette.value_fill, Rgba{}, 0.0f, 8.0f, ImVec4(12, 8, 12, 8)},
               [&] { value_row(ui, answer.rows[i], palette, stale); });
    ImGui::PopID();
    ui::space(2.0f);
  }
  // The equation and the assumptions are typeset as the page's own formula is, in the
  // size of the text around them.
  if (!answer.name.empty() || !answer.equation.empty()) {
    const std::string lead = answer.equation.empty() ? answer.name : answer.name + ":";
    math::formula_flow(ui.fonts, lead, answer.equation, kAnswerFormulaSize, to_im(palette.text), to_im(palette.muted));
  }
  if (!answer.assumptions.empty()) {
    std::string joined;
    for (const std::string& a : answer.assumptions) {
      if (!joined.empty()) joined += "; ";
      joined += a;
    }
    math::formula_flow(ui.fonts, "Assumes:", joined, kAnswerFormulaSize, to_im(palette.text), to_im(palette.muted));
  }
  ui::label("Computed in " + elapsed_text(answer.elapsed_ms) + " on this computer.", palette.muted);
}

void explanation_card(const UiContext& ui, const std::string& explanation) {
  {
    ui::FontScope bold(ui.fonts, fonts::Family::Bold, 17.0f);
    ui::label("What this means");
  }
  ui::label(explanation);
}

void figures_section(const UiContext& ui, const std::vector<FigureView>& figures, const Palette& palette,
                     bool stale) {
  section_heading(ui, palette.muted, stale ? "Figures for the inputs before your edit" : "Figures for these inputs");
  const int n = figures_per_line(ImGui::GetContentRegionAvail().x);
  for (std::size_t first = 0; first < figures.size(); first += static_cast<std::size_t>(n)) {
    ImGui::PushID(static_cast<int>(first));
    ui::equal_columns(n, [&](int k) {
      const std::size_t i = first + static_cast<std::size_t>(k);
      if (i < figures.size()) ui::card(palette, [&] { figure_card(ui, figures[i], palette); });
    });
    ImGui::PopID();
    ui::space(8.0f);
  }
}

}  // namespace qd
