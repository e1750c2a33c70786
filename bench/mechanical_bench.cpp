// The heaviest mechanical-property and fracture bodies through solve: the twelve slip
// systems of a crystal, a median-rank Weibull fit and a two-variable creep fit, each with
// its check rerunning the body.
#include <benchmark/benchmark.h>

#include "engine/request.h"
#include "engine/solve.h"
#include "lib/model.h"

namespace {

using namespace zy;

void solve_repeatedly(benchmark::State& state, const char* key, const std::vector<eng::GivenInput>& inputs) {
  const eng::Model& model = ms::builtin_model();
  for (auto _ : state) {
    eng::Answer a = eng::solve(model, key, inputs, std::nullopt);
    benchmark::DoNotOptimize(a);
  }
}

void BM_SolveMaxSchmidFactor(benchmark::State& state) {
  solve_repeatedly(state, "max_schmid_factor",
                   {{"structure", eng::input_str("BCC")}, {"load", eng::input_str("[1, 2, 3]")},
                    {"tau_crss", eng::input_str("30 MPa")}});
}
BENCHMARK(BM_SolveMaxSchmidFactor);

void BM_SolveWeibullModulusFit(benchmark::State& state) {
  solve_repeatedly(state, "weibull_modulus_fit",
                   {{"strengths", eng::input_str("[310, 342, 365, 380, 395, 410, 432, 351, 377, 402, 418, 299, 444, 388, "
                                                 "371, 359, 336, 425, 407, 391]")}});
}
BENCHMARK(BM_SolveWeibullModulusFit);

void BM_SolveCreepParametersFit(benchmark::State& state) {
  solve_repeatedly(state, "creep_parameters_fit",
                   {{"stress_MPa", eng::input_str("[100, 200, 100, 150, 250, 120]")},
                    {"T", eng::input_str("[900, 900, 1000, 950, 1000, 1050]")},
                    {"rate", eng::input_str("[1e-7, 1.6e-6, 2.5e-6, 1.1e-6, 2.4e-5, 1.9e-5]")}});
}
BENCHMARK(BM_SolveCreepParametersFit);

}  // namespace
