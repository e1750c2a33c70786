/*
 * Checks the model table, the built-in catalog and the catalog reader. The built-in document is
 * held against the family index, capability by capability, so the two have to change together.
 * Hand-written documents go straight to read_catalog and leave the shared catalog of catalog_for
 * alone; where a case needs just one capability record, doc supplies the outer record around it.
 * The accepted cases fix the defaults, and the refused ones vary one fault at a time.
 */
#include "data/catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/family_index.h"
#include "lib/documents.h"

namespace qd {
namespace {

TEST(Catalog, ModelTableHasOurModel) {
  // Asserted rather than expected, because the lines below index row 0.
  ASSERT_EQ(model_table().size(), 1u);
  EXPECT_STREQ(model_table()[0].id, "materials_science");
  EXPECT_EQ(model_table()[0].catalog_json(), ms::builtin_catalog_text());
  // Two calls must give the same object, not equal copies, so that pointers into the model stay
  // good from one call to the next.
  EXPECT_EQ(&model_table()[0].model(), &model_table()[0].model());
  EXPECT_EQ(model_row("materials_science"), 0u);
  // One character short and one space too many: an id matches whole or not at all, with no prefix
  // match and no trimming.
  EXPECT_FALSE(model_row("materials_scienc"));
  EXPECT_FALSE(model_row("materials_science "));
}

TEST(Catalog, BuiltInDocument) {
  const Catalog& c = catalog_for(0);
  EXPECT_EQ(c.id, "materials_science");
  EXPECT_EQ(c.dist, "materials-science-quorlen");
  EXPECT_EQ(c.display, "Materials Science");
  EXPECT_EQ(c.version, "1.0.3");

  // The same capabilities as the index, and an explanation for all but four of them.
  const std::set<std::string> unexplained = {"burgers_vector", "cubic_lattice_parameter", "hcp_cell_density",
                                             "polymer_crystallinity"};
  // The index keeps just the entries whose id is ms::kModelId, so entry 0 is this model.
  const IndexModel& model = family_index()[0];
  // Equal counts, together with the loop below finding each index key in the catalog, leave no
  // room for a catalog capability the index does not list.
  EXPECT_EQ(c.caps.size(), capability_count(model));
  size_t explained = 0;
  for (const IndexTopic& topic : model.topics) {
    for (const IndexCap& cap : topic.caps) {
      const CapData* data = c.find_cap(cap.key);
      ASSERT_NE(data, nullptr) << cap.key;
      EXPECT_EQ(data->name, cap.title);
      EXPECT_EQ(data->kind, cap.kind);
      // Formulas are held to a target and an equation, then skipped, so explained counts
      // procedures alone.
      if (cap.kind == "formula") {
        EXPECT_TRUE(data->target.has_value()) << cap.key;
        EXPECT_FALSE(data->eq.empty()) << cap.key;
        continue;
      }
      EXPECT_TRUE(data->math.has_value()) << cap.key;
      // Both sides are truth values that must agree, so the test fails when an explanation is lost
      // and also when one of the listed four gains one.
      EXPECT_EQ(c.find_explain(cap.key) == nullptr, unexplained.count(cap.key) == 1) << cap.key;
      explained += c.find_explain(cap.key) != nullptr;
    }
  }
  // As explained leaves formulas out, equality here also means that no explanation belongs to a
  // formula or to a key outside the index.
  EXPECT_EQ(c.explain.size(), explained);

  const CapData* a = c.find_cap("angle_between_planes");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "Angle between two lattice planes in any crystal");
  ASSERT_EQ(a->eq.size(), 22u);
  // The first pieces set an h with a lowered 1 and a raised T: styles 0, 2 and 1 in turn.
  EXPECT_EQ(a->eq[0].text, "cos\xCF\x86 = (h");
  EXPECT_EQ(a->eq[0].style, 0);
  EXPECT_EQ(a->eq[1].text, "1");
  EXPECT_EQ(a->eq[1].style, 2);
  EXPECT_EQ(a->eq[2].text, "T");
  EXPECT_EQ(a->eq[2].style, 1);
  ASSERT_EQ(a->conditions.size(), 2u);
  EXPECT_EQ(a->conditions[0].text(), "a valid cell");
  EXPECT_EQ(a->conditions[1].text(), "neither plane (0 0 0)");
  // cond_math may be empty while conditions holds two entries, so code that walks both lists has
  // to check the length first.
  EXPECT_TRUE(a->cond_math.empty());
  ASSERT_EQ(a->outputs.size(), 1u);
  EXPECT_EQ(a->outputs[0].symbol, "angle_deg");
  EXPECT_EQ(a->outputs[0].meaning, "angle between the plane normals in degrees");
  EXPECT_EQ(a->outputs[0].unit, "");
  EXPECT_EQ(a->example.size(), 12u);
  // Example values stay text as written; 4e-10 is not turned into a number and printed again.
  EXPECT_EQ(a->example.at("a").value, "4e-10");
  EXPECT_EQ(a->example.at("a").unit, "");
  EXPECT_EQ(a->example.at("l2").value, "-1");
  EXPECT_FALSE(a->target.has_value());
  ASSERT_TRUE(a->math.has_value());
  EXPECT_EQ(a->math->items()[0].text(), "g");
  // In the outer record field and summary stand beside caps, so neither may turn up as a
  // capability key.
  EXPECT_EQ(c.find_cap("field"), nullptr);
  EXPECT_EQ(c.find_cap("summary"), nullptr);
}

TEST(Catalog, ManyFirstReadersShareOneParse) {
  std::vector<const Catalog*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // Each thread writes its own element, and the vector is not resized meanwhile, so no lock is
  // needed; the joins come before the elements are read.
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = &catalog_for(0); });
  for (std::thread& t : threads) t.join();
  for (const Catalog* p : seen) EXPECT_EQ(p, &catalog_for(0));
}

