#include "engine/answer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "engine/request.h"

namespace zy::eng {
namespace {

ModelData model_with_kinds() {
  ModelData m;
  m.kinds["length"] = QuantityKind{"length", "m", {}, false};
  m.kinds["speed"] = QuantityKind{"speed", "m/s", {}, false};
  return m;
}

ProcedureSpec bragg() {
  ProcedureSpec p;
  p.key = "bragg_angle";
  p.name = "Bragg angle of a reflection";
  p.primary = "two_theta_deg";
  p.method = "theta = asin(n lambda / (2 d))";
  p.assumptions = {"d, lambda > 0"};
  p.inputs = {InputSpec{.symbol = "d", .kind = "length"}, InputSpec{.symbol = "n", .kind = "number"}};
  p.outputs = {OutputSpec{.symbol = "theta_deg", .kind = "number", .meaning = "Bragg angle"},
               OutputSpec{.symbol = "two_theta_deg", .kind = "speed", .meaning = "twice"}};
  return p;
}

std::vector<OutputValue> outputs(json::Value primary) {
  return {OutputValue{"theta_deg", json::Value::number_text("1.25"), ""},
          OutputValue{"two_theta_deg", std::move(primary), "m/s"}};
}

Answer finish(double residual, json::Value primary = json::Value::number_text("2.5")) {
  const ModelData data = model_with_kinds();
  return finish_answer(bragg(), outputs(std::move(primary)), residual, SiPairs{{"d", 2e-10}}, {"d"}, {{"d", 2e-10}},
                       {{"mode", "fast"}}, data);
}

TEST(FinishAnswer, ResidualDecidesTheOutcome) {
  Answer a = finish(0.0);
  EXPECT_EQ(a.outcome, kSolved);
  EXPECT_EQ(a.message, "");
  EXPECT_EQ(a.value, 2.5);
  EXPECT_EQ(a.values.size(), 2u);
  EXPECT_EQ(finish(1e-9).outcome, kSolved);
  for (double bad : {1.0000001e-9, double(NAN), double(INFINITY)}) {
    Answer b = finish(bad);
    EXPECT_EQ(b.outcome, kInternalError);
    EXPECT_EQ(b.message, "I computed a value but it did not pass the checks, so I am not showing it.");
    EXPECT_FALSE(b.value.has_value());
    EXPECT_TRUE(b.values.empty());
    EXPECT_EQ(b.unit, "m/s");
    EXPECT_EQ(b.solved_for, "two_theta_deg");
    EXPECT_EQ(b.target, "two_theta_deg");
    EXPECT_EQ(b.phrase, "twice");  // the primary output's, which the answer is, not the first output's
    EXPECT_EQ(b.name, "Bragg angle of a reflection");
    EXPECT_EQ(b.equation, "theta = asin(n lambda / (2 d))");
    EXPECT_EQ(b.assumptions, std::vector<std::string>{"d, lambda > 0"});
    EXPECT_EQ(b.si, (SiPairs{{"d", 2e-10}}));
  }
}

TEST(FinishAnswer, PrimaryThatIsNoFiniteNumberGivesNoValue) {
  for (json::Value v : {json::Value::string("2.5"), json::Value::number_text("1e400"), json::Value::null()}) {
    Answer a = finish(0.0, v);
    EXPECT_EQ(a.outcome, kSolved);
    EXPECT_FALSE(a.value.has_value());
  }
}

TEST(FinishAnswer, NotesAndUnits) {
  Answer a = finish(0.0);
  ASSERT_EQ(a.notes.size(), 2u);
  EXPECT_EQ(a.notes[0].name, "d");
  EXPECT_EQ(a.notes[0].unit, "m");
  EXPECT_EQ(a.notes[0].value, 2e-10);
  EXPECT_EQ(a.notes[0].text, "");
  EXPECT_EQ(a.notes[1].name, "mode");
  EXPECT_TRUE(std::isnan(a.notes[1].value));
  EXPECT_EQ(a.notes[1].text, "fast");

  ProcedureSpec p = bragg();
  p.primary = "theta_deg";  // kind "number"
  Answer b = finish_answer(p, {}, 0.0, {}, {}, {}, {}, model_with_kinds());
  EXPECT_EQ(b.unit, "");
  EXPECT_TRUE(b.unit.has_value());
  p.primary = "undeclared";
  EXPECT_EQ(finish_answer(p, {}, 0.0, {}, {}, {}, {}, model_with_kinds()).unit, "");

  const ModelData data = model_with_kinds();
  std::vector<std::pair<std::string, json::Value>> pairs = {{"two_theta_deg", json::Value::number(1)},
                                                            {"extra", json::Value::number(2)}};
  std::vector<OutputValue> out = collect_outputs(std::move(pairs), bragg(), data);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].unit, "m/s");
  EXPECT_EQ(out[1].unit, "");
  EXPECT_EQ(unit_of_kind(data, "number"), "");
  EXPECT_EQ(unit_of_kind(data, "length"), "m");
  EXPECT_EQ(unit_of_kind(data, "Length"), "");
}

