// For the tests that draw figures: where librsvg lays out each text of a figure, and
// whether a text is cut by the image's edge, crossed by a line of the plot frame, by a
// plotted line or by the end or side of a bar.
#pragma once

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zy::fig::text_check {

struct TextInk {
  std::string text;
  RsvgRectangle ink;
  size_t at = 0;  // where the text element begins in the document
};

// The ink of every text element as librsvg lays it out in the 520 x 340 figure, found by
// giving each text an id of its own.
inline std::vector<TextInk> text_inks(const std::string& svg) {
  std::string marked;
  std::vector<std::string> texts;
  std::vector<size_t> starts;
  for (size_t at = 0;;) {
    size_t open = svg.find("<text ", at);
    if (open == std::string::npos) {
      marked.append(svg, at);
      break;
    }
    size_t body = svg.find('>', open) + 1, close = svg.find("</text>", body);
    texts.push_back(svg.substr(body, close - body));
    starts.push_back(open);
    marked.append(svg, at, open - at);
    marked += "<text id=\"zt" + std::to_string(texts.size() - 1) + "\" ";
    at = open + 6;
  }
  std::vector<TextInk> out;
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(marked.data()), marked.size(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    return out;
  }
  const RsvgRectangle viewport{0, 0, 520, 340};
  for (size_t i = 0; i < texts.size(); ++i) {
    RsvgRectangle ink{}, logical{};
    std::string id = "#zt" + std::to_string(i);
    if (rsvg_handle_get_geometry_for_layer(handle, id.c_str(), &viewport, &ink, &logical, &error) && ink.width > 0)
      out.push_back({texts[i], ink, starts[i]});
    if (error) g_error_free(error), error = nullptr;
  }
  g_object_unref(handle);
  return out;
}

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// One straight piece of a plotted line, `half` its stroke's half width; `clipped` when it
// is drawn inside the plot area's clip group, so only its part within the plot shows.
struct Stroke {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, half = 0;
  bool clipped = false;
};

// What a figure draws that a text must keep off.
struct Obstacles {
  bool framed = false;         // the plot frame: 1 wide, on x 96 and 504 and y 44 and 278
  std::vector<Stroke> strokes;  // the plotted lines (series paths and vector lines)
  std::vector<Box> bars;        // bars: a text is wholly inside one or wholly outside it
};

inline std::string attribute(std::string_view element, std::string_view name) {
  size_t at = element.find(" " + std::string(name) + "=\"");
  if (at == std::string_view::npos) return "";
  at += name.size() + 3;
  return std::string(element.substr(at, element.find('"', at) - at));
}

inline double number(std::string_view element, std::string_view name) {
  return std::atof(attribute(element, name).c_str());
}

// The half width of a plotted line's stroke as the style sheet draws it; 0 for a class
// that is no plotted line.
inline double line_half_width(std::string_view cls) {
  if (cls == "zyp-c") return 1.3;
  if (cls == "zyp-c2" || cls == "zyp-c3") return 1.2;
  if (cls == "zyp-c4") return 0.9;
  return 0;
}

// The points of a path's data made of absolute M and L commands, each run of L points
// joined; a path with other commands gives nothing.
inline std::vector<Stroke> path_strokes(const std::string& d, double half, bool clipped) {
  std::vector<Stroke> out;
  bool pen = false;
  double x = 0, y = 0;
  char command = 0;
  for (size_t i = 0; i < d.size();) {
    char c = d[i];
    if (c == ' ' || c == ',') {
      ++i;
      continue;
    }
    if (c == 'M' || c == 'L') {
      command = c;
      ++i;
      continue;
    }
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9')) || command == 0) return {};
    char* end = nullptr;
    double nx = std::strtod(d.c_str() + i, &end);
    size_t after = static_cast<size_t>(end - d.c_str());
    while (after < d.size() && (d[after] == ',' || d[after] == ' ')) ++after;
    double ny = std::strtod(d.c_str() + after, &end);
    i = static_cast<size_t>(end - d.c_str());
    if (command == 'L' && pen) out.push_back({x, y, nx, ny, half, clipped});
    pen = true;
    x = nx;
    y = ny;
    command = 'L';  // further pairs after an M are lines
  }
  return out;
}

inline Obstacles obstacles(const std::string& svg) {
  Obstacles o;
  o.framed = svg.find(R"(<rect class="zyp-f" x="96" y="44" width="408" height="234"/>)") != std::string::npos;
  for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    size_t end = svg.find('>', at);
    if (end == std::string::npos) break;
    std::string_view element(svg.data() + at, end - at);
    std::string cls = attribute(element, "class");
    // Inside the clip group when the last group opened before it is still open.
    size_t group = svg.rfind("<g clip-path=", at), closed = svg.rfind("</g>", at);
    bool clipped = group != std::string::npos && (closed == std::string::npos || closed < group);
    if (element.starts_with("<path ") && line_half_width(cls) > 0) {
      for (const Stroke& s : path_strokes(attribute(element, "d"), line_half_width(cls), clipped)) o.strokes.push_back(s);
    } else if (element.starts_with("<line ") && line_half_width(cls) > 0) {
      o.strokes.push_back({number(element, "x1"), number(element, "y1"), number(element, "x2"), number(element, "y2"),
                           line_half_width(cls), clipped});
    } else if (element.starts_with("<rect ") &&
               (cls == "zyp-b" || cls == "zyp-b2" || cls == "zyp-b3" || cls == "zyp-b4")) {
      double x = number(element, "x"), y = number(element, "y");
      o.bars.push_back({x, y, x + number(element, "width"), y + number(element, "height")});
    }
  }
  return o;
}

