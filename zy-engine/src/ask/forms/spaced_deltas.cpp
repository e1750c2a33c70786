#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "del T = 150 K", "delta T: 80 K", "Δ L 2 mm": a change typed as the delta apart from the
// letter it changes is the one symbol ΔT, ΔL, where a value follows. "delta ferrite" and
// "Δ of 20 K" are left as written.
Tokens join_spaced_deltas(const Tokens& in) {
  static constexpr std::string_view kDeltas[] = {"del", "delta", "\u03B4"};
  Tokens out;
  out.reserve(in.size());
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const Token& t = in[i];
    const bool delta = t.kind == TokenKind::Word && one_of(kDeltas, t.text);
    if (delta && i + 2 < n && is_kind(in, i + 1, TokenKind::Word) && in[i + 1].spaced && in[i + 1].raw.size() == 1 &&
        in[i + 1].raw[0] >= 'A' && in[i + 1].raw[0] <= 'Z' &&
        (is_mark(in, i + 2, "=") || is_mark(in, i + 2, ":") || is_number(in, i + 2))) {
      Token joined = make(TokenKind::Word, "\u0394" + in[i + 1].raw, t.spaced);
      joined.from = t.from;
      joined.to = in[i + 1].to;
      if (joined.to <= joined.from) joined.from = joined.to = 0;
      out.push_back(std::move(joined));
      ++i;
      continue;
    }
    out.push_back(t);
  }
  return out;
}

}  // namespace zy::ask::forms
