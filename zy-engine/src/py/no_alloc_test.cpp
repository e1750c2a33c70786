// The everyday operator paths must not touch the heap. Every allocation of this test
// program goes through the counter below; the tests read it around the calls.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "py/arith.h"
#include "py/compare.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}

// AddressSanitizer brings its own allocator, which a replaced operator new would fight;
// under it this test has nothing to count and skips.
#ifndef __SANITIZE_ADDRESS__
#define ZY_COUNTS_ALLOCATIONS 1
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace zy::py {
namespace {

TEST(NoAllocation, FloatAndSmallIntPaths) {
#ifndef ZY_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#endif
  const PyValue x = PyValue::from_double(1.5), y = PyValue::from_double(-0.25);
  const PyValue i = PyValue::from_int(7), j = PyValue::from_int(-3), t = PyValue::from_bool(true);
  const uint64_t before = g_allocations.load();
  for (int k = 0; k < 10; ++k) {
    EXPECT_TRUE(py_add(x, y).ok());
    EXPECT_TRUE(py_sub(x, i).ok());
    EXPECT_TRUE(py_mul(i, j).ok());
    EXPECT_TRUE(py_truediv(x, y).ok());
    EXPECT_TRUE(py_truediv(i, j).ok());
    EXPECT_TRUE(py_add(i, t).ok());
    EXPECT_TRUE(py_floordiv(i, j).ok());
    EXPECT_TRUE(py_mod(x, y).ok());
    EXPECT_TRUE(py_pow(i, PyValue::from_int(3)).ok());
    EXPECT_TRUE(py_pow(x, y).ok());
    EXPECT_TRUE(py_neg(x).ok());
    EXPECT_TRUE(py_lt(x, i).ok());
    EXPECT_TRUE(py_le(i, j).ok());
    EXPECT_TRUE(values_equal(PyValue::from_double(7.0), i));
  }
  EXPECT_EQ(g_allocations.load(), before);
}

}  // namespace
}  // namespace zy::py
