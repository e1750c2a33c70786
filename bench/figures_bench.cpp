// The cost of an answer's figures: one planned figure drawn into an image for the window,
// and a worked example's figures planned and drawn as the compute thread does after its
// solve (the planner starting from the cached answer).
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "compute/answer_figures.h"
#include "compute/figure_image.h"
#include "compute/request_bridge.h"
#include "data/capability_form.h"
#include "data/catalog.h"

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

}  // namespace
