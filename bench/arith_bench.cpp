// Cost of the runtime operators on their everyday paths.
#include <benchmark/benchmark.h>

#include "py/arith.h"
#include "py/compare.h"

namespace {

using zy::py::PyValue;

// Both operands are built before the loop, so only the operator call is timed, and DoNotOptimize
// keeps the compiler from dropping a result that nothing reads.
void BM_FloatAdd(benchmark::State& state) {
  PyValue a = PyValue::from_double(1.25), b = PyValue::from_double(0.5);
  for (auto _ : state) {
    auto r = zy::py::py_add(a, b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_FloatAdd);

void BM_FloatMul(benchmark::State& state) {
  PyValue a = PyValue::from_double(1.25), b = PyValue::from_double(0.5);
  for (auto _ : state) {
    auto r = zy::py::py_mul(a, b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_FloatMul);

void BM_FloatChain(benchmark::State& state) {
  // acc = acc * 0.999 + 1.0, as a procedure body would run it.
  PyValue k = PyValue::from_double(0.999), one = PyValue::from_double(1.0);
  PyValue acc = PyValue::from_double(0.0);
  for (auto _ : state) {
    // Each pass needs the acc of the pass before, so the calls cannot overlap as in the
    // single-operator benchmarks. From 0.0 the values run 1.0, 1.999, 2.997001 and level off near
    // 1 / (1 - 0.999) = 1000, so acc stays finite however many iterations are run. Both results
    // are dereferenced untested, which relies on float operands succeeding.
    acc = *zy::py::py_add(*zy::py::py_mul(acc, k), one);
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_FloatChain);

void BM_SmallIntAdd(benchmark::State& state) {
  PyValue a = PyValue::from_int(123456), b = PyValue::from_int(-789);
  for (auto _ : state) {
    auto r = zy::py::py_add(a, b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_SmallIntAdd);

void BM_SmallIntMul(benchmark::State& state) {
  PyValue a = PyValue::from_int(123456), b = PyValue::from_int(-789);
  for (auto _ : state) {
    auto r = zy::py::py_mul(a, b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_SmallIntMul);

void BM_IntFloatMul(benchmark::State& state) {
  // Mixed operands: the int 3 has to meet the float 0.5 as a float, giving 1.5.
  PyValue a = PyValue::from_int(3), b = PyValue::from_double(0.5);
  for (auto _ : state) {
    auto r = zy::py::py_mul(a, b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_IntFloatMul);

void BM_SmallIntFloorDiv(benchmark::State& state) {
  // The negative, inexact dividend makes floor and truncation differ: Python's floor gives -12346,
  // where C++ division gives -12345.
  PyValue a = PyValue::from_int(-123457), b = PyValue::from_int(10);
  for (auto _ : state) {
    auto r = zy::py::py_floordiv(a, b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_SmallIntFloorDiv);

void BM_BigIntMul(benchmark::State& state) {
  mpz_class z;
  // 3^200 takes 317 bits, far past a machine word, so the product needs big-integer arithmetic.
  // The power is computed once, outside the timing.
  mpz_ui_pow_ui(z.get_mpz_t(), 3, 200);
  PyValue a = zy::py::int_from_bigint(z), b = PyValue::from_int(1000003);
  for (auto _ : state) {
    auto r = zy::py::py_mul(a, b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_BigIntMul);

void BM_FloatLess(benchmark::State& state) {
  PyValue a = PyValue::from_double(1.25), b = PyValue::from_double(0.5);
  for (auto _ : state) {
    auto r = zy::py::py_lt(a, b);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_FloatLess);

}  // namespace
