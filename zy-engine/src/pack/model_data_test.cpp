/*
 * Checks how load_model_data turns a JSON package into a ModelData and how it reports failure.
 * Some tests read the fixture from disk or a small inline document and compare the typed records,
 * others run tables of number literals and broken documents against exact results, and the last
 * one cuts and mutates the fixture text. Text goes in and a result with ok(), message() and the
 * model comes out, so ok() is settled before a test reads the model. The helpers share no mutable
 * state, so the tests may run in any order.
 */
#include "pack/model_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace zy::eng {
namespace {

// Copies the whole file through its stream buffer. If the file cannot be opened the result is an
// empty string, and ReadsEveryRecord then stops at its ok() check.
std::string fixture() {
  std::ifstream in(std::string(QUORLEN_SOURCE_DIR) + "/zy-engine/src/pack/testdata/small_package.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Both keys have to be present with these types, an object and an array; EveryFailureMessage shows
// the load refused when either is missing or has the other type.
const std::string kMinimal = R"({"kinds": {}, "relations": []})";

// Gives an empty string when the load unexpectedly succeeds, so message() is read from failed
// results alone and the caller's comparison with a real message fails as well.
std::string load_failure(std::string_view text) {
  auto r = load_model_data(text);
  EXPECT_FALSE(r.ok()) << text;
  return r.ok() ? std::string() : r.message();
}

TEST(LoadModelData, ReadsEveryRecord) {
  auto loaded = load_model_data(fixture());
  // ASSERT ends the test here because a failed result has no model to dereference. The size
  // assertions further down guard the indexing after them in the same way.
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  const ModelData& m = *loaded;
  EXPECT_EQ(m.model, "materials_science");
  EXPECT_EQ(m.distribution, "materials-science-quorlen");
  EXPECT_EQ(m.version, "1.0.3");

  const QuantityKind& kt = m.kinds.at("fracture_toughness");
  EXPECT_EQ(kt.name, "fracture_toughness");
  EXPECT_EQ(kt.unit, "Pa*m^0.5");
  // The arguments are the powers of mass, length and time. Pa^2*m has (2, -1, -4), and raising it
  // to 1/2 gives (1, -1/2, -2), which is Pa*m^0.5; the half power of length is why whole numbers
  // alone cannot state it.
  EXPECT_EQ(kt.dims, *scale_dimensions(Dimensions::of(2, -1, -4), 1, 2));
  EXPECT_EQ(m.kinds.at("length").dims, Dimensions::of(0, 1, 0));  // the tenth text is ignored
  EXPECT_TRUE(m.kinds.at("temperature_difference").difference);
  EXPECT_FALSE(kt.difference);

  ASSERT_EQ(m.labels.size(), 2u);
  EXPECT_EQ(m.labels.at("force of friction").kind, "force");
  EXPECT_EQ(m.labels.at("force of friction").role, "friction");
  EXPECT_EQ(m.labels.at("half").kind, "");

  ASSERT_EQ(m.procedures.size(), 2u);
  const ProcedureSpec& b = m.procedures[0];
  EXPECT_EQ(b.key, "bragg_angle");
  EXPECT_TRUE(b.native);
  EXPECT_EQ(b.primary, "two_theta_deg");
  EXPECT_EQ(b.assumptions, (std::vector<std::string>{"d, lambda > 0", "n lambda < 2 d"}));
  ASSERT_EQ(b.inputs.size(), 3u);
  EXPECT_TRUE(b.inputs[0].required);
  EXPECT_FALSE(b.inputs[0].min);
  EXPECT_FALSE(b.inputs[1].required);
  EXPECT_EQ(b.inputs[1].min->value, 1.0);
  // The text of a bound keeps the difference between an integer and a decimal, "1" against
  // "100.0", which the double beside it cannot show.
  EXPECT_EQ(b.inputs[1].min->text, "1");
  EXPECT_EQ(b.inputs[1].max->value, 100.0);
  EXPECT_EQ(b.inputs[1].max->text, "100.0");
  EXPECT_FALSE(b.inputs[2].min);  // a string is no bound
  EXPECT_EQ(b.inputs[2].max->text, "2.5");
  EXPECT_EQ(b.inputs[2].min_length, 2u);
  EXPECT_FALSE(b.inputs[2].max_length);
  EXPECT_EQ(b.inputs[2].unit, "um");
  EXPECT_TRUE(b.inputs[2].any_unit);
  EXPECT_EQ(b.inputs[0].unit, "");
  EXPECT_FALSE(b.inputs[0].any_unit);
  // Only texts are words; a list that is no list gives none.
  EXPECT_EQ(b.inputs[0].words, (std::vector<std::string>{"d-spacing", "interplanar spacing"}));
  EXPECT_TRUE(b.inputs[1].words.empty());
  EXPECT_EQ(b.outputs[0].words, (std::vector<std::string>{"glancing angle"}));
  EXPECT_TRUE(b.outputs[1].words.empty());
  EXPECT_FALSE(b.outputs[0].expr);
  EXPECT_FALSE(b.outputs[1].expr);

  const ProcedureSpec& c = m.procedures[1];
  EXPECT_FALSE(c.native);
  // The native procedure above has outputs without an expression; this one is not native and
  // carries one, so the optional must be filled before the next line reads through it.
  ASSERT_TRUE(c.outputs[0].expr);
  EXPECT_EQ(c.outputs[0].expr->kind, NodeKind::Product);
  EXPECT_EQ(c.conditions[0].op, ">");
  EXPECT_EQ(c.conditions[0].diff.name, "x");
  EXPECT_EQ(c.equations[0].rhs.kind, NodeKind::Product);

  ASSERT_EQ(m.relations.size(), 1u);
  const RelationSpec& r = m.relations[0];
  EXPECT_EQ(r.key, "ohm");
  EXPECT_TRUE(r.dimensions_consistent);
  ASSERT_EQ(r.symbols.size(), 3u);
  EXPECT_EQ(r.symbols[0].role, "plain");
  EXPECT_EQ(r.symbols[0].sign, "any");
  EXPECT_EQ(r.symbols[1].role, "plain");
  EXPECT_EQ(r.symbols[1].sign, "positive");
  ASSERT_TRUE(r.symbols[2].default_value);
  EXPECT_EQ(r.symbols[2].default_value->value, 2.5);
  EXPECT_EQ(r.symbols[2].default_value->unit, "ohm");
  EXPECT_EQ(r.symbols[2].default_value->assumption, "a load");
  // Forms are grouped in a list under a symbol. at() throws for a missing symbol or an empty list,
  // which gtest reports as a failure instead of reading out of range.
  const RelationForm& f = r.forms.at("V").at(0);
  EXPECT_EQ(f.form.kind, NodeKind::Product);
  EXPECT_EQ(f.alt->name, "V");
  EXPECT_EQ(f.variants.size(), 1u);
  EXPECT_EQ(r.residual_terms.size(), 1u);

  ASSERT_EQ(m.forms.size(), 2u);
  // The top-level forms and terms stay JSON values, so they are probed with find() and is_object()
  // rather than through typed fields.
  EXPECT_EQ(m.forms[1].find("key")->text(), "theoretical_density");
  EXPECT_TRUE(m.terms.is_object());
}

// Leaving out the optional sections is no error: lists come back empty, the model name is an empty
// string, and terms is null rather than an empty object.
TEST(LoadModelData, MinimalDocument) {
  auto m = load_model_data(kMinimal);
  ASSERT_TRUE(m.ok());
  EXPECT_TRUE(m->procedures.empty());
  EXPECT_TRUE(m->terms.is_null());
  EXPECT_TRUE(m->forms.empty());
  EXPECT_EQ(m->model, "");
}

TEST(LoadModelData, ChoiceWordsFollowTheChoices) {
  // Names come in the order of the choices whatever the object's order; a choice without
  // names, and a name for no choice, give nothing.
  auto m = load_model_data(R"({"kinds": {}, "relations": [], "procedures": [{"inputs": [
      {"symbol": "s", "type": "choice", "choices": ["SC", "BCC", "FCC"],
       "choice_words": {"FCC": ["face-centred cubic", 3], "HCP": ["hexagonal close-packed"], "SC": ["simple cubic"]}},
      {"symbol": "t", "type": "choice", "choices": ["a"]}]}]})");
  ASSERT_TRUE(m.ok());
  const std::vector<InputSpec>& inputs = m->procedures.at(0).inputs;
  // Slot i belongs to choice i: SC is 0, BCC is 1 with an empty list, FCC is 2. The number 3 among
  // the FCC names is dropped because it is not text.
  EXPECT_EQ(inputs[0].choice_words, (std::vector<std::vector<std::string>>{{"simple cubic"}, {}, {"face-centred cubic"}}));
  // Without a choice_words member the outer list itself is empty, not one empty list per choice,
  // so check its size before indexing it by choice.
  EXPECT_TRUE(inputs[1].choice_words.empty());
}

