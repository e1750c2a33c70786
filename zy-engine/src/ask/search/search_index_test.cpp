/*
 * Builds indexes from small hand-made models and compares the derived tables with values worked
 * out by hand: fields, idf, titles, signature groups and documented questions. Each test finishes
 * its model before building, since the index takes its words at that moment and does not follow
 * later changes. Sizes are asserted before elements are read, so a wrong count stops the test
 * instead of reading past the end.
 */
#include "ask/search/search_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ask/testing/fixture_models.h"

namespace zy::ask {
namespace {

using namespace zy::ask::testing;

// Puts the words in byte order, so that comparisons do not depend on how the set orders them.
std::vector<std::string> sorted(const WordSet& set) {
  std::vector<std::string> out(set.begin(), set.end());
  std::sort(out.begin(), out.end());
  return out;
}

// The first procedure fills every field; the second has only a key and a name made of stop words,
// to show that empty fields keep their places.
TEST(BuildSearchIndex, MakesWeightedFieldsForProcedures) {
  eng::ModelData data = model_of({procedure("bragg_angle", "Bragg angle of a reflection", "diffraction / Bragg's law",
                                            "n lambda = 2 d sin(theta)"),
                                  procedure("what_is", "What is the value", "", "")});
  // A reference into the vector, good only as long as no procedure is added to it.
  eng::ProcedureSpec& p = data.procedures[0];
  // The second input is optional and has no type, yet its meaning and its symbol are still
  // expected in the index.
  p.inputs = {input("d", "length", "number", true, "interplanar spacings"), input("Lam", "length", "", false, "wavelength")};
  // Sets `symbol`, not the `symbols` list that the index reads for abbreviations, so "theta" is
  // expected neither in the 1.5 field nor among the index's symbols.
  p.outputs.push_back(eng::OutputSpec{.symbol = "theta", .meaning = "Bragg angles"});
  p.templates = {"The angle is {theta}."};
  p.questions = {"What is the Bragg angle?"};
  p.keywords = {"x-ray peak"};
  const SearchIndex index = build_search_index(data);

  ASSERT_EQ(index.docs.size(), 2u);
  const SearchDoc& doc = index.docs[0];
  EXPECT_EQ(doc.key, "bragg_angle");
  EXPECT_EQ(doc.topic, "diffraction / Bragg's law");
  EXPECT_EQ(doc.kind, "procedure");
  EXPECT_EQ(doc.method, "n lambda = 2 d sin(theta)");
  EXPECT_EQ(doc.snippet_texts,
            (std::vector<std::string>{"The angle is {theta}.", "What is the Bragg angle?", "n lambda = 2 d sin(theta)"}));
  // The expected words show the normalising: "spacings" becomes "spacing", "x-ray" is kept whole
  // and also split, and the number 2 of the method is dropped. In the 1.0 field "theta" comes from
  // the template's placeholder, "bragg" from the question.
  const std::vector<std::pair<float, std::vector<std::string>>> fields = {
      {4.0f, {"angle", "bragg", "reflection"}},
      {3.5f, {"angle", "bragg"}},
      {3.0f, {"peak", "ray", "x", "x-ray"}},
      {2.0f, {"bragg", "diffraction", "law"}},
      {1.5f, {"angle", "bragg", "interplanar", "spacing", "wavelength"}},
      {1.0f, {"angle", "bragg", "theta"}},
      {0.7f, {"d", "lambda", "n", "sin", "theta"}},
  };
  ASSERT_EQ(doc.fields.size(), 7u);
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(doc.fields[i].weight, fields[i].first) << i;
    EXPECT_EQ(sorted(doc.fields[i].words), fields[i].second) << i;
  }

  // An empty topic: "other", and a topic field without words; a name of stop words only.
  const SearchDoc& bare = index.docs[1];
  EXPECT_EQ(bare.topic, "other");
  ASSERT_EQ(bare.fields.size(), 7u);
  for (const WeightedField& f : bare.fields) EXPECT_TRUE(f.words.empty());
  EXPECT_TRUE(index.titles[1].words.empty());
  EXPECT_EQ(index.titles[1].norm, 0.0f);

