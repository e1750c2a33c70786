// Keeping a chart's texts readable: the box a text's ink takes, the strokes and dots
// drawn under it, and whether a box stands inside the plot area clear of them all.
#pragma once

#include <string_view>
#include <vector>

#include "figures/chart.h"
#include "figures/text.h"

namespace zy::fig {

struct TextBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The ink of a text anchored at (x, baseline) as the faces draw it: its advances across
// (text_width), and from 0.76 of the size above the baseline (the top of a parenthesis,
// above capitals and digits) to 0.24 below it (an underscore or a descender).
TextBox text_box(std::string_view text, Face face, double size, double x, std::string_view anchor, double baseline);
// The same for a text whose width is already measured: a search over many places measures
// it once.
TextBox text_box_of_width(double width, double size, double x, std::string_view anchor, double baseline);

// Everything a drawn stroke or dot inks: the points within `reach` of the straight piece
// from (x1, y1) to (x2, y2); a dot is a piece of no length.
struct Ink {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, reach = 0;
};

// The least distance between a box and a straight piece; 0 when they meet.
double distance_to_box(const TextBox& box, double x1, double y1, double x2, double y2);
// The same for a point, a piece of no length: the same value, without measuring to corners
// that are never nearer.
double distance_to_point(const TextBox& box, double x, double y);

// What a text placed in the plot area must keep clear of.
struct Clutter {
  std::vector<Ink> ink;
  std::vector<TextBox> boxes;  // texts and keys already placed
  // The strokes of a series drawn `width` wide, run by run as series_path_data draws them.
  void add_series(const std::vector<PlotPoint>& points, const PlotAxis& x, const PlotAxis& y, double width);
  void add_dot(double cx, double cy, double radius) { ink.push_back({cx, cy, cx, cy, radius}); }
  // What a box from `left` to `right` across may meet, wherever it stands down the plot: the
  // ink that reaches within `gap` of that strip, and every box. clear_in_plot tells the same
  // of such a box with it as with the whole clutter.
  Clutter across(double left, double right, double gap) const;
};

// A band of the figure's background (class zyp-bg) under a text's box, reaching 2 beyond
// it on every side: drawn over the grid and before the text, it keeps the grid's lines
// out of the text. It goes under the plotted lines, which keep clear of texts by
// themselves.
void draw_backing(std::string& body, const TextBox& box);

// A box inside the plot area, kept 6 from the frame's lines, and at least `gap` from
// every ink and box of the clutter.
bool clear_in_plot(const TextBox& box, const Clutter& clutter, double gap);

}  // namespace zy::fig
