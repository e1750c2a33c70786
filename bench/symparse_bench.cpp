// Cost of reading typed expressions and of the polynomial kernels on everyday sizes.
#include <benchmark/benchmark.h>

#include "pysym/poly.h"
#include "symparse/reader.h"

namespace {

using namespace zy;

void BM_ReadExpression(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(symparse::parse_expression_text("2x^2 + 3x - 1 + sin^2(t)*e^(-t/2)", symparse::kModuleNames));
}
BENCHMARK(BM_ReadExpression);

void BM_ReadRefused(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(symparse::parse_expression_text("x y + q", symparse::kModuleNames));
}
BENCHMARK(BM_ReadRefused);

pysym::Poly sample(int degree) {
  pysym::Coeffs c;
  for (int i = 0; i <= degree; ++i) c.emplace_back((i * 7 + 3) % 11 - 5, 1 + i % 3);
  for (mpq_class& q : c) q.canonicalize();
  return pysym::poly_from_coeffs("x", std::move(c));
}

void BM_PolySquareFreeList(benchmark::State& state) {
  const pysym::Poly a = sample(static_cast<int>(state.range(0)));
  const pysym::Poly f = pysym::poly_mul(pysym::poly_pow(a, 2), sample(3).coeffs);
  for (auto _ : state) benchmark::DoNotOptimize(pysym::poly_sqf_list(f));
}
BENCHMARK(BM_PolySquareFreeList)->Arg(4)->Arg(16);

void BM_PolyPower(benchmark::State& state) {
  const pysym::Poly a = sample(2);
  for (auto _ : state) benchmark::DoNotOptimize(pysym::poly_pow(a, static_cast<uint32_t>(state.range(0))));
}
BENCHMARK(BM_PolyPower)->Arg(16)->Arg(128);

}  // namespace
