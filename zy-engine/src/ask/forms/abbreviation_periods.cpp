#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "0.5 in. in diameter", "10 in. long", "2 ft. wide": the period after a number's
// abbreviated unit is the abbreviation's, no full stop, where a lowercase word goes on.
Tokens drop_abbreviation_periods(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (i >= 2 && is_mark(in, i, ".") && !in[i].spaced && is_number(in, i - 2) &&
        (is_word(in, i - 1, "in") || is_word(in, i - 1, "ft")) && in[i - 1].raw == in[i - 1].text &&
        i + 1 < in.size() && in[i + 1].kind == TokenKind::Word && !in[i + 1].raw.empty() && in[i + 1].raw[0] >= 'a' &&
        in[i + 1].raw[0] <= 'z')
      continue;
    out.push_back(in[i]);
  }
  return out;
}

}  // namespace zy::ask::forms
