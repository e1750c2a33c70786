// The field's words that the reader's free functions of words (vocabulary.h) look for: a
// model names them in its terms ("field_lexicon": one record per kind of word) and they are
// registered when its search index is built. The functions are called from everywhere the
// reader reads a word and see no model, so they read the words of every model registered so
// far; the engine's own tests register a small lexicon of their own.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace zy::ask {

struct LexiconHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using LexiconSet = std::unordered_set<std::string, LexiconHash, std::equal_to<>>;
using LexiconMap = std::unordered_map<std::string, std::string, LexiconHash, std::equal_to<>>;

struct FieldLexicon {
  // "subject_words": what a question is about (a material, an element, a compound, what a
  // material is made into), normalised.
  LexiconSet subject_words;
  // "element_symbols": the elements' symbols, lower-cased, for reading a written formula.
  LexiconSet element_symbols;
  // "element_names": the elements by the names a question uses, with their symbols.
  LexiconMap element_names;
  // "process_verbs": a verb of the field's processes with the process's noun.
  LexiconMap process_nouns;
  // "measure_words": the words that say which extent of a thing a length is.
  LexiconSet measure_words;
  // "structure_abbreviations": the abbreviations of the cubic structures.
  LexiconSet cubic_structures;
  // "close_packed_abbreviations": the abbreviations of the close-packed hexagonal structure.
  LexiconSet hexagonal_structures;
  // "system_names": words that name a cell's lattice, beside the structures' abbreviations.
  LexiconSet lattice_names;
  // "structures_written_out": the noun of a cubic structure written out ("cubic") and the
  // words before it that name one ("simple cubic", "body-centred cubic").
  std::string cubic_noun;
  LexiconSet cubic_adjectives;
  // "site_names": words that name an interstitial site ("oct", "tetrahedral").
  LexiconSet interstitial_sites;
  // "sized_things": things a question asks the size of by "how long", "how large".
  LexiconSet sized_things;
  // "system_short_names": the hexagonal crystal system's name and the words that say it.
  std::string hexagonal_system;
  std::vector<std::string> hexagonal_said_by;
  // "notation_names": what an index notation writes: a direction in square or angle
  // brackets, a plane in round or curly ones.
  std::string direction_word;
  std::string plane_word;
  // "contradicted_assumptions": a condition a capability assumes and the wordings that
  // state the opposite, with what follows for the question, in the order they are tried.
  struct Contradiction {
    std::string assumed;
    std::vector<std::string> opposite;
    std::string follows;       // empty where nothing more can be said
    bool unless_both = false;  // the question may name both, as a comparison
  };
  std::vector<Contradiction> contradictions;
  // The kinds read as a plain list of words ("words") or of word pairs ("pairs"), each by the
  // one place of the reader that needs it (field_word_list, field_word_pairs); a kind's
  // records add to its list in order.
  std::unordered_map<std::string, std::vector<std::string>, LexiconHash, std::equal_to<>> word_lists;
  std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>, LexiconHash, std::equal_to<>>
      word_pairs;
};

// The field lexicon of a model's terms (its "field_lexicon" records; none gives an empty one).
FieldLexicon field_lexicon_of(const json::Value& terms);

// Adds the field lexicon of a model's terms to the registered one; what it already holds is
// kept, and a lexicon that adds nothing changes nothing. Safe beside readers on other threads.
void register_field_lexicon(const json::Value& terms);

// The words of every model registered so far.
const FieldLexicon& field_lexicon();

// The registered words, or word pairs, of a kind read as a list (none where no model names it).
std::span<const std::string> field_word_list(std::string_view kind);
std::span<const std::pair<std::string, std::string>> field_word_pairs(std::string_view kind);
bool in_field_word_list(std::string_view kind, std::string_view word);

// A sentence a doubt shows, in the model's words ("doubt_sentences": its name and its text),
// each "{}" filled by the next of `parts`; `fallback`, written the same way, where no model
// registered gives one.
std::string field_sentence(std::string_view name, std::span<const std::string> parts, std::string_view fallback);

// What a place of the reader builds from the registered words (a pattern of them), built once
// for each lexicon registered and kept with it, never once a question: `build(lexicon)`
// gives a std::unique_ptr<const T>. Each call site (its own `Build` type) keeps its own.
template <class T, class Build>
const T& built_from_lexicon(Build build) {
  thread_local const FieldLexicon* seen = nullptr;
  thread_local const T* value = nullptr;
  const FieldLexicon& lexicon = field_lexicon();
  if (seen != &lexicon) {
    static std::mutex mutex;
    static std::vector<std::pair<const FieldLexicon*, std::unique_ptr<const T>>> built;
    std::lock_guard lock(mutex);
    auto it = std::find_if(built.begin(), built.end(), [&](const auto& b) { return b.first == &lexicon; });
    if (it == built.end()) {
      built.emplace_back(&lexicon, build(lexicon));
      it = std::prev(built.end());
    }
    value = it->second.get();
    seen = &lexicon;
  }
  return *value;
}

}  // namespace zy::ask
