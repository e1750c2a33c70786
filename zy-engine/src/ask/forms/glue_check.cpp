#include "ask/forms/passes.h"

#include <algorithm>

#include "ask/numbers/index_notation.h"

namespace zy::ask::forms {

namespace {

// The last word: what stands right before and after a number that is placed. A number
// that is not read whole leaves its whole written item unread, every number in it, and
// the item is named once, as the question wrote it.
struct GluePass : Pass {
  std::string_view written;  // the question as typed; empty where it is not known
  std::vector<char> in_unit;

  // A power of ten written flat, its exponent's "^" lost: the "10-12" of "3 × 10-12 mm",
  // which may be a range; also with an exponent no power is written with ("10-5.5").
  static bool flat_power_at(const Tokens& t, size_t k) {
    return is_number(t, k) && t[k].raw == "10" && is_sign(t, k + 1) && glued(t, k + 1) && glued(t, k + 2) &&
           is_number(t, k + 2);
  }

  // An operator between two numbers, spaced or not: "2 × 3 mm" is two sides of a plate,
  // neither of them alone a value of the question.
  static bool operator_at(const Tokens& t, size_t k) {
    if (k >= t.size()) return false;
    // "r* 1.2 nm", "ΔG* 1e-18 J": the star of a symbol, glued to its letters and spaced from
    // the value, multiplies nothing.
    if (t[k].raw == "*" && k > 0 && t[k].kind == TokenKind::Mark && t[k - 1].kind == TokenKind::Word && t[k - 1].text != "pi" &&
        t[k - 1].raw != "\u03C0" && !t[k].spaced &&
        k + 1 < t.size() && t[k + 1].spaced)
      return false;
    if (t[k].raw == "*" && t[k].kind == TokenKind::Mark && sides_with_units(t, k)) return false;
    if (t[k].kind == TokenKind::Mark) return t[k].raw == "*" || t[k].raw == "^" || t[k].raw == "\u00B1";
    if (t[k].text == "x" && sides_with_units(t, k)) return false;
    if (t[k].text != "x" || k == 0 || !is_number(t, k - 1) || !is_number(t, k + 1)) return false;
    // "2x3", "2 x 3 mm": a size; "M 8000 x 0.3", "Cs 0.95 x 0.7 mm": the symbol x names
    // the next value, where the value before it has a symbol of its own.
    if (t[k].spaced && t[k + 1].spaced && t[k - 1].spaced && symbol_before(t, k - 1) && !flat_power_at(t, k + 1))
      return false;
    return !t[k].spaced || !t[k + 1].spaced || unit_after_value(t, k + 1).has_value() || flat_power_at(t, k + 1);
  }

  // "40 mm × 500 mm × 300 mm": times signs between three lengths that each carry their own
  // unit give the edges of a plate or block, as "by" does; nothing is multiplied ("2 × 10^-3
  // m" has no unit before its sign, "2 × 3 mm" none on its first side). Two sides alone
  // ("20 mm × 40 mm in cross section") state an area no value of its own gives, and a product
  // of other quantities ("5 kg × 9.81 m/s²") is one item: both stay unread.
  static bool sides_with_units(const Tokens& t, size_t k) {
    const std::optional<size_t> first = length_pair_at(t, k);
    if (!first) return false;
    const size_t next = k + 2 + unit_after_value(t, k + 1)->tokens_used;
    return length_pair_at(t, next).has_value() || (*first > 0 && length_pair_at(t, *first - 1).has_value());
  }

  // The sign at k between two lengths with their units: where the first of them starts.
  static std::optional<size_t> length_pair_at(const Tokens& t, size_t k) {
    static const eng::Dimensions kLength = eng::Dimensions::of(0, 1, 0);
    if (k < 2 || k + 1 >= t.size() || !t[k].spaced || !t[k + 1].spaced || is_number(t, k - 1) ||
        !is_number(t, k + 1))
      return std::nullopt;
    if (!(is_mark(t, k, "*") || (is_word(t, k, "x")))) return std::nullopt;
    const std::optional<UnitReading> after = unit_after_value(t, k + 1);
    if (!after || after->unit.dims != kLength) return std::nullopt;
    for (size_t v = k - 1, steps = 0; v-- > 0 && steps < 4; ++steps) {
      if (!is_number(t, v)) continue;
      const std::optional<UnitReading> u = unit_after_value(t, v);
      if (u && v + 1 + u->tokens_used == k && u->unit.dims == kLength) return v;
      return std::nullopt;
    }
    return std::nullopt;
  }

