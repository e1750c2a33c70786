#include "ask/forms/passes.h"

#include "ask/forms/exact_value.h"

namespace zy::ask::forms {

namespace {

// Words between a chance and the complement's word it belongs to: "95 % must survive", "a
// survival probability of 99.9 %", "probability of survival = 0.99".
constexpr std::string_view kBetween[] = {"probability", "chance", "of", "is", "are", "be", "must", "should", "will", "all",
                                         "to", "a", "an", "the", "may", "can", "=", ":"};

using Complement = FormWords::Complement;

const Complement* complement_at(std::span<const Complement> complements, const Tokens& t, size_t k) {
  if (k >= t.size() || t[k].kind != TokenKind::Word) return nullptr;
  for (const Complement& c : complements)
    if (t[k].text == c.word) return &c;
  return nullptr;
}

bool between_word(const Tokens& t, size_t k) {
  return k < t.size() && (t[k].kind == TokenKind::Word || t[k].kind == TokenKind::Mark) && one_of(kBetween, t[k].text);
}

// The complement's word a chance at i (with its percent sign, if any, up to `past`)
// belongs to: right after it or right before it, only words of a chance between; or none.
std::optional<size_t> complement_of(std::span<const Complement> complements, const Tokens& t, size_t i, size_t past) {
  for (size_t k = past; k < t.size() && k < past + 3; ++k) {
    if (complement_at(complements, t, k)) return k;
    if (!between_word(t, k)) break;
  }
  for (size_t k = i; k-- > 0 && k + 5 > i;) {
    if (complement_at(complements, t, k)) return k;
    if (!between_word(t, k)) break;
  }
  return std::nullopt;
}

}  // namespace

// "95 % survival", "a survival probability of 99.9 %", "90 % must survive", "a
// reliability of 0.999": a chance named by one word of a complement (surviving) is written
// as the chance its other word names (failing), one less it, so that it is never read as
// that chance itself. A number that is no chance short of certain (0, 1, 100 % or past
// them, a count, a quantity with a unit) is left as written.
Tokens read_complement_chances(const Tokens& in, std::span<const Complement> complements) {
  if (complements.empty()) return in;
  Tokens out = in;
  for (size_t i = 0; i < in.size(); ++i) {
    if (!is_number(in, i) || in_exponent(in, i)) continue;
    const bool percent = is_mark(in, i + 1, "%");
    const std::optional<size_t> word = complement_of(complements, in, i, percent ? i + 2 : i + 1);
    if (!word) continue;
    const std::optional<Value> v = decimal_value(in[i].raw);
    if (!v || !v->exact) continue;
    const Value whole = exact_value(mpq_class(percent ? 100 : 1));
    if (sgn(v->q) <= 0 || v->q >= whole.q || (!percent && unit_after_value(in, i))) continue;
    std::optional<Token> rest = number_of(add(whole, multiply(*v, exact_value(mpq_class(-1)))), in[i].spaced);
    if (!rest) continue;
    out[i] = std::move(*rest);
    const Complement* c = complement_at(complements, in, *word);
    out[*word] = make(TokenKind::Word, c->other, in[*word].spaced);
    // "90 % must survive": the share that may fail, as the other chance's words say.
    constexpr std::string_view kModals[] = {"must", "should", "will", "to", "can", "shall"};
    if (c->verb && *word > 0 && is_kind(in, *word - 1, TokenKind::Word) && one_of(kModals, in[*word - 1].text))
      out[*word - 1] = make(TokenKind::Word, "may", in[*word - 1].spaced);
  }
  return out;
}

}  // namespace zy::ask::forms
