// The self-test's report against small setups: capabilities not answered, crashed or
// missing from the package, example questions read and formulas typeset, and its verdict.
#include <atomic>
#include "selftest/selftest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "compute/failure_report.h"
#include "lib/documents.h"

namespace qd {
namespace {

using zy::json::Value;

// A built-in capability whose worked example solves, gets its explanation and draws figures, so a
// test that expects a failure has to cause it itself.
constexpr const char* kSolvedKey = "allowed_reflections_cubic";

// A newline that ends the text adds no empty last line, so the size is the number of printed lines
// and tests can address the report by position.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t count_prefixed(const std::vector<std::string>& lines, std::string_view prefix) {
  std::size_t n = 0;
  for (const std::string& line : lines) n += line.starts_with(prefix);
  return n;
}

// Keys keep their order and their repeats: the same key given twice makes two capabilities. The id
// becomes the prefix of reported names, as in "materials_science/broken".
IndexModel index_of(std::vector<std::string> keys) {
  IndexModel model;
  model.id = "materials_science";
  IndexTopic topic;
  topic.name = "Test";
  for (std::string& key : keys) topic.caps.push_back(IndexCap{std::move(key), "", "procedure"});
  model.topics.push_back(std::move(topic));
  return model;
}

// A setup on the built-in model whose report lands in `out` and `err`.
struct Harness {
  IndexModel index;
  Catalog catalog;
  std::string out, err;
  // Holds pointers to `index` and `catalog` above and lambdas that capture `this`, so a Harness
  // has to stay where it was built; a copy would still write to the first one's `out`.
  SelftestSetup setup;

