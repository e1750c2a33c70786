#include "search/desktop_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/family_index.h"

namespace qd {
namespace {

// An engine that answers from a fixed reply and records what it was asked.
struct FakeEngine {
  std::string reply;
  std::vector<std::pair<std::string, size_t>> asked;
  EngineSearch fn() {
    return [this](std::string_view q, size_t limit) {
      asked.emplace_back(std::string(q), limit);
      return reply;
    };
  }
};

std::vector<std::string> keys(const std::vector<Hit>& hits) {
  std::vector<std::string> out;
  for (const Hit& h : hits) out.push_back(h.key);
  return out;
}

std::string item(const std::string& key, const std::string& score, const std::string& name = "",
                 const std::string& topic = "") {
  return R"({"key":")" + key + R"(","name":")" + name + R"(","kind":"procedure","topic":")" + topic +
         R"(","score":)" + score + R"(,"snippet":""})";
}

TEST(DesktopSearch, EqualScoresComeInKeyOrder) {
  FakeEngine engine;
  engine.reply = "[" + item("angle_between_planes", "2.5") + "," + item("angle_between_directions_cubic", "2.5") + "," +
                 item("unit_cell_volume", "3.75") + "," + item("angle_between_directions", "2.5") + "," +
                 item("space_group", "0.1") + "]";
  SearchMemo memo;
  std::vector<Hit> hits = memo.search("angle", 60, engine.fn());
  EXPECT_EQ(keys(hits), (std::vector<std::string>{"unit_cell_volume", "angle_between_directions",
                                                  "angle_between_directions_cubic", "angle_between_planes",
                                                  "space_group"}));
  EXPECT_EQ(hits[0].score, 3.75f);
  EXPECT_EQ(hits[3].title, "Angle between two lattice planes in any crystal");
  EXPECT_EQ(hits[3].topic, "Crystal structures");
  EXPECT_EQ(hits[3].model_name, "Materials Science");
  EXPECT_STREQ(hits[3].model_id, "materials_science");

  // A smaller limit keeps the best hits by that order.
  SearchMemo other;
  EXPECT_EQ(keys(other.search("angle", 2, engine.fn())),
            (std::vector<std::string>{"unit_cell_volume", "angle_between_directions"}));
}

TEST(DesktopSearch, MemoOfTheLastSearch) {
  FakeEngine engine;
  engine.reply = "[" + item("space_group", "1") + "]";
  SearchMemo memo;
  EXPECT_TRUE(memo.search("   ", 60, engine.fn()).empty());
  EXPECT_TRUE(memo.search("", 60, engine.fn()).empty());
  EXPECT_TRUE(memo.search("\t\u3000 ", 60, engine.fn()).empty());
  EXPECT_TRUE(engine.asked.empty());

  EXPECT_EQ(memo.search("  energy", 60, engine.fn()).size(), 1u);
  EXPECT_EQ(memo.search("energy", 60, engine.fn()).size(), 1u);
  EXPECT_TRUE(memo.search("   ", 60, engine.fn()).empty());  // leaves the memo as it was
  EXPECT_EQ(memo.search("energy", 60, engine.fn()).size(), 1u);
  memo.search("energy ", 60, engine.fn());
  memo.search("energy ", 6, engine.fn());
  memo.search("energy ", 60, engine.fn());
  memo.search("energy ", 60, engine.fn());
  EXPECT_EQ(engine.asked, (std::vector<std::pair<std::string, size_t>>{
                              {"energy", 60}, {"energy ", 60}, {"energy ", 6}, {"energy ", 60}}));

  // An empty result is remembered like any other.
  engine.reply = "[]";
  EXPECT_TRUE(memo.search("zzz", 60, engine.fn()).empty());
  EXPECT_TRUE(memo.search("zzz", 60, engine.fn()).empty());
  EXPECT_EQ(engine.asked.size(), 5u);
}

