#include "ask/forms/passes.h"

#include <algorithm>

#include "ask/index_notation.h"

namespace zy::ask::forms {

namespace {

// The last word: what stands right before and after a number that is placed.
struct GluePass : Pass {
  std::vector<char> in_unit;

  // An operator between two numbers, spaced or not: "2 × 3 mm" is two sides of a plate,
  // neither of them alone a value of the question.
  static bool operator_at(const Tokens& t, size_t k) {
    if (k >= t.size()) return false;
    if (t[k].kind == TokenKind::Mark) return t[k].raw == "*" || t[k].raw == "^" || t[k].raw == "\u00B1";
    if (t[k].text != "x" || k == 0 || !is_number(t, k - 1) || !is_number(t, k + 1)) return false;
    // "2x3", "2 x 3 mm": a size; "M 8000 x 0.3": the symbol x names the next value.
    return !t[k].spaced || !t[k + 1].spaced || unit_after_value(t, k + 1).has_value();
  }

  static bool allowed_before(const Tokens& t, size_t i) {
    if (i > 0 && operator_at(t, i - 1)) return false;
    if (i == 0 || t[i].spaced) return true;
    const Token& b = t[i - 1];
    if (b.kind == TokenKind::Word) return true;
    static constexpr std::string_view kBefore[] = {"=", ":", "(", "[", "{", "<", "~", "\u2248", "\"", "'"};
    if (b.kind == TokenKind::Mark && one_of(kBefore, b.raw)) return true;
    // A sign apart from what stands before it.
    if ((b.raw == "-" || b.raw == "+") && b.kind == TokenKind::Mark) return i == 1 || b.spaced || allowed_before(t, i - 1);
    return false;
  }

  // A list written with commas and no spaces: "10,20,30".
  static bool in_comma_list(const Tokens& t, size_t i) {
    size_t first = i;
    while (first >= 2 && is_mark(t, first - 1, ",") && !t[first - 1].spaced && !t[first].spaced &&
           is_number(t, first - 2))
      first -= 2;
    size_t last = i;
    while (is_mark(t, last + 1, ",") && glued(t, last + 1) && glued(t, last + 2) && is_number(t, last + 2)) last += 2;
    return (last - first) / 2 + 1 >= 3;
  }

  static bool allowed_after(const Tokens& t, size_t k) {
    if (operator_at(t, k)) return false;
    if (k >= t.size() || t[k].spaced) return true;
    const Token& a = t[k];
    // "a 1-component system", "2-phase": the number counts what the word names.
    if (a.raw == "-" && glued(t, k + 1) && is_kind(t, k + 1, TokenKind::Word) && !is_unit_text(t[k + 1].raw))
      return true;
    if (a.kind == TokenKind::Word) return false;  // glued letters that are no unit: "6Al", "3x"
    static constexpr std::string_view kAfter[] = {".", ",", ";", ":", "?", "!", ")", "]", "}", ">", "\""};
    if (a.kind != TokenKind::Mark || !one_of(kAfter, a.raw)) return false;
    // "1.2.3", "0,5": a digit glued after the mark is no end of the number.
    return !(glued(t, k + 1) && is_number(t, k + 1));
  }

  Tokens run() {
    const size_t n = in.size();
    in_unit.assign(n, 0);
    out = in;
    for (size_t i = 0; i < n; ++i) {
      if (std::optional<IndexNotation> notation = index_notation_at(in, i)) {
        i += notation->tokens_used - 1;
        continue;
      }
      const Token& t = in[i];
      if (t.kind == TokenKind::Group) {
        if (std::optional<UnitReading> u = unit_after_value(in, i))
          for (size_t k = i + 1; k <= i + u->tokens_used && k < n; ++k) in_unit[k] = 1;
        continue;
      }
      if (t.kind != TokenKind::Number || in_unit[i] || in_exponent(in, i)) continue;
      std::optional<UnitReading> u = unit_after_value(in, i);
      // "C2 70 m=250 g": a unit-like word before "=" names the next value.
      if (u && u->tokens_used == 1 && is_kind(in, i + 1, TokenKind::Word) && is_mark(in, i + 2, "=")) u.reset();
      const size_t end = i + 1 + (u ? u->tokens_used : 0);
      for (size_t k = i + 1; k < end && k < n; ++k) in_unit[k] = 1;
      const bool comma_list = in_comma_list(in, i);
      const bool before = allowed_before(in, i) || (comma_list && is_mark(in, i - 1, ","));
      const bool after = allowed_after(in, end) || (comma_list && end == i + 1 && is_mark(in, end, ","));
      if (before && after) continue;
      const size_t from = before ? i : i - 1;
      size_t to = after ? end : std::min(n, end + 2);
      // The quoted text closes a bracket it opens: "0.1278(2)", not "0.1278(2".
      if (to < n && is_mark(in, to, ")") && glued(in, to) && text_of(in, from, to).find('(') != std::string::npos) ++to;
      unread.push_back(text_of(in, from, to));
      out[i].kind = TokenKind::Mark;
    }
    return std::move(out);
  }
};

}  // namespace

Tokens check_glue(const Tokens& in, std::vector<std::string>& unread) { return GluePass{{in, {}, unread}, {}}.run(); }

}  // namespace zy::ask::forms
