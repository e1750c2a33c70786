#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "figures/chart.h"
#include "figures/clearance.h"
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
  if (axis.log_scale) return log_ticks(axis.data_min, axis.data_max);
  std::vector<double> ticks = linear_ticks(axis.data_min, axis.data_max);
  if (!axis.whole) return ticks;
  std::erase_if(ticks, [](double v) { return v != std::round(v); });
  if (ticks.size() >= 2) return ticks;
  // A short run of whole numbers: a tick at each.
  const double first = std::ceil(axis.data_min), last = std::floor(axis.data_max);
  if (!(last - first < 12)) return ticks;
  ticks.clear();
  for (double v = first; v <= last; ++v) ticks.push_back(v);
  return ticks;
}

namespace {

// Text keeps this far from the image's edges and from the frame's lines.
constexpr double kImageWidth = 520, kTextMargin = 4;
constexpr double kTickSize = 14, kNoteSize = 15, kTitleSize = 15;
// The least room between two tick labels: two characters of the tick face.
constexpr double kTickGap = 2 * 0.6 * kTickSize;
// Below this a shrunk corner note is shortened instead.
constexpr double kSmallestNoteSize = 11;

// Whether an axis writes its whole numbers in groups of three digits: when one of them has
// five digits or more, so that "5 000" stands beside "15 000", never "5000".
bool groups_digits(const std::vector<double>& ticks, double scale) {
  for (double v : ticks) {
    const double a = std::fabs(v / scale);
    if (a >= 1e4 && a < 1e6 && a == std::floor(a)) return true;
  }
  return false;
}

// A tick's number as a textbook writes it: "20 000" for a whole number below a million
// (also "5 000" on an axis that groups), else "4.8 × 10⁸" (closed up to "4.8×10⁸" when that
// would not fit `room`).
std::string tick_text(double v, double room, bool axis_groups) {
  double a = std::fabs(v);
  if (a >= (axis_groups ? 1e3 : 1e4) && a < 1e6 && v == std::floor(v)) {
    std::string digits = std::to_string(static_cast<int64_t>(a));
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i && (digits.size() - i) % 3 == 0) grouped += ' ';
      grouped += digits[i];
    }
    return (v < 0 ? "−" : "") + grouped;
  }
  std::string t = textbook_number(v, 4);
  if (text_width(t, Face::Mono, kTickSize) <= room) return t;
  std::string closed;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] != ' ') closed += t[i];
  return closed;
}

struct TickLabel {
  double px;
  std::string text;
  double x = px;  // where the label is anchored
  std::string_view anchor = "middle";
  double left = 0, right = 0;
};

// Where the x tick labels stand, and which of them are written. A label is centred under
// its tick unless that would cut it at the image's edge; then it ends (or starts) just
// inside that edge, still under its tick. When neighbouring labels would stand closer than
// two characters' width, which reads as one crowded run of digits, only every k-th tick keeps
// its label, with the least k that parts them; every tick keeps its grid line.
std::vector<TickLabel> x_tick_labels(const PlotAxis& x, const std::vector<double>& ticks, double scale,
                                     size_t& stride) {
  std::vector<TickLabel> labels;
  const bool grouped = groups_digits(ticks, scale);
  for (double v : ticks) {
    TickLabel t{pixel_of(x, v), tick_text(v / scale, kImageWidth, grouped)};
    double w = text_width(t.text, Face::Mono, kTickSize);
    t.left = t.px - w / 2;
    t.right = t.px + w / 2;
    if (t.right > kImageWidth - kTextMargin) {
      t.anchor = "end";
      t.x = kImageWidth - kTextMargin;
      t.left = t.x - w;
      t.right = t.x;
    } else if (t.left < kTextMargin) {
      t.anchor = "start";
      t.x = kTextMargin;
      t.left = t.x;
      t.right = t.x + w;
    }
    labels.push_back(std::move(t));
  }
  auto parted = [&](size_t k) {
    for (size_t i = 0; i + k < labels.size(); i += k)
      if (labels[i].right + kTickGap > labels[i + k].left) return false;
    return true;
  };
  stride = 1;
  while (stride < labels.size() && !parted(stride)) ++stride;
  return labels;
}

