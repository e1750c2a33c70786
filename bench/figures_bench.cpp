// Planning the figures of every worked example of the built-in model: the planner's
// whole budget (solves, steps, 250 ms) is spent here, so the median must sit well
// inside it.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/solve.h"
#include "figures/plan.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/catalog_examples.h"
#include "platform/json.h"

namespace {

using namespace zy;

std::vector<std::pair<std::string, fig::NamedInputs>> worked_examples() {
  std::vector<std::pair<std::string, fig::NamedInputs>> out;
  auto catalog = json::parse(ms::builtin_catalog_text());
  for (const auto& [key, record] : catalog.value->find("caps")->members())
    out.emplace_back(key, ms::testing::catalog_prefill(record));
  return out;
}

// One iteration plans every worked example once; the per-capability time is the
// iteration time divided by the count reported as items.
void BM_PlanEveryWorkedExample(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  auto examples = worked_examples();
  for (auto _ : state) {
    for (const auto& [key, inputs] : examples) {
      auto figures = fig::plan_figures(model, key, inputs, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
      benchmark::DoNotOptimize(figures);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * examples.size()));
}
BENCHMARK(BM_PlanEveryWorkedExample)->Unit(benchmark::kMillisecond);

// The slowest worked example on its own.
void BM_PlanSlowestWorkedExample(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  auto examples = worked_examples();
  std::string slowest;
  double worst = -1;
  for (const auto& [key, inputs] : examples) {
    auto t0 = fig::steady_micros();
    fig::plan_figures(model, key, inputs, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    double dt = static_cast<double>(fig::steady_micros() - t0);
    if (dt > worst) {
      worst = dt;
      slowest = key;
    }
  }
  const fig::NamedInputs* inputs = nullptr;
  for (const auto& [key, in] : examples)
    if (key == slowest) inputs = &in;
  state.SetLabel(slowest);
  for (auto _ : state) {
    auto figures = fig::plan_figures(model, slowest, *inputs, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    benchmark::DoNotOptimize(figures);
  }
}
BENCHMARK(BM_PlanSlowestWorkedExample)->Unit(benchmark::kMillisecond);

}  // namespace
