// Procedure bodies of the diffusion and thermal topics on their own, for comparison with
// the same code in CPython: the bisected inverse error function, an Arrhenius fit with a
// target temperature, and the Einstein heat capacity; and the Debye capacity at its most
// expensive (300 quadrature panels) through solve.
#include <benchmark/benchmark.h>

#include "engine/request.h"
#include "engine/solve.h"
#include "lib/model.h"
#include "procedures/diffusion/diffusion_arrhenius_fit.h"
#include "procedures/diffusion/diffusion_time_to_concentration.h"
#include "procedures/thermal/einstein_heat_capacity.h"
#include "py/value.h"

namespace {

using zy::py::PyValue;

PyValue f(double x) { return PyValue::from_double(x); }

void BM_DiffusionTimeBody(benchmark::State& state) {
  for (auto _ : state) {
    zy::py::PyResult r = ms::diffusion_time_to_concentration(f(0.25), f(1.2), f(0.8), f(5e-4), f(1.6e-11));
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_DiffusionTimeBody);

void BM_DiffusionArrheniusFitBody(benchmark::State& state) {
  for (auto _ : state) {
    PyValue T = zy::py::make_list({f(773.0), f(873.0), f(973.0)});
    PyValue D = zy::py::make_list({f(5.8e-13), f(5.3e-12), f(2.9e-11)});
    zy::py::PyResult r = ms::diffusion_arrhenius_fit(T, D, f(1000.0));
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_DiffusionArrheniusFitBody);

void BM_EinsteinHeatCapacityBody(benchmark::State& state) {
  for (auto _ : state) {
    zy::py::PyResult r = ms::einstein_heat_capacity(f(300.0), f(300.0));
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_EinsteinHeatCapacityBody);

void BM_SolveDebyeAtTheLowestTemperature(benchmark::State& state) {
  const zy::eng::Model& model = ms::builtin_model();
  const std::vector<zy::eng::GivenInput> inputs = {{"theta_D", zy::eng::input_str("300 K")},
                                                   {"T", zy::eng::input_str("1 K")}};
  for (auto _ : state) {
    zy::eng::Answer a = zy::eng::solve(model, "debye_heat_capacity", inputs, std::nullopt);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_SolveDebyeAtTheLowestTemperature)->Unit(benchmark::kMicrosecond);

}  // namespace
