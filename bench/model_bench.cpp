// The built-in model end to end: reading the embedded package, and solving a crystal
// capability through solve as the desktop's compute thread will.
#include <benchmark/benchmark.h>

#include "engine/request.h"
#include "engine/solve.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "pack/model_data.h"

namespace {

using namespace zy;

// Each pass reads the whole package text again and throws the result away, so nothing is carried
// over from one iteration to the next.
void BM_LoadBuiltinPackage(benchmark::State& state) {
  for (auto _ : state) {
    auto data = eng::load_model_data(ms::builtin_package_text());
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_LoadBuiltinPackage)->Unit(benchmark::kMicrosecond);

void BM_SolveTheoreticalDensity(benchmark::State& state) {
  // Fetched ahead of the timed loop, so whatever the first call costs stays out of the figure.
  const eng::Model& model = ms::builtin_model();
  // Copper, given as typed text, so every solve also pays for reading numbers and units. With four
  // atoms in a cell of edge 2*sqrt(2)*0.128 = 0.362 nm, the density is about 8.9 g/cm^3.
  const std::vector<eng::GivenInput> inputs = {{"structure", eng::input_str("FCC")},
                                               {"A", eng::input_str("63.55 g/mol")},
                                               {"R", eng::input_str("0.128 nm")}};
  for (auto _ : state) {
    eng::Answer a = eng::solve(model, "theoretical_density", inputs, std::nullopt);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_SolveTheoreticalDensity);

void BM_SolveAngleBetweenPlanes(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  // A triclinic cell, with three unequal edges and no right angle, so the general geometry
  // applies. The planes are (1 1 0) and (0 1 1), and all twelve inputs arrive as text to be read
  // on each pass.
  const std::vector<eng::GivenInput> inputs = {
      {"a", eng::input_str("0.5 nm")},  {"b", eng::input_str("0.6 nm")},  {"c", eng::input_str("0.7 nm")},
      {"alpha", eng::input_str("80")},  {"beta", eng::input_str("95")},   {"gamma", eng::input_str("100")},
      {"h1", eng::input_str("1")},      {"k1", eng::input_str("1")},      {"l1", eng::input_str("0")},
      {"h2", eng::input_str("0")},      {"k2", eng::input_str("1")},      {"l2", eng::input_str("1")}};
  for (auto _ : state) {
    eng::Answer a = eng::solve(model, "angle_between_planes", inputs, std::nullopt);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_SolveAngleBetweenPlanes);

}  // namespace