  EXPECT_TRUE(std::is_sorted(index.vocabulary.begin(), index.vocabulary.end()));
  // Both tables are filled from the same counts, one entry per term.
  EXPECT_EQ(index.vocabulary.size(), index.idf.size());
  EXPECT_EQ(index.titles[0].words, (std::vector<std::string>{"angle", "bragg", "reflection"}));
  // Exact equality holds because the terms are added here in the same byte order as in the build;
  // another order could round differently.
  EXPECT_EQ(index.titles[0].norm, index.idf.at("angle") + index.idf.at("bragg") + index.idf.at("reflection"));
  EXPECT_EQ(sorted(index.symbols), (std::vector<std::string>{"d", "lam"}));
}

TEST(BuildSearchIndex, MakesDocumentsForRelationsFirst) {
  eng::ModelData data = model_of({procedure("p", "Plain thing")});
  eng::RelationSpec r;
  r.key = "ohms_law";
  r.name = "Ohm's law";
  r.equation = "V = I R";
  r.examples = {"A 2 A current through 5 ohm."};
  r.assumptions = {"ohmic conductor"};
  r.symbols = {{.name = "V", .kind = "electric_potential", .desc = "voltage"}};
  data.relations.push_back(r);
  const SearchIndex index = build_search_index(data);
  ASSERT_EQ(index.docs.size(), 2u);
  const SearchDoc& doc = index.docs[0];
  EXPECT_EQ(doc.kind, "formula");
  EXPECT_EQ(doc.topic, "formulas");
  EXPECT_EQ(doc.method, "V = I R");
  EXPECT_EQ(doc.snippet_texts, (std::vector<std::string>{"A 2 A current through 5 ohm.", "V = I R"}));
  // The key's "ohms" and the name's "Ohm's" both come down to "ohm". The empty family still yields
  // a 2.0 field, and the example sentence keeps only "current" and "ohm".
  const std::vector<std::pair<float, std::vector<std::string>>> fields = {
      {4.0f, {"law", "ohm"}}, {3.5f, {"law", "ohm"}}, {2.0f, {}}, {1.5f, {"electric", "potential", "voltage"}},
      {1.0f, {"current", "ohm"}}, {0.7f, {"conductor", "ohmic"}},
  };
  ASSERT_EQ(doc.fields.size(), 6u);
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(doc.fields[i].weight, fields[i].first) << i;
    EXPECT_EQ(sorted(doc.fields[i].words), fields[i].second) << i;
  }
  EXPECT_EQ(index.docs[1].key, "p");
  EXPECT_TRUE(index.symbols.contains("v"));
  // Both groups come from the one procedure, which has no inputs: the empty signature and the one
  // holding just the marker.
  EXPECT_TRUE(index.signature_groups.size() == 2u);  // relations have no signature
}

TEST(BuildSearchIndex, IdfOfEightySevenDocuments) {
  std::vector<eng::ProcedureSpec> ps;
  // Only the first procedure gets a method text, so "unique" stands in one document, while
  // "common" and "cap" stand in all 87 through the name and the key.
  for (int i = 0; i < 87; ++i)
    ps.push_back(procedure("cap_" + std::to_string(i), "Common thing", "", i == 0 ? "unique unique common" : ""));
  const eng::ModelData data = model_of(std::move(ps));
  const SearchIndex index = build_search_index(data);
  // The weights are compared exactly, so a change in the formula or in where it rounds to float
  // shows up here.
  EXPECT_EQ(index.idf.at("unique"), 4.4773369f);  // df 1, though twice in one field
  EXPECT_EQ(index.idf.at("common"), 0.6931472f);  // every document, in two fields of one
  EXPECT_EQ(index.idf.at("cap"), 0.6931472f);
  EXPECT_EQ(index.idf_of("absent"), 0.0f);

  // A model without capabilities must still build, giving empty tables.
  const eng::ModelData empty = model_of({});
  const SearchIndex none = build_search_index(empty);
  EXPECT_TRUE(none.docs.empty());
  EXPECT_TRUE(none.vocabulary.empty());
}

