/*
 * Checks the search from word splitting to the JSON reply, mostly against one small model that
 * lives as long as the process. A query is split into lists of weighted vocabulary terms, the
 * lists rank the documents, and the final hits add bonuses before being written out as JSON.
 * Several tests run the first two steps by hand and add the expected bonus themselves, so the
 * scores are compared as exact floats. Whether a query ends in a space matters throughout: without
 * one, its last word is still being typed and matches by prefix.
 */
#include "ask/search/search.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "ask/search/index_cache.h"
#include "ask/testing/fixture_models.h"
#include "platform/json.h"
#include "platform/unicode.h"

namespace zy::ask {
namespace {

using namespace zy::ask::testing;

// Alive for the whole process, so no later model data can take its address.
const eng::ModelData& planes() {
  static const eng::ModelData data = plane_model();
  return data;
}

// Tests keep this reference after the handle it is read through is gone, so the index must be held
// elsewhere for as long as they use it.
const SearchIndex& planes_index() { return *shared_search_index(planes()); }

float score_of(const std::vector<RankedHit>& hits, std::string_view key) {
  for (const RankedHit& h : hits)
    if (planes_index().docs[h.doc].key == key) return h.score;
  // A missing key is recorded as a failure without stopping the test, and the zero only lets the
  // caller's comparison go on.
  ADD_FAILURE() << "no hit " << key;
  return 0.0f;
}

TEST(ScoreText, RoundsToThreeDecimalsAndKeepsWholeNumbersFloats) {
  // 2.0625 is exact in binary, so it is a true tie at the third decimal, and "2.063" pins rounding
  // up where half-to-even would give 2.062.
  const std::pair<float, const char*> cases[] = {
      {2.0625f, "2.063"}, {10.0f, "10.0"}, {0.5f, "0.5"}, {12.345f, "12.345"}, {0.0004f, "0.0"}, {0.0005f, "0.001"},
      {1234.5677f, "1234.568"},
  };
  for (const auto& [score, text] : cases) EXPECT_EQ(score_text(score), text) << score;
}

TEST(TakeChars, CountsCharacters) {
  // The "é" takes two bytes in UTF-8, so a cut after two bytes would split it.
  EXPECT_EQ(take_chars("héllo", 2), "hé");
  EXPECT_EQ(take_chars("abc", 10), "abc");
  EXPECT_EQ(take_chars("", 3), "");
}

TEST(SearchCapabilities, GivesNothingForNothing) {
  // The trailing space in "the " marks the word as finished, so it is dropped as a stop word.
  for (const char* q : {"", "   ", "\t\n", "the ", "of the and ", "zzzz", "123 456", "(1, 0, 0)"})
    EXPECT_EQ(search_capabilities(planes(), q, 5), "[]") << q;
  EXPECT_EQ(search_capabilities(planes(), "zeta", 0), "[]");
  // A stop word still being typed is expanded: "the" begins "theory".
  EXPECT_NE(search_capabilities(planes(), "the", 5), "[]");
}

TEST(SearchCapabilities, WritesHitsInTheirDocumentedShape) {
  const std::vector<RankedHit> hits = search_hits(planes_index(), "zeta");
  ASSERT_EQ(hits.size(), 1u);
  // The whole string is compared, which fixes field order and spacing; the score comes from the
  // same search, so its size is not tested here.
  EXPECT_EQ(search_capabilities(planes(), "zeta", 5),
            R"([{"key":"zeta","name":"Zeta stress","kind":"procedure","topic":"other","score":)" +
                score_text(hits[0].score) + R"(,"snippet":"angle of stress"}])");
  // The snippet is the first text holding a query term: here a question.
  const std::string theory = search_capabilities(planes(), "theory zeta", 5);
  EXPECT_NE(theory.find(R"("snippet":"Which theory applies?")"), std::string::npos) << theory;

  const std::string both = search_capabilities(planes(), "plane", 1);
  const json::Value reply = *json::parse(both).value;
  ASSERT_EQ(reply.size(), 1u);
  EXPECT_EQ(reply.items()[0].find("key")->text(), "angle_between_planes");
  EXPECT_EQ(reply.items()[0].find("topic")->text(), "crystal geometry");
}

TEST(SearchCapabilities, TypedKeyEarnsTenAndNoNameBonus) {
  for (const char* typed : {"angle between planes", "Angle Between PLANES", "  angle between planes "}) {
    const std::vector<RankedHit> hits = search_hits(planes_index(), typed);
    ASSERT_GE(hits.size(), 2u) << typed;
    EXPECT_EQ(planes_index().docs[hits[0].doc].key, "angle_between_planes") << typed;
    // The two documents differ only by key.
    EXPECT_EQ(score_of(hits, "angle_between_planes"), score_of(hits, "youngs_modulus_from_data") + 10.0f) << typed;
  }
}

TEST(SearchCapabilities, NameBonusNeedsThreeCharactersOfTheName) {
  const SearchIndex& index = planes_index();
  // "zeta st" begins the name "Zeta stress" and earns the bonus, while "zeta sx" leaves it at the
  // last letter.
  for (const auto& [query, bonus] : {std::pair{"zeta st", 3.0f}, std::pair{"zeta sx", 0.0f}}) {
    const std::vector<std::vector<WeightedTerm>> lists = query_term_lists(index.vocabulary, query);
    const std::vector<RankedHit> ranked = rank_capabilities(index, lists);
    float stress = 0.0f;
    float zeta = 0.0f;
    for (const auto& list : lists)
      for (const WeightedTerm& t : list) {
        if (t.term == "stress") stress = std::max(stress, t.weight);
        if (t.term == "zeta") zeta = std::max(zeta, t.weight);
      }
    // Coverage is three times the mean of the best weights of the name's two words, with 0 for a
    // word not reached. Adding -0.0f changes no float, and the order of the sum matters because
    // the result is compared exactly.
    const float coverage = 3.0f * (-0.0f + stress + zeta) / 2.0f;
    const float expected = bonus > 0 ? score_of(ranked, "zeta") + coverage + bonus : score_of(ranked, "zeta") + coverage;
    EXPECT_EQ(score_of(search_hits(index, query), "zeta"), expected) << query;
  }
  // "ze" begins the name but has only two characters, so no bonus is added. It reaches "zeta" by
  // prefix at 0.85 and "stress" not at all: 3 * 0.85 / 2 = 1.275.
  EXPECT_EQ(score_of(search_hits(index, "ze"), "zeta"),
            score_of(rank_capabilities(index, query_term_lists(index.vocabulary, "ze")), "zeta") +
                3.0f * (-0.0f + 0.0f + 0.85f) / 2.0f);
}

TEST(SearchCapabilities, CutsLongSnippets) {
  // The fixture lives for the test's length: the cache knows it by address.
  eng::ModelData data = model_of({procedure("long_one", "Long one", "", std::string(161, 'm')),
                                  procedure("exact_one", "Exact one", "", "x")});
  // "exact " and 154 letters make 160 characters, the longest snippet left whole; the 161 letters
  // above are one too many. The template is set before the first search, which is when the cache
  // first meets this model.
  data.procedures[1].templates = {"exact " + std::string(154, 'e')};
  const json::Value long_reply = *json::parse(search_capabilities(data, "long", 1)).value;
  EXPECT_EQ(long_reply.items()[0].find("snippet")->text(), std::string(160, 'm') + "\u2026");
  const json::Value exact_reply = *json::parse(search_capabilities(data, "exact", 1)).value;
  EXPECT_EQ(exact_reply.items()[0].find("snippet")->text(), "exact " + std::string(154, 'e'));
}

// Keeps one entry per list in query order, with "-" for a word that matched nothing, so dropped
// words and unmatched words stay distinguishable.
std::vector<std::string> first_terms(const std::vector<std::vector<WeightedTerm>>& lists) {
  std::vector<std::string> out;
  for (const auto& list : lists) out.push_back(list.empty() ? "-" : list[0].term);
  return out;
}

TEST(QueryTermLists, PreparesTheWordsOfAQuery) {
  const std::vector<std::string> vocabulary = {"a", "energy", "plane", "ray", "value", "x", "x-ray", "young"};
  // A hyphenated word is looked up whole and then by its parts, but one-letter parts are skipped
  // even when the vocabulary has them: "a-b-ray " gives an unmatched whole and "ray", with no
  // entry for "a". Numbers leave no list, while the unknown "kg" leaves an empty one.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"x-rays ", {"x-ray", "ray"}},
      {"values ", {"value"}},
      {"young's modulus ", {"young", "-"}},
      {"energy energy ", {"energy", "energy"}},
      {"the plane of", {"plane", "-"}},
      {"the plane of ", {"plane"}},
      {"a-b-ray ", {"-", "ray"}},
      {"5 kg (1, 0, 0) plane", {"-", "plane"}},
  };
  for (const auto& [query, terms] : cases) EXPECT_EQ(first_terms(query_term_lists(vocabulary, query)), terms) << query;