// One input whose `min` and `min_length` both hold `literal`.
InputSpec input_with_limits(const std::string& literal) {
  // The literal is pasted in unquoted, so a case decides its own JSON type: 5 becomes a number,
  // while "5" with its quotes becomes a string.
  auto m = load_model_data(R"({"kinds": {}, "relations": [], "procedures": [{"inputs": [{"min": )" + literal +
                           R"(, "min_length": )" + literal + "}]}]}");
  EXPECT_TRUE(m.ok()) << literal;
  return m.ok() ? m->procedures.at(0).inputs.at(0) : InputSpec{};
}

// The same literal follows two rules. A bound takes a number that is finite as a double, and its
// text is the integer itself or the double's shortest form, so 1e2 gives "100.0" and 2^63, too
// large for a signed 64-bit value, gives "9.223372036854776e+18". A length takes a plain integer
// literal from 0 to 2^64-1, so 2.0 and -6 give none.
TEST(LoadModelData, BoundsAndLengthsFromLiteralText) {
  struct Case {
    std::string literal;
    std::optional<std::string> bound_text;  // none: no bound
    // Not compared when bound_text is empty; those rows hold 0.0 as filler.
    double bound_value;
    std::optional<uint64_t> length;
  } cases[] = {
      {"5", "5", 5.0, 5},
      {"-6", "-6", -6.0, std::nullopt},
      {"1e2", "100.0", 100.0, std::nullopt},
      {"2.0", "2.0", 2.0, std::nullopt},
      {"-0.0", "-0.0", -0.0, std::nullopt},
      {"9223372036854775808", "9.223372036854776e+18", 9223372036854775808.0, 9223372036854775808u},
      {"18446744073709551615", "1.8446744073709552e+19", 18446744073709551616.0, UINT64_MAX},
      {"18446744073709551616", "1.8446744073709552e+19", 18446744073709551616.0, std::nullopt},
      {"1e400", std::nullopt, 0.0, std::nullopt},
      {"\"5\"", std::nullopt, 0.0, std::nullopt},
      {"true", std::nullopt, 0.0, std::nullopt},
  };
  for (const Case& c : cases) {
    InputSpec in = input_with_limits(c.literal);
    // Stops before the optional is read below if one side has a bound and the other has none.
    ASSERT_EQ(in.min.has_value(), c.bound_text.has_value()) << c.literal;
    if (c.bound_text) {
      EXPECT_EQ(in.min->text, *c.bound_text) << c.literal;
      EXPECT_EQ(in.min->value, c.bound_value) << c.literal;
      // -0.0 equals 0.0 under ==, so the value check above would miss a lost sign.
      EXPECT_EQ(std::signbit(in.min->value), std::signbit(c.bound_value)) << c.literal;
    }
    // The row for 2^64-1 shows that a length must not pass through a double: its bound rounds up
    // to 2^64, yet its length stays UINT64_MAX.
    EXPECT_EQ(in.min_length, c.length) << c.literal;
  }
}