// A small catalog with one capability whose record is `cap` and a trailing part `rest`.
std::string doc(const std::string& cap, const std::string& rest = "") {
  // rest is pasted right after the closing brace of caps, so it must bring its own leading comma.
  return R"({"id":"m","dist":"d","display":"M","field":"f","summary":"s","version":"1","topics":[],"caps":{"k":)" +
         cap + "}" + rest + "}";
}

const std::string kCap =
    R"({"name":"N","eq":[["a",0],["2",1]],"conditions":["x > 0"],"outputs":[{"symbol":"y","unit":"m"}],"math":["g",[["i","a"]]],"example":{"x":["1",""]}})";

TEST(Catalog, ReadsRecordsWithDefaults) {
  // A null math reads as no formula tree, and the unknown key surplus is skipped together with its
  // nested value.
  std::optional<Catalog> c = read_catalog(doc(R"({"name":"N","math":null,"surplus":[1,{"a":2}]})"));
  ASSERT_TRUE(c);
  const CapData& cap = c->caps.at("k");
  EXPECT_EQ(cap.name, "N");
  EXPECT_EQ(cap.kind, "");
  EXPECT_TRUE(cap.eq.empty());
  EXPECT_FALSE(cap.math.has_value());
  EXPECT_TRUE(cap.cond_math.empty());
  EXPECT_TRUE(cap.outputs.empty());
  EXPECT_FALSE(cap.target.has_value());
  EXPECT_TRUE(c->explain.empty());

  c = read_catalog(doc(
      R"({"name":"N","eq":[["x",3],["y",255]],"conditions":["a","b"],"cond_math":[["g",[]],null],"target":"T","outputs":[{"meaning":"m"}],"example":{"x":["1","nm"],"x":["2",""]}})",
      R"(,"explain":{"k":{"short":"S"},"j":{}})"));
  ASSERT_TRUE(c);
  const CapData& full = c->caps.at("k");
  // The reader takes any style that fits the eight-bit field, 0 to 255, and does not limit it to
  // the three styles that EqPiece describes.
  EXPECT_EQ(full.eq[0].style, 3);
  EXPECT_EQ(full.eq[1].style, 255);
  ASSERT_EQ(full.cond_math.size(), 2u);
  EXPECT_TRUE(full.cond_math[0].has_value());
  // A null entry keeps its place as an empty optional, so cond_math[1] still belongs to
  // conditions[1].
  EXPECT_FALSE(full.cond_math[1].has_value());
  EXPECT_EQ(full.target, "T");
  EXPECT_EQ(full.outputs[0].symbol, "");
  EXPECT_EQ(full.outputs[0].meaning, "m");
  // The example names x twice and the later value, 2, wins: example is a map, whereas a record
  // refuses a repeated key.
  EXPECT_EQ(full.example.at("x").value, "2");
  EXPECT_EQ(c->explain.at("k").short_text, "S");
  EXPECT_FALSE(c->explain.at("k").standard.has_value());
  EXPECT_FALSE(c->explain.at("j").short_text.has_value());

  // A capability key given twice in caps leaves the later record.
  c = read_catalog(R"({"id":"m","display":"M","caps":{"k":{"name":"first"},"k":{"name":"second"}}})");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->caps.size(), 1u);
  EXPECT_EQ(c->caps.at("k").name, "second");
  // dist and version may be missing and read as empty text; id, display and caps may not, as the
  // refused documents show.
  EXPECT_EQ(c->dist, "");
  EXPECT_EQ(c->version, "");
}