  // A word written as a symbol right before the number at `at`: short, with a capital, a
  // digit or a letter outside ASCII ("Cs", "C0", "D", "σ"). The article "A" opening a
  // sentence is no symbol ("A 2 x 3 mm plate").
  static bool symbol_before(const Tokens& t, size_t at) {
    if (at == 0 || t[at - 1].kind != TokenKind::Word) return false;
    const std::string& w = t[at - 1].raw;
    if (w.empty() || w.size() > 4) return false;
    if (w == "A" && (at == 1 || (t[at - 2].kind == TokenKind::Mark && one_of(kSentenceEnds, t[at - 2].raw))))
      return false;
    return std::any_of(w.begin(), w.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
    });
  }
  static constexpr std::string_view kSentenceEnds[] = {".", "?", "!", ":", ";"};

  static bool allowed_before(const Tokens& t, size_t i) {
    if (i > 0 && operator_at(t, i - 1)) return false;
    if (i == 0 || t[i].spaced) return true;
    const Token& b = t[i - 1];
    if (b.kind == TokenKind::Word) return true;
    if (b.kind == TokenKind::Mark && is_opening(b.raw)) return true;
    // A sign apart from what stands before it.
    if ((b.raw == "-" || b.raw == "+") && b.kind == TokenKind::Mark) return i == 1 || b.spaced || allowed_before(t, i - 1);
    return false;
  }

  // Marks a value may stand right after: "=0.3", "(300 K)", "~5", "20→60 °C".
  static bool is_opening(std::string_view raw) {
    static constexpr std::string_view kBefore[] = {"=", ":", "(", "[", "{", "<", "~", "\u2248", "\"", "'", "\u2192"};
    return one_of(kBefore, raw);
  }

  // Marks a value may end at: "0.3,", "(300 K)", "20→60 °C".
  static bool is_closing(std::string_view raw) {
    static constexpr std::string_view kAfter[] = {".", ",", ";", ":", "?", "!", ")", "]", "}", ">", "\"", "\u2192"};
    return one_of(kAfter, raw);
  }

  // A list written with commas and no spaces: "10,20,30".
  static bool in_comma_list(const Tokens& t, size_t i) {
    size_t first = i;
    while (first >= 2 && is_mark(t, first - 1, ",") && !t[first - 1].spaced && !t[first].spaced &&
           is_number(t, first - 2))
      first -= 2;
    size_t last = i;
    while (is_mark(t, last + 1, ",") && glued(t, last + 1) && glued(t, last + 2) && is_number(t, last + 2)) last += 2;
    return (last - first) / 2 + 1 >= 3;
  }

  static bool allowed_after(const Tokens& t, size_t k) {
    if (operator_at(t, k)) return false;
    if (k >= t.size() || t[k].spaced) return true;
    const Token& a = t[k];
    // "a 1-component system", "2-phase": the number counts what the word names.
    if (a.raw == "-" && glued(t, k + 1) && is_kind(t, k + 1, TokenKind::Word) && !is_unit_text(t[k + 1].raw))
      return true;
    if (a.kind == TokenKind::Word) return false;  // glued letters that are no unit: "6Al", "3x"
    if (a.kind != TokenKind::Mark || !is_closing(a.raw)) return false;
    // "1.2.3", "0,5": a digit glued after the mark is no end of the number; after an arrow
    // it is the next value ("20→60 °C").
    return a.raw == "\u2192" || !(glued(t, k + 1) && is_number(t, k + 1));
  }

  // The number at i with the tokens of its unit.
  size_t value_end(size_t i) const {
    const std::optional<UnitReading> u = unit_after_value(in, i);
    return i + 1 + (u ? u->tokens_used : 0);
  }

