// The question reader under libFuzzer: any text typed into the ask box gets a whole reply,
// never a crash, a stall or an exception, and no input of the reply holds a value nobody
// wrote (a null or a non-finite number). Built by `make fuzz` (clang, with AddressSanitizer
// and UndefinedBehaviorSanitizer); `make fuzz-replay` times a corpus in a release build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ask/number_forms.h"
#include "ask/reader.h"
#include "ask/tokens.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

using namespace zy;

[[noreturn]] void fail(const char* what, std::string_view question) {
  std::fprintf(stderr, "ask fuzz: %s for the question: %.*s\n", what, static_cast<int>(question.size()),
               question.data());
  std::abort();
}

// A number's JSON text as it reads, or null: what an input must never hold.
bool holds_unwritten_value(const json::Value& v) {
  if (v.is_null()) return true;
  if (v.is_number()) return !std::isfinite(v.as_double());
  if (v.is_string()) return v.text() == "None" || v.text() == "nan" || v.text() == "inf";
  for (const json::Value& item : v.items())
    if (holds_unwritten_value(item)) return true;
  for (const json::Member& m : v.members())
    if (holds_unwritten_value(m.second)) return true;
  return false;
}

#ifdef QUORLEN_LIBFUZZER
// Pieces of the number forms for the word-level mutations below: units with exponents,
// times, numbers at the edges of a double and of an index, and the marks of arithmetic.
constexpr std::string_view kPieces[] = {
    "h", "min", "s", "ks", "ms", "yr", "day", "K", "\u00B0C", "\u00B0F", "nm", "MPa", "GPa", "eV", "kJ/mol",
    "m^2/s", "cm2/s", "cm^-3", "mol-1", "s^-1", "h^2/s", "ks^2/s", "yr^2/s", "s^10/s^9", "h^3/s^2", "ks^20/s^19",
    "2", "15", "30", "99", "400", "120", "1e9", "9", "1e308", "5e-324", "1e-400", "1e999", "1e99999",
    "99999999999999999999", "-2", "0.5", "\u00BD", "\u00B1", "to", "and", ",", ";", ":", "=", "(", ")", "[", "]",
    "sqrt(", "\u221A", "\u00D7", "10^", "^", "**", "/", "-", "T (K):", "D (cm2/s):", "T/K", "Temperature/\u00B0C",
    "\u03C3/MPa", "(1 1 1)", "[1 -1 0]", "plane", "weight percent",
};

// Splits at spaces: the words of a question as it is typed.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i <= text.size()) {
    const size_t j = std::min(text.find(' ', i), text.size());
    words.emplace_back(text.substr(i, j - i));
    i = j + 1;
  }
  return words;
}

// The runs of digits of a word, as [begin, end) positions.
std::vector<std::pair<size_t, size_t>> digit_runs(const std::string& word) {
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < word.size();) {
    if (word[i] < '0' || word[i] > '9') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < word.size() && word[j] >= '0' && word[j] <= '9') ++j;
    runs.emplace_back(i, j);
    i = j;
  }
  return runs;
}
#endif

}  // namespace

#ifdef QUORLEN_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

// Half the mutations are libFuzzer's own on bytes; the other half work on words, as people
// change a question: a word replaced by a piece of a number form, a piece put before a
// word, a run of digits replaced by a number of the pieces, a word raised to a power or
// put under a root (which, repeated, nests them), or every number of a word grown alike.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  std::minstd_rand rng(seed);
  if (rng() % 2 == 0 || size == 0) return LLVMFuzzerMutate(data, size, max_size);
  std::vector<std::string> words = words_of(std::string_view(reinterpret_cast<const char*>(data), size));
  const size_t w = rng() % words.size();
  const std::string_view piece = kPieces[rng() % std::size(kPieces)];
  std::string& word = words[w];
  switch (rng() % 6) {
    case 0:
      word = piece;
      break;
    case 1:
      word = std::string(piece) + " " + word;
      break;
    case 2: {
      std::vector<std::pair<size_t, size_t>> runs = digit_runs(word);
      if (runs.empty()) {
        word += piece;
        break;
      }
      const auto [d, e] = runs[rng() % runs.size()];
      word.replace(d, e - d, piece);
      break;
    }
    case 3:
      word = "(" + word + ")^" + std::string(rng() % 2 ? "400" : "2");
      break;
    case 4:
      word = "sqrt(" + word + ")";
      break;
    case 5: {
      // Every number of the word grown alike: "ks^2/s^1" becomes "ks^1002/s^1001", a unit
      // of the same kind whose factor is past the range of a double.
      const std::vector<std::pair<size_t, size_t>> runs = digit_runs(word);
      const unsigned long grow = rng() % 3 == 0 ? 100 : rng() % 2 ? 1000 : 10;
      for (size_t r = runs.size(); r-- > 0;) {
        const auto [d, e] = runs[r];
        if (e - d > 6) continue;
        word.replace(d, e - d, std::to_string(std::stoul(word.substr(d, e - d)) + grow));
      }
      break;
    }
    default:
      break;
  }
  std::string out;
  for (size_t k = 0; k < words.size(); ++k) out += (k ? " " : "") + words[k];
  if (out.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::copy(out.begin(), out.end(), data);
  return out.size();
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const eng::Model& model = ms::builtin_model();
  const std::string_view question(reinterpret_cast<const char*>(data), size);
  // The number forms and the units they read are where a question's text turns into
  // arithmetic; read alone they take a small part of a whole reading. Every question goes
  // through them, and one in four (by its first byte) through the whole reader as well.
  if (question.size() <= ask::kLongestQuestion) (void)ask::read_stated_forms(ask::tokenize(question));
  if (size > 0 && data[0] % 4 != 0) return 0;
  const json::Value reply = ask::ask_question(model, question);
  if (!reply.is_object()) fail("a reply that is no object", question);
  const json::Value* outcome = reply.find("outcome");
  const json::Value* message = reply.find("message");
  if (!outcome || !outcome->is_string() || outcome->text().empty()) fail("a reply without an outcome", question);
  if (!message || !message->is_string() || message->text().empty()) fail("a reply without a message", question);
  if (const json::Value* inputs = reply.find("inputs"); inputs && holds_unwritten_value(*inputs))
    fail("an input nobody wrote", question);
  return 0;
}
