// Small pieces the toolkit lacks, shared by every page: text in a font family and size,
// cards, rows of equal columns, links, italic and multi-run text, a spinner, narrowed
// areas and key presses taken out of the frame's input.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/theme.h"
#include "app/wrap.h"
#include "fonts/fonts.h"

namespace qd::ui {

// Draws with `family` at `em` points until the scope ends.
class FontScope {
 public:
  FontScope(const fonts::FontSet& fonts, fonts::Family family, float em);
  ~FontScope();
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  bool pushed_ = false;
  float base_size_ = 0;
  float size_ = 0;
};

// Text laid out in the current font by the window's one wrap rule (app/wrap.h).
struct TextBlock {
  std::vector<WrappedLine> lines;
  ImVec2 size;  // the widest line, rounded up as the toolkit rounds text, by the lines' height
};
TextBlock layout_text(std::string_view text, float width);
// Paints a laid-out text with its top left corner at `pos`; with a `slant`, every line
// leans about its own baseline, x moving by `slant` per point above it.
void draw_text_block(ImDrawList* list, ImVec2 pos, ImU32 colour, std::string_view text, const TextBlock& block,
                     float slant = 0.0f);

// A label that wraps at the right edge of the current area.
void label(std::string_view text, Rgba colour);
void label(std::string_view text);
// A label in a family and size.
void styled_label(const fonts::FontSet& fonts, fonts::Family family, float em, std::string_view text, Rgba colour);
// A label slanted like italics, wrapped at the right edge.
void italic_label(std::string_view text, Rgba colour);
// Text that can be clicked, in `colour`, underlined while hovered. True on a click.
bool link(std::string_view text, Rgba colour);
// A selectable row whose text wraps at the right edge. True on a click.
bool selectable_wrapped(std::string_view text, bool selected);
// Vertical space.
void space(float points);
// A tooltip for the last item while it is hovered.
void hover_text(std::string_view text);

// A frame around content: the content area is the available width less the margins,
// and the frame is as tall as what the content drew.
struct FrameStyle {
  Rgba fill;
  Rgba stroke;
  float stroke_width = 0;  // 0: none
  float rounding = 0;
  ImVec4 margin = ImVec4(16, 16, 16, 16);  // left, top, right, bottom
};
void framed(const FrameStyle& style, const std::function<void()>& content);
// The card of the pages: 1-point stroke in `border`, `card_fill`, margin 16, radius 10.
void card(const Palette& palette, const std::function<void()>& content);

// Lays out one line of `n` equal columns over the available width; column k is drawn
// by `content(k)`. The line is as tall as its tallest column.
void equal_columns(int n, const std::function<void(int)>& content);

// Runs content in an area from the cursor to `width` points wide (narrower than the
// available width), as a group.
void narrowed(float width, const std::function<void()>& content);

// Items flowing left to right that start a new line when the next does not fit.
class WrapRow {
 public:
  WrapRow();
  // Places the cursor for an item `width` points wide.
  void next(float width);

 private:
  bool first_ = true;
  float left_ = 0;
};

// Text made of runs of different fonts and colours, laid out together and wrapped.
struct TextRun {
  std::string text;
  fonts::Family family = fonts::Family::Proportional;
  float em = kBodySize;
  Rgba colour;
};
// Lays the runs out at the cursor, wrapped at `wrap_width`, and adds them as one item.
// Returns the item's size.
ImVec2 rich_text(const fonts::FontSet& fonts, const std::vector<TextRun>& runs, float wrap_width);

// The animated busy indicator: a square of `side` points.
void spinner(float side, Rgba colour);

// Button with explicit colours and minimum size.
bool colored_button(const char* label, Rgba fill, Rgba text, ImVec2 min_size, bool enabled);

// True when the frame's input holds a press of the key (repeats included).
bool key_pressed(int key_index);
// Takes a press of the key out of the frame's input: no widget sees it, and the key
// counts as released until it is pressed again.
void consume_key(int key_index);
// The keyboard's Enter keys, as the toolkit indexes them.
bool enter_pressed();
void consume_enter();

}  // namespace qd::ui