  // The written item around the number at i (its unit ending at `end`): the tokens glued
  // to it on either side, and numbers joined to it by an operator ("1.54 × 10-10 m").
  // Closing marks end it ("0,25." ends before the full stop), opening marks start it.
  std::pair<size_t, size_t> item_around(size_t i, size_t end) const {
    const size_t n = in.size();
    size_t from = i;
    while (from > 0) {
      if (!in[from].spaced) {
        // "µm^(-1/2)": the bracket of an exponent opens no item.
        const bool exponent = is_mark(in, from - 1, "(") && from >= 2 && is_mark(in, from - 2, "^");
        if (in[from - 1].kind == TokenKind::Mark && is_opening(in[from - 1].raw) && !exponent) break;
        --from;
      } else if (from >= 2 && operator_at(in, from - 1) && is_number(in, from - 2)) {
        from -= 2;
      } else {
        break;
      }
    }
    size_t to = end;
    while (to < n) {
      if (operator_at(in, to) && is_number(in, to + 1)) {
        to = value_end(to + 1);
      } else if (!in[to].spaced) {
        const bool inside = glued(in, to + 1) && (is_number(in, to + 1) || is_kind(in, to + 1, TokenKind::Word));
        if (in[to].kind == TokenKind::Mark && is_closing(in[to].raw) && !inside) break;
        to = is_number(in, to) ? value_end(to) : to + 1;
      } else {
        break;
      }
    }
    // A bracket opened inside the item closes it: "µm^(-1/2)".
    size_t open = 0;
    for (size_t k = from; k < to && k < n; ++k) {
      if (is_mark(in, k, "(")) ++open;
      if (is_mark(in, k, ")") && open > 0) --open;
    }
    if (open > 0 && is_mark(in, to, ")") && glued(in, to)) ++to;
    return {from, std::min(to, n)};
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    const size_t n = in.size();
    in_unit.assign(n, 0);
    out = in;
    std::vector<std::pair<size_t, size_t>> items;
    for (size_t i = 0; i < n; ++i) {
      if (std::optional<IndexNotation> notation = index_notation_at(in, i)) {
        i += notation->tokens_used - 1;
        continue;
      }
      const Token& t = in[i];
      if (t.kind == TokenKind::Group) {
        if (std::optional<UnitReading> u = unit_after_value(in, i))
          for (size_t k = i + 1; k <= i + u->tokens_used && k < n; ++k) in_unit[k] = 1;
        continue;
      }
      if (t.kind != TokenKind::Number || in_unit[i] || in_exponent(in, i)) continue;
      if (!items.empty() && i < items.back().second) continue;  // inside an item left unread
      std::optional<UnitReading> u = unit_after_value(in, i);
      // "C2 70 m=250 g": a unit-like word before "=" names the next value.
      if (u && u->tokens_used == 1 && is_kind(in, i + 1, TokenKind::Word) && is_mark(in, i + 2, "=")) u.reset();
      // "30 mol%", "30 mol.%": the mole before a percent is the share's kind, not a unit.
      if (u && u->tokens_used == 1 && is_word(in, i + 1, "mol") &&
          (is_mark(in, i + 2, "%") || (is_mark(in, i + 2, ".") && is_mark(in, i + 3, "%"))))
        u.reset();
      const size_t end = i + 1 + (u ? u->tokens_used : 0);
      for (size_t k = i + 1; k < end && k < n; ++k) in_unit[k] = 1;
      const bool comma_list = in_comma_list(in, i);
      const bool before = allowed_before(in, i) || (comma_list && is_mark(in, i - 1, ","));
      const bool after = allowed_after(in, end) || (comma_list && end == i + 1 && is_mark(in, end, ","));
      if (before && after) continue;
      const std::pair<size_t, size_t> item = item_around(i, end);
      if (!items.empty() && item.first < items.back().second)
        items.back() = {std::min(items.back().first, item.first), std::max(items.back().second, item.second)};
      else
        items.push_back(item);
    }
    for (const auto& [from, to] : items) {
      unread.push_back(written_text(in, from, to, written));
      for (size_t k = from; k < to; ++k)
        if (out[k].kind == TokenKind::Number) out[k].kind = TokenKind::Mark;
    }
    return std::move(out);
  }
};

}  // namespace

std::string written_text(const Tokens& t, size_t from, size_t to, std::string_view written) {
  const Token& first = t[from];
  const Token& last = t[to - 1];
  if (first.to > first.from && last.to > last.from && last.to <= written.size() && first.from < last.to)
    return std::string(written.substr(first.from, last.to - first.from));
  return text_of(t, from, to);
}

Tokens check_glue(const Tokens& in, std::vector<std::string>& unread, std::string_view written) {
  return GluePass{{in, {}, unread}, written, {}}.run();
}

}  // namespace zy::ask::forms