// Inputs "b" and "a" both become ("number", "length"), one by its stated type and one by the
// default, and both stay in the result. Symbols take no part in a signature.
TEST(InputSignature, SortsTypeKindPairs) {
  const std::vector<eng::InputSpec> inputs = {input("b", "length"), input("n", "number", "integer", false),
                                              input("a", "length", ""), input("s", "", "choice")};
  EXPECT_EQ(input_signature(inputs, true),
            (InputSignature{{"choice", ""}, {"number", "length"}, {"number", "length"}}));
  // With optional inputs included, "n" appears and sorts between the choice and the numbers.
  EXPECT_EQ(input_signature(inputs, false),
            (InputSignature{{"choice", ""}, {"integer", "number"}, {"number", "length"}, {"number", "length"}}));
  EXPECT_TRUE(input_signature({}, true).empty());
}

TEST(BuildSearchIndex, GroupsCapabilitiesBySignature) {
  eng::ModelData data = model_of({procedure("a", "A"), procedure("b", "B"), procedure("c", "C"), procedure("d", "D")});
  // The four procedures cover the cases: required inputs only, required with an optional one,
  // optional only, and none at all.
  data.procedures[0].inputs = {input("x", "length"), input("y", "length")};
  data.procedures[1].inputs = {input("y", "length"), input("x", "length"), input("n", "number", "integer", false)};
  data.procedures[2].inputs = {input("n", "number", "integer", false)};
  const SearchIndex index = build_search_index(data);

  const InputSignature two_lengths = {{"number", "length"}, {"number", "length"}};
  InputSignature all_two = two_lengths;
  all_two.emplace_back("*", "all");
  // The marker stands last although "*" sorts before letters, because the build appends it after
  // sorting.
  InputSignature all_three = {{"integer", "number"}, {"number", "length"}, {"number", "length"}, {"*", "all"}};
  const std::vector<std::pair<InputSignature, std::vector<std::string>>> expected = {
      {{}, {"c", "d"}},
      {{{"*", "all"}}, {"d"}},
      {{{"integer", "number"}, {"*", "all"}}, {"c"}},
      {two_lengths, {"a", "b"}},
      {all_two, {"a"}},
      {all_three, {"b"}},
  };
  // Four procedures filed twice make eight entries. "a" and "b" share the two lengths, "c" and "d"
  // the empty signature, which leaves six groups; the size check would catch a stray seventh.
  EXPECT_EQ(index.signature_groups.size(), expected.size());
  for (const auto& [sig, keys] : expected) {
    const std::vector<std::string>* group = signature_group(index, sig);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(*group, keys);
  }
  // An unknown signature gives a null pointer, and the const index gains no group from being
  // asked.
  EXPECT_EQ(signature_group(index, {{"number", "mass"}}), nullptr);
}

// The second form, solved but without a key, is left out, so position 1 holds the third form and
// the order of the others is kept.
TEST(BuildSearchIndex, CompilesDocumentedQuestionsInOrder) {
  eng::ModelData data = model_of({procedure("k", "K")});
  for (const char* form : {R"({"q": "first = 1", "outcome": "SOLVED", "key": "k", "inputs": {"first": 1}})",
                           R"({"q": "broken", "outcome": "SOLVED"})",
                           R"({"q": "third?", "outcome": "NEEDS_INPUT"})"})
    data.forms.push_back(*json::parse(form).value);
  const SearchIndex index = build_search_index(data);
  ASSERT_EQ(index.documented_questions.size(), 2u);
  EXPECT_EQ(index.documented_questions[0].key, "k");
  EXPECT_EQ(index.documented_questions[1].outcome, "NEEDS_INPUT");
}

}  // namespace
}  // namespace zy::ask
