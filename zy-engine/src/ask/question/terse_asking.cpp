#include "ask/question/terse_asking.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "ask/forms/passes.h"
#include "ask/words/tokens.h"

namespace zy::ask {

namespace {

bool mark(const Token& t, std::string_view raw) { return t.kind == TokenKind::Mark && t.raw == raw; }

bool separator(const Token& t) { return mark(t, ",") || mark(t, ";") || mark(t, ":") || mark(t, "."); }

// "σ_y", "d211", "ΔG", "Q_v", "CN", "k": a symbol is short, or carries a capital, a digit,
// an underscore or a letter outside ASCII; "density" and "pearlite" are words.
bool symbol_word(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  if (t.raw.size() <= 3) return true;
  return std::any_of(t.raw.begin(), t.raw.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || c == '_' || std::isdigit(u) || std::isupper(u);
  });
}

// The end of the symbol written from tokens[i] ("%EL", "|b|", "ΔL/L0", "r*", "σ(t)",
// "LD_[110]", "t_0.5"), its pieces glued together; i where none starts there.
size_t symbol_end(const std::vector<Token>& tokens, size_t i) {
  const size_t n = tokens.size();
  size_t k = i;
  const bool bars = k < n && mark(tokens[k], "|");
  if (k < n && (bars || mark(tokens[k], "%")) && k + 1 < n && !tokens[k + 1].spaced) ++k;
  if (k >= n || !symbol_word(tokens[k])) return i;
  ++k;
  while (k < n && !tokens[k].spaced) {
    const Token& t = tokens[k];
    if (mark(t, "/") && k + 1 < n && !tokens[k + 1].spaced && tokens[k + 1].kind == TokenKind::Word) {
      k += 2;
    } else if (mark(t, "*") || (bars && mark(t, "|")) || t.kind == TokenKind::Group) {
      ++k;
    } else if (t.kind == TokenKind::Number && !t.raw.empty() && t.raw[0] == '.' && std::isdigit(static_cast<unsigned char>(tokens[k - 1].raw.back()))) {
      ++k;  // "t_0.5": the digits of a subscript
    } else if (mark(t, "(") && k + 2 < n && tokens[k + 1].kind == TokenKind::Word && mark(tokens[k + 2], ")")) {
      k += 3;  // "σ(t)": the symbol as a function of its variable
    } else {
      break;
    }
  }
  return k;
}

// The first token of an arrow that ends at tokens[i] ("→", "⇒", "=>", "->"), or i + 1 where
// none does.
size_t arrow_start(const std::vector<Token>& tokens, size_t i) {
  if (mark(tokens[i], "\u2192") || mark(tokens[i], "\u21D2")) return i;
  if (i > 0 && mark(tokens[i], ">") && !tokens[i].spaced && (mark(tokens[i - 1], "-") || mark(tokens[i - 1], "=")))
    return i - 1;
  return i + 1;
}

bool asking_verb(const Token& t) {
  static constexpr std::string_view kVerbs[] = {"find", "calc", "calculate", "compute", "determine", "evaluate", "get"};
  return t.kind == TokenKind::Word && std::find(std::begin(kVerbs), std::end(kVerbs), t.text) != std::end(kVerbs);
}

std::string trimmed(std::string_view text) {
  auto strip = [](char c) { return c == ' ' || c == ',' || c == ';' || c == ':' || c == '.' || c == '\t'; };
  size_t s = 0, e = text.size();
  while (s < e && strip(text[s])) ++s;
  while (e > s && strip(text[e - 1])) --e;
  return std::string(text.substr(s, e - s));
}

}  // namespace

std::string asked_symbol_arrowed(std::string_view question) {
  const std::vector<Token> tokens = tokenize(question);
  const size_t n = tokens.size();
  // [cut_from, cut_to) of the tokens is the asking, [s, e) the symbol within it.
  size_t cut_from = n, cut_to = n, s = n, e = n;
  for (size_t i = 0; i < n && s == n; ++i) {
    const size_t end = symbol_end(tokens, i);
    if (end == i) continue;
    // Opening the question or a part of it, or after an arrow or an asking verb.
    size_t from = i;
    if (i > 0) {
      const size_t arrow = arrow_start(tokens, i - 1);
      if (arrow < i) from = arrow;
      else if (asking_verb(tokens[i - 1]) && (i == 1 || separator(tokens[i - 2]))) from = i - 1;
      else if (!separator(tokens[i - 1])) continue;
    }
    size_t to = end;
    if (to < n && mark(tokens[to], "=") && to + 1 < n && mark(tokens[to + 1], "?")) to += 2;
    else if (to < n && mark(tokens[to], "?")) to += 1;
    else if (from < i && asking_verb(tokens[from]) && (to == n || separator(tokens[to]) || mark(tokens[to], "?"))) to += to < n ? 1 : 0;
    else continue;
    cut_from = from, cut_to = to, s = i, e = end;
  }
  if (s == n) return {};
  const size_t before_end = cut_from > 0 ? tokens[cut_from - 1].to : 0;
  std::string rest = trimmed(question.substr(0, before_end));
  std::string after = cut_to < n ? trimmed(question.substr(tokens[cut_to].from)) : std::string();
  // "N_v/N = ? for Q_v = 1.08 eV, ...": the values the asked symbol is wanted for.
  for (std::string_view opener : {"for ", "given ", "Given ", "with "})
    if (after.starts_with(opener)) after = trimmed(std::string_view(after).substr(opener.size()));
  if (!after.empty()) rest = rest.empty() ? after : rest + ", " + after;
  const bool states_a_number = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == TokenKind::Number; });
  if (rest.empty() || !states_a_number) return {};
  return rest + " \u2192 " + std::string(question.substr(tokens[s].from, tokens[e - 1].to - tokens[s].from));
}

