#include "ask/forms/passes.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "ask/words/elements_written.h"
#include "ask/forms/exact_value.h"
#include "ask/words/field_lexicon.h"

namespace zy::ask::forms {

namespace {

// The compositions of one binary alloy are read as percents of one element. Where most of
// them are written of one ("α 7.9, eutectic 71.9, β 91.2 wt% Ag") and one of the other ("a
// Cu–Ag alloy of 60 wt% Cu"), that one is the same alloy's 100 − 60 = 40 wt% Ag: only where
// the question names just those two elements and writes both on one basis (wt% with wt%,
// at% with at%). Anything less plain is left as written, and the readers hold it.
constexpr std::array<std::pair<std::string_view, char>, 6> kBases = {
    {{"wt", 'w'}, {"weight", 'w'}, {"mass", 'w'}, {"at", 'a'}, {"mol", 'a'}, {"mole", 'a'}}};

// The basis a word writes; the field's words of a basis ("atomic") are the model's, read as
// their abbreviations ("share_basis_words").
char basis_written(std::string_view word) {
  for (const auto& [w, basis] : kBases)
    if (word == w) return basis;
  for (const auto& [name, abbreviation] : field_word_pairs("share_basis_words"))
    if (word == name)
      for (const auto& [w, basis] : kBases)
        if (abbreviation == w) return basis;
  return 0;
}

struct Written {
  size_t at = 0;       // the number
  size_t element = 0;  // the element's word after the percent
  char basis = 0;
  std::string symbol;
  size_t served = 1;  // the values the one percent serves ("7.9, 71.9 and 91.2 wt% Ag": three)
};

bool ends_sentence(const Token& t) {
  return t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";");
}

std::optional<Written> written_at(const Tokens& t, size_t i) {
  if (!is_number(t, i) || i + 3 >= t.size() || !is_kind(t, i + 1, TokenKind::Word)) return std::nullopt;
  Written w;
  w.at = i;
  w.basis = basis_written(t[i + 1].text);
  if (!w.basis) return std::nullopt;
  size_t k = i + 2;
  if (is_mark(t, k, ".") && !t[k].spaced) ++k;
  if (!is_mark(t, k, "%") || k + 1 >= t.size() || !t[k + 1].spaced) return std::nullopt;
  w.symbol = element_written(t[k + 1]);
  if (w.symbol.empty()) return std::nullopt;
  w.element = k + 1;
  // Bare numbers before it in its clause share its percent: "(α 7.9, eutectic 71.9, β 91.2 wt% Ag)".
  for (size_t j = i; j-- > 0;) {
    if (ends_sentence(t[j]) || is_mark(t, j, "(") || is_mark(t, j, ":")) break;
    if (!is_number(t, j)) continue;
    if (is_kind(t, j + 1, TokenKind::Word) || is_mark(t, j + 1, "%")) break;  // a unit or a percent of its own
    ++w.served;
  }
  return w;
}

}  // namespace

Tokens read_other_element_shares(const Tokens& in) {
  std::vector<Written> rows;
  for (size_t i = 0; i < in.size(); ++i)
    if (std::optional<Written> w = written_at(in, i)) rows.push_back(std::move(*w));
  if (rows.size() < 2) return in;
  const std::vector<std::string> named = elements_named(in);
  if (named.size() != 2) return in;
  size_t counts[2] = {0, 0};
  for (const Written& w : rows) counts[w.symbol == named[0] ? 0 : 1] += w.served;
  if (counts[0] == counts[1] || std::min(counts[0], counts[1]) != 1 || std::max(counts[0], counts[1]) < 2) return in;
  const std::string& most = counts[0] > counts[1] ? named[0] : named[1];
  const Written* other = nullptr;
  char basis = 0;
  for (const Written& w : rows) {
    if (w.symbol != most) {
      other = &w;
      continue;
    }
    if (basis && basis != w.basis) return in;
    basis = w.basis;
  }
  if (!other || other->basis != basis || other->served != 1) return in;
  const std::optional<Value> v = decimal_value(in[other->at].raw);
  if (!v || !v->exact || v->q <= 0 || v->q >= 100) return in;
  std::optional<Token> rest = number_of(add(exact_value(mpq_class(100)), multiply(*v, exact_value(mpq_class(-1)))),
                                        in[other->at].spaced);
  if (!rest) return in;
  Tokens out = in;
  out[other->at] = std::move(*rest);
  out[other->element] = make(TokenKind::Word, most, true);
  return out;
}

}  // namespace zy::ask::forms
