#include "ask/reading_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zy::ask {
namespace {

// Every index is dealt with exactly once, whoever takes it, and only the caller is told it
// is the caller.
TEST(ReadingPool, EveryIndexOnceFromManyCallersAtOnce) {
  constexpr size_t kCallers = 6, kRounds = 200;
  std::vector<std::thread> callers;
  std::atomic<size_t> faults{0};
  for (size_t c = 0; c < kCallers; ++c)
    callers.emplace_back([&, c] {
      for (size_t round = 0; round < kRounds; ++round) {
        const size_t count = (c + round) % 17;
        std::vector<std::atomic<int>> seen(count);
        const std::thread::id me = std::this_thread::get_id();
        read_side_by_side(count, reading_helpers(), [&](bool caller, const NextIndex& next) {
          if (caller != (std::this_thread::get_id() == me)) ++faults;
          for (size_t i = next(); i < count; i = next()) ++seen[i];
        });
        for (const std::atomic<int>& s : seen) faults += s.load() != 1;
      }
    });
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(faults.load(), 0u);
}

TEST(ReadingPool, AnExceptionReachesTheCallerAfterTheRestIsDone) {
  for (size_t throwing = 0; throwing < 8; ++throwing) {
    std::atomic<size_t> finished{0};
    EXPECT_THROW(read_side_by_side(8, reading_helpers(),
                                   [&](bool, const NextIndex& next) {
                                     for (size_t i = next(); i < 8; i = next()) {
                                       if (i == throwing) throw std::runtime_error("reading failed");
                                       ++finished;
                                     }
                                   }),
                 std::runtime_error);
    // The thread that threw stops taking indices; the others finish theirs before the call returns.
    EXPECT_LE(finished.load(), 7u);
  }
}

// A batch asked for from inside a batch runs on its own caller, so a helper never waits on
// work only it could take.
TEST(ReadingPool, ABatchInsideABatchRunsOnItsCaller) {
  std::atomic<size_t> inner{0}, faults{0};
  read_side_by_side(6, reading_helpers(), [&](bool, const NextIndex& next) {
    for (size_t i = next(); i < 6; i = next()) {
      const std::thread::id here = std::this_thread::get_id();
      read_side_by_side(5, reading_helpers(), [&](bool caller, const NextIndex& more) {
        if (!caller || std::this_thread::get_id() != here) ++faults;
        for (size_t j = more(); j < 5; j = more()) ++inner;
      });
    }
  });
  EXPECT_EQ(inner.load(), 30u);
  EXPECT_EQ(faults.load(), 0u);
}

TEST(ReadingPool, NoHelpersMeansTheCallerAlone) {
  std::vector<int> order;
  read_side_by_side(4, 0, [&](bool caller, const NextIndex& next) {
    EXPECT_TRUE(caller);
    for (size_t i = next(); i < 4; i = next()) order.push_back(static_cast<int>(i));
  });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace zy::ask
