#include "ask/words/word_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zy::ask {
namespace {

json::Value terms_of(const std::string& text) {
  json::ParseResult parsed = json::parse(text);
  EXPECT_TRUE(parsed.ok()) << parsed.error.message;
  return parsed.ok() ? *parsed.value : json::Value::object();
}

using Names = std::vector<std::vector<std::string>>;

// A small model's records, each kind once, with rows the reader must pass over: a name of
// no words, a system with no γ or no words, an unknown kind, a record with no kind.
TEST(WordRecords, EachKindIsReadInTheOrderWrittenAndBrokenRowsArePassedOver) {
  const WordRecords words = word_records_of(terms_of(R"({"word_records": {"records": [
    {"kind": "own_quantity", "names": [["ultimate", "tensile", "strength"], [], ["tensile", "strength"], "uts"]},
    {"kind": "part_names", "words": ["pearlite", 3, "\u03b1"]},
    {"kind": "fixed_angles", "systems": [{"words": ["cubic"], "gamma": 90}, {"words": ["hexagonal"], "gamma": 120},
                                         {"words": ["trigonal"]}, {"words": [], "gamma": 60}]},
    {"kind": "repeat_unit_names", "words": ["mer", "monomers"]},
    {"kind": "edge_words", "words": ["lattice", {"w": "cell"}, "edge"]},
    {"kind": "unheard_of", "words": ["x"]},
    {"words": ["y"]}]}})"));
  EXPECT_EQ(words.own_quantities, (Names{{"ultimate", "tensile", "strength"}, {"tensile", "strength"}}));
  EXPECT_EQ(words.parts, (std::vector<std::string>{"pearlite", "\u03b1"}));
  EXPECT_EQ(words.repeat_units, (std::vector<std::string>{"mer", "monomers"}));
  EXPECT_EQ(words.cell_edges, (std::vector<std::string>{"lattice", "edge"}));
  ASSERT_EQ(words.fixed_angles.size(), 2u);
  EXPECT_EQ(words.fixed_angles[0].words, std::vector<std::string>{"cubic"});
  EXPECT_EQ(words.fixed_angles[0].gamma, 90.0);
  EXPECT_EQ(words.fixed_angles[1].words, std::vector<std::string>{"hexagonal"});
  EXPECT_EQ(words.fixed_angles[1].gamma, 120.0);
}

// A model without the term list, or with one of another shape, has no words: its reader
// reads as English alone does.
TEST(WordRecords, AModelWithoutTheListHasNoWords) {
  for (const char* text : {R"({})", R"({"word_records": []})", R"({"word_records": {"records": {}}})", R"([])"}) {
    const WordRecords words = word_records_of(terms_of(text));
    EXPECT_TRUE(words.own_quantities.empty()) << text;
    EXPECT_TRUE(words.parts.empty()) << text;
    EXPECT_TRUE(words.fixed_angles.empty()) << text;
    EXPECT_TRUE(words.repeat_units.empty() && words.cell_edges.empty()) << text;
  }
}

}  // namespace
}  // namespace zy::ask
