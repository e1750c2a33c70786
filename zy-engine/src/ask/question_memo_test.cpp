#include "ask/question_memo.h"

#include <gtest/gtest.h>

#include <string>

namespace zy::ask {
namespace {

// How many times each memo worked its answer out, over questions read inside one another
// as a plan's calls are read inside the question that asks for the plan.
TEST(QuestionMemo, KeepsAnAnswerForTheQuestionItWasAskedIn) {
  QuestionMemo<std::string, int> per_question;
  QuestionMemo<std::string, int, std::hash<std::string>, std::equal_to<std::string>, true> per_outermost;
  int computed = 0, computed_outermost = 0;
  const auto ask = [&] {
    per_question.get("word", [&] { return ++computed; });
    per_outermost.get("word", [&] { return ++computed_outermost; });
  };

  ask();
  ask();
  EXPECT_EQ(computed, 2) << "outside any question nothing is kept";
  EXPECT_EQ(computed_outermost, 2);
  EXPECT_EQ(outermost_question_in_reading(), 0u);

  {
    const QuestionScope question;
    const uint64_t outermost = outermost_question_in_reading();
    EXPECT_EQ(outermost, question_in_reading());
    ask();
    ask();
    for (int call = 0; call < 3; ++call) {
      const QuestionScope inner;
      EXPECT_NE(question_in_reading(), outermost);
      EXPECT_EQ(outermost_question_in_reading(), outermost);
      ask();
    }
    ask();
    // Once for the question, once for each inner one and once again back in the question.
    EXPECT_EQ(computed, 2 + 1 + 3 + 1);
    EXPECT_EQ(computed_outermost, 2 + 1);
  }
  EXPECT_EQ(outermost_question_in_reading(), 0u);

  {
    const QuestionScope next_question;
    ask();
    EXPECT_EQ(computed_outermost, 2 + 1 + 1) << "a new question works the answer out again";
  }
}

}  // namespace
}  // namespace zy::ask
