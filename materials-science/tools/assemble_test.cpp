/*
 * Checks the assembler through its public functions by feeding it small data files written as JSON
 * text and looking at the documents, or the refusal, that come back. Two text builders give a
 * well-formed procedure file and a well-formed relation file, and both are accepted as they stand.
 * The accepting tests compare key order, filled-in fields and exact text in the package, catalog
 * and family index. The refusing tests replace one piece of a good text, parse it and look for a
 * telling part of the error, so an edit has to leave valid JSON behind. One fixed set of shared
 * data serves all the tests, and nothing is read from disk.
 */
#include "assemble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ms::tools {
namespace {

using zy::json::Value;

// A parse failure is recorded without stopping the test, and a default Value is returned so that
// the value of a failed result is never read. The message carries the text, because most inputs
// here are edited fixtures.
Value parse(const std::string& text) {
  zy::json::ParseResult r = zy::json::parse(text);
  EXPECT_TRUE(r.ok()) << r.error.message << " in " << text;
  return r.ok() ? *r.value : Value();
}

// The least shared data the fixtures need. "length" is the one kind declared here, yet outputs of
// kind "number" are accepted as well, so a plain number needs no entry in kinds. The kind "size"
// used further down is refused for want of an entry.
SharedData shared() {
  SharedData s;
  s.model = parse(R"({"model": "materials_science", "distribution": "materials-science-quorlen",
    "version": "1.0.3", "display": "Materials Science", "field": "Physical Sciences", "summary": "crystal structures"})");
  s.kinds = parse(R"({"length": {"unit": "m", "dim": ["0", "1", "0", "0", "0", "0", "0", "0"]}})");
  s.labels = parse(R"({"angle of the incline": ["angle", "incline"]})");
  s.terms = parse(R"({"sign": ["slows down by"]})");
  return s;
}

// A capability data file in the layout the procedures folders use; @KEY@, @TOPIC@ and
// @TITLE@ are filled in.
std::string capability_text(const std::string& key, const std::string& topic, const std::string& title) {
  std::string text = R"J({"key": "@KEY@", "index": {"topic": "@TOPIC@", "title": "@TITLE@"},
    "package": {"name": "@TITLE@", "topic": "crystal structures / cubic lattices", "method": "a = 2R",
      "primary": "a_nm", "assumptions": ["R > 0"], "structured_example": "solve('x', R='1 nm')",
      "inputs": [{"symbol": "R", "kind": "length", "type": "number", "required": true,
                  "meaning": "atomic radius", "words": ["atomic radius", "radius of the atom"]}],
      "outputs": [{"symbol": "a", "kind": "length", "meaning": "lattice parameter", "words": ["lattice constant"]},
                  {"symbol": "a_nm", "kind": "number", "meaning": "lattice parameter in nm",
                   "words": ["lattice constant"]}],
      "questions": ["Q: R = 1 nm", "Q:"], "templates": ["Q: R = 1 nm"]},
    "forms": [{"q": "Q: R = 1 nm", "outcome": "SOLVED", "key": "@KEY@", "inputs": {"R": "1 nm"},
               "checks": [{"q": "Q: R = 2 nm", "inputs": {"R": "2 nm"}}]},
              {"q": "Q:", "outcome": "NEEDS_INPUT"}],
    "catalog": {"example": {"R": ["1e-09", ""]}, "purpose": "The lattice parameter.",
      "eq": [["a = 2R", 0], ["x", 2]], "conditions": ["R > 0"], "math": ["g", [["i", "a"]]],
      "outputs": [{"symbol": "a", "meaning": "lattice parameter", "unit": "m"},
                  {"symbol": "a_nm", "meaning": "lattice parameter in nm", "unit": ""}],
      "question": "Q: R = 1 nm"},
    "explain": {"standard": "Long {out:a}.", "short": "Short {out:a_nm} \u03c1."}})J";
  // Each hole is filled wherever it occurs: @TITLE@ stands in both the index title and the package
  // name, which must agree, and @KEY@ in the file's key and its first form. The search starts over
  // from the front after each replacement, so a fill must not contain its own hole or the loop
  // would not end.
  for (auto [hole, fill] : {std::pair<std::string, std::string>{"@KEY@", key}, {"@TOPIC@", topic}, {"@TITLE@", title}})
    for (size_t at = text.find(hole); at != std::string::npos; at = text.find(hole))
      text.replace(at, hole.size(), fill);
  return text;
}

