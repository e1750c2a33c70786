#include <algorithm>
#include <cmath>
#include <limits>

#include "figures/chart.h"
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
  return x_axis(lo, hi);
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

void draw_bands(std::string& body, const std::vector<ShadeSample>& s, const PlotAxis& x) {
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
  size_t shown = std::min<size_t>(labels.size(), 4);
  double y0 = 270 - 16 * (static_cast<double>(shown) - 1);
  for (size_t k = 0; k < shown; ++k) {
    double y = y0 + 16 * static_cast<double>(k);
    put(body, R"(<rect class="{}" x="104" y="{}" width="12" height="10"/><text class="zyp-lt" x="120" y="{}">{}</text>)",
        {band_class(k), f1(y - 9), f1(y), xml_escape(shorten_text(labels[k], 40))});
  }
}

}  // namespace

std::pair<PlotAxis, std::optional<PlotAxis>> line_plot_axes(const LinePlot& p) { return {line_x_axis(p), line_y_axis(p)}; }

std::string draw_line_plot(const LinePlot& p) {
  std::string body;
  auto [x, y] = line_plot_axes(p);
  if (!p.shade.empty()) draw_bands(body, p.shade, x);
  draw_axes(body, x, y, p.x_title, p.y_title, p.note);
  if (!y) return body;
  body += R"svg(<clipPath id="CLIPID"><rect x="96" y="44" width="408" height="234"/></clipPath><g clip-path="url(#CLIPID)">)svg";
  for (size_t i = 0; i < p.series.size(); ++i) {
    const auto& s = p.series[i];
    std::string d = series_path_data(s.points, x, *y);
    if (!d.empty()) put(body, R"(<path class="{}" d="{}"/>)", {line_class(i), d});
    size_t present = 0;
    for (const auto& pt : s.points) present += pt.present;
    if (!p.discrete_x && present >= 13) continue;
    size_t seen = 0;
    for (const auto& pt : s.points) {
      if (!pt.present) continue;
      if (seen++ >= 64) break;
      if (y->log_scale && !(pt.y > 0)) continue;
      put(body, R"(<circle class="{}" cx="{}" cy="{}" r="3"/>)",
          {point_class(i), f1(pixel_of(x, pt.x)), f1(pixel_of(*y, pt.y))});
    }
  }
  body += "</g>";
  if (p.series.size() > 1) {
    std::vector<LegendEntry> entries;
    for (size_t i = 0; i < p.series.size(); ++i) entries.push_back({p.series[i].name, bar_class(i)});
    draw_legend(body, entries);
  }
  if (p.marker.present && !(y->log_scale && !(p.marker.y > 0))) {
    double px = pixel_of(x, p.marker.x), py = pixel_of(*y, p.marker.y);
    std::string label = shorten_text(p.marker_label, 40);
    double w = 9.0 * static_cast<double>(uni::char_count(label));
    double lx;
    const char* anchor;
    if (px + 10 + w <= 504) {
      lx = px + 10;
      anchor = "start";
    } else if (px - 10 - w >= 96) {
      lx = px - 10;
      anchor = "end";
    } else {
      lx = std::min(std::max(300.0, 96 + w / 2), 504 - w / 2);
      anchor = "middle";
    }
    double base = py < 74 ? py + 22 : py - 10;
    put(body, R"(<circle class="zyp-m" cx="{}" cy="{}" r="6"/><text class="zyp-mt" x="{}" y="{}" text-anchor="{}">{}</text>)",
        {f1(px), f1(py), f1(lx), f1(base), anchor, xml_escape(label)});
  }
  return body;
}

}  // namespace zy::fig
