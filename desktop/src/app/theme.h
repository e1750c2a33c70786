// The two themes: the palette every surface draws with, and the toolkit style derived
// from it (colours, text styles, spacing).
#pragma once

#include <cstdint>

struct ImGuiStyle;

namespace qd {

// An opaque colour, or a premultiplied one where stated.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Palette {
  Rgba page_fill;
  Rgba panel_fill;
  Rgba card_fill;
  Rgba border;
  Rgba text;
  Rgba muted;
  Rgba accent;
  Rgba good;
  Rgba bad;
  Rgba value_fill;
};

Palette palette_for(bool dark);

// Every channel of the premultiplied colour times `factor`, plus 0.5, truncated and kept
// within 0..255.
Rgba colour_at_factor(Rgba premultiplied, float factor);

// The selection fill of a theme: the accent at 0.45 (dark) or 0.25 (light), premultiplied.
Rgba selection_fill(bool dark);

// The toolkit's colour for a premultiplied colour: it blends with straight alpha.
std::uint32_t to_im(Rgba premultiplied);

// Sizes of the text styles, in points.
inline constexpr float kHeadingSize = 22.0f;
inline constexpr float kBodySize = 14.5f;
inline constexpr float kButtonSize = 14.0f;
inline constexpr float kSmallSize = 12.0f;
inline constexpr float kMonospaceSize = 14.0f;
inline constexpr float kMinWidgetHeight = 26.0f;

// Writes the theme's colours, corner radii and spacing into the toolkit's current style.
void apply_theme_style(bool dark);

// The spacing the program uses in both themes.
void apply_text_styles(ImGuiStyle& style);

}  // namespace qd
