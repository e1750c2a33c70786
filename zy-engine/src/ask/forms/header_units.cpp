#include "ask/forms/passes.h"

namespace zy::ask::forms {

namespace {

// The unit of a header over values: "Temperature (°C):", "Stress [GPa]:", "T/K",
// "Molar mass / (kg/mol):", "D in cm^2/s:". Its unit belongs to every value under it.
struct HeaderPass : Pass {
  struct Header {
    size_t from = 0, to = 0;  // the unit's tokens, brackets and slash included
    size_t values = 0;        // the first value
    std::string text;
    eng::Unit unit;
  };

  static std::string joined(const Tokens& t, size_t from, size_t to) {
    std::string s;
    for (size_t k = from; k < to; ++k) s += t[k].raw;
    return s;
  }

  std::optional<Header> unit_between(size_t from, size_t open, size_t close) const {
    if (close <= open + 1 || close - open > 12) return std::nullopt;
    Header h;
    h.from = from;
    h.to = close + 1;
    h.text = joined(in, open + 1, close);
    // "(a)", "(b)": the labels of a question's parts.
    if (h.text.size() == 1 && h.text[0] >= 'a' && h.text[0] <= 'h') return std::nullopt;
    std::optional<eng::Unit> u = unit_of(h.text);
    if (!u) return std::nullopt;
    h.unit = *u;
    return h;
  }

  // The values start after an optional ":" or "=".
  bool values_follow(Header& h) const {
    size_t k = h.to;
    if (is_mark(in, k, ":") || is_mark(in, k, "=")) ++k;
    if (!is_number(in, k)) return false;
    h.values = k;
    return true;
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
    if (is_mark(in, k, "(")) {
      if (const std::optional<size_t> c = close_of(k, ")")) h = unit_between(k, k, *c);
    } else if (is_kind(in, k, TokenKind::Group) && in[k].raw.starts_with("[") && !read_list_value(in[k].raw)) {
      const std::string inner = in[k].raw.substr(1, in[k].raw.size() - 2);
      if (std::optional<eng::Unit> u = unit_of(inner)) h = Header{k, k + 1, 0, inner, *u};
    } else if (is_mark(in, k, "/")) {
      if (is_mark(in, k + 1, "(")) {
        if (const std::optional<size_t> c = close_of(k + 1, ")")) h = unit_between(k, k + 1, *c);
      } else if (is_kind(in, k + 1, TokenKind::Word) && (glued(in, k + 1) == glued(in, k))) {
        // "T/K 300 400", "T / K: ...": the unit is the word after the slash.
        if (std::optional<eng::Unit> u = unit_of(in[k + 1].raw)) h = Header{k, k + 2, 0, in[k + 1].raw, *u};
      }
    } else if (is_word(in, k, "in")) {
      for (size_t c = k + 2; c < in.size() && c < k + 10; ++c) {
        if (is_mark(in, c, ":")) {
          h = unit_between(k, k, c);
          if (h) h->to = c;  // the colon stays
          break;
        }
        if (in[c].spaced && c > k + 1) break;
      }
    }
    if (!h || !values_follow(*h)) return std::nullopt;
    return h;
  }

  Tokens run() {
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
      const std::optional<Header> h = header_at(i);
      if (!h) {
        out.push_back(in[i]);
        ++i;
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
        out.push_back(in[k]);
        const std::optional<UnitReading> own = unit_after_value(in, k);
        const size_t end = k + 1 + (own ? own->tokens_used : 0);
        if (!own) {
          const bool mark = h->text == "%" || h->text == "\u00B0";
          out.push_back(make(mark ? TokenKind::Mark : TokenKind::Word, h->text, !mark));
        } else {
          copy(k + 1, end);
          if (!(own->unit.dims == h->unit.dims)) {
            unread.push_back(text_of(in, k, end) + " under " + h->text);
            out[out.size() - 1 - own->tokens_used].kind = TokenKind::Mark;
          }
        }
        k = end;
        // The next value of the list, apart by a comma, "and" or a space.
        size_t next = k;
        if (is_mark(in, next, ",")) ++next;
        if (is_word(in, next, "and")) ++next;
        if (!is_number(in, next) || (next == k && !in[next].spaced)) break;
        copy(k, next);
        k = next;
      }
      i = k;
    }
    return std::move(out);
  }
};

}  // namespace

Tokens read_header_units(const Tokens& in, std::vector<std::string>& unread) { return HeaderPass{{in, {}, unread}}.run(); }

}  // namespace zy::ask::forms
