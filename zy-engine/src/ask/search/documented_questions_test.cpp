#include "ask/search/documented_questions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/search/form_matching.h"
#include "platform/json.h"

namespace zy::ask {
namespace {

json::Value J(std::string_view text) {
  json::ParseResult r = json::parse(text);
  EXPECT_TRUE(r.ok()) << text;
  return r.ok() ? *r.value : json::Value();
}

const char* kKindNames[] = {"Plain", "Percent", "WithUnit", "Converted", "ListItem", "ListArray", "ListText"};

// The inputs compactly: name=Kind@position(details) for a slot, name:=json for a fixed value.
std::vector<std::string> described(const DocumentedQuestion& q) {
  std::vector<std::string> out;
  for (const auto& [name, value] : q.inputs) {
    if (const auto* fixed = std::get_if<json::Value>(&value)) {
      out.push_back(name + ":=" + json::write_compact(*fixed));
      continue;
    }
    const Slot& s = std::get<Slot>(value);
    std::string d = name + "=" + kKindNames[static_cast<int>(s.kind)] + "@" + std::to_string(s.position);
    if (s.whole) d += " whole";
    if (!s.unit.empty()) d += " " + s.unit;
    if (s.negated) d += " negated";
    if (s.kind == SlotKind::ListItem) d += " #" + std::to_string(s.index);
    if (s.bracketed) d += " bracketed";
    out.push_back(d);
  }
  return out;
}

std::vector<size_t> marked(const DocumentedQuestion& q) {
  std::vector<size_t> out;
  for (size_t i = 0; i < q.unit_marks.size(); ++i)
    if (q.unit_marks[i]) out.push_back(i);
  return out;
}

const eng::ModelData& no_relations() {
  static const eng::ModelData data;
  return data;
}

std::optional<DocumentedQuestion> compile(std::string_view form) { return compile_documented_question(no_relations(), J(form)); }

struct CompileCase {
  const char* name;
  const char* form;
  std::vector<std::string> inputs;
  std::vector<size_t> unit_marks;
};

TEST(CompileDocumentedQuestion, FindsAndConfirmsSlots) {
  const CompileCase cases[] = {
      {"a plain slot confirmed by its check",
       R"({"q": "Allowed reflections: structure = BCC, count = 6", "outcome": "SOLVED", "key": "allowed_reflections_cubic",
           "inputs": {"count": 6.0, "structure": "bcc"},
           "checks": [{"q": "Allowed reflections: structure = BCC, count = 7", "inputs": {"count": 7.0, "structure": "bcc"}}]})",
       {"count=Plain@9", "structure:=\"bcc\""},
       {}},
      {"two values with units",
       R"({"q": "Bragg angle: d = 0.2087 nm, lambda = 0.1542 nm", "outcome": "SOLVED", "key": "bragg_angle",
           "inputs": {"d": "0.2087 nm", "lam": "0.1542 nm"},
           "checks": [{"q": "Bragg angle: d = 0.3 nm, lambda = 0.1542 nm", "inputs": {"d": "0.3 nm", "lam": "0.1542 nm"}},
                      {"q": "Bragg angle: d = 0.2087 nm, lambda = 0.2 nm", "inputs": {"d": "0.2087 nm", "lam": "0.2 nm"}}]})",
       {"d=WithUnit@5 nm", "lam=WithUnit@10 nm"},
       {6, 11}},
      {"a documented value in other units stays fixed",
       R"({"q": "Bragg angle: d = 0.2087 nm, lambda = 1.542 angstrom", "outcome": "SOLVED", "key": "bragg_angle",
           "inputs": {"d": "0.2087 nm", "lam": "1.5420000000000002e-10 m"},
           "checks": [{"q": "Bragg angle: d = 0.3 nm, lambda = 1.542 angstrom", "inputs": {"d": "0.3 nm", "lam": "1.5420000000000002e-10 m"}},
                      {"q": "Bragg angle: d = 0.2087 nm, lambda = 2 angstrom", "inputs": {"d": "0.2087 nm", "lam": "2e-10 m"}}]})",
       {"d=WithUnit@5 nm", "lam:=\"1.5420000000000002e-10 m\""},
       {6}},
      {"a value stated twice is no slot",
       R"({"q": "Cell: alpha = 90, beta = 90, gamma = 120", "outcome": "SOLVED", "key": "k",
           "inputs": {"alpha": 90, "beta": 90, "gamma": 120}})",
       {"alpha:=90", "beta:=90", "gamma=Plain@12 whole"},
       {}},
      {"a number standing twice is no slot",
       R"({"q": "Cell: gamma = 120, other 120", "outcome": "SOLVED", "key": "k", "inputs": {"gamma": 120}})",
       {"gamma:=120"},
       {}},
      {"an empty list of checks confirms nothing",
       R"({"q": "Count = 6", "outcome": "SOLVED", "key": "k", "inputs": {"count": 6}, "checks": []})",
       {"count:=6"},
       {}},
      {"checks without inputs confirm nothing",
       R"({"q": "Count = 6", "outcome": "SOLVED", "key": "k", "inputs": {"count": 6}, "checks": [{"q": "Count = 7"}]})",
       {"count:=6"},
       {}},
      {"a check that changes two values confirms nothing",
       R"({"q": "x = 6, y = 2", "outcome": "SOLVED", "key": "k", "inputs": {"x": 6, "y": 2},
           "checks": [{"q": "x = 7, y = 3", "inputs": {"x": 7, "y": 3}}, {"q": "x = 6, y = 5", "inputs": {"x": 6, "y": 5}}]})",
       {"x:=6", "y=Plain@6 whole"},
       {}},
      {"a refuting check wins over a confirming one",
       R"({"q": "x = 6", "outcome": "SOLVED", "key": "k", "inputs": {"x": 6},
           "checks": [{"q": "x = 7", "inputs": {"x": 7}}, {"q": "x = 8", "inputs": {"x": 9}}]})",
       {"x:=6"},
       {}},
      {"a check naming another changed input refutes",
       R"({"q": "x = 6", "outcome": "SOLVED", "key": "k", "inputs": {"x": 6},
           "checks": [{"q": "x = 7", "inputs": {"x": 7, "z": 1}}]})",
       {"x:=6"},
       {}},
      {"percent, converted, list item, list array and list text",
       R"({"q": "f = 25 %, T = 20 °C, hkl = [2, 1, 3], v = [[1, 2], [3, 4]], s = [50, 100]", "outcome": "SOLVED", "key": "k",
           "inputs": {"f": 0.25, "T": 293.15, "h": 2, "l": 3, "v": [[1, 2], [3, 4]], "s": "50, 100"}})",
       {"f=Percent@2", "T=Converted@7 °C", "h=ListItem@13 whole #0", "l=ListItem@13 whole #2", "v=ListArray@17",
        "s=ListText@21"},
       {8, 9}},
      {"a bracketed list text and an exponent that is no value",
       R"({"q": "s = [1, 4], c = 3 m^2", "outcome": "SOLVED", "key": "k", "inputs": {"s": "[1, 4]", "c": "3 m^2", "e": 2}})",
       {"s=ListText@2 bracketed", "c=WithUnit@6 m^2", "e:=2"},
       {7, 8, 9}},
      {"no checks member keeps every unambiguous candidate",
       R"({"q": "a = 1.5, b = 2.5", "outcome": "SOLVED", "key": "k", "inputs": {"a": 1.5, "b": "2.5", "c": "x"}, "target": "y"})",
       {"a=Plain@2", "b:=\"2.5\"", "c:=\"x\""},
       {}},
  };
  for (const CompileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<DocumentedQuestion> q = compile(c.form);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->outcome, "SOLVED");
    EXPECT_EQ(described(*q), c.inputs);
    EXPECT_EQ(marked(*q), c.unit_marks);
    EXPECT_EQ(q->unit_marks.size(), q->pattern.size());
  }
  EXPECT_EQ(compile(cases[12].form)->target, "y");
  EXPECT_FALSE(compile(cases[0].form)->target.has_value());
}

