#include <algorithm>

#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// The verbs a material holds a share of an element by.
constexpr std::string_view kContaining[] = {"contains", "contain", "contained", "containing"};
// The kinds of a share written before its percent sign ("0.10 wt%", "2 at%").
constexpr std::string_view kShareKinds[] = {"wt", "at", "vol", "mol"};

// Where the percent of a share written after the number at `at` ends ("0.10 wt%", "5 %"):
// the token after the sign, or 0 where no share is written there.
size_t share_end(const Tokens& t, size_t at) {
  size_t k = at + 1;
  if (is_kind(t, k, TokenKind::Word) && one_of(kShareKinds, t[k].text)) ++k;
  return is_mark(t, k, "%") ? k + 1 : 0;
}

}  // namespace

// "The surface is held at 0.10 wt% nitrogen and the iron initially contains none": a share
// of the element spoken of that the material holds none of is zero, as "contains 0 wt%"
// would state it, in the percent the question writes its shares in. Only where it writes
// them all in one percent and says "none" right after the verb: "contains no cracks" and a
// question of shares in two kinds are left as written.
Tokens read_none_shares(const Tokens& in) {
  std::vector<size_t> nones;
  for (size_t i = 1; i < in.size(); ++i)
    if (is_word(in, i, "none") && is_kind(in, i - 1, TokenKind::Word) && one_of(kContaining, in[i - 1].text))
      nones.push_back(i);
  if (nones.empty()) return in;
  std::optional<std::string> written;
  size_t from = 0, to = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    if (!is_number(in, i) || in_exponent(in, i)) continue;
    const size_t end = share_end(in, i);
    if (end == 0) continue;
    const std::string percent = text_of(in, i + 1, end);
    if (written && *written != percent) return in;
    if (!written) {
      written = percent;
      from = i + 1;
      to = end;
    }
  }
  if (!written) return in;
  Tokens out;
  out.reserve(in.size() + 2 * nones.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (std::find(nones.begin(), nones.end(), i) == nones.end()) {
      out.push_back(in[i]);
      continue;
    }
    Token zero = make(TokenKind::Number, "0", in[i].spaced);
    zero.value = 0.0;
    out.push_back(std::move(zero));
    // Made here, the percent's tokens have no text of their own as written.
    for (size_t k = from; k < to; ++k) {
      Token copy = in[k];
      copy.from = copy.to = 0;
      out.push_back(std::move(copy));
    }
  }
  return out;
}

}  // namespace zy::ask::forms
