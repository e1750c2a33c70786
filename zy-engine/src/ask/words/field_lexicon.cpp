/*
 * Holds the field's vocabulary, read from JSON records and shared by readers on any thread.
 * register_field_lexicon parses the records into a FieldLexicon, merges them into a copy of the
 * current one and publishes the copy through an atomic pointer. The lookups load that pointer
 * without a lock, and a published lexicon is not changed afterwards, so spans and references into
 * it stay good. Merging only adds, and where two registrations disagree the earlier one wins.
 * Before the first registration that adds something, readers get an empty lexicon and the lookups
 * find nothing.
 */
#include "ask/words/field_lexicon.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <tuple>

#include "ask/words/word_records.h"

namespace zy::ask {

namespace {

// A missing key and a value that is not a string both give the same static empty string, so
// callers need only test for empty and the returned reference outlives the call.
const std::string& text_of(const json::Value& record, std::string_view key) {
  static const std::string none;
  const json::Value* v = record.find(key);
  return v && v->is_string() ? v->text() : none;
}

void add_words(LexiconSet& set, const json::Value& record) {
  for (std::string& w : texts_of(record.find("words"))) set.insert(std::move(w));
}

// [name, value] pairs of a record's list.
void add_pairs(LexiconMap& map, const json::Value* list) {
  if (!list || !list->is_array()) return;
  // An entry that does not yield exactly two texts is passed over, and the rest of the list is
  // still read.
  for (const json::Value& pair : list->items())
    if (std::vector<std::string> p = texts_of(&pair); p.size() == 2) map.emplace(std::move(p[0]), std::move(p[1]));
}

// The kinds read as plain lists of words, and of word pairs, with where the reader reads them.
constexpr std::string_view kListKinds[] = {
    "radius_joining_words",          // placement/material_fill.cpp
    "signed_roles",                  // placement/material_fill.cpp
    "systems_an_element_settles",    // placement/material_fill.cpp
    "kinds_taken_in_pairs",          // placement/material_fill.cpp
    "kinds_written_out",             // placement/material_fill.cpp
    "stems_of_a_fall",               // question/step_plan.cpp, question/stated_elsewhere.cpp
    "stems_of_a_rise",               // question/step_plan.cpp
    "roles_asked_as_given_up",       // question/relation_finish.cpp
    "stems_of_giving_up",            // question/relation_finish.cpp
    "words_asking_a_size",           // replies/asked_size.cpp
    "words_of_a_signed_result",      // replies/asked_size.cpp
    "words_naming_no_quantity",      // evidence/evidence_crystals.cpp
    "verbs_of_forming",              // evidence/evidence_crystals.cpp
    "other_structure_abbreviations", // evidence/evidence_crystals.cpp
    "systems_by_name",               // evidence/evidence_crystals.cpp
    "systems_by_special_case",       // evidence/evidence_crystals.cpp
    "general_systems",               // evidence/evidence_crystals.cpp
    "structure_type_names",          // evidence/evidence_crystals.cpp
    "nouns_a_kind_is_said_of",       // evidence/evidence_crystals.cpp
    "geometry_topics",               // evidence/evidence_crystals.cpp
    "neighbour_count_stems",         // placement/material_fill.cpp
    "neighbour_count_names",         // placement/material_fill.cpp
    "site_nouns",                    // placement/material_fill.cpp
    "charged_nouns",                 // placement/material_fill.cpp
    "hard_sphere_words",             // placement/material_fill.cpp
    "reinforcing_part_names",        // values/part_words.cpp
    "holding_part_names",            // values/part_words.cpp
    "whole_names",                   // values/part_words.cpp
    "embedding_participles",         // values/part_words.cpp
    "reinforcing_verbs",             // values/part_words.cpp
    "passive_holding_participles",   // values/part_words.cpp
    "charged_joining_words",         // values/roles.cpp
    "things_counted_in_a_chance",    // forms/arithmetic.cpp
    "kinds_of_an_element_weight",     // placement/stated_values.cpp
    "reflection_words",              // values/word_counts.cpp
    "whole_count_qualifiers",        // values/word_counts.cpp
    "adjective_counted_meaning_words",         // values/word_counts.cpp
    "stems_of_a_cooling",            // values/changes.cpp, values/context.cpp
    "words_naming_all_angles",              // values/angles.cpp
    "things_a_count_is_per",         // evidence/reading_checks_counts.cpp
    "index_square_sum_words",        // reader.cpp
    "two_part_names",               // placement/stated_texts.cpp
    "nouns_a_composition_is_of",                   // placement/stated_compositions*.cpp
    "overall_composition_meanings",  // placement/stated_compositions_asked.cpp
    "invariant_composition_meanings", // placement/stated_compositions_asked.cpp
};
// A kind must stand in this table, in the one above or in a branch of field_lexicon_of to be read
// at all. A record of any other kind is dropped without a message, and a lookup of that kind then
// gives an empty span.
constexpr std::string_view kPairKinds[] = {
    "material_kind_phrases",        // placement/material_fill.cpp
    "irregular_plurals",            // words/vocabulary.cpp
    "names_with_arithmetic_words",  // words/vocabulary.cpp
    "nouns_named_with_of",          // words/vocabulary.cpp
    "neighbour_shapes",             // placement/material_fill.cpp
    "quantities_named_as_given",    // placement/material_fill.cpp
    "part_names_by_other_nouns",    // values/part_words.cpp
    "share_basis_words",            // values/shares.cpp, placement/stated_compositions_asked.cpp
    "shortened_words",              // words/content_words.cpp
    "system_short_forms",           // question/procedure_reading.cpp
    "textbook_letters",             // values/names.cpp
    "long_things",                  // words/vocabulary.cpp
    "doubt_sentences",              // evidence/evidence_crystals.cpp, evidence/reading_checks_*.cpp
};

bool among(std::span<const std::string_view> kinds, std::string_view kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Counts entries, not kinds: lists of 3 and 2 words give 5. A kind that arrives with an empty list
// therefore does not count as something added.
template <class Lists>
size_t listed(const Lists& lists) {
  size_t n = 0;
  for (const auto& [kind, list] : lists) n += list.size();
  return n;
}

// The sizes of all a lexicon holds: a union that leaves them alone added nothing.
auto sizes_of(const FieldLexicon& l) {
  // Comparing sizes is enough because merge only adds or fills an empty string, and so cannot
  // change content while leaving every size as it was. A new field has to be counted here as well
  // as merged, or a registration that brings nothing else is discarded.
  return std::make_tuple(l.subject_words.size(), l.element_symbols.size(), l.element_names.size(),
                         l.process_nouns.size(), l.measure_words.size(), l.cubic_structures.size(),
                         l.hexagonal_structures.size(), l.lattice_names.size(), l.cubic_noun.size(),
                         l.cubic_adjectives.size(), l.interstitial_sites.size(), l.sized_things.size(),
                         l.hexagonal_system.size(), l.hexagonal_said_by.size(), l.direction_word.size(),
                         l.plane_word.size(), l.contradictions.size(), listed(l.word_lists),
                         listed(l.word_pairs));
}

// Empty means not yet set. Once a registration has given the word, later ones cannot change it.
void keep_first(std::string& into, const std::string& from) {
  if (into.empty()) into = from;
}

// Unites two lexicons in place, leaving alone what the first already holds. register_field_lexicon
// relies on this twice: readers keep the meanings they had, and unchanged sizes prove that nothing
// was added.
void merge(FieldLexicon& into, const FieldLexicon& from) {
  // Pointers to members let one loop unite all the plain sets; a new set of words only has to join
  // this list.
  for (LexiconSet FieldLexicon::*set :
       {&FieldLexicon::subject_words, &FieldLexicon::element_symbols, &FieldLexicon::measure_words,
        &FieldLexicon::cubic_structures, &FieldLexicon::hexagonal_structures, &FieldLexicon::lattice_names,
        &FieldLexicon::cubic_adjectives, &FieldLexicon::interstitial_sites, &FieldLexicon::sized_things})
    (into.*set).insert((from.*set).begin(), (from.*set).end());
  into.element_names.insert(from.element_names.begin(), from.element_names.end());
  into.process_nouns.insert(from.process_nouns.begin(), from.process_nouns.end());
  keep_first(into.cubic_noun, from.cubic_noun);
  keep_first(into.hexagonal_system, from.hexagonal_system);
  keep_first(into.direction_word, from.direction_word);
  keep_first(into.plane_word, from.plane_word);
  // This is a vector, so repeats are tested by hand, and the words stay in the order they were
  // first registered.
  for (const std::string& w : from.hexagonal_said_by)
    if (std::find(into.hexagonal_said_by.begin(), into.hexagonal_said_by.end(), w) == into.hexagonal_said_by.end())
      into.hexagonal_said_by.push_back(w);
  // The assumed text alone identifies a contradiction. A second one with the same assumption is
  // left out even if its opposites differ, and that includes a repeat within one file, since each
  // is checked against those just added.
  for (const FieldLexicon::Contradiction& c : from.contradictions)
    if (std::none_of(into.contradictions.begin(), into.contradictions.end(),
                     [&](const FieldLexicon::Contradiction& own) { return own.assumed == c.assumed; }))
      into.contradictions.push_back(c);
  for (const auto& [kind, words] : from.word_lists) {
    std::vector<std::string>& own = into.word_lists[kind];
    for (const std::string& w : words)
      if (std::find(own.begin(), own.end(), w) == own.end()) own.push_back(w);
  }
  // The first half of a pair is its key. If "oct" already stands for "octahedral", a later pair
  // giving "oct" another word is ignored.
  for (const auto& [kind, pairs] : from.word_pairs) {
    std::vector<std::pair<std::string, std::string>>& own = into.word_pairs[kind];
    for (const auto& pair : pairs)
      if (std::none_of(own.begin(), own.end(), [&](const auto& p) { return p.first == pair.first; }))
        own.push_back(pair);
  }
}

// Lexicons are never freed once registered: a reader on another thread may still hold one.
std::atomic<const FieldLexicon*> registered{nullptr};

}  // namespace

// Builds a lexicon from one set of terms without touching the registered one. Terms without a
// "field_lexicon" object holding a "records" array give an empty lexicon rather than an error, and
// a record that is no object is skipped.
FieldLexicon field_lexicon_of(const json::Value& terms) {
  FieldLexicon lexicon;
  const json::Value* file = terms.is_object() ? terms.find("field_lexicon") : nullptr;
  const json::Value* records = file && file->is_object() ? file->find("records") : nullptr;
  if (!records || !records->is_array()) return lexicon;
  for (const json::Value& r : records->items()) {
    if (!r.is_object()) continue;
    const std::string& kind = text_of(r, "kind");
    if (kind == "subject_words") add_words(lexicon.subject_words, r);
    else if (kind == "element_symbols") add_words(lexicon.element_symbols, r);
    else if (kind == "element_names") add_pairs(lexicon.element_names, r.find("names"));
    else if (kind == "measure_words") add_words(lexicon.measure_words, r);
    else if (kind == "structure_abbreviations") add_words(lexicon.cubic_structures, r);
    else if (kind == "close_packed_abbreviations") add_words(lexicon.hexagonal_structures, r);
    else if (kind == "system_names") add_words(lexicon.lattice_names, r);
    else if (kind == "site_names") add_words(lexicon.interstitial_sites, r);
    else if (kind == "sized_things") add_words(lexicon.sized_things, r);
    else if (kind == "process_verbs") {
      // One noun serves all the verbs of its record, so a record of three verbs makes up to three
      // entries with the same noun. Without a noun the record is skipped, as its verbs would
      // otherwise map to empty text.
      const std::string& noun = text_of(r, "noun");
      if (!noun.empty())
        for (std::string& verb : texts_of(r.find("words"))) lexicon.process_nouns.emplace(std::move(verb), noun);
    } else if (kind == "structures_written_out") {
      // The noun is assigned, so within one file the last record of this kind decides it, while
      // the adjectives of all such records gather. Between registrations keep_first turns this
      // round and the earliest noun stays.
      lexicon.cubic_noun = text_of(r, "noun");
      for (std::string& w : texts_of(r.find("adjectives"))) lexicon.cubic_adjectives.insert(std::move(w));
    } else if (kind == "system_short_names") {
      lexicon.hexagonal_system = text_of(r, "name");
      lexicon.hexagonal_said_by = texts_of(r.find("said_by"));
    } else if (kind == "notation_names") {
      lexicon.direction_word = text_of(r, "square_brackets");
      lexicon.plane_word = text_of(r, "round_brackets");
    } else if (among(kListKinds, kind)) {
      // Records of the same kind pool their words into one list. The search before each addition
      // drops repeats while keeping the order of the file, which a set would not promise.
      std::vector<std::string>& list = lexicon.word_lists[kind];
      for (std::string& w : texts_of(r.find("words")))
        if (std::find(list.begin(), list.end(), w) == list.end()) list.push_back(std::move(w));
    } else if (among(kPairKinds, kind)) {
      // Pairs of the same kind pool as well, and the first pair with a given key wins, as in
      // merge. The size is tested before p[0] is read, so an entry with no texts is passed over.
      std::vector<std::pair<std::string, std::string>>& list = lexicon.word_pairs[kind];
      if (const json::Value* pairs = r.find("pairs"); pairs && pairs->is_array())
        for (const json::Value& pair : pairs->items())
          if (std::vector<std::string> p = texts_of(&pair);
              p.size() == 2 && std::none_of(list.begin(), list.end(), [&](const auto& own) { return own.first == p[0]; }))
            list.emplace_back(std::move(p[0]), std::move(p[1]));
    } else if (kind == "contradicted_assumptions") {
      if (const json::Value* list = r.find("assumptions"); list && list->is_array())
        for (const json::Value& a : list->items()) {
          // The assumed text is the key merge compares by, so an entry without it is left out.
          if (!a.is_object() || text_of(a, "assumed").empty()) continue;
          // The flag is true only for a JSON true; a missing key or a value of another type reads
          // as false.
          const json::Value* both = a.find("unless_both");
          lexicon.contradictions.push_back({text_of(a, "assumed"), texts_of(a.find("opposite")), text_of(a, "follows"),
                                            both && both->is_bool() && both->as_bool()});
        }
    }
  }
  return lexicon;
}

void register_field_lexicon(const json::Value& terms) {
  // Parsing needs no shared state, so it is done before the lock is taken.
  FieldLexicon added = field_lexicon_of(terms);
  static std::mutex mutex;
  static std::vector<std::unique_ptr<const FieldLexicon>> kept;
  std::lock_guard lock(mutex);
  // The copy is taken under the lock. Otherwise two registrations could start from the same
  // lexicon, and the one published last would lose the other's words. field_lexicon takes no lock
  // itself, so calling it here cannot deadlock.
  auto merged = std::make_unique<FieldLexicon>(field_lexicon());
  const auto before = sizes_of(*merged);
  merge(*merged, added);
  // When nothing was added the copy is dropped and the pointer stays as it was, so registering the
  // same terms again neither grows the kept list nor gives readers a new lexicon.
  if (sizes_of(*merged) == before) return;
  // The release store pairs with the acquire load in field_lexicon: a thread that sees the new
  // pointer also sees the finished lexicon behind it.
  registered.store(merged.get(), std::memory_order_release);
  // Moving the unique_ptr does not move the lexicon, so the address just published stays right,
  // even when the vector grows.
  kept.push_back(std::move(merged));
}

// Two calls may return different lexicons if a registration falls between them. Code that needs
// one consistent view should keep the reference from a single call.
const FieldLexicon& field_lexicon() {
  static const FieldLexicon empty;
  const FieldLexicon* lexicon = registered.load(std::memory_order_acquire);
  return lexicon ? *lexicon : empty;
}

// The span points into the lexicon current at the call. It stays valid after later registrations
// but does not show the words they add. A kind that was not registered gives an empty span, the
// same as an empty list.
std::span<const std::string> field_word_list(std::string_view kind) {
  const auto& lists = field_lexicon().word_lists;
  const auto it = lists.find(kind);
  return it == lists.end() ? std::span<const std::string>() : std::span<const std::string>(it->second);
}

std::span<const std::pair<std::string, std::string>> field_word_pairs(std::string_view kind) {
  const auto& lists = field_lexicon().word_pairs;
  const auto it = lists.find(kind);
  return it == lists.end() ? std::span<const std::pair<std::string, std::string>>()
                           : std::span<const std::pair<std::string, std::string>>(it->second);
}

// Uses the lexicon's sentence of this name, or the fallback if there is none, and fills each "{}"
// from left to right. "{} is not {}" with the parts "a" and "b" gives "a is not b". Surplus parts
// are ignored, and a "{}" left without a part is copied as written.
std::string field_sentence(std::string_view name, std::span<const std::string> parts, std::string_view fallback) {
  std::string_view text = fallback;
  for (const auto& [own, sentence] : field_word_pairs("doubt_sentences"))
    if (own == name) {
      text = sentence;
      break;
    }
  std::string out;
  size_t part = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    // At the last character compare sees only one character, which cannot equal "{}", so the end
    // needs no separate check.
    if (text.compare(at, 2, "{}") == 0 && part < parts.size()) {
      out += parts[part++];
      // Steps over the "{" while the loop steps over the "}". The inserted part is not scanned, so
      // a "{}" inside it is kept as text.
      ++at;
    } else {
      out += text[at];
    }
  }
  return out;
}

// The comparison is exact, so the caller must bring the word in the case and form the list uses.
bool in_field_word_list(std::string_view kind, std::string_view word) {
  const std::span<const std::string> list = field_word_list(kind);
  return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace zy::ask