TEST(DesktopSearch, EngineRepliesReadLeniently) {
  struct Case {
    std::string reply;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"not json", {}},
      {R"({"key":"space_group"})", {}},
      {"[1,\"x\",null,{\"key\":3},{\"name\":\"n\"}," + item("space_group", "1") + "]", {"space_group"}},
  };
  for (const Case& c : cases) {
    FakeEngine engine;
    engine.reply = c.reply;
    SearchMemo memo;
    EXPECT_EQ(keys(memo.search("q", 60, engine.fn())), c.keys) << c.reply;
  }

  // Scores that are missing, not numbers or beyond the float range count as 0.
  FakeEngine engine;
  engine.reply = R"([{"key":"a"},{"key":"b","score":"9"},{"key":"c","score":1e999},{"key":"d","score":0.5}])";
  SearchMemo memo;
  std::vector<Hit> hits = memo.search("q", 60, engine.fn());
  EXPECT_EQ(keys(hits), (std::vector<std::string>{"d", "a", "b", "c"}));
  EXPECT_EQ(hits[1].score, 0.0f);
  EXPECT_EQ(hits[3].score, 0.0f);
}

TEST(DesktopSearch, HitsOfKeysTheIndexDoesNotList) {
  Hit named = hit_from_engine("materials_science", "new_capability", "A new one", "New topic", 1.5f);
  EXPECT_EQ(named.title, "A new one");
  EXPECT_EQ(named.topic, "New topic");
  EXPECT_EQ(named.model_name, "Materials Science");
  EXPECT_EQ(named.score, 1.5f);
  Hit bare = hit_from_engine("materials_science", "new_capability", "", "", 0.0f);
  EXPECT_EQ(bare.title, "new_capability");
  EXPECT_EQ(bare.topic, "");
  // The index's title wins over the engine's name.
  Hit listed = hit_from_engine("materials_science", "space_group", "engine name", "engine topic", 0.0f);
  EXPECT_EQ(listed.title, "Space group of a common crystal structure");
  EXPECT_EQ(listed.topic, "Crystal structures");
  Hit foreign = hit_from_engine("other_model", "space_group", "engine name", "engine topic", 0.0f);
  EXPECT_EQ(foreign.title, "engine name");
  EXPECT_EQ(foreign.topic, "engine topic");
  EXPECT_EQ(foreign.model_name, "other_model");
}

TEST(DesktopSearch, HitOrder) {
  auto hit = [](const char* model, const char* key, float score) {
    Hit h;
    h.model_id = model;
    h.key = key;
    h.score = score;
    return h;
  };
  EXPECT_TRUE(hit_before(hit("m", "z", 2.0f), hit("m", "a", 1.0f)));
  EXPECT_TRUE(hit_before(hit("a", "z", 1.0f), hit("b", "a", 1.0f)));
  EXPECT_TRUE(hit_before(hit("m", "ab", 1.0f), hit("m", "abc", 1.0f)));
  EXPECT_TRUE(hit_before(hit("m", "a_b", 1.0f), hit("m", "a\xC3\xA9", 1.0f)));  // bytes, unsigned
  EXPECT_FALSE(hit_before(hit("m", "a", 1.0f), hit("m", "a", 1.0f)));
}

TEST(DesktopSearch, BuiltInModel) {
  std::vector<Hit> hits = search_hits("  angle between", 60);
  ASSERT_GE(hits.size(), 3u);
  std::vector<std::string> first3 = keys({hits.begin(), hits.begin() + 3});
  std::sort(first3.begin(), first3.end());
  EXPECT_EQ(first3, (std::vector<std::string>{"angle_between_directions", "angle_between_directions_cubic",
                                              "angle_between_planes"}));
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_FALSE(hit_before(hits[i], hits[i - 1])) << i;
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(hits[i].topic, "Crystal structures") << hits[i].key;
  for (const Hit& h : hits) {
    std::optional<IndexPlace> place = find_index_cap(family_index()[0], h.key);
    ASSERT_TRUE(place) << h.key;
    EXPECT_EQ(h.topic, place->topic->name) << h.key;
    EXPECT_EQ(h.title, place->cap->title) << h.key;
    EXPECT_EQ(h.model_name, "Materials Science");
    EXPECT_GT(h.score, 0.0f);
  }
  EXPECT_EQ(keys(search_hits("angle between", 60)), keys(hits));
  EXPECT_EQ(keys(search_hits("angle between", 2)), keys({hits.begin(), hits.begin() + 2}));
  EXPECT_TRUE(search_hits(" \t ", 60).empty());
}

}  // namespace
}  // namespace qd
