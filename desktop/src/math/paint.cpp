#include "math/paint.h"

#include <cfloat>
#include <cmath>

#include "app/widgets.h"
#include "math/text_formula.h"
#include "platform/unicode.h"
#include "units/display.h"

namespace qd::math {

TextLineRef FontSetMeasurer::lay_out(std::string_view text, std::string_view family, float size,
                                     uint32_t colour) const {
  auto line = std::make_shared<TextLine>();
  line->text = std::string(text);
  line->family = std::string(family);
  line->size = size;
  line->colour = colour;
  const fonts::Family f = fonts::family_by_name(family);
  const fonts::FontSet::Baked* baked = set_.pick(f, size, text);
  if (baked == nullptr || baked->font == nullptr) return line;
  const ImFont* font = baked->font;
  const float draw_size = size * baked->draw_per_em;
  line->font = font;
  line->draw_size = draw_size;
  if (!text.empty()) {
    line->width = font->CalcTextSizeA(draw_size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
  }
  // Every glyph of a baked font, from whichever face of the family, sits on the first
  // face's ascent below the line's top.
  line->baseline = font->Ascent * (draw_size / font->FontSize);
  return line;
}

void paint_formula(ImDrawList& painter, ImVec2 origin, std::span<const MathItem> items, ImU32 colour) {
  const auto at = [&](Point p) { return ImVec2(origin.x + p.x, origin.y + p.y); };
  for (const MathItem& item : items) {
    if (const auto* t = std::get_if<TextItem>(&item)) {
      const TextLine& line = *t->line;
      if (line.text.empty() || line.font == nullptr) continue;
      const ImU32 c = line.colour != 0 ? line.colour : colour;
      painter.AddText(line.font, line.draw_size, at(t->pos), c, line.text.data(),
                      line.text.data() + line.text.size());
    } else if (const auto* b = std::get_if<BarItem>(&item)) {
      painter.AddRectFilled(at(b->min), at(b->max), colour, 0.0f);
    } else if (const auto* s = std::get_if<StrokeItem>(&item)) {
      if (!(s->width > 0) || colour == 0 || s->points.size() < 2) continue;
      std::vector<ImVec2> pts;
      pts.reserve(s->points.size());
      for (Point p : s->points) pts.push_back(at(p));
      painter.AddPolyline(pts.data(), static_cast<int>(pts.size()), colour, ImDrawFlags_None, s->width);
    } else if (const auto* d = std::get_if<DotItem>(&item)) {
      painter.AddCircleFilled(at(d->centre), d->radius, colour);
    } else if (const auto* r = std::get_if<RingItem>(&item)) {
      painter.AddCircle(at(r->centre), r->radius, colour, 0, r->width);
    }
  }
}

MathBox layout_with_fonts(const fonts::FontSet& fonts, const Value& node, float size, ImU32 colour) {
  const FontSetMeasurer measurer(fonts);
  return layout_formula(measurer, node, size, colour);
}

std::variant<FormulaSize, std::string> typeset_formula(const fonts::FontSet& fonts, const Value& node,
                                                       float size) {
  const FontSetMeasurer measurer(fonts);
  return typeset_formula(measurer, node, size);
}

namespace {

// Reserves a rectangle in the window's layout and paints the box in it when visible,
// clipped 2 points beyond the rectangle.
void place_formula(const MathBox& box, float avail, float extra, float top_pad, ImU32 colour) {
  const ImVec2 size(std::fmin(box.width, avail), box.height + box.depth + extra);
  ImGui::Dummy(size);
  if (!ImGui::IsItemVisible()) return;
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  ImDrawList* painter = ImGui::GetWindowDrawList();
  painter->PushClipRect(ImVec2(min.x - 2, min.y - 2), ImVec2(max.x + 2, max.y + 2), true);
  paint_formula(*painter, ImVec2(min.x, min.y + top_pad + box.height), box.items, colour);
  painter->PopClipRect();
}

// The equation's text form: raised pieces at 13.2 points aligned to the top of their line,
// lowered ones at 13.2 aligned to its bottom, the rest at 20 points centred, wrapped at
// spaces to the available width.
void equation_text(const fonts::FontSet& fonts, std::span<const EquationPiece> eq, ImU32 colour) {
  struct Run {
    std::string text;
    uint8_t style;
    float size;
    float width;
    float x = 0;
    bool break_after = false;  // ends with a space: a line may end here
  };
  ImFont* font_small = fonts.font(fonts::Family::Proportional, 13.2f);
  ImFont* font_big = fonts.font(fonts::Family::Proportional, 20.0f);
  if (font_small == nullptr || font_big == nullptr) return;
  const float small = fonts.draw_size(fonts::Family::Proportional, 13.2f);
  const float big = fonts.draw_size(fonts::Family::Proportional, 20.0f);
  std::vector<Run> runs;
  for (const auto& [text, style] : eq) {
    const bool script = style == 1 || style == 2;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find(' ', start);
      end = end == std::string::npos ? text.size() : end + 1;
      Run r{text.substr(start, end - start), style, script ? small : big, 0};
      const ImFont* f = script ? font_small : font_big;
      r.width = f->CalcTextSizeA(r.size, FLT_MAX, 0, r.text.data(), r.text.data() + r.text.size()).x;
      r.break_after = r.text.back() == ' ';
      runs.push_back(std::move(r));
      start = end;
    }
  }
  const float avail = std::fmax(ImGui::GetContentRegionAvail().x, 1.0f);
  // Lines are cut after a space; a word wider than the line overflows it alone.
  size_t first = 0;
  while (first < runs.size()) {
    float x = 0;
    size_t last = first;      // one past the runs placed on this line
    size_t fit = first;       // one past the last break opportunity that fits
    for (size_t i = first; i < runs.size(); ++i) {
      runs[i].x = x;
      x += runs[i].width;
      if (x > avail && fit > first) break;
      last = i + 1;
      if (runs[i].break_after || i + 1 == runs.size()) fit = i + 1;
    }
    const size_t end = fit > first ? fit : last;
    float height = 0;
    for (size_t i = first; i < end; ++i) height = std::fmax(height, runs[i].size);
    float width = 0;
    for (size_t i = first; i < end; ++i) width = std::fmax(width, runs[i].x + runs[i].width);
    ImGui::Dummy(ImVec2(std::fmin(width, avail), height));
    if (ImGui::IsItemVisible()) {
      const ImVec2 min = ImGui::GetItemRectMin();
      ImDrawList* painter = ImGui::GetWindowDrawList();
      for (size_t i = first; i < end; ++i) {
        const Run& r = runs[i];
        float y = min.y + (height - r.size) / 2;
        if (r.style == 1) y = min.y;
        if (r.style == 2) y = min.y + height - r.size;
        painter->AddText(r.size == small ? font_small : font_big, r.size, ImVec2(min.x + r.x, y), colour,
                         r.text.data(), r.text.data() + r.text.size());
      }
    }
    first = end;
  }
}

}  // namespace

void formula_block(const fonts::FontSet& fonts, const Value* math, std::span<const EquationPiece> eq,
                   ImU32 text_colour) {
  const float available = ImGui::GetContentRegionAvail().x;
  ImGui::BeginGroup();
  if (math == nullptr || validate_node(*math)) {
    equation_text(fonts, eq, text_colour);
  } else {
    const float avail = std::fmax(available, kMinAvailableWidth);
    const FontSetMeasurer measurer(fonts);
    for (const FormulaLine& line : formula_lines(measurer, *math, avail, text_colour)) {
      place_formula(line.box, avail, 4.0f, 2.0f, text_colour);
    }
  }
  ImGui::EndGroup();
}

void condition_formula_row(const fonts::FontSet& fonts, const Value* tree, std::string_view text, ImU32 text_colour,
                           ImU32 accent_colour) {
  ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(accent_colour), "%s", "•");
  ImGui::SameLine();
  if (tree != nullptr) {
    const float avail = std::fmax(ImGui::GetContentRegionAvail().x, kMinAvailableWidth);
    const FontSetMeasurer measurer(fonts);
    const FormulaLine line = condition_line(measurer, *tree, avail, text_colour);
    place_formula(line.box, avail, 2.0f, 1.0f, text_colour);
    return;
  }
  // Typeset as the formula is: "−1 < ν < 0.5", "C₀ between C₁ and C₂".
  formula_flow(fonts, "", text, kConditionSize, text_colour, text_colour);
}

void formula_flow(const fonts::FontSet& fonts, std::string_view lead, std::string_view formula, float size,
                  ImU32 ink, ImU32 prose_ink) {
  const float avail = std::fmax(ImGui::GetContentRegionAvail().x, kMinAvailableWidth);
  const FontSetMeasurer measurer(fonts);
  ImGui::BeginGroup();
  for (const FormulaLine& line : flow_lines(measurer, lead, text_formula_pieces(formula), avail, size, ink, prose_ink)) {
    place_formula(line.box, avail, 2.0f, 1.0f, ink);
  }
  ImGui::EndGroup();
}

}  // namespace qd::math
