#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "2.5 S/m @ 300 K": the sign is the word "at", joining a value to the condition it was
// measured at like the word does; "&" between numbers is "and".
Tokens read_at_signs(const Tokens& in) {
  Tokens out = in;
  for (Token& t : out) {
    if (t.kind != TokenKind::Mark || t.raw != "@") continue;
    Token word = make(TokenKind::Word, "at", true);
    word.from = t.from;
    word.to = t.to;
    t = std::move(word);
  }
  // "300 & 380 MPa", "0.04 & 0.12", "100 um & 20 um": an ampersand between two numbers, the
  // first with or without its unit, joins them as "and" does. Between names ("n & p", "E long
  // & trans") it stays the mark the asked symbols read.
  for (size_t i = 1; i + 1 < out.size(); ++i) {
    const bool after_number =
        is_number(out, i - 1) || (i >= 2 && is_number(out, i - 2) && is_kind(out, i - 1, TokenKind::Word));
    if (!is_mark(out, i, "&") || !after_number || !is_number(out, i + 1)) continue;
    Token word = make(TokenKind::Word, "and", true);
    word.from = out[i].from;
    word.to = out[i].to;
    out[i] = std::move(word);
  }
  return out;
}

}  // namespace zy::ask::forms
