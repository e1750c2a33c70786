#include "ask/meaning_words.h"

#include <string_view>
#include <unordered_map>

#include "ask/content_words.h"

namespace zy::ask {

namespace {

// A phrase's content words, worked out once per thread: reading one question asks for
// the same few hundred phrases of the model many times over. The phrases come from the
// package, never from a question, so the table stays small; it is emptied should a
// caller bring unusually many.
const std::vector<std::string>& phrase_words(const std::string& phrase) {
  constexpr size_t kMostPhrases = 8192;
  thread_local std::unordered_map<std::string, std::vector<std::string>> known;
  auto it = known.find(phrase);
  if (it != known.end()) return it->second;
  if (known.size() >= kMostPhrases) known.clear();
  return known.emplace(phrase, content_words(phrase)).first->second;
}

std::vector<std::string> words_of(const std::string& meaning, const std::vector<std::string>& phrases) {
  std::vector<std::string> out = phrase_words(meaning);
  for (const std::string& phrase : phrases) {
    const std::vector<std::string>& words = phrase_words(phrase);
    out.insert(out.end(), words.begin(), words.end());
  }
  return out;
}

}  // namespace

std::vector<std::string> meaning_words(const eng::InputSpec& input) { return words_of(input.meaning, input.words); }

std::vector<std::string> meaning_words(const eng::OutputSpec& output) {
  return words_of(output.meaning, output.words);
}

}  // namespace zy::ask
