#include "ask/words/field_lexicon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ask/words/content_words.h"
#include "ask/words/vocabulary.h"

namespace zy::ask {
namespace {

json::Value parsed(const std::string& text) {
  json::ParseResult result = json::parse(text);
  if (!result.ok()) throw std::runtime_error("unreadable: " + text);
  return std::move(*result.value);
}

// The reader's tests read no model of the field: they register a small lexicon of their own
// (testdata/field_lexicon.json), as a model does when it loads, before any test runs.
class TestLexicon : public ::testing::Environment {
 public:
  void SetUp() override {
    std::ifstream in(std::string(QUORLEN_SOURCE_DIR) + "/zy-engine/src/ask/testdata/field_lexicon.json");
    std::stringstream text;
    text << in.rdbuf();
    json::Value terms = json::Value::object();
    terms.set("field_lexicon", parsed(text.str()));
    register_field_lexicon(terms);
  }
};

[[maybe_unused]] ::testing::Environment* const kTestLexicon = ::testing::AddGlobalTestEnvironment(new TestLexicon);

TEST(FieldLexicon, ReadsEachKindOfRecord) {
  const FieldLexicon lexicon = field_lexicon_of(parsed(R"({"field_lexicon": {"records": [
    {"kind": "subject_words", "words": ["brass", "tube"]},
    {"kind": "subject_words", "words": ["nylon"]},
    {"kind": "element_names", "names": [["gold", "Au"], ["odd"], ["tin", "Sn"]]},
    {"kind": "process_verbs", "noun": "diffusion", "words": ["diffusing"]},
    {"kind": "process_verbs", "words": ["nouned"]},
    {"kind": "structures_written_out", "noun": "cubic", "adjectives": ["simple"]},
    {"kind": "system_short_names", "name": "hexagonal", "said_by": ["hcp", "hex"]},
    {"kind": "notation_names", "square_brackets": "direction", "round_brackets": "plane"},
    {"kind": "contradicted_assumptions", "assumptions": [
      {"assumed": "steady", "opposite": ["transient"]},
      {"assumed": "maxwell", "opposite": ["voigt"], "follows": "another model", "unless_both": true},
      {"opposite": ["nothing assumed"]}]},
    {"kind": "unknown_kind", "words": ["ignored"]},
    {"words": ["no kind"]}]}})"));
  EXPECT_EQ(lexicon.subject_words, (LexiconSet{"brass", "tube", "nylon"}));
  EXPECT_EQ(lexicon.element_names, (LexiconMap{{"gold", "Au"}, {"tin", "Sn"}}));
  EXPECT_EQ(lexicon.process_nouns, (LexiconMap{{"diffusing", "diffusion"}}));  // a verb with no noun is none
  EXPECT_EQ(lexicon.cubic_noun, "cubic");
  EXPECT_EQ(lexicon.cubic_adjectives, (LexiconSet{"simple"}));
  EXPECT_EQ(lexicon.hexagonal_system, "hexagonal");
  EXPECT_EQ(lexicon.hexagonal_said_by, (std::vector<std::string>{"hcp", "hex"}));
  EXPECT_EQ(lexicon.direction_word, "direction");
  EXPECT_EQ(lexicon.plane_word, "plane");
  ASSERT_EQ(lexicon.contradictions.size(), 2u);
  EXPECT_EQ(lexicon.contradictions[0].assumed, "steady");
  EXPECT_EQ(lexicon.contradictions[0].follows, "");
  EXPECT_FALSE(lexicon.contradictions[0].unless_both);
  EXPECT_EQ(lexicon.contradictions[1].opposite, (std::vector<std::string>{"voigt"}));
  EXPECT_TRUE(lexicon.contradictions[1].unless_both);
  // Terms with no lexicon, or one of the wrong shape, give an empty one.
  for (const char* terms : {"null", "{}", R"({"field_lexicon": []})", R"({"field_lexicon": {"records": {}}})"})
    EXPECT_TRUE(field_lexicon_of(parsed(terms)).subject_words.empty()) << terms;
}

