#include "ask/forms/passes.h"

namespace zy::ask::forms {

Tokens read_slash_runs(const Tokens& in) {
  // "402/435/451 MPa", "Mi 10k/30k/50k g/mol", "xi .5/.3/.2": three numbers or more typed
  // against slashes are a list written short, as if with commas; never a quotient of any
  // two. Each number may carry a glued thousand's "k", all of them or none.
  auto item_end = [&](size_t k, bool thousands) -> std::optional<size_t> {
    if (!is_number(in, k) || in_exponent(in, k)) return std::nullopt;
    const bool k_after = is_kind(in, k + 1, TokenKind::Word) && in[k + 1].raw == "k" && glued(in, k + 1);
    if (k_after != thousands) return std::nullopt;
    return thousands ? k + 2 : k + 1;
  };
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    const bool thousands = is_kind(in, i + 1, TokenKind::Word) && in[i + 1].raw == "k" && glued(in, i + 1);
    std::vector<size_t> starts;
    size_t end = i;
    // Glued to a slash or a word before it, the number is part of something else ("m/s/402").
    const bool apart = i == 0 || !glued(in, i) || is_mark(in, i - 1, "(");
    if (apart)
      for (size_t k = i; const std::optional<size_t> e = item_end(k, thousands);) {
        starts.push_back(k);
        end = *e;
        if (!is_mark(in, end, "/") || !glued(in, end) || !glued(in, end + 1)) break;
        k = end + 1;
      }
    // A slash left after the run, or a date ("12/03/2020"), is no list.
    const bool trailing = is_mark(in, end, "/") && glued(in, end);
    const bool date = starts.size() == 3 && !thousands && in[starts[2]].raw.size() == 4 && all_digits(in[starts[2]].raw) &&
                      all_digits(in[starts[0]].raw) && all_digits(in[starts[1]].raw);
    if (starts.size() < 3 || trailing || date) {
      out.push_back(in[i]);
      ++i;
      continue;
    }
    for (size_t n = 0; n < starts.size(); ++n) {
      if (n > 0) out.push_back(make(TokenKind::Mark, ",", false));
      Token number = in[starts[n]];
      if (n > 0) number.spaced = true;
      out.push_back(std::move(number));
      if (thousands) out.push_back(in[starts[n] + 1]);
    }
    i = end;
  }
  return out;
}

}  // namespace zy::ask::forms