// The path is built from the key because a file must be named "<key>.json"; a test of that rule
// has to write its own path.
CapabilityFile file(const std::string& key, const std::string& topic, const std::string& title) {
  return {"procedures/crystal/" + key + ".json", parse(capability_text(key, topic, title))};
}

// For files that should be accepted. After a refusal the error is reported and three empty strings
// are returned, so an empty optional is not dereferenced.
Documents assemble_ok(const std::vector<CapabilityFile>& files) {
  Assembly a = assemble_documents(shared(), files);
  EXPECT_TRUE(a.documents.has_value()) << a.error;
  return a.documents.value_or(Documents{});
}

// The files go in as zeta_cap, alpha_cap and the procedures come out with alpha_cap first, so
// input order does not reach the package.
TEST(AssembleDocuments, PackageIsSortedAsciiWithTheSharedFieldsFilled) {
  Documents d = assemble_ok({file("zeta_cap", "Crystal structures", "Zeta"), file("alpha_cap", "Ceramics", "Alpha")});
  // The cast matters where char is signed: a byte such as 0xcf would be negative there and pass
  // the comparison.
  for (char c : d.package) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
  // The opening text pins the separators and the sorting at two depths: "distribution" and "forms"
  // lead the package, and "checks" leads a form although the data file writes "q" first.
  EXPECT_TRUE(d.package.starts_with(R"({"distribution": "materials-science-quorlen", "forms": [{"checks": )"))
      << d.package.substr(0, 120);
  Value package = parse(d.package);
  const auto& procedures = package.find("procedures")->items();
  ASSERT_EQ(procedures.size(), 2u);
  EXPECT_EQ(procedures[0].find("key")->text(), "alpha_cap");
  // The data file gives no "native", "keywords" or "expr"; the assembler fills them in as true, an
  // empty list and null.
  EXPECT_TRUE(procedures[0].find("native")->as_bool());
  EXPECT_EQ(procedures[0].find("keywords")->size(), 0u);
  EXPECT_TRUE(procedures[0].find("outputs")->items()[1].find("expr")->is_null());
  // Two files with two forms each make four. The check nested in the first form of each file is
  // not counted as a form of its own.
  EXPECT_EQ(package.find("forms")->size(), 4u);
  EXPECT_EQ(package.find("relations")->size(), 0u);
  EXPECT_EQ(package.find("model")->text(), "materials_science");
  // The explanation's non-ASCII text stays UTF-8 in the catalog.
  EXPECT_NE(d.catalog.find("\xcf\x81"), std::string::npos);
}

