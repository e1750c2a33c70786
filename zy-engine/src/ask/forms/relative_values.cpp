#include "ask/forms/passes.h"

#include <algorithm>

#include "ask/forms/exact_value.h"

namespace zy::ask::forms {

namespace {

// Words that name the property a share is taken of: "0.6 of the melting point", "70 % of
// its original length"; the model's own properties ("80 % of its characteristic strength")
// are its data.
constexpr std::string_view kPropertyWords[] = {
    "temperature", "temperatures", "point",  "points", "load",   "loads",    "density", "length",
    "thickness",   "width",        "diameter", "area", "size",   "energy",   "pressure", "value",
    "values",      "limit",        "height", "section", "cross-section", "tm", "tg",   "t_m",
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

// Shares written in words, as exact fractions: "one-half", "a third", "two-thirds", "twice".
struct ShareWord {
  std::string_view word;
  long num, den;
};
constexpr ShareWord kShareWords[] = {
    {"half", 1, 2},          {"one-half", 1, 2},      {"third", 1, 3},         {"one-third", 1, 3},
    {"two-thirds", 2, 3},    {"quarter", 1, 4},       {"one-quarter", 1, 4},   {"three-quarters", 3, 4},
    {"fourth", 1, 4},        {"one-fourth", 1, 4},    {"three-fourths", 3, 4}, {"fifth", 1, 5},
    {"one-fifth", 1, 5},     {"tenth", 1, 10},        {"one-tenth", 1, 10},    {"twice", 2, 1},
    {"double", 2, 1},        {"thrice", 3, 1},        {"triple", 3, 1}};
// "two thirds", "three quarters": a count before a plural share.
constexpr ShareWord kPluralShares[] = {{"thirds", 1, 3}, {"quarters", 1, 4}, {"fourths", 1, 4}, {"fifths", 1, 5},
                                       {"tenths", 1, 10}};
constexpr std::pair<std::string_view, long> kCounts[] = {{"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}};

// Words that make a share no exact one: "about half the 40 kN", "nearly a third of".
constexpr std::string_view kInexactWords[] = {"about", "around", "approximately", "roughly", "nearly", "almost",
                                              "some", "over", "under", "up", "less", "more", "~"};

// Words that end the name of a reference value written after it ("the 400 MPa yield
// strength with ..."): what follows is about something else.
constexpr std::string_view kNameEnds[] = {"with", "and", "or", "at", "for", "in", "on", "under", "when", "if",
                                          "to", "from", "of", "what", "find", "calculate", "determine", "how",
                                          "is", "was", "are", "the", "a", "an", "its", "while", "but", "then",
                                          "after", "within"};

// Words between a share and the value it is a share of: "half of the", "a third of its".
constexpr std::string_view kDeterminers[] = {"the", "its", "their", "his", "her", "this", "that"};

// Words of a value falling or relaxing towards an end value: "falls to half of the 8 MPa".
constexpr std::string_view kFallingStems[] = {"fall", "fell", "drop", "decay", "relax", "decreas", "reduc", "lower",
                                              "diminish", "declin"};

// Words naming a reference value as the one a change starts from: "half of its initial 12 MPa".
constexpr std::string_view kStartWords[] = {"initial", "original", "starting", "applied", "first"};

struct RelativePass : Pass {
  std::string_view written;
  std::span<const std::vector<std::string>> positions;
  std::span<const std::string> properties;

  // "0.3 of the way from the α boundary to the β boundary", "30 % along the tie line": a
  // share followed by one of the model's phrases of a place between two others is where a
  // point lies, no value of a quantity. The token after the phrase.
  std::optional<size_t> relative_position(size_t i) const {
    size_t k = i + 1;
    if (is_mark(in, k, "%") || is_word(in, k, "percent")) ++k;
    for (const std::vector<std::string>& phrase : positions) {
      if (phrase.empty() || k + phrase.size() > in.size()) continue;
      bool same = true;
      for (size_t q = 0; q < phrase.size() && same; ++q) same = in[k + q].text == phrase[q];
      if (same) return k + phrase.size();
    }
    return std::nullopt;
  }

  // Whether the share at i ends a fall: "(the stress) falls to half of ...", "drops to
  // a quarter of ...". Then the value it is a share of is where the fall starts.
  bool ends_a_fall(size_t i) const {
    if (i < 2 || !is_word(in, i - 1, "to")) return false;
    size_t k = i - 2;
    if (k > 0 && (is_word(in, k, "has") || is_word(in, k, "have") || is_word(in, k, "is") || is_word(in, k, "was")))
      return false;
    if (in[k].kind != TokenKind::Word) return false;
    for (std::string_view stem : kFallingStems)
      if (in[k].text.starts_with(stem)) return true;
    return false;
  }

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
      if (one_of(kPropertyWords, in[q].text) || one_of(properties, in[q].text) || reference_symbol(in[q].text))
        return q + 1;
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

  // A share written before the value it is a share of, from token i: its exact factor and
  // the token after it. "one-half", "a third", "two thirds", "75 %", "3 times".
  struct Share {
    Value factor;
    size_t end = 0;
  };
  std::optional<Share> share_at(size_t i) const {
    if (is_kind(in, i, TokenKind::Word)) {
      size_t k = i;
      if (is_word(in, k, "a") || is_word(in, k, "an") || is_word(in, k, "one")) ++k;
      for (const ShareWord& s : kShareWords)
        if (is_word(in, k, s.word) && (k == i || s.word.find('-') == std::string_view::npos))
          return Share{exact_value(mpq_class(s.num, s.den)), k + 1};
      for (const auto& [count, n] : kCounts) {
        if (!is_word(in, i, count)) continue;
        for (const ShareWord& s : kPluralShares)
          if (is_word(in, i + 1, s.word)) return Share{exact_value(mpq_class(n * s.num, s.den)), i + 2};
        if (is_word(in, i + 1, "times")) return Share{exact_value(mpq_class(n)), i + 2};
      }
      return std::nullopt;
    }
    if (!plain_number(i)) return std::nullopt;
    const std::optional<Value> v = decimal_value(in[i].raw);
    if (!v || !v->exact) return std::nullopt;
    if (is_mark(in, i + 1, "%")) {
      const std::optional<Value> f = divide(*v, exact_value(mpq_class(100)));
      if (f) return Share{*f, i + 2};
    }
    if (is_word(in, i + 1, "times")) return Share{*v, i + 2};
    return std::nullopt;
  }

  // The word a comparison names the quantity by ("long" of "half as long as"), which the
  // share keeps: "a bar 1.5 m long".
  std::optional<size_t> compared_by(const Share& share) const {
    const size_t k = share.end;
    if (is_word(in, k, "as") && is_kind(in, k + 1, TokenKind::Word) && is_word(in, k + 2, "as")) return k + 1;
    return std::nullopt;
  }

  // The value a share at [i, share.end) is of, stated in the same phrase: "half of the
  // 40 kN it can carry", "75 % of the 400 MPa yield strength", "one-half the yield
  // strength of 860 MPa", "half as long as a 4 m rail". Its number's position, or nothing.
  std::optional<size_t> reference_at(const Share& share) const {
    size_t k = share.end;
    // "half as long as a 4 m rail", "half as thick as the 20 µm ones": a comparison with a
    // value stated beside it is that share of the value.
    if (compared_by(share)) {
      k += 3;
      if (is_word(in, k, "a") || is_word(in, k, "an") || (is_kind(in, k, TokenKind::Word) && one_of(kDeterminers, in[k].text)))
        ++k;
      return plain_number(k) ? std::optional<size_t>(k) : std::nullopt;
    }
    // "a third sample of 40 kN" counts samples: a share is followed by "of" or "the".
    const bool of = is_word(in, k, "of");
    if (of) ++k;
    const bool determiner = is_kind(in, k, TokenKind::Word) && one_of(kDeterminers, in[k].text);
    if (determiner) ++k;
    // "half that of 20 µm fibres", "twice those of the 40 kN rod": the pronoun stands for the
    // quantity, the value after its "of" is the reference.
    if (!of && determiner && (in[k - 1].text == "that" || in[k - 1].text == "those") && is_word(in, k, "of")) {
      ++k;
      if (is_kind(in, k, TokenKind::Word) && one_of(kDeterminers, in[k].text)) ++k;
    }
    // "Double 21" doubles a number: a share is of something.
    if (!of && !determiner) return std::nullopt;
    if (plain_number(k)) return k;
    // "half of its initial 12 MPa": the value a change starts from.
    if (determiner && is_kind(in, k, TokenKind::Word) && one_of(kStartWords, in[k].text) && plain_number(k + 1))
      return k + 1;
    // "the yield strength of 860 MPa": a name of at most four words, then "of" or "(";
    // "the molecular weight of a 100 000 g/mol sample": "of a" before the value.
    for (size_t q = k; q < in.size() && q < k + 5; ++q) {
      if (q > k && (is_word(in, q, "of") || is_mark(in, q, "(") || is_mark(in, q, ",")) && plain_number(q + 1))
        return q + 1;
      if (q > k && is_word(in, q, "of") && (is_word(in, q + 1, "a") || is_word(in, q + 1, "an")) &&
          plain_number(q + 2))
        return q + 2;
      if (!is_kind(in, q, TokenKind::Word) || in[q].text == "and" || in[q].text == "or") return std::nullopt;
    }
    return std::nullopt;
  }

  // Whether the words before the share say it is no exact one.
  bool inexact_before(size_t i) const {
    return i > 0 && in[i - 1].kind == TokenKind::Word && one_of(kInexactWords, in[i - 1].text);
  }

  // The end of the reference's name written after its value and unit ("proof load", "it
  // can carry"), up to a word that starts something else; nothing where the name runs on.
  std::optional<size_t> name_end_after(size_t k) const {
    size_t q = k;
    for (; q < in.size() && in[q].kind == TokenKind::Word; ++q) {
      // "half of the 70 MPa E=2.8 GPa": a word a value is assigned to names that value.
      if (is_mark(in, q + 1, "=") || is_mark(in, q + 1, ":")) break;
      if (q > k && one_of(kNameEnds, in[q].text)) break;
      if (q == k && one_of(kNameEnds, in[q].text)) break;
      if (q - k == 4) return std::nullopt;
    }
    return q;
  }

  // "at one-half the yield strength of 860 MPa" is 430 MPa: the share of the value, in
  // its unit, replaces the whole phrase, the reference's name with it, so that no words
  // of the reference name the share. Where the share is not exact or the phrase does not
  // end clearly, the whole phrase is left unread: never the reference itself.
  // "an edge crack of 2 mm ... if the crack were half as long": a comparison of a measure
  // with nothing stated after it is with the length written before, which then is no value
  // of the question's own: that length is left unread, never taken as the one compared.
  bool compared_with_earlier(const Share& share) {
    static constexpr std::string_view kLengthMeasures[] = {"long", "deep", "wide", "thick", "high", "tall"};
    const size_t k = share.end;
    if (!is_word(in, k, "as") || !is_kind(in, k + 1, TokenKind::Word) || !one_of(kLengthMeasures, in[k + 1].text))
      return false;
    if (is_word(in, k + 2, "as")) return false;
    static const std::optional<eng::Unit> metre = unit_of("m");
    if (!metre) return false;
    for (size_t q = out.size(); q-- > 0;) {
      if (out[q].kind != TokenKind::Number || in_exponent(out, q)) continue;
      const Item item = item_at(out, q);
      if (!item.unit || !(item.unit->unit.dims == metre->dims)) continue;
      unread.push_back(text_of(out, q, item.end));
      for (size_t u = q; u < item.end; ++u) out[u] = unread_copy(out[u]);
      return true;
    }
    return false;
  }

  // "the strain is twice the yield strain", "2 times as many free electrons": a multiple
  // of a quantity whose value is not stated says nothing of this one's value, and the
  // number is no value of its own. A multiple of a volume, a length or a mass stays a
  // number: the ratios the model takes ("four times the stressed volume", "to twice its
  // length", "a volume 10 times that of the bars", "0.48 times the free electron mass").
  bool multiple_of_unstated(size_t i, const Share& share) const {
    static constexpr std::string_view kOf[] = {"the", "its", "that", "those", "their", "as"};
    static constexpr std::string_view kRatioOf[] = {"volume", "volumes", "length", "lengths", "mass", "masses"};
    if (!is_word(in, share.end - 1, "times") || !is_kind(in, share.end, TokenKind::Word) ||
        !one_of(kOf, in[share.end].text))
      return false;
    // "its stressed volume is 5 times that of the bar": the quantity may come before.
    for (size_t k = i; k-- > 0 && k + 3 >= i && in[k].kind == TokenKind::Word;)
      if (one_of(kRatioOf, in[k].text)) return false;
    for (size_t k = share.end + 1; k < in.size() && k <= share.end + 4 && in[k].kind == TokenKind::Word; ++k)
      if (one_of(kRatioOf, in[k].text)) return false;
    return true;
  }

  bool share_of_value(size_t i) {
    const std::optional<Share> share = share_at(i);
    if (!share) return false;
    const std::optional<size_t> at = reference_at(*share);
    if (!at) {
      // The multiple itself is no value either way: it stays as words.
      if (compared_with_earlier(*share)) {
        for (size_t k = i; k < share->end; ++k) out.push_back(unread_copy(in[k]));
        last = share->end;
        return true;
      }
      if (multiple_of_unstated(i, *share)) {
        unread.push_back(written_text(in, i, share->end, written));
        for (size_t k = i; k < share->end; ++k) out.push_back(unread_copy(in[k]));
        last = share->end;
        return true;
      }
      return false;
    }
    const Item item = item_at(in, *at);
    if (is_mark(in, item.end, "%")) return false;  // "half of the 40 % ..." is a composition
    const std::optional<size_t> end = name_end_after(item.end);
    const std::optional<Value> reference = decimal_value(in[*at].raw);
    std::optional<Token> value;
    // A share of a pure number ("half of the 0.5 ...") says too little of what it is.
    // Nor is a share of a temperature on a scale with an offset ("half of 800 °C") any
    // temperature at all.
    const bool quantity = item.unit &&
                          std::any_of(item.unit->unit.dims.exps.begin(), item.unit->unit.dims.exps.end(),
                                      [](const eng::Ratio& r) { return r.num != 0; }) &&
                          (item.unit->unit.dims[4].num == 0 || item.unit->unit_text == "K");
    if (end && quantity && reference && reference->exact && !inexact_before(i))
      if (const Value product = multiply(share->factor, *reference); in_range(product)) value = number_of(product, in[i].spaced);
    // "falls to half of the 300 MPa yield strength": where the fall starts is not written,
    // and its end alone would read as the start; the phrase is left unread.
    const bool fall = ends_a_fall(i) && !out.empty() && is_word(out, out.size() - 1, "to");
    if (fall && end && *end != item.end) value.reset();
    if (!value) {
      const size_t stop = end ? *end : item.end;
      unread.push_back(written_text(in, i, stop, written));
      for (size_t k = i; k < stop; ++k) out.push_back(unread_copy(in[k]));
      last = stop;
      return true;
    }
    // "the stress falls to half of the 8 MPa": a fall from 8 MPa to 4 MPa, the reference
    // where it starts, the share where it ends; never the share as the start. A reference
    // with a name of its own ("half of the 300 MPa yield strength") is no start.
    if (fall) {
      Token to = out.back();
      Token from = make_token(TokenKind::Word, "from", true);
      out.back() = from;
      copy(*at, item.end);
      out.push_back(std::move(to));
    }
    out.push_back(std::move(*value));
    copy(*at + 1, item.end);  // the reference's unit is the share's
    if (const std::optional<size_t> by = compared_by(*share)) out.push_back(in[*by]);
    last = *end;
    return true;
  }

  size_t last = 0;  // the first token not yet written

  // "slightly larger than copper's 0.361 nm", "than those of iron (R = 0.124 nm)": a value
  // after a comparison is the other quantity's, and what is compared with it has no value
  // stated at all. From "than" to the end of that value, nothing is read.
  bool compared_value(size_t i) {
    if (!is_word(in, i, "than") || i == 0 || !is_kind(in, i - 1, TokenKind::Word)) return false;
    const std::string& before = in[i - 1].text;
    // "no more than 3 mm", "lower than 200 MPa": a bound written with its own number right
    // after "than" is the value the question sets; only a value named as another thing's
    // ("than copper's", "than that of iron") is compared with.
    const bool comparative = before.size() > 4 && before.ends_with("er") && before != "other" && before != "rather";
    if (!comparative || plain_number(i + 1)) return false;
    for (size_t k = i + 1; k < in.size() && k <= i + 8; ++k) {
      if (plain_number(k)) {
        size_t stop = item_at(in, k).end;
        if (is_mark(in, stop, ")")) ++stop;
        unread.push_back(written_text(in, i, stop, written));
        for (size_t q = i; q < stop; ++q) out.push_back(unread_copy(in[q]));
        last = stop;
        return true;
      }
      if (in[k].kind == TokenKind::Mark && (in[k].raw == "." || in[k].raw == "," || in[k].raw == ";" ||
                                            in[k].raw == "?" || in[k].raw == ":"))
        return false;
      if (in[k].kind != TokenKind::Word && in[k].kind != TokenKind::Mark) return false;
    }
    return false;
  }

  // "10 % more nickel than the liquid", "20 MPa higher than its yield strength", "5 K
  // lower than Tm": a difference from another quantity, no value of its own. The end of
  // the number's written item where it is one.
  std::optional<size_t> difference_from_other(size_t i) const {
    const size_t end = item_at(in, i).end;
    static constexpr std::string_view kComparatives[] = {"more", "less", "fewer"};
    for (size_t k = end; k < in.size() && k < end + 3; ++k) {
      if (!is_kind(in, k, TokenKind::Word) && !is_mark(in, k, "%")) return std::nullopt;
      const std::string& w = in[k].text;
      if (w == "or" || w == "and" || w == "no" || w == "not") return std::nullopt;
      const bool comparative = one_of(kComparatives, w) ||
                               (w.size() > 4 && w.ends_with("er") && w != "other" && w != "rather");
      if (!comparative) continue;
      const size_t to_than = words_to_than(k + 1);
      if (to_than == 0) return std::nullopt;
      // "20 % more than 62,500 g/mol": the value compared with is the other quantity's, not
      // the one asked about; neither is read.
      const std::optional<size_t> other = value_after(k + to_than + 1);
      return other ? item_at(in, *other).end : end;
    }
    return std::nullopt;
  }

  // The number at k, or after one determiner there ("the 62,500 g/mol").
  std::optional<size_t> value_after(size_t k) const {
    if (is_kind(in, k, TokenKind::Word) && (one_of(kDeterminers, in[k].text) || in[k].text == "a")) ++k;
    return plain_number(k) ? std::optional<size_t>(k) : std::nullopt;
  }

  // "10 % above 62,500 g/mol", "50 K below 700 K", "5 MPa over the 200 MPa": a difference
  // from a value stated beside it, so neither is the value of an input. A percent differs
  // from a quantity of any kind; a value with a unit only from one of its own kind ("3 MPa
  // over 2 h" is a stress held for a time). The end of the second value.
  std::optional<size_t> difference_from_value(size_t i) const {
    static constexpr std::string_view kOffsets[] = {"above", "below", "over", "under", "beyond"};
    const Item first = item_at(in, i);
    const bool percent_mark = is_mark(in, first.end, "%");
    const bool percent = percent_mark || (first.unit && first.unit->unit_text == "%");
    const size_t word = percent_mark ? first.end + 1 : first.end;
    if (!percent && !first.unit) return std::nullopt;
    if (!is_kind(in, word, TokenKind::Word) || !one_of(kOffsets, in[word].text)) return std::nullopt;
    const std::optional<size_t> other = value_after(word + 1);
    if (!other) return std::nullopt;
    const Item second = item_at(in, *other);
    if (!second.unit || is_mark(in, second.end, "%")) return std::nullopt;
    if (!percent && !(first.unit->unit.dims == second.unit->unit.dims)) return std::nullopt;
    return second.end;
  }

  // Past the comparative at k: the count of words up to "than" (1 for "than" itself), at
  // most four words apart; 0 where no "than" follows so.
  size_t words_to_than(size_t k) const {
    for (size_t n = 0; k < in.size() && n < 5; ++k, ++n) {
      if (is_word(in, k, "than")) return n + 1;
      if (!is_kind(in, k, TokenKind::Word)) return 0;
    }
    return 0;
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    for (size_t i = 0; i < in.size();) {
      if (share_of_value(i) || compared_value(i)) {
        i = last;
        continue;
      }
      std::optional<size_t> end;
      if (plain_number(i)) {
        end = relative_position(i);
        if (!end) end = share_of_property(i);
        if (!end) end = factor_of_symbol(i);
        if (!end) end = difference_from_other(i);
        if (!end) end = difference_from_value(i);
      }
      if (!end) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      unread.push_back(written_text(in, i, *end, written));
      out.push_back(in[i]);
      out.back().kind = TokenKind::Mark;
      for (size_t k = i + 1; k < *end; ++k) out.push_back(unread_copy(in[k]));
      i = *end;
    }
    return std::move(out);
  }
};

}  // namespace

bool reference_of_share(const Tokens& t, size_t i) {
  size_t k = i;
  const bool determiner = k > 0 && is_kind(t, k - 1, TokenKind::Word) && one_of(kDeterminers, t[k - 1].text);
  if (determiner) --k;
  const bool of = k > 0 && is_word(t, k - 1, "of");
  if (of) --k;
  if ((!of && !determiner) || k == 0) return false;
  const Token& share = t[k - 1];
  if (share.kind == TokenKind::Mark) return share.raw == "%";
  if (share.kind != TokenKind::Word) return false;
  if (share.text == "times") return true;
  for (const ShareWord& w : kShareWords)
    if (share.text == w.word) return true;
  for (const ShareWord& w : kPluralShares)
    if (share.text == w.word) return true;
  return false;
}

// A value stated relative to another quantity ("80 % of its characteristic strength",
// "0.6 Tm") is a share of that quantity, never the value of an input of its own: the number
// is not read, and it is named in `relative`.
Tokens mark_relative_values(const Tokens& in, Unread& relative, std::string_view written,
                            std::span<const std::vector<std::string>> positions,
                            std::span<const std::string> properties) {
  return RelativePass{{in, {}, relative}, written, positions, properties}.run();
}

}  // namespace zy::ask::forms
