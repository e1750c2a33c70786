/*
 * Checks the family index in two ways: the built-in one against the expected topics and counts,
 * and small documents against the strict reading rules. kTopics fixes the order of the topics and
 * the number of procedures in each, so a new procedure or topic needs a change there. The
 * hand-written documents are mostly assembled by model_json and read with read_family_index
 * directly, which leaves the index shared by the process untouched.
 */
#include "data/family_index.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qd {
namespace {

// The model's topics in order, with how many capabilities each holds when the model is
// complete.
const std::vector<std::pair<std::string, size_t>> kTopics = {
    {"Atomic structure and bonding", 0}, {"Ceramics", 2},  {"Composites", 2},
    {"Corrosion and degradation", 0},    {"Crystal structures", 16}, {"Defects", 4},
    {"Diffraction", 11},                 {"Diffusion", 6},  {"Electronic properties", 5},
    {"Fracture", 6},                     {"Magnetic properties", 0}, {"Materials economics", 0},
    {"Mechanical properties", 15},
    {"Optical properties", 0},           {"Phase diagrams", 6},      {"Phase transformations", 2},
    {"Polymers", 8},                     {"Thermal properties", 5},
};

TEST(FamilyIndex, BuiltInKeepsThisModel) {
  const FamilyIndex& index = family_index();
  ASSERT_EQ(index.size(), 1u);
  const IndexModel& model = index[0];
  EXPECT_EQ(model.id, "materials_science");
  EXPECT_EQ(model.display, "Materials Science");
  EXPECT_EQ(model.field, "Physical Sciences");
  EXPECT_EQ(model.version, "1.0.3");
  EXPECT_EQ(model.summary,
            "crystal structures and diffraction, defects and diffusion, mechanical properties, phase diagrams, "
            "polymers, ceramics and composites, and electronic and thermal properties");
  // Comparing addresses shows that the lookup returns the entry inside the index, not a copy.
  EXPECT_EQ(find_index_model(index, "materials_science"), &model);
  // The start of an id is not enough; the whole id has to match.
  EXPECT_EQ(find_index_model(index, "materials"), nullptr);
  EXPECT_EQ(find_index_model(index, "chemistry"), nullptr);

  // Topics come in the model's order, each with its procedures and, beside them, the
  // formulas of the same topic.
  auto procedures = [](const IndexTopic& topic) {
    size_t n = 0;
    for (const IndexCap& cap : topic.caps) n += cap.kind == "procedure" ? 1 : 0;
    return n;
  };
  // The sizes must agree before the loop, which uses one subscript for both lists.
  ASSERT_EQ(model.topics.size(), kTopics.size());
  for (size_t i = 0; i < kTopics.size(); ++i) {
    EXPECT_EQ(model.topics[i].name, kTopics[i].first);
    // kTopics counts procedures alone, so a topic listed with 0 may still hold formulas.
    EXPECT_EQ(procedures(model.topics[i]), kTopics[i].second) << kTopics[i].first;
    for (const IndexCap& cap : model.topics[i].caps)
      EXPECT_TRUE(cap.kind == "procedure" || cap.kind == "formula") << cap.key;
  }
  // What is left without the formulas is the procedures, and 88 is the sum of the counts in
  // kTopics: a change to one of them changes this number as well.
  EXPECT_EQ(capability_count(model) - formula_count(model), 88u);
  // A lower bound, so formulas can be added without touching the test.
  EXPECT_GE(formula_count(model), 30u);
  std::optional<IndexPlace> law = find_index_cap(model, "braggs_law");
  ASSERT_TRUE(law);
  EXPECT_EQ(law->topic->name, "Diffraction");
  EXPECT_EQ(law->cap->title, "Bragg's law");
  EXPECT_EQ(law->cap->kind, "formula");

  std::optional<IndexPlace> place = find_index_cap(model, "angle_between_planes");
  ASSERT_TRUE(place);
  EXPECT_EQ(place->topic->name, "Crystal structures");
  EXPECT_EQ(place->cap->title, "Angle between two lattice planes in any crystal");
  EXPECT_EQ(place->cap->kind, "procedure");
  // Neither the beginning of a key nor an empty key finds anything.
  EXPECT_FALSE(find_index_cap(model, "angle_between"));
  EXPECT_FALSE(find_index_cap(model, ""));
}

TEST(FamilyIndex, ManyFirstReadersShareOneIndex) {
  std::vector<const FamilyIndex*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // The lambda holds a reference to its own vector element, which outlives the loop step, so the
  // eight threads write to separate places.
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = &family_index(); });
  for (std::thread& t : threads) t.join();
  for (const FamilyIndex* p : seen) EXPECT_EQ(p, &family_index());
}

std::string model_json(const std::string& id, const std::string& extra = "") {
  // For the id alpha this gives the display name "D alpha" and the key k_alpha, so a test can tell
  // which model was kept. extra lands after the topics array, inside the model object, and must
  // start with a comma.
  return R"({"id":")" + id + R"(","display":"D )" + id +
         R"(","field":"F","summary":"S","version":"1.0.0","topics":[{"name":"T","caps":[["k_)" + id +
         R"(","Title","procedure"]]}])" + extra + "}";
}

