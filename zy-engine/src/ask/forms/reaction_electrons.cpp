#include "ask/forms/passes.h"
#include "ask/words/vocabulary.h"

namespace zy::ask::forms {

namespace {

// The charge written at the end of an ion's word ("Fe2", "Fe²", "Al3"), its sign the mark
// glued after it; 1 where no digit is written ("Ag"). Nothing where the word is no element
// symbol with at most one digit after it.
std::optional<long> charge_before_sign(const Token& word) {
  if (word.kind != TokenKind::Word) return std::nullopt;
  std::string_view raw = word.raw;
  long charge = 1;
  constexpr std::pair<std::string_view, long> kRaised[] = {{"\u00B9", 1}, {"\u00B2", 2}, {"\u00B3", 3}, {"\u2074", 4},
                                                           {"\u2075", 5}, {"\u2076", 6}, {"\u2077", 7}};
  bool digit = false;
  for (const auto& [text, value] : kRaised)
    if (raw.ends_with(text)) {
      charge = value;
      raw.remove_suffix(text.size());
      digit = true;
      break;
    }
  if (!digit && !raw.empty() && raw.back() >= '1' && raw.back() <= '9') {
    charge = raw.back() - '0';
    raw.remove_suffix(1);
  }
  if (raw.empty() || raw.size() > 2 || raw[0] < 'A' || raw[0] > 'Z') return std::nullopt;
  if (raw.size() == 2 && (raw[1] < 'a' || raw[1] > 'z')) return std::nullopt;
  if (!is_element_symbol(raw)) return std::nullopt;
  return charge;
}

bool is_plus(const Tokens& t, size_t i) { return is_mark(t, i, "+") || is_mark(t, i, "\u207A"); }
bool is_minus(const Tokens& t, size_t i) { return is_mark(t, i, "-") || is_mark(t, i, "\u207B"); }

}  // namespace

// "Fe → Fe²⁺ + 2e⁻", "Cu2+ + 2e- → Cu": the electrons of a half-reaction written beside its
// ion are the ion's charge again, no stated value; they are dropped where their count is that
// charge. Another count stays, unread, so that the question is not answered as if it agreed.
Tokens drop_reaction_electrons(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    out.push_back(in[i]);
    if (i == 0 || !is_plus(in, i) || !glued(in, i)) continue;
    const std::optional<long> charge = charge_before_sign(in[i - 1]);
    if (!charge) continue;
    // "+ 2e⁻": the plus, the count, the e and its minus glued together.
    const size_t plus = i + 1;
    if (!is_plus(in, plus) || glued(in, plus) || !is_whole_number(in, plus + 1) || !is_word(in, plus + 2, "e") ||
        !glued(in, plus + 2) || !is_minus(in, plus + 3) || !glued(in, plus + 3) ||
        (plus + 4 < in.size() && glued(in, plus + 4) && !is_kind(in, plus + 4, TokenKind::Mark)))
      continue;
    if (in[plus + 1].raw != std::to_string(*charge)) continue;
    i = plus + 3;
  }
  return out;
}

}  // namespace zy::ask::forms
