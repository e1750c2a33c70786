// Sealed sets that carry answers rather than readings: problems as an introductory course
// sets them (sealed_course, and a second set written later by another hand, sealed_course_2),
// questions asked backwards or in steps (sealed_backwards), and
// questions that look like a capability's but ask what the model does not compute
// (sealed_beyond). They were written from the capability data only, by someone who had not
// read the reader, with every answer computed apart from the program. They are scored in
// aggregate only, so that no question, miss or reply is ever printed: reading them while
// working on the reader would turn them into one more tuned set.
//
// course:    chapter TAB style TAB {"value": number, "unit": text, "asks": text} TAB question
// backwards: key TAB kind TAB style TAB {"value": number, "unit": text, "asks": text} TAB question
// beyond:    key TAB family TAB style TAB {"asks": text, "why": text} TAB question
//
// A problem with a value counts as answered right when the reply is SOLVED and one of its
// values is the expected quantity within 1 % (the answers were computed with the constants
// and table values a course uses, not with the program's); SOLVED with no such value is a
// wrong answer. A question beyond the model counts as read right when it is not SOLVED.
#include <gtest/gtest.h>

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

// The measure itself: a reply holds the expected answer when one of its values is that
// quantity, in whatever unit it shows it.
TEST(SealedAnswers, AReplyHoldsTheAnswerByQuantity) {
  auto reply = [](const char* text) { return *json::parse(text).value; };
  auto want = [](const char* text) { return *expected_quantity(*json::parse(text).value); };
  const json::Value density = reply(
      R"({"outcome":"SOLVED","answer":{"value":8.8952826897,"unit":"","values":[["rho",8895.2826897,"kg/m^3"],["a_nm",0.362,""]]}})");
  EXPECT_TRUE(reply_holds(density, want(R"({"value": 8.89, "unit": "g/cm^3"})")));
  EXPECT_TRUE(reply_holds(density, want(R"({"value": 8.90, "unit": "g/cm3"})")));
  EXPECT_FALSE(reply_holds(density, want(R"({"value": 0.405, "unit": "nm"})")));
  EXPECT_FALSE(reply_holds(density, want(R"({"value": 7.87, "unit": "g/cm^3"})")));
  const json::Value temperature = reply(R"({"outcome":"SOLVED","answer":{"value":1215.17,"unit":"K"}})");
  EXPECT_TRUE(reply_holds(temperature, want(R"({"value": 942.0, "unit": "°C"})")));
  EXPECT_FALSE(reply_holds(temperature, want(R"({"value": 1215.17, "unit": "MPa"})")));
  const json::Value fraction = reply(R"({"outcome":"SOLVED","answer":{"value":0.25,"unit":""}})");
  EXPECT_TRUE(reply_holds(fraction, want(R"({"value": 25, "unit": "%"})")));
  EXPECT_TRUE(reply_holds(fraction, want(R"({"value": 0.25, "unit": ""})")));
  EXPECT_FALSE(reply_holds(reply(R"({"outcome":"NEEDS_INPUT"})"), want(R"({"value": 0.25})")));
}

TEST(SealedAnswers, TheSetsAreSound) {
  const eng::Model& model = ms::builtin_model();
  auto known = [&](const std::string& key) {
    for (const eng::ProcedureSpec& p : model.data.procedures)
      if (p.key == key) return true;
    for (const eng::RelationSpec& r : model.data.relations)
      if (r.key == key) return true;
    return false;
  };
  for (const char* folder : {"sealed_course", "sealed_course_2"})
    for (const AnswerRow& r : read_answer_rows(folder, 4))
      EXPECT_TRUE(expected_quantity(r.expected)) << r.where << ": the expected value or its unit does not read";
  for (const AnswerRow& r : read_answer_rows("sealed_backwards", 5)) {
    EXPECT_TRUE(expected_quantity(r.expected)) << r.where << ": the expected value or its unit does not read";
    EXPECT_TRUE(known(r.key)) << r.where << ": no capability or formula " << r.key;
  }
  for (const AnswerRow& r : read_answer_rows("sealed_beyond", 5)) {
    EXPECT_TRUE(r.expected.find("asks")) << r.where << ": says not what it asks";
    EXPECT_TRUE(known(r.key)) << r.where << ": no capability or formula " << r.key;
  }
}

TEST(SealedAnswers, ScoreInAggregate) {
  const eng::Model& model = ms::builtin_model();
  for (const auto& [folder, columns] : {std::pair<std::string, size_t>{"sealed_course", 4}, {"sealed_course_2", 4}, {"sealed_backwards", 5}}) {
    const std::vector<AnswerRow> rows = read_answer_rows(folder, columns);
    if (rows.empty()) continue;
    std::map<std::string, Tally> by_group, by_style;
    for (const AnswerRow& r : rows) {
      const std::optional<Expected> want = expected_quantity(r.expected);
      if (!want) continue;
      const json::Value reply = ask::ask_question(model, r.question);
      const bool is_solved = solved(reply);
      const bool right = is_solved && reply_holds(reply, *want);
      for (Tally* t : {&by_group[r.group], &by_style[r.style]}) {
        ++t->count;
        t->right += right ? 1 : 0;
        t->wrong += is_solved && !right ? 1 : 0;
      }
    }
    print_tallies(folder, "answered", by_group);
    print_tallies(folder + " by style", "answered", by_style);
  }
  const std::vector<AnswerRow> beyond = read_answer_rows("sealed_beyond", 5);
  if (!beyond.empty()) {
    std::map<std::string, Tally> by_family, by_style;
    for (const AnswerRow& r : beyond) {
      const bool is_solved = solved(ask::ask_question(model, r.question));
      for (Tally* t : {&by_family[r.group], &by_style[r.style]}) {
        ++t->count;
        t->right += is_solved ? 0 : 1;
        t->wrong += is_solved ? 1 : 0;
      }
    }
    print_tallies("sealed_beyond", "unanswered", by_family);
    print_tallies("sealed_beyond by style", "unanswered", by_style);
  }
}

}  // namespace
