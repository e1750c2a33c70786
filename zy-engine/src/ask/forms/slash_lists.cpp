#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "strengths 402/435/451/470/498 MPa": three numbers or more typed with slashes between
// them and no spaces are a list, as if written with commas. Two ("60/40", "1/2") are a
// ratio or a fraction, and a run glued to a word or a percent ("Zn70/20/10", "70/20/10%")
// is a composition's shares or a name; both stay as written.
Tokens read_slash_lists(const Tokens& in) {
  const size_t n = in.size();
  Tokens out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    size_t end = i + 1;  // past the last number of the run
    if (is_number(in, i) && !(i > 0 && glued(in, i) && !is_kind(in, i - 1, TokenKind::Mark)) &&
        !(i > 0 && is_mark(in, i - 1, "/") && glued(in, i))) {
      while (end + 1 < n && is_mark(in, end, "/") && glued(in, end) && is_number(in, end + 1) && glued(in, end + 1))
        end += 2;
    }
    const size_t numbers = (end - i + 1) / 2;
    const bool glued_after = end < n && glued(in, end) &&
                             (is_mark(in, end, "%") || is_mark(in, end, "/") || is_kind(in, end, TokenKind::Number));
    if (numbers < 3 || glued_after) {
      for (size_t k = i; k < end; ++k) out.push_back(in[k]);
      i = end;
      continue;
    }
    for (size_t k = i; k < end; ++k) {
      if (!is_mark(in, k, "/")) {
        out.push_back(in[k]);
        continue;
      }
      Token comma = make(TokenKind::Mark, ",", false);
      comma.from = in[k].from;
      comma.to = in[k].to;
      out.push_back(std::move(comma));
      out.back().spaced = false;
      out.push_back(in[k + 1]);
      out.back().spaced = true;
      ++k;
    }
    i = end;
  }
  return out;
}

}  // namespace zy::ask::forms