// Within "Crystal structures" the titles Angle, Beta, Gamma belong to d_cap, b_cap, a_cap. Title
// order is thus the reverse of key order, and sorting by key could not pass. "Ceramics" is given
// third and must come out first.
TEST(AssembleDocuments, CatalogAndIndexFollowTopicAndTitleOrder) {
  Documents d = assemble_ok({file("b_cap", "Crystal structures", "Beta"), file("a_cap", "Crystal structures", "Gamma"),
                             file("c_cap", "Ceramics", "Alpha"), file("d_cap", "Crystal structures", "Angle")});
  // Compared as whole text, since the order of the fields and the absence of spaces are part of
  // what is checked. An entry under "caps" is the key, the title and the kind.
  EXPECT_EQ(d.family_index,
            R"([{"id":"materials_science","display":"Materials Science","field":"Physical Sciences",)"
            R"("summary":"crystal structures","version":"1.0.3","topics":[{"name":"Ceramics","caps":)"
            R"([["c_cap","Alpha","procedure"]]},{"name":"Crystal structures","caps":[["d_cap","Angle","procedure"],)"
            R"(["b_cap","Beta","procedure"],["a_cap","Gamma","procedure"]]}]}])");
  Value catalog = parse(d.catalog);
  std::vector<std::string> keys;
  // members() gives the keys in the order they were written, which lets a parsed document be
  // checked for order; the expected list is not alphabetical.
  for (const auto& [k, v] : catalog.members()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "dist", "display", "field", "summary", "version", "topics", "caps",
                                            "explain"}));
  std::vector<std::string> cap_order;
  for (const auto& [k, v] : catalog.find("caps")->members()) cap_order.push_back(k);
  // The records follow the same order as the index: topic by topic, then by title within a topic.
  EXPECT_EQ(cap_order, (std::vector<std::string>{"c_cap", "d_cap", "b_cap", "a_cap"}));
  std::vector<std::string> fields;
  for (const auto& [k, v] : catalog.find("caps")->find("b_cap")->members()) fields.push_back(k);
  // "name" and "kind" are not in the data file's catalog section, so the assembler puts them in
  // front. "example" moves from first place in the file to last here.
  EXPECT_EQ(fields, (std::vector<std::string>{"name", "kind", "purpose", "eq", "conditions", "outputs", "question",
                                              "math", "example"}));
  const Value& explain = *catalog.find("explain")->find("b_cap");
  EXPECT_EQ(explain.members().front().first, "short");
}

// With no files the lists must still be there, as empty arrays. The two searches differ by a space
// because the package uses ": " and the family index is compact.
TEST(AssembleDocuments, NoCapabilitiesStillMakesValidDocuments) {
  Documents d = assemble_ok({});
  EXPECT_NE(d.package.find(R"("procedures": [])"), std::string::npos);
  EXPECT_NE(d.family_index.find(R"("topics":[])"), std::string::npos);
  std::string source = embedded_documents_source(d);
  // The length written into the generated function must be the package's size in bytes, so it is
  // taken from the document and not typed in here.
  EXPECT_NE(source.find("std::string_view builtin_package_text() { return view(kPackage, " +
                        std::to_string(d.package.size()) + "); }"),
            std::string::npos);
  EXPECT_NE(source.find("builtin_family_index_text"), std::string::npos);
}

