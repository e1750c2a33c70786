// The model's field lexicon (data/field_lexicon.json): the words of the field that the
// reader's free functions of words look for. Each record says what its kind means, every
// kind the reader reads is there, and the built-in model registers them all when it loads.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ask/reader.h"
#include "ask/words/field_lexicon.h"
#include "ask/words/vocabulary.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

using namespace zy;

const json::Value& terms() { return ms::builtin_model().data.terms; }

TEST(FieldLexiconRecords, EveryRecordSaysWhatItsKindMeansAndEveryKindIsThere) {
  const json::Value* file = terms().find("field_lexicon");
  ASSERT_TRUE(file && file->find("records"));
  const std::set<std::string> read = {"subject_words", "element_symbols", "element_names", "process_verbs",
                                      "measure_words", "structure_abbreviations", "close_packed_abbreviations",
                                      "system_names", "structures_written_out", "site_names", "sized_things",
                                      "system_short_names", "notation_names", "contradicted_assumptions",
                                      "radius_joining_words", "signed_roles", "kinds_taken_in_pairs",
                                      "systems_an_element_settles", "material_kind_phrases", "irregular_plurals",
                                      "names_with_arithmetic_words", "nouns_named_with_of",
                                      "stems_of_a_fall", "stems_of_a_rise", "words_naming_no_quantity",
                                      "verbs_of_forming", "other_structure_abbreviations", "systems_by_name",
                                      "systems_by_special_case", "general_systems", "structure_type_names",
                                      "nouns_a_kind_is_said_of", "geometry_topics", "neighbour_count_stems",
                                      "neighbour_count_names", "neighbour_shapes", "site_nouns", "charged_nouns",
                                      "quantities_named_as_given", "hard_sphere_words", "reinforcing_part_names",
                                      "holding_part_names", "part_names_by_other_nouns", "whole_names",
                                      "charged_joining_words", "share_basis_words"};
  std::set<std::string> seen;
  for (const json::Value& record : file->find("records")->items()) {
    const json::Value* kind = record.find("kind");
    const json::Value* means = record.find("means");
    ASSERT_TRUE(kind && kind->is_string());
    EXPECT_TRUE(read.contains(kind->text())) << "the reader reads no records of kind " << kind->text();
    EXPECT_TRUE(means && means->is_string() && !means->text().empty()) << kind->text() << " says not what it means";
    seen.insert(kind->text());
  }
  EXPECT_EQ(seen, read);
}

// What the model names is what the free functions read, once the model is loaded.
TEST(FieldLexiconRecords, TheModelRegistersItsWordsWhenItLoads) {
  const ask::FieldLexicon own = ask::field_lexicon_of(terms());
  EXPECT_GE(own.subject_words.size(), 250u);
  for (const std::string& w : own.subject_words) EXPECT_TRUE(ask::is_subject_word(w)) << w;
  for (const auto& [name, symbol] : own.element_names) EXPECT_EQ(ask::element_symbol_named(name), symbol) << name;
  for (const auto& [verb, noun] : own.process_nouns) EXPECT_EQ(ask::process_noun(verb), noun) << verb;
  for (const std::string& w : own.cubic_structures) EXPECT_TRUE(ask::is_cubic_structure(w)) << w;
  for (const std::string& w : own.measure_words) EXPECT_TRUE(ask::is_measure_word(w)) << w;
  EXPECT_EQ(ask::field_lexicon().contradictions.size(), own.contradictions.size());
  // Words of the quantities asked stay no subject, and a formula needs its counts.
  for (const char* w : {"stress", "modulus", "density", "fcc", "tan", "c1"}) EXPECT_FALSE(ask::is_subject_word(w)) << w;
  for (const char* w : {"al2o3", "c8h8", "sio2"}) EXPECT_TRUE(ask::is_subject_word(w)) << w;
}

// A record's words change replies: a question that states the opposite of an assumption is
// told so, in the record's own words.
TEST(FieldLexiconRecords, AContradictedAssumptionIsToldInTheRecordsWords) {
  const struct {
    const char* question;
    const char* told;  // empty where no assumption is contradicted
  } cases[] = {
      {"A steel bar free to expand is heated by 50 K (E = 200 GPa, alpha = 12e-6 /K). What is the thermal stress?",
       "a body free to expand takes no thermal stress"},
      {"A steel bar held at both ends is heated by 50 K (E = 200 GPa, alpha = 12e-6 /K). What is the thermal stress?",
       ""},
  };
  for (const auto& c : cases) {
    const std::string reply = json::write_compact(ask::ask_question(ms::builtin_model(), c.question));
    if (*c.told) EXPECT_NE(reply.find(c.told), std::string::npos) << c.question << "\n" << reply;
    else EXPECT_EQ(reply.find("against the assumption"), std::string::npos) << c.question << "\n" << reply;
  }
}

}  // namespace
