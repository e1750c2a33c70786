// Procedure bodies of the phase-diagram, transformation and polymer capabilities, and of
// those that read text (formulas, element symbols, intercepts), called through the
// capability function, body and check, with the longest lists the package allows where a
// capability takes lists.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/model.h"
#include "lib/model.h"

namespace {

using namespace zy;

// The loop shared by the benchmarks below. It goes straight to run_capability, so inputs must
// already have their coerced types and plain numbers in place of text with units. The outcome is
// not examined, so a new case has to be one the capability accepts.
void run(benchmark::State& state, const char* key, const eng::InputMap& inputs) {
  for (auto _ : state) {
    eng::CapabilityOutcome o = ms::run_capability(key, inputs);
    benchmark::DoNotOptimize(o);
  }
}

void BM_IronCarbonMicroconstituents(benchmark::State& state) {
  run(state, "iron_carbon_microconstituents", {{"C0", eng::coerced::Float{0.35}}});
}
BENCHMARK(BM_IronCarbonMicroconstituents);

void BM_PolymerChainDimensions(benchmark::State& state) {
  // Lengths are plain numbers here: 1.54e-10 is the carbon-carbon bond of 0.154 nm in metres, and
  // 109.5 is the tetrahedral angle in degrees.
  run(state, "polymer_chain_dimensions",
      {{"n", eng::coerced::Int{10000}}, {"l", eng::coerced::Float{1.54e-10}}, {"theta", eng::coerced::Float{109.5}}});
}
BENCHMARK(BM_PolymerChainDimensions);

void BM_DegreeOfPolymerization(benchmark::State& state) {
  // Taken as kg/mol, 106.0 over a repeat unit of about 62.5 g/mol makes a degree of polymerization
  // near 1,700.
  run(state, "degree_of_polymerization",
      {{"formula", eng::coerced::Text{"C2H3Cl"}}, {"Mn", eng::coerced::Float{106.0}}});
}
BENCHMARK(BM_DegreeOfPolymerization);

void BM_CopolymerDegreeOfPolymerization(benchmark::State& state) {
  // Two formulas to read in each run, against one in BM_DegreeOfPolymerization.
  run(state, "copolymer_degree_of_polymerization",
      {{"formula1", eng::coerced::Text{"C4H6"}},
       {"formula2", eng::coerced::Text{"C8H8"}},
       {"f1", eng::coerced::Float{0.75}},
       {"Mn", eng::coerced::Float{350.0}}});
}
BENCHMARK(BM_CopolymerDegreeOfPolymerization);

// The formula reader on a longer text with nested groups and decimal counts.
void BM_DegreeOfPolymerizationNestedFormula(benchmark::State& state) {
  // (OH)2 sits inside a group taken three times, so it counts six times, and (CH3)2.5 contributes
  // 7.5 hydrogens, which whole-number counts could not hold.
  run(state, "degree_of_polymerization",
      {{"formula", eng::coerced::Text{"CH3(CH2)12(C6H4(OH)2)3Si(CH3)2.5Cl"}}, {"Mn", eng::coerced::Float{5000.0}}});
}
BENCHMARK(BM_DegreeOfPolymerizationNestedFormula);

void BM_WeightToAtomicPercent(benchmark::State& state) {
  // Only the first weight percent is given and nickel is the remaining 40: 60/63.55 against
  // 40/58.69 comes to about 58 atomic percent copper.
  run(state, "weight_to_atomic_percent",
      {{"element1", eng::coerced::Text{"Cu"}}, {"element2", eng::coerced::Text{"Ni"}}, {"wt1", eng::coerced::Float{60.0}}});
}
BENCHMARK(BM_WeightToAtomicPercent);

void BM_MillerIndicesFromIntercepts(benchmark::State& state) {
  // The reciprocals of 1, 1/2 and inf are 1, 2 and 0, so this is the plane (1 2 0); it takes in a
  // fraction and an axis that is never cut.
  run(state, "miller_indices_from_intercepts",
      {{"x", eng::coerced::Text{"1"}}, {"y", eng::coerced::Text{"1/2"}}, {"z", eng::coerced::Text{"inf"}}});
}
BENCHMARK(BM_MillerIndicesFromIntercepts);

void BM_MolecularWeightAverages200(benchmark::State& state) {
  std::vector<double> M;
  std::vector<double> f;
  // Masses run from 1e4 to 2e6 under a bell curve centred on k = 100 with a standard deviation of
  // 30 entries. The fractions are not normalised: they add up to about 75.
  for (int k = 0; k < 200; ++k) {
    M.push_back(1e4 * (k + 1));
    f.push_back(std::exp(-0.5 * (k - 100) * (k - 100) / 900.0));
  }
  run(state, "molecular_weight_averages",
      {{"M", eng::coerced::Vector{M}}, {"fraction", eng::coerced::Vector{f}}, {"basis", eng::coerced::Text{"weight"}}});
}
BENCHMARK(BM_MolecularWeightAverages200);

void BM_AvramiKinetics200(benchmark::State& state) {
  std::vector<double> t;
  std::vector<double> y;
  // Exact Avrami data with rate constant 1e-5 and exponent 2.5. Starting at t = 10 keeps ln t
  // finite and y above 0; at t = 209 y is about 0.998, still below 1, so ln(-ln(1 - y)) exists at
  // each point. The target 0.95 is reached near t = 155, inside the data.
  for (int k = 0; k < 200; ++k) {
    t.push_back(10.0 + k);
    y.push_back(1.0 - std::exp(-1e-5 * std::pow(10.0 + k, 2.5)));
  }
  run(state, "avrami_kinetics",
      {{"t", eng::coerced::Vector{t}}, {"y", eng::coerced::Vector{y}}, {"y_target", eng::coerced::Float{0.95}}});
}
BENCHMARK(BM_AvramiKinetics200);

}  // namespace
