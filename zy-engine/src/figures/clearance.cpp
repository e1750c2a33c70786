/*
 * Works out the box a text's ink fills and tests whether that box can stand in the plot without
 * touching anything already drawn. Strokes and dots are gathered in a Clutter as straight pieces
 * with a reach, and placed texts as boxes. clear_in_plot checks a candidate against the frame,
 * then the ink, then the boxes, and measures with distance_to_box only where a piece's bounds come
 * near. A caller trying many heights at one horizontal position can first narrow the ink with
 * across, using the same gap.
 */
#include "figures/clearance.h"

#include <algorithm>
#include <cmath>

namespace zy::fig {

namespace {

// Text keeps this far inside the frame's lines.
constexpr double kFrameMargin = 6;
// The two add up to 1, so a box is exactly as high as the text's size: size 10 on baseline 50 runs
// from 42.4 to 52.4.
constexpr double kAscent = 0.76, kDescent = 0.24;

}  // namespace

TextBox text_box(std::string_view text, Face face, double size, double x, std::string_view anchor, double baseline) {
  return text_box_of_width(text_width(text, face, size), size, x, anchor, baseline);
}

TextBox text_box_of_width(double w, double size, double x, std::string_view anchor, double baseline) {
  // With x = 100 and w = 40, "middle" gives 80 to 120 and "end" gives 60 to 100; any other anchor
  // counts as a start, 100 to 140.
  double left = anchor == "middle" ? x - w / 2 : anchor == "end" ? x - w : x;
  return {left, baseline - kAscent * size, left + w, baseline + kDescent * size};
}

double distance_to_point(const TextBox& b, double x, double y) {
  if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) return 0;
  // Each axis adds only its overshoot past the nearer side, or 0 between the sides: a point 3 left
  // of the box and 4 above it is 5 away.
  return std::hypot(std::max({b.left - x, 0.0, x - b.right}), std::max({b.top - y, 0.0, y - b.bottom}));
}

double distance_to_box(const TextBox& b, double x1, double y1, double x2, double y2) {
  // What is left of the piece once cut to the box (Liang-Barsky): anything means they meet.
  double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
  // Narrows [t0, t1], the share of the piece still inside, by one side of the box; the four calls
  // below build on each other's result. A p of 0 means the piece runs parallel to that side, so
  // only its position counts; a dot takes this path in all four calls.
  auto keep = [&](double p, double q) {
    if (p == 0) return q >= 0;
    double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (keep(-dx, x1 - b.left) && keep(dx, b.right - x1) && keep(-dy, y1 - b.top) && keep(dy, b.bottom - y1)) return 0;
  // Apart, the nearest pair has an end of the piece or a corner of the box in it.
  auto point_to_box = [&](double x, double y) {
    return std::hypot(std::max({b.left - x, 0.0, x - b.right}), std::max({b.top - y, 0.0, y - b.bottom}));
  };
  auto point_to_piece = [&](double x, double y) {
    double length = dx * dx + dy * dy;
    // `length` is the squared length, which the projection divides by; a dot would divide by zero,
    // so it stays at its one point.
    double t = length > 0 ? std::clamp(((x - x1) * dx + (y - y1) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
  };
  return std::min({point_to_box(x1, y1), point_to_box(x2, y2), point_to_piece(b.left, b.top), point_to_piece(b.right, b.top),
                   point_to_piece(b.left, b.bottom), point_to_piece(b.right, b.bottom)});
}

void Clutter::add_series(const std::vector<PlotPoint>& points, const PlotAxis& x, const PlotAxis& y, double width) {
  for (const auto& run : series_runs(points, x, y))
    for (size_t i = 1; i < run.size(); ++i)
      ink.push_back({run[i - 1].first, run[i - 1].second, run[i].first, run[i].second, width / 2});
}

void draw_backing(std::string& body, const TextBox& box) {
  constexpr double kReach = 2;
  put(body, R"(<rect class="zyp-bg" x="{}" y="{}" width="{}" height="{}"/>)",
      {f1(box.left - kReach), f1(box.top - kReach), f1(box.right - box.left + 2 * kReach),
       f1(box.bottom - box.top + 2 * kReach)});
}

Clutter Clutter::across(double left, double right, double gap) const {
  Clutter strip;
  for (const Ink& k : ink) {
    double near = k.reach + gap;
    // The same horizontal test by which clear_in_plot skips a piece, so the ink dropped here could
    // not have rejected a box of this width.
    if (!(std::max(k.x1, k.x2) + near <= left || std::min(k.x1, k.x2) - near >= right)) strip.ink.push_back(k);
  }
  strip.boxes = boxes;
  return strip;
}

bool clear_in_plot(const TextBox& box, const Clutter& clutter, double gap) {
  if (!(box.left >= kPlotLeft + kFrameMargin && box.right <= kPlotRight - kFrameMargin &&
        box.top >= kPlotTop + kFrameMargin && box.bottom <= kPlotBottom - kFrameMargin))
    return false;
  for (const Ink& k : clutter.ink) {
    double near = k.reach + gap;
    // Most pieces lie far from the box: their bounds tell without measuring.
    if (std::max(k.x1, k.x2) + near <= box.left || std::min(k.x1, k.x2) - near >= box.right ||
        std::max(k.y1, k.y2) + near <= box.top || std::min(k.y1, k.y2) - near >= box.bottom)
      continue;
    // Strictly less: a piece exactly `near` away still leaves the box clear, as does a box exactly
    // `gap` away below.
    if (distance_to_box(box, k.x1, k.y1, k.x2, k.y2) < near) return false;
  }
  for (const TextBox& b : clutter.boxes)
    if (box.left < b.right + gap && box.right > b.left - gap && box.top < b.bottom + gap && box.bottom > b.top - gap)
      return false;
  return true;
}

}  // namespace zy::fig
