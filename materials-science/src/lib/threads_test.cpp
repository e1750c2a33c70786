// Worker threads solve the built-in model at the same time (compute threads, the
// self-test's workers): each keeps its own runtime state, so every thread must get
// exactly the answers one thread alone gets.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/request.h"
#include "engine/solve.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/catalog_examples.h"
#include "platform/json.h"

namespace ms {
namespace {

struct Example {
  std::string key;
  std::vector<zy::eng::GivenInput> inputs;
  std::optional<std::string> target = std::nullopt;  // a formula's: the quantity its page finds first
};

// Every capability's worked example from the catalog, values with their unit texts.
std::vector<Example> catalog_examples() {
  auto parsed = zy::json::parse(builtin_catalog_text());
  EXPECT_TRUE(parsed.ok());
  std::vector<Example> out;
  if (!parsed.ok()) return out;
  const zy::json::Value* caps = parsed.value->find("caps");
  for (const auto& [key, record] : caps->members()) {
    // A formula's example gives every quantity; its page leaves out the one it finds.
    const zy::json::Value* target = record.find("target");
    std::vector<zy::eng::GivenInput> inputs = testing::catalog_prefill(record);
    if (target != nullptr && target->is_string())
      std::erase_if(inputs, [&](const zy::eng::GivenInput& in) { return in.first == target->text(); });
    out.push_back({key, std::move(inputs),
                   target != nullptr && target->is_string() ? std::optional<std::string>(target->text())
                                                            : std::nullopt});
  }
  return out;
}

std::string answer_text(const Example& e) {
  return zy::eng::answer_json_text(zy::eng::solve(builtin_model(), e.key, e.inputs, e.target));
}

TEST(BuiltinModelThreads, EightWorkersGetTheAnswersOfOne) {
  const std::vector<Example> examples = catalog_examples();
  ASSERT_FALSE(examples.empty());
  std::vector<std::string> expected;
  for (const Example& e : examples) {
    expected.push_back(answer_text(e));
    EXPECT_NE(expected.back().find("\"outcome\":\"SOLVED\""), std::string::npos) << e.key << ": " << expected.back();
  }

  constexpr int kThreads = 8;
  constexpr int kRounds = 20;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        // Each worker walks the capabilities from its own starting point.
        for (size_t i = 0; i < examples.size(); ++i) {
          const size_t k = (i + size_t(t) * 3) % examples.size();
          if (answer_text(examples[k]) != expected[k]) ++mismatches[t];
        }
      }
    });
  }
  for (std::thread& w : workers) w.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "worker " << t;
}

}  // namespace
}  // namespace ms