TEST(FamilyIndex, OtherModelsAreDroppedInOrder) {
  // The wanted model stands between others, and materials_science_2 begins with the wanted id, so
  // a prefix comparison would keep two entries.
  std::string doc = "[" + model_json("alpha") + "," + model_json("materials_science") + "," + model_json("zeta") +
                    "," + model_json("materials_science_2") + "]";
  FamilyIndex index = read_family_index(doc, "materials_science");
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].display, "D materials_science");
  EXPECT_EQ(index[0].topics[0].caps[0].key, "k_materials_science");
  // A valid document without the wanted id gives an empty index and does not throw.
  EXPECT_TRUE(read_family_index("[" + model_json("alpha") + "]", "materials_science").empty());
}

TEST(FamilyIndex, StrictReading) {
  const std::string ours = model_json("materials_science");
  std::string deep_ok(126, '[');  // the model object and the array around it make 128
  deep_ok += std::string(126, ']');
  // 127 arrays plus the two levels around them make 129, one more than parse_document allows. The
  // brackets are balanced, so depth is the one fault.
  std::string too_deep(127, '[');
  too_deep += std::string(127, ']');
  // White space may stand before and after the array, record keys may come in any order, and
  // version may be any string.
  const std::string accepted[] = {
      "[" + ours + "]",
      "[" + ours + "] \t\r\n",
      "\n[" + ours + "]",
      // Keys the records do not name are skipped with their values.
      "[" + model_json("materials_science", R"(,"extra":{"a":[1,true,null]})") + "]",
      R"([{"id":"materials_science","display":"D","field":"F","summary":"S","version":"v","topics":[{"caps":[],"note":1,"name":"T"}]}])",
      "[" + model_json("materials_science", ",\"x\":" + deep_ok) + "]",
  };
  for (const std::string& doc : accepted) {
    EXPECT_NO_THROW(read_family_index(doc, "materials_science")) << doc;
  }

  // The form feed and the no-break space are not JSON white space, so they count as stray text.
  // The cases after the depth limit cover repeated keys, missing keys, wrong types and triples of
  // the wrong length. Many use the id m, which is not the one asked for: an entry that would be
  // dropped must still be well formed.
  const std::string refused[] = {
      "[" + ours + "]x",
      "[" + ours + "]\f",
      "[" + ours + "],",
      "\xC2\xA0[" + ours + "]",
      "[" + model_json("materials_science", ",\"x\":" + too_deep) + "]",
      "[" + model_json("materials_science", R"(,"id":"materials_science")") + "]",
      R"([{"id":"m","display":"D","field":"F","summary":"S","version":"v","topics":[{"name":"T","name":"U","caps":[]}]}])",
      R"([{"id":"m","display":"D","field":"F","summary":"S","version":"v"}])",
      R"([{"id":"m","display":"D","field":"F","summary":"S","version":"v","topics":[{"name":"T"}]}])",
      R"([{"id":"m","field":"F","summary":"S","version":"v","topics":[]}])",
      R"([{"id":"m","display":"D","field":"F","summary":"S","version":"v","topics":"T"}])",
      R"([{"id":"m","display":"D","field":"F","summary":"S","version":1,"topics":[]}])",
      R"([{"id":"m","display":"D","field":"F","summary":"S","version":"v","topics":[{"name":"T","caps":[["k","t"]]}]}])",
      R"([{"id":"m","display":"D","field":"F","summary":"S","version":"v","topics":[{"name":"T","caps":[["k","t","procedure","x"]]}]}])",
      R"([{"id":"m","display":"D","field":"F","summary":"S","version":"v","topics":[{"name":"T","caps":[["k","t",null]]}]}])",
      R"({"id":"materials_science"})",
      "",
  };
  for (const std::string& doc : refused) {
    // The try sits inside the loop so that each document is judged by itself; ADD_FAILURE records
    // an accepted one and goes on to the next.
    try {
      read_family_index(doc, "materials_science");
      ADD_FAILURE() << "accepted: " << doc;
    } catch (const IndexFailure& e) {
      // Searching backwards from position 0 can match at position 0 alone, so this tests that the
      // message starts with the prefix.
      EXPECT_EQ(std::string(e.what()).rfind("the bundled index is valid: ", 0), 0u) << e.what();
    }
  }
}

TEST(FamilyIndex, FaultNamesWhereItIs) {
  try {
    read_family_index("[\n  {\"id\": x}]", "materials_science");
    FAIL();
  } catch (const IndexFailure& e) {
    // Both numbers count from 1: on the second line two spaces, the brace, the quoted id, the
    // colon and a space fill columns 1 to 9, which puts the x in column 10.
    EXPECT_STREQ(e.what(), "the bundled index is valid: expected value at line 2, column 10");
  }
}

}  // namespace
}  // namespace qd