// Messages are compared whole, so a change of wording in the loader has to be made here too.
// Several documents lack more than one thing, and their rows fix which problem is named: a
// relation of {} reports its symbols, not its forms.
TEST(LoadModelData, EveryFailureMessage) {
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {R"({"relations": []})", "no kinds"},
      {R"({"kinds": [], "relations": []})", "no kinds"},
      {R"({"kinds": {}})", "no relations"},
      {R"({"kinds": {}, "relations": {}})", "no relations"},
      {R"({"kinds": {"k": {"dim": ["1", "x"]}}, "relations": []})", "bad dimension of k"},
      {R"({"kinds": {}, "relations": [{}]})", "no symbols"},
      {R"({"kinds": {}, "relations": [{"key": "r", "symbols": {"a": {"default": {}}}, "order": ["a"]}]})",
       "r: bad default"},
      {R"({"kinds": {}, "relations": [{"key": "r", "symbols": {"a": {"default": {"value": null}}}, "order": ["a"]}]})",
       "r: bad default"},
      {R"({"kinds": {}, "relations": [{"symbols": {"a": {"default": {"value": "abc"}}}, "order": ["a"]}]})",
       "invalid float literal"},
      {R"({"kinds": {}, "relations": [{"symbols": {"a": {"default": {"value": "  "}}}, "order": ["a"]}]})",
       "cannot parse float from empty string"},
      // White space in the Unicode sense, as the number reader itself trims it.
      {R"({"kinds": {}, "relations": [{"symbols": {"a": {"default": {"value": " \u2003\u00a0"}}}, "order": ["a"]}]})",
       "cannot parse float from empty string"},
      {R"({"kinds": {}, "relations": [{"symbols": {}, "order": ["a"]}]})", "no symbol a"},
      {R"({"kinds": {}, "relations": [{"symbols": {}}]})", "no forms"},
      {R"({"kinds": {}, "relations": [{"symbols": {}, "forms": {"x": {}}}]})", "bad forms"},
      {R"({"kinds": {}, "relations": [{"symbols": {}, "forms": {"x": [{"form": {"s": "x"}}]}}]})",
       "expected a list"},
      {R"({"kinds": {}, "relations": [{"symbols": {}, "forms": {"x": [{"terms": []}]}}]})",
       "an expression node must be an object"},
      {R"({"kinds": {}, "relations": [{"symbols": {}, "forms": {}}]})", "expected a list"},
      {R"({"kinds": {}, "relations": [{"symbols": {}, "forms": {}, "residual_terms": []}]})", "expected a list"},
      {R"({"kinds": {}, "relations": [], "procedures": [{"outputs": [{"expr": {"s": 1}}]}]})", "bad symbol"},
      {R"({"kinds": {}, "relations": [], "procedures": [{"conditions": [{"text": "t"}]}]})",
       "an expression node must be an object"},
      {R"({"kinds": {}, "relations": [], "procedures": [{"equations": [{"lhs": {"n": 1}}]}]})",
       "an expression node must be an object"},
      {R"({"kinds": {}, "relations": [], "procedures": [{"outputs": [{"expr": {"k": "tau"}}]}]})",
       "unknown constant tau"},
  };
  for (const Case& c : cases) EXPECT_EQ(load_failure(c.text), c.message) << c.text;
  std::string syntax = load_failure("{\n  \"kinds\": ,}");
  EXPECT_NE(syntax.find(" at line 2 column "), std::string::npos) << syntax;
}

