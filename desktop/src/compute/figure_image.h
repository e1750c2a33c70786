// Figure SVG documents into RGBA images: the text is first made safe for the rasteriser
// (geometry numbers bounded, runaway polylines clipped), recoloured for the dark theme,
// then drawn by librsvg and cairo with a font set of three built-in faces only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/figure_item.h"

namespace qd {

// Draws one figure's whole SVG text at `scale` pixels per SVG unit on a transparent
// background; for `dark`, the style sheet's neutral greys become lighter ones first.
// Nothing when the text is empty or is not an SVG document librsvg reads and draws.
// Thread-safe; the first call of the process sets up the font set (svg_options).
std::optional<RasterImage> rasterize_figure(std::string_view svg, bool dark, float scale);

// The attribute rewriting that runs before drawing: every number of the geometry
// attributes bounded to +-100000 and long polylines clipped to the figure area widened
// by 4000 units on every side. Attribute values it cannot read stay as written.
std::string bound_geometry(std::string_view svg);

// One geometry attribute value with every number bounded to +-100000 (an infinite one
// becomes 0); numbers within the bounds and text that is no number stay as written.
std::string clamp_numbers(std::string_view value);

// One path's data: a plain absolute polyline with a point beyond +-3000 is clipped to the
// widened figure area ("M0,0" when nothing is left); a polyline within +-3000 is kept as
// it is; any other path is bounded like the other attributes.
std::string clip_path_data(std::string_view value);

// At most two decimals, trailing zeros and point removed: 1.5 -> "1.5", 2.0 -> "2",
// -0.001 -> "-0", 0.004 -> "0".
std::string short_number_text(double value);

// The three neutral greys of the figure style sheet replaced by the dark theme's lighter
// ones, wherever they occur (also with an alpha suffix), and the white of the backing
// under texts by the dark figure card's fill. Accent colours are kept.
std::string recolour_for_dark(std::string_view svg);

// Text drawn below about 1.5 pixels per unit gets an outline of its own colour adding
// `0.45 / scale` units to every stroke (none at larger scales): the rasteriser draws
// glyphs unhinted, and an underscore or a thin stem under a pixel thick would otherwise
// fade to a faint smear. Each text rule of the document's style sheet (a rule with a
// fill and a font setting) gets a stroke of its fill colour.
std::string darken_small_text(std::string_view svg, float scale);

// How SVG text finds its faces, built once per process (the first caller sets up the
// process's fontconfig configuration, so it must run before any other fontconfig user
// on a thread that draws figures; the program calls it before starting workers).
struct SvgOptions {
  std::vector<std::string> font_files;  // DejaVu Sans, Sans Bold and Sans Mono, nothing else
  std::string serif;                     // generic families and what each resolves to
  std::string sans_serif;
  std::string monospace;
  std::string cursive;
  std::string fantasy;
  std::string default_family;  // for text that names no family the database has
  bool fonts_loaded = false;   // the family rules and every face file were read
};
const SvgOptions& svg_options();

}  // namespace qd
