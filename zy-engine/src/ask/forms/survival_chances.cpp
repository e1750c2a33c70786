#include "ask/forms/passes.h"

#include "ask/forms/exact_value.h"

namespace zy::ask::forms {

namespace {

// Words of surviving and what failing says in their place: a chance of surviving is one
// less the chance of failing.
struct Survival {
  std::string_view word, failing;
};
constexpr Survival kSurvivals[] = {{"survival", "failure"},     {"survive", "fail"},    {"survives", "fails"},
                                   {"surviving", "failing"},    {"reliability", "failure"}};

// Words between a chance and the survival word it belongs to: "95 % must survive", "a
// survival probability of 99.9 %", "probability of survival = 0.99".
constexpr std::string_view kBetween[] = {"probability", "chance", "of", "is", "are", "be", "must", "should", "will", "all",
                                         "to", "a", "an", "the", "may", "can", "=", ":"};

const Survival* survival_at(const Tokens& t, size_t k) {
  if (k >= t.size() || t[k].kind != TokenKind::Word) return nullptr;
  for (const Survival& s : kSurvivals)
    if (t[k].text == s.word) return &s;
  return nullptr;
}

bool between_word(const Tokens& t, size_t k) {
  return k < t.size() && (t[k].kind == TokenKind::Word || t[k].kind == TokenKind::Mark) && one_of(kBetween, t[k].text);
}

// The survival word a chance at i (with its percent sign, if any, up to `past`) belongs
// to: right after it or right before it, only words of a chance between; or none.
std::optional<size_t> survival_of(const Tokens& t, size_t i, size_t past) {
  for (size_t k = past; k < t.size() && k < past + 3; ++k) {
    if (survival_at(t, k)) return k;
    if (!between_word(t, k)) break;
  }
  for (size_t k = i; k-- > 0 && k + 5 > i;) {
    if (survival_at(t, k)) return k;
    if (!between_word(t, k)) break;
  }
  return std::nullopt;
}

}  // namespace

// "95 % survival", "a survival probability of 99.9 %", "90 % must survive", "a
// reliability of 0.999": a chance of surviving is written as the chance of failing, one
// less it, so that it is never read as a failure probability itself. A number that is no
// chance short of certain (0, 1, 100 % or past them, a count, a quantity with a unit) is
// left as written.
Tokens read_survival_chances(const Tokens& in) {
  Tokens out = in;
  for (size_t i = 0; i < in.size(); ++i) {
    if (!is_number(in, i) || in_exponent(in, i)) continue;
    const bool percent = is_mark(in, i + 1, "%");
    const std::optional<size_t> word = survival_of(in, i, percent ? i + 2 : i + 1);
    if (!word) continue;
    const std::optional<Value> v = decimal_value(in[i].raw);
    if (!v || !v->exact) continue;
    const Value whole = exact_value(mpq_class(percent ? 100 : 1));
    if (sgn(v->q) <= 0 || v->q >= whole.q || (!percent && unit_after_value(in, i))) continue;
    std::optional<Token> rest = number_of(add(whole, multiply(*v, exact_value(mpq_class(-1)))), in[i].spaced);
    if (!rest) continue;
    out[i] = std::move(*rest);
    const Survival* s = survival_at(in, *word);
    Token failing = make(TokenKind::Word, std::string(s->failing), in[*word].spaced);
    out[*word] = std::move(failing);
    // "90 % must survive": the share that may fail, as the failure probability's words say.
    constexpr std::string_view kModals[] = {"must", "should", "will", "to", "can", "shall"};
    if (s->failing == "fail" && *word > 0 && is_kind(in, *word - 1, TokenKind::Word) && one_of(kModals, in[*word - 1].text))
      out[*word - 1] = make(TokenKind::Word, "may", in[*word - 1].spaced);
  }
  return out;
}

}  // namespace zy::ask::forms
