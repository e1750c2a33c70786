// The heaviest mechanical-property and fracture bodies through solve: the twelve slip
// systems of a crystal, a median-rank Weibull fit and a two-variable creep fit, each with
// its check rerunning the body.
#include <benchmark/benchmark.h>

#include "engine/request.h"
#include "engine/solve.h"
#include "lib/model.h"
#include "procedures/common/literals.h"
#include "procedures/fracture/weibull_modulus_fit.h"
#include "procedures/mechanical/creep_parameters_fit.h"
#include "procedures/mechanical/max_schmid_factor.h"
#include "py/value.h"

namespace {

using namespace zy;

// The inputs stay as text and go through solve on every pass, so the time covers reading them as
// well as the body. The model reference is fetched before the loop to keep that out of the figure.
void solve_repeatedly(benchmark::State& state, const char* key, const std::vector<eng::GivenInput>& inputs) {
  const eng::Model& model = ms::builtin_model();
  for (auto _ : state) {
    eng::Answer a = eng::solve(model, key, inputs, std::nullopt);
    benchmark::DoNotOptimize(a);
  }
}

void BM_SolveMaxSchmidFactor(benchmark::State& state) {
  solve_repeatedly(state, "max_schmid_factor",
                   {{"structure", eng::input_str("BCC")},
                    {"load", eng::input_str("[1, 2, 3]")},
                    {"tau_crss", eng::input_str("30 MPa")}});
}
BENCHMARK(BM_SolveMaxSchmidFactor);

void BM_SolveWeibullModulusFit(benchmark::State& state) {
  solve_repeatedly(
      state, "weibull_modulus_fit",
      {{"strengths", eng::input_str("[310, 342, 365, 380, 395, 410, 432, 351, 377, 402, 418, 299, 444, 388, "
                                    "371, 359, 336, 425, 407, 391]")}});
}
BENCHMARK(BM_SolveWeibullModulusFit);

void BM_SolveCreepParametersFit(benchmark::State& state) {
  // The three lists are matched by position, one test per index. Stress and temperature must both
  // vary independently for the fit to separate them: at 900 K, doubling the stress raises the rate
  // 16 times, a stress exponent of 4, while at 100 MPa going from 900 to 1000 K raises it 25
  // times.
  solve_repeatedly(state, "creep_parameters_fit",
                   {{"stress_MPa", eng::input_str("[100, 200, 100, 150, 250, 120]")},
                    {"T", eng::input_str("[900, 900, 1000, 950, 1000, 1050]")},
                    {"rate", eng::input_str("[1e-7, 1.6e-6, 2.5e-6, 1.1e-6, 2.4e-5, 1.9e-5]")}});
}
BENCHMARK(BM_SolveCreepParametersFit);

// Whole numbers in the braces become doubles here, so {1, 2, 3} reaches the body as floats, not
// Python ints.
py::PyValue float_list(std::initializer_list<double> xs) {
  py::ValueVec items;
  for (double x : xs) items.push_back(py::PyValue::from_double(x));
  return py::make_list(std::move(items));
}

// The bodies alone, as CPython would run their transcription.
void BM_BodyMaxSchmidFactor(benchmark::State& state) {
  const py::PyValue load = float_list({1, 2, 3});
  // The body gets plain numbers, so the 30 MPa of the solve benchmark is written as 3e7 Pa. For
  // this load the largest BCC {110}<111> factor is 16 / (14 * sqrt(6)), about 0.467.
  for (auto _ : state) benchmark::DoNotOptimize(ms::max_schmid_factor(ms::lit("BCC"), load, ms::lit(3e7)));
}
BENCHMARK(BM_BodyMaxSchmidFactor);

void BM_BodyWeibullModulusFit(benchmark::State& state) {
  const py::PyValue strengths =
      float_list({310, 342, 365, 380, 395, 410, 432, 351, 377, 402, 418, 299, 444, 388, 371, 359, 336, 425, 407, 391});
  for (auto _ : state) benchmark::DoNotOptimize(ms::weibull_modulus_fit(strengths));
}
BENCHMARK(BM_BodyWeibullModulusFit);

void BM_BodyCreepParametersFit(benchmark::State& state) {
  // These are the numbers of the solve benchmark above, already converted; keep the two in step,
  // or their times no longer compare the same fit.
  const py::PyValue stress = float_list({100, 200, 100, 150, 250, 120});
  const py::PyValue T = float_list({900, 900, 1000, 950, 1000, 1050});
  const py::PyValue rate = float_list({1e-7, 1.6e-6, 2.5e-6, 1.1e-6, 2.4e-5, 1.9e-5});
  for (auto _ : state) benchmark::DoNotOptimize(ms::creep_parameters_fit(stress, T, rate));
}
BENCHMARK(BM_BodyCreepParametersFit);

}  // namespace