TEST(AssembleDocuments, RefusesInconsistentDataFiles) {
  // Assembles the one file on its own, so that the error can come from nothing but that file, and
  // returns the error for the caller to search.
  auto refusal = [](CapabilityFile f) {
    Assembly a = assemble_documents(shared(), {std::move(f)});
    EXPECT_FALSE(a.documents.has_value());
    return a.error;
  };
  // Works on the text after the holes are filled, so patterns use x_cap and Title. Only the first
  // match is replaced: the pattern with "lattice parameter" and "words", for instance, hits output
  // a, as the meaning of a_nm goes on with "in nm". The check on the position shows when a change
  // to the fixture has left a pattern behind.
  auto edited = [](const std::string& from, const std::string& to) {
    std::string text = capability_text("x_cap", "Crystal structures", "Title");
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    return CapabilityFile{"procedures/crystal/x_cap.json", parse(text)};
  };
  EXPECT_NE(refusal({"procedures/crystal/other.json", parse(capability_text("x_cap", "T", "Title"))})
                .find("named after its key"),
            std::string::npos);
  // The index title becomes "Other" while the package name stays "Title"; the two must be the
  // same.
  EXPECT_NE(refusal(edited(R"("title": "Title")", R"("title": "Other")")).find("index title"), std::string::npos);
  EXPECT_NE(refusal(edited(R"("primary": "a_nm",)", R"("primary": "a_nm", "native": false,)")).find("native"),
            std::string::npos);
  // The added b makes the catalog list a, b and a_nm against a and a_nm in the package.
  EXPECT_NE(refusal(edited(R"("unit": "m"},)", R"("unit": "m"}, {"symbol": "b"},)")).find("outputs differ"),
            std::string::npos);
  EXPECT_NE(refusal(edited(R"("outcome": "SOLVED", "key": "x_cap")", R"("outcome": "SOLVED", "key": "y")"))
                .find("own key"),
            std::string::npos);
  // A formula's catalog record does carry a "target", but a procedure's data file may not supply
  // one, not even as null.
  EXPECT_NE(refusal(edited(R"("question": "Q: R = 1 nm"})", R"("question": "Q", "target": null})"))
                .find("unknown catalog field"),
            std::string::npos);
  // The pattern includes the closing brace so that "unit" lands inside the input R. This case and
  // the next are two sides of one rule: a number input may not state a unit, and a vector input
  // must.
  const std::string number_input = R"("words": ["atomic radius", "radius of the atom"]})";
  EXPECT_NE(refusal(edited(number_input, R"("words": ["atomic radius"], "unit": "nm"})")).find("only a list input"),
            std::string::npos);
  EXPECT_NE(refusal(edited(R"("type": "number")", R"("type": "vector")")).find("must say its \"unit\""),
            std::string::npos);
  // The inputs a result is computed from are inputs of the capability.
  EXPECT_NE(refusal(edited(R"("meaning": "lattice parameter", "words")",
                           R"("meaning": "lattice parameter", "from": ["T"], "words")"))
                .find("computed from T, which is no input"),
            std::string::npos);
  // The same edit with R in place of T is accepted, which shows that the refusal above is about
  // the unknown name and not about the field "from".
  EXPECT_TRUE(assemble_documents(shared(), {edited(R"("meaning": "lattice parameter", "words")",
                                                  R"("meaning": "lattice parameter", "from": ["R"], "words")")})
                  .documents.has_value());

  // The words: present on every quantity, texts, and no phrase for two quantities but a
  // result's display twin.
  const std::string radius_words = R"("words": ["atomic radius", "radius of the atom"])";
  const std::string lattice_words = R"("meaning": "lattice parameter", "words": ["lattice constant"])";
  // Each row is one edit and the message it must bring. The first row also removes the comma
  // before "words" to keep the JSON valid. The clash between R and a shows that inputs and outputs
  // share one set of phrases. In the unedited file a and a_nm both list "lattice constant" and
  // pass, a being a length and a_nm a number; the last row makes a a number too, and the exception
  // no longer holds.
  struct WordsCase {
    std::string from, to, refusal;
  } words_cases[] = {
      {R"(, "words": ["atomic radius", "radius of the atom"])", "", "R must list its \"words\""},
      {radius_words, R"("words": [])", "R must list its \"words\""},
      {radius_words, R"("words": "atomic radius")", "R must list its \"words\""},
      {radius_words, R"("words": ["atomic radius", 3])", "the words of R must be non-empty texts"},
      {radius_words, R"("words": ["atomic radius", ""])", "the words of R must be non-empty texts"},
      {radius_words, R"("words": ["atomic radius", "atomic radius"])", "R lists \"atomic radius\" twice"},
      {lattice_words, R"("meaning": "lattice parameter", "words": ["atomic radius"])",
       "\"atomic radius\" names both R and a"},
      // Not a display twin: the symbol grows by a unit, but the plain number comes first.
      {R"("symbol": "a", "kind": "length")", R"("symbol": "a", "kind": "number")",
       "\"lattice constant\" names both a and a_nm"},
  };
  for (const WordsCase& c : words_cases) {
    const std::string error = refusal(edited(c.from, c.to));
    EXPECT_NE(error.find(c.refusal), std::string::npos) << c.to << ": " << error;
  }

  // The names a choice is written out as: each for one offered choice.
  const std::string choice_input =
      R"("inputs": [{"symbol": "R", "kind": "length", "type": "number", "required": true,)";
  // Puts a choice input s in front of R. The matched text is the start of R's own entry, so the
  // replacement has to end by writing that start again. The names are inserted as raw JSON, which
  // lets a case pass an object, a wrong type or a plain list.
  auto with_choice = [&](const std::string& names) {
    return edited(choice_input, R"("inputs": [{"symbol": "s", "kind": "number", "type": "choice", "required": false,
        "meaning": "structure", "words": ["structure"], "choices": ["SC", "FCC"], "choice_words": )" +
                                    names + R"(},
        {"symbol": "R", "kind": "length", "type": "number", "required": true,)");
  };
  // The accepted case lists FCC before SC, the other way round from "choices", so the two need not
  // agree in order.
  const Assembly named = assemble_documents(shared(), {with_choice(R"({"FCC": ["face-centred cubic"], "SC": ["simple cubic"]})")});
  EXPECT_TRUE(named.documents.has_value()) << named.error;
  struct ChoiceCase {
    std::string names, refusal;
  } choice_cases[] = {
      {R"({"HCP": ["hexagonal close-packed"]})", "s has no choice \"HCP\""},
      {R"({"FCC": "face-centred cubic"})", "the names of s FCC must be a list of texts"},
      {R"({"FCC": []})", "the names of s FCC must be a list of texts"},
      {R"({"FCC": ["cubic"], "SC": ["cubic"]})", "\"cubic\" names both FCC and SC"},
      {R"(["face-centred cubic"])", "the \"choice_words\" of s must name its choices"},
  };
  for (const ChoiceCase& c : choice_cases) {
    const std::string error = refusal(with_choice(c.names));
    EXPECT_NE(error.find(c.refusal), std::string::npos) << c.names << ": " << error;
  }

  // Topic and title differ, so the key is all the two files have in common. The whole message is
  // compared: it starts with no path, as two files are at fault.
  Assembly twice = assemble_documents(shared(), {file("x_cap", "A", "T"), file("x_cap", "B", "U")});
  EXPECT_EQ(twice.error, "two data files for x_cap");
}