  explicit Harness(std::vector<std::string> keys) : index(index_of(std::move(keys))) {
    setup.models = model_table();
    setup.index = &index;
    setup.catalog = &catalog;
    setup.form = [](std::string_view key) { return capability_form(key); };
    // By default no question is read; a test of the ASK line puts its own reader here.
    setup.read_question = [](std::string_view) -> QuestionAnswer { return NotRead{}; };
    // Fewer than the limit of eight, so the summary ends with threads=3 whatever machine runs the
    // test.
    setup.processors = 3;
    setup.out = [this](std::string_view s) { out += s; };
    setup.err = [this](std::string_view s) { err += s; };
  }
};

TEST(Selftest, WorkersFollowTheProcessorsUpToEight) {
  // Pairs of processors and expected workers: 16 is cut to 8, 4 stays 4, and 0, for a system that
  // reports none, gives 2.
  const std::pair<unsigned, unsigned> cases[] = {{16, 8}, {8, 8}, {4, 4}, {1, 1}, {0, 2}};
  for (const auto& [processors, workers] : cases) EXPECT_EQ(selftest_worker_count(processors), workers) << processors;
}

TEST(Selftest, AnInvalidWorkedExampleIsNotAnsweredAndFailsTheRun) {
  Harness h({kSolvedKey, kSolvedKey});
  // Atomic because the form function is called from several worker threads at once.
  std::atomic<int> calls = 0;
  h.setup.form = [&calls](std::string_view key) {
    std::optional<CapabilityForm> form = capability_form(key);
    // Exactly one call sees the count reach 2, and only that form gets a value that is no number.
    // Which worker it falls to may change from run to run, but both capabilities share one key, so
    // the report reads the same.
    if (form && ++calls == 2) form->rows.back().value = "many";
    return form;
  };
  EXPECT_EQ(run_selftest(h.setup), 1);
  const std::vector<std::string> lines = lines_of(h.out);
  // Title, column heads, one model row, one failure, then DISPLAY, ASK, MATH and SUMMARY.
  ASSERT_EQ(lines.size(), 8u) << h.out;
  EXPECT_EQ(lines[0], "Quorlen Materials Science 1.2.0 self-test: 1 models");
  EXPECT_EQ(lines[1], "model                       caps  solved  figures  explain        ms");
  EXPECT_TRUE(lines[2].starts_with("materials_science              2       1 ")) << lines[2];
  EXPECT_EQ(lines[3], std::string("  not answered: materials_science/") + kSolvedKey +
                          ": INVALID_INPUT count: 'many' is not a number.");
  EXPECT_TRUE(lines[4].starts_with("DISPLAY texts=")) << lines[4];
  // The harness catalog is empty, so this also fixes that a share of 0 out of 0 prints as 0.0%.
  EXPECT_EQ(lines[5], "ASK example_questions=0 read_as_own_capability=0 (0.0%) own_in_top6=0 (0.0%)");
  EXPECT_EQ(lines[6], "MATH formulas=0 typeset=0 (0.00%) shown_as_text=0 conditions=0 "
                      "conditions_with_typeset_math=0 failed=0");
  EXPECT_TRUE(lines[7].starts_with("SUMMARY models=1 capabilities=2 solved=1 not_answered=1 crashed=0 figures="))
      << lines[7];
  EXPECT_TRUE(lines[7].find(" figures_not_drawn=0 explained=1 slowest=") != std::string::npos) << lines[7];
  EXPECT_TRUE(lines[7].ends_with(" threads=3 => FAIL")) << lines[7];
  EXPECT_EQ(h.err, "");
}

TEST(Selftest, FortyOfFortyFiveMissingCapabilitiesAreListedAndAllCounted) {
  std::vector<std::string> keys;
  for (int i = 0; i < 45; ++i) keys.push_back("no_such_capability_" + std::to_string(i));
  Harness h(keys);
  h.setup.processors = 16;
  EXPECT_EQ(run_selftest(h.setup), 1);
  const std::vector<std::string> lines = lines_of(h.out);
  EXPECT_EQ(count_prefixed(lines, "  not answered: "), 40u);
  EXPECT_EQ(lines[3], "  not answered: materials_science/no_such_capability_0: not in the model's data");
  EXPECT_EQ(lines[42], "  not answered: materials_science/no_such_capability_39: not in the model's data");
  // The cut to 40 applies to the listed lines alone; the summary still counts 45.
  EXPECT_TRUE(lines.back().starts_with("SUMMARY models=1 capabilities=45 solved=0 not_answered=45 crashed=0 "
                                       "figures=0 (capabilities with figures 0) figures_not_drawn=0 explained=0 "))
      << lines.back();
  EXPECT_TRUE(lines.back().ends_with(" threads=8 => FAIL")) << lines.back();
}

// Outside the test because record_failure captures nothing and needs somewhere to leave the names;
// the test clears it before each run.
std::vector<std::string> reported;
void record_failure(std::string_view where, std::exception_ptr) { reported.emplace_back(where); }

TEST(Selftest, ACrashIsListedAndReportedOnlyWhenVerbose) {
  // Kept so that the last line of the test can put it back for the tests that follow.
  const FailureReporter before = set_failure_reporter(record_failure);
  for (bool verbose : {false, true}) {
    reported.clear();
    Harness h({kSolvedKey, "broken"});
    h.setup.verbose = verbose;
    // The exception must cost only its own capability: the other one is still solved, and the
    // crash is counted apart from the unanswered ones.
    h.setup.form = [](std::string_view key) -> std::optional<CapabilityForm> {
      if (key == "broken") throw std::runtime_error("the form builder broke");
      return capability_form(key);
    };
    EXPECT_EQ(run_selftest(h.setup), 1);
    const std::vector<std::string> lines = lines_of(h.out);
    EXPECT_EQ(count_prefixed(lines, "  crashed: "), 1u);
    EXPECT_EQ(lines[3], "  crashed: materials_science/broken");
    EXPECT_TRUE(lines.back().find(" solved=1 not_answered=0 crashed=1 ") != std::string::npos) << lines.back();
    EXPECT_EQ(h.err, verbose ? "start materials_science\n" : "");
    EXPECT_EQ(reported, verbose ? std::vector<std::string>{"materials_science/broken"} : std::vector<std::string>{});
    // The reporter in place before the run is in place after it.
    EXPECT_EQ(set_failure_reporter(record_failure), record_failure);
  }
  set_failure_reporter(before);
}

TEST(Selftest, ASolvedRunWithItsFiguresPasses) {
  Harness h({kSolvedKey});
  EXPECT_EQ(run_selftest(h.setup), 0) << h.out;
  const std::vector<std::string> lines = lines_of(h.out);
  ASSERT_EQ(lines.size(), 7u) << h.out;
  EXPECT_TRUE(lines[2].starts_with("materials_science              1       1 ")) << lines[2];
  EXPECT_TRUE(lines.back().find(" solved=1 not_answered=0 crashed=0 ") != std::string::npos) << lines.back();
  EXPECT_TRUE(lines.back().find(" figures_not_drawn=0 explained=1 slowest=") != std::string::npos) << lines.back();
  EXPECT_TRUE(lines.back().find(std::string("ms (materials_science/") + kSolvedKey + ") total=") != std::string::npos)
      << lines.back();
  // The trailing space makes this match a count of exactly zero, so the check demands at least one
  // figure; "figures_not_drawn=0 " does not contain the searched text.
  EXPECT_EQ(lines.back().find("figures=0 "), std::string::npos) << lines.back();
  EXPECT_TRUE(lines.back().ends_with(" => PASS")) << lines.back();
}

Hit hit(std::string key, const char* model_id = "materials_science") {
  Hit h;
  h.key = std::move(key);
  h.model_id = model_id;
  return h;
}

TEST(Selftest, ExampleQuestionsCountWhenReadAsTheirOwnCapability) {
  Harness h({kSolvedKey});
  for (const char* key : {"a_own", "b_alternative", "c_other", "d_not_read", "e_no_question", "f_other_model"}) {
    CapData cap;
    cap.question = std::string("question of ") + key;
    // An entry without a question is left out of the total, which is why six entries give
    // example_questions=5.
    if (std::string_view(key) == "e_no_question") cap.question.clear();
    h.catalog.caps.emplace(key, std::move(cap));
  }
  // The return type is spelled out because the branches return two different types.
  h.setup.read_question = [](std::string_view question) -> QuestionAnswer {
    QuestionReading reading;
    if (question == "question of a_own") {
      reading.hit = hit("a_own");
      reading.alternatives = {hit("c_other")};
    } else if (question == "question of b_alternative") {
      reading.hit = hit("c_other");
      // The repeated alternative must count once.
      reading.alternatives = {hit("b_alternative"), hit("b_alternative")};
    } else if (question == "question of c_other") {
      reading.hit = hit("a_own");
    } else if (question == "question of f_other_model") {
      // The right key under another model is not the capability's own reading.
      reading.hit = hit("f_other_model", "another_model");
    } else {
      return NotRead{"no", {hit("d_not_read")}};
    }
    return reading;
  };
  run_selftest(h.setup);
  // Only a_own is read as itself, 1 of 5 or 20.0%. With b_alternative, found among the
  // alternatives, 2 of 5 or 40.0% are in the top six; the suggestion that comes with the unread
  // d_not_read does not count.
  EXPECT_EQ(lines_of(h.out)[4], "ASK example_questions=5 read_as_own_capability=1 (20.0%) own_in_top6=2 (40.0%)");
}

// The key must be in the built-in catalog, since only "math" is checked for being absent. The tree
// is returned by value because the parsed catalog ends with this call.
std::optional<Value> catalog_math(const char* key) {
  auto catalog = zy::json::parse(ms::builtin_catalog_text());
  const Value* math = catalog.value->find("caps")->find(key)->find("math");
  return math != nullptr && !math->is_null() ? std::optional<Value>(*math) : std::nullopt;
}

TEST(Selftest, EveryFormulaAndConditionTreeIsTypeset) {
  Harness h({kSolvedKey});
  std::optional<Value> tree = catalog_math(kSolvedKey);
  ASSERT_TRUE(tree);
  const Value broken = Value::array({Value::string("no-such-node")});

  CapData typeset;
  typeset.math = *tree;
  typeset.conditions = {Value::string("T > 0"), Value::string("cubic")};
  // Runs parallel to `conditions`: the second has no tree, so this entry adds two conditions but
  // one with typeset math.
  typeset.cond_math = {*tree, std::nullopt};
  CapData as_text;
  as_text.eq = {EqPiece{"E = mc", 0}, EqPiece{"2", 1}};
  as_text.conditions = {Value::string("a"), Value::string("b")};
  CapData failing;
  failing.math = broken;
  failing.conditions = {Value::string("c")};
  failing.cond_math = {broken};
  h.catalog.caps.emplace("a_typeset", typeset);
  h.catalog.caps.emplace("b_as_text", as_text);
  h.catalog.caps.emplace("c_no_formula", CapData{});
  // A formula's equation written as plain text is typeset from it, as its page shows it.
  CapData plain_text;
  plain_text.eq = {EqPiece{"D = D0 exp(-Q / (R T))", 0}};
  h.catalog.caps.emplace("b_plain_text", plain_text);

  EXPECT_EQ(run_selftest(h.setup), 0) << h.out;
  std::vector<std::string> lines = lines_of(h.out);
  // Formulas are a_typeset, b_as_text and b_plain_text; c_no_formula has none to count. Two of
  // three are typeset, 66.67%, and the one shown as text does not fail the run.
  EXPECT_EQ(lines[5], "MATH formulas=3 typeset=2 (66.67%) shown_as_text=1 conditions=4 "
                      "conditions_with_typeset_math=1 failed=0");

  h.catalog.caps.emplace("d_failing", failing);
  // The harness appends, so without this the second report would follow the first and the
  // positions below would be wrong.
  h.out.clear();
  EXPECT_EQ(run_selftest(h.setup), 1) << h.out;
  lines = lines_of(h.out);
  ASSERT_EQ(lines.size(), 9u) << h.out;
  EXPECT_TRUE(lines[5].starts_with("  formula not typeset: materials_science/d_failing: ")) << lines[5];
  EXPECT_TRUE(lines[6].starts_with("  formula not typeset: materials_science/d_failing (condition): ")) << lines[6];
  // The failed formula also counts as shown as text, 1 + 1 = 2, while `failed` counts its formula
  // and its condition. Their two lines come before this one and move it from 5 to 7.
  EXPECT_EQ(lines[7], "MATH formulas=4 typeset=2 (50.00%) shown_as_text=2 conditions=5 "
                      "conditions_with_typeset_math=1 failed=2");
  EXPECT_TRUE(lines[8].ends_with(" => FAIL")) << lines[8];
}

}  // namespace
}  // namespace qd
