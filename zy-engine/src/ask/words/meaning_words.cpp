#include "ask/words/meaning_words.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "ask/question_memo.h"
#include "platform/thread_memo.h"

namespace zy::ask {

namespace {

// A table of at most `Most` entries that, when full, keeps its previous generation alive
// until it fills again: a reference handed out while reading one question outlives any
// lookups that question makes.
template <class Key, class Entry, size_t Most, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
struct Generations {
  std::unordered_map<Key, Entry, Hash, Equal> now, before;
  void make_room() {
    if (now.size() < Most) return;
    before = std::move(now);
    now.clear();
  }
};

struct MeaningEntry {
  std::string meaning;
  std::vector<std::string> phrases;
  std::vector<std::string> words;
  WordSet set;
  uint64_t checked_in = 0;  // the question that last found the texts unchanged
};

std::vector<std::string> words_of(const std::string& meaning, const std::vector<std::string>& phrases) {
  std::vector<std::string> out = package_phrase_words(meaning);
  for (const std::string& phrase : phrases) {
    const std::vector<std::string>& words = package_phrase_words(phrase);
    out.insert(out.end(), words.begin(), words.end());
  }
  return out;
}

// Found by the spec's address; the texts are compared, so a spec of a later model at a
// freed one's address is read afresh. Within one question the model cannot change or move,
// so they are compared once a question.
const MeaningEntry& meaning_entry(const void* spec, const std::string& meaning, const std::vector<std::string>& phrases) {
  thread_local Generations<const void*, MeaningEntry, 8192> known;
  const uint64_t question = question_in_reading();
  auto it = known.now.find(spec);
  if (it != known.now.end()) {
    MeaningEntry& found = it->second;
    if (question != 0 && found.checked_in == question) return found;
    if (found.meaning == meaning && found.phrases == phrases) {
      found.checked_in = question;
      return found;
    }
  }
  MeaningEntry entry{meaning, phrases, words_of(meaning, phrases), {}, question};
  for (const std::string& w : entry.words) entry.set.insert(w);
  if (it != known.now.end()) {
    it->second = std::move(entry);
    return it->second;
  }
  known.make_room();
  return known.now.emplace(spec, std::move(entry)).first->second;
}

}  // namespace

// A phrase's content words, worked out once per thread: reading one question asks for
// the same few hundred phrases of the model many times over. The phrases come from the
// package, never from a question, so the table stays small.
const std::vector<std::string>& package_phrase_words(std::string_view phrase) {
  thread_local ThreadMemo<std::vector<std::string>, 8192, true, true> memo;
  return memo.get(phrase, [&] { return content_words(phrase); });
}

const std::vector<std::string>& meaning_words(const eng::InputSpec& input) {
  return meaning_entry(&input, input.meaning, input.words).words;
}

const std::vector<std::string>& meaning_words(const eng::OutputSpec& output) {
  return meaning_entry(&output, output.meaning, output.words).words;
}

const WordSet& meaning_word_set(const eng::InputSpec& input) {
  return meaning_entry(&input, input.meaning, input.words).set;
}

const WordSet& meaning_word_set(const eng::OutputSpec& output) {
  return meaning_entry(&output, output.meaning, output.words).set;
}

}  // namespace zy::ask
