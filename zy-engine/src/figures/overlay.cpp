#include <algorithm>
#include <cmath>
#include <string>

#include "figures/chart.h"
#include "figures/text.h"

namespace zy::fig {

namespace {

using Runs = std::vector<std::vector<std::pair<double, double>>>;

// Two lines this close in the figure's units draw as one.
constexpr double kSamePixel = 1;
// Along the hidden line, the points looked at are at most this far apart.
constexpr double kSampleStep = 2;
// The dash pattern: 6 long, round caps adding half the stroke at each end, and a slot of
// 14 per series dashed over one.
constexpr double kDash = 6, kSlot = 14;

struct Piece {
  double x1, y1, x2, y2;
};

double distance_to_piece(const Piece& p, double x, double y) {
  double dx = p.x2 - p.x1, dy = p.y2 - p.y1, length = dx * dx + dy * dy;
  double t = length > 0 ? std::clamp(((x - p.x1) * dx + (y - p.y1) * dy) / length, 0.0, 1.0) : 0.0;
  return std::hypot(x - (p.x1 + t * dx), y - (p.y1 + t * dy));
}

std::vector<Piece> pieces_of(const Runs& runs) {
  std::vector<Piece> out;
  for (const auto& run : runs) {
    if (run.size() == 1) out.push_back({run[0].first, run[0].second, run[0].first, run[0].second});
    for (size_t i = 1; i < run.size(); ++i) out.push_back({run[i - 1].first, run[i - 1].second, run[i].first, run[i].second});
  }
  return out;
}

bool in_plot(double x, double y) { return x >= kPlotLeft && x <= kPlotRight && y >= kPlotTop && y <= kPlotBottom; }

// Whether every point of `under` that shows in the plot area lies within a pixel of the
// line `over` draws; not when none of it shows. The piece of `over` that held the last
// point is tried first: walking along two lines that coincide, it mostly holds the next.
bool hidden_under(const Runs& under, const std::vector<Piece>& over) {
  if (over.empty()) return false;
  size_t last = 0, seen = 0;
  auto near = [&](double x, double y) {
    if (!in_plot(x, y)) return true;
    ++seen;
    if (distance_to_piece(over[last], x, y) <= kSamePixel) return true;
    for (size_t k = 0; k < over.size(); ++k) {
      const Piece& p = over[k];
      if (std::min(p.x1, p.x2) - kSamePixel > x || std::max(p.x1, p.x2) + kSamePixel < x ||
          std::min(p.y1, p.y2) - kSamePixel > y || std::max(p.y1, p.y2) + kSamePixel < y)
        continue;
      if (distance_to_piece(p, x, y) <= kSamePixel) {
        last = k;
        return true;
      }
    }
    return false;
  };
  for (const auto& run : under) {
    if (!near(run[0].first, run[0].second)) return false;
    for (size_t i = 1; i < run.size(); ++i) {
      auto [x1, y1] = run[i - 1];
      auto [x2, y2] = run[i];
      // Only the part within the plot area shows (a line leaving it may reach far out).
      double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
      auto keep = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return true;
      };
      if (!(keep(-dx, x1 - kPlotLeft) && keep(dx, kPlotRight - x1) && keep(-dy, y1 - kPlotTop) &&
            keep(dy, kPlotBottom - y1)) ||
          !(t0 <= t1))
        continue;
      double steps = std::max(1.0, std::ceil((t1 - t0) * std::hypot(dx, dy) / kSampleStep));
      for (double s = 0; s <= steps; ++s) {
        double t = t0 + (t1 - t0) * s / steps;
        if (!near(x1 + t * dx, y1 + t * dy)) return false;
      }
    }
  }
  return seen > 0;
}

}  // namespace

std::vector<Overlay> series_overlays(const std::vector<std::vector<PlotPoint>>& series, const PlotAxis& x,
                                     const PlotAxis& y) {
  std::vector<Overlay> out(series.size());
  if (series.size() < 2) return out;
  std::vector<Runs> runs;
  std::vector<std::vector<Piece>> pieces;
  for (const auto& points : series) {
    runs.push_back(series_runs(points, x, y));
    pieces.push_back(pieces_of(runs.back()));
  }
  for (size_t i = 1; i < series.size(); ++i)
    for (size_t j = 0; j < i; ++j) {
      if (!hidden_under(runs[j], pieces[i])) continue;
      // Dashed over a series that is itself dashed: both take turns over the solid one.
      out[i].over = out[j].over ? out[j].over : j;
      out[i].rank = out[*out[i].over].count++;
      break;
    }
  for (Overlay& o : out)
    if (o.over) o.count = out[*o.over].count;
  for (Overlay& o : out)
    if (!o.over) o.count = 0;
  return out;
}

std::string dash_attributes(const Overlay& overlay) {
  if (!overlay.over) return "";
  double count = static_cast<double>(std::max<size_t>(overlay.count, 1));
  std::string out;
  put(out, R"( stroke-dasharray="{} {}")", {f0(kDash), f0(kSlot * count - kDash)});
  if (overlay.rank > 0) put(out, R"( stroke-dashoffset="{}")", {f0(kSlot * (count - static_cast<double>(overlay.rank)))});
  return out;
}

}  // namespace zy::fig
