/*
 * Checks the scores and order rank_capabilities gives over a fixture of three documents. Expected
 * scores are built from the index's own idf values, not from fixed numbers, so they follow the
 * fixture's word counts. Most are compared exactly, which works because they repeat the float
 * operations of the ranking in the same order.
 */
#include "ask/search/ranking.h"

#include <gtest/gtest.h>

#include <vector>

#include "ask/testing/fixture_models.h"

namespace zy::ask {
namespace {

using namespace zy::ask::testing;
using Lists = std::vector<std::vector<WeightedTerm>>;

// data_ must stay declared before index_: members are initialised in that order, and the index is
// built from the data.
class RankCapabilities : public ::testing::Test {
 protected:
  const eng::ModelData data_ = plane_model();
  const SearchIndex index_ = build_search_index(data_);
  float idf(const char* term) const { return index_.idf.at(term); }
  std::string key(const RankedHit& h) const { return index_.docs[h.doc].key; }
};

TEST_F(RankCapabilities, ScoresTheBestFieldOnceAndAddsTheTitleBonus) {
  // "plane" stands in the name (4.0), the key (3.5), the topic? no, and the method (0.7) of
  // the first two documents: it counts once, with the name's weight.
  const std::vector<RankedHit> hits = rank_capabilities(index_, Lists{{{"plane", 1.0f}}});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(key(hits[0]), "angle_between_planes");  // an equal score: by key
  EXPECT_EQ(key(hits[1]), "youngs_modulus_from_data");
  const float norm = idf("angle") + idf("plane");
  EXPECT_EQ(index_.titles[0].norm, norm);
  const float base = 4.0f * 1.0f * idf("plane");
  // Only one of the two title words is in the query, so the bonus is 4 times the share of "plane"
  // in the title's idf sum.
  EXPECT_EQ(hits[0].score, base + 4.0f * (-0.0f + idf("plane")) / norm);
  EXPECT_EQ(hits[1].score, hits[0].score);
}

TEST_F(RankCapabilities, OnlyExactTermsEarnTheTitleBonus) {
  // A weight of 0.85 still finds both documents but is below 1.0, so no title bonus is added.
  const std::vector<RankedHit> hits = rank_capabilities(index_, Lists{{{"plane", 0.85f}}});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].score, 4.0f * 0.85f * idf("plane"));
}

TEST_F(RankCapabilities, SumsTheWordsAndKeepsEveryMatch) {
  // "angle" is in the zeta method only (0.7); "stress" in its name (4.0) and method.
  const std::vector<RankedHit> hits =
      rank_capabilities(index_, Lists{{}, {{"angle", 1.0f}, {"nothing", 1.0f}}, {{"stress", 0.7f}}});
  ASSERT_EQ(hits.size(), 3u);
  const float title_a = idf("angle") + idf("plane");
  const float plane_doc = 0.0f + 4.0f * 1.0f * idf("angle") + 0.0f + 4.0f * (-0.0f + idf("angle")) / title_a;
  // No title bonus here: "angle" is exact but not in this title, and "stress" is in the title but
  // weighs only 0.7. The empty list and the unknown "nothing" add zero.
  const float zeta = 0.0f + 0.7f * 1.0f * idf("angle") + 4.0f * 0.7f * idf("stress");
  EXPECT_EQ(key(hits[0]), "angle_between_planes");
  EXPECT_EQ(hits[0].score, plane_doc);
  EXPECT_EQ(key(hits[2]), "zeta");
  EXPECT_EQ(hits[2].score, zeta);
  EXPECT_GT(plane_doc, zeta);
}

TEST_F(RankCapabilities, GivesNothingForNothing) {
  // In turn: no lists, lists with no terms, a term the index lacks, and an index with no
  // documents.
  EXPECT_TRUE(rank_capabilities(index_, Lists{}).empty());
  EXPECT_TRUE(rank_capabilities(index_, Lists{{}, {}}).empty());
  EXPECT_TRUE(rank_capabilities(index_, Lists{{{"absent", 1.0f}}}).empty());
  const eng::ModelData empty = model_of({});
  EXPECT_TRUE(rank_capabilities(build_search_index(empty), Lists{{{"plane", 1.0f}}}).empty());
}

TEST_F(RankCapabilities, AQuestionWithEveryTitleWordGainsFour) {
  const std::vector<RankedHit> hits = rank_capabilities(index_, Lists{{{"zeta", 1.0f}}, {{"stress", 1.0f}}});
  ASSERT_EQ(hits.size(), 1u);
  const float base = 0.0f + 4.0f * idf("zeta") + 4.0f * idf("stress");
  const float norm = idf("stress") + idf("zeta");
  // Both title words are exact, so the idf sum equals the norm and the bonus is 4 * norm / norm =
  // 4.
  EXPECT_EQ(hits[0].score, base + 4.0f * (-0.0f + idf("stress") + idf("zeta")) / norm);
  // Compared loosely, since subtracting the base from the rounded score may lose the last bits.
  EXPECT_FLOAT_EQ(hits[0].score - base, 4.0f);
}

}  // namespace
}  // namespace zy::ask
