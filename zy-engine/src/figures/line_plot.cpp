#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "figures/chart.h"
#include "figures/clearance.h"
#include "figures/sorts.h"
#include "figures/text.h"
#include "platform/unicode.h"

namespace zy::fig {

namespace {

PlotAxis line_x_axis(const LinePlot& p) {
  bool pad = p.discrete_x || p.x_min == p.x_max;
  double lo = p.x_min, hi = p.x_max;
  if (p.log_x && lo > 0 && hi > lo) {
    if (pad) {
      lo /= 1.3;
      hi *= 1.3;
    }
    return x_axis(lo, hi, true);
  }
  if (!(lo < hi) || !std::isfinite(hi - lo)) {
    double d = lo == 0 ? 1 : 0.1 * std::fabs(lo);
    lo -= d;
    hi += d;
  }
  if (pad) {
    double w = hi - lo;
    lo -= 0.06 * w;
    hi += 0.06 * w;
  }
  PlotAxis axis = x_axis(lo, hi);
  axis.whole = p.whole_x;
  return axis;
}

std::optional<PlotAxis> line_y_axis(const LinePlot& p) {
  std::vector<double> values;
  for (const auto& s : p.series)
    for (const auto& pt : s.points)
      if (pt.present) values.push_back(pt.y);
  if (p.marker.present) values.push_back(p.marker.y);
  if (values.empty()) return std::nullopt;
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (double v : values) {
    if (std::isnan(v)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (p.log_y && lo > 0 && std::isfinite(hi))
    return y_axis(std::pow(10.0, std::floor(std::log10(lo))), std::pow(10.0, std::ceil(std::log10(hi * 1.0000001))), true);
  if (lo > 0 && hi / lo > 1000) return y_axis(lo / 1.3, hi * 1.3, true);
  if (values.size() >= 10) {
    std::vector<double> sorted = values;
    sort_numbers(sorted);
    size_t n = sorted.size();
    double p10 = sorted[n / 10], p90 = sorted[9 * n / 10];
    double d = p90 - p10;
    if (p90 > p10 && hi - lo > 8 * d) {
      lo = std::max(lo, p10 - d);
      hi = std::min(hi, p90 + d);
      if (p.marker.present) {
        lo = std::min(lo, p.marker.y);
        hi = std::max(hi, p.marker.y);
      }
    }
  }
  if (!(lo < hi) || !std::isfinite(hi - lo)) {
    double d = lo == 0 ? 1 : 0.1 * std::fabs(lo);
    lo -= d;
    hi += d;
  }
  double w = hi - lo;
  return y_axis(lo - 0.06 * w, hi + 0.06 * w);
}

// Stroke widths of the series classes, as the style sheet draws them.
// The dots a series shows: its first 64 present points, those a logarithmic axis can place.
template <class Fn>
void for_each_dot(const std::vector<PlotPoint>& points, const PlotAxis& x, const PlotAxis& y, Fn fn) {
  size_t seen = 0;
  for (const PlotPoint& pt : points) {
    if (!pt.present) continue;
    if (seen++ >= 64) break;
    if (y.log_scale && !(pt.y > 0)) continue;
    fn(pixel_of(x, pt.x), pixel_of(y, pt.y));
  }
}

double line_width(size_t i) { return i % 4 == 0 ? 2.6 : i % 4 == 3 ? 1.8 : 2.4; }

// Texts keep this far from the strokes, dots and keys they stand beside.
constexpr double kLabelGap = 5;
constexpr double kKeySize = 13, kMarkerTextSize = 15;

// The band key's entries, from the first baseline y0 down, 16 apart; the swatch 12 wide
// at `left` and the text 16 right of it.
struct KeyPlace {
  double left, y0;
};

std::vector<TextBox> key_boxes(const std::vector<std::string>& texts, KeyPlace at) {
  std::vector<TextBox> boxes;
  for (size_t k = 0; k < texts.size(); ++k) {
    double y = at.y0 + 16 * static_cast<double>(k);
    TextBox b = text_box(texts[k], Face::Sans, kKeySize, at.left + 16, "start", y);
    boxes.push_back({at.left, std::min(b.top, y - 9), b.right, std::max(b.bottom, y + 1)});
  }
  return boxes;
}

// Bands are drawn first, under everything else. Their labels in order of first appearance.
std::vector<std::string> draw_band_fills(std::string& body, const std::vector<ShadeSample>& s, const PlotAxis& x) {
  std::vector<std::string> labels;
  auto index_of = [&](const std::string& label) {
    for (size_t i = 0; i < labels.size(); ++i)
      if (labels[i] == label) return i;
    labels.push_back(label);
    return labels.size() - 1;
  };
  for (size_t i = 0; i < s.size();) {
    if (!s[i].label) {
      ++i;
      continue;
    }
    size_t e = i;
    while (e + 1 < s.size() && s[e + 1].label && *s[e + 1].label == *s[i].label) ++e;
    size_t cls = index_of(*s[i].label);
    double left = i == 0 ? s[i].x : (s[i - 1].x + s[i].x) / 2;
    double right = e + 1 < s.size() ? (s[e].x + s[e + 1].x) / 2 : s[e].x;
    double pl = std::max(pixel_of(x, left), 96.0);
    double pr = std::min(pixel_of(x, right), 504.0);
    if (pr > pl)
      put(body, R"(<rect class="{}" x="{}" y="44" width="{}" height="234"/>)", {band_class(cls), f1(pl), f1(pr - pl)});
    i = e + 1;
  }
  return labels;
}

// The bands' key goes bottom-left in the plot area, unless a plotted line runs through it
// there: then to the first corner that is clear (top left, bottom right, top right). It
// stands on a backing over the grid and under the plotted lines. The key's boxes join the
// clutter.
void draw_band_key(std::string& body, const std::vector<std::string>& labels, Clutter& clutter) {
  size_t shown = std::min<size_t>(labels.size(), 4);
  if (shown == 0) return;
  std::vector<std::string> texts;
  double widest = 0;
  for (size_t k = 0; k < shown; ++k) {
    texts.push_back(shorten_text(labels[k], 40));
    widest = std::max(widest, text_width(texts.back(), Face::Sans, kKeySize));
  }
  double bottom = 268 - 16 * (static_cast<double>(shown) - 1), top = 60, right = 496 - 16 - widest;
  const KeyPlace places[] = {{104, bottom}, {104, top}, {right, bottom}, {right, top}};
  KeyPlace at = places[0];
  for (const KeyPlace& p : places) {
    std::vector<TextBox> boxes = key_boxes(texts, p);
    if (std::all_of(boxes.begin(), boxes.end(), [&](const TextBox& b) { return clear_in_plot(b, clutter, kLabelGap); })) {
      at = p;
      break;
    }
  }
  std::vector<TextBox> boxes = key_boxes(texts, at);
  TextBox whole = boxes.front();
  for (const TextBox& b : boxes) whole = {std::min(whole.left, b.left), std::min(whole.top, b.top),
                                          std::max(whole.right, b.right), std::max(whole.bottom, b.bottom)};
  draw_backing(body, whole);
  // On the left the key keeps its whole-number columns; on the right they follow its width.
  std::string swatch_x = at.left == 104 ? "104" : f1(at.left), text_x = at.left == 104 ? "120" : f1(at.left + 16);
  for (size_t k = 0; k < shown; ++k) {
    double y = at.y0 + 16 * static_cast<double>(k);
    put(body, R"(<rect class="{}" x="{}" y="{}" width="12" height="10"/><text class="zyp-lt" x="{}" y="{}">{}</text>)",
        {band_class(k), swatch_x, f1(y - 9), text_x, f1(y), xml_escape(texts[k])});
  }
  for (const TextBox& b : boxes) clutter.boxes.push_back(b);
}

struct LabelPlace {
  double x;
  std::string_view anchor;
  double baseline;
};

// Where the marker's label stands. First where it always stood: beside the marker on the
// side it fits (right, else left, else centred on the plot), above it (below it near the
// top). Where a plotted line, a dot, the band key or the frame would cross it there, it
// goes below (or above) instead, then to the marker's other side, then centred over or
// under the marker. When none of these is clear, it takes the clear place in the plot
// area nearest the marker; and when the lines leave no room for it anywhere, the strip
// between the corner note and the frame's top, beside the legend. With no room there
// either it keeps its first place.
LabelPlace marker_label_place(const std::string& label, double px, double py, const Clutter& clutter,
                              double legend_starts) {
  double w = 9.0 * static_cast<double>(uni::char_count(label));
  LabelPlace first;
  if (px + 10 + w <= 504) {
    first = {px + 10, "start", 0};
  } else if (px - 10 - w >= 96) {
    first = {px - 10, "end", 0};
  } else {
    first = {std::min(std::max(300.0, 96 + w / 2), 504 - w / 2), "middle", 0};
  }
  double above = py - 10, below = py + 22;
  first.baseline = py < 74 ? below : above;
  if (label.empty()) return first;

  double width = text_width(label, Face::Mono, kMarkerTextSize);
  auto box_at = [&](const LabelPlace& p) { return text_box_of_width(width, kMarkerTextSize, p.x, p.anchor, p.baseline); };
  auto clear = [&](const LabelPlace& p) { return clear_in_plot(box_at(p), clutter, kLabelGap); };
  // Centred over or under the marker: the marker's circle (6 and its stroke) keeps the gap.
  double middle = std::clamp(px, kPlotLeft + 6 + width / 2, kPlotRight - 6 - width / 2);
  double other = first.baseline == above ? below : above;
  std::vector<LabelPlace> tries = {first, {first.x, first.anchor, other}};
  for (LabelPlace side : {LabelPlace{px + 10, "start", 0}, LabelPlace{px - 10, "end", 0}}) {
    if (side.anchor == first.anchor) continue;
    tries.push_back({side.x, side.anchor, first.baseline});
    tries.push_back({side.x, side.anchor, other});
  }
  tries.push_back({middle, "middle", py - 13});
  tries.push_back({middle, "middle", py + 25});
  for (const LabelPlace& p : tries)
    if (clear(p)) return p;

  // Every place in the plot area, 2 apart across and 1 apart down: the nearest to the
  // marker that is clear, the first of equals.
  std::optional<LabelPlace> best;
  double nearest = 0;
  double top_line = kPlotTop + 6 + 0.76 * kMarkerTextSize, bottom_line = kPlotBottom - 6 - 0.24 * kMarkerTextSize;
  for (double left = kPlotLeft + 6; left + width <= kPlotRight - 6; left += 2) {
    // Down one column the box keeps its sides: only the ink beside them can meet it.
    const Clutter column = clutter.across(left, box_at(LabelPlace{left, "start", top_line}).right, kLabelGap);
    for (double b = top_line; b <= bottom_line; b += 1) {
      LabelPlace p{left, "start", b};
      TextBox box = box_at(p);
      double d = distance_to_point(box, px, py);
      if ((best && d >= nearest) || !clear_in_plot(box, column, kLabelGap)) continue;
      best = p;
      nearest = d;
    }
  }
  if (best) return *best;

  // Above the frame: clear of the corner note (its baseline at 20) and 2 above the frame's
  // top line.
  double strip = kPlotTop - 0.5 - 2 - 0.24 * kMarkerTextSize;
  double room_right = std::min(legend_starts - kLabelGap, 516.0);
  double centred = std::clamp(px, kPlotLeft + width / 2, kPlotRight - width / 2);
  if (centred + width / 2 <= room_right) return {centred, "middle", strip};
  if (kPlotLeft + width <= room_right) return {kPlotLeft, "start", strip};
  return first;
}

}  // namespace

std::pair<PlotAxis, std::optional<PlotAxis>> line_plot_axes(const LinePlot& p) { return {line_x_axis(p), line_y_axis(p)}; }

std::string draw_line_plot(const LinePlot& p) {
  std::string body;
  auto [x, y] = line_plot_axes(p);
  // What the bands' key and the marker's label keep clear of: every series' line and dots,
  // and the marker.
  Clutter clutter;
  std::vector<bool> dotted(p.series.size(), false);
  bool marked = y && p.marker.present && !(y->log_scale && !(p.marker.y > 0));
  std::vector<Overlay> overlays(p.series.size());
  if (y) {
    std::vector<std::vector<PlotPoint>> points;
    for (size_t i = 0; i < p.series.size(); ++i) {
      const auto& s = p.series[i];
      // Measured points draw no line that another could hide or be hidden by.
      points.push_back(s.dots_only ? std::vector<PlotPoint>{} : s.points);
      if (!s.dots_only) clutter.add_series(s.points, x, *y, line_width(i));
      size_t present = 0;
      for (const auto& pt : s.points) present += pt.present;
      dotted[i] = p.discrete_x || present < 13 || s.dots_only;
      if (!dotted[i]) continue;
      for_each_dot(s.points, x, *y, [&](double cx, double cy) { clutter.add_dot(cx, cy, s.dots_only ? 4.5 : 3); });
    }
    if (marked) clutter.add_dot(pixel_of(x, p.marker.x), pixel_of(*y, p.marker.y), 6.5);
    overlays = series_overlays(points, x, *y);
  }
  std::vector<std::string> band_labels;
  if (!p.shade.empty()) band_labels = draw_band_fills(body, p.shade, x);
  draw_axes(body, x, y, p.x_title, p.y_title, p.note);
  draw_band_key(body, band_labels, clutter);
  if (!y) return body;
  std::vector<LegendEntry> entries;
  if (p.series.size() > 1) {
    for (size_t i = 0; i < p.series.size(); ++i) {
      std::string_view under = overlays[i].over ? bar_class(*overlays[i].over) : std::string_view();
      entries.push_back({p.series[i].name, bar_class(i), under});
    }
  }
  double px = 0, py = 0;
  std::string label;
  LabelPlace at{};
  if (marked) {
    px = pixel_of(x, p.marker.x);
    py = pixel_of(*y, p.marker.y);
    label = shorten_text(p.marker_label, kMarkerLabelChars);
    at = marker_label_place(label, px, py, clutter, legend_left(entries));
    if (!label.empty()) draw_backing(body, text_box(label, Face::Mono, kMarkerTextSize, at.x, at.anchor, at.baseline));
  }
  body += R"svg(<clipPath id="CLIPID"><rect x="96" y="44" width="408" height="234"/></clipPath><g clip-path="url(#CLIPID)">)svg";
  for (size_t i = 0; i < p.series.size(); ++i) {
    const auto& s = p.series[i];
    std::string d = s.dots_only ? std::string() : series_path_data(s.points, x, *y);
    if (!d.empty()) put(body, R"(<path class="{}" d="{}"{}/>)", {line_class(i), d, dash_attributes(overlays[i])});
    if (!dotted[i]) continue;
    // Dots over another series' dots are smaller, so that a ring of each shows.
    const Overlay& o = overlays[i];
    // Measured points are what the figure is about: larger, over the line fitted to them.
    std::string r = s.dots_only ? "4.5"
                    : o.over    ? f1(3 * static_cast<double>(o.count - o.rank) / static_cast<double>(o.count + 1))
                                : "3";
    for_each_dot(s.points, x, *y, [&](double cx, double cy) {
      put(body, R"(<circle class="{}" cx="{}" cy="{}" r="{}"/>)", {point_class(i), f1(cx), f1(cy), r});
    });
  }
  body += "</g>";
  if (!entries.empty()) draw_legend(body, entries);
  if (marked)
    put(body, R"(<circle class="zyp-m" cx="{}" cy="{}" r="6"/><text class="zyp-mt" x="{}" y="{}" text-anchor="{}">{}</text>)",
        {f1(px), f1(py), f1(at.x), f1(at.baseline), at.anchor, xml_escape(label)});
  return body;
}

}  // namespace zy::fig
