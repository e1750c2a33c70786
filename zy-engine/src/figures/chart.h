// The chart kit: a fixed plot area, axes with linear or logarithmic scales, ticks, series
// paths, legends, line plots, grouped bars and heat maps. Every drawer appends SVG
// elements to a body text that a figure document later wraps; none of them fails.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace zy::fig {

// The plot area: x from 96 to 504, y from 278 (bottom) up to 44.
inline constexpr double kPlotLeft = 96, kPlotRight = 504, kPlotTop = 44, kPlotBottom = 278;

struct PlotAxis {
  double data_min = 0;
  double data_max = 1;
  double pixel_min = 0;
  double pixel_max = 0;
  bool log_scale = false;
  // Only whole numbers are values of the axis (an order, a count): no tick between them.
  bool whole = false;
};

inline PlotAxis x_axis(double lo, double hi, bool log = false) { return {lo, hi, kPlotLeft, kPlotRight, log}; }
inline PlotAxis y_axis(double lo, double hi, bool log = false) { return {lo, hi, kPlotBottom, kPlotTop, log}; }

double pixel_of(const PlotAxis& axis, double v);
std::vector<double> plot_ticks(const PlotAxis& axis);
void draw_axes(std::string& body, const std::optional<PlotAxis>& x, const std::optional<PlotAxis>& y,
               std::string_view x_title, std::string_view y_title, std::string_view note);
void draw_corner_note(std::string& body, std::string_view note);

struct PlotPoint {
  bool present = false;
  double x = 0;
  double y = 0;
};
inline PlotPoint point(double x, double y) { return {true, x, y}; }

struct LegendEntry {
  std::string name;
  std::string_view cls;
  // For a series drawn dashed over an earlier one it coincides with: that series' class.
  // The swatch then shows the entry's colour in two stripes with this one between them.
  std::string_view under = {};
};

std::string series_path_data(const std::vector<PlotPoint>& points, const PlotAxis& x, const PlotAxis& y);
// The runs of pixel points series_path_data draws: the pen is lifted between two runs.
std::vector<std::vector<std::pair<double, double>>> series_runs(const std::vector<PlotPoint>& points, const PlotAxis& x,
                                                               const PlotAxis& y);
void draw_legend(std::string& body, const std::vector<LegendEntry>& entries);

// A series lying within a pixel of a later one wherever it shows in the plot area is
// hidden under it; the later one is then drawn dashed. For each series, the earlier one
// it is drawn dashed over, and how it is dashed.
struct Overlay {
  std::optional<size_t> over;   // the first earlier series this one hides
  size_t rank = 0, count = 0;   // its place among the series dashed over the same one
};
std::vector<Overlay> series_overlays(const std::vector<std::vector<PlotPoint>>& series, const PlotAxis& x,
                                     const PlotAxis& y);
// The dash attributes of a path drawn dashed by `overlay` (with a leading space), or
// nothing for a solid one: dashes 6 long, and the solid line showing between them;
// several series dashed over one take turns.
std::string dash_attributes(const Overlay& overlay);
// Where the legend of these entries begins on the left, above the plot area's right end;
// the image's right edge when it shows none.
double legend_left(const std::vector<LegendEntry>& entries);

struct LineSeries {
  std::string name;
  std::vector<PlotPoint> points;
  bool dots_only = false;  // measured points: dots, no line between them
};

struct ShadeSample {
  double x = 0;
  std::optional<std::string> label;
};

// The most characters of a line plot's marker label; a longer one is cut with "...".
inline constexpr size_t kMarkerLabelChars = 40;

struct LinePlot {
  std::vector<LineSeries> series;
  std::vector<ShadeSample> shade;
  double x_min = 0;
  double x_max = 1;
  std::string x_title;
  std::string y_title;
  PlotPoint marker;
  std::string marker_label;  // cut to kMarkerLabelChars characters
  std::string note;
  bool discrete_x = false;
  bool whole_x = false;  // x takes whole numbers only
  bool log_x = false;
  // A logarithmic y axis over whole decades whenever every value is positive.
  bool log_y = false;
};

std::string draw_line_plot(const LinePlot& plot);
// The axes draw_line_plot chooses: x always, y only when there is a value to plot.
std::pair<PlotAxis, std::optional<PlotAxis>> line_plot_axes(const LinePlot& plot);

struct BarSeries {
  std::string name;
  std::vector<std::optional<double>> values;
};

std::string draw_bars(const std::vector<std::string>& categories, const std::vector<BarSeries>& series,
                      const std::vector<size_t>& highlights, std::string_view x_title, std::string_view y_title,
                      std::string_view note);

using Matrix = std::vector<std::vector<double>>;
std::string draw_heat_map(const Matrix& rows, const std::vector<std::string>& row_labels,
                          const std::vector<std::string>& column_labels, std::string_view note);
std::optional<Matrix> matrix_from_json(const json::Value& value);

// The class of series, band or bar group i of a family: "zyp-c", "zyp-c2", "zyp-c3",
// "zyp-c4" for the family "c".
std::string_view line_class(size_t i);
std::string_view point_class(size_t i);
std::string_view bar_class(size_t i);
std::string_view band_class(size_t i);

}  // namespace zy::fig
