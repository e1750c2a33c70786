// Names listed before the values they name, in order: "the cation and anion radii are
// 0.095 nm and 0.184 nm", "of magnesium and oxygen are 24.31 g/mol and 16.00 g/mol".
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/values/values.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

// "of magnesium and oxygen are 24.31 g/mol and 16.00 g/mol": the two names listed right
// before the first of two values, in order; nothing where they are not written so.
std::optional<std::pair<size_t, size_t>> names_before(const ReadingState& st, size_t at) {
  size_t k = at;
  while (k > 0) {
    const Token& t = st.tokens[k - 1];
    if (!(t.raw == ":" || t.raw == "=" || t.text == "are" || t.text == "were" || t.text == "respectively")) break;
    --k;
  }
  if (k == at || k < 3) return std::nullopt;
  const Token &second = st.tokens[k - 1], &joint = st.tokens[k - 2], &first = st.tokens[k - 3];
  if (second.kind != TokenKind::Word || first.kind != TokenKind::Word || joint.text != "and") return std::nullopt;
  return std::make_pair(k - 3, k - 1);
}

// "the cation and anion radii are 0.095 nm and 0.184 nm, respectively", "the electron and
// hole effective masses are 0.26 and 0.39", "taking the electron and hole effective masses as
// 0.55 and 0.37": two names joined by "and", then at most three
// words of what they are, a link, and the first value. The names' positions for each
// count of words between, nearest first.
std::vector<std::pair<size_t, size_t>> names_listed_before(const ReadingState& st, size_t at) {
  std::vector<std::pair<size_t, size_t>> found;
  size_t k = at;
  while (k > 0) {
    const Token& t = st.tokens[k - 1];
    if (!(t.raw == ":" || t.raw == "=" || t.text == "are" || t.text == "were" || t.text == "respectively" ||
          t.text == "of" || t.text == "be" || t.text == "as"))
      break;
    --k;
  }
  if (k == at) return found;
  for (size_t words = 0; words <= 3 && k >= words + 3; ++words) {
    const size_t second = k - 1 - words;
    bool plain = true;
    for (size_t w = second; w < k && plain; ++w) plain = st.tokens[w].kind == TokenKind::Word && st.tokens[w].text != "and";
    if (!plain) break;
    if (st.tokens[second - 1].text != "and" || st.tokens[second - 2].kind != TokenKind::Word) continue;
    found.emplace_back(second - 2, second);
  }
  return found;
}

// "The modulus of elasticity and the yield strength of the alloy are 10e6 psi and 35,000
// psi, respectively", "lattice parameters a and c of 0.3209 nm and 0.5211 nm": the names
// of two values stated side by side at `at`, as the clause before its link writes them,
// split at its one "and". Each name is a span of tokens; nothing where the clause is not
// written so.
std::vector<std::pair<size_t, size_t>> name_phrases_before(const ReadingState& st, size_t at) {
  auto word = [&](size_t k) -> std::string_view {
    return st.tokens[k].kind == TokenKind::Word ? std::string_view(st.tokens[k].text) : "";
  };
  size_t k = at;
  while (k > 0) {
    const std::string_view w = word(k - 1);
    if (!(st.tokens[k - 1].raw == "=" || w == "are" || w == "were" || w == "respectively" || w == "of" ||
          w == "equal" || w == "to" || w == "be" || w == "as"))
      break;
    --k;
  }
  if (k == at) return {};
  size_t end = k;
  // "crystalline and amorphous polyethylene have densities of": the names come before the
  // verb, the quantity both are after it.
  for (size_t j = k, seen = 0; j > 0 && seen < 3 && st.tokens[j - 1].kind == TokenKind::Word; --j, ++seen)
    if (word(j - 1) == "have" || word(j - 1) == "has") {
      end = k = j - 1;
      break;
    }
  while (k > 0 && end - k < 14) {
    const Token& t = st.tokens[k - 1];
    const std::string_view w = word(k - 1);
    if (t.kind == TokenKind::Number || (t.kind == TokenKind::Mark && t.raw != "'" && t.raw != "-") || w == "with" ||
        w == "has" || w == "have" || w == "whose" || w == "where" || w == "which" || w == "that" || w == "given" ||
        w == "if" || w == "when" || w == "while" || w == "are" || w == "is")
      break;
    --k;
  }
  size_t joint = 0, joints = 0;
  for (size_t j = k; j < end; ++j)
    if (word(j) == "and") {
      joint = j;
      ++joints;
    }
  if (joints != 1 || joint == k || joint + 1 == end) return {};
  return {{k, joint}, {joint + 1, end}};
}

}  // namespace zy::ask::values