// A formula's data file: a relation instead of a procedure, its formulas as text.
std::string relation_text(const std::string& edit_from = "", const std::string& edit_to = "") {
  // The relation a = 2R, with the 2 held as the constant "two". "balance" lists terms that add up
  // to zero, here a and -two*R. "forms" gives each symbol solved for, either as bare text or as an
  // object with "form" and "variants". R has no "sign", so the tests can see what is filled in for
  // it.
  std::string text = R"J({"key": "lattice_relation", "index": {"topic": "Crystal structures", "title": "Lattice sum"},
    "relation": {"name": "Lattice sum", "family": "crystal structures / cells", "equation": "a = 2 R", "lhs": "a",
      "constants": {"two": 2},
      "symbols": [{"name": "a", "kind": "length", "desc": "lattice parameter", "sign": "positive"},
                  {"name": "R", "kind": "length", "desc": "atomic radius"}],
      "balance": ["a", "-two*R"], "forms": {"a": ["two*R"], "R": [{"form": "a/two", "variants": ["a*0.5"]}]},
      "assumptions": ["touching spheres"], "examples": ["What radius gives a = 0.4 nm?"]},
    "agrees": [],
    "catalog": {"purpose": "The cell edge.", "eq": [["a = 2R", 0]], "conditions": [], "question": "",
                "example": {"R": ["1e-10", ""]}}})J";
  // Without an edit the text is returned whole. The guard is needed because searching for an empty
  // string succeeds at position 0. A pattern that is not found is reported and skipped, since
  // replace would throw on npos.
  if (!edit_from.empty()) {
    size_t at = text.find(edit_from);
    EXPECT_NE(at, std::string::npos) << edit_from;
    if (at != std::string::npos) text.replace(at, edit_from.size(), edit_to);
  }
  return text;
}