// A linear axis whose ticks would all be written as powers of ten ("1.5 × 10⁻¹⁰",
// "2 × 10⁻¹⁰", ...) is labelled as a textbook does: the common power goes into the axis
// title, "Interplanar spacing (10⁻¹⁰ m)", and the ticks read 1, 1.5, 2. Nothing for an
// axis whose ticks read plainly.
std::optional<int> common_power(const PlotAxis& axis, const std::vector<double>& ticks) {
  if (axis.log_scale) return std::nullopt;
  double largest = 0;
  for (double v : ticks) largest = std::max(largest, std::fabs(v));
  if (!(largest > 0) || !std::isfinite(largest) || (largest >= 1e-3 && largest < 1e6)) return std::nullopt;
  return static_cast<int>(std::floor(std::log10(largest)));
}

// The title with the power of ten its ticks leave out: into its unit's brackets, else
// in brackets of its own.
std::string title_with_power(std::string_view title, int power) {
  const std::string factor = textbook_number(std::pow(10.0, power), 1);  // "10⁻¹⁰"
  if (title.empty()) return std::string(title);
  if (title.back() == ')') {
    const size_t open = title.rfind('(');
    if (open != std::string_view::npos)
      return std::string(title.substr(0, open + 1)) + factor + " " + std::string(title.substr(open + 1));
  }
  return std::string(title) + " (" + factor + ")";
}

}  // namespace

void draw_corner_note(std::string& body, std::string_view note) {
  if (note.empty()) return;
  // Beside the plot area's left edge; a note too wide for that moves left, then is drawn
  // smaller, and only below the smallest size is it shortened.
  const double room = kImageWidth - kTextMargin;
  double w = text_width(note, Face::Mono, kNoteSize);
  if (kPlotLeft + w <= room) {
    draw_backing(body, text_box(note, Face::Mono, kNoteSize, kPlotLeft, "start", 20));
    put(body, R"(<text class="zyp-mt" x="96" y="20">{}</text>)", {xml_escape(note)});
    return;
  }
  if (kTextMargin + w <= room) {
    draw_backing(body, text_box(note, Face::Mono, kNoteSize, room - w, "start", 20));
    put(body, R"(<text class="zyp-mt" x="{}" y="20">{}</text>)", {f1(room - w), xml_escape(note)});
    return;
  }
  double width = room - kTextMargin;
  double size = std::max(std::floor(kNoteSize * width / w), kSmallestNoteSize);
  std::string shown = shorten_to_width(note, Face::Mono, size, width);
  draw_backing(body, text_box(shown, Face::Mono, size, kTextMargin, "start", 20));
  // A style, not a font-size attribute: the class's own size would win over an attribute.
  put(body, R"(<text class="zyp-mt" x="{}" y="20" style="font-size:{}px">{}</text>)",
      {f1(kTextMargin), f0(size), xml_escape(shown)});
}

