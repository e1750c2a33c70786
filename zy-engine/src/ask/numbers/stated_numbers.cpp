#include "ask/numbers/stated_numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>
#include <unordered_map>

#include "ask/numbers/input_json.h"
#include "num/number_text.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

bool is_stop_symbol(std::string_view raw) {
  if (raw.empty()) return false;
  size_t pos = 0;
  const char32_t c = uni::decode(raw, pos);
  if (pos != raw.size()) return false;
  for (char32_t s : std::u32string_view(U"/^*()°%-"))
    if (c == s) return true;
  return false;
}

std::string_view trim_white_space(std::string_view s) {
  auto first_is_space = [&](size_t& len) {
    size_t pos = 0;
    const char32_t c = uni::decode(s, pos);
    len = pos;
    return uni::is_white_space(c);
  };
  size_t len = 0;
  while (!s.empty() && first_is_space(len)) s.remove_prefix(len);
  while (!s.empty()) {
    size_t start = s.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    size_t pos = start;
    const char32_t c = uni::decode(s, pos);
    if (pos != s.size() || !uni::is_white_space(c)) break;
    s.remove_suffix(s.size() - start);
  }
  return s;
}

bool is_item_char(char32_t c) {
  return uni::is_ascii_digit(c) || c == U'+' || c == U'-' || c == U'.' || c == U'e' || c == U'E';
}

// [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?, the whole text.
bool is_decimal_literal(std::string_view s) {
  size_t i = 0;
  auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (digit(i)) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (digit(i)) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (digit(i)) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == s.size();
}

void skip_white_space(const std::u32string& chars, size_t& position) {
  while (position < chars.size() && uni::is_white_space(chars[position])) ++position;
}

}  // namespace

bool numbers_agree(double x, double y, double tolerance) {
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  return std::fabs(x - y) <= std::max({std::fabs(x), std::fabs(y), 1e-300}) * tolerance;
}

