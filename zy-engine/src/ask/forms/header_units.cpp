#include "ask/forms/passes.h"

#include <algorithm>

namespace zy::ask::forms {

namespace {

// The unit of a header over values: "Temperature (°C):", "Stress [GPa]:", "T/K",
// "Molar mass / (kg/mol):", "D in cm^2/s:". Its unit belongs to every value under it.
struct HeaderPass : Pass {
  std::vector<std::string>& refused;

  struct Header {
    size_t from = 0, to = 0;  // the unit's tokens, brackets and slash included
    size_t values = 0;        // the first value
    std::string text;
    std::optional<eng::Unit> unit;  // nothing: written as a unit, but not one the reader knows
    bool colon = false;             // ":" or "=" before the values
  };

  // The unit text of tokens as the reader takes a unit after a number: "cm2/s" is "cm^2/s".
  // Pieces apart by a space multiply: "(J mol^-1)" is J*mol^-1, and in "(10^-6 /°C)" the
  // factor's digits never run into the unit's.
  static std::string joined(const Tokens& t, size_t from, size_t to) {
    std::string s;
    for (size_t k = from; k < to; ++k) {
      // "(ohm.m)": a period between two glued words is the product's dot.
      if (t[k].kind == TokenKind::Mark && t[k].raw == "." && k > from && k + 1 < to && !t[k].spaced &&
          !t[k + 1].spaced && t[k - 1].kind == TokenKind::Word && t[k + 1].kind == TokenKind::Word) {
        s += '*';
        continue;
      }
      const std::string piece = unit_piece(t[k]);
      if (k > from && t[k].spaced && !s.empty() && std::string_view("/*(^").find(s.back()) == std::string_view::npos &&
          !piece.empty() && std::string_view("/*)^").find(piece[0]) == std::string_view::npos)
        s += '*';
      s += piece;
    }
    return s;
  }

