#include <algorithm>
#include <cmath>
#include <limits>

#include "figures/chart.h"
#include "figures/text.h"
#include "num/number_text.h"

namespace zy::fig {

namespace {

// Bar value texts: 13 units, their digits 9.5 tall and without descent, kept 4 clear of
// the frame's lines (1 wide) and of the bar's end; so a baseline no higher than 58 and no
// lower than 274.
constexpr double kValueSize = 13, kValueMargin = 4, kDigitHeight = 9.5;
constexpr double kHighestValueBase = kPlotTop + 0.5 + kValueMargin + kDigitHeight;  // 58
constexpr double kLowestValueBase = kPlotBottom - kValueMargin;                       // 274
// What a value text takes between its bar's end and the frame's line: above a bar, 4 to
// the baseline, the digits and 4.5 to the line's middle; below a hanging bar, 13 to the
// baseline and 4.
constexpr double kRoomAbove = 4 + kDigitHeight + kValueMargin + 0.5, kRoomBelow = 13 + kValueMargin;

// Whether a bar's value text can stand beyond the bar's end (above it, below a hanging
// one) and stay off the frame's lines. A text within the bar would stand on the bar's own
// colour, too faint to read on the highlighted one; so the axis makes room instead.
bool fits_beyond(bool hangs, double top, double h) {
  constexpr double kSlack = 1e-9;
  const double beyond = hangs ? top + h + 13 : top - 4;
  return hangs ? beyond <= kLowestValueBase + kSlack : beyond >= kHighestValueBase - kSlack;
}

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

  size_t n = categories.size();
  double count = series.empty() ? 1.0 : static_cast<double>(series.size());
  double slot = 408.0 / static_cast<double>(n);
  double pitch = std::min(0.78 * slot / count, 60.0);
  double width = std::max(pitch - 1, 1.0);
  size_t stride = std::max<size_t>(1, (n + 13) / 14);
  size_t limit = n < 9 ? 12 : 6;
  bool texts = count * static_cast<double>(n) <= 16;
  bool by_series = series.size() >= 2 || highlights.empty();

  bool log_axis = lo > 0 && hi / lo > 10000;
  double smallest = lo, largest = hi;
  if (!log_axis) {
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
    if (!(hi > lo) || !std::isfinite(hi - lo)) {
      double d = lo == 0 ? 1 : 0.1 * std::fabs(lo);
      lo -= d;
      hi += d;
    }
  }
  // The value axis with room above the largest bar and below the lowest: 6 % of the
  // values' span (a factor of 1.3 on a logarithmic axis), or as much as a value text needs.
  bool room_above = false, room_below = false;
  auto value_axis = [&] {
    const double ft = kRoomAbove / 234, fb = kRoomBelow / 234;
    if (log_axis) {
      double l = std::log10(smallest / 1.3), m = std::log10(largest);
      // The largest bar ends ft of the axis below its top.
      double top = room_above ? std::pow(10.0, (m - ft * l) / (1 - ft)) : largest * 1.3;
      return y_axis(smallest / 1.3, top, true);
    }
    double above = 0.06, below = 0.06;
    if (room_above && room_below) {
      above = ft / (1 - ft - fb);
      below = fb / (1 - ft - fb);
    } else if (room_above) {
      above = ft * (1 + below) / (1 - ft);
    } else if (room_below) {
      below = fb * (1 + above) / (1 - fb);
    }
    double w = hi - lo;
    return y_axis(lo - below * w, hi + above * w);
  };
  PlotAxis axis = value_axis();
  auto bar_at = [&](double v) {
    double base = axis.log_scale ? 278.0 : pixel_of(axis, 0);
    double py = pixel_of(axis, v);
    return std::pair{std::min(py, base), std::fabs(py - base)};
  };

  // A value text with no place on this axis gets room beyond the axis' end it stands at;
  // the room on one end shortens every bar, so the other end is looked at again.
  for (int pass = 0; texts && pass < 2; ++pass) {
    bool more = false;
    for (const auto& s : series)
      for (size_t i = 0; i < n && i < s.values.size(); ++i) {
        if (!s.values[i] || std::isnan(*s.values[i]) || (axis.log_scale && !(*s.values[i] > 0))) continue;
        double v = *s.values[i];
        auto [top, h] = bar_at(v);
        bool hangs = v < 0 && !axis.log_scale;
        if (fits_beyond(hangs, top, h)) continue;
        bool& room = hangs ? room_below : room_above;
        more = more || !room;
        room = true;
      }
    if (!more) break;
    axis = value_axis();
  }
  draw_axes(body, std::nullopt, axis, x_title, y_title, note);

  for (size_t i = 0; i < n; ++i) {
    double cx = 96 + (static_cast<double>(i) + 0.5) * slot;
    for (size_t k = 0; k < series.size(); ++k) {
      const auto& vals = series[k].values;
      if (i >= vals.size() || !vals[i]) continue;
      double v = *vals[i];
      if (axis.log_scale && !(v > 0)) continue;
      double start = cx - count * pitch / 2 + static_cast<double>(k) * pitch;
      auto [top, h] = bar_at(v);
      std::string_view cls = by_series ? bar_class(k)
                             : std::find(highlights.begin(), highlights.end(), i) != highlights.end() ? "zyp-b"
                                                                                                      : "zyp-b4";
      put(body, R"(<rect class="{}" x="{}" y="{}" width="{}" height="{}"/>)",
          {cls, f1(start), f1(top), f1(width), f1(std::max(h, 0.5))});
      if (texts) {
        // Above the bar, or below one that hangs down; the axis has room for it.
        std::string text = num::format_sig(v, 4);
        double half = text_width(text, Face::SansBold, kValueSize) / 2;
        bool hangs = v < 0 && !axis.log_scale;
        double ty = hangs ? top + h + 13 : top - 4;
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
