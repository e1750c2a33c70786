/*
 * Pins replies down to the entry order, the message wording and the spelling of numbers. The
 * reading tests fill a CandidateReading by hand, so no question text is parsed, and pass it to
 * reply_from_reading with the kinematics model. The key and what the reading lacks choose the
 * path: "twice" goes through the procedure branch, "final_speed" through the formula branch, and
 * an unknown key reaches solve and comes back refused. The last test builds its own small
 * ModelData, because it needs one key in both lists.
 */
#include "ask/replies/replies.h"

#include <gtest/gtest.h>

#include <limits>

#include "ask/testing/kinematics_model.h"

namespace zy::ask {
namespace {

using testing::kinematics_model;

// Keys come in stored order, so a comparison fails when an entry moves as well as when one is
// missing or added.
std::vector<std::string> keys_of(const json::Value& object) {
  std::vector<std::string> keys;
  for (const json::Member& m : object.members()) keys.push_back(m.first);
  return keys;
}

std::string text(const json::Value& v) { return json::write_compact(v); }

// An entry with nothing to say stays in the reply as null or {}, so the same five keys are there
// whatever the outcome.
TEST(OutcomeReply, FiveEntriesInOrder) {
  const json::Value reply = outcome_reply("AMBIGUOUS", "Choose one.");
  EXPECT_EQ(text(reply),
            R"({"outcome":"AMBIGUOUS","capability":null,"inputs":{},"target":null,"message":"Choose one."})");
}

// All three kinds of reason are present at once, which fixes their order in the message: needs,
// then unplaced values, then doubts. "twice" is a procedure, so an answer from the stated inputs
// is tried first; the unplaced values rule it out and nothing is solved.
TEST(ReplyFromReading, IncompleteReadingGivesItsReasons) {
  CandidateReading r;
  r.key = "twice";
  // The reading's list may hold x twice; the pairs are folded only when inputs_object sets them by
  // name, so four pairs become three entries.
  r.inputs = {{"x", eng::input_float(2.0)}, {"k", eng::input_int(2)},
              {"z", eng::input_float(std::numeric_limits<double>::infinity())}, {"x", eng::input_str("3 m")}};
  r.needs = {"T", "m"};
  r.unplaced = 2;
  r.doubts = {"the question does not name a result this capability gives"};
  r.target = "y";
  // "nope" names no capability, yet its entry is kept, with an empty name.
  const json::Value reply =
      reply_from_reading(kinematics_model(), r, "reader", alternatives_list(kinematics_model().data, std::vector<std::string>{"final_speed", "nope"}));
  EXPECT_EQ(keys_of(reply), (std::vector<std::string>{"capability", "name", "kind", "inputs", "target", "request",
                                                       "reading", "alternatives", "outcome", "needs", "message"}));
  // A repeated name keeps its first place and takes the later value; a float keeps its
  // ".0", an integer does not, an infinity is null.
  EXPECT_EQ(text(*reply.find("inputs")), R"({"x":"3 m","k":2,"z":null})");
  // The target is null here although the reading asks for y: only a formula's request carries one.
  EXPECT_EQ(text(*reply.find("request")), R"({"key":"twice","inputs":{"x":"3 m","k":2,"z":null},"target":null})");
  EXPECT_EQ(text(*reply.find("alternatives")),
            R"([{"capability":"final_speed","name":"Speed under constant acceleration"},{"capability":"nope","name":""}])");
  EXPECT_EQ(reply.find("outcome")->text(), "NEEDS_INPUT");
  EXPECT_EQ(text(*reply.find("needs")), R"(["T","m"])");
  EXPECT_EQ(reply.find("message")->text(),
            "This looks like Doubling a number, but the question could not be read completely (it needs: T, m; 2 stated "
            "value(s) could not be placed; the question does not name a result this capability gives). Check the "
            "inputs and solve it from the form.");
}

// With no needs there is nothing to fill from the worked example, so the doubt alone leads to the
// refusal.
TEST(ReplyFromReading, DoubtsAloneStillMakeItIncomplete) {
  CandidateReading r;
  r.key = "twice";
  r.inputs = {{"x", eng::input_float(2.0)}};
  r.doubts = {"the word 'not' changes the meaning in a way this reader does not read"};
  const json::Value reply = reply_from_reading(kinematics_model(), r, "reader", json::Value::array());
  EXPECT_EQ(reply.find("alternatives"), nullptr);
  // "needs" is written even when empty, unlike "alternatives".
  EXPECT_EQ(text(*reply.find("needs")), "[]");
  EXPECT_EQ(reply.find("message")->text(),
            "This looks like Doubling a number, but the question could not be read completely (the word 'not' changes "
            "the meaning in a way this reader does not read). Check the inputs and solve it from the form.");
}

// The procedure is solved with no target; y is then matched against the answer it gave, and stays
// in the reply's own "target" entry.
TEST(ReplyFromReading, CompleteProcedureIsSolvedWithoutItsTarget) {
  CandidateReading r;
  r.key = "twice";
  r.inputs = {{"x", eng::input_float(2.0)}};
  r.target = "y";
  const json::Value reply = reply_from_reading(kinematics_model(), r, "form", json::Value::array());
  EXPECT_EQ(keys_of(reply), (std::vector<std::string>{"capability", "name", "kind", "inputs", "target", "request",
                                                       "reading", "outcome", "message", "answer"}));
  EXPECT_EQ(reply.find("kind")->text(), "procedure");
  EXPECT_EQ(reply.find("target")->text(), "y");
  EXPECT_TRUE(reply.find("request")->find("target")->is_null());
  EXPECT_EQ(reply.find("outcome")->text(), "SOLVED");
  EXPECT_EQ(reply.find("message")->text(), "Doubling a number.");
  const json::Value& answer = *reply.find("answer");
  EXPECT_EQ(answer.find("outcome")->text(), "SOLVED");
  EXPECT_EQ(answer.find("value")->text(), "4.0");
}

TEST(ReplyFromReading, CompleteFormulaPassesItsTarget) {
  CandidateReading r;
  r.key = "final_speed";
  r.inputs = {{"u", eng::input_str("3 m/s")}, {"a", eng::input_str("2 m/s^2")}, {"t", eng::input_str("5 s")},
              {"v", eng::input_str("13 m/s")}};
  r.target = "a";
  const json::Value reply = reply_from_reading(kinematics_model(), r, "reader", json::Value::array());
  EXPECT_EQ(reply.find("kind")->text(), "formula");
  EXPECT_EQ(reply.find("request")->find("target")->text(), "a");
  // solve took the target: the acceleration given as an input is refused as the target.
  EXPECT_EQ(reply.find("outcome")->text(), "INVALID_INPUT");
  EXPECT_EQ(reply.find("message")->text(), "a is given as an input and asked for as the target.");
  // Index 1 is the given a. Without it the same reading can be solved for a: (13 - 3) / 5 = 2.
  r.inputs.erase(r.inputs.begin() + 1);
  const json::Value solved = reply_from_reading(kinematics_model(), r, "reader", json::Value::array());
  EXPECT_EQ(solved.find("outcome")->text(), "SOLVED");
  EXPECT_EQ(solved.find("message")->text(), "Speed under constant acceleration.");
  EXPECT_EQ(solved.find("answer")->find("value")->text(), "2.0");
  EXPECT_EQ(solved.find("answer")->find("solved_for")->text(), "a");
}

// An empty kind counts as not a formula, so solve is called without a target, and its own message
// replaces the title.
TEST(ReplyFromReading, UnknownKeyPassesSolvesRefusalOn) {
  CandidateReading r;
  r.key = "no_such";
  const json::Value reply = reply_from_reading(kinematics_model(), r, "form", json::Value::array());
  EXPECT_EQ(reply.find("name")->text(), "");
  EXPECT_EQ(reply.find("kind")->text(), "");
  EXPECT_EQ(reply.find("outcome")->text(), "INVALID_INPUT");
  EXPECT_EQ(reply.find("message")->text(), "unknown capability 'no_such'");
}

// The key "k" stands in both lists, so the result shows which is searched first.
TEST(CapabilityTitle, RelationsBeforeProcedures) {
  eng::ModelData data;
  data.relations.push_back({});
  data.relations.back().key = "k";
  data.relations.back().name = "As a formula";
  data.procedures.push_back({});
  data.procedures.back().key = "k";
  data.procedures.back().name = "As a procedure";
  data.procedures.push_back({});
  data.procedures.back().key = "p";
  data.procedures.back().name = "Only a procedure";
  EXPECT_EQ(capability_title(data, "k").name, "As a formula");
  EXPECT_EQ(capability_title(data, "k").kind, "formula");
  EXPECT_EQ(capability_title(data, "p").kind, "procedure");
  // Keys are compared exactly, case included, so "K" finds neither entry and gives the empty
  // title.
  EXPECT_EQ(capability_title(data, "K").kind, "");
}

}  // namespace
}  // namespace zy::ask