TEST(CompileDocumentedQuestion, KeepsRefusalsAsTheirWords) {
  const std::optional<DocumentedQuestion> refusal =
      compile(R"({"q": "Allowed reflections: structure = FCC, count = 40", "outcome": "INVALID_INPUT",
                  "key": "allowed_reflections_cubic", "inputs": {"count": 40}})");
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->outcome, "INVALID_INPUT");
  EXPECT_EQ(refusal->key, "");
  EXPECT_TRUE(refusal->inputs.empty());
  EXPECT_TRUE(match_documented_question(*refusal, tokenize("Allowed reflections: structure = FCC, count = 40")));
  EXPECT_FALSE(match_documented_question(*refusal, tokenize("Allowed reflections: structure = FCC, count = 41")));

  const std::optional<DocumentedQuestion> needs =
      compile(R"({"q": "Atomic packing factor:", "outcome": "NEEDS_INPUT", "key": "atomic_packing_factor"})");
  ASSERT_TRUE(needs.has_value());
  EXPECT_EQ(needs->key, "");
  EXPECT_EQ(needs->outcome, "NEEDS_INPUT");

  const std::optional<DocumentedQuestion> no_outcome = compile(R"({"q": "Hello", "outcome": 5})");
  ASSERT_TRUE(no_outcome.has_value());
  EXPECT_EQ(no_outcome->outcome, "");
}