TEST(AssembleDocuments, RelationFilesBecomeFormulasBesideTheProcedures) {
  Documents d = assemble_ok({file("b_cap", "Crystal structures", "Beta"),
                             {"procedures/crystal/lattice_relation.json", parse(relation_text())}});
  Value package = parse(d.package);
  ASSERT_EQ(package.find("relations")->size(), 1u);
  ASSERT_EQ(package.find("procedures")->size(), 1u);
  const Value& r = package.find("relations")->items()[0];
  // The formulas arrive as trees with the constant put in: "two*R" becomes the product of 2 and R,
  // and "a/two" becomes a times 2 to the power -1. The bare text form gets the same shape as the
  // object form, with empty "variants", "terms" and "bounded_terms". R sorts before a because
  // capitals come first in byte order.
  EXPECT_EQ(zy::json::write_compact(*r.find("forms")),
            R"({"R":[{"bounded_terms":[],"form":{"*":[{"s":"a"},{"^":[{"n":2},{"n":-1}]}]},"terms":[],)"
            R"("variants":[{"*":[{"s":"a"},{"n":0.5}]}]}],"a":[{"bounded_terms":[],"form":{"*":[{"n":2},{"s":"R"}]},)"
            R"("terms":[],"variants":[]}]})");
  // "order" keeps the sequence in which the file lists the symbols, which the sorted keys of
  // "symbols" would otherwise lose.
  EXPECT_EQ(zy::json::write_compact(*r.find("order")), R"(["a","R"])");
  EXPECT_EQ(zy::json::write_compact(*r.find("symbols")->find("R")),
            R"({"desc":"atomic radius","kind":"length","role":"plain","sign":"any"})");
  // A symbol's range goes into the package as written.
  Documents ranged = assemble_ok({{"procedures/crystal/lattice_relation.json",
                                   parse(relation_text(R"("sign": "positive")",
                                                       R"("sign": "positive", "range": {"at_most": 1, "unit": "nm"})"))}});
  // The parsed package is a temporary that lives to the end of the full expression, long enough
  // for write_compact to make its string.
  EXPECT_EQ(zy::json::write_compact(*parse(ranged.package).find("relations")->items()[0].find("symbols")->find("a")),
            R"({"desc":"lattice parameter","kind":"length","range":{"at_most":1,"unit":"nm"},"role":"plain",)"
            R"("sign":"positive"})");
  // A size stated with either sign keeps its mark in the package.
  Documents either = assemble_ok({{"procedures/crystal/lattice_relation.json",
                                   parse(relation_text(R"("sign": "positive")",
                                                       R"("sign": "positive", "either_sign_stated": true)"))}});
  EXPECT_EQ(zy::json::write_compact(*parse(either.package).find("relations")->items()[0].find("symbols")->find("a")),
            R"({"desc":"lattice parameter","either_sign_stated":true,"kind":"length","role":"plain","sign":"positive"})");
  // The ways a symbol is written go into the package as listed.
  Documents written = assemble_ok({{"procedures/crystal/lattice_relation.json",
                                    parse(relation_text(R"("desc": "atomic radius")",
                                                        R"("desc": "atomic radius", "written": ["r0", "R_0"])"))}});
  EXPECT_EQ(zy::json::write_compact(*parse(written.package).find("relations")->items()[0].find("symbols")->find("R")),
            R"({"desc":"atomic radius","kind":"length","role":"plain","sign":"any","written":["r0","R_0"]})");
  // The minus sign binds to the constant before R is multiplied in, so -two*R becomes (-1 * 2) *
  // R, a nested product that is not folded to -2.
  EXPECT_EQ(zy::json::write_compact(*r.find("residual_terms")),
            R"([{"s":"a"},{"*":[{"*":[{"n":-1},{"n":2}]},{"s":"R"}]}])");
  // Both terms, a and -two*R, are lengths, so the balance agrees in dimension.
  EXPECT_TRUE(r.find("dimensions_consistent")->as_bool());
  // Formulas and procedures share a topic's list and are sorted together by title, Beta before
  // Lattice sum; the third item tells them apart.
  EXPECT_NE(d.family_index.find(R"([["b_cap","Beta","procedure"],["lattice_relation","Lattice sum","formula"]])"),
            std::string::npos)
      << d.family_index;
  const Value catalog = parse(d.catalog);
  const Value& record = *catalog.find("caps")->find("lattice_relation");
  EXPECT_EQ(record.find("kind")->text(), "formula");
  // The data file's catalog section names no target and no outputs. The record's target equals the
  // relation's "lhs", and its outputs are an empty list.
  EXPECT_EQ(record.find("target")->text(), "a");
  EXPECT_EQ(record.find("outputs")->size(), 0u);
}