TEST(Catalog, RefusedDocumentsGiveNothing) {
  // Shows that kCap is accepted by itself, so the refusals built on it come from what was added.
  ASSERT_TRUE(read_catalog(doc(kCap)));
  // Style 256 is one past the largest accepted, and 1.0 and 1e0 are refused although they equal 1,
  // since a style must be written as an integer. Equation pieces and example values need exactly
  // two elements. A second math counts as a repeat even when its value is null.
  const std::string refused[] = {
      doc(R"({"name":"N","eq":[["a",256]]})"),
      doc(R"({"name":"N","eq":[["a",-1]]})"),
      doc(R"({"name":"N","eq":[["a",1.0]]})"),
      doc(R"({"name":"N","eq":[["a",1e0]]})"),
      doc(R"({"name":"N","eq":[["a","1"]]})"),
      doc(R"({"name":"N","eq":[["a",1,2]]})"),
      doc(R"({"name":"N","eq":[["a"]]})"),
      doc(R"({"name":"N","eq":[[1,1]]})"),
      doc(R"({"name":"N","example":{"x":["1"]}})"),
      doc(R"({"name":"N","example":{"x":["1","",""]}})"),
      doc(R"({"name":"N","example":{"x":[1,""]}})"),
      doc(R"({"name":"N","name":"N"})"),
      doc(R"({"name":"N","math":["g",[]],"math":null})"),
      doc(R"({"purpose":"no name"})"),
      doc(R"({"name":"N","outputs":[{"symbol":"a","symbol":"b"}]})"),
      doc(R"({"name":"N","outputs":{}})"),
      doc(R"({"name":"N","target":1})"),
      doc(R"({"name":"N","conditions":"x"})"),
      doc(kCap, R"(,"explain":{"k":{"short":"a","short":"b"}})"),
      doc(kCap, R"(,"explain":{"k":{"short":1}})"),
      doc(kCap, R"(,"explain":[])"),
      doc(kCap, R"(,"id":"again")"),
      doc(kCap) + "x",
      R"({"display":"M","caps":{}})",
      R"({"id":"m","caps":{}})",
      R"({"id":"m","display":"M"})",
      R"({"id":"m","display":"M","caps":[]})",
      "[]",
  };
  for (const std::string& text : refused) EXPECT_FALSE(read_catalog(text)) << text;
}

}  // namespace
}  // namespace qd
