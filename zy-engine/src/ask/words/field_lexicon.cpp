#include "ask/words/field_lexicon.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <tuple>

#include "ask/words/word_records.h"

namespace zy::ask {

namespace {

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
  for (const json::Value& pair : list->items())
    if (std::vector<std::string> p = texts_of(&pair); p.size() == 2) map.emplace(std::move(p[0]), std::move(p[1]));
}

// The sizes of all a lexicon holds: a union that leaves them alone added nothing.
auto sizes_of(const FieldLexicon& l) {
  return std::make_tuple(l.subject_words.size(), l.element_symbols.size(), l.element_names.size(),
                         l.process_nouns.size(), l.measure_words.size(), l.cubic_structures.size(),
                         l.hexagonal_structures.size(), l.lattice_names.size(), l.cubic_noun.size(),
                         l.cubic_adjectives.size(), l.interstitial_sites.size(), l.sized_things.size(),
                         l.hexagonal_system.size(), l.hexagonal_said_by.size(), l.direction_word.size(),
                         l.plane_word.size(), l.contradictions.size());
}

void keep_first(std::string& into, const std::string& from) {
  if (into.empty()) into = from;
}

void merge(FieldLexicon& into, const FieldLexicon& from) {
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
  for (const std::string& w : from.hexagonal_said_by)
    if (std::find(into.hexagonal_said_by.begin(), into.hexagonal_said_by.end(), w) == into.hexagonal_said_by.end())
      into.hexagonal_said_by.push_back(w);
  for (const FieldLexicon::Contradiction& c : from.contradictions)
    if (std::none_of(into.contradictions.begin(), into.contradictions.end(),
                     [&](const FieldLexicon::Contradiction& own) { return own.assumed == c.assumed; }))
      into.contradictions.push_back(c);
}

// Lexicons are never freed once registered: a reader on another thread may still hold one.
std::atomic<const FieldLexicon*> registered{nullptr};

}  // namespace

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
      const std::string& noun = text_of(r, "noun");
      if (!noun.empty())
        for (std::string& verb : texts_of(r.find("words"))) lexicon.process_nouns.emplace(std::move(verb), noun);
    } else if (kind == "structures_written_out") {
      lexicon.cubic_noun = text_of(r, "noun");
      for (std::string& w : texts_of(r.find("adjectives"))) lexicon.cubic_adjectives.insert(std::move(w));
    } else if (kind == "system_short_names") {
      lexicon.hexagonal_system = text_of(r, "name");
      lexicon.hexagonal_said_by = texts_of(r.find("said_by"));
    } else if (kind == "notation_names") {
      lexicon.direction_word = text_of(r, "square_brackets");
      lexicon.plane_word = text_of(r, "round_brackets");
    } else if (kind == "contradicted_assumptions") {
      if (const json::Value* list = r.find("assumptions"); list && list->is_array())
        for (const json::Value& a : list->items()) {
          if (!a.is_object() || text_of(a, "assumed").empty()) continue;
          const json::Value* both = a.find("unless_both");
          lexicon.contradictions.push_back({text_of(a, "assumed"), texts_of(a.find("opposite")), text_of(a, "follows"),
                                            both && both->is_bool() && both->as_bool()});
        }
    }
  }
  return lexicon;
}

void register_field_lexicon(const json::Value& terms) {
  FieldLexicon added = field_lexicon_of(terms);
  static std::mutex mutex;
  static std::vector<std::unique_ptr<const FieldLexicon>> kept;
  std::lock_guard lock(mutex);
  auto merged = std::make_unique<FieldLexicon>(field_lexicon());
  const auto before = sizes_of(*merged);
  merge(*merged, added);
  if (sizes_of(*merged) == before) return;
  registered.store(merged.get(), std::memory_order_release);
  kept.push_back(std::move(merged));
}

const FieldLexicon& field_lexicon() {
  static const FieldLexicon empty;
  const FieldLexicon* lexicon = registered.load(std::memory_order_acquire);
  return lexicon ? *lexicon : empty;
}

}  // namespace zy::ask
