// Numerical problems as an introductory course sets them, chapter by chapter, with the value a
// course computes from its own equations and tables (course rows, see testing/answer_rows.h),
// and beside them problems the model must leave unanswered (a row with no value). Unlike the
// sealed sets these are open: a miss may be read and mended, and
// QUORLEN_COURSE_PROBLEMS_VERBOSE=1 prints every miss with its reply.
//
// Absolute: no row is SOLVED with a value other than the expected one, and no row without a
// value is SOLVED. The share answered per chapter is printed and may only rise.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answer_rows.h"
#include "platform/json.h"

namespace {

using namespace zy;
using namespace ms::testing;

TEST(CourseProblems, NoWrongAnswerAndTheSharesPerChapter) {
  const eng::Model& model = ms::builtin_model();
  const bool verbose = std::getenv("QUORLEN_COURSE_PROBLEMS_VERBOSE") != nullptr;
  std::map<std::string, Tally> by_chapter, by_style, unanswerable;
  for (const AnswerRow& r : read_answer_rows("course_problems", 4)) {
    const json::Value reply = ask::ask_question(model, r.question);
    const bool is_solved = solved(reply);
    if (const json::Value* text = r.expected.find("text"); text && text->is_string()) {
      const bool right = is_solved && reply_names(reply, text->text());
      for (Tally* t : {&by_chapter[r.group], &by_style[r.style]}) {
        ++t->count;
        t->right += right ? 1 : 0;
        t->wrong += is_solved && !right ? 1 : 0;
      }
      EXPECT_FALSE(is_solved && !right) << r.where << " answered with another result: " << r.question
                                        << "\n  expected " << json::write_compact(r.expected) << "\n  "
                                        << json::write_compact(reply);
      if (verbose && !right)
        std::printf("MISS %s\n  %s\n  expected %s\n  %s\n", r.where.c_str(), r.question.c_str(),
                    json::write_compact(r.expected).c_str(), json::write_compact(reply).c_str());
      continue;
    }
    if (!r.expected.find("value")) {
      Tally& t = unanswerable[r.group];
      ++t.count;
      t.right += is_solved ? 0 : 1;
      t.wrong += is_solved ? 1 : 0;
      EXPECT_FALSE(is_solved) << r.where << " must stay unanswered: " << r.question << "\n  " << json::write_compact(reply);
      continue;
    }
    const std::optional<Expected> want = expected_quantity(r.expected);
    if (!want) {
      ADD_FAILURE() << r.where << ": the expected value or its unit does not read";
      continue;
    }
    const bool right = is_solved && reply_holds(reply, *want);
    for (Tally* t : {&by_chapter[r.group], &by_style[r.style]}) {
      ++t->count;
      t->right += right ? 1 : 0;
      t->wrong += is_solved && !right ? 1 : 0;
    }
    EXPECT_FALSE(is_solved && !right) << r.where << " answered with another value: " << r.question << "\n  expected "
                                      << json::write_compact(r.expected) << "\n  " << json::write_compact(reply);
    if (verbose && !right)
      std::printf("MISS %s\n  %s\n  expected %s\n  %s\n", r.where.c_str(), r.question.c_str(),
                  json::write_compact(r.expected).c_str(), json::write_compact(reply).c_str());
  }
  print_tallies("course_problems", "answered", by_chapter);
  print_tallies("course_problems by style", "answered", by_style);
  print_tallies("course_problems unanswerable", "unanswered", unanswerable);
}

}  // namespace