  // Whether a text that is no unit is still written where a unit stands ("ksi", "°F",
  // "cm2/s"), rather than digits ("(111)") or a label.
  static bool written_as_unit(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c & 0x80) != 0; });
  }

  std::optional<Header> unit_between(size_t from, size_t open, size_t close) const {
    if (close <= open + 1 || close - open > 12) return std::nullopt;
    Header h;
    h.from = from;
    h.to = close + 1;
    h.text = joined(in, open + 1, close);
    // "(a)", "(b)": the labels of a question's parts.
    if (h.text.size() == 1 && h.text[0] >= 'a' && h.text[0] <= 'h') return std::nullopt;
    h.unit = unit_of(h.text);
    if (!h.unit && !written_as_unit(h.text)) return std::nullopt;
    return h;
  }

  // "Conductivity (ohm m)^-1: 2.5, 10": a power glued after the bracket raises the whole
  // unit written in it.
  void with_power_after(Header& h) const {
    size_t k = h.to;
    if (!is_mark(in, k, "^") || !glued(in, k)) return;
    std::string power = "^";
    ++k;
    if (is_mark(in, k, "-") && glued(in, k)) {
      power += '-';
      ++k;
    }
    if (!is_number(in, k) || !glued(in, k)) return;
    power += in[k].raw;
    const std::string text = "(" + h.text + ")" + power;
    h.unit = unit_of(text);
    h.text = text;
    h.to = k + 1;
  }

  // The values start after an optional ":" or "=".
  bool values_follow(Header& h) const {
    size_t k = h.to;
    h.colon = is_mark(in, k, ":") || is_mark(in, k, "=");
    if (h.colon) ++k;
    if (!is_number(in, k)) return false;
    h.values = k;
    return true;
  }

  // How many values without a unit of their own stand from k on, apart by commas, "and"
  // or spaces: the values a header's unit belongs to.
  size_t unitless_values(size_t k) const {
    size_t count = 0;
    while (is_number(in, k) && !unit_after_value(in, k)) {
      ++count;
      size_t next = k + 1;
      if (is_mark(in, next, ",")) ++next;
      if (is_word(in, next, "and")) ++next;
      if (!is_number(in, next) || (next == k + 1 && !in[next].spaced)) break;
      k = next;
    }
    return count;
  }

  // "N_v/N", "Nv/N", "n_A/n": a part over its whole is a ratio's symbol, and the letter after
  // the slash is the whole, not a unit (N is no newton there). So is a quantity over its
  // reference value: "V/V0", "L/L_0".
  bool part_over_whole(size_t i) const {
    if (!is_kind(in, i + 2, TokenKind::Word) || !glued(in, i + 1) || !glued(in, i + 2)) return false;
    const std::string& part = in[i].raw;
    const std::string& whole = in[i + 2].raw;
    if (whole == part + "0" || whole == part + "_0") return true;
    return whole.size() == 1 && part.size() > 1 && part.size() <= 4 && part[0] == whole[0];
  }

  // "c/a = 1.62", "b/a: 1.2": one letter over another, glued, where the letter after the slash
  // is no unit the reader knows, is the ratio of two quantities written by their symbols. Its
  // value is a pure number of its own, not a value under a column's header.
  bool symbol_over_symbol(size_t i) const {
    if (!is_kind(in, i, TokenKind::Word) || !is_kind(in, i + 2, TokenKind::Word) || !glued(in, i + 1) ||
        !glued(in, i + 2))
      return false;
    auto letter = [](const std::string& w) {
      return w.size() == 1 && ((w[0] >= 'a' && w[0] <= 'z') || (w[0] >= 'A' && w[0] <= 'Z'));
    };
    if (!letter(in[i].raw) || !letter(in[i + 2].raw) || in[i].raw == in[i + 2].raw) return false;
    return !unit_after_number(in, i + 1);
  }

  // "σ(T):", "D(T)", "n(t)": a quantity as a function of temperature or time, glued to its
  // symbol, is no header over values in tesla or tonnes; the bracket says nothing more.
  bool function_of(size_t i) const {
    return is_kind(in, i, TokenKind::Word) && is_mark(in, i + 1, "(") && glued(in, i + 1) &&
           is_mark(in, i + 3, ")") && (in[i + 2].raw == "T" || in[i + 2].raw == "t");
  }

  // "Q 140 kJ/mol / T 900 K": the word ends the unit of a value before it; the slash after
  // that unit parts two values, and the symbol after it heads no column.
  bool ends_value_unit(size_t i) const {
    for (size_t j = i; j-- > 0 && i - j <= 6;) {
      if (!is_number(in, j)) continue;
      const std::optional<UnitReading> u = unit_after_value(in, j);
      return u && j + u->tokens_used >= i;
    }
    return false;
  }

  std::optional<Header> header_at(size_t i) const {
    if (!is_kind(in, i, TokenKind::Word)) return std::nullopt;
    const size_t k = i + 1;
    auto close_of = [&](size_t open, std::string_view closing) -> std::optional<size_t> {
      for (size_t q = open + 1; q < in.size() && q < open + 12; ++q) {
        if (is_mark(in, q, closing)) return q;
        if (in[q].kind == TokenKind::Group || is_mark(in, q, ",") || is_mark(in, q, ":")) return std::nullopt;
      }
      return std::nullopt;
    };
    std::optional<Header> h;
    if (function_of(i)) return std::nullopt;
    if (is_mark(in, k, "(")) {
      if (const std::optional<size_t> c = close_of(k, ")")) {
        h = unit_between(k, k, *c);
        if (h) with_power_after(*h);
      }
    } else if (is_kind(in, k, TokenKind::Group) && in[k].raw.starts_with("[") && !read_list_value(in[k].raw)) {
      const Tokens inner = tokenize(in[k].raw.substr(1, in[k].raw.size() - 2));
      const std::string text = joined(inner, 0, inner.size());
      if (std::optional<eng::Unit> u = unit_of(text); u || written_as_unit(text)) h = Header{k, k + 1, 0, text, u};
    } else if (is_mark(in, k, "/")) {
      // "d 0.2 nm / theta 30 deg / n=1", "Q 140 kJ/mol / T 900 K": a unit after its number,
      // then a slash set apart by spaces, closes that value; the slash only separates it
      // from the next.
      if (part_over_whole(i) || symbol_over_symbol(i) || (in[k].spaced && ends_value_unit(i))) return std::nullopt;
      if (i > 0 && is_number(in, i - 1) && in[k].spaced && k + 1 < in.size() && in[k + 1].spaced) return std::nullopt;
      if (is_mark(in, k + 1, "(")) {
        if (const std::optional<size_t> c = close_of(k + 1, ")")) h = unit_between(k, k + 1, *c);
      } else if ((is_kind(in, k + 1, TokenKind::Word) || is_mark(in, k + 1, "\u00B0")) &&
                 glued(in, k + 1) == glued(in, k)) {
        // "T/K 300 400", "Temperature/°C 25 75", "T / K: ...": the unit after the slash,
        // read as after a number.
        if (const std::optional<UnitReading> u = unit_after_number(in, k)) {
          h = Header{k, k + 1 + u->tokens_used, 0, u->unit_text, u->unit};
        } else if (is_kind(in, k + 1, TokenKind::Word)) {
          h = Header{k, k + 2, 0, in[k + 1].raw, std::nullopt};
        }
      }
    } else if (is_word(in, k, "in")) {
      for (size_t c = k + 2; c < in.size() && c < k + 10; ++c) {
        if (is_mark(in, c, ":")) {
          h = unit_between(k, k, c);
          if (h) h->to = c;  // the colon stays
          // "in order:": words after "in" are a unit only when written with a unit's marks.
          if (h && !h->unit && h->text.find_first_of("/^%\u00B0") == std::string::npos) h.reset();
          break;
        }
        if (in[c].spaced && c > k + 1) break;
      }
    }
    if (!h || !values_follow(*h)) return std::nullopt;
    // A header whose unit is not read stops the values that would take it: those after a
    // colon, or a column of two or more.
    if (!h->unit && (unitless_values(h->values) == 0 || (!h->colon && unitless_values(h->values) < 2)))
      return std::nullopt;
    return h;
  }

  // "D (cm2/s): 1e-10, 1e-9", "T (°F): 900": the values that would take an unread unit are
  // not placed, and the reply names the header.
  size_t stop_values(size_t i, const Header& h) {
    copy(i, h.values);
    refused.push_back("the unit of the header '" + text_of(in, i, h.to) +
                      "' could not be read, and the values under it are not placed");
    size_t k = h.values;
    while (is_number(in, k)) {
      const std::optional<UnitReading> own = unit_after_value(in, k);
      const size_t end = k + 1 + (own ? own->tokens_used : 0);
      out.push_back(own ? in[k] : unread_copy(in[k]));
      copy(k + 1, end);
      k = end;
      if (!to_next_value(k)) break;
    }
    return k;
  }

  // Past the separator after a value of a header's list (a comma, "and" or a space) to the
  // next value, copying the separator; false where the list ends.
  bool to_next_value(size_t& k) {
    size_t next = k;
    if (is_mark(in, next, ",")) ++next;
    if (is_word(in, next, "and")) ++next;
    if (!is_number(in, next) || (next == k && !in[next].spaced)) return false;
    copy(k, next);
    k = next;
    return true;
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      if (function_of(i)) {
        out.push_back(in[i]);
        i += 4;
        continue;
      }
      const std::optional<Header> h = header_at(i);
      if (!h) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      if (!h->unit) {
        i = stop_values(i, *h);
        continue;
      }
      copy(i, h->from);
      copy(h->to, h->values);
      // Two or more values without units of their own: one list in the header's unit.
      std::vector<Token> column;
      size_t after = h->values;
      for (size_t k = h->values; is_number(in, k) && !unit_after_value(in, k);) {
        column.push_back(in[k]);
        after = k + 1;
        size_t next = k + 1;
        if (is_mark(in, next, ",")) ++next;
        if (is_word(in, next, "and")) ++next;
        if (!is_number(in, next) || (next == k + 1 && !in[next].spaced)) break;
        k = next;
      }
      if (column.size() >= 2 && !(is_number(in, after) || unit_after_value(in, after - 1))) {
        out.push_back(group_of(column, in[h->values].spaced));
        const bool mark = h->text == "%" || h->text == "\u00B0";
        out.push_back(make(mark ? TokenKind::Mark : TokenKind::Word, h->text, !mark));
        i = after;
        continue;
      }
      size_t k = h->values;
      while (is_number(in, k)) {
        const size_t number_at = out.size();
        out.push_back(in[k]);
        const std::optional<UnitReading> own = unit_after_value(in, k);
        const size_t end = k + 1 + (own ? own->tokens_used : 0);
        if (!own) {
          const bool mark = h->text == "%" || h->text == "\u00B0";
          out.push_back(make(mark ? TokenKind::Mark : TokenKind::Word, h->text, !mark));
        } else {
          copy(k + 1, end);
          if (!(own->unit.dims == h->unit->dims)) {
            unread.push_back(text_of(in, k, end) + " under " + h->text);
            out[number_at].kind = TokenKind::Mark;
          }
        }
        k = end;
        if (!to_next_value(k)) break;
      }
      i = k;
    }
    return std::move(out);
  }
};

}  // namespace

Tokens read_header_units(const Tokens& in, Unread& unread, Unread& refused) {
  return HeaderPass{{in, {}, unread}, refused}.run();
}

}  // namespace zy::ask::forms
