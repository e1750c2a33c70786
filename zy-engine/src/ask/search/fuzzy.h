// Fuzzy term expansion: a typed query word becomes the vocabulary terms it may stand
// for, the word itself, longer words it begins, and words a typing error or two away,
// each weighted by how sure the match is.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zy::ask {

struct WeightedTerm {
  std::string term;
  float weight = 0.0f;  // 1.0 exact; the ranking treats every weight >= 1.0 as exact
};

inline constexpr size_t kMaxExpansions = 40;

// At most 40 terms of `vocabulary` (ascending by bytes) for the normalised `word`,
// heaviest first, then by term. `prefix_mode` is on for a word still being typed.
std::vector<WeightedTerm> expand_word(std::span<const std::string> vocabulary, std::string_view word, bool prefix_mode);

}  // namespace zy::ask
