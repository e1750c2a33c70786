#include "search/question_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/catalog.h"

namespace qd {
namespace {

using zy::json::Value;

Value json(std::string_view text) {
  zy::json::ParseResult r = zy::json::parse(text);
  EXPECT_TRUE(r.ok()) << text;
  return r.ok() ? *r.value : Value();
}

// A reader and searches that answer from fixed texts and record what they were asked.
struct FakeServices {
  std::string reply = R"({"capability":null})";
  std::string search_reply = "[]";
  std::vector<std::string> asked;
  std::vector<std::pair<std::string, size_t>> searched;
  std::vector<std::pair<std::string, size_t>> closest_asked;

  QuestionAnswer read(std::string_view question) {
    return read_question_with(
        question,
        [this](std::string_view q) {
          asked.emplace_back(q);
          return json(reply);
        },
        [this](std::string_view q, size_t limit) {
          searched.emplace_back(std::string(q), limit);
          return search_reply;
        },
        [this](std::string_view q, size_t limit) {
          closest_asked.emplace_back(std::string(q), limit);
          std::vector<Hit> hits;
          for (const char* key : {"a", "b", "c", "d", "e", "f", "g"}) hits.push_back(hit_from_engine("materials_science", key, "", "", 0.0f));
          return hits;
        });
  }
};

std::vector<std::string> keys(const std::vector<Hit>& hits) {
  std::vector<std::string> out;
  for (const Hit& h : hits) out.push_back(h.key);
  return out;
}

TEST(QuestionBridge, EmptyQuestionAsksNobody) {
  FakeServices services;
  QuestionAnswer answer = services.read(" \t\u3000 ");
  ASSERT_TRUE(std::holds_alternative<NotRead>(answer));
  EXPECT_EQ(std::get<NotRead>(answer).message, kTypeAQuestion);
  EXPECT_TRUE(std::get<NotRead>(answer).closest.empty());
  EXPECT_TRUE(services.asked.empty());
}

// Marks without a word or a number are no question either; one letter or digit is.
TEST(QuestionBridge, MarksAloneAskNobody) {
  for (const char* question : {"?", "...", " ?! ", "\u2014", "%"}) {
    FakeServices services;
    QuestionAnswer answer = services.read(question);
    ASSERT_TRUE(std::holds_alternative<NotRead>(answer)) << question;
    EXPECT_EQ(std::get<NotRead>(answer).message, kTypeAQuestion) << question;
    EXPECT_TRUE(std::get<NotRead>(answer).closest.empty()) << question;
    EXPECT_TRUE(services.asked.empty()) << question;
  }
  for (const char* text : {"a", "?7", "\u00C5?", "\u00B2"}) EXPECT_TRUE(has_letter_or_digit(text)) << text;
}

// The unit written after a stated value, whether or not the reader placed the value.
TEST(QuestionBridge, StatedUnit) {
  struct Case {
    const char* question;
    const char* name;
    std::optional<std::string> unit;
  } cases[] = {
      {"theoretical density of copper: FCC, R = 0.1278(2) nm, A = 63.55 g/mol", "R", "nm"},
      {"theoretical density of copper: FCC, R = 0.1278(2) nm, A = 63.55 g/mol", "A", "g/mol"},
      {"R = 1.278(2) \u00C5 for FCC copper", "R", "\u00C5"},
      {"sigma: 60 ksi", "sigma", "ksi"},
      {"T = -40 degF", "T", "degF"},
      {"R = 0.1278 and A = 63.55 g/mol", "R", std::nullopt},
      {"r = 0.1278 nm", "R", std::nullopt},
      {"R is 0.1278 nm", "R", std::nullopt},
      {"", "R", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(stated_unit(c.question, c.name), c.unit) << c.question << " / " << c.name;
}

TEST(QuestionBridge, NotRead) {
  const std::string fixed =
      "No model reads this question. Try other words, use a worked example's wording, or search on the left.";
  struct Case {
    std::string reply;
    std::string message;
    std::vector<std::string> closest;
    bool searched;
  };
  const Case cases[] = {
      // A refusal that says why is not followed by a search of the question's own words.
      {R"({"capability":null,"outcome":"OUT_OF_SCOPE","message":"This asks for the kinetic energy."})",
       "This asks for the kinetic energy.", {}, false},
      {R"({"capability":null,"outcome":"OUT_OF_SCOPE","message":""})", fixed, {"a", "b", "c", "d", "e", "f"}, true},
      {R"({"capability":null,"outcome":"UNRECOGNIZED_FORMAT","message":"No capability matches."})", fixed,
       {"a", "b", "c", "d", "e", "f"}, true},
      {R"({"outcome":"AMBIGUOUS","message":""})", fixed, {"a", "b", "c", "d", "e", "f"}, true},
      {R"({"capability":3,"outcome":"AMBIGUOUS","message":"Which one?","alternatives":[{"capability":"k1","name":"One"},)"
       R"({"name":"none"},{"capability":"k2"},{"capability":"k1"},{"capability":"k3"},{"capability":"k4"},)"
       R"({"capability":"k5"},{"capability":"k6"},{"capability":"k7"}]})",
       "Which one?",
       {"k1", "k2", "k1", "k3", "k4", "k5"},
       false},
  };
  for (const Case& c : cases) {
    FakeServices services;
    services.reply = c.reply;
    QuestionAnswer answer = services.read("  which is it ");
    ASSERT_TRUE(std::holds_alternative<NotRead>(answer)) << c.reply;
    const NotRead& not_read = std::get<NotRead>(answer);
    EXPECT_EQ(not_read.message, c.message) << c.reply;
    EXPECT_EQ(keys(not_read.closest), c.closest) << c.reply;
    EXPECT_EQ(services.asked, std::vector<std::string>{"which is it"});
    if (c.searched) {
      EXPECT_EQ(services.closest_asked, (std::vector<std::pair<std::string, size_t>>{{"which is it", 6}}));
    } else {
      EXPECT_TRUE(services.closest_asked.empty());
      if (!c.closest.empty()) {
        EXPECT_EQ(not_read.closest[0].title, "One");
      }
    }
  }
}

TEST(QuestionBridge, ReadingWithItsInputs) {
  FakeServices services;
  services.reply = R"({"capability":"angle_between_planes","name":"engine name","outcome":"NEEDS_INPUT","message":"Give c.",)"
                   R"("needs":["c",1,"alpha"],"answer":null,)"
                   R"("request":{"key":"angle_between_planes","inputs":{"m":"3 kg","v":4,"items":[1,2,3],"flag":true,"note":null,)"
                   R"("n":2.0,"h":-1.0,"x":0.50,"big":1e+20,"orders":[1.0,2.0,2.5],)"
                   R"("mix":["a",1.5,null,false],"matrix":[[1,2],[3,4]],"obj":{"x":1},"none":[],"e":"1e m"},"target":""},)"
                   R"("inputs":{"ignored":"1"},)"
                   R"("alternatives":[{"capability":"angle_between_planes"},{"capability":"space_group","name":"x"},)"
                   R"({"capability":"space_group"},{"capability":"k1"},{"capability":"k2"},{"capability":"k3"},)"
                   R"({"capability":"k4"},{"capability":"k5"},{"capability":"k6"}]})";
  services.search_reply = R"([{"key":"space_group","score":9},{"key":"angle_between_planes","score":2.25}])";
  QuestionAnswer answer = services.read(" angle between planes ");
  ASSERT_TRUE(std::holds_alternative<QuestionReading>(answer));
  const QuestionReading& r = std::get<QuestionReading>(answer);
  EXPECT_EQ(r.hit.key, "angle_between_planes");
  EXPECT_EQ(r.hit.title, "Angle between two lattice planes in any crystal");
  EXPECT_EQ(r.hit.topic, "Crystal structures");
  EXPECT_EQ(r.hit.score, 2.25f);
  EXPECT_EQ(services.searched, (std::vector<std::pair<std::string, size_t>>{{"angle between planes", 20}}));

  std::vector<std::vector<std::string>> inputs;
  for (const ReadInput& in : r.inputs) inputs.push_back({in.name, in.value, in.unit});
  EXPECT_EQ(inputs, (std::vector<std::vector<std::string>>{
                        {"m", "3", "kg"},
                        {"v", "4", ""},
                        {"items", "1, 2, 3", ""},
                        {"flag", "true", ""},
                        {"note", "", ""},
                        {"n", "2", ""},
                        {"h", "-1", ""},
                        {"x", "0.50", ""},
                        {"big", "1e+20", ""},
                        {"orders", "1, 2, 2.5", ""},
                        {"mix", "a, 1.5, null, false", ""},
                        {"matrix", "[[1,2],[3,4]]", ""},
                        {"obj", R"({"x":1})", ""},
                        {"none", "", ""},
                        {"e", "1e m", ""},
                    }));
  EXPECT_EQ(r.target, "");
  EXPECT_EQ(keys(r.alternatives), (std::vector<std::string>{"space_group", "k1", "k2", "k3", "k4", "k5"}));
  EXPECT_EQ(r.alternatives[0].score, 0.0f);
  EXPECT_EQ(r.outcome, "NEEDS_INPUT");
  EXPECT_EQ(r.message, "Give c.");
  EXPECT_EQ(r.needs, (std::vector<std::string>{"c", "alpha"}));
  EXPECT_FALSE(r.answered);
}

TEST(QuestionBridge, AnsweredScoreAndFallbacks) {
  struct Case {
    std::string reply;
    std::string search_reply;
    bool answered;
    float score;
    std::vector<std::string> input_names;
    std::optional<std::string> target;
  };
  const Case cases[] = {
      {R"({"capability":"space_group","outcome":"SOLVED","answer":{"outcome":"SOLVED"},"request":{"inputs":{"structure":"FCC"},"target":"number"}})",
       R"([{"key":"space_group","score":1.5}])", true, 1.5f, {"structure"}, "number"},
      // Read by several capabilities: not answered, whatever the answer holds.
      {R"({"capability":"space_group","outcome":"AMBIGUOUS","answer":{"outcome":"SOLVED"}})", "not json", false, 0.0f, {}, {}},
      // Inputs fall back to the reply's own when the request has none.
      {R"({"capability":"space_group","answer":{},"request":{"inputs":[1],"target":null},"inputs":{"structure":"SC"}})",
       R"([{"key":"other","score":3},{"key":"space_group","score":"high"}])", true, 0.0f, {"structure"}, {}},
      {R"({"capability":"space_group","request":5})", R"([{"key":"other","score":3}])", false, 0.0f, {}, {}},
  };
  for (const Case& c : cases) {
    FakeServices services;
    services.reply = c.reply;
    services.search_reply = c.search_reply;
    QuestionAnswer answer = services.read("q");
    ASSERT_TRUE(std::holds_alternative<QuestionReading>(answer)) << c.reply;
    const QuestionReading& r = std::get<QuestionReading>(answer);
    EXPECT_EQ(r.answered, c.answered) << c.reply;
    EXPECT_EQ(r.hit.score, c.score) << c.reply;
    std::vector<std::string> names;
    for (const ReadInput& in : r.inputs) names.push_back(in.name);
    EXPECT_EQ(names, c.input_names) << c.reply;
    EXPECT_EQ(r.target, c.target) << c.reply;
    EXPECT_EQ(r.hit.title, "Space group of a common crystal structure");
  }
}

TEST(QuestionBridge, SplitValueUnit) {
  struct Case {
    const char* text;
    const char* value;
    const char* unit;
  };
  const Case cases[] = {
      {"3 kg", "3", "kg"},
      {"-1.5e-3 m/s", "-1.5e-3", "m/s"},
      {"3kg", "3kg", ""},
      {"300", "300", ""},
      {"1e m", "1e m", ""},
      {"abc", "abc", ""},
      {"  +2.5E+4   J/(mol*K) ", "+2.5E+4", "J/(mol*K)"},
      {"4\u00a0nm", "4", "nm"},
      {".5 m", ".5", "m"},
      {". m", ". m", ""},
      {"- 3", "- 3", ""},
      {"1e5", "1e5", ""},
      {"1e-", "1e-", ""},
      {"12 ", "12", ""},
      {"", "", ""},
      {" \t ", "", ""},
      {"0, 0, 1", "0, 0, 1", ""},
      {"2 1/2", "2", "1/2"},
  };
  for (const Case& c : cases) {
    ValueUnit split = split_value_unit(c.text);
    EXPECT_EQ(split.value, c.value) << c.text;
    EXPECT_EQ(split.unit, c.unit) << c.text;
  }
}

TEST(QuestionBridge, BuiltInReader) {
  const std::string question = catalog_for(0).find_cap("angle_between_planes")->question;
  QuestionAnswer answer = read_question("  " + question + " ");
  ASSERT_TRUE(std::holds_alternative<QuestionReading>(answer)) << question;
  const QuestionReading& r = std::get<QuestionReading>(answer);
  EXPECT_EQ(r.hit.key, "angle_between_planes");
  EXPECT_EQ(r.hit.title, "Angle between two lattice planes in any crystal");
  EXPECT_GT(r.hit.score, 0.0f);
  EXPECT_EQ(r.outcome, "SOLVED");
  EXPECT_TRUE(r.answered);
  ASSERT_FALSE(r.inputs.empty());
  EXPECT_EQ(r.inputs[0].name, "a");
  EXPECT_EQ(r.inputs[0].value, "0.4");
  EXPECT_EQ(r.inputs[0].unit, "nm");

  // A question a formula answers opens the formula with the quantity asked as its target
  // and the stated values filled, each with its unit.
  QuestionAnswer inverse = read_question(
      "At what temperature does the diffusion coefficient of carbon in iron reach 5e-11 m^2/s, with D0 = 2.3e-5 m^2/s "
      "and Q = 148 kJ/mol?");
  ASSERT_TRUE(std::holds_alternative<QuestionReading>(inverse));
  const QuestionReading& f = std::get<QuestionReading>(inverse);
  EXPECT_EQ(f.hit.key, "arrhenius_diffusion");
  EXPECT_EQ(f.outcome, "SOLVED");
  EXPECT_TRUE(f.answered);
  EXPECT_EQ(f.target, std::optional<std::string>("T"));
  ASSERT_EQ(f.inputs.size(), 3u);
  EXPECT_EQ(f.inputs[0].name, "D");
  EXPECT_EQ(f.inputs[0].value, "5e-11");
  EXPECT_EQ(f.inputs[0].unit, "m^2/s");
  EXPECT_EQ(f.inputs[2].name, "Q");
  EXPECT_EQ(f.inputs[2].value, "148");
  EXPECT_EQ(f.inputs[2].unit, "kJ/mol");

  // A plan whose last step runs a capability backwards opens that capability's page solved
  // backwards: the value an earlier step gave is the stated result, not a missing input.
  QuestionAnswer steps = read_question(
      "A BCC metal gives its (110) peak at θ = 20.13° with λ = 0.15406 nm. What is the atomic radius?");
  ASSERT_TRUE(std::holds_alternative<QuestionReading>(steps));
  const QuestionReading& s = std::get<QuestionReading>(steps);
  EXPECT_EQ(s.hit.key, "cubic_lattice_parameter");
  EXPECT_EQ(s.steps.size(), 3u);
  EXPECT_EQ(s.target, std::optional<std::string>("R"));
  EXPECT_EQ(s.stated_output, std::optional<std::string>("a"));
  EXPECT_TRUE(s.answered);

  QuestionAnswer refused = read_question("banana");
  ASSERT_TRUE(std::holds_alternative<NotRead>(refused));
  EXPECT_EQ(std::get<NotRead>(refused).message,
            "No model reads this question. Try other words, use a worked example's wording, or search on the left.");
}

}  // namespace
}  // namespace qd
