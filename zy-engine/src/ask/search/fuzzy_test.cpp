/*
 * Checks how expand_word weighs and orders vocabulary terms. The first test runs a table of words
 * over one small sorted vocabulary and compares each answer as a single string. The other two
 * build vocabularies of their own to reach the limit of forty terms and the limit on compared
 * characters.
 */
#include "ask/search/fuzzy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zy::ask {
namespace {

// Joins terms in the order given, as "ab:1.00 abc:0.85", so one comparison covers terms, order and
// weights to two decimals.
std::string shown(const std::vector<WeightedTerm>& terms) {
  std::string out;
  for (const WeightedTerm& t : terms) {
    char weight[16];
    std::snprintf(weight, sizeof weight, "%.2f", static_cast<double>(t.weight));
    out += (out.empty() ? "" : " ") + t.term + ":" + weight;
  }
  return out;
}

// Sorted here because expand_word needs ascending bytes; the list itself is grouped for reading.
const std::vector<std::string> kVocabulary = [] {
  std::vector<std::string> v = {"sigma", "sigmas", "sigmoid", "sigm",    "stigma", "sxgmx", "pl",      "plane",
                                "planar", "ab",    "abc",     "abcd",    "energy", "enrgy", "energie", "energetic",
                                "enervat", "x",    "xy",      "xyz",     "ﬁlm",    "élan",  "elan"};
  std::sort(v.begin(), v.end());
  return v;
}();

struct ExpandCase {
  const char* word;
  bool prefix_mode;
  const char* terms;
};

// Short words are held back: "x" gains no longer words even in prefix mode, and "abc" does not
// reach "ab", one edit away. "élan" is one edit from "elan" although its first letter takes two
// bytes.
TEST(ExpandWord, WeighsExactPrefixAndNearWords) {
  const ExpandCase cases[] = {
      {"x", true, "x:1.00"},
      {"q", true, ""},
      {"", true, ""},
      {"xy", false, "xy:1.00"},
      {"xy", true, "xy:1.00 xyz:0.85"},
      {"ab", true, "ab:1.00 abc:0.85 abcd:0.85"},
      {"abc", false, "abc:1.00 abcd:0.70"},
      {"pla", true, "planar:0.85 plane:0.85"},
      // Five characters: one edit (sigm, stigma) weighs 0.65, two edits (sxgmx, sigmoid)
      // nothing; sigmas begins with the word and takes the prefix weight only.
      {"sigma", false, "sigma:1.00 sigmas:0.70 sigm:0.65 stigma:0.65"},
      // Seven characters or more allow two edits at 0.5.
      {"energys", false, "energy:0.65 energie:0.50 enrgy:0.50"},
      {"elan", false, "elan:1.00 élan:0.65"},
      {"plane", true, "plane:1.00"},  // planar is two edits away
  };
  for (const ExpandCase& c : cases) EXPECT_EQ(shown(expand_word(kVocabulary, c.word, c.prefix_mode)), c.terms) << c.word;
}

TEST(ExpandWord, KeepsFortyTermsByWeightThenBytes) {
  std::vector<std::string> vocabulary;
  // These thirty begin with "grain" and weigh 0.70; the thirty words added below are one letter
  // off and weigh 0.65. With "grain" itself that makes 61 candidates for 40 places.
  for (int i = 0; i < 30; ++i) vocabulary.push_back("grain" + std::to_string(100 + i));
  for (char c = 'a'; c <= 'z'; ++c)
    if (c != 'n') vocabulary.push_back(std::string("grai") + c);
  for (const char* w : {"grbin", "grcin", "grdin", "grein", "grfin"}) vocabulary.push_back(w);
  vocabulary.push_back("grain");
  std::sort(vocabulary.begin(), vocabulary.end());
  const std::vector<WeightedTerm> terms = expand_word(vocabulary, "grain", false);
  ASSERT_EQ(terms.size(), 40u);
  EXPECT_EQ(terms[0].term, "grain");
  EXPECT_EQ(terms[1].term, "grain100");
  EXPECT_EQ(terms[30].term, "grain129");
  // One exact term and thirty longer ones fill places 0 to 30, so nine places are left for the
  // one-edit words.
  EXPECT_EQ(terms[31].weight, 0.65f);
  for (size_t i = 1; i < terms.size(); ++i) {
    EXPECT_GE(terms[i - 1].weight, terms[i].weight);
    if (terms[i - 1].weight == terms[i].weight) {
      EXPECT_LT(terms[i - 1].term, terms[i].term);
    }
  }
  EXPECT_TRUE(expand_word({}, "grain", true).empty());
}

TEST(ExpandWord, ComparesOnlyTheFirstFortyCharacters) {
  // The two words differ only in their 41st character, which is not compared. The term is still no
  // exact match, so it gets the one-edit weight.
  const std::string head(40, 'a');
  const std::vector<std::string> vocabulary = {head + "x"};
  const std::vector<WeightedTerm> terms = expand_word(vocabulary, head + "y", false);
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(terms[0].weight, 0.65f);  // distance 0 on the compared characters
}

}  // namespace
}  // namespace zy::ask
