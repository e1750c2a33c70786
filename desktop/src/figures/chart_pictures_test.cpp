// Every chart kind drawn into a figure document and rendered through librsvg, the
// library the desktop draws figure images with. The pictures stay under the build
// folder (desktop/chart-pictures/) for a person to look at; their texts stay inside the
// image and off the plot frame.
#include <gtest/gtest.h>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "figures/chart.h"
#include "figures/context.h"
#include "figures/figure_text_check.h"
#include "figures/kit.h"

namespace zy::fig {
namespace {

// The name serves as the PNG's file name and as the label in failure messages, so two samples
// sharing one would overwrite each other's picture.
struct Sample {
  std::string name;
  FigureDraft draft;
};

// Builds the drafts by hand from fixed numbers, without a model or a solve, so a failure here
// points at the drawing and not at the planning. The data is chosen to reach edge cases: gaps,
// missing values, zeros and negative numbers.
std::vector<Sample> samples() {
  std::vector<Sample> out;

  LinePlot sweep;
  sweep.x_min = 0.05;
  sweep.x_max = 0.5;
  sweep.x_title = "Interplanar spacing d (nm)";
  sweep.y_title = "Bragg angle (deg)";
  sweep.note = "theta = 21.68 deg;  two_theta = 43.36 deg";
  LineSeries theta{"theta", {}}, two{"two theta", {}};
  for (int i = 0; i <= 40; ++i) {
    double d = 0.05 + 0.45 * i / 40.0;
    // The sine of the angle. It exceeds 1 for the first three spacings (1.063 at d = 0.0725),
    // where asin would give NaN, so those points are left absent; the curve begins at d = 0.08375,
    // where the sine is 0.921.
    double s = 0.1542 / (2 * d);
    PlotPoint p = s <= 1 ? point(d, std::asin(s) * 180 / M_PI) : PlotPoint{};
    theta.points.push_back(p);
    // Follows theta's gaps, so both series keep one entry per step of d.
    two.points.push_back(p.present ? point(d, 2 * p.y) : PlotPoint{});
  }
  sweep.series = {theta, two};
  // Lies on the theta curve: 0.1542 / (2 × 0.2087) = 0.3694, whose arcsine is 21.68 degrees.
  sweep.marker = point(0.2087, 21.68);
  sweep.marker_label = "your input: 21.68";
  out.push_back({"line-plot", {"Bragg angle against spacing", draw_line_plot(sweep), "A sweep of d."}});

  LinePlot bands;
  bands.x_min = 0;
  bands.x_max = 2;
  bands.x_title = "Carbon content (wt%)";
  bands.y_title = "Fraction of ferrite";
  LineSeries f{"ferrite", {}};
  for (int i = 0; i <= 20; ++i) {
    double c = i * 0.1;
    // The band's name changes between c = 0.7 and c = 0.8. The fraction is 0.079 at 0.7 and would
    // be -0.053 at 0.8, hence the clamp to zero.
    bands.shade.push_back({c, c < 0.76 ? std::optional<std::string>("hypoeutectoid")
                                       : std::optional<std::string>("hypereutectoid")});
    f.points.push_back(point(c, std::max(0.0, 1 - c / 0.76)));
  }
  bands.series = {f};
  out.push_back({"line-plot-bands", {"Ferrite fraction", draw_line_plot(bands), "Bands by region."}});

  LinePlot logs;
  logs.x_min = 300;
  logs.x_max = 1500;
  logs.x_title = "Temperature (K)";
  logs.y_title = "Diffusivity (m^2/s)";
  LineSeries dcurve{"D", {}};
  for (int i = 0; i <= 24; ++i) {
    double t = 300 + 50 * i;
    // Runs from about 4e-31 at 300 K to 1.6e-10 at 1500 K, some twenty powers of ten. No field set
    // here asks for a logarithmic axis, so that choice rests with draw_line_plot.
    dcurve.points.push_back(point(t, 2.3e-5 * std::exp(-148000 / (8.314 * t))));
  }
  logs.series = {dcurve};
  out.push_back({"line-plot-log", {"Diffusivity", draw_line_plot(logs), "A logarithmic axis."}});

  out.push_back({"bars",
                 {"Packing factor by structure",
                  draw_bars({"SC", "BCC", "FCC", "HCP"}, {{"APF", {0.5236, 0.6802, 0.7405, 0.7405}}}, {2}, "Structure",
                            "Atomic packing factor", "APF = 0.7405"),
                  "Highlighted bars."}});
  out.push_back({"bars-grouped",
                 {"Two series",
                  draw_bars({"Cu", "Ni", "Fe", "Al", "Ti"}, {{"yield", {70, 150, 250, 35, 880}}, {"tensile", {220, 480, 540, 90, 950}}},
                            {}, "Metal", "Strength (MPa)", ""),
                  "Grouped bars with a legend."}});
  out.push_back({"bars-negative",
                 {"Signed values", draw_bars({"a", "b", "c"}, {{"s", {-3.0, 4.0, 0.0}}}, {}, "", "Value", ""), "Negative bars."}});

  // Mixes both signs, a zero and a NaN cell.
  Matrix m = {{1, -0.5, 0.25}, {0.8, 0, -1}, {0.1, 0.6, NAN}};
  out.push_back({"heat-map", {"Heat map", draw_heat_map(m, {"row one", "row two", "row three"}, {"x", "y", "z"}, "3 x 3"),
                              "Cells by sign and size."}});

  // One value for each of the 2^3 input rows; the seventh is absent, neither 0 nor 1.
  std::vector<TruthColumn> columns = {{"out", {0.0, 1.0, 1.0, 0.0, 1.0, 0.0, std::nullopt, 1.0}}};
  out.push_back({"truth-table", {"Truth table", draw_truth_table({"a", "b", "c"}, columns, true, 5, "out = 0"), "Rows."}});
  out.push_back({"karnaugh-map",
                 {"Karnaugh map", draw_karnaugh_map({"a", "b", "c", "d"}, std::vector<std::optional<double>>(16, 1.0), true, 7, ""),
                  "Gray order."}});
  return out;
}

TEST(ChartPictures, EveryKindParsesAndDraws) {
  std::filesystem::path dir = std::filesystem::path(QUORLEN_DESKTOP_BINARY_DIR) / "chart-pictures";
  std::filesystem::create_directories(dir);
  for (auto& s : samples()) {
    std::vector<Figure> figures;
    // The list starts empty for each sample, so a size of one shows that this draft became a
    // figure, and makes figures[0] valid below.
    wrap_svg(" Your inputs: d = 0.2087 nm.", "sample", figures, s.draft);
    ASSERT_EQ(figures.size(), 1u);
    const std::string& svg = figures[0].svg;
    std::string faults = text_check::text_faults(svg);
    EXPECT_TRUE(faults.empty()) << s.name << faults;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    ASSERT_NE(handle, nullptr) << s.name << ": " << (error ? error->message : "");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1040, 680);
    cairo_t* cr = cairo_create(surface);
    // Opaque white is 0xFFFFFFFF in ARGB32, the value the pixel count below compares against.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    RsvgRectangle viewport{0, 0, 1040, 680};
    EXPECT_TRUE(rsvg_handle_render_document(handle, cr, &viewport, &error)) << s.name;
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    // Something other than the white background was drawn.
    const unsigned char* px = cairo_image_surface_get_data(surface);
    // The stride is in bytes and may exceed the row's width, so it is added to the byte pointer
    // before the cast to 32-bit pixels.
    int stride = cairo_image_surface_get_stride(surface);
    size_t inked = 0;
    for (int y = 0; y < 680; ++y)
      for (int x = 0; x < 1040; ++x)
        if (reinterpret_cast<const uint32_t*>(px + y * stride)[x] != 0xFFFFFFFFu) ++inked;
    // Out of 707,200 pixels, under one percent.
    EXPECT_GT(inked, 5000u) << s.name;
    EXPECT_EQ(cairo_surface_write_to_png(surface, (dir / (s.name + ".png")).c_str()), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
  }
}

}  // namespace
}  // namespace zy::fig
