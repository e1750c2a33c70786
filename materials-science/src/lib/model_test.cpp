/*
 * Checks that threads racing for the model all get one instance, and that a slot builds once on
 * success but again after a throw. The slot tests use local ModelSlot objects, so their builds
 * never touch the process-wide model. They share two global counters with counting_builder, which
 * each test must set before its first get.
 */
#include "lib/model.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace ms {
namespace {

using zy::eng::CapabilityOutcome;
using zy::eng::Model;

TEST(BuiltinModel, EightThreadsShareOneInstance) {
  std::vector<const Model*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // Each thread writes only its own element and the vector is never resized, so no lock is needed;
  // the joins make the writes visible below.
  for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = &builtin_model(); });
  for (auto& t : threads) t.join();
  for (const Model* m : seen) EXPECT_EQ(m, seen[0]);
  EXPECT_EQ(&builtin_model(), seen[0]);

  const Model& model = *seen[0];
  EXPECT_EQ(model.data.model, "materials_science");
  EXPECT_EQ(model.data.distribution, "materials-science-quorlen");
  EXPECT_EQ(model.data.version, "1.0.3");
  ASSERT_TRUE(model.capability);
  EXPECT_EQ(model.capability("Bragg_angle", {}).which, CapabilityOutcome::Case::Failed);
}

// Builders for a slot of their own: they count their runs, and the first runs fail.
std::atomic<int> g_builds{0};
std::atomic<int> g_failures_left{0};

Model counting_builder() {
  // Counted before the possible throw, so failed builds are included.
  ++g_builds;
  // Long enough that the other threads arrive while the build is in progress.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // fetch_sub returns the old value: from 1, the first build sees 1 and throws, the second sees 0
  // and succeeds.
  if (g_failures_left.fetch_sub(1) > 0) throw ModelBuildFailure("the built-in model data is valid: \"no kinds\"");
  return init_model();
}

TEST(ModelSlot, ConcurrentFirstCallersWaitForOneBuild) {
  g_builds = 0;
  g_failures_left = 0;
  ModelSlot slot;
  std::vector<const Model*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] { seen[i] = &slot.get(counting_builder); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(g_builds.load(), 1);
  for (const Model* m : seen) EXPECT_EQ(m, seen[0]);
}

TEST(ModelSlot, AFailedBuildStopsTheCallerAndTheNextCallTriesAgain) {
  g_builds = 0;
  g_failures_left = 1;
  ModelSlot slot;
  try {
    slot.get(counting_builder);
    FAIL() << "the build should have stopped";
  } catch (const ModelBuildFailure& e) {
    EXPECT_STREQ(e.what(), "the built-in model data is valid: \"no kinds\"");
  }
  // The throw released the lock and stored no pointer, so this call builds afresh.
  const Model& model = slot.get(counting_builder);
  EXPECT_EQ(g_builds.load(), 2);
  EXPECT_EQ(&slot.get(counting_builder), &model);
  EXPECT_EQ(g_builds.load(), 2);
}

}  // namespace
}  // namespace ms
