#include "ask/meaning_words.h"

#include <string_view>

#include "ask/content_words.h"

namespace zy::ask {

namespace {

std::vector<std::string> words_of(std::string_view meaning, const std::vector<std::string>& phrases) {
  std::vector<std::string> out = content_words(meaning);
  for (const std::string& phrase : phrases)
    for (std::string& w : content_words(phrase)) out.push_back(std::move(w));
  return out;
}

}  // namespace

std::vector<std::string> meaning_words(const eng::InputSpec& input) { return words_of(input.meaning, input.words); }

std::vector<std::string> meaning_words(const eng::OutputSpec& output) {
  return words_of(output.meaning, output.words);
}

}  // namespace zy::ask