TEST(LoadModelData, TruncatedDocumentsNeverCrash) {
  std::string doc = fixture();
  // Tries every seventh prefix length, starting with the empty text. A prefix that ends before the
  // root's closing brace cannot be a complete document.
  for (size_t k = 0; k < doc.size(); k += 7) {
    auto r = load_model_data(std::string_view(doc).substr(0, k));
    EXPECT_FALSE(r.ok());
  }
  // Every field replaced by a value of a wrong type: each load either succeeds or names a failure.
  for (const char* replacement : {"null", "1", "\"x\"", "[]", "{}", "[{}]"}) {
    // The search runs over the unchanged fixture, so each load sees one replaced value. Resuming
    // just after the separator, not after the value, gives fields nested inside that value their
    // own turn.
    for (size_t pos = doc.find(": "); pos != std::string::npos; pos = doc.find(": ", pos + 2)) {
      // Moves end to the first comma or closing bracket outside strings and nested containers. In
      // {"a": [1, 2], "b": 3} the comma after 1 lies at depth 1 and is passed; the one after ]
      // ends the value.
      size_t end = pos + 2;
      int depth = 0;
      bool in_string = false;
      for (; end < doc.size(); ++end) {
        char ch = doc[end];
        if (in_string) {
          // Skips the escaped character too, so \" does not end the string.
          if (ch == '\\') ++end;
          else if (ch == '"') in_string = false;
          continue;
        }
        if (ch == '"') in_string = true;
        else if (ch == '[' || ch == '{') ++depth;
        else if (ch == ']' || ch == '}') {
          // A closing bracket at depth 0 belongs to the container around the value and must stay
          // in the text.
          if (depth == 0) break;
          --depth;
        } else if (ch == ',' && depth == 0) break;
      }
      // Splices the replacement between the separator and the end found above, so the example with
      // null becomes {"a": null, "b": 3}.
      std::string mutated = doc.substr(0, pos + 2) + replacement + doc.substr(end);
      auto r = load_model_data(mutated);
      // Either outcome is accepted, since some replacements are valid for their field; a failure
      // just has to say something.
      if (!r.ok()) {
        EXPECT_FALSE(r.message().empty());
      }
    }
  }
}

}  // namespace
}  // namespace zy::eng