TEST(CompileDocumentedQuestion, RefusesFormsItCannotUse) {
  const char* forms[] = {
      R"({"outcome": "SOLVED", "key": "k", "inputs": {}})",
      R"({"q": 5, "outcome": "SOLVED", "key": "k", "inputs": {}})",
      R"({"q": "x = 1", "outcome": "SOLVED", "inputs": {"x": 1}})",
      R"({"q": "x = 1", "outcome": "SOLVED", "key": "", "inputs": {"x": 1}})",
      R"({"q": "x = 1", "outcome": "SOLVED", "key": "k", "inputs": [1]})",
      R"({"q": "x = 1", "outcome": "SOLVED", "key": "k"})",
      R"([1, 2])",
  };
  for (const char* f : forms) EXPECT_FALSE(compile(f).has_value()) << f;
}

TEST(CompileDocumentedQuestion, EmptyPatternMatchesEveryEmptyQuestion) {
  const std::optional<DocumentedQuestion> q = compile(R"({"q": "the?", "outcome": "UNRECOGNIZED_FORMAT"})");
  ASSERT_TRUE(q.has_value());
  EXPECT_TRUE(q->pattern.empty());
  const std::vector<Token> typed = tokenize("Please!");
  const TokenRange r = trim_question_tokens(typed);
  EXPECT_TRUE(match_documented_question(*q, std::span(typed).subspan(r.start, r.end - r.start)));
  EXPECT_FALSE(match_documented_question(*q, tokenize("x")));
}

TEST(TrimQuestionTokens, DropsRequestPhrasesAndClosingMarks) {
  struct Case {
    const char* text;
    size_t start;
    size_t end;
  };
  const Case cases[] = {
      {"what is", 0, 2},
      {"the?", 1, 1},
      {"please please find x", 3, 4},
      {"Please tell me what is the Bragg angle: d = 0.2 nm?", 6, 13},
      {"Can you work out what's the strain?!.", 6, 7},
      {"", 0, 0},
      {"tell x", 0, 2},
      {"energy . ?", 0, 1},
      {"find 5", 1, 2},
      {"the the", 1, 2},
  };
  for (const Case& c : cases) {
    const TokenRange r = trim_question_tokens(tokenize(c.text));
    EXPECT_EQ(r.start, c.start) << c.text;
    EXPECT_EQ(r.end, c.end) << c.text;
  }
}

