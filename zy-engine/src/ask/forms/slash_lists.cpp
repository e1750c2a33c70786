#include "ask/forms/passes.h"

namespace zy::ask::forms {

// "strengths 402/435/451/470/498 MPa", "Mi 10k/30k/50k g/mol": three numbers or more typed
// with slashes between them and no spaces are a list, as if written with commas; a glued
// thousand's "k" goes with every number or with none. Two ("60/40", "1/2") are a ratio or
// a fraction, a run glued to a word or a percent ("Zn70/20/10", "70/20/10%") is a
// composition's shares or a name, and a date ("12/03/2020") is no list; all stay as written.
Tokens read_slash_lists(const Tokens& in) {
  const size_t n = in.size();
  auto thousand_at = [&](size_t k) { return k < n && is_kind(in, k, TokenKind::Word) && in[k].raw == "k" && glued(in, k); };
  Tokens out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    std::vector<size_t> numbers;
    size_t end = i + 1;  // past the last item of the run
    const bool thousands = thousand_at(i + 1);
    if (is_number(in, i) && !(i > 0 && glued(in, i) && !is_kind(in, i - 1, TokenKind::Mark)) &&
        !(i > 0 && is_mark(in, i - 1, "/") && glued(in, i))) {
      for (size_t k = i;;) {
        numbers.push_back(k);
        end = thousands ? k + 2 : k + 1;
        if (!(end + 1 < n && is_mark(in, end, "/") && glued(in, end) && is_number(in, end + 1) && glued(in, end + 1) &&
              thousand_at(end + 2) == thousands))
          break;
        k = end + 1;
      }
    }
    const bool glued_after = end < n && glued(in, end) &&
                             (is_mark(in, end, "%") || is_mark(in, end, "/") || is_kind(in, end, TokenKind::Number));
    const bool date = numbers.size() == 3 && !thousands && all_digits(in[numbers[0]].raw) &&
                      all_digits(in[numbers[1]].raw) && all_digits(in[numbers[2]].raw) && in[numbers[2]].raw.size() == 4;
    if (numbers.size() < 3 || glued_after || date) {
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
      out.push_back(in[k + 1]);
      out.back().spaced = true;
      ++k;
    }
    i = end;
  }
  return out;
}

}  // namespace zy::ask::forms
