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
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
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
                                      "radius_joining_words", "signed_roles", "kinds_taken_in_pairs", "kinds_written_out",
                                      "systems_an_element_settles", "material_kind_phrases", "irregular_plurals",
                                      "names_with_arithmetic_words", "nouns_named_with_of",
                                      "stems_of_a_fall", "stems_of_a_rise", "roles_asked_as_given_up", "stems_of_giving_up", "words_naming_no_quantity",
                                      "stems_of_a_fall", "stems_of_a_rise", "words_asking_a_size", "words_of_a_signed_result",
                                      "words_naming_no_quantity",
                                      "verbs_of_forming", "other_structure_abbreviations", "systems_by_name",
                                      "systems_by_special_case", "general_systems", "structure_type_names",
                                      "nouns_a_kind_is_said_of", "geometry_topics", "neighbour_count_stems",
                                      "neighbour_count_names", "neighbour_shapes", "site_nouns", "charged_nouns",
                                      "quantities_named_as_given", "hard_sphere_words", "reinforcing_part_names",
                                      "holding_part_names", "part_names_by_other_nouns", "whole_names",
                                      "embedding_participles", "reinforcing_verbs", "passive_holding_participles",
                                      "charged_joining_words", "share_basis_words", "shortened_words",
                                      "system_short_forms", "things_counted_in_a_chance", "textbook_letters",
                                      "kinds_of_an_element_weight", "reflection_words", "whole_count_qualifiers",
                                      "adjective_counted_meaning_words", "stems_of_a_cooling", "words_naming_all_angles", "things_a_count_is_per",
                                      "index_square_sum_words", "long_things", "two_part_names", "nouns_a_composition_is_of",
                                      "overall_composition_meanings", "invariant_composition_meanings", "doubt_sentences"};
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

// The field's words the reader reads by their records' kinds, each in a question as a course
// or a student writes it: an interstitial site typed short, a crystal system typed short, a
// chance counted in failures, a share by atoms in words, a quench, a reflection's order, a
// valence said by an adjective or by the letter Z beside a molar mass M, the nouns of phases.
TEST(FieldLexiconRecords, TheWordsAreReadAsTheirRecordsKindsSay) {
  const ms::testing::SolvedRow rows[] = {
      {"r tet bcc Fe?", "interstitial_site_size", "r", 3.616323194254296e-11},
      {"hex d(110) with a = 0.3 nm and c = 0.5 nm", "d_spacing_hexagonal", "d", 0.15},
      {"ortho d110 a=0.3 nm b=0.4 nm c=0.5 nm", "d_spacing_orthorhombic", "d", 0.24},
      {"A chance of 1 failure in 10000 specimens at what stress, for a Weibull modulus of 10 and a characteristic "
       "strength of 400 MPa?",
       "weibull_design_stress", "sigma", 159.24366447090654},
      {"A steel bar clamped at both ends is quenched by 300 K; E = 200 GPa and alpha = 12e-6 /K. What is the "
       "thermal stress?",
       "thermal_stress", "stress", 720.0},
      {"First order diffraction from (111) planes of copper occurs at 2θ = 43.3° with λ = 0.1542 nm. What is the "
       "interplanar spacing?",
       "bragg_spacing", "d", 0.20897945102875354},
      {"Copper is monovalent with a density of 8.96 g/cm3 and atomic weight 63.55 g/mol. How many free electrons "
       "per cubic metre?",
       "fermi_energy_free_electron", "n", 8.49069727924469e+28},
      {"The Fermi energy of copper with Z = 1 and a density of 8.96 g/cm3 and M = 63.55 g/mol?",
       "fermi_energy_free_electron", "EF", 7.044213463780298},
      {"For a Pb-Sn alloy of 40 wt% Sn at 150 °C, the α phase has 11 wt% Sn and the β phase 98 wt% Sn. What is "
       "the mass fraction of α?",
       "lever_rule", "W1", 58.0 / 87.0},
  };
  ms::testing::expect_solved(rows, 1e-9);
  // Written as words or by its abbreviation, a share by atoms is the same share.
  const json::Value in_words = ask::ask_question(
      ms::builtin_model(), "A Cu-Ni alloy holds 40 atomic percent Ni. What is that in weight percent?");
  const json::Value abbreviated =
      ask::ask_question(ms::builtin_model(), "A Cu-Ni alloy holds 40 at% Ni. What is that in wt%?");
  EXPECT_EQ(ms::testing::field(in_words, "outcome"), "SOLVED");
  EXPECT_EQ(ms::testing::answered_value(in_words), ms::testing::answered_value(abbreviated));
  // An alloy below the eutectic's composition forms the first phase first: the primary second
  // phase it is asked for is no answer, and the doubt names a phase by the model's noun.
  const json::Value primary = ask::ask_question(
      ms::builtin_model(), "A Pb-Sn alloy of 30 wt% Sn; the eutectic is at 61.9 wt% Sn and α holds 18.3 wt% Sn. What "
                           "fraction of primary beta forms?");
  EXPECT_NE(ms::testing::field(primary, "outcome"), "SOLVED");
  EXPECT_NE(json::write_compact(primary).find("an alloy of this composition forms the other phase first"),
            std::string::npos)
      << json::write_compact(primary);
}

// A record with a corpus reads it: each question it "reads" is answered by the capability
// with the inputs the record's words give it, and each it "keeps" as the question says though
// it holds a word of the record. The lexicon is every registered model's, so a record cannot
// be left out to compare; each question is read whole, as it stands.
TEST(FieldLexiconRecords, EveryRecordWithACorpusReadsIt) {
  size_t read = 0;
  for (const json::Value& record : terms().find("field_lexicon")->find("records")->items()) {
    const std::string kind = record.find("kind")->text();
    const json::Value* reads = record.find("reads");
    const json::Value* keeps = record.find("keeps");
    if (!reads && !keeps) continue;
    ASSERT_TRUE(reads && reads->size() > 0 && keeps && keeps->size() > 0) << kind << " needs both";
    for (const json::Value* corpus : {reads, keeps})
      for (const json::Value& c : corpus->items()) {
        const std::string q = c.find("q")->text();
        const json::Value reply = ask::ask_question(ms::builtin_model(), q);
        EXPECT_EQ(ms::testing::field(reply, "capability"), c.find("key")->text()) << kind << ": " << q;
        EXPECT_EQ(ms::testing::inputs_of(reply), c.find("inputs")->text()) << kind << ": " << q;
        ++read;
      }
  }
  EXPECT_GE(read, 4u);
}

}  // namespace