namespace {

// "cm3", "m2": a length with its power written after it, as "cm^3", "m^2"; any other word
// as it is ("C2" is a name, never coulombs squared).
std::string unit_power_suffix(const std::string& raw) {
  if (raw.size() < 2 || (raw.back() != '2' && raw.back() != '3')) return raw;
  const std::string name = raw.substr(0, raw.size() - 1);
  if (name.back() >= '0' && name.back() <= '9') return raw;
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(name);
  if (!unit.ok() || !(unit->dims == eng::Dimensions::of(0, 1, 0))) return raw;
  return name + "^" + raw.back();
}

// The unit a text writes, worked out once per thread and text: every reading of a question
// looks for the unit after each of its numbers. Emptied should a caller bring many texts.
std::optional<eng::Unit> unit_of_text(const std::string& text) {
  thread_local ThreadMemo<std::optional<eng::Unit>, 4096, false, true> memo;
  return memo.get(text, [&] {
    eng::MessageOr<eng::Unit> unit = eng::parse_unit(text);
    return unit.ok() ? std::optional<eng::Unit>(*unit) : std::nullopt;
  });
}

// The longest accepted unit among the glued tokens from tokens[at + first] on (at most
// seven after `at`), its text begun with `text`.
bool is_product_mark(std::string_view mark) { return mark == "*" || mark == "\u00B7" || mark == "\u22C5"; }

std::optional<UnitReading> longest_unit(const std::vector<Token>& tokens, size_t at, size_t first, std::string text) {
  std::optional<UnitReading> best;
  bool root = false;  // "MPa√m": the square root of the factor after it
  // "(Ω·m)^-1", "(ohm m)^-1": a bracketed product and its power take a few tokens more,
  // and inside the bracket a space multiplies as the dot does.
  // So does a bracket under a slash: "W/(m K)", "kg/(m^2 s)".
  const bool bracketed = at + first < tokens.size() && tokens[at + first].kind == TokenKind::Mark &&
                         tokens[at + first].raw == "(";
  size_t periods = 0;  // abbreviations' periods passed over, which lengthen no unit
  for (size_t k = first;; ++k) {
    const bool opened = text.find('(') != std::string::npos;
    if (k > (bracketed || opened ? 9u : 7u) + periods || at + k >= tokens.size()) break;
    const Token& t = tokens[at + k];
    // "in.-lbf/in.³", "psi√in.": US texts end an abbreviated unit with a period; it is the
    // abbreviation's only where the unit goes on glued after it.
    if (t.kind == TokenKind::Mark && t.raw == "." && !t.spaced && k > first && tokens[at + k - 1].kind == TokenKind::Word &&
        at + k + 1 < tokens.size() && !tokens[at + k + 1].spaced && tokens[at + k + 1].kind == TokenKind::Mark &&
        (tokens[at + k + 1].raw == "-" || tokens[at + k + 1].raw == "/" || tokens[at + k + 1].raw == "\u00B2" ||
         tokens[at + k + 1].raw == "\u00B3" || tokens[at + k + 1].raw == "^" || is_product_mark(tokens[at + k + 1].raw))) {
      ++periods;
      const std::string& after = tokens[at + k + 1].raw;
      if (after != "\u00B2" && after != "\u00B3") continue;
      // "in.³": the power glued after the period is the unit's.
      text += after;
      ++k;
      ++periods;
      if (std::optional<eng::Unit> unit = unit_of_text(text)) best = UnitReading{text, k, *unit};
      continue;
    }
    const bool inside = opened && text.find(')') == std::string::npos;
    if (k >= 2 && t.spaced) {
      // "W/m K", "J/kg K": the kelvin printed apart after a slash is under it, as in "W/m·K".
      const bool kelvin_under = !opened && t.kind == TokenKind::Word && t.raw == "K" && !text.empty() &&
                                std::isalpha(static_cast<unsigned char>(text.back())) &&
                                std::count(text.begin(), text.end(), '/') == 1 && unit_of_text(text + "/K").has_value();
      if (kelvin_under) {
        text += "/K";
        if (std::optional<eng::Unit> unit = unit_of_text(text)) best = UnitReading{text, k, *unit};
        break;
      }
      if (!inside || t.kind != TokenKind::Word || text.empty() || text.back() == '(') break;
      text += '*';
    }
    if (t.kind == TokenKind::Group) break;
    if (t.kind == TokenKind::Number && k == 1) break;
    if (t.kind == TokenKind::Mark && t.raw == "\u221A" && k >= 2 && !root) {
      root = true;
      continue;
    }
    if (t.kind == TokenKind::Mark && inside && t.raw == "." && !text.empty() && text.back() != '(') {
      text += '*';  // "(Ω.m)^-1": a period between units inside the bracket is the product's dot
      continue;
    }
    if (t.kind == TokenKind::Mark) {
      if (!is_stop_symbol(t.raw)) break;
      // "(°C)^-1": a bracket opens a unit only when a power follows it.
      if (k == 1 && t.raw != "%" && t.raw != "°" && t.raw != "(") break;
    }
    if (root) {
      if (t.kind != TokenKind::Word) break;
      // "MPa·√m": the dot before the root has already put the product's star.
      if (text.back() != '*') text += '*';
      text += t.raw + "^0.5";
      root = false;
    } else if (t.kind == TokenKind::Mark && is_product_mark(t.raw) && !opened && text.find('/') != std::string::npos) {
      // "W/m·K", "J/mol·K", "kg/m²·s": as textbooks write them, every unit joined by the
      // dot after the slash is under it.
      text += '/';
    } else {
      std::string piece = unit_piece(t);
      // "W/m-K": a hyphenated product under the slash, likewise.
      if (t.kind == TokenKind::Word && !opened && text.find('/') != std::string::npos && piece != t.raw)
        std::replace(piece.begin(), piece.end(), '*', '/');
      text += piece;
    }
    const char last = text.back();
    if (last == '(' || last == '*' || last == '-' || last == '/' || last == '^') continue;
    if (text.starts_with('(') && text.find(")^") == std::string::npos) continue;
    if (std::optional<eng::Unit> unit = unit_of_text(text)) best = UnitReading{text, k, *unit};
  }
  return best;
}

// "/s", "/°F": a slash glued to a unit's word, or to a degree sign and its scale.
bool glued_slash_at(const std::vector<Token>& tokens, size_t at) {
  if (at + 1 >= tokens.size() || tokens[at].raw != "/" || tokens[at + 1].spaced) return false;
  if (tokens[at + 1].kind == TokenKind::Word) return true;
  // "1/(ohm m)": a bracketed product under the slash.
  if (tokens[at + 1].raw == "(")
    return at + 2 < tokens.size() && !tokens[at + 2].spaced && tokens[at + 2].kind == TokenKind::Word;
  return tokens[at + 1].raw == "\u00B0" && at + 2 < tokens.size() && !tokens[at + 2].spaced &&
         tokens[at + 2].kind == TokenKind::Word;
}

}  // namespace

