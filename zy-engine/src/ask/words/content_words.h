// Content words: the normal form in which query words, question words and indexed words
// meet. A text becomes its words in lower case, without apostrophes and stop words, each
// reduced by normalize_word (a Greek letter becomes its name, a plural its singular).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zy::ask {

// Tested by exact equality; "what's" can never match after apostrophes are removed,
// but the list is kept as the reader's word lists expect it.
inline constexpr std::array<std::string_view, 110> kStopWords = {
    "a",       "an",     "the",    "of",      "in",       "on",      "at",      "to",      "for",     "and",
    "or",      "is",     "are",    "was",     "were",     "be",      "been",    "by",      "with",    "from",
    "as",      "that",   "this",   "these",   "those",    "it",      "its",     "what",    "which",   "who",
    "whom",    "find",   "compute", "calculate", "determine", "given", "give",    "using",   "use",     "how",
    "does",    "do",     "if",     "when",    "where",    "there",   "then",    "than",    "into",    "per",
    "has",     "have",   "had",    "will",    "would",    "can",     "could",   "should",  "must",    "we",
    "you",     "your",   "our",    "i",       "me",       "my",      "they",    "their",   "he",      "she",
    "his",     "her",    "them",   "so",      "such",     "each",    "any",     "all",     "some",    "about",
    "after",   "before", "over",   "under",   "between",  "through", "during",  "out",     "up",      "down",
    "off",     "not",    "no",     "only",    "also",     "very",    "just",    "please",  "evaluate", "obtain",
    "get",     "whats",  "what's", "let",     "suppose",  "assume",  "consider", "value",  "result",  "answer",
};

bool is_stop_word(std::string_view word);

struct GreekName {
  std::string_view letter;
  std::string_view name;
};
inline constexpr std::array<GreekName, 12> kGreekNames = {{
    {"σ", "sigma"},
    {"μ", "mu"},
    {"µ", "mu"},  // the micro sign
    {"λ", "lambda"},
    {"α", "alpha"},
    {"β", "beta"},
    {"ρ", "rho"},
    {"θ", "theta"},
    {"ω", "omega"},
    {"δ", "delta"},
    {"Δ", "delta"},
    {"π", "pi"},
}};

// The content words of `text` in text order, duplicates kept; a hyphenated word gives
// itself and then its pieces ("x-rays": x-ray, x, ray).
std::vector<std::string> content_words(std::string_view text);

// Whether a word is one typed short for a longer one ("crit", "temp", "conc"), which a
// period after it abbreviates rather than ends a sentence.
bool is_shortening(std::string_view word);

// One word's normal form: Greek letter names, then the plural rules ("ies" -> "y" on
// words of five characters or more, a final "s" unless "ss", "us" or "is").
std::string normalize_word(std::string_view word);

// A set of distinct words; its order is never observed.
using WordSet = std::unordered_set<std::string>;

// Adds `word`; true when the set held it already.
bool insert_word(WordSet& set, std::string word);
void extend_word_set(WordSet& set, const std::vector<std::string>& words);

}  // namespace zy::ask
