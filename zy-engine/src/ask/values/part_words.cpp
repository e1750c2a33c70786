/*
 * Answers whether a word names a part, a whole or a verb linking parts, from lists that
 * part_words() fills from the field lexicon. The queries compare exactly and convert nothing, so
 * the caller brings the word in the list's form: normalised for parts and wholes, lower-case as
 * written for verbs and participles. A word in no list gives false or an empty string.
 */
#include "ask/values/part_words.h"

#include <algorithm>
#include <memory>

#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"

namespace zy::ask {

namespace {

bool among(const std::vector<std::string>& words, std::string_view w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

// Keeps the lexicon's order, since the role functions take the front of a list.
std::vector<std::string> normalised(std::string_view kind) {
  std::vector<std::string> out;
  for (const std::string& w : field_word_list(kind)) out.push_back(normalize_word(w));
  return out;
}

}  // namespace

bool PartWords::names_reinforcing(std::string_view w) const { return among(reinforcing, w); }

bool PartWords::names_part(std::string_view w) const { return among(reinforcing, w) || among(holding, w); }

// A part's own name comes back unchanged even where it is not the first in its list; other nouns
// are tried only after that.
std::string PartWords::part_named(std::string_view w) const {
  if (names_part(w)) return std::string(w);
  for (const auto& [noun, part] : by_other_nouns)
    if (noun == w) return part;
  return {};
}

bool PartWords::names_whole(std::string_view w) const { return among(wholes, w); }

bool PartWords::embeds(std::string_view w) const { return among(embedding, w); }

bool PartWords::reinforces(std::string_view w) const { return among(reinforcing_verbs, w); }

bool PartWords::names_held_part(std::string_view w) const { return among(passive_holding_participles, w); }

const std::string& PartWords::reinforcing_role() const {
  // The function returns a reference, so the empty answer must outlive the call.
  static const std::string none;
  return reinforcing.empty() ? none : reinforcing.front();
}

const std::string& PartWords::holding_role() const {
  static const std::string none;
  return holding.empty() ? none : holding.front();
}

const PartWords& part_words() {
  return built_from_lexicon<PartWords>([](const FieldLexicon&) {
    auto words = std::make_unique<PartWords>();
    words->reinforcing = normalised("reinforcing_part_names");
    words->holding = normalised("holding_part_names");
    // The part is normalised too, so that what part_named returns can be passed on to names_part.
    for (const auto& [noun, part] : field_word_pairs("part_names_by_other_nouns"))
      words->by_other_nouns.emplace_back(normalize_word(noun), normalize_word(part));
    words->wholes = normalised("whole_names");
    // Compared with a word as written: "embedded" is no normalised "embed".
    for (const std::string& w : field_word_list("embedding_participles")) words->embedding.push_back(w);
    for (const std::string& w : field_word_list("reinforcing_verbs")) words->reinforcing_verbs.push_back(w);
    for (const std::string& w : field_word_list("passive_holding_participles")) words->passive_holding_participles.push_back(w);
    return std::unique_ptr<const PartWords>(std::move(words));
  });
}

}  // namespace zy::ask
