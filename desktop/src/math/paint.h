// Typeset formulas on the toolkit: text measured and drawn with the installed font set,
// boxes painted into a draw list, and the capability page's two formula widgets.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "fonts/fonts.h"
#include "math/box.h"
#include "math/formula.h"

namespace qd::math {

// Text measurer over the fonts that install_fonts baked. The set must outlive every box
// laid out with it until that box is painted.
class FontSetMeasurer final : public TextMeasurer {
 public:
  explicit FontSetMeasurer(const fonts::FontSet& set) : set_(set) {}
  TextLineRef lay_out(std::string_view text, std::string_view family, float size,
                      uint32_t colour) const override;

 private:
  const fonts::FontSet& set_;
};

// Adds one shape per item, offset by the origin (where the box's baseline starts).
void paint_formula(ImDrawList& painter, ImVec2 origin, std::span<const MathItem> items, ImU32 colour);

// The tree laid out with the font set in display style at `size` (also its base).
MathBox layout_with_fonts(const fonts::FontSet& fonts, const Value& node, float size, ImU32 colour);

// Measures a formula with the font set (the self-test's entry).
std::variant<FormulaSize, std::string> typeset_formula(const fonts::FontSet& fonts, const Value& node,
                                                       float size);

// One piece of the equation's text form: the text and its style (0 on the line, 1 raised,
// 2 lowered).
using EquationPiece = std::pair<std::string, uint8_t>;

// The capability's main formula, drawn inside the current window at the cursor and as wide
// as the available width: typeset when `math` is present and valid, else the equation's
// pieces as wrapped text. Laid out again on every call; nothing is cached.
void formula_block(const fonts::FontSet& fonts, const Value* math, std::span<const EquationPiece> eq,
                   ImU32 text_colour);

// One "Holds when" row: a bullet in the accent colour, then the condition's formula when
// `tree` is given (the caller passes only a tree that passed validate_node), else `text`, a
// formula text as data/shown_text writes it, typeset inline.
void condition_formula_row(const fonts::FontSet& fonts, const Value* tree, std::string_view text,
                           ImU32 text_colour, ImU32 accent_colour);

// Lead words of prose and a formula written as text after them ("Assumes:" and the
// assumptions, an answer's name and its equation), typeset inline at `size` and wrapped
// to the available width: symbols in `ink`, prose in `prose_ink`.
void formula_flow(const fonts::FontSet& fonts, std::string_view lead, std::string_view formula, float size,
                  ImU32 ink, ImU32 prose_ink);

}  // namespace qd::math
