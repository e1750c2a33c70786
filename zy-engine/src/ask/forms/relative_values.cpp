#include "ask/forms/passes.h"

#include <algorithm>

namespace zy::ask::forms {

namespace {

// Words that name the property a share is taken of: "80 % of its characteristic strength",
// "0.6 of the melting point", "70 % of its original length".
constexpr std::string_view kPropertyWords[] = {
    "strength", "strengths", "stress",   "stresses", "temperature", "temperatures", "point",  "points",
    "modulus",  "moduli",    "load",     "loads",    "toughness",   "hardness",     "density", "length",
    "thickness", "width",    "diameter", "area",     "size",        "energy",       "pressure", "value",
    "values",   "limit",     "height",   "section",  "cross-section", "tm",         "tg",      "t_m",
    "t_g"};

// Symbols of a reference temperature or strength written after a factor: "0.6 Tm",
// "0.5 T_g", "0.8 UTS".
constexpr std::string_view kReferenceSymbols[] = {"tm",   "t_m",  "tmp",   "t_mp",  "tmelt", "t_melt", "tg",
                                                  "t_g",  "tliq", "t_liq", "tsol",  "t_sol", "uts",    "ys"};

// Stresses: "σ", "σy", "σ_0", "sigma0", "τ_crss". A factor before one is a share of it.
bool stress_symbol(std::string_view w) {
  for (std::string_view head : {std::string_view("\u03C3"), std::string_view("sigma"), std::string_view("\u03C4"),
                                std::string_view("tau")}) {
    if (!w.starts_with(head)) continue;
    const std::string_view rest = w.substr(head.size());
    if (rest.empty() || rest.starts_with('_')) return true;
    if (rest.size() <= 4 && std::all_of(rest.begin(), rest.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        }))
      return true;
  }
  return false;
}

bool reference_symbol(std::string_view w) { return one_of(kReferenceSymbols, w) || stress_symbol(w); }

// Kinds of a percent: "5 vol% of the composite" is a share of the composite's volume, a
// composition, not a share of a property.
constexpr std::string_view kPercentKinds[] = {"wt", "at", "vol", "mol"};

struct RelativePass : Pass {
  std::string_view written;

  bool plain_number(size_t i) const { return is_number(in, i) && !in_exponent(in, i); }

  // Where the share at i ("80 %", "0.6") is followed by "of" and words that name a
  // property within the next four, the token after that word.
  std::optional<size_t> share_of_property(size_t i) const {
    size_t k = i + 1;
    if (is_kind(in, k, TokenKind::Word) && one_of(kPercentKinds, in[k].text) && is_mark(in, k + 1, "%"))
      return std::nullopt;
    if (is_mark(in, k, "%")) {
      ++k;
    } else if (unit_after_value(in, i)) {
      return std::nullopt;
    }
    if (!is_word(in, k, "of")) return std::nullopt;
    for (size_t q = k + 1; q < in.size() && q <= k + 4; ++q) {
      if (in[q].kind != TokenKind::Word || in[q].text == "and" || in[q].text == "or") return std::nullopt;
      if (one_of(kPropertyWords, in[q].text) || reference_symbol(in[q].text)) return q + 1;
    }
    return std::nullopt;
  }

  // Where a reference symbol follows the number at i ("0.6 Tm", "0.6Tm", "0.8 σ0"), the token after
  // it; not where the symbol names a value of its own ("Tm 933 K", "Tm = 933 K").
  std::optional<size_t> factor_of_symbol(size_t i) const {
    const size_t k = i + 1;
    if (!is_kind(in, k, TokenKind::Word) || !reference_symbol(in[k].text)) return std::nullopt;
    if (const std::optional<UnitReading> u = unit_after_value(in, i); u && u->tokens_used != 1) return std::nullopt;
    size_t next = k + 1;
    if (is_mark(in, next, "=") || is_mark(in, next, ":")) ++next;
    if (is_number(in, next)) return std::nullopt;
    return k + 1;
  }

  Tokens run() {
    out = in;
    for (size_t i = 0; i < in.size(); ++i) {
      if (!plain_number(i)) continue;
      std::optional<size_t> end = share_of_property(i);
      if (!end) end = factor_of_symbol(i);
      if (!end) continue;
      unread.push_back(written_text(in, i, *end, written));
      out[i].kind = TokenKind::Mark;
      i = *end - 1;
    }
    return std::move(out);
  }
};

}  // namespace

// A value stated relative to another quantity ("80 % of its characteristic strength",
// "0.6 Tm") is a share of that quantity, never the value of an input of its own: the number
// is not read, and it is named in `relative`.
Tokens mark_relative_values(const Tokens& in, Unread& relative, std::string_view written) {
  return RelativePass{{in, {}, relative}, written}.run();
}

}  // namespace zy::ask::forms