TEST(Builders, Messages) {
  Answer r = reject_input(bragg(), SiPairs{{"d", 1.0}}, "d must be a positive number");
  EXPECT_EQ(r.outcome, kInvalidInput);
  EXPECT_EQ(r.message, "Bragg angle of a reflection: d must be a positive number.");
  EXPECT_EQ(r.solved_for, "two_theta_deg");
  EXPECT_EQ(r.si, (SiPairs{{"d", 1.0}}));
  EXPECT_FALSE(r.target.has_value());
  EXPECT_EQ(r.name, "");

  EXPECT_EQ(internal_error_answer().message,
            "Internal error: this is a defect in the engine, not a property of your question. Please report it "
            "with the question.");
  const QuantityKind kind{"fracture_toughness", "Pa*m^0.5", {}, false};
  EXPECT_EQ(quantity_read_error_answer(input_str("three metres"), kind, "K").message,
            "cannot read K='three metres': give a number and a unit of fracture toughness (e.g. '3 Pa*m^0.5').");
}

TEST(InputValues, FromJsonAndTheirTexts) {
  auto from = [](const char* text) { return input_value_from_json(*json::parse(text).value); };
  EXPECT_EQ(std::get<given::Int>(from("7")).value, 7);
  EXPECT_EQ(std::get<given::Int>(from("-9223372036854775808")).value, INT64_MIN);
  EXPECT_EQ(std::get<given::Float>(from("7.0")).value, 7.0);
  EXPECT_EQ(std::get<given::Float>(from("1e3")).value, 1000.0);
  EXPECT_EQ(std::get<given::Float>(from("9223372036854775808")).value, 9223372036854775808.0);
  EXPECT_TRUE(std::isnan(std::get<given::Float>(from("1e400")).value));
  EXPECT_EQ(std::get<given::Str>(from(R"j("7")j")).text, "7");
  EXPECT_TRUE(std::get<given::Json>(from("null")).value.is_null());

  EXPECT_EQ(input_value_text(input_str("it's")), "\"it's\"");
  EXPECT_EQ(input_value_text(input_str("abc")), "'abc'");
  EXPECT_EQ(input_value_text(input_int(-3)), "-3");
  EXPECT_EQ(input_value_text(input_float(1e16)), "1e+16");
  EXPECT_EQ(input_value_text(from(R"j([null, true, 1.50, 2, "a", {"k": [false]}, 1e400])j")),
            "[None, True, 1.5, 2, 'a', {'k': [False]}, nan]");
  EXPECT_EQ(input_text(input_str("plain")), "plain");
  EXPECT_EQ(input_text(input_float(0.5)), "0.5");
}

TEST(AnswerJson, Members) {
  EXPECT_EQ(answer_json_text(make_answer(kNeedsInput, "x")),
            R"j({"outcome":"NEEDS_INPUT","message":"x","value":null,"unit":null})j");
  Answer a = make_answer(kSolved, "");
  a.value = INFINITY;
  a.unit = "";
  a.si = {{"a", NAN}, {"b", -0.0}, {"c", 1e-6}, {"d", 1e16}, {"e", 123.0}};
  a.values = {OutputValue{"big", json::Value::number_text("12345678901234567890123"), ""}};
  a.notes = {AnswerNote{"a", "", 1.0, ""}};
  EXPECT_EQ(answer_json_text(a),
            R"j({"outcome":"SOLVED","message":"","value":null,"unit":"",)j"
            R"j("si":[["a",null],["b",-0.0],["c",1e-6],["d",1e+16],["e",123.0]],)j"
            R"j("values":[["big",12345678901234567890123,""]]})j");
}