TEST(AssembleDocuments, RefusesInconsistentRelationFiles) {
  // Each row breaks one rule of the relation fixture. Names are case-sensitive, so r does not
  // stand for R. "at_most" and "below" both set the upper end of a range, so giving both is
  // refused. R has no "sign" and counts as "any", which is why marking it "either_sign_stated"
  // fails. The raw string with delimiter x is needed for the row whose formula has a stray closing
  // parenthesis before a quote.
  struct Case {
    std::string from, to, refusal;
  } cases[] = {
      {R"("balance": ["a", "-two*R"])", R"("balance": ["a", "-two*r"])", "names r, which is no symbol"},
      {R"("kind": "length", "desc": "atomic radius")", R"("kind": "size", "desc": "atomic radius")",
       "R has the unknown kind size"},
      {R"("lhs": "a")", R"("lhs": "b")", "the lhs b is no symbol"},
      {R"("forms": {"a": ["two*R"],)", R"x("forms": {"a": ["two*R)"],)x", "unexpected ')'"},
      {R"("forms": {"a": ["two*R"],)", R"("forms": {"b": ["two*R"],)", "a form for b, which is no symbol"},
      {R"("sign": "positive")", R"("sign": "large")", "unknown sign rule large"},
      {R"("sign": "positive")", R"("sign": "positive", "range": [0, 1])", "the range of a must be an object"},
      {R"("sign": "positive")", R"("sign": "positive", "range": {"upto": 1})", "the range of a has the unknown field upto"},
      {R"("sign": "positive")", R"("sign": "positive", "range": {"at_most": "1"})", "the range of a must hold numbers"},
      {R"("sign": "positive")", R"("sign": "positive", "range": {"at_most": 1, "below": 2})", "the range of a sets an end twice"},
      {R"("sign": "positive")", R"("sign": "positive", "range": {"at_most": 1, "unit": "furlong"})",
       "the range of a has an unreadable unit"},
      {R"("sign": "positive")", R"("sign": "positive", "either_sign_stated": "yes")",
       "either_sign_stated of a must be true or false"},
      {R"("desc": "atomic radius")", R"("desc": "atomic radius", "either_sign_stated": true)",
       "only a positive symbol can be stated with either sign"},
      {R"("desc": "atomic radius")", R"("desc": "atomic radius", "written": "r0")", "written of R must be a list of texts"},
      {R"("desc": "atomic radius")", R"("desc": "atomic radius", "written": [])", "written of R must be a list of texts"},
      {R"("desc": "atomic radius")", R"("desc": "atomic radius", "written": ["r0", 2])", "written of R must be a list of texts"},
      {R"("desc": "atomic radius")", R"("desc": "atomic radius", "written": [""])", "written of R must be a list of texts"},
      {R"("examples": ["What radius gives a = 0.4 nm?"])", R"("examples": [])", "worked examples in words"},
      {R"("example": {"R": )", R"("example": {"r": )", "the example gives r, which is no symbol"},
      {R"("title": "Lattice sum")", R"("title": "Other")", "index title"},
  };
  for (const Case& c : cases) {
    Assembly a = assemble_documents(shared(), {{"procedures/crystal/lattice_relation.json", parse(relation_text(c.from, c.to))}});
    // An accepted file ends the test here, as there would be no error text to search. A wrong
    // message is only recorded, and the remaining rows still run.
    ASSERT_FALSE(a.documents.has_value()) << c.to;
    EXPECT_NE(a.error.find(c.refusal), std::string::npos) << c.to << ": " << a.error;
  }
}

}  // namespace
}  // namespace ms::tools
