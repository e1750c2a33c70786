// One capability run backwards through solve_for: the whole-domain scan of the input, the
// refinement of the crossing to the last double and the forward run that checks it.
#include <benchmark/benchmark.h>

#include "engine/solve_for.h"
#include "lib/model.h"

namespace {

using namespace zy;

// The stress at which a crack of a given length is critical: a_c from K_IC and sigma, found for sigma.
void BM_SolveForCriticalStress(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  eng::SolveForRequest r;
  r.key = "critical_crack_length";
  r.inputs = {{"K_IC", eng::input_str("50 MPa*m^0.5")}, {"Y", eng::input_str("1.1")}};
  r.unknown = "sigma";
  r.output = "a_c";
  r.target = eng::input_str("2.5 mm");
  for (auto _ : state) {
    eng::SolvedFor s = eng::solve_for(model, r);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_SolveForCriticalStress);

// An Arrhenius temperature: D from D0, Q and T, found for T.
void BM_SolveForArrheniusTemperature(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  eng::SolveForRequest r;
  r.key = "arrhenius_diffusivity";
  r.inputs = {{"D0", eng::input_str("2.3e-5 m^2/s")}, {"Q", eng::input_str("148 kJ/mol")}};
  r.unknown = "T";
  r.output = "D";
  r.target = eng::input_str("1e-14 m^2/s");
  for (auto _ : state) {
    eng::SolvedFor s = eng::solve_for(model, r);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_SolveForArrheniusTemperature);

}  // namespace