TEST(FormValuesAgree, ComparesDocumentedValues) {
  struct Case {
    const char* a;
    const char* b;
    bool si_rule;
    bool agree;
  };
  const Case cases[] = {
      {"1", "1.0000005", false, true},
      {"1", "1.000002", false, false},
      {"\"0.3 nm\"", "\"0.3000000001 nm\"", false, true},
      {"\"0.3 nm\"", "\"0.3 NM\"", false, false},
      {"\"0.3 nm\"", "\"0.3 nm extra\"", false, false},
      {"\"1, 2\"", "\"[1, 2]\"", false, true},
      {"\"(1, 2)\"", "[1, 2]", false, true},
      {"[1, 2]", "\"1, 2\"", false, true},
      {"[1, 2]", "\"x\"", false, false},
      {"\"bcc\"", "\"bcc\"", false, true},
      {"true", "true", false, true},
      {"null", "null", false, true},
      {"{\"a\": 1}", "{\"a\": 1}", false, true},
      {"{\"a\": 1}", "{\"a\": 1.0}", false, false},
      {"1", "\"1\"", false, false},
      {"{\"si\": 2}", "{\"si\": 2.000001}", true, true},
      {"{\"si\": 2}", "{\"si\": 2.00001}", true, false},
      {"2", "2", true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(form_values_agree(J(c.a), J(c.b), c.si_rule), c.agree) << c.a << " ~ " << c.b;
}

// A model with one relation, so that the relation rule of the compiler can be seen.
eng::ModelData relation_model() {
  eng::ModelData data;
  eng::RelationSpec ohm;
  ohm.key = "ohm";
  ohm.symbols = {{.name = "V", .kind = "voltage"}, {.name = "I", .kind = "current"}, {.name = "T", .kind = "temperature"},
                 {.name = "dT", .kind = "temperature_difference"}, {.name = "x", .kind = "ratio"}};
  data.relations.push_back(ohm);
  data.kinds["voltage"] = {.name = "voltage", .unit = "V", .dims = eng::Dimensions::of(1, 2, -3, -1)};
  data.kinds["current"] = {.name = "current", .unit = "A", .dims = eng::Dimensions::of(0, 0, 0, 1)};
  data.kinds["temperature"] = {.name = "temperature", .unit = "K", .dims = eng::Dimensions::of(0, 0, 0, 0, 1)};
  data.kinds["temperature_difference"] = {
      .name = "temperature_difference", .unit = "K", .dims = eng::Dimensions::of(0, 0, 0, 0, 1), .difference = true};
  data.kinds["ratio"] = {.name = "ratio", .unit = "1", .dims = eng::Dimensions::of(0, 0, 0)};
  return data;
}

TEST(CompileDocumentedQuestion, ReadsRelationValuesInSi) {
  const eng::ModelData model = relation_model();
  const std::optional<DocumentedQuestion> q = compile_documented_question(
      model, J(R"({"q": "Ohm: I = 2 mA, V = 5 V, T = 20 °C, dT = 20 °C, x = 3, y = 1", "outcome": "SOLVED", "key": "ohm",
                   "inputs": {"I": {"si": 0.002}, "V": {"si": -5}, "T": {"si": 293.15}, "dT": {"si": 20},
                              "x": {"si": 3}, "y": {"si": 1}},
                   "checks": [{"q": "Ohm: I = 3 mA, V = 5 V, T = 20 °C, dT = 20 °C, x = 3, y = 1",
                               "inputs": {"I": {"si": 0.003}, "V": {"si": -5}, "T": {"si": 293.15}, "dT": {"si": 20},
                                          "x": {"si": 3}, "y": {"si": 1}}},
                              {"q": "Ohm: I = 2 mA, V = 7 V, T = 20 °C, dT = 20 °C, x = 3, y = 1",
                               "inputs": {"I": {"si": 0.002}, "V": {"si": -7}, "T": {"si": 293.15}, "dT": {"si": 20},
                                          "x": {"si": 3}, "y": {"si": 1}}},
                              {"q": "Ohm: I = 2 mA, V = 5 V, T = 20 °C, dT = 20 °C, x = 4, y = 1",
                               "inputs": {"I": {"si": 0.002}, "V": {"si": -5}, "T": {"si": 293.15}, "dT": {"si": 20},
                                          "x": {"si": 4}, "y": {"si": 1}}}]})"));
  ASSERT_TRUE(q.has_value());
  EXPECT_EQ(described(*q), (std::vector<std::string>{"I=WithUnit@4 mA", "V=WithUnit@9 V negated", "T:=293.15",
                                                     "dT:=20", "x=WithUnit@26", "y:=1"}));

  const std::optional<FormMatch> m =
      match_documented_question(*q, tokenize("Ohm: I = -4 mA, V = -6 V, T = 20 °C, dT = 20 °C, x = 2.5, y = 1"));
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(eng::input_value_text(m->inputs[0].second), "'-4 mA'");
  EXPECT_EQ(eng::input_value_text(m->inputs[1].second), "'6 V'");
  EXPECT_EQ(eng::input_value_text(m->inputs[4].second), "'2.5'");

  // An input that is no slot must carry a finite SI value.
  EXPECT_FALSE(compile_documented_question(
      model, J(R"({"q": "Ohm: I = 2 mA", "outcome": "SOLVED", "key": "ohm", "inputs": {"I": {"si": 0.002}, "R": 5}})")));
}

}  // namespace
}  // namespace zy::ask
