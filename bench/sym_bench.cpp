// Cost of the expression builders, the printer and numeric evaluation on everyday sizes.
#include <benchmark/benchmark.h>

#include "sym/build.h"
#include "sym/evaluate.h"
#include "sym/print.h"

namespace {

using namespace zy::sym;

// sum of k*x**k for k = 1..n, built term by term as a procedure would.
Expr polynomial_sum(long n) {
  const Expr x = Expr::symbol("x");
  Expr acc;
  // The whole sum so far goes back into make_sum for each new term, so the runs at 10 and 100 show
  // how that cost grows. The empty Expr has to act as zero: n = 3 gives x + 2*x**2 + 3*x**3.
  for (long k = 1; k <= n; ++k) acc = make_sum({acc, multiply_exprs(Expr::integer(k), make_power(x, Expr::integer(k)))});
  return acc;
}

void BM_SumBuildIncremental(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(polynomial_sum(state.range(0)));
}
BENCHMARK(BM_SumBuildIncremental)->Arg(10)->Arg(100);

void BM_ProductOfPowers(benchmark::State& state) {
  const Expr x = Expr::symbol("x"), y = Expr::symbol("y");
  for (auto _ : state) {
    // Made afresh on each pass because make_product takes the list by move, so building the
    // factors is timed too. The two powers of x share a base, and their exponents add up to 2.
    ExprList f{Expr::integer(3), make_power(x, Expr::ratio(1, 2)), y, make_power(x, Expr::ratio(3, 2)),
               apply_function(ExprFunc::Exp, x), apply_function(ExprFunc::Exp, y)};
    benchmark::DoNotOptimize(make_product(std::move(f)));
  }
}
BENCHMARK(BM_ProductOfPowers);

void BM_RationalRoot(benchmark::State& state) {
  // 72/25 is 36*2/25, so the exact root is 6*sqrt(2)/5.
  for (auto _ : state) benchmark::DoNotOptimize(make_power(Expr::ratio(72, 25), Expr::ratio(1, 2)));
}
BENCHMARK(BM_RationalRoot);

void BM_ExactSine(benchmark::State& state) {
  for (auto _ : state) {
    // 7*pi/6 lies in the third quadrant, where the exact sine is -1/2.
    benchmark::DoNotOptimize(apply_function(ExprFunc::Sin, multiply_exprs(Expr::ratio(7, 6), Expr::pi())));
  }
}
BENCHMARK(BM_ExactSine);

void BM_PrintPolynomial(benchmark::State& state) {
  const Expr e = polynomial_sum(20);
  for (auto _ : state) benchmark::DoNotOptimize(expr_text(e));
}
BENCHMARK(BM_PrintPolynomial);

void BM_EvaluateConstant(benchmark::State& state) {
  // No symbols, so the sum has a numeric value, about 5.798.
  const Expr e = make_sum({make_power(Expr::integer(2), Expr::ratio(1, 2)), apply_function(ExprFunc::Sin, Expr::integer(2)),
                           Expr::ratio(1, 3), Expr::pi()});
  for (auto _ : state) benchmark::DoNotOptimize(expr_to_float(e));
}
BENCHMARK(BM_EvaluateConstant);

}  // namespace
