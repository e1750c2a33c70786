#include "ask/search/fuzzy.h"

#include <algorithm>
#include <array>

#include "platform/unicode.h"

namespace zy::ask {

namespace {

constexpr size_t kCompared = 40;  // characters compared by the edit distance

// The first 40 characters.
std::u32string head(std::string_view s) {
  std::u32string out;
  size_t pos = 0;
  while (pos < s.size() && out.size() < kCompared) out += uni::decode(s, pos);
  return out;
}

// How many characters head() would give, without decoding: UTF-8 starts a character at
// every byte that is not a continuation byte (ill-formed bytes are one character each,
// so this may undercount them; such a word is then decoded and measured exactly).
size_t head_length_estimate(std::string_view s, bool& ascii) {
  size_t n = 0;
  ascii = true;
  for (unsigned char c : s) {
    if (c >= 0x80) ascii = false;
    if ((c & 0xC0) != 0x80) ++n;
  }
  return std::min(n, kCompared);
}

// Levenshtein distance if it is at most `allowed`, else allowed + 1. Only the band of
// cells within `allowed` of the diagonal can hold a small enough value; the walk stops at
// the first row whose smallest value exceeds `allowed`.
size_t bounded_distance(std::u32string_view a, std::u32string_view b, size_t allowed) {
  const size_t over = allowed + 1;
  std::array<size_t, kCompared + 1> prev{};
  std::array<size_t, kCompared + 1> cur{};
  for (size_t j = 0; j <= b.size(); ++j) prev[j] = std::min(j, over);
  for (size_t i = 1; i <= a.size(); ++i) {
    const size_t lo = i > allowed ? i - allowed : 1;
    const size_t hi = std::min(b.size(), i + allowed);
    cur.fill(over);
    cur[0] = std::min(i, over);
    size_t row_min = cur[0];
    for (size_t j = lo; j <= hi; ++j) {
      const size_t substitute = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, substitute, over});
      row_min = std::min(row_min, cur[j]);
    }
    if (row_min > allowed) return over;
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
    bool ascii = true;
    size_t v_len = head_length_estimate(v, ascii);
    std::u32string v_head;
    if (!ascii) {
      v_head = head(v);
      v_len = v_head.size();
    }
    const size_t diff = v_len > word_head.size() ? v_len - word_head.size() : word_head.size() - v_len;
    if (diff > allowed) continue;
    if (ascii) v_head.assign(v.begin(), v.begin() + static_cast<ptrdiff_t>(v_len));
    const size_t d = bounded_distance(word_head, v_head, allowed);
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
