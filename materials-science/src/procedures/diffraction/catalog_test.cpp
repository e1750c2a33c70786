// The diffraction topic in the built-in documents: the family index lists the eleven
// capabilities under "Diffraction", each catalog record carries its formula trees, and
// every explanation placeholder names an input or output of its own capability.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "explain/explain.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/catalog_examples.h"
#include "platform/json.h"

namespace ms {
namespace {

using zy::json::Value;

// A document that does not parse is recorded as a failure and yields a default Value. EXPECT is
// used because a gtest ASSERT cannot stand in a function that returns a value.
Value parse(std::string_view text) {
  zy::json::ParseResult r = zy::json::parse(text);
  EXPECT_TRUE(r.ok());
  return r.ok() ? *r.value : Value();
}

// In byte order of the titles, which puts "of a tetragonal" before "of an orthorhombic": the space
// after "a" sorts before the "n" of "an".
const std::vector<std::string> kTitlesInOrder = {
    "Bragg angle of a reflection",
    "First allowed reflections of a cubic crystal",
    "Interplanar spacing from Bragg's law",
    "Interplanar spacing of a cubic crystal",
    "Interplanar spacing of a general (triclinic) cell",
    "Interplanar spacing of a hexagonal crystal",
    "Interplanar spacing of a tetragonal crystal",
    "Interplanar spacing of an orthorhombic crystal",
    "Reflection angles of a cubic (hkl) plane",
    "Structure factor and extinction of a cubic reflection",
    "X-ray wavelength from Bragg's law",
};

TEST(DiffractionDocuments, IndexListsTheElevenUnderDiffraction) {
  const Value index = parse(builtin_family_index_text());
  const Value* topic = nullptr;
  // topic points into index, which has to stay alive as long as topic is read. Only the first
  // family of the index is searched.
  for (const Value& t : index.items()[0].find("topics")->items())
    if (t.find("name")->text() == "Diffraction") topic = &t;
  ASSERT_NE(topic, nullptr);
  std::vector<std::string> titles;
  std::set<std::string> keys;
  for (const Value& cap : topic->find("caps")->items()) {
    // An entry is an array of key, title and kind, read here by position 0, 1 and 2.
    if (cap.items()[2].text() != "procedure") continue;  // the formulas of the topic stand beside them
    keys.insert(cap.items()[0].text());
    titles.push_back(cap.items()[1].text());
  }
  // The titles are compared as a list, so their order counts and a double entry fails; the keys go
  // through a set and are compared without regard to order.
  EXPECT_EQ(titles, kTitlesInOrder);
  EXPECT_EQ(keys, (std::set<std::string>{"allowed_reflections_cubic", "bragg_angle", "bragg_spacing",
                                         "bragg_wavelength", "cubic_reflection_angle", "d_spacing_cubic",
                                         "d_spacing_hexagonal", "d_spacing_orthorhombic", "d_spacing_tetragonal",
                                         "d_spacing_triclinic", "structure_factor_cubic"}));
}

TEST(DiffractionDocuments, RecordsCarryFormulasAndTheirOwnPlaceholders) {
  const Value catalog = parse(builtin_catalog_text());
  const std::regex placeholder(R"(\{(in|out):([A-Za-z0-9_]+)\})");
  int records = 0;
  for (const auto& spec : builtin_model().data.procedures) {
    // rfind with position 0 matches only at the start of the topic, which makes it a prefix test.
    if (spec.topic.rfind("diffraction / ", 0) != 0) continue;
    ++records;
    const Value* record = catalog.find("caps")->find(spec.key);
    ASSERT_NE(record, nullptr) << spec.key;
    EXPECT_NE(record->find("math"), nullptr) << spec.key;
    ASSERT_NE(record->find("cond_math"), nullptr) << spec.key;
    // One condition tree per assumption: adding an assumption to the model without its tree in the
    // catalog fails here.
    EXPECT_EQ(record->find("cond_math")->size(), spec.assumptions.size()) << spec.key;
    std::set<std::string> inputs, outputs;
    for (const auto& i : spec.inputs) inputs.insert(i.symbol);
    for (const auto& o : spec.outputs) outputs.insert(o.symbol);
    const Value* explain = catalog.find("explain")->find(spec.key);
    ASSERT_NE(explain, nullptr) << spec.key;
    for (const char* field : {"short", "standard"}) {
      const std::string text = explain->find(field)->text();
      int named = 0;
      // The iterator refers to text and placeholder without copying them, so both must outlive the
      // loop. In {in:theta}, group 1 is in and picks the inputs, group 2 is theta and must be
      // among them.
      for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it, ++named) {
        const std::set<std::string>& own = (*it)[1] == "in" ? inputs : outputs;
        EXPECT_TRUE(own.count((*it)[2])) << spec.key << " " << field << ": " << (*it)[0];
      }
      EXPECT_GT(named, 0) << spec.key << " " << field;
    }
  }
  // Without the count, a changed topic prefix would skip every record and the test would pass
  // having checked nothing.
  EXPECT_EQ(records, 11);
}

// The templates fill completely for the worked example, which leaves the optional inputs
// out: a placeholder of an input the request did not give would void the whole text.
TEST(DiffractionDocuments, ExplanationsFillForTheWorkedExamples) {
  const Value catalog = parse(builtin_catalog_text());
  for (const auto& spec : builtin_model().data.procedures) {
    if (spec.topic.rfind("diffraction / ", 0) != 0) continue;
    const Value& record = *catalog.find("caps")->find(spec.key);
    Value inputs = Value::object();
    for (const auto& [symbol, value_unit] : record.find("example")->members()) {
      const std::string& text = value_unit.items()[0].text();
      // The example stores its values as text. 2.087e-10 has only number characters and becomes a
      // JSON number; FCC does not and stays a string.
      const bool numeric = text.find_first_not_of("0123456789.e-+") == std::string::npos;
      inputs.set(symbol, Value::object({{"value", numeric ? Value::number_text(text) : Value::string(text)},
                                        {"unit", value_unit.items()[1]}}));
    }
    const zy::eng::Answer answer =
        zy::eng::solve(builtin_model(), spec.key, testing::catalog_prefill(record), std::nullopt);
    ASSERT_EQ(answer.outcome, "SOLVED") << spec.key;
    Value outputs = Value::object();
    for (const auto& out : answer.values)
      outputs.set(out.name, Value::object({{"value", out.value}, {"unit", Value::string(out.unit)}}));
    // The same example feeds both solve and this context, so the inputs quoted in the text belong
    // to the outputs beside them.
    const Value context = Value::object({{"inputs", inputs}, {"outputs", outputs}});
    const Value& explain = *catalog.find("explain")->find(spec.key);
    for (const char* field : {"short", "standard"})
      EXPECT_TRUE(zy::eng::fill_explanation(explain.find(field)->text(), context).has_value())
          << spec.key << " " << field;
  }
}

}  // namespace
}  // namespace ms
