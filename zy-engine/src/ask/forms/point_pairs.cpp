#include <array>

#include "ask/forms/passes.h"
#include "platform/unicode.h"

namespace zy::ask::forms {

namespace {

// One side of a point: the number's text and its unit's text ("" for none); for a point
// written as tokens, the unit's tokens too.
struct Side {
  std::string number;
  std::string unit;
  size_t unit_from = 0, unit_to = 0;  // in the pass's tokens; empty range inside a group
};

struct Point {
  std::array<Side, 2> sides;
  char opening = 0;
  size_t end = 0;
};

// Names of the two sides, as their words, and a unit a header writes for a side ("stress in MPa").
struct Names {
  std::array<std::vector<Token>, 2> words;
  std::array<Tokens, 2> units;
  size_t from = 0, to = 0;  // a header that is dropped once its names are written at the lists
  bool header = false;
};

constexpr size_t kLongestName = 3;
constexpr size_t kLongestSymbol = 3;

// "70 MPa" inside a bracket group: a number and what follows it, read as a unit.
std::optional<Side> side_of_text(std::string_view text) {
  const Tokens t = tokenize(text);
  if (t.empty() || t[0].kind != TokenKind::Number) return std::nullopt;
  Side side{t[0].raw, {}, 0, 0};
  if (t.size() == 1) return side;
  const std::optional<UnitReading> unit = unit_after_value(t, 0);
  if (!unit || unit->tokens_used + 1 != t.size()) return std::nullopt;
  side.unit = unit->unit_text;
  return side;
}

struct PointPass : Pass {
  // A point at k: a group "(0.001, 70)", "[0.005, 310 MPa]", or brackets written around two
  // values "(0.001, 70 MPa)".
  std::optional<Point> point_at(size_t k) const {
    if (k >= in.size()) return std::nullopt;
    const Token& t = in[k];
    if (t.kind == TokenKind::Group && (t.raw.starts_with("(") || t.raw.starts_with("["))) {
      const std::string_view inside = std::string_view(t.raw).substr(1, t.raw.size() - 2);
      const size_t comma = inside.find(',');
      if (comma == std::string_view::npos || inside.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
      const std::optional<Side> a = side_of_text(inside.substr(0, comma)), b = side_of_text(inside.substr(comma + 1));
      if (!a || !b) return std::nullopt;
      return Point{{*a, *b}, t.raw[0], k + 1};
    }
    if (!(is_mark(in, k, "(") || is_mark(in, k, "["))) return std::nullopt;
    const std::string_view closing = in[k].raw == "(" ? ")" : "]";
    Point point{{}, in[k].raw[0], 0};
    size_t q = k + 1;
    for (size_t s = 0; s < 2; ++s) {
      if (!is_number(in, q) || in_exponent(in, q)) return std::nullopt;
      const Item it = item_at(in, q);
      point.sides[s] = Side{in[q].raw, it.unit ? it.unit->unit_text : "", q + 1, it.end};
      q = it.end;
      if (s == 0 && !is_mark(in, q++, ",")) return std::nullopt;
    }
    if (!is_mark(in, q, closing)) return std::nullopt;
    point.end = q + 1;
    return point;
  }

  // The words of a name of one or a few words, [from, to); nothing for other tokens.
  std::optional<std::vector<Token>> name_of(size_t from, size_t to) const {
    if (to <= from || to - from > kLongestName) return std::nullopt;
    std::vector<Token> words;
    for (size_t k = from; k < to; ++k) {
      if (!is_kind(in, k, TokenKind::Word) || in[k].text == "and" || in[k].text == "in") return std::nullopt;
      words.push_back(in[k]);
    }
    return words;
  }

  // Only a symbol names a side ("T", "ε", "σy", "Nv"). A name in words ("temperatures") may
  // point to an input whose meaning only mentions it ("creep rates at those temperatures"),
  // and its list would go there.
  static bool names_by_symbols(const Names& names) {
    for (const std::vector<Token>& words : names.words)
      if (words.size() != 1 || !is_symbol(words[0])) return false;
    return true;
  }

  static bool is_symbol(const Token& t) {
    return t.kind == TokenKind::Word && uni::char_count(t.raw) <= kLongestSymbol && t.text != "and" && t.text != "in";
  }

  // A header over the points, "(strain, stress in MPa):", "(ε, σ) =", ending at
  // `end`.
  std::optional<Names> header_before(size_t end) const {
    size_t k = end;
    if (k > 0 && (is_mark(in, k - 1, ":") || is_mark(in, k - 1, "="))) --k;
    if (k == 0 || !is_mark(in, k - 1, ")")) return std::nullopt;
    size_t open = k - 1;
    while (open > 0 && !is_mark(in, open - 1, "(") && k - open < 12) --open;
    if (open == 0 || !is_mark(in, open - 1, "(")) return std::nullopt;
    size_t comma = open;
    while (comma < k - 1 && !is_mark(in, comma, ",")) ++comma;
    if (comma == k - 1) return std::nullopt;
    Names names;
    const std::array<std::pair<size_t, size_t>, 2> parts = {std::pair{open, comma}, std::pair{comma + 1, k - 1}};
    for (size_t s = 0; s < 2; ++s) {
      auto [from, to] = parts[s];
      // "stress in MPa": the unit of that side's values.
      for (size_t q = from; q < to; ++q)
        if (is_word(in, q, "in") && q > from) {
          if (!is_unit_text(text_of(in, q + 1, to))) return std::nullopt;
          for (size_t u = q + 1; u < to; ++u) names.units[s].push_back(in[u]);
          to = q;
          break;
        }
      std::optional<std::vector<Token>> name = name_of(from, to);
      if (!name) return std::nullopt;
      names.words[s] = std::move(*name);
    }
    names.from = open - 1;
    names.to = end;
    names.header = true;
    return names;
  }

  // "ε-σ pairs", "T/D pairs", "pairs of t and y" right before the points. "σ-ε" is the
  // name of the curve, written in that order whatever the order of its points: it names no
  // side.
  std::optional<Names> pair_words_before(size_t end) const {
    std::optional<Names> names = joined_names_before(end);
    if (names && names->words[0][0].raw == "\u03C3" && names->words[1][0].raw == "\u03B5") return std::nullopt;
    return names;
  }

  std::optional<Names> joined_names_before(size_t end) const {
    size_t k = end;
    if (k > 0 && (is_mark(in, k - 1, ":") || is_mark(in, k - 1, "="))) --k;
    if (k >= 5 && is_word(in, k - 5, "pairs") && is_word(in, k - 4, "of") && is_word(in, k - 2, "and") &&
        is_symbol(in[k - 3]) && is_symbol(in[k - 1])) {
      Names names;
      names.words = {std::vector<Token>{in[k - 3]}, std::vector<Token>{in[k - 1]}};
      return names;
    }
    if (k == 0 || !is_word(in, k - 1, "pairs")) return std::nullopt;
    // The two names joined by a dash or a slash, in one word or as words and a mark.
    if (k >= 4 && is_symbol(in[k - 4]) && is_symbol(in[k - 2]) &&
        (is_mark(in, k - 3, "-") || is_mark(in, k - 3, "\u2013") || is_mark(in, k - 3, "/"))) {
      Names names;
      names.words = {std::vector<Token>{in[k - 4]}, std::vector<Token>{in[k - 2]}};
      return names;
    }
    if (k >= 2 && is_kind(in, k - 2, TokenKind::Word)) {
      const std::string& raw = in[k - 2].raw;
      for (std::string_view dash : {"-", "\u2013", "/"}) {
        const size_t at = raw.find(dash);
        if (at == std::string::npos || at == 0 || at + dash.size() >= raw.size()) continue;
        if (raw.find(dash, at + dash.size()) != std::string::npos) return std::nullopt;
        Names names;
        names.words = {std::vector<Token>{make(TokenKind::Word, raw.substr(0, at), true)},
                       std::vector<Token>{make(TokenKind::Word, raw.substr(at + dash.size()), true)}};
        if (!is_symbol(names.words[0][0]) || !is_symbol(names.words[1][0])) return std::nullopt;
        return names;
      }
    }
    return std::nullopt;
  }

  // A zero needs no unit: "(0, 0), (0.001, 205 MPa)" writes the origin bare.
  static bool bare_zero(const Side& side) {
    return side.unit.empty() && side.number.find_first_not_of("0.") == std::string::npos;
  }

  // The side's unit as its points write it: the first that writes one.
  static const Side& head_side(const std::vector<Point>& points, size_t s) {
    for (const Point& p : points)
      if (!p.sides[s].unit.empty()) return p.sides[s];
    return points[0].sides[s];
  }

  static bool one_unit_per_side(const std::vector<Point>& points, size_t s) {
    const std::string& unit = head_side(points, s).unit;
    for (const Point& p : points)
      if (p.sides[s].unit != unit && !bare_zero(p.sides[s])) return false;
    return true;
  }

  // Whether the units tell the two sides apart: at least one side in a unit of a kind the
  // other's is not.
  static bool units_decide(const std::string& a, const std::string& b) {
    if (a.empty() && b.empty()) return false;
    if (a.empty() || b.empty()) return true;
    const std::optional<eng::Unit> ua = unit_of(a), ub = unit_of(b);
    return ua && ub && !(ua->dims == ub->dims);
  }

  void write_side(const std::vector<Point>& points, size_t s, const Names* names, bool named) {
    if (named) {
      for (const Token& w : names->words[s]) out.push_back(w);
      out.back().spaced = true;
      out.push_back(make(TokenKind::Mark, "=", true));
    }
    std::vector<Token> numbers;
    for (const Point& p : points) numbers.push_back(make(TokenKind::Number, p.sides[s].number, true));
    out.push_back(group_of(numbers, true));
    const Side& head = head_side(points, s);
    if (!head.unit.empty()) {
      if (head.unit_to > head.unit_from) {
        copy(head.unit_from, head.unit_to);
      } else {
        out.push_back(make(TokenKind::Word, head.unit, true));
      }
    } else if (names && !names->units[s].empty()) {
      out.push_back(make(TokenKind::Word, text_of(names->units[s], 0, names->units[s].size()), true));
    }
  }

  Tokens run() {
    out.reserve(in.size());  // about as many tokens come out as go in
    for (size_t i = 0; i < in.size();) {
      std::vector<Point> points;
      for (size_t k = i;;) {
        const std::optional<Point> p = point_at(k);
        if (!p || (!points.empty() && p->opening != points[0].opening)) break;
        points.push_back(*p);
        const std::optional<size_t> next = separator_at(in, p->end, true);
        k = next ? *next : p->end;
      }
      bool units_ok = points.size() >= 2 && one_unit_per_side(points, 0) && one_unit_per_side(points, 1);
      std::optional<Names> names;
      std::array<std::string, 2> units;
      if (units_ok) {
        names = header_before(i);
        if (!names) names = pair_words_before(i);
        for (size_t s = 0; s < 2; ++s) {
          units[s] = head_side(points, s).unit;
          if (!names || names->units[s].empty()) continue;
          // A header's unit for a side whose values write their own is a second unit.
          if (!units[s].empty()) units_ok = false;
          units[s] = text_of(names->units[s], 0, names->units[s].size());
        }
      }
      // Units decide where they can: a value in MPa is a stress whatever the names say, and
      // names are read only where no side has a unit.
      const bool by_units = units_ok && units_decide(units[0], units[1]);
      const bool by_names = units_ok && names && names_by_symbols(*names) && units[0].empty() && units[1].empty();
      // Points whose sides change unit from one to the next are still points: none of
      // their numbers is a value of its own ("205 MPa" of a point is no modulus).
      if (points.size() >= 2 && !(one_unit_per_side(points, 0) && one_unit_per_side(points, 1))) {
        unread.push_back(text_of(in, i, points.back().end));
        for (size_t k = i; k < points.back().end; ++k) out.push_back(unread_copy(in[k]));
        i = points.back().end;
        continue;
      }
      if (!by_units && !by_names) {
        out.push_back(in[i]);
        ++i;
        continue;
      }
      if (names && names->header) out.resize(out.size() - (names->to - names->from));
      write_side(points, 0, names ? &*names : nullptr, by_names);
      out.push_back(make(TokenKind::Mark, ",", false));
      write_side(points, 1, names ? &*names : nullptr, by_names);
      i = points.back().end;
    }
    return std::move(out);
  }
};

}  // namespace

Tokens split_point_pairs(const Tokens& in, Unread& unread) { return PointPass{{in, {}, unread}}.run(); }

}  // namespace zy::ask::forms
