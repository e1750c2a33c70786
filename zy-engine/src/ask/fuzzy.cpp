#include "ask/fuzzy.h"

#include <algorithm>
#include <array>

#include "platform/unicode.h"

namespace zy::ask {

namespace {

constexpr size_t kCompared = 40;  // characters compared by the edit distance

// The first 40 characters; the count of characters of the whole text is not needed.
std::u32string head(std::string_view s) {
  std::u32string out;
  size_t pos = 0;
  while (pos < s.size() && out.size() < kCompared) out += uni::decode(s, pos);
  return out;
}

size_t head_length(std::string_view s) {
  size_t n = 0;
  size_t pos = 0;
  while (pos < s.size() && n < kCompared) {
    uni::decode(s, pos);
    ++n;
  }
  return n;
}

// Levenshtein distance if it is at most `allowed`; allowed + 1 as soon as a whole row
// exceeds it.
size_t bounded_distance(std::u32string_view a, std::u32string_view b, size_t allowed) {
  std::array<size_t, kCompared + 1> prev{};
  std::array<size_t, kCompared + 1> cur{};
  for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    cur[0] = i;
    size_t row_min = cur[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t substitute = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, substitute});
      row_min = std::min(row_min, cur[j]);
    }
    if (row_min > allowed) return allowed + 1;
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

}  // namespace

std::vector<WeightedTerm> expand_word(std::span<const std::string> vocabulary, std::string_view word, bool prefix_mode) {
  const size_t c = uni::char_count(word);
  const size_t allowed = c < 7 ? 1 : 2;
  const bool prefixes = c >= 3 || (c == 2 && prefix_mode);
  const float prefix_weight = prefix_mode ? 0.85f : 0.7f;
  const std::u32string word_head = c >= 4 ? head(word) : std::u32string();

  std::vector<WeightedTerm> out;
  for (const std::string& v : vocabulary) {
    if (v == word) {
      out.push_back({v, 1.0f});
      continue;
    }
    if (c <= 1) continue;
    if (prefixes && v.size() > word.size() && std::string_view(v).starts_with(word)) {
      out.push_back({v, prefix_weight});
      continue;
    }
    if (c < 4) continue;
    const size_t v_len = head_length(v);
    const size_t diff = v_len > word_head.size() ? v_len - word_head.size() : word_head.size() - v_len;
    if (diff > allowed) continue;
    const size_t d = bounded_distance(word_head, head(v), allowed);
    if (d <= 1) {
      out.push_back({v, 0.65f});
    } else if (d <= allowed) {
      out.push_back({v, 0.5f});
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const WeightedTerm& a, const WeightedTerm& b) { return a.weight > b.weight; });
  if (out.size() > kMaxExpansions) out.resize(kMaxExpansions);
  return out;
}

}  // namespace zy::ask