// The free functions read what is registered; a model registered later adds its words to
// those of the models before it and takes none away.
TEST(FieldLexicon, TheFreeFunctionsReadTheRegisteredWords) {
  EXPECT_TRUE(is_subject_word("steel"));
  EXPECT_EQ(element_symbol_named("tin"), "Sn");
  EXPECT_EQ(process_noun("carburized"), "diffusion");
  EXPECT_FALSE(is_subject_word("zqlonite"));
  const FieldLexicon* before = &field_lexicon();
  register_field_lexicon(parsed("{}"));
  EXPECT_EQ(&field_lexicon(), before) << "a model with no lexicon changes nothing";
  register_field_lexicon(parsed(R"({"field_lexicon": {"records": [
    {"kind": "subject_words", "words": ["zqlonite", "steel"]},
    {"kind": "element_names", "names": [["tin", "Xx"]]}]}})"));
  EXPECT_TRUE(is_subject_word("zqlonite"));
  EXPECT_TRUE(is_subject_word("steel"));
  EXPECT_EQ(element_symbol_named("tin"), "Sn") << "what is registered first is kept";
  EXPECT_NE(&field_lexicon(), before);
}

// A kind read as a list keeps its records' order and the first of a repeated word or pair;
// a kind the reader does not read as a list gives none.
TEST(FieldLexicon, ListAndPairKindsKeepTheirOrder) {
  const FieldLexicon l = field_lexicon_of(parsed(R"({"field_lexicon": {"records": [
    {"kind": "signed_roles", "words": ["plus", "minus", "plus"]},
    {"kind": "irregular_plurals", "pairs": [["moduli", "modulus"], ["odd"], ["moduli", "other"], ["foci", "focus"]]},
    {"kind": "not_a_list", "words": ["x"]}]}})"));
  EXPECT_EQ(l.word_lists.at("signed_roles"), (std::vector<std::string>{"plus", "minus"}));
  EXPECT_EQ(l.word_pairs.at("irregular_plurals"),
            (std::vector<std::pair<std::string, std::string>>{{"moduli", "modulus"}, {"foci", "focus"}}));
  EXPECT_FALSE(l.word_lists.contains("not_a_list"));
  EXPECT_TRUE(field_word_list("no_such_kind").empty());
  EXPECT_TRUE(field_word_pairs("no_such_kind").empty());
}

// What a place of the reader builds from the words (a pattern of them) is built once for each
// lexicon registered, whatever the number of questions or threads that ask it, and again once
// a model adds words.
TEST(FieldLexicon, WhatIsBuiltFromTheWordsIsBuiltOncePerLexicon) {
  using Words = std::vector<std::string>;
  int builds = 0;
  auto build = [&builds](const FieldLexicon& l) {
    ++builds;
    const auto it = l.word_lists.find("hard_sphere_words");
    return std::make_unique<const Words>(it == l.word_lists.end() ? Words() : it->second);
  };
  const Words& first = built_from_lexicon<Words>(build);
  for (int question = 0; question < 100; ++question) EXPECT_EQ(&built_from_lexicon<Words>(build), &first);
  const Words* on_another_thread = nullptr;
  std::thread([&] { on_another_thread = &built_from_lexicon<Words>(build); }).join();
  EXPECT_EQ(on_another_thread, &first);
  EXPECT_EQ(builds, 1);
  register_field_lexicon(parsed(R"({"field_lexicon": {"records": [
    {"kind": "hard_sphere_words", "words": ["zqlonite packing"]}]}})"));
  const Words& second = built_from_lexicon<Words>(build);
  EXPECT_EQ(builds, 2);
  EXPECT_NE(std::find(second.begin(), second.end(), "zqlonite packing"), second.end());
  EXPECT_EQ(&built_from_lexicon<Words>(build), &second);
  EXPECT_EQ(builds, 2);
}

// A word of the field typed short is read as the word its record gives, wherever a word is
// read, and a model that adds one is read so from then on; an English shortening stays in
// the engine.
TEST(FieldLexicon, AShortenedWordIsReadAsItsRecordSays) {
  EXPECT_EQ(normalize_word("oct"), "octahedral");
  EXPECT_EQ(normalize_word("vol"), "volume");
  EXPECT_EQ(normalize_word("zqo"), "zqo");
  EXPECT_FALSE(is_shortening("zqo"));
  register_field_lexicon(parsed(R"({"field_lexicon": {"records": [
    {"kind": "shortened_words", "pairs": [["zqo", "zqlonite"]]}]}})"));
  EXPECT_EQ(normalize_word("zqo"), "zqlonite");
  EXPECT_TRUE(is_shortening("zqo"));
  EXPECT_EQ(normalize_word("oct"), "octahedral");
  EXPECT_EQ(normalize_word("zqos"), "zqo") << "a word longer than its short form is not it";
}

}  // namespace
}  // namespace zy::ask
