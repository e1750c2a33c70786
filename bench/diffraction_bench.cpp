// Diffraction capabilities through the capability function (body and check), the costliest
// of them included: the allowed-reflection search runs its body twice.
#include <benchmark/benchmark.h>

#include "engine/solve.h"
#include "lib/model.h"

namespace {

using namespace zy;
namespace coerced = eng::coerced;

// Callers pass the input map as a temporary; it lives until this call returns, so every iteration
// reads the same map and building it is not timed.
void run(benchmark::State& state, const char* key, const eng::InputMap& inputs) {
  for (auto _ : state) {
    eng::CapabilityOutcome o = ms::run_capability(key, inputs);
    benchmark::DoNotOptimize(o);
  }
}

void BM_AllowedReflectionsDiamond15(benchmark::State& state) {
  run(state, "allowed_reflections_cubic", {{"structure", coerced::Text{"diamond"}}, {"count", coerced::Int{15}}});
}
BENCHMARK(BM_AllowedReflectionsDiamond15)->Unit(benchmark::kMicrosecond);

void BM_StructureFactorDiamond(benchmark::State& state) {
  // All-odd indices give a reflection that diamond allows: for (111) the squared structure factor
  // is 32 f^2, not zero.
  run(state, "structure_factor_cubic",
      {{"structure", coerced::Text{"diamond"}},
       {"h", coerced::Int{1}},
       {"k", coerced::Int{1}},
       {"l", coerced::Int{1}}});
}
BENCHMARK(BM_StructureFactorDiamond)->Unit(benchmark::kMicrosecond);

void BM_DSpacingTriclinic(benchmark::State& state) {
  // Unequal edges and three different oblique angles leave no right angle to make cosine terms
  // vanish.
  run(state, "d_spacing_triclinic",
      {{"a", coerced::Float{5e-10}},
       {"b", coerced::Float{6e-10}},
       {"c", coerced::Float{7e-10}},
       {"alpha", coerced::Float{80.0}},
       {"beta", coerced::Float{95.0}},
       {"gamma", coerced::Float{105.0}},
       {"h", coerced::Int{1}},
       {"k", coerced::Int{1}},
       {"l", coerced::Int{0}}});
}
BENCHMARK(BM_DSpacingTriclinic)->Unit(benchmark::kMicrosecond);

void BM_SolveBraggAngle(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  // Unlike the coerced values above, these are texts with units, so reading them is part of the
  // timed solve. In first order, sin(theta) = 0.1542 / (2 * 0.2087) = 0.369, so theta is about
  // 21.7 degrees; a d below half the wavelength would have no angle.
  const std::vector<eng::GivenInput> inputs = {{"d", eng::input_str("0.2087 nm")},
                                               {"lam", eng::input_str("0.1542 nm")}};
  for (auto _ : state) {
    eng::Answer a = eng::solve(model, "bragg_angle", inputs, std::nullopt);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_SolveBraggAngle)->Unit(benchmark::kMicrosecond);

}  // namespace
