#include <algorithm>

#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

bool is_time(const eng::Unit& u) { return u.dims == eng::Dimensions::of(0, 0, 1); }

bool ends_sentence(const Tokens& t, size_t k) {
  return t[k].kind == TokenKind::Mark && (t[k].raw == "." || t[k].raw == ";" || t[k].raw == "?" || t[k].raw == "!");
}

// Whether the first value after [from, to) (forwards) or before it, in the same sentence, is
// a time.
bool time_beside(const Tokens& t, size_t from, size_t to, bool forwards) {
  if (forwards) {
    for (size_t k = to; k < t.size() && !ends_sentence(t, k); ++k)
      if (is_number(t, k) && !in_exponent(t, k)) {
        const Item item = item_at(t, k);
        return item.unit && is_time(item.unit->unit);
      }
    return false;
  }
  for (size_t k = from; k-- > 0 && !ends_sentence(t, k);)
    if (is_number(t, k) && !in_exponent(t, k)) {
      // The number read last before the share, with its own unit after it.
      const Item item = item_at(t, k);
      return item.end <= from && item.unit && is_time(item.unit->unit);
    }
  return false;
}

// Words that may stand between the word of a change and a share after it: "is 50 %
// complete" read backwards, "transformed is 50 %".
constexpr std::string_view kBetween[] = {"of", "the", "its", "this", "is", "was", "be", "been", "has", "had"};

// The word of the change within `span` words of k, forwards (any words between) or
// backwards (only the words above between).
bool done_within(const Tokens& t, size_t k, std::span<const std::string> done, bool forwards, size_t span) {
  for (size_t n = 0; n < span; ++n) {
    if (forwards ? k >= t.size() : k == 0) return false;
    const size_t at = forwards ? k : k - 1;
    if (t[at].kind != TokenKind::Word) return false;
    if (one_of(done, t[at].text)) return true;
    if (!forwards && !one_of(kBetween, t[at].text)) return false;
    k = forwards ? k + 1 : k - 1;
  }
  return false;
}

}  // namespace

// "50 % complete after 80 s", "after 100 s the reaction is 50 % complete", "reaches 50 %
// recrystallization in 22 min": a change half done at a stated time gives its time to half
// done; the share is the word `half` of the model's record, which its half-time's words
// read, never a fraction of its own. Only beside a time in the same sentence, or after the
// half time was named: "how long to 50 % completion" asks a time, and a share among
// measured pairs is a list's.
Tokens read_halfway_shares(const Tokens& in, std::span<const std::string> done, std::span<const std::string> reached,
                           const std::string& half) {
  if (done.empty() || half.empty()) return in;
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const bool share = is_number(in, i) && !in_exponent(in, i) && in[i].value == 50.0 &&
                       (is_mark(in, i + 1, "%") || is_word(in, i + 1, "percent"));
    if (!share) {
      out.push_back(in[i]);
      continue;
    }
    const size_t past = i + 2;
    // After the share, the change's word straight on, or after "of" what it is a share of
    // ("50 % of the material has transformed"); "a 50 % cold-worked brass recrystallizes"
    // is a share of something else.
    const bool after =
        done_within(in, past, done, true, 1) || (is_word(in, past, "of") && done_within(in, past + 1, done, true, 6));
    const bool of_change = after || done_within(in, i, done, false, 3) ||
                           (i > 0 && in[i - 1].kind == TokenKind::Word && one_of(reached, in[i - 1].text));
    // "takes 45 min to recrystallize halfway ... the reciprocal of the time to 50 %
    // completion": a half time the question named already is named again by its share.
    const bool named_before = std::any_of(out.begin(), out.end(), [&](const Token& t) {
      return t.kind == TokenKind::Word && t.text.starts_with(half);
    });
    if (!of_change || !(time_beside(in, i, past, true) || time_beside(in, i, past, false) || named_before)) {
      out.push_back(in[i]);
      continue;
    }
    Token word = make(TokenKind::Word, half, in[i].spaced);
    word.from = in[i].from;
    word.to = in[i + 1].to;
    out.push_back(std::move(word));
    ++i;
  }
  return out;
}

}  // namespace zy::ask::forms