void draw_axes(std::string& body, const std::optional<PlotAxis>& x, const std::optional<PlotAxis>& y,
               std::string_view x_title, std::string_view y_title, std::string_view note) {
  std::string x_shown(x_title), y_shown(y_title);
  if (x) {
    const std::vector<double> ticks = plot_ticks(*x);
    const std::optional<int> power = common_power(*x, ticks);
    if (power) x_shown = title_with_power(x_title, *power);
    size_t stride = 1;
    std::vector<TickLabel> labels = x_tick_labels(*x, ticks, power ? std::pow(10.0, *power) : 1.0, stride);
    for (size_t i = 0; i < labels.size(); ++i) {
      std::string px = f1(labels[i].px);
      put(body, R"(<line class="zyp-g" x1="{}" y1="44" x2="{}" y2="278"/>)", {px, px});
      if (i % stride == 0)
        put(body, R"(<text class="zyp-t" x="{}" y="298" text-anchor="{}">{}</text>)",
            {f1(labels[i].x), labels[i].anchor, xml_escape(labels[i].text)});
    }
  }
  if (y) {
    const std::vector<double> ticks = plot_ticks(*y);
    const std::optional<int> power = common_power(*y, ticks);
    if (power) y_shown = title_with_power(y_title, *power);
    const double scale = power ? std::pow(10.0, *power) : 1.0;
    const bool grouped = groups_digits(ticks, scale);
    for (double v : ticks) {
      double py = pixel_of(*y, v);
      std::string p = f1(py);
      put(body,
          R"(<line class="zyp-g" x1="96" y1="{}" x2="504" y2="{}"/><text class="zyp-t" x="90" y="{}" text-anchor="end">{}</text>)",
          {p, p, f1(py + 5), xml_escape(tick_text(v / scale, 90 - kTextMargin, grouped))});
    }
  }
  x_title = x_shown;
  y_title = y_shown;
  body += R"(<rect class="zyp-f" x="96" y="44" width="408" height="234"/>)";
  if (!x_title.empty()) {
    // Centred under the plot area, moved left when it would reach the image's right edge.
    std::string t = shorten_to_width(shorten_text(x_title, 62), Face::SansBold, kTitleSize, kImageWidth - 2 * kTextMargin);
    double half = text_width(t, Face::SansBold, kTitleSize) / 2;
    double cx = std::min(300.0, kImageWidth - kTextMargin - half);
    put(body, R"(<text class="zyp-l" x="{}" y="326" text-anchor="middle">{}</text>)", {f1(cx), xml_escape(t)});
  }
  if (!y_title.empty())
    put(body, R"svg(<text class="zyp-l" transform="translate(16,161.0) rotate(-90)" text-anchor="middle">{}</text>)svg",
        {xml_escape(shorten_to_width(shorten_text(y_title, 34), Face::SansBold, kTitleSize, 2 * (161 - kTextMargin)))});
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

std::vector<std::vector<std::pair<double, double>>> series_runs(const std::vector<PlotPoint>& points, const PlotAxis& x,
                                                               const PlotAxis& y) {
  std::vector<std::vector<std::pair<double, double>>> runs;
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
    if (!pen_down || (prev_y * p.y < 0 && std::fabs(py - prev_py) > 140.4)) runs.emplace_back();
    runs.back().emplace_back(px, py);
    pen_down = true;
    prev_y = p.y;
    prev_py = py;
  }
  return runs;
}

std::string series_path_data(const std::vector<PlotPoint>& points, const PlotAxis& x, const PlotAxis& y) {
  std::string d;
  for (const auto& run : series_runs(points, x, y))
    for (size_t i = 0; i < run.size(); ++i) put(d, "{}{},{} ", {i == 0 ? "M" : "L", f1(run[i].first), f1(run[i].second)});
  while (!d.empty() && d.back() == ' ') d.pop_back();
  return d;
}

namespace {

// The entries the legend shows, last first, with the x of each one's swatch.
std::vector<std::pair<size_t, double>> legend_places(const std::vector<LegendEntry>& entries) {
  std::vector<std::pair<size_t, double>> out;
  double x = 504;
  for (size_t i = entries.size(); i-- > 0 && out.size() < 4;) {
    if (entries[i].name.empty()) continue;
    // 7 a character; before another entry, the name's measured width where its letters
    // are wider ("measured") and it would come within 3 of that entry's swatch.
    std::string name = shorten_text(entries[i].name, 22);
    double width = 7.0 * static_cast<double>(uni::char_count(name));
    if (!out.empty()) width = std::max(width, text_width(name, Face::Sans, 13) - 3);
    x -= width + 22;
    out.emplace_back(i, x);
  }
  return out;
}

}  // namespace

void draw_legend(std::string& body, const std::vector<LegendEntry>& entries) {
  for (const auto& [i, x] : legend_places(entries)) {
    const LegendEntry& e = entries[i];
    if (e.under.empty()) {
      put(body, R"(<rect class="{}" x="{}" y="28" width="12" height="10"/>)", {e.cls, f1(x)});
    } else {
      // Striped like the dashed line it stands for over the line it hides.
      put(body,
          R"(<rect class="{}" x="{}" y="28" width="4" height="10"/><rect class="{}" x="{}" y="28" width="4" height="10"/><rect class="{}" x="{}" y="28" width="4" height="10"/>)",
          {e.cls, f1(x), e.under, f1(x + 4), e.cls, f1(x + 8)});
    }
    put(body, R"(<text class="zyp-lt" x="{}" y="37">{}</text>)", {f1(x + 16), xml_escape(shorten_text(e.name, 22))});
  }
}

double legend_left(const std::vector<LegendEntry>& entries) {
  auto places = legend_places(entries);
  return places.empty() ? kImageWidth : places.back().second;
}

}  // namespace zy::fig
