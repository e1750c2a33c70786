// The cost of an answer's figures: one planned figure drawn into an image for the window,
// and a worked example's figures planned and drawn as the compute thread does after its
// solve (the planner starting from the cached answer).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "compute/answer_figures.h"
#include "compute/figure_image.h"
#include "compute/request_bridge.h"
#include "data/capability_form.h"
#include "data/catalog.h"
#include "figures/chart.h"

namespace {

constexpr const char* kKey = "allowed_reflections_cubic";

void BM_RasterizeFigureForTheWindow(benchmark::State& state) {
  const qd::ModelEntry& entry = qd::model_table()[0];
  auto [result, request] = qd::run_request(entry, *qd::capability_form(kKey));
  std::vector<qd::FigureItem> items = qd::draw_answer_figures(entry.model, request, false, 1.0f);
  const std::string svg = items.at(0).svg;
  const bool dark = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(qd::rasterize_figure(svg, dark, 2.0f));
}
BENCHMARK(BM_RasterizeFigureForTheWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every compute thread is new, and librsvg's text layout keeps its font map per thread:
// the first figure drawn on a thread pays for setting that map up.
void BM_RasterizeFigureOnAFreshThread(benchmark::State& state) {
  const qd::ModelEntry& entry = qd::model_table()[0];
  auto [result, request] = qd::run_request(entry, *qd::capability_form(kKey));
  const std::string svg = qd::draw_answer_figures(entry.model, request, false, 1.0f).at(0).svg;
  for (auto _ : state) {
    std::thread([&] { benchmark::DoNotOptimize(qd::rasterize_figure(svg, true, 2.0f)); }).join();
  }
}
BENCHMARK(BM_RasterizeFigureOnAFreshThread)->Unit(benchmark::kMillisecond);

void BM_WorkedExampleWithFigures(benchmark::State& state) {
  const qd::ModelEntry& entry = qd::model_table()[0];
  const qd::CapabilityForm form = *qd::capability_form(kKey);
  for (auto _ : state) {
    auto [result, request] = qd::run_request(entry, form);
    benchmark::DoNotOptimize(qd::draw_answer_figures(entry.model, request, true, 2.0f));
  }
}
BENCHMARK(BM_WorkedExampleWithFigures)->Unit(benchmark::kMillisecond);

// Every worked example's figures as the compute thread plans them after its solve (the
// figure array's SVG texts, not yet drawn into images): the slowest capability, by name,
// and its time against the planner's 250 ms, with the mean over all of them.
void BM_EveryWorkedExampleFigures(benchmark::State& state) {
  const qd::ModelEntry& entry = qd::model_table()[0];
  std::vector<std::string> keys;
  for (const auto& [key, cap] : qd::catalog_for(0).caps) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  std::vector<qd::CapabilityForm> forms;
  for (const auto& key : keys) forms.push_back(*qd::capability_form(key));
  double slowest = 0, total = 0;
  std::string slowest_key;
  for (auto _ : state) {
    for (size_t i = 0; i < keys.size(); ++i) {
      auto [result, request] = qd::run_request(entry, forms[i]);
      auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(qd::figure_array_text(entry.model(), request));
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      total += ms;
      if (ms > slowest) {
        slowest = ms;
        slowest_key = keys[i];
      }
    }
  }
  state.counters["slowest_ms"] = slowest;
  state.counters["mean_ms"] = total / static_cast<double>(keys.size() * state.iterations());
  state.SetLabel("slowest: " + slowest_key);
}
BENCHMARK(BM_EveryWorkedExampleFigures)->Unit(benchmark::kMillisecond);

// The chart kit's bodies alone: axes whose long tick labels are measured and thinned, a
// long corner note, and bars whose value texts are kept inside the frame.
void BM_DrawChartBodies(benchmark::State& state) {
  zy::fig::LinePlot plot;
  plot.x_min = 3e10;
  plot.x_max = 1.7e11;
  plot.x_title = "Young's modulus of the matrix phase at room temperature (Pa)";
  plot.y_title = "Thermal stress in MPa";
  plot.note = "volume_change_percent = -0.4933;  V_atom_bcc_nm3 = 0.01226";
  plot.series.push_back({"s", {}});
  for (int i = 0; i <= 40; ++i) plot.series[0].points.push_back(zy::fig::point(3e10 + 3.5e9 * i, -1e-9 * (3e10 + 3.5e9 * i)));
  std::vector<std::optional<double>> values;
  std::vector<std::string> categories;
  for (int i = 0; i < 8; ++i) {
    categories.push_back("c" + std::to_string(i));
    values.emplace_back(i % 2 ? -123456.0 * i : 0.7405 * i);
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(zy::fig::draw_line_plot(plot));
    benchmark::DoNotOptimize(zy::fig::draw_bars(categories, {{"v", values}}, {}, "Entry", "Value", plot.note));
  }
}
BENCHMARK(BM_DrawChartBodies)->Unit(benchmark::kMicrosecond);

// A marker label the plotted lines leave no room for in the plot area: four zigzag series
// of 41 points each, so every place in the plot area is tried before the strip above it.
void BM_MarkerLabelWithNoRoomInThePlot(benchmark::State& state) {
  zy::fig::LinePlot plot;
  plot.x_min = 0;
  plot.x_max = 10;
  for (int k = 0; k < 4; ++k) {
    plot.series.push_back({"s" + std::to_string(k), {}});
    for (int i = 0; i <= 40; ++i) plot.series[k].points.push_back(zy::fig::point(i / 4.0, (i + k) % 8 < 4 ? (i + k) % 4 : 4 - (i + k) % 4));
  }
  plot.marker = zy::fig::point(5, plot.series[0].points[20].y);
  plot.marker_label = "F_over_f = 4 at h = 1";
  for (auto _ : state) benchmark::DoNotOptimize(zy::fig::draw_line_plot(plot));
}
BENCHMARK(BM_MarkerLabelWithNoRoomInThePlot)->Unit(benchmark::kMicrosecond);

// Two series alike and a third apart, 201 points each (a sweep's two equal outputs): the
// second is found lying on the first all along, the third at its first point.
void BM_LinePlotWithTwoSeriesAlike(benchmark::State& state) {
  zy::fig::LinePlot plot;
  plot.x_min = 100;
  plot.x_max = 500;
  for (int k = 0; k < 3; ++k) {
    plot.series.push_back({"s" + std::to_string(k), {}});
    for (int i = 0; i <= 200; ++i) {
      double t = 100 + 2 * i;
      plot.series[k].points.push_back(zy::fig::point(t, k < 2 ? 1.1 - 2.5e-4 * t * std::log(t) : 2.6e-5 * t));
    }
  }
  plot.marker = plot.series[0].points[100];
  plot.marker_label = "V_bi = 0.7738 at T = 300";
  plot.note = "V_bi = 0.7738 V; V_bi_approx = 0.7738 V";
  for (auto _ : state) benchmark::DoNotOptimize(zy::fig::draw_line_plot(plot));
}
BENCHMARK(BM_LinePlotWithTwoSeriesAlike)->Unit(benchmark::kMicrosecond);

// A 200-point polyline with far points, clipped before drawing.
void BM_ClipFarPolyline(benchmark::State& state) {
  std::string d;
  for (int i = 0; i < 200; ++i) d += (i ? " L" : "M") + std::to_string(i * 2.5) + "," + (i % 7 ? "150.5" : "1e308");
  for (auto _ : state) benchmark::DoNotOptimize(qd::clip_path_data(d));
}
BENCHMARK(BM_ClipFarPolyline)->Unit(benchmark::kMicrosecond);

}  // namespace
