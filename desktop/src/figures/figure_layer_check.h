// For the tests that draw figures: what a figure's drawing order hides. A plotted line
// lying within a pixel of a later one wherever it shows is hidden under it unless the
// later one is dashed; a text that must stay readable over the grid (a marker's label,
// the band key's words, the corner note) needs a backing between the grid and itself.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "figures/figure_text_check.h"

namespace zy::fig::layer_check {

using text_check::attribute;
using text_check::Box;
using text_check::number;

// A path or straight line of a series class, where it begins in the document and whether
// it is dashed.
struct SeriesPath {
  size_t at = 0;
  std::string cls;
  bool dashed = false;
  std::vector<text_check::Stroke> strokes;  // a lone point is a stroke of no length
  bool path = true;                          // a path, not a line element
};

inline std::vector<SeriesPath> series_paths(const std::string& svg) {
  std::vector<SeriesPath> out;
  for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    std::string_view element(svg.data() + at, svg.find('>', at) - at);
    bool line = element.starts_with("<line ");
    if (!line && !element.starts_with("<path ")) continue;
    std::string cls = attribute(element, "class");
    if (text_check::line_half_width(cls) == 0) continue;
    SeriesPath p{at, cls, !attribute(element, "stroke-dasharray").empty(), {}, !line};
    if (line) {
      p.strokes.push_back({number(element, "x1"), number(element, "y1"), number(element, "x2"), number(element, "y2"), 0, false});
      out.push_back(std::move(p));
      continue;
    }
    std::string d = attribute(element, "d");
    p.strokes = text_check::path_strokes(d, 0, false);
    // Lone points ("M x,y" followed by another M or the end) draw as dots.
    for (size_t m = d.find('M'); m != std::string::npos; m = d.find('M', m + 1)) {
      size_t next = d.find_first_of("ML", m + 1);
      if (next != std::string::npos && d[next] == 'L') continue;
      double x = std::atof(d.c_str() + m + 1), y = std::atof(d.c_str() + d.find(',', m) + 1);
      p.strokes.push_back({x, y, x, y, 0, false});
    }
    out.push_back(std::move(p));
  }
  return out;
}

inline double to_stroke(const text_check::Stroke& s, double x, double y) {
  double dx = s.x2 - s.x1, dy = s.y2 - s.y1, length = dx * dx + dy * dy;
  double t = length > 0 ? std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / length, 0.0, 1.0) : 0.0;
  return std::hypot(x - (s.x1 + t * dx), y - (s.y1 + t * dy));
}

// Whether every point of `under` inside the plot area, walked in steps of a tenth of a
// unit, lies within `reach` of `over`; not when no point of it is inside.
inline bool hidden(const SeriesPath& under, const SeriesPath& over, double reach) {
  size_t seen = 0;
  for (const auto& s : under.strokes) {
    double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    int steps = std::max(1, static_cast<int>(length * 10));
    for (int i = 0; i <= steps; ++i) {
      double x = s.x1 + (s.x2 - s.x1) * i / steps, y = s.y1 + (s.y2 - s.y1) * i / steps;
      if (x < 96 || x > 504 || y < 44 || y > 278) continue;
      ++seen;
      double nearest = INFINITY;
      for (const auto& o : over.strokes) nearest = std::min(nearest, to_stroke(o, x, y));
      if (nearest > reach) return false;
    }
  }
  return seen > 0;
}

// Pairs (earlier, later) of series paths of which the earlier is hidden under the later.
inline std::vector<std::pair<size_t, size_t>> hidden_pairs(const std::vector<SeriesPath>& paths, double reach) {
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t i = 1; i < paths.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (hidden(paths[j], paths[i], reach)) out.emplace_back(j, i);
  return out;
}

// What is wrong with the figure's lines: a line hidden under a later solid one (found
// within 0.9 of a unit, a little inside the planner's pixel so that the rounding of the
// path data cannot decide), or a dashed line that hides nothing (none within 1.1).
inline std::string overlay_faults(const std::string& svg) {
  std::vector<SeriesPath> paths = series_paths(svg);
  std::string faults;
  for (auto [j, i] : hidden_pairs(paths, 0.9))
    if (!paths[i].dashed) faults += "\n  the " + paths[j].cls + " line is hidden under the solid " + paths[i].cls + " line";
  std::vector<std::pair<size_t, size_t>> loose = hidden_pairs(paths, 1.1);
  for (size_t i = 0; i < paths.size(); ++i) {
    // Dashed line elements stand for something of their own (a boundary, a reference).
    if (!paths[i].dashed || !paths[i].path) continue;
    bool over = std::any_of(loose.begin(), loose.end(), [&](const auto& p) { return p.second == i; });
    if (!over) faults += "\n  the " + paths[i].cls + " line is dashed but hides no line";
  }
  return faults;
}

// The texts that stand over the grid and must not be crossed by it: marker labels and
// corner notes (class zyp-mt) and the band key's words (a zyp-lt text right after a band
// swatch).
inline bool over_the_grid(const std::string& svg, size_t at) {
  std::string_view element(svg.data() + at, svg.find('>', at) - at);
  std::string cls = attribute(element, "class");
  if (cls == "zyp-mt") return true;
  if (cls != "zyp-lt") return false;
  size_t swatch = svg.rfind("<rect class=\"zyp-s", at);
  return swatch != std::string::npos && svg.find('>', swatch) + 1 == at;
}

// What is wrong with the backings: a text over the grid with no backing of class zyp-bg
// before it covering its ink as librsvg lays it out, or a grid line crossing its ink
// drawn after that backing.
inline std::string backing_faults(const std::string& svg) {
  std::vector<std::pair<size_t, Box>> backings, grid;
  for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    std::string_view element(svg.data() + at, svg.find('>', at) - at);
    std::string cls = attribute(element, "class");
    if (element.starts_with("<rect ") && cls == "zyp-bg") {
      double x = number(element, "x"), y = number(element, "y");
      backings.push_back({at, {x, y, x + number(element, "width"), y + number(element, "height")}});
    } else if (element.starts_with("<line ") && cls == "zyp-g") {
      double x1 = number(element, "x1"), y1 = number(element, "y1"), x2 = number(element, "x2"), y2 = number(element, "y2");
      grid.push_back({at, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}});
    }
  }
  std::string faults;
  for (const text_check::TextInk& t : text_check::text_inks(svg)) {
    if (!over_the_grid(svg, t.at)) continue;
    const Box ink{t.ink.x, t.ink.y, t.ink.x + t.ink.width, t.ink.y + t.ink.height};
    const std::pair<size_t, Box>* under = nullptr;
    for (const auto& b : backings)
      if (b.first < t.at && b.second.left <= ink.left + 0.5 && b.second.right >= ink.right - 0.5 &&
          b.second.top <= ink.top + 0.5 && b.second.bottom >= ink.bottom - 0.5)
        under = &b;
    if (!under) {
      faults += "\n  \"" + t.text + "\" stands on no backing";
      continue;
    }
    for (const auto& [at, line] : grid) {
      // A grid line is 1 wide.
      bool crosses = line.left - 0.5 < ink.right && line.right + 0.5 > ink.left && line.top - 0.5 < ink.bottom &&
                     line.bottom + 0.5 > ink.top;
      if (crosses && at > under->first) faults += "\n  \"" + t.text + "\" is crossed by a grid line drawn over its backing";
    }
  }
  return faults;
}

}  // namespace zy::fig::layer_check
