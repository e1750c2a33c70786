#include "platform/thread_memo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zy {
namespace {

TEST(ThreadMemo, ComputesEachTextOnceUntilTheTableIsFull) {
  ThreadMemo<std::string, 3> memo;
  int computed = 0;
  auto upper = [&](std::string_view text) {
    return memo.get(text, [&] {
      ++computed;
      std::string out(text);
      for (char& c : out) c = static_cast<char>(c - 'a' + 'A');
      return out;
    });
  };
  EXPECT_EQ(upper("ab"), "AB");
  EXPECT_EQ(upper("ab"), "AB");
  EXPECT_EQ(upper("cd"), "CD");
  EXPECT_EQ(upper("ef"), "EF");
  EXPECT_EQ(computed, 3);
  EXPECT_EQ(memo.size(), 3u);
  // The fourth text empties the full table whole: every text is computed afresh after it.
  EXPECT_EQ(upper("gh"), "GH");
  EXPECT_EQ(memo.size(), 1u);
  EXPECT_EQ(upper("ab"), "AB");
  EXPECT_EQ(computed, 5);
  EXPECT_EQ(upper("gh"), "GH");
  EXPECT_EQ(computed, 5);
}

TEST(ThreadMemo, AComputeThatThrowsLeavesNothingAndOneThatAsksAgainIsAnswered) {
  ThreadMemo<int, 8> memo;
  EXPECT_THROW(memo.get("bad", []() -> int { throw std::runtime_error("no"); }), std::runtime_error);
  EXPECT_EQ(memo.size(), 0u);
  EXPECT_EQ(memo.get("bad", [] { return 4; }), 4);
  // A compute may ask the same memo for another text, as a word's reading asks for its parts.
  const int& sum = memo.get("a+b", [&] { return memo.get("a", [] { return 1; }) + memo.get("b", [] { return 2; }); });
  EXPECT_EQ(sum, 3);
  EXPECT_EQ(memo.size(), 4u);
}

TEST(ThreadMemo, KeepingThePreviousGenerationKeepsItsReferences) {
  ThreadMemo<std::vector<int>, 2, true> memo;
  const std::vector<int>& first = memo.get("one", [] { return std::vector<int>{1, 1, 1}; });
  memo.get("two", [] { return std::vector<int>{2}; });
  memo.get("three", [] { return std::vector<int>{3}; });  // the table was full: a new generation
  EXPECT_EQ(memo.size(), 1u);
  EXPECT_EQ(first, (std::vector<int>{1, 1, 1}));  // still the previous generation's entry
  int computed = 0;
  EXPECT_EQ(memo.get("one", [&] { return ++computed, std::vector<int>{1}; }), std::vector<int>{1});
  EXPECT_EQ(computed, 1);  // looked up in the present generation only
}

TEST(ThreadMemo, BringingBackMovesATextOfThePreviousGenerationIntoThePresentOne) {
  ThreadMemo<std::vector<int>, 2, false, true> memo;
  int computed = 0;
  auto ask = [&](std::string_view text, int v) -> const std::vector<int>& {
    return memo.get(text, [&] { return ++computed, std::vector<int>{v}; });
  };
  const std::vector<int>& kept = ask("model", 1);
  ask("q1", 2);
  ask("q2", 3);  // the table was full: "model" and "q1" are the previous generation
  EXPECT_EQ(memo.size(), 1u);
  EXPECT_EQ(ask("model", 9), std::vector<int>{1});  // brought back, not computed again
  EXPECT_EQ(computed, 3);
  EXPECT_EQ(&ask("model", 9), &kept);  // the very entry: references to it still hold
  EXPECT_EQ(memo.size(), 2u);
  ask("q3", 4);  // full again: "q1", never asked again, is gone with the older generation
  EXPECT_EQ(ask("model", 9), std::vector<int>{1});  // brought back once more
  EXPECT_EQ(computed, 4);
  EXPECT_EQ(ask("q1", 6), std::vector<int>{6});
  EXPECT_EQ(computed, 5);
}

}  // namespace
}  // namespace zy