// The least distance between a straight piece from (x1, y1) to (x2, y2) and a box; 0 when
// they meet.
inline double distance(const Box& b, double x1, double y1, double x2, double y2) {
  // Cut the piece to the box (Liang-Barsky): something left means they meet.
  double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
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
  auto point_to_box = [&](double x, double y) {
    double ex = std::max({b.left - x, 0.0, x - b.right}), ey = std::max({b.top - y, 0.0, y - b.bottom});
    return std::hypot(ex, ey);
  };
  auto point_to_piece = [&](double x, double y) {
    double len = dx * dx + dy * dy;
    double t = len > 0 ? std::clamp(((x - x1) * dx + (y - y1) * dy) / len, 0.0, 1.0) : 0.0;
    return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
  };
  return std::min({point_to_box(x1, y1), point_to_box(x2, y2), point_to_piece(b.left, b.top),
                   point_to_piece(b.right, b.top), point_to_piece(b.left, b.bottom), point_to_piece(b.right, b.bottom)});
}

// What is wrong with where a text stands: cut by the image's edge, crossed by a line of
// the plot frame (when the figure has one), by a plotted line, or by a bar's edge; empty
// when nothing is.
inline std::string misplaced(const RsvgRectangle& r, const Obstacles& o) {
  const double left = r.x, right = r.x + r.width, top = r.y, bottom = r.y + r.height;
  if (left < 0 || top < 0 || right > 520 || bottom > 340) return "cut by the image edge";
  if (o.framed) {
    // The frame's lines are 1 wide, centred on x 96 and 504 and on y 44 and 278.
    auto crosses = [](double lo, double hi, double line) { return lo < line + 0.5 && hi > line - 0.5; };
    bool rows = top < 278.5 && bottom > 43.5, columns = left < 504.5 && right > 95.5;
    if (rows && (crosses(left, right, 96) || crosses(left, right, 504))) return "crossed by the frame's side";
    if (columns && (crosses(top, bottom, 44) || crosses(top, bottom, 278))) return "crossed by the frame's top or bottom";
  }
  const Box ink{left, top, right, bottom};
  // Only the part of a clipped line inside the plot area is drawn.
  const Box plotted{std::max(left, 96.0), std::max(top, 44.0), std::min(right, 504.0), std::min(bottom, 278.0)};
  for (const Stroke& s : o.strokes) {
    const Box& box = s.clipped ? plotted : ink;
    if (box.left >= box.right || box.top >= box.bottom) continue;
    if (distance(box, s.x1, s.y1, s.x2, s.y2) < s.half) return "crossed by a plotted line";
  }
  for (const Box& b : o.bars) {
    // Ink reaching less than half a unit over a fill's edge is not counted.
    bool meets = left < b.right - 0.5 && right > b.left + 0.5 && top < b.bottom - 0.5 && bottom > b.top + 0.5;
    bool inside = left >= b.left - 0.5 && right <= b.right + 0.5 && top >= b.top - 0.5 && bottom <= b.bottom + 0.5;
    if (meets && !inside) return "crossed by a bar's end or side";
  }
  return "";
}

inline std::string text_faults(const std::string& svg) {
  const Obstacles o = obstacles(svg);
  std::string faults;
  for (const TextInk& t : text_inks(svg)) {
    std::string why = misplaced(t.ink, o);
    if (why.empty()) continue;
    char where[96];
    std::snprintf(where, sizeof where, " [%.1f %.1f %.1f %.1f]", t.ink.x, t.ink.y, t.ink.x + t.ink.width,
                  t.ink.y + t.ink.height);
    faults += "\n  \"" + t.text + "\" " + why + where;
  }
  return faults;
}

}  // namespace zy::fig::text_check