json::Value request(const char* text) { return *json::parse(text).value; }

TEST(FigureCacheKey, Texts) {
  EXPECT_EQ(figure_cache_key(request(R"j({"inputs": {"d": "1 m"}, "key": "k"})j")), R"j(["k",{"d":"1 m"},null])j");
  EXPECT_EQ(figure_cache_key(request(R"j({"key": "k", "inputs": {}})j")),
            figure_cache_key(request(R"j({"key": "k", "inputs": {}, "target": null})j")));
  EXPECT_NE(figure_cache_key(request(R"j({"key": "k", "inputs": {"a": 1, "b": 2}})j")),
            figure_cache_key(request(R"j({"key": "k", "inputs": {"b": 2, "a": 1}})j")));
  EXPECT_EQ(figure_cache_key(request(R"j({"key": "k", "inputs": {"a": 1.50}})j")), R"j(["k",{"a":1.50},null])j");
  // Texts the writer would have to repair give no key, so they can never match.
  json::Value bad = request(R"j({"key": "k"})j");
  bad.set("inputs", json::Value::object({{"a", json::Value::string("\xff")}}));
  EXPECT_EQ(figure_cache_key(bad), std::nullopt);
  json::Value bad_key = json::Value::object({{"inputs", json::Value::object({{"\xfe", json::Value()}})}});
  EXPECT_EQ(figure_cache_key(bad_key), std::nullopt);
}

TEST(LastAnswer, StoreAndLookup) {
  LastAnswerCache& cache = last_answer_cache();
  cache.clear();
  const std::optional<std::string> key = figure_cache_key(request(R"j({"key": "k", "inputs": {}})j"));
  Answer solved = make_answer(kSolved, "");
  solved.value = 2.0;
  cache.store(solved, key, 42);
  std::optional<CachedAnswer> hit = cache.lookup(key);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->steps, 42u);
  EXPECT_EQ(hit->answer.value, 2.0);
  EXPECT_FALSE(cache.lookup(std::string("other")).has_value());
  EXPECT_FALSE(cache.lookup(std::nullopt).has_value());

  // Another thread has its own, empty slot.
  bool other_empty = false;
  std::thread([&] { other_empty = last_answer_cache().empty(); }).join();
  EXPECT_TRUE(other_empty);

  cache.store(make_answer(kNeedsInput, "x"), key, 1);
  EXPECT_TRUE(cache.empty());
  cache.store(solved, std::nullopt, 1);
  EXPECT_TRUE(cache.empty());
}

TEST(LastAnswer, FollowsTheRequestsOfItsThread) {
  const json::Value compute = request(R"j({"key": "k", "inputs": {"d": "1 m", "n": 2}, "target": null})j");
  const json::Value figure = request(R"j({"key": "k", "inputs": {"d": "1 m", "n": 2}})j");
  const json::Value other = request(R"j({"key": "k", "inputs": {"n": 2, "d": "1 m"}})j");
  remember_answer(compute, make_answer(kSolved, ""), 7);
  EXPECT_EQ(recall_answer(figure)->steps, 7u);
  EXPECT_FALSE(recall_answer(other).has_value());
  remember_answer(compute, make_answer(kNeedsInput, "k needs d"), 1);
  EXPECT_FALSE(recall_answer(figure).has_value());

  const std::vector<GivenInput> inputs = request_inputs(compute);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].first, "d");
  EXPECT_EQ(std::get<given::Str>(inputs[0].second).text, "1 m");
  EXPECT_EQ(std::get<given::Int>(inputs[1].second).value, 2);
  EXPECT_TRUE(request_inputs(request("[]")).empty());
}

TEST(FindProcedureSpec, FirstExactKey) {
  std::vector<ProcedureSpec> specs(3);
  specs[0].key = "a";
  specs[1].key = "b";
  specs[1].name = "first";
  specs[2].key = "b";
  EXPECT_EQ(find_procedure_spec(specs, "b")->name, "first");
  EXPECT_EQ(find_procedure_spec(specs, "B"), nullptr);
  EXPECT_EQ(find_procedure_spec(specs, "b "), nullptr);
}

}  // namespace
}  // namespace zy::eng
