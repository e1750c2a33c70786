/*
 * Checks how text is reduced to content words: single words through normalize_word, whole texts
 * through content_words, then the stop list and the set helpers. The tables print the failing
 * input, so a broken row can be told from its neighbours. Expected values are what the rules give,
 * not dictionary forms: "series" becomes "sery", which serves as long as both sides of a
 * comparison are reduced the same way.
 */
#include "ask/words/content_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zy::ask {
namespace {

using Words = std::vector<std::string>;

TEST(ContentWords, KeepsTheWordsThatCarryMeaning) {
  // Stop words are tested before and after normalizing, so "values" goes because it becomes
  // "value". A hyphenated word stays whole even when some of its pieces are stop words: "a-the-b"
  // keeps itself and "b".
  const std::pair<const char*, Words> cases[] = {
      {"What's the energy?", {"energy"}},
      {"Young's modulus", {"young", "modulus"}},
      {"x-rays", {"x-ray", "x", "ray"}},
      {"out-of-plane", {"out-of-plane", "plane"}},
      {"values", {}},
      {"stress and stress", {"stress", "stress"}},
      {"5 kg", {"kg"}},
      {"(1, 0, 0) [1 1 0]", {}},
      {"", {}},
      {"what is the value", {}},
      {"σ Δ µ σy", {"sigma", "delta", "mu", "σy"}},
      {"The Series of Cells", {"sery", "cell"}},
      {"a-the-b", {"a-the-b", "b"}},
  };
  for (const auto& [text, words] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(content_words(text), words);
  }
}

TEST(ContentWords, NormalizesPluralsAndGreekLetters) {
  // Length is counted in characters, not bytes. "ties" and "éies" have four, too few for "ies" to
  // become "y", so they lose only the "s"; "gas" and "yes" have three and stay whole.
  const std::pair<const char*, const char*> cases[] = {
      {"energies", "energy"}, {"properties", "property"}, {"series", "sery"}, {"species", "specy"},
      {"ties", "tie"},        {"times", "times"},         {"mass", "mass"},   {"stress", "stress"},
      {"plus", "plus"},       {"axis", "axis"},           {"analysis", "analysis"}, {"gas", "gas"},
      {"yes", "yes"},         {"cells", "cell"},          {"indices", "indice"}, {"σ", "sigma"},
      {"μ", "mu"},            {"µ", "mu"},                {"λ", "lambda"},    {"α", "alpha"},
      {"β", "beta"},          {"ρ", "rho"},               {"θ", "theta"},     {"ω", "omega"},
      {"δ", "delta"},         {"Δ", "delta"},             {"π", "pi"},        {"", ""},
      {"σy", "σy"},           {"rays", "ray"},            {"ééés", "ééé"},    {"éies", "éie"},
  };
  for (const auto& [word, normal] : cases) EXPECT_EQ(normalize_word(word), normal) << word;
}

// Either side of the Atlantic: "-re" after a consonant reads as "-er", in the singular and
// the plural; "-re" after a vowel or an "r" is a word of its own.
TEST(ContentWords, BritishAndAmericanSpellingsAreOneWord) {
  // The plural "s" goes first, so "fibres" passes through "fibre" to "fiber". "acre" has a
  // consonant before "-re" but only four letters, one short of what the rule needs.
  const std::pair<const char*, const char*> cases[] = {
      {"fibre", "fiber"},  {"fibres", "fiber"}, {"fiber", "fiber"}, {"fibers", "fiber"}, {"centre", "center"},
      {"metres", "meter"}, {"litre", "liter"},  {"where", "where"}, {"there", "there"},  {"failure", "failure"},
      {"wire", "wire"},    {"more", "more"},    {"acre", "acre"},   {"are", "are"},      {"three", "three"},
  };
  for (const auto& [word, normal] : cases) EXPECT_EQ(normalize_word(word), normal) << word;
  EXPECT_EQ(content_words("fibre tensile strength"), content_words("fiber tensile strength"));
}

TEST(ContentWords, WordsTypedShortStandForTheirWholeWord) {
  // "oct" and "tet" are not in the built-in table, so their rows need a registered lexicon that
  // lists them under "shortened_words". "vols" loses its "s" after the short forms were looked up,
  // so it stops at "vol".
  const std::pair<const char*, const char*> cases[] = {
      {"vol", "volume"}, {"prob", "probability"}, {"crit", "critical"}, {"max", "maximum"}, {"oct", "octahedral"},
      {"tet", "tetrahedral"}, {"temp", "temperature"}, {"eng", "engineering"},
      // Two readings in the field, or a word of its own: kept as written.
      {"frac", "frac"}, {"min", "min"}, {"volt", "volt"}, {"vols", "vol"},
  };
  for (const auto& [word, normal] : cases) EXPECT_EQ(normalize_word(word), normal) << word;
  // A question typed short shares its content words with the model's own phrase.
  EXPECT_EQ(content_words("cell vol"), content_words("cell volume"));
}

TEST(ContentWords, StopWordListIsTheDocumentedOne) {
  EXPECT_EQ(kStopWords.size(), 110u);
  EXPECT_EQ(kStopWords.front(), "a");
  // The array's type fixes its size, so a deleted entry would leave an empty view at the end; this
  // line catches that, not the count.
  EXPECT_EQ(kStopWords.back(), "answer");
  WordSet distinct;
  // insert_word returns true for a word already held, so a repeated stop word fails here.
  for (std::string_view w : kStopWords) EXPECT_FALSE(insert_word(distinct, std::string(w))) << w;
  EXPECT_TRUE(is_stop_word("what's"));
  EXPECT_FALSE(is_stop_word("energy"));
}

TEST(ContentWords, WordSetTellsWhatItHeld) {
  WordSet set;
  EXPECT_FALSE(insert_word(set, "stress"));
  EXPECT_TRUE(insert_word(set, "stress"));
  extend_word_set(set, {"strain", "stress", "strain"});
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace zy::ask