  // Only the first 12 words count, and the twelfth is the one still being typed.
  const auto lists = query_term_lists(vocabulary, "p p p p p p p p p p p pl plane");
  ASSERT_EQ(lists.size(), 12u);
  EXPECT_EQ(lists[11].size(), 1u);
  EXPECT_EQ(lists[11][0].weight, 0.85f);  // "pl" in prefix mode
  // Here the space after the twelfth word finishes it, so "pl" must match exactly and finds
  // nothing.
  EXPECT_TRUE(query_term_lists(vocabulary, "p p p p p p p p p p p pl ")[11].empty());
}

TEST(SearchCapabilities, SurvivesHostileQueries) {
  // The fixed seed repeats the same queries and limits on each run; both draw from this generator,
  // so adding a draw shifts all later ones.
  std::mt19937 rng(1414);
  // Explicit lengths let a query carry NUL bytes, at which a plain C string would end.
  std::vector<std::string> queries = {
      std::string(1 << 20, 'a'),
      std::string(10000, '-'),
      std::string("\xff\xfe\xc3 plane \x80", 12),
      std::string("\0\x01\x1b[31m plane", 14),
      "plane " + std::string(5000, '('),
      std::string(3000, '['),
      "\u00A0\u3000plane\u2028",
      "ΔT σ µm x-ray ½ ² ₂ 𝔸 \U0010FFFF",
  };
  for (int i = 0; i < 300; ++i) {
    std::string q;
    const size_t length = rng() % 80;
    // About a quarter of the characters are arbitrary bytes, so many queries are not valid UTF-8.
    // The literal holds exactly 20 characters, and the modulus must follow if it changes.
    for (size_t k = 0; k < length; ++k) q += static_cast<char>(rng() % 4 == 0 ? rng() % 256 : " aeinpltz-'_(),[]0.5"[rng() % 20]);
    queries.push_back(q);
  }
  const std::set<std::string> keys = {"angle_between_planes", "youngs_modulus_from_data", "zeta"};
  for (const std::string& q : queries) {
    const size_t limit = rng() % 5;
    const json::ParseResult reply = json::parse(search_capabilities(planes(), q, limit));
    ASSERT_TRUE(reply.ok()) << q;
    ASSERT_TRUE(reply.value->is_array());
    EXPECT_LE(reply.value->size(), limit);
    for (const json::Value& hit : reply.value->items()) {
      ASSERT_EQ(hit.size(), 6u);
      EXPECT_TRUE(keys.contains(hit.find("key")->text()));
      EXPECT_TRUE(hit.find("score")->is_number());
      // 160 characters plus the ellipsis of a cut snippet.
      EXPECT_LE(uni::char_count(hit.find("snippet")->text()), 161u);
    }
  }
}

}  // namespace
}  // namespace zy::ask