InchOrWord inch_or_word(const std::vector<Token>& tokens, size_t at) {
  // A measure the inch gives ("2 in long", "0.5 in in diameter", "2 in by 3 in", "0.02 in
  // below the surface").
  static constexpr std::string_view kMeasured[] = {"long", "thick", "wide",  "high",  "tall", "deep",    "across",
                                                   "apart", "in",   "by",    "x",     "below", "beneath"};
  // What a length may be "in", so that a number with its unit left out reads as well.
  static constexpr std::string_view kDimension[] = {"diameter", "dia", "radius", "length", "width", "thickness",
                                                    "height", "depth", "size", "span", "circumference", "gauge"};
  static constexpr std::string_view kEnds[] = {".", ",", ";", ":", "?", "!", ")", "]"};
  const size_t word = at + 1;
  if (word >= tokens.size() || !tokens[word].spaced) return InchOrWord::Inch;
  // "0.03 in. if ...": written with its abbreviation's period, the inch whatever follows.
  if (tokens[word].text == "in.") return InchOrWord::Inch;
  const size_t next = word + 1;
  if (next >= tokens.size()) return InchOrWord::Inch;
  const Token& t = tokens[next];
  auto among = [&](std::span<const std::string_view> words) {
    return std::find(words.begin(), words.end(), t.text) != words.end();
  };
  if (t.kind == TokenKind::Mark) return among(kEnds) ? InchOrWord::Inch : InchOrWord::Word;
  if (t.kind != TokenKind::Word) return InchOrWord::Word;
  if (among(kMeasured)) return InchOrWord::Inch;
  // "1.26e-08 in and 0.5211 nm", "2 in per second", "2.00 in before testing", "2.4 in under
  // load": a preposition has an object, and neither a conjunction, "per", nor a word that
  // opens a clause or a phrase of its own is one.
  static constexpr std::string_view kJoins[] = {"and",   "or",    "per",   "before", "after", "when",
                                                "while", "under", "during", "until", "if",    "but"};
  if (among(kJoins)) return InchOrWord::Inch;
  // "a 100 in steel bar": after an article the number sizes the thing named next, as "a 2 m
  // rod" does; the preposition would leave "a 100" nothing to count ("a 1 in 1000 chance"
  // counts a number, read above).
  static constexpr std::string_view kFunction[] = {"and", "or", "of", "with", "at", "for", "is", "was", "are",
                                                   "the", "a", "an", "which", "this", "that", "these", "those",
                                                   "its", "their", "his", "her", "our", "my", "your", "total", "all",
                                                   "each", "every", "order", "terms", "turn", "fact", "general"};
  if (at > 0 && tokens[at - 1].kind == TokenKind::Word && (tokens[at - 1].text == "a" || tokens[at - 1].text == "an") &&
      std::find(std::begin(kFunction), std::end(kFunction), t.text) == std::end(kFunction))
    return InchOrWord::Inch;
  if (!among(kDimension)) return InchOrWord::Word;
  // "0.15 in size ranges": a noun after the dimension's word makes it a compound the
  // number is in, no measure of it; "2 in diameter and ..." still may be the inch.
  static constexpr std::string_view kCloses[] = {"and", "or", "of", "with", "at", "for", "is", "was", "are",
                                                 "the", "a", "an", "by", "x", "to", "from", "on", "that"};
  const size_t after = next + 1;
  if (after < tokens.size() && tokens[after].kind == TokenKind::Word &&
      std::find(std::begin(kCloses), std::end(kCloses), tokens[after].text) == std::end(kCloses))
    return InchOrWord::Word;
  return InchOrWord::Either;
}

