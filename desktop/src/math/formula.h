// Whole formulas: measuring one for the self-test, and the line plans of the capability
// page's two formula widgets (the main formula broken at its wide spaces and shrunk to fit,
// and a condition shrunk to fit), independent of the toolkit so they can be tested with a
// fake measurer.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "math/box.h"
#include "math/layout.h"

namespace qd::math {

inline constexpr float kFormulaSize = 21.0f;         // main formula
inline constexpr float kConditionSize = 15.5f;       // "Holds when" condition
inline constexpr float kConditionMinSize = 11.625f;  // 75 % of kConditionSize
inline constexpr float kMinAvailableWidth = 80.0f;
inline constexpr uint32_t kMeasureColour = 0xFFFFFFFFu;

struct FormulaSize {
  float width = 0;
  float height = 0;
  float depth = 0;
};

// Validates and lays out the tree at `size` (display style, size also its base); a
// validation message or "empty or not finite: {} x {}+{}" when it cannot be typeset.
std::variant<FormulaSize, std::string> typeset_formula(const TextMeasurer& fonts, const Value& node,
                                                       float size);

// A float as the fewest decimal digits that read back to it, never with an exponent
// ("0", "380", "0.1", "inf", "-inf", "NaN").
std::string shortest_float_text(float v);

// The tree laid out as a whole at `size`: display style, `size` also its base.
MathBox layout_formula(const TextMeasurer& fonts, const Value& node, float size, uint32_t colour);

struct FormulaLine {
  MathBox box;
  float size = 0;
};

// The main formula's lines for an area `available_width` wide (at least 80 is used): one
// line when it fits at 21 points, else the root group's segments between its wide spaces
// filled greedily into lines, each line that is still too wide shrunk to at most 70 %.
// The tree must have passed validate_node.
std::vector<FormulaLine> formula_lines(const TextMeasurer& fonts, const Value& node,
                                       float available_width, uint32_t colour);

// A condition's formula for a row `available_width` wide: 15.5 points, not display style,
// shrunk to no less than 11.625 points when too wide. The tree must have passed validate_node.
FormulaLine condition_line(const TextMeasurer& fonts, const Value& node, float available_width,
                           uint32_t colour);

}  // namespace qd::math
