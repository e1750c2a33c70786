#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "2.5 S/m @ 300 K": the sign is the word "at", joining a value to the condition it was
// measured at like the word does.
Tokens read_at_signs(const Tokens& in) {
  Tokens out = in;
  for (Token& t : out) {
    if (t.kind != TokenKind::Mark || t.raw != "@") continue;
    Token word = make(TokenKind::Word, "at", true);
    word.from = t.from;
    word.to = t.to;
    t = std::move(word);
  }
  return out;
}

}  // namespace zy::ask::forms
