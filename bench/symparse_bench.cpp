// Cost of reading typed expressions and of the polynomial kernels on everyday sizes.
#include <benchmark/benchmark.h>

#include "pysym/poly.h"
#include "pysym/poly_value.h"
#include "sym/calculus.h"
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

sym::Expr read(const std::string& text) {
  return std::get<sym::Expr>(symparse::parse_expression_text(text, symparse::kModuleNames));
}

// The coefficients in x of (x + y + 1)**n: built at 12, refused as too large at 20 and 30.
void BM_CoefficientsOfPowerOfSum(benchmark::State& state) {
  const sym::Expr e = read("(x+y+1)^" + std::to_string(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(pysym::expr_coefficients(e, "x"));
}
BENCHMARK(BM_CoefficientsOfPowerOfSum)->Arg(12)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);

// Expansions past the cap on term products, refused; and the largest power of the same sum
// that is built.
void BM_ExpandPowerOfSum(benchmark::State& state) {
  static const char* const kTexts[] = {"(x*y+x/y+1/3+sqrt(2))^40", "(x+y+1)^50", "(x+y+1)^49"};
  const sym::Expr e = read(kTexts[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(sym::expr_expand(e));
  state.SetLabel(kTexts[state.range(0)]);
}
BENCHMARK(BM_ExpandPowerOfSum)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