bool number_in_range(std::string_view raw, double value) {
  if (std::isinf(value)) return false;
  if (value != 0.0) return true;
  for (char c : raw) {
    if (c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

bool list_in_range(const json::Value& list) {
  if (list.is_number()) return number_in_range(list.text(), list.as_double());
  for (const json::Value& item : list.items())
    if (!list_in_range(item)) return false;
  return true;
}

namespace {

// "C", "Si", "Cl": written as an element's symbol is.
bool written_as_element(std::string_view s) {
  if (s.empty() || s.size() > 2 || s[0] < 'A' || s[0] > 'Z') return false;
  return s.size() == 1 || (s[1] >= 'a' && s[1] <= 'z');
}

}  // namespace

std::string unit_piece(const Token& t) {
  if (t.kind != TokenKind::Word) return t.raw;
  // "Ω-m", "N-m", "kW-h": textbooks hyphenate a product of two units. A mole after the
  // hyphen ("kg-mol", "lb-mol") names a larger mole, never a product, and two element
  // symbols ("C-C", "C-H") name a bond: both stay words.
  if (const size_t hyphen = t.raw.find('-'); hyphen != std::string::npos && hyphen > 0 &&
                                             t.raw.find('-', hyphen + 1) == std::string::npos) {
    const std::string left = t.raw.substr(0, hyphen);
    const std::string right = t.raw.substr(hyphen + 1);
    if (!right.empty() && !uni::is_ascii_digit(right[0]) && right != "mol" &&
        !(written_as_element(left) && written_as_element(right)) && eng::parse_unit(left).ok() &&
        eng::parse_unit(right).ok())
      return left + "*" + right;
  }
  return unit_power_suffix(t.raw);
}

namespace {

// "T 900 C", "annealed at 650 C": a lone capital C typed after a temperature is degrees
// Celsius, never coulombs, which no question of the field states that way. A carbon content
// ("a 0.8 C steel") is a few percent at most, and a charge ("1.6e-19 C") is far below a
// degree; a C glued to more ("C-C", "C2") names a bond or a symbol.
bool celsius_typed_as_c(const std::vector<Token>& tokens, size_t at, const UnitReading& unit) {
  if (unit.unit_text != "C" || unit.tokens_used != 1 || at + 1 >= tokens.size() || !tokens[at + 1].spaced) return false;
  const size_t next = at + 2;
  if (next < tokens.size() && !tokens[next].spaced && tokens[next].kind != TokenKind::Mark) return false;
  if (next < tokens.size() && !tokens[next].spaced &&
      (tokens[next].raw == "-" || tokens[next].raw == "\u2013" || tokens[next].raw == "\u2014"))
    return false;
  const double x = tokens[at].value;
  return std::isfinite(x) && std::fabs(x) >= 10.0 && std::fabs(x) <= 5000.0;
}

}  // namespace

std::optional<UnitReading> unit_after_number(const std::vector<Token>& tokens, size_t at) {
  std::optional<UnitReading> unit = longest_unit(tokens, at, 1, "");
  if (unit && unit->unit_text == "in" && inch_or_word(tokens, at) != InchOrWord::Inch) return std::nullopt;
  if (unit && celsius_typed_as_c(tokens, at, *unit)) {
    const std::optional<eng::Unit> celsius = unit_of_text("\u00B0C");
    if (celsius) {
      unit->unit_text = "\u00B0C";
      unit->unit = *celsius;
    }
  }
  // "stress=[70,140] T=[1000,1100]": a word that a value is assigned to is the next
  // symbol, not the unit of the value before it; "300 MPa = 0.3 GPa" keeps its unit.
  if (unit) {
    const size_t k = at + unit->tokens_used + 1;
    if (k < tokens.size() && tokens[k].kind == TokenKind::Mark && tokens[k].raw == "=" &&
        (!tokens[k].spaced || (k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Group)))
      return std::nullopt;
  }
  return unit;
}

StatedUnits stated_units(const std::vector<Token>& tokens) {
  StatedUnits out;
  out.in_unit.assign(tokens.size(), 0);
  for (size_t at = 0; at < tokens.size(); ++at) {
    if (tokens[at].kind != TokenKind::Number) continue;
    ++out.count;
    std::optional<UnitReading> unit = unit_after_number(tokens, at);
    const bool unit_of_list = !unit;
    // "0.38 and 0.18 m²/V·s", "μe = 0.38 and μh = 0.18 m²/V·s": values listed, each
    // maybe given to its symbol, share the unit written after the last.
    for (size_t k = at; !unit && k + 2 < tokens.size();) {
      const Token& link = tokens[k + 1];
      if (!(link.raw == "," || (link.kind == TokenKind::Word && link.text == "and"))) break;
      size_t next = k + 2;
      if (tokens[next].kind == TokenKind::Word && next + 2 < tokens.size() && tokens[next + 1].raw == "=") next += 2;
      if (tokens[next].kind != TokenKind::Number) break;
      unit = unit_after_number(tokens, next);
      k = next;
    }
    if (!unit) continue;
    out.dims.push_back(unit->unit.dims);
    if (unit_of_list) continue;
    for (size_t k = at + 1; k <= at + unit->tokens_used && k < tokens.size(); ++k) out.in_unit[k] = 1;
    at += unit->tokens_used;
  }
  return out;
}

std::optional<UnitReading> unit_after_value(const std::vector<Token>& tokens, size_t at) {
  if (std::optional<UnitReading> unit = unit_after_number(tokens, at)) {
    // "m=12 V/V0=2": the V of a quantity over its reference value is no volt.
    const size_t k = at + unit->tokens_used;
    if (unit->tokens_used == 1 && k + 2 < tokens.size() && tokens[k + 1].raw == "/" && !tokens[k + 1].spaced &&
        !tokens[k + 2].spaced && tokens[k + 2].kind == TokenKind::Word &&
        (tokens[k + 2].raw == tokens[k].raw + "0" || tokens[k + 2].raw == tokens[k].raw + "_0"))
      return std::nullopt;
    return unit;
  }
  // A reciprocal unit, "1/h" or a glued "/s": the rate 3.6e-5 1/h. Its 1 is no number of
  // the question, and a dimensionless reading ("3 1/2") is no unit at all.
  const bool with_one = at + 1 < tokens.size() && tokens[at + 1].kind == TokenKind::Number &&
                        tokens[at + 1].raw == "1" && glued_slash_at(tokens, at + 2) && !tokens[at + 2].spaced;
  if (!with_one && !glued_slash_at(tokens, at + 1)) return std::nullopt;
  // The slash is read into the text: the unit goes on from the token after it.
  const size_t anchor = with_one ? at + 1 : at;
  std::optional<UnitReading> unit = longest_unit(tokens, anchor, 2, "1/");
  if (!unit) return std::nullopt;
  if (unit->unit.dims == eng::Dimensions{}) return std::nullopt;
  unit->tokens_used += anchor - at;
  return unit;
}

double converted_number(double x, const eng::Unit& from, const eng::Unit& to) {
  const double y = (eng::to_si(x, from, false) - to.offset) / to.factor;
  if (!std::isfinite(y) || y == 0.0) return y;
  for (int digits = 1; digits <= 17; ++digits) {
    const double back = num::parse_float_literal(num::format_sig(y, digits)).value_or(y);
    if (std::fabs(back - y) <= 1e-15 * std::fabs(y)) return back;
  }
  return y;
}

bool is_list_item(size_t depth, const json::Value& value) {
  if (value.is_number()) return true;
  if (!value.is_array() || depth + 1 > 2 || value.size() > kMaxListItems) return false;
  for (const json::Value& item : value.items())
    if (!is_list_item(depth + 1, item)) return false;
  return true;
}

std::optional<json::Value> parse_bracket_list(const std::u32string& chars, size_t& position, size_t depth) {
  if (depth > 3 || position >= chars.size() || chars[position] != U'[') return std::nullopt;
  ++position;
  json::Array items;
  while (true) {
    skip_white_space(chars, position);
    if (position >= chars.size()) return std::nullopt;
    const char32_t c = chars[position];
    if (c == U']') {
      ++position;
      return json::Value::array(std::move(items));
    }
    if (c == U'[') {
      std::optional<json::Value> nested = parse_bracket_list(chars, position, depth + 1);
      if (!nested) return std::nullopt;
      items.push_back(std::move(*nested));
    } else {
      std::string run;
      while (position < chars.size() && is_item_char(chars[position])) run += static_cast<char>(chars[position++]);
      if (!is_decimal_literal(run)) return std::nullopt;
      const std::optional<double> x = num::parse_float_literal(run);
      if (!x || !std::isfinite(*x)) return std::nullopt;
      items.push_back(float_json(*x));
    }
    if (items.size() > kMaxListItems) return std::nullopt;
    skip_white_space(chars, position);
    if (position >= chars.size()) return std::nullopt;
    if (chars[position] == U',') {
      ++position;
    } else if (chars[position] != U']') {
      return std::nullopt;
    }
  }
}

std::optional<json::Value> read_list_value(std::string_view text) {
  std::string source(text);
  const std::string_view trimmed = trim_white_space(text);
  if (trimmed.size() >= 2 && trimmed.front() == '(' && trimmed.back() == ')')
    source = "[" + std::string(trimmed.substr(1, trimmed.size() - 2)) + "]";

  std::optional<json::Value> value;
  json::ParseResult parsed = json::parse(source);
  if (parsed.ok()) {
    value = std::move(parsed.value);
  } else {
    const std::u32string chars = uni::decode_all(trim_white_space(source));
    size_t position = 0;
    value = parse_bracket_list(chars, position, 0);
    if (value && position != chars.size()) value.reset();
  }
  if (!value || !value->is_array() || value->size() > kMaxListItems) return std::nullopt;
  for (const json::Value& item : value->items())
    if (!is_list_item(0, item)) return std::nullopt;
  return value;
}

bool values_agree(const json::Value& a, const json::Value& b) {
  if (a.is_number() && b.is_number()) return numbers_agree(a.as_double(), b.as_double(), 1e-9);
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!values_agree(a.items()[i], b.items()[i])) return false;
    return true;
  }
  return false;
}

}  // namespace zy::ask
