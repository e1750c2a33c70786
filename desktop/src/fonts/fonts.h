// The program's fonts: six DejaVu faces built into the program file, registered with the
// toolkit under short names and grouped into families that try their faces in order for
// every character.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace qd::fonts {

struct FontData {
  std::string_view name;  // "sans", "bold", "mono", "serif", "serif-it", "serif-bf"
  std::string_view face;  // "DejaVu Sans", ...
  std::span<const unsigned char> bytes;
};

// The six built-in faces, in the order above.
std::span<const FontData> builtin_fonts();
// The face registered under `name`, or nullptr.
const FontData* builtin_font(std::string_view name);

enum class Family { Proportional, Monospace, Bold, Math, MathItalic, MathBold };

// A family by the name the typesetter uses: "math", "math-it", "math-bf", "bold",
// "monospace"; "prose", "proportional" and any other name mean the proportional family.
Family family_by_name(std::string_view name);

// What install_fonts registered: for every family the fonts baked into the atlas, one per
// size. The toolkit draws a baked font at any size by scaling it; sizes here are always the
// em size in points, which the set turns into the toolkit's own size (it counts the font's
// ascent plus descent, not its em).
class FontSet {
 public:
  struct Baked {
    float em = 0;              // em size in points it was rasterised for
    ImFont* font = nullptr;
    float draw_per_em = 1.0f;  // toolkit size per point of em
    bool partial = false;      // holds only a few characters (enlarged operators)
  };

  // The baked font that draws `em` best (the nearest size, preferring a larger one) among
  // those that have every character of `text`, or nullptr when the family has none.
  const Baked* pick(Family family, float em, std::string_view text = {}) const;
  ImFont* font(Family family, float em) const;
  // The toolkit size at which `font(family, em)` draws text `em` points tall.
  float draw_size(Family family, float em) const;

  bool empty() const { return baked_.empty(); }
  void add(Family family, Baked baked);

 private:
  std::vector<std::pair<Family, Baked>> baked_;
};

// Registers the six faces and the six families in `atlas` (the toolkit's default font stays
// behind them as the last fallback) and builds the atlas, so text can be measured at once,
// with no window and no GL. Call once per atlas; for a window, before the renderer uploads
// the atlas texture. `raster_scale` is the display's pixels per point: fonts are rasterised
// that much finer while every size stays in points. A window then typically sets
//   io.FontDefault = set.font(Family::Proportional, 14.5f);   // body text
//   io.FontGlobalScale = 1.0f / raster_scale;                  // the toolkit's own text in points
// and pushes set.font(family, size) for the other text styles. Formulas do not depend on
// either setting: they measure and draw at explicit sizes.
FontSet install_fonts(ImFontAtlas& atlas, float raster_scale = 1.0f);

// Ratio of a TrueType face's ascent plus descent (hhea) to its em, 0 when unreadable.
float ascent_descent_per_em(std::span<const unsigned char> ttf);

}  // namespace qd::fonts
