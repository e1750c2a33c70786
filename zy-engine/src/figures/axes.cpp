#include <climits>
#include <cmath>

#include "figures/chart.h"
#include "figures/text.h"
#include "num/number_text.h"
#include "platform/unicode.h"

namespace zy::fig {

double pixel_of(const PlotAxis& axis, double v) {
  double t;
  if (axis.log_scale) {
    double lo = std::log10(axis.data_min);
    t = (std::log10(v) - lo) / (std::log10(axis.data_max) - lo);
  } else {
    t = (v - axis.data_min) / (axis.data_max - axis.data_min);
  }
  return axis.pixel_min + t * (axis.pixel_max - axis.pixel_min);
}

namespace {

int32_t saturate_i32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

std::vector<double> linear_ticks(double lo, double hi) {
  double span = hi - lo;
  if (!(std::isfinite(span) && span > 0)) return {lo};
  double raw = span / 5;
  double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double ratio = raw / magnitude;
  double factor = ratio < 1.5 ? 1 : ratio < 3 ? 2 : ratio < 7 ? 5 : 10;
  double step = magnitude * factor;
  double first = std::ceil(lo / step) * step;
  double tolerance = 1e-9 * step;
  double limit = hi + tolerance;
  std::vector<double> out;
  // Accumulated by repeated addition: the labels are defined by that sum.
  for (double v = first; v <= limit && out.size() < 12; v += step) out.push_back(std::fabs(v) < tolerance ? 0.0 : v);
  return out;
}

std::vector<double> log_ticks(double lo, double hi) {
  int64_t kmin = saturate_i32(std::ceil(std::log10(lo)));
  int64_t kmax = saturate_i32(std::floor(std::log10(hi)));
  if (kmax < kmin) return {std::sqrt(hi / lo) * lo};
  int64_t count = kmax - kmin + 1;
  if (count < 2) count = 1;
  int64_t stride = std::max<int64_t>(1, (count + 5) / 6);
  std::vector<double> out;
  for (int64_t k = kmin; k <= kmax; k += stride) out.push_back(std::pow(10.0, static_cast<double>(k)));
  return out;
}

}  // namespace

std::vector<double> plot_ticks(const PlotAxis& axis) {
  return axis.log_scale ? log_ticks(axis.data_min, axis.data_max) : linear_ticks(axis.data_min, axis.data_max);
}

void draw_corner_note(std::string& body, std::string_view note) {
  if (note.empty()) return;
  put(body, R"(<text class="zyp-mt" x="96" y="20">{}</text>)", {xml_escape(note)});
}

void draw_axes(std::string& body, const std::optional<PlotAxis>& x, const std::optional<PlotAxis>& y,
               std::string_view x_title, std::string_view y_title, std::string_view note) {
  if (x) {
    for (double v : plot_ticks(*x)) {
      std::string px = f1(pixel_of(*x, v));
      put(body,
          R"(<line class="zyp-g" x1="{}" y1="44" x2="{}" y2="278"/><text class="zyp-t" x="{}" y="298" text-anchor="middle">{}</text>)",
          {px, px, px, xml_escape(num::format_sig(v, 4))});
    }
  }
  if (y) {
    for (double v : plot_ticks(*y)) {
      double py = pixel_of(*y, v);
      std::string p = f1(py);
      put(body,
          R"(<line class="zyp-g" x1="96" y1="{}" x2="504" y2="{}"/><text class="zyp-t" x="90" y="{}" text-anchor="end">{}</text>)",
          {p, p, f1(py + 5), xml_escape(num::format_sig(v, 4))});
    }
  }
  body += R"(<rect class="zyp-f" x="96" y="44" width="408" height="234"/>)";
  if (!x_title.empty())
    put(body, R"(<text class="zyp-l" x="300.0" y="326" text-anchor="middle">{}</text>)",
        {xml_escape(shorten_text(x_title, 62))});
  if (!y_title.empty())
    put(body, R"svg(<text class="zyp-l" transform="translate(16,161.0) rotate(-90)" text-anchor="middle">{}</text>)svg",
        {xml_escape(shorten_text(y_title, 34))});
  draw_corner_note(body, note);
}

namespace {
constexpr std::string_view kLine[] = {"zyp-c", "zyp-c2", "zyp-c3", "zyp-c4"};
constexpr std::string_view kPoint[] = {"zyp-d", "zyp-d2", "zyp-d3", "zyp-d4"};
constexpr std::string_view kBar[] = {"zyp-b", "zyp-b2", "zyp-b3", "zyp-b4"};
constexpr std::string_view kBand[] = {"zyp-s", "zyp-s2", "zyp-s3", "zyp-s4"};
}  // namespace

std::string_view line_class(size_t i) { return kLine[i % 4]; }
std::string_view point_class(size_t i) { return kPoint[i % 4]; }
std::string_view bar_class(size_t i) { return kBar[i % 4]; }
std::string_view band_class(size_t i) { return kBand[i % 4]; }

std::string series_path_data(const std::vector<PlotPoint>& points, const PlotAxis& x, const PlotAxis& y) {
  std::string d;
  bool pen_down = false;
  double prev_y = 0, prev_py = 0;
  for (const auto& p : points) {
    if (!p.present || (x.log_scale && !(p.x > 0)) || (y.log_scale && !(p.y > 0))) {
      pen_down = false;
      continue;
    }
    double px = pixel_of(x, p.x), py = pixel_of(y, p.y);
    if (!std::isfinite(px) || !std::isfinite(py)) {
      pen_down = false;
      continue;
    }
    const char* cmd = "M";
    if (pen_down && !(prev_y * p.y < 0 && std::fabs(py - prev_py) > 140.4)) cmd = "L";
    put(d, "{}{},{} ", {cmd, f1(px), f1(py)});
    pen_down = true;
    prev_y = p.y;
    prev_py = py;
  }
  while (!d.empty() && d.back() == ' ') d.pop_back();
  return d;
}

void draw_legend(std::string& body, const std::vector<LegendEntry>& entries) {
  double x = 504;
  int drawn = 0;
  for (size_t i = entries.size(); i-- > 0 && drawn < 4;) {
    const auto& e = entries[i];
    if (e.name.empty()) continue;
    std::string name = shorten_text(e.name, 22);
    x -= 7.0 * static_cast<double>(uni::char_count(name)) + 22;
    put(body, R"(<rect class="{}" x="{}" y="28" width="12" height="10"/><text class="zyp-lt" x="{}" y="37">{}</text>)",
        {e.cls, f1(x), f1(x + 16), xml_escape(name)});
    ++drawn;
  }
}

}  // namespace zy::fig