namespace {

// The number a value is written as from tokens[at]: "8.314", "6.022 × 10^23", "6.626x10^-34",
// "6.022*10**23"; the token after it in `end`.
double written_number(const std::vector<Token>& tokens, size_t at, size_t& end) {
  end = at + 1;
  const double value = tokens[at].value;
  const size_t n = tokens.size();
  size_t k = at + 1;
  if (k < n && tokens[k].kind == TokenKind::Word && (tokens[k].raw == "x10" || tokens[k].raw == "X10")) {
    k += 1;  // "6.626x10^-34": the times glued to the ten
  } else {
    const bool times = k < n && (mark(tokens[k], "*") || (tokens[k].kind == TokenKind::Word && tokens[k].text == "x"));
    if (!times || k + 1 >= n || tokens[k + 1].kind != TokenKind::Number || tokens[k + 1].value != 10.0) return value;
    k += 2;
  }
  if (k + 1 < n && mark(tokens[k], "*") && mark(tokens[k + 1], "*")) k += 2;
  else if (k < n && mark(tokens[k], "^")) k += 1;
  else return value;
  double sign = 1.0;
  if (k < n && (mark(tokens[k], "-") || mark(tokens[k], "\u2212") || mark(tokens[k], "+"))) sign = mark(tokens[k++], "+") ? 1.0 : -1.0;
  if (k >= n || tokens[k].kind != TokenKind::Number) return value;
  end = k + 1;
  return value * std::pow(10.0, sign * tokens[k].value);
}

bool written_constant(const json::Value& record, const std::string& symbol, double number) {
  const json::Value* symbols = record.find("symbols");
  const json::Value* numbers = record.find("numbers");
  if (!symbols || !numbers) return false;
  const bool named = std::any_of(symbols->items().begin(), symbols->items().end(),
                                 [&](const json::Value& s) { return s.is_string() && s.text() == symbol; });
  if (!named) return false;
  return std::any_of(numbers->items().begin(), numbers->items().end(), [&](const json::Value& c) {
    return c.is_number() && std::fabs(number - c.as_double()) <= 0.01 * std::fabs(c.as_double());
  });
}

}  // namespace

std::string without_stated_constants(std::string_view question, const json::Value& terms) {
  const json::Value* constants = terms.is_object() ? terms.find("stated_constants") : nullptr;
  const json::Value* records = constants ? constants->find("records") : nullptr;
  if (!records || records->items().empty()) return {};
  // Superscripts read as powers ("2.44 × 10⁻⁸", "K²"); the question is cut only at tokens of its own.
  const std::vector<Token> tokens = forms::fold_superscripts(tokenize(question));
  const size_t n = tokens.size();
  std::string out;
  size_t kept_from = 0;  // the byte the text still to keep starts at
  bool dropped = false;
  for (size_t i = 0; i + 2 < n; ++i) {
    // "R = 8.314 J/mol K" opening the question or a part of it, up to the next part.
    if (tokens[i].kind != TokenKind::Word || !(mark(tokens[i + 1], "=") || mark(tokens[i + 1], ":")) ||
        tokens[i + 2].kind != TokenKind::Number)
      continue;
    if (i > 0 && !separator(tokens[i - 1]) && arrow_start(tokens, i - 1) == i) continue;
    size_t end = 0;
    const double number = written_number(tokens, i + 2, end);
    const bool constant = std::any_of(records->items().begin(), records->items().end(),
                                      [&](const json::Value& r) { return written_constant(r, tokens[i].raw, number); });
    if (!constant) continue;
    // The digits of a power in its unit ("W Ω/K^2", "K^-2", "K²") are the unit's, not a next value.
    auto power_of_unit = [&](size_t k) {
      if (k > end && mark(tokens[k - 1], "^")) return true;
      return k > end + 1 && (mark(tokens[k - 1], "-") || mark(tokens[k - 1], "\u2212")) && mark(tokens[k - 2], "^");
    };
    size_t stop = end;
    while (stop < n && !separator(tokens[stop]) && !mark(tokens[stop], "?") && arrow_start(tokens, stop) > stop &&
           (tokens[stop].kind != TokenKind::Number || power_of_unit(stop)))
      ++stop;
    // Its unit may end in a separator of its own ("J/mol.K"): a part ends where a value's
    // symbol or the asking starts, so only a separator before a word with "=" or at the end counts.
    if (stop < n && tokens[stop].kind == TokenKind::Number) continue;
    out += question.substr(kept_from, tokens[i].from - kept_from);
    if (stop < n && separator(tokens[stop])) ++stop;
    kept_from = stop < n ? tokens[stop].from : question.size();
    dropped = true;
    i = stop > 0 ? stop - 1 : 0;
  }
  if (!dropped) return {};
  out += question.substr(kept_from);
  return trimmed(out);
}

}  // namespace zy::ask
