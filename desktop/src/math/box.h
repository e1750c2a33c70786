// The typesetter's layout model: a formula becomes a box of drawing items with a width, a
// height above its baseline and a depth below it. Lengths are logical points; a box's origin
// is the left end of its baseline, x grows to the right and y downward (above the baseline
// is negative y).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct ImFont;

namespace qd::math {

struct Point {
  float x = 0;
  float y = 0;
};

// One line of text laid out by the text measurer: what it measured and what the painter
// needs to draw it again exactly as measured. Shared between the box that placed it and
// whoever paints it, so moving boxes around never copies the text.
struct TextLine {
  std::string text;
  std::string family;
  float size = 0;        // the requested size (em) in points
  uint32_t colour = 0;   // RGBA packed as the toolkit's ImU32 (A in the high byte)
  float width = 0;       // advance width of the whole line
  float baseline = 0;    // baseline offset below the line's top
  // Toolkit side (absent for a fake measurer): the baked font and the size to draw it at.
  const ImFont* font = nullptr;
  float draw_size = 0;
};
using TextLineRef = std::shared_ptr<const TextLine>;

struct TextItem {
  TextLineRef line;
  Point pos;  // top-left corner of the line
};
struct BarItem {
  Point min;
  Point max;
};
struct StrokeItem {
  std::vector<Point> points;
  float width = 0;
};
struct DotItem {
  Point centre;
  float radius = 0;
};
struct RingItem {
  Point centre;
  float radius = 0;
  float width = 0;
};
using MathItem = std::variant<TextItem, BarItem, StrokeItem, DotItem, RingItem>;

struct MathBox {
  std::vector<MathItem> items;
  float width = 0;
  float height = 0;
  float depth = 0;
  bool single_italic = false;
};

// The style of one layout call. `base` is the whole formula's size, passed unchanged to every
// descendant; `display` is true only at the root of a formula shown or measured as a whole.
struct MathStyle {
  float size = 0;
  float base = 0;
  bool display = false;

  // Scripts shrink by 0.71 per level but never below half the formula's size.
  float script_size() const;
  MathStyle script() const { return MathStyle{script_size(), base, false}; }
};

// Lays out one line of text in a named font family ("math", "math-it", "math-bf", "prose"
// for the proportional family). Implemented over the toolkit's fonts for the program and by
// a fixed-advance fake in tests.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual TextLineRef lay_out(std::string_view text, std::string_view family, float size,
                              uint32_t colour) const = 0;
};

struct MathContext {
  const TextMeasurer& fonts;
  uint32_t ink = 0;        // every text run except prose
  uint32_t prose_ink = 0;  // prose runs (tag "t")
};

// Moves the child's items into the parent, offset by (dx, dy), and widens the parent's
// height and depth to cover the child. The parent's width is the caller's to set.
void place_box(MathBox& parent, MathBox&& child, float dx, float dy);

// Maxima and minima that ignore a NaN operand, as the float library's fmax and fmin do.
float fmax3(float a, float b, float c);

}  // namespace qd::math
