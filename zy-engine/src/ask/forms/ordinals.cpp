/*
 * Joins a whole number and the ordinal suffix glued to it into one word token, copying other
 * tokens as they are.
 */
#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "2nd", "3rd", "4th": ordinals are words, never the numbers 2, 3, 4.
Tokens ordinals_as_words(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (is_whole_number(in, i) && glued(in, i + 1) && in[i + 1].kind == TokenKind::Word) {
      const std::string& s = in[i + 1].text;
      if (s == "st" || s == "nd" || s == "rd" || s == "th") {
        out.push_back(make(TokenKind::Word, in[i].raw + in[i + 1].raw, in[i].spaced));
        // Steps over the suffix, already in the joined word; the loop's increment passes the
        // number.
        ++i;
        continue;
      }
    }
    out.push_back(in[i]);
  }
  return out;
}

}  // namespace zy::ask::forms
