/*
 * Answers questions about a token vector by position and builds the few tokens the passes put in.
 * The tests rest on is_kind, which checks the bounds, so callers may probe past the end without a
 * check of their own. The readers of longer forms return an index to go on from, or nothing, and
 * leave the tokens as they are. Raw text, kind and spacing decide most answers, while units are
 * left to the unit parser and unit_after_value.
 */
#include "ask/forms/form_tokens.h"

#include <algorithm>

namespace zy::ask::forms {

Token make(TokenKind kind, std::string raw, bool spaced) { return make_token(kind, std::move(raw), spaced); }

// An index of i - 1 taken at 0 wraps to a huge value and fails the same bounds test, so looking
// back from the first token gives false.
bool is_kind(const Tokens& t, size_t i, TokenKind kind) { return i < t.size() && t[i].kind == kind; }
bool is_number(const Tokens& t, size_t i) { return is_kind(t, i, TokenKind::Number); }
bool is_mark(const Tokens& t, size_t i, std::string_view raw) {
  return is_kind(t, i, TokenKind::Mark) && t[i].raw == raw;
}
// Compares the text field where is_mark compares raw; the two fields may differ, so the tests are
// not interchangeable.
bool is_word(const Tokens& t, size_t i, std::string_view text) {
  return is_kind(t, i, TokenKind::Word) && t[i].text == text;
}
// False past the end too, so a false answer does not prove that a spaced token follows.
bool glued(const Tokens& t, size_t i) { return i < t.size() && !t[i].spaced; }

bool unit_abbreviation_period(std::span<const Token> t, size_t i) {
  if (i < 2 || i + 1 >= t.size() || t[i].kind != TokenKind::Mark || t[i].raw != "." || t[i].spaced) return false;
  const Token& unit = t[i - 1];
  if (unit.kind != TokenKind::Word || (unit.raw != "in" && unit.raw != "ft")) return false;
  // In "120-in." the period is at i = 3 with the number at i - 3, hence the extra bound; in "0.5
  // in." the number is at i - 2.
  const bool hyphened = t[i - 2].kind == TokenKind::Mark && t[i - 2].raw == "-" && !t[i - 2].spaced && !unit.spaced &&
                        i >= 3 && t[i - 3].kind == TokenKind::Number;
  if (t[i - 2].kind != TokenKind::Number && !hyphened) return false;
  size_t k = i + 1;
  // Steps over the hyphen of "4-ft.-long" so that "long" is the word tested below.
  if (t[k].kind == TokenKind::Mark && t[k].raw == "-" && !t[k].spaced && k + 1 < t.size() && !t[k + 1].spaced) ++k;
  const Token& next = t[k];
  // A capital after the period leaves it as the end of a sentence: "2 ft. The".
  return next.kind == TokenKind::Word && !next.raw.empty() && next.raw[0] >= 'a' && next.raw[0] <= 'z';
}

bool all_digits(std::string_view s) {
  // The test for empty is needed because all_of is true of an empty range.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_whole_number(const Tokens& t, size_t i) { return is_number(t, i) && all_digits(t[i].raw); }

bool is_sign(const Tokens& t, size_t i) { return is_mark(t, i, "-") || is_mark(t, i, "+"); }

std::optional<size_t> spread_number_at(const Tokens& t, size_t k) {
  size_t q = k;
  if (is_mark(t, q, "\u00B1")) {
    // q moves past the sign however it is written, so "+/- 6" at k gives k + 3 and "± 6" gives k +
    // 1.
    ++q;
  } else if (is_mark(t, q, "+") && is_mark(t, q + 1, "/") && is_mark(t, q + 2, "-") && glued(t, q + 1) &&
             glued(t, q + 2)) {
    q += 3;
  } else if (is_word(t, q, "plus") && is_word(t, q + 1, "or") && is_word(t, q + 2, "minus")) {
    q += 3;
  } else {
    return std::nullopt;
  }
  if (!is_number(t, q)) return std::nullopt;
  return q;
}

bool in_exponent(const Tokens& t, size_t i) {
  if (i == 0) return false;
  size_t k = i - 1;
  // Walks back over a glued sign, then a glued bracket, to reach the power mark. For the 1 of
  // "m^(-1/2)" k goes from "-" to "(" to "^". A spaced number keeps its sign as an operator, and k
  // > 0 stops the walk at the first token.
  if (is_sign(t, k) && !t[i].spaced && k > 0) --k;
  if (is_mark(t, k, "(") && !t[k + 1].spaced && k > 0) --k;  // "m^(-1/2)"
  return is_mark(t, k, "^") || (is_mark(t, k, "*") && k > 0 && is_mark(t, k - 1, "*"));
}

bool is_unit_text(std::string_view text) { return !text.empty() && eng::parse_unit(text).ok(); }

std::optional<eng::Unit> unit_of(std::string_view text) {
  eng::MessageOr<eng::Unit> u = eng::parse_unit(text);
  if (!u.ok()) return std::nullopt;
  return *u;
}

std::string text_of(const Tokens& t, size_t from, size_t to) {
  std::string out;
  for (size_t k = from; k < to && k < t.size(); ++k) {
    // The space before the first token is left out, so the text starts with the token itself.
    if (k > from && t[k].spaced) out += ' ';
    out += t[k].raw;
  }
  return out;
}

Token unread_copy(Token t) {
  // Only the kind changes: raw stays, so text_of still writes the value as it was. Words and marks
  // come back untouched.
  if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) t.kind = TokenKind::Mark;
  return t;
}

std::string beyond_range(std::string_view written) {
  return "the value '" + std::string(written) +
         "' is beyond the range of a number, magnitudes from 5e-324 to 1.8e308, and is not placed";
}

std::optional<std::string_view> lookup(std::span<const Named> table, std::string_view text) {
  for (const Named& n : table)
    if (n.text == text) return n.value;
  return std::nullopt;
}

bool one_of(std::span<const std::string_view> words, std::string_view w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

bool one_of(std::span<const std::string> words, std::string_view w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

Token group_of(const std::vector<Token>& numbers, bool spaced) {
  // Only the raw texts of the numbers go into the group, in their given order; an empty list gives
  // "[]".
  std::string raw = "[";
  for (size_t k = 0; k < numbers.size(); ++k) {
    if (k > 0) raw += ", ";
    raw += numbers[k].raw;
  }
  return make(TokenKind::Group, raw + "]", spaced);
}

Item item_at(const Tokens& t, size_t at) {
  // The end starts just after the number and grows by the unit's tokens: at = 2 with a unit of two
  // tokens ends at 5, without a unit at 3.
  Item it{at, at + 1, unit_after_value(t, at)};
  if (it.unit) it.end += it.unit->tokens_used;
  return it;
}

std::optional<size_t> separator_at(const Tokens& t, size_t k, bool semicolon) {
  size_t q = k;
  // The mark is taken before the word, so ", and" is passed as one separator and k = 3 gives 5. A
  // semicolon counts only when the caller allows it.
  if (is_mark(t, q, ",") || (semicolon && is_mark(t, q, ";"))) ++q;
  // "1e-14 m2/s at 500 °C & 2e-12 m2/s at 700 °C": "&" is typed for "and".
  if (is_word(t, q, "and") || is_mark(t, q, "&")) ++q;
  if (q == k) return std::nullopt;
  return q;
}

}  // namespace zy::ask::forms
