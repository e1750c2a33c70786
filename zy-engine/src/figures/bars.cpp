#include <algorithm>
#include <cmath>
#include <limits>

#include "figures/chart.h"
#include "figures/text.h"
#include "num/number_text.h"

namespace zy::fig {

namespace {

// Bar value texts: 13 units, their digits 9.5 tall and without descent, kept 4 clear of
// the frame's lines; so a baseline no higher than 58 and no lower than 274.
constexpr double kValueSize = 13, kValueMargin = 4, kLowestValueTop = 58;

}  // namespace

std::string draw_bars(const std::vector<std::string>& categories, const std::vector<BarSeries>& series,
                      const std::vector<size_t>& highlights, std::string_view x_title, std::string_view y_title,
                      std::string_view note) {
  std::string body;
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  bool any = false;
  for (const auto& s : series)
    for (const auto& v : s.values) {
      if (!v) continue;
      any = true;
      if (std::isnan(*v)) continue;
      lo = std::min(lo, *v);
      hi = std::max(hi, *v);
    }
  if (categories.empty() || !any) return body;

  PlotAxis axis;
  if (lo > 0 && hi / lo > 10000) {
    axis = y_axis(lo / 1.3, hi * 1.3, true);
  } else {
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
    if (!(hi > lo) || !std::isfinite(hi - lo)) {
      double d = lo == 0 ? 1 : 0.1 * std::fabs(lo);
      lo -= d;
      hi += d;
    }
    double w = hi - lo;
    axis = y_axis(lo - 0.06 * w, hi + 0.06 * w);
  }
  draw_axes(body, std::nullopt, axis, x_title, y_title, note);

  size_t n = categories.size();
  double count = series.empty() ? 1.0 : static_cast<double>(series.size());
  double slot = 408.0 / static_cast<double>(n);
  double pitch = std::min(0.78 * slot / count, 60.0);
  double width = std::max(pitch - 1, 1.0);
  double base = axis.log_scale ? 278.0 : pixel_of(axis, 0);
  size_t stride = std::max<size_t>(1, (n + 13) / 14);
  size_t limit = n < 9 ? 12 : 6;
  bool texts = count * static_cast<double>(n) <= 16;
  bool by_series = series.size() >= 2 || highlights.empty();

  for (size_t i = 0; i < n; ++i) {
    double cx = 96 + (static_cast<double>(i) + 0.5) * slot;
    for (size_t k = 0; k < series.size(); ++k) {
      const auto& vals = series[k].values;
      if (i >= vals.size() || !vals[i]) continue;
      double v = *vals[i];
      if (axis.log_scale && !(v > 0)) continue;
      double start = cx - count * pitch / 2 + static_cast<double>(k) * pitch;
      double py = pixel_of(axis, v);
      double top = std::min(py, base);
      double h = std::fabs(py - base);
      std::string_view cls = by_series ? bar_class(k)
                             : std::find(highlights.begin(), highlights.end(), i) != highlights.end() ? "zyp-b"
                                                                                                      : "zyp-b4";
      put(body, R"(<rect class="{}" x="{}" y="{}" width="{}" height="{}"/>)",
          {cls, f1(start), f1(top), f1(width), f1(std::max(h, 0.5))});
      if (texts) {
        // Above the bar, or below one that hangs down; where that would reach the frame,
        // the text moves into the bar's end instead, off the frame's lines.
        std::string text = num::format_sig(v, 4);
        double ty = (v >= 0 || axis.log_scale) ? top - 4 : top + h + 13;
        ty = std::clamp(ty, kLowestValueTop, kPlotBottom - kValueMargin);
        double half = text_width(text, Face::SansBold, kValueSize) / 2;
        double tx = std::clamp(start + pitch / 2, kPlotLeft + kValueMargin + half, kPlotRight - kValueMargin - half);
        put(body, R"(<text class="zyp-bt" x="{}" y="{}" text-anchor="middle">{}</text>)",
            {f1(tx), f1(ty), xml_escape(text)});
      }
    }
    if (i % stride == 0)
      put(body, R"(<text class="zyp-t" x="{}" y="298" text-anchor="middle">{}</text>)",
          {f1(cx), xml_escape(shorten_text(categories[i], limit))});
  }
  if (series.size() >= 2) {
    std::vector<LegendEntry> entries;
    for (size_t k = 0; k < series.size(); ++k) entries.push_back({series[k].name, bar_class(k)});
    draw_legend(body, entries);
  }
  return body;
}

std::optional<Matrix> matrix_from_json(const json::Value& value) {
  if (!value.is_array()) return std::nullopt;
  const auto& rows = value.items();
  if (rows.empty() || rows.size() > 40) return std::nullopt;
  Matrix m;
  m.reserve(rows.size());
  size_t columns = 0;
  for (const auto& row : rows) {
    if (!row.is_array()) return std::nullopt;
    std::vector<double> r;
    for (const auto& cell : row.items()) {
      if (!cell.is_number()) return std::nullopt;
      double x = cell.as_double();
      if (!std::isfinite(x)) return std::nullopt;
      r.push_back(x);
    }
    if (m.empty()) columns = r.size();
    if (r.size() != columns || columns < 1 || columns > 40) return std::nullopt;
    m.push_back(std::move(r));
  }
  return m;
}

std::string draw_heat_map(const Matrix& rows, const std::vector<std::string>& row_labels,
                          const std::vector<std::string>& column_labels, std::string_view note) {
  std::string body;
  draw_corner_note(body, note);
  if (rows.empty()) return body;
  double c = static_cast<double>(rows.front().size()), r = static_cast<double>(rows.size());
  double f = std::min({394 / c, 254 / r, 70.0});
  double u = 110 + (394 - f * c) / 2;
  double cell_size = std::clamp(f * 0.32, 8.0, 14.0);
  double label_size = std::clamp(f * 0.6, 8.0, 12.0);
  double g = 0;
  for (const auto& row : rows)
    for (double v : row)
      if (std::isfinite(v)) g = std::max(g, std::fabs(v));
  bool texts = r * c <= 144;
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = 0; j < rows[i].size(); ++j) {
      double v = rows[i][j];
      double x = u + static_cast<double>(j) * f, y = 52 + static_cast<double>(i) * f;
      if (!std::isfinite(v)) {
        put(body, R"(<rect class="zyp-f" x="{}" y="{}" width="{}" height="{}"/>)", {f1(x), f1(y), f1(f), f1(f)});
        continue;
      }
      double opacity = g > 0 ? std::fabs(v) * 0.78 / g + 0.12 : 0.12;
      put(body, R"(<rect class="{}" x="{}" y="{}" width="{}" height="{}" fill-opacity="{}"/>)",
          {v < 0 ? "zyp-hn" : "zyp-hp", f1(x), f1(y), f1(f - 1), f1(f - 1), f2(opacity)});
      if (texts)
        put(body, R"(<text class="zyp-ht" x="{}" y="{}" text-anchor="middle" font-size="{}">{}</text>)",
            {f1(x + f / 2), f1(y + f / 2 + 0.35 * cell_size), f0(cell_size), xml_escape(num::format_sig(v, 3))});
    }
  }
  if (!row_labels.empty()) {
    size_t stride = std::max<size_t>(1, (rows.size() + 15) / 16);
    for (size_t k = 0; k < row_labels.size(); k += stride)
      put(body, R"(<text class="zyp-lt" x="{}" y="{}" text-anchor="end" font-size="{}">{}</text>)",
          {f1(u - 5), f1(52 + (static_cast<double>(k) + 0.5) * f + 4), f0(label_size),
           xml_escape(shorten_text(row_labels[k], 10))});
  }
  if (!column_labels.empty()) {
    size_t columns = rows.front().size();
    size_t stride = std::max<size_t>(1, (columns + 15) / 16);
    double keep = std::clamp(std::floor(f * static_cast<double>(stride) / 7.5), 2.0, 8.0);
    for (size_t k = 0; k < column_labels.size(); k += stride)
      put(body, R"(<text class="zyp-lt" x="{}" y="{}" text-anchor="middle" font-size="{}">{}</text>)",
          {f1(u + (static_cast<double>(k) + 0.5) * f), f1(52 + r * f + 15), f0(label_size),
           xml_escape(shorten_text_start(column_labels[k], static_cast<size_t>(keep)))});
  }
  return body;
}

}  // namespace zy::fig
