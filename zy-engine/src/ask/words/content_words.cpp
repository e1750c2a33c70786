#include "ask/words/content_words.h"

#include <algorithm>
#include <unordered_map>

#include "ask/words/field_lexicon.h"
#include "ask/words/tokens.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"

namespace zy::ask {

bool is_stop_word(std::string_view word) {
  static const std::unordered_set<std::string_view> set(kStopWords.begin(), kStopWords.end());
  return set.contains(word);
}

namespace {

// Words typed short in a hurry ("cell vol?", "prob of failure", "crit fibre length", "oct
// site"), each with one reading in the field. "frac" (fracture or fraction) and "min"
// (minimum or minute) have two and stay as written.
struct Shortening {
  std::string_view short_form, word;
};
constexpr Shortening kShortenings[] = {
    {"vol", "volume"},       {"prob", "probability"}, {"crit", "critical"},      {"max", "maximum"},
    {"temp", "temperature"}, {"conc", "concentration"}, {"coeff", "coefficient"}, {"eng", "engineering"},
    {"diam", "diameter"},    {"dia", "diameter"},
};

// The field's words typed short ("oct", "cryst") are the model's ("shortened_words"), kept
// once per lexicon: every word of every reading is looked for among them.
struct FieldShortenings {
  std::vector<std::pair<std::string, std::string>> pairs;
};

const std::vector<std::pair<std::string, std::string>>& field_shortenings() {
  return built_from_lexicon<FieldShortenings>([](const FieldLexicon&) {
           const auto pairs = field_word_pairs("shortened_words");
           return std::make_unique<const FieldShortenings>(FieldShortenings{{pairs.begin(), pairs.end()}});
         })
      .pairs;
}

}  // namespace

bool is_shortening(std::string_view word) {
  for (const Shortening& s : kShortenings)
    if (word == s.short_form) return true;
  for (const auto& [short_form, full] : field_shortenings())
    if (word == short_form) return true;
  return false;
}

std::string normalize_word(std::string_view word) {
  // Asked of every word of every reading: a word that starts in ASCII is no Greek letter,
  // and its characters are its bytes.
  const bool ascii = std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii)
    for (const GreekName& g : kGreekNames)
      if (word == g.letter) return std::string(g.name);
  if (word == "times") return "times";
  if (word.size() >= 3 && word.size() <= 5) {
    for (const Shortening& s : kShortenings)
      if (word == s.short_form) return std::string(s.word);
    for (const auto& [short_form, full] : field_shortenings())
      if (word == short_form) return full;
  }
  const size_t chars = ascii ? word.size() : uni::char_count(word);
  if (chars < 4) return std::string(word);
  if (chars > 4 && word.ends_with("ies")) return std::string(word.substr(0, word.size() - 3)) + "y";
  std::string out(word);
  if (word.ends_with("s") && !word.ends_with("ss") && !word.ends_with("us") && !word.ends_with("is")) out.pop_back();
  // British "-re" after a consonant is American "-er" ("centre", "metre", "litre"): both
  // spellings are one word, as a question may write either and the data the other.
  if (ascii && out.size() >= 5 && out.ends_with("re") &&
      std::string_view("aeiouyrw").find(out[out.size() - 3]) == std::string_view::npos)
    out.replace(out.size() - 2, 2, "er");
  return out;
}

namespace {

std::vector<std::string> read_content_words(std::string_view text) {
  std::vector<std::string> out;
  for (const Token& t : tokenize(text)) {
    if (t.kind != TokenKind::Word) continue;
    std::string w;
    w.reserve(t.text.size());
    for (char c : t.text)
      if (c != '\'') w += c;
    std::string n = normalize_word(w);
    if (!is_stop_word(w) && !is_stop_word(n)) out.push_back(std::move(n));
    if (w.find('-') == std::string::npos) continue;
    size_t start = 0;
    while (start <= w.size()) {
      size_t dash = w.find('-', start);
      if (dash == std::string::npos) dash = w.size();
      const std::string_view piece = std::string_view(w).substr(start, dash - start);
      if (!piece.empty() && !is_stop_word(piece)) out.push_back(normalize_word(piece));
      start = dash + 1;
    }
  }
  return out;
}

}  // namespace

// The readings ask for the words of the same meanings and textbook phrases many times per
// question; tokenizing them again each time was a good part of a reading's time. Each
// thread keeps its own table, bounded so that question text cannot grow it without end.
std::vector<std::string> content_words(std::string_view text) {
  thread_local ThreadMemo<std::vector<std::string>, 4096, false, true> memo;
  return memo.get(text, [&] { return read_content_words(text); });
}

bool insert_word(WordSet& set, std::string word) { return !set.insert(std::move(word)).second; }

void extend_word_set(WordSet& set, const std::vector<std::string>& words) {
  for (const std::string& w : words) set.insert(w);
}

}  // namespace zy::ask
