#include "ask/forms/passes.h"
#include "ask/words/vocabulary.h"

namespace zy::ask::forms {

// "25at%", "0.45wt%C", "40wt%Sn", "3at.%", "0.45%C", "0.45 %C": the kind of a share typed against its
// number, and the element typed against the percent, read as "25 at%", "0.45 wt% C".
Tokens read_glued_shares(const Tokens& in) {
  static constexpr std::string_view kKinds[] = {"wt", "at", "vol", "mol"};
  Tokens out = in;
  const size_t n = in.size();
  for (size_t i = 0; i + 2 < n; ++i) {
    // "0.45%C", "0.45 %C": the element typed against a plain percent.
    if (is_number(in, i) && is_mark(in, i + 1, "%") && glued(in, i + 2) &&
        is_kind(in, i + 2, TokenKind::Word) && is_element_symbol(in[i + 2].raw)) {
      out[i + 2].spaced = true;
      continue;
    }
    if (!is_number(in, i) || !glued(in, i + 1) || !is_kind(in, i + 1, TokenKind::Word) ||
        !one_of(kKinds, in[i + 1].text))
      continue;
    size_t percent = i + 2;
    if (is_mark(in, percent, ".") && glued(in, percent)) ++percent;
    if (!is_mark(in, percent, "%") || !glued(in, percent)) continue;
    out[i + 1].spaced = true;
    if (glued(in, percent + 1) && is_kind(in, percent + 1, TokenKind::Word)) out[percent + 1].spaced = true;
    i = percent;
  }
  return out;
}

}  // namespace zy::ask::forms
