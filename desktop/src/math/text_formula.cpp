#include "math/text_formula.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "figures/symbol_display.h"
#include "platform/unicode.h"
#include "units/display.h"

namespace qd::math {

const char* greek_letter(std::string_view name) { return zy::fig::greek_letter(name); }

namespace {

using zy::json::Array;

Value node(std::string_view tag, std::string text) {
  return Value::array({Value::string(std::string(tag)), Value::string(std::move(text))});
}
Value node2(std::string_view tag, Value a, Value b) {
  return Value::array({Value::string(std::string(tag)), std::move(a), std::move(b)});
}
Value space_node(const char* em) { return Value::array({Value::string("s"), Value::number_text(em)}); }

// ---- Tokens ----------------------------------------------------------------------------

enum class Kind { Word, Number, Op, Punct, Open, Close, Caret, Super, Sub, Root, Unit, Other };

struct Token {
  Kind kind;
  std::string text;
  bool space_before = false;
};

bool ascii_alpha(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool digit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Combining marks stay with their letter (M̄).
bool letter(char32_t c) {
  return ascii_alpha(c) || (c >= 0xC0 && zy::uni::is_alphabetic(c)) || (c >= 0x300 && c <= 0x36F);
}

// A raised digit or sign as the ASCII it stands for.
std::optional<char> superscript_char(char32_t c) {
  static constexpr std::array<char32_t, 10> kDigits = {U'⁰', U'¹', U'²', U'³', U'⁴', U'⁵', U'⁶', U'⁷', U'⁸', U'⁹'};
  for (std::size_t i = 0; i < kDigits.size(); ++i) {
    if (kDigits[i] == c) return static_cast<char>('0' + i);
  }
  if (c == U'⁻') return '-';
  if (c == U'⁺') return '+';
  return std::nullopt;
}

std::optional<char> subscript_char(char32_t c) {
  if (c >= U'₀' && c <= U'₉') return static_cast<char>('0' + (c - U'₀'));
  return std::nullopt;
}

// Three small letters or more from cps[at] to the end of a word: the prose after a hyphen
// of "X-rays" and "n-type", where "T-Tm" and "C-P" are differences.
bool prose_run(const std::u32string& cps, std::size_t at) {
  std::size_t end = at;
  while (end < cps.size() && cps[end] >= U'a' && cps[end] <= U'z') ++end;
  return end - at >= 3 && (end >= cps.size() || !letter(cps[end]));
}

std::vector<Token> tokens_of(std::string_view text) {
  const std::u32string cps = zy::uni::decode_all(text);
  std::vector<Token> out;
  bool space = false;
  auto push = [&](Kind kind, std::string t) {
    out.push_back(Token{kind, std::move(t), space});
    space = false;
  };
  auto at = [&](std::size_t i) -> char32_t { return i < cps.size() ? cps[i] : U'\0'; };
  std::size_t i = 0;
  while (i < cps.size()) {
    const char32_t c = cps[i];
    if (zy::uni::is_white_space(c)) {
      space = true;
      ++i;
      continue;
    }
    // A unit the display rule marked after a number ("8.314 J/(mol·K)"): set upright, whole.
    if (c == 0xE000) {
      std::size_t end = i + 1;
      while (end < cps.size() && cps[end] != 0xE001) ++end;
      push(Kind::Unit, zy::uni::encode_all(cps.substr(i + 1, end - i - 1)));
      i = end + 1;
      continue;
    }
    if (digit(c) || (c == U'.' && digit(at(i + 1)))) {
      std::size_t end = i;
      while (digit(at(end)) || (at(end) == U'.' && digit(at(end + 1)))) ++end;
      // An exponent only when digits follow it: "2e" of "2exp" is no number.
      if ((at(end) == U'e' || at(end) == U'E') &&
          (digit(at(end + 1)) || ((at(end + 1) == U'-' || at(end + 1) == U'+') && digit(at(end + 2))))) {
        end += 2;
        while (digit(at(end))) ++end;
      }
      push(Kind::Number, zy::uni::encode_all(cps.substr(i, end - i)));
      i = end;
      continue;
    }
    if (letter(c)) {
      std::size_t end = i;
      for (;;) {
        const char32_t d = at(end);
        if (letter(d) || digit(d) || d == U'\'' || (d == U'_' && (letter(at(end + 1)) || digit(at(end + 1))))) {
          ++end;
        } else if (d == U'-' && letter(at(end + 1)) && (end - i >= 3 || prose_run(cps, end + 1))) {
          // A hyphen inside a word of prose: "non-degenerate", "body-centred", "X-rays", "n-type".
          ++end;
        } else {
          break;
        }
      }
      // A star after a name, before no further factor, marks the name (m_e*, the effective mass).
      if (at(end) == U'*' && !letter(at(end + 1)) && !digit(at(end + 1)) && at(end + 1) != U'(') ++end;
      push(Kind::Word, zy::uni::encode_all(cps.substr(i, end - i)));
      i = end;
      continue;
    }
    if (superscript_char(c)) {
      std::string raised;
      while (i < cps.size() && superscript_char(cps[i])) raised += *superscript_char(cps[i++]);
      push(Kind::Super, raised);
      continue;
    }
    if (subscript_char(c)) {
      std::string lowered;
      while (i < cps.size() && subscript_char(cps[i])) lowered += *subscript_char(cps[i++]);
      push(Kind::Sub, lowered);
      continue;
    }
    const char32_t n = at(i + 1);
    auto two = [&](const char* t) {
      push(Kind::Op, t);
      i += 2;
    };
    if (c == U'*' && n == U'*') {
      push(Kind::Caret, "^");
      i += 2;
      continue;
    }
    // "<111>" and "<-110>" name a family of directions, set in angle brackets, not two relations.
    if (c == U'<') {
      std::size_t end = i + 1;
      if (at(end) == U'-' || at(end) == U'−') ++end;
      while (digit(at(end)) || ((at(end) == U'-' || at(end) == U'−') && digit(at(end + 1)))) ++end;
      if (end > i + 1 && digit(at(end - 1)) && at(end) == U'>') {
        std::u32string family = U"\u27E8";
        for (std::size_t k = i + 1; k < end; ++k) family += cps[k] == U'-' ? U'\u2212' : cps[k];
        family += U'\u27E9';
        push(Kind::Number, zy::uni::encode_all(family));
        i = end + 1;
        continue;
      }
    }
    if (c == U'<' && n == U'=') { two("\u2264"); continue; }
    if (c == U'>' && n == U'=') { two("\u2265"); continue; }
    if (c == U'!' && n == U'=') { two("\u2260"); continue; }
    if (c == U'-' && n == U'>') { two("\u2192"); continue; }
    // "2-theta" is twice the angle, written without the hyphen: 2θ.
    if (c == U'-' && !space && !out.empty() && out.back().kind == Kind::Number && letter(n)) {
      std::size_t end = i + 1;
      while (letter(at(end))) ++end;
      // The angle by its name or already as its letter (the display rule writes θ).
      const bool greek = end == i + 2 && n >= 0x391 && n <= 0x3C9;
      if (greek || greek_letter(zy::uni::encode_all(cps.substr(i + 1, end - i - 1))) != nullptr) {
        ++i;
        continue;
      }
    }
    ++i;
    switch (c) {
      case U'^': push(Kind::Caret, "^"); break;
      case U'√': push(Kind::Root, "\u221A"); break;
      case U'(': case U'[': case U'{': push(Kind::Open, zy::uni::encode(c)); break;
      case U')': case U']': case U'}': push(Kind::Close, zy::uni::encode(c)); break;
      case U'-': case U'−': push(Kind::Op, "\u2212"); break;
      case U'*': case U'·': push(Kind::Op, "\u00B7"); break;
      case U'/': push(Kind::Op, "/"); break;
      case U'=': case U'+': case U'<': case U'>': case U'≤': case U'≥': case U'≠': case U'≈': case U'±':
      case U'×': case U'→': case U'∝': case U'~': push(Kind::Op, zy::uni::encode(c)); break;
      case U',': case U';': case U':': push(Kind::Punct, zy::uni::encode(c)); break;
      default: push(Kind::Other, zy::uni::encode(c)); break;
    }
  }
  return out;
}

// ---- Words -------------------------------------------------------------------------------


bool function_name(std::string_view w) {
  static constexpr std::string_view kNames[] = {"sin",  "cos",    "tan",    "asin",   "acos", "atan", "sinh",
                                                "cosh", "tanh",   "exp",    "ln",     "log",  "erf",  "erfc",
                                                "min",  "max",    "arcsin", "arccos", "arctan", "sgn",
                                                "atan2", "int"};
  for (std::string_view n : kNames) {
    if (n == w) return true;
  }
  return false;
}

bool english_short_word(std::string_view w) {
  static constexpr std::string_view kWords[] = {"an", "as", "at", "be", "by", "do", "if", "in", "is", "it",
                                                "no", "of", "on", "or", "so", "to", "up", "vs", "we"};
  if (w.size() != 2) return false;
  std::string lower{static_cast<char>(std::tolower(static_cast<unsigned char>(w[0]))),
                    static_cast<char>(std::tolower(static_cast<unsigned char>(w[1])))};
  if (w[1] >= 'A' && w[1] <= 'Z') return false;  // "IC", "NA" are names
  for (std::string_view n : kWords) {
    if (n == lower) return true;
  }
  return false;
}

// Words that join a symbol to what follows it: "a from R", "T in K".
bool joining_word(std::string_view w) {
  static constexpr std::string_view kWords[] = {"from", "with", "in", "of", "at", "for", "is", "as",
                                                "and", "or", "to", "by", "on", "when", "where", "if"};
  for (std::string_view n : kWords) {
    if (n == w) return true;
  }
  return false;
}

bool all_ascii_upper(std::string_view w) {
  for (char c : w) {
    if (!(c >= 'A' && c <= 'Z')) return false;
  }
  return !w.empty();
}

bool all_ascii_lower(std::string_view w) {
  for (char c : w) {
    if (!(c >= 'a' && c <= 'z')) return false;
  }
  return !w.empty();
}

// A word of prose, not a symbol: three letters or more that are no Greek letter's name,
// or a short word of English.
bool prose_word(std::string_view w) {
  if (w.find('_') != std::string_view::npos || w.back() == '*' || w == "hbar") return false;
  std::size_t letters = 0;
  bool digits = false;
  for (char c : w) {
    if (c >= '0' && c <= '9') digits = true;
    letters += (c < '0' || c > '9') && c != '\'' && !((static_cast<unsigned char>(c) & 0xC0) == 0x80);
  }
  if (digits) return false;
  if (english_short_word(w)) return true;
  if (letters < 3 || greek_letter(w) != nullptr || function_name(w) || all_ascii_upper(w)) return false;
  // "kT" and "NkT" are products of symbols; "Boltzmann", "spheres" and a name joined to a
  // name by a hyphen ("Hall-Petch") are words.
  const std::u32string cps = zy::uni::decode_all(w);
  for (std::size_t i = 1; i < cps.size(); ++i) {
    if (zy::uni::is_uppercase(cps[i]) && cps[i - 1] != U'-') return false;
  }
  return true;
}

Value subscript_node(std::string_view sub) {
  if (const char* g = greek_letter(sub)) return node("i", g);
  if (!sub.empty() && sub.find_first_not_of("0123456789") == std::string_view::npos) return node("n", std::string(sub));
  return node("r", std::string(sub));
}

Value symbol_node(std::string_view w) {
  if (w.size() > 1 && w.back() == '*') {
    return node2("^", symbol_node(w.substr(0, w.size() - 1)), node("r", "*"));
  }
  if (const std::size_t bar = w.find('_'); bar != std::string_view::npos && bar > 0) {
    return node2("_", symbol_node(w.substr(0, bar)), subscript_node(w.substr(bar + 1)));
  }
  if (const char* g = greek_letter(w)) {
    const std::u32string cps = zy::uni::decode_all(g);
    return node(zy::uni::is_uppercase(cps[0]) ? "r" : "i", g);
  }
  if (w == "hbar") return node("i", "\u210F");
  if (w == "int") return node("r", "\u222B");  // an integral's lower bound: int_0
  // A name with a number after it: sigma0, D0, x1.
  std::size_t digits_at = w.size();
  while (digits_at > 0 && w[digits_at - 1] >= '0' && w[digits_at - 1] <= '9') --digits_at;
  if (digits_at > 0 && digits_at < w.size()) return node2("_", symbol_node(w.substr(0, digits_at)), node("n", std::string(w.substr(digits_at))));
  if (w.starts_with("\u0394") && w.size() > 2) return group_node({node("r", "\u0394"), symbol_node(w.substr(2))});
  // A difference written "dT", "dL", "dH": ΔT, ΔL, ΔH.
  if (w.size() >= 2 && w[0] == 'd' && w[1] >= 'A' && w[1] <= 'Z') {
    return group_node({node("r", "\u0394"), symbol_node(w.substr(1))});
  }
  if (w.size() >= 2 && all_ascii_upper(w)) return node("r", std::string(w));
  // A letter with a label: Nc, Eg, Tm, me, ni.
  if (w.size() == 2 && ascii_alpha(static_cast<unsigned char>(w[0])) && all_ascii_lower(w.substr(1))) {
    return node2("_", node("i", std::string(w.substr(0, 1))), node("r", std::string(w.substr(1))));
  }
  return node("i", std::string(w));
}

Value function_node(std::string_view w) {
  if (w == "log10" || w == "log2") return node2("_", node("r", "log"), node("n", std::string(w.substr(3))));
  // The inverse functions as a textbook names them: arcsin, not the program's asin; an
  // integral's "int" as its sign.
  if (w == "asin" || w == "acos" || w == "atan") return node("r", "arc" + std::string(w.substr(1)));
  if (w == "int") return node("r", "\u222B");
  return node("r", std::string(w));
}

bool is_function_word(std::string_view w) { return function_name(w) || w == "log10" || w == "log2"; }

// ---- Items -------------------------------------------------------------------------------

enum class Shape { Atom, Group, Script, Root };

struct Item {
  Shape shape = Shape::Atom;
  Value node;                // an atom
  std::string open, close;   // a group's brackets
  std::vector<Item> inner;   // a group's or a root's content, a script's base (one item)
  std::vector<Item> raised;  // a script's power, or its index when lowered
  bool lowered = false;
  bool space_before = false;
  bool op = false;     // an operator atom
  bool prose = false;  // a word of prose
  bool function = false;
};

Item atom(Value v, bool space_before) {
  Item item;
  item.node = std::move(v);
  item.space_before = space_before;
  return item;
}

// Whether "p/q" after a caret is the power p/q ("^3/2", "^1/3"), not a power p divided by q
// ("d0^2/4", "hbar^2/2m"): a fraction in lowest terms of halves or thirds.
bool fraction_power(std::string_view p, std::string_view q) {
  if (q != "2" && q != "3") return false;
  int n = 0;
  for (char c : p) {
    if (c < '0' || c > '9' || n > 1000) return false;
    n = n * 10 + (c - '0');
  }
  return n > 0 && n % (q[0] - '0') != 0;
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  std::vector<Item> sequence(bool in_group) {
    std::vector<Item> items;
    while (pos_ < tokens_.size()) {
      const Token& t = tokens_[pos_];
      if (t.kind == Kind::Close && in_group) return items;
      if ((t.kind == Kind::Caret || t.kind == Kind::Super || t.kind == Kind::Sub) && !items.empty() &&
          !t.space_before) {
        ++pos_;
        Item script;
        script.shape = Shape::Script;
        script.space_before = items.back().space_before;
        items.back().space_before = false;
        script.inner.push_back(std::move(items.back()));
        if (t.kind == Kind::Sub) {
          script.lowered = true;
          script.raised = {atom(node("n", t.text), false)};
        } else {
          script.raised = t.kind == Kind::Super ? std::vector<Item>{atom(node("n", raised_text(t.text)), false)} : power();
        }
        items.back() = std::move(script);
        continue;
      }
      items.push_back(primary());
    }
    return items;
  }

 private:
  static std::string raised_text(std::string_view ascii) {
    std::string out;
    for (char c : ascii) out += c == '-' ? std::string("\u2212") : std::string(1, c);
    return out;
  }

  // What a "^" raises: a bracket's content, a number (with a slash and a second number,
  // "3/2"), a name, each after an optional sign.
  std::vector<Item> power() {
    std::vector<Item> raised;
    if (pos_ < tokens_.size() && tokens_[pos_].kind == Kind::Op &&
        (tokens_[pos_].text == "\u2212" || tokens_[pos_].text == "+")) {
      Item sign = atom(node("o", tokens_[pos_].text), false);
      sign.op = true;
      raised.push_back(std::move(sign));
      ++pos_;
    }
    if (pos_ >= tokens_.size()) return raised;
    if (tokens_[pos_].kind == Kind::Open) {
      Item group = primary();
      for (Item& i : group.inner) raised.push_back(std::move(i));
      if (!raised.empty()) raised.front().space_before = false;
      return raised;
    }
    if (tokens_[pos_].kind == Kind::Number && pos_ + 2 < tokens_.size() && tokens_[pos_ + 1].kind == Kind::Op &&
        tokens_[pos_ + 1].text == "/" && !tokens_[pos_ + 1].space_before && tokens_[pos_ + 2].kind == Kind::Number &&
        !tokens_[pos_ + 2].space_before && fraction_power(tokens_[pos_].text, tokens_[pos_ + 2].text)) {
      raised.push_back(atom(node("n", tokens_[pos_].text + "/" + tokens_[pos_ + 2].text), false));
      pos_ += 3;
      return raised;
    }
    Item item = primary();
    item.space_before = false;
    raised.push_back(std::move(item));
    return raised;
  }

  // "a" as the article, not the symbol: at the start or after prose, before a word of
  // prose that is no joining word ("a valid cell", but "a from R", "a > 0", "a = 2R").
  bool article(std::string_view w) const {
    if (w != "a" || pos_ >= tokens_.size()) return false;
    const Token& next = tokens_[pos_];
    if (next.kind != Kind::Word || !prose_word(next.text) || joining_word(next.text)) return false;
    if (pos_ < 2) return true;
    const Token& before = tokens_[pos_ - 2];
    return before.kind == Kind::Punct || (before.kind == Kind::Word && prose_word(before.text));
  }

  // Whether the word just read stands in arithmetic: after a product's or a quotient's
  // operator (through an opening bracket), or before one, or before a function.
  bool in_arithmetic() const {
    auto product_op = [](const Token& t) {
      return t.kind == Kind::Op && (t.text == "/" || t.text == "\u00B7" || t.text == "\u00D7");
    };
    std::size_t before = pos_ - 1;
    while (before > 0 && tokens_[before - 1].kind == Kind::Open) --before;
    if (before > 0 && product_op(tokens_[before - 1])) return true;
    if (pos_ < tokens_.size()) {
      const Token& next = tokens_[pos_];
      if (product_op(next) || (next.kind == Kind::Word && is_function_word(next.text))) return true;
    }
    return false;
  }

  Item primary() {
    const Token& t = tokens_[pos_++];
    switch (t.kind) {
      case Kind::Open: {
        Item group;
        group.shape = Shape::Group;
        group.open = t.text;
        group.space_before = t.space_before;
        group.inner = sequence(true);
        if (pos_ < tokens_.size() && tokens_[pos_].kind == Kind::Close) group.close = tokens_[pos_++].text;
        return group;
      }
      case Kind::Root: {
        Item root;
        root.shape = Shape::Root;
        root.space_before = t.space_before;
        if (pos_ < tokens_.size()) {
          Item body = primary();
          if (body.shape == Shape::Group) {
            root.inner = std::move(body.inner);
          } else {
            body.space_before = false;
            root.inner.push_back(std::move(body));
          }
        }
        return root;
      }
      case Kind::Word: {
        const std::string& w = t.text;
        // sqrt(x) and sqrt2 as roots.
        if (w == "sqrt" && pos_ < tokens_.size() && tokens_[pos_].kind == Kind::Open) {
          --pos_;
          tokens_[pos_] = Token{Kind::Root, "\u221A", t.space_before};
          return primary();
        }
        if (w.size() > 4 && w.starts_with("sqrt") && w.find_first_not_of("0123456789", 4) == std::string::npos) {
          Item root;
          root.shape = Shape::Root;
          root.space_before = t.space_before;
          root.inner.push_back(atom(node("n", w.substr(4)), false));
          return root;
        }
        if (is_function_word(w)) {
          Item f = atom(function_node(w), t.space_before);
          f.function = true;
          return f;
        }
        if (prose_word(w) || article(w)) {
          Item p = atom(node("t", zy::eng::display_text(w)), t.space_before);
          p.prose = true;
          return p;
        }
        // Capitals in arithmetic are a product of symbols, in italics as each symbol is:
        // "Q/(RT)", "RT ln K". Elsewhere they are a name ("DP =", "FCC").
        if (w.size() >= 2 && all_ascii_upper(w) && in_arithmetic()) return atom(node("i", w), t.space_before);
        return atom(symbol_node(w), t.space_before);
      }
      case Kind::Number:
        return atom(node("n", zy::eng::display_number(t.text)), t.space_before);
      case Kind::Unit: {
        // A unit stands a word's space from its number, and ends a term: no fraction takes
        // it. An angle's degree sign stands against its number.
        Item u = atom(node("r", t.text), t.space_before && t.text != "\u00B0");
        u.prose = true;
        return u;
      }
      case Kind::Op: {
        Item o = atom(node("o", t.text), t.space_before);
        o.op = t.text != "/";
        if (!o.op) o.node = node("r", "/");
        return o;
      }
      case Kind::Punct:
        // Set tight against what it follows: the space after it is the text's own.
        return atom(node("r", t.text), t.space_before);
      case Kind::Caret:
        return atom(node("r", "^"), t.space_before);
      case Kind::Super:
      case Kind::Sub:
        return atom(node("n", t.text), t.space_before);
      default:
        return atom(node("r", t.text), t.space_before);
    }
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
};

std::vector<Item> parse(std::string_view text) { return Parser(tokens_of(text)).sequence(false); }

bool prose_item(const Item& i) { return i.shape == Shape::Atom && i.prose; }

bool starts_prose(const Item& i) {
  if (i.shape == Shape::Group) return i.inner.empty() || starts_prose(i.inner.front());
  return prose_item(i);
}

// The gap a space of the text leaves between two items: a word's space beside prose, a
// thin one between symbols (n A), none beside an operator.
std::optional<Value> gap(bool prose_side, bool operator_side) {
  if (operator_side) return std::nullopt;
  return space_node(prose_side ? "0.28" : "0.12");
}

// ---- Inline: flat, a line may break at a space --------------------------------------------

struct Flat {
  Value node;
  bool space_before = false;
  int depth = 0;
  bool op = false;
  bool prose = false;
};

Value joined(const std::vector<Item>& items);

void flatten(const std::vector<Item>& items, int depth, std::vector<Flat>& out) {
  for (const Item& item : items) {
    switch (item.shape) {
      case Shape::Atom:
        out.push_back(Flat{item.node, item.space_before, depth, item.op, item.prose});
        break;
      case Shape::Group:
        out.push_back(Flat{node("r", item.open), item.space_before, depth, false, starts_prose(item)});
        flatten(item.inner, depth + 1, out);
        if (!item.close.empty()) out.push_back(Flat{node("r", item.close), false, depth, false, false});
        break;
      case Shape::Root:
        out.push_back(Flat{Value::array({Value::string("q"), joined(item.inner)}), item.space_before, depth, false,
                           false});
        break;
      case Shape::Script: {
        const Item& base = item.inner.front();
        const Value raised = joined(item.raised);
        const char* tag = item.lowered ? "_" : "^";
        if (base.shape == Shape::Group && !base.close.empty()) {
          // The power of a bracket stands after its closing bracket.
          out.push_back(Flat{node("r", base.open), item.space_before, depth, false, false});
          flatten(base.inner, depth + 1, out);
          out.push_back(Flat{node2(tag, node("r", base.close), raised), false, depth, false, false});
        } else {
          out.push_back(Flat{node2(tag, joined({base}), raised), item.space_before, depth, false, false});
        }
        break;
      }
    }
  }
}

// Items as one row that never breaks (a power, a root's content).
Value joined(const std::vector<Item>& items) {
  std::vector<Flat> flat;
  flatten(items, 0, flat);
  Array row;
  for (std::size_t i = 0; i < flat.size(); ++i) {
    if (i > 0 && flat[i].space_before) {
      if (std::optional<Value> g = gap(flat[i].prose || flat[i - 1].prose, flat[i].op || flat[i - 1].op)) {
        row.push_back(std::move(*g));
      }
    }
    row.push_back(flat[i].node);
  }
  if (row.size() == 1) return row.front();
  return group_node(std::move(row));
}

// ---- Display: a quotient of two factors as a fraction ---------------------------------------

Value display_row(const std::vector<Item>& items);

Value display_item(const Item& item) {
  switch (item.shape) {
    case Shape::Atom:
      return item.node;
    case Shape::Group: {
      Array row{node("r", item.open), display_row(item.inner)};
      if (!item.close.empty()) row.push_back(node("r", item.close));
      return group_node(std::move(row));
    }
    case Shape::Root:
      return Value::array({Value::string("q"), display_row(item.inner)});
    case Shape::Script: {
      const Item& base = item.inner.front();
      const Value raised = joined(item.raised);
      const char* tag = item.lowered ? "_" : "^";
      if (base.shape == Shape::Group && !base.close.empty()) {
        return group_node({node("r", base.open), display_row(base.inner), node2(tag, node("r", base.close), raised)});
      }
      return node2(tag, display_item(base), raised);
    }
  }
  return Value();
}

// The content of a bracketed operand, or the operand itself.
Value operand(const std::vector<Item>& items) {
  if (items.size() == 1 && items.front().shape == Shape::Group && !items.front().close.empty()) {
    return display_row(items.front().inner);
  }
  return display_row(items);
}

bool slash(const Item& i) { return i.shape == Shape::Atom && !i.op && i.node.is_array() && text_arg(i.node, 0) == "/"; }

Value display_row(const std::vector<Item>& items) {
  // Terms: runs of factors between operators; a slash inside one makes a fraction of the
  // factors before it and the one after it.
  std::vector<Item> done;
  std::size_t term_start = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.op || (item.shape == Shape::Atom && (text_arg(item.node, 0) == "," || item.prose))) {
      done.push_back(item);
      term_start = done.size();
      continue;
    }
    if (slash(item) && done.size() > term_start && i + 1 < items.size() && !items[i + 1].op &&
        !slash(items[i + 1]) && !items[i + 1].prose) {
      std::vector<Item> num(done.begin() + static_cast<std::ptrdiff_t>(term_start), done.end());
      const bool space = num.front().space_before;
      num.front().space_before = false;
      std::vector<Item> den{items[i + 1]};
      den.front().space_before = false;
      done.resize(term_start);
      Item fraction = atom(Value::array({Value::string("f"), operand(num), operand(den)}), space);
      done.push_back(std::move(fraction));
      ++i;
      continue;
    }
    done.push_back(item);
  }
  Array row;
  for (std::size_t i = 0; i < done.size(); ++i) {
    if (i > 0 && done[i].space_before) {
      if (std::optional<Value> g = gap(prose_item(done[i]) || prose_item(done[i - 1]), done[i].op || done[i - 1].op)) {
        row.push_back(std::move(*g));
      }
    }
    row.push_back(display_item(done[i]));
  }
  if (row.size() == 1) return row.front();
  return group_node(std::move(row));
}

}  // namespace

std::vector<FormulaPiece> text_formula_pieces(std::string_view text) {
  std::vector<Flat> flat;
  flatten(parse(text), 0, flat);
  std::vector<FormulaPiece> pieces;
  Array row;
  auto close_piece = [&](const Flat& last) {
    pieces.back().node = group_node(std::move(row));
    pieces.back().operator_end = last.op;
    // After a comma or a semicolon the text's space is a word's space.
    const std::string_view mark = text_arg(last.node, 0);
    pieces.back().prose_end = last.prose || mark == "," || mark == ";" || mark == ":";
    row = Array();
  };
  for (std::size_t i = 0; i < flat.size(); ++i) {
    if (pieces.empty() || flat[i].space_before) {
      if (!pieces.empty()) close_piece(flat[i - 1]);
      // A line breaks first after a comma or beside prose; between the terms of an
      // equation only where it is wider than a line; inside a bracket only where the
      // bracket is, and there again first after a comma or beside prose.
      int depth = flat[i].depth;
      if (i > 0) {
        const std::string_view before = text_arg(flat[i - 1].node, 0);
        const bool clause = before == "," || before == ";" || before == ":" || flat[i - 1].prose || flat[i].prose;
        if (!clause) depth += 1;
      }
      pieces.push_back(FormulaPiece{Value(), depth, flat[i].op, false, flat[i].prose, false});
    }
    row.push_back(flat[i].node);
  }
  if (!pieces.empty()) close_piece(flat.back());
  return pieces;
}

Value text_formula(std::string_view text) { return display_row(parse(text)); }

Value join_pieces(const std::vector<FormulaPiece>& pieces, std::size_t first, std::size_t last) {
  Array row;
  for (std::size_t i = first; i < last && i < pieces.size(); ++i) {
    if (i > first && !pieces[i].operator_start && !pieces[i - 1].operator_end) {
      row.push_back(space_node(pieces[i].prose_start || pieces[i - 1].prose_end ? "0.28" : "0.12"));
    }
    for (const Value& v : node_arg(pieces[i].node, 0)->items()) row.push_back(v);
  }
  return group_node(std::move(row));
}

std::vector<FormulaLine> flow_lines(const TextMeasurer& fonts, std::string_view lead,
                                    const std::vector<FormulaPiece>& formula, float available_width, float size,
                                    uint32_t ink, uint32_t prose_ink) {
  std::vector<FormulaPiece> pieces;
  for (std::size_t start = 0; start < lead.size();) {
    std::size_t end = lead.find(' ', start);
    if (end == std::string_view::npos) end = lead.size();
    if (end > start) {
      pieces.push_back(FormulaPiece{group_node({node("t", std::string(lead.substr(start, end - start)))}), 0, false,
                                    false, true, true});
    }
    start = end + 1;
  }
  pieces.insert(pieces.end(), formula.begin(), formula.end());
  const float avail = std::fmax(available_width, kMinAvailableWidth);
  const MathContext cx{fonts, ink, prose_ink};
  const MathStyle style{size, size, false};
  // Each piece measured once; a run of pieces is as wide as they are with the gaps
  // join_pieces puts between them.
  std::vector<float> widths;
  widths.reserve(pieces.size());
  for (const FormulaPiece& piece : pieces) widths.push_back(layout_node(cx, piece.node, style).width);
  auto width_of = [&](std::size_t first, std::size_t last) {
    float w = 0;
    for (std::size_t i = first; i < last; ++i) {
      w += widths[i];
      if (i > first && !pieces[i].operator_start && !pieces[i - 1].operator_end) {
        w += (pieces[i].prose_start || pieces[i - 1].prose_end ? 0.28f : 0.12f) * size;
      }
    }
    return w;
  };
  // Units a line may end after: a stretch that starts at a piece of depth 0 (after a
  // comma, beside prose); one wider than a line is split where its depth is least, and so
  // on inward, so that an equation breaks between its terms before it breaks a bracket.
  std::vector<std::size_t> ends;
  int deepest = 0;
  for (const FormulaPiece& piece : pieces) deepest = std::max(deepest, piece.depth);
  const auto split = [&](const auto& self, std::size_t from, std::size_t to, int level) -> void {
    for (std::size_t first = from; first < to;) {
      std::size_t last = first + 1;
      while (last < to && pieces[last].depth > level) ++last;
      if (last - first > 1 && level < deepest && width_of(first, last) > avail) {
        self(self, first, last, level + 1);
      } else if (last - first > 1 && width_of(first, last) > avail) {
        for (std::size_t i = first + 1; i <= last; ++i) ends.push_back(i);
      } else {
        ends.push_back(last);
      }
      first = last;
    }
  };
  split(split, 0, pieces.size(), 0);
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  std::size_t line_start = 0;
  std::size_t fits = 0;  // end of the longest run of units that fits on the line
  for (std::size_t end : ends) {
    if (fits == line_start || width_of(line_start, end) <= avail) {
      fits = end;
      continue;
    }
    ranges.emplace_back(line_start, fits);
    line_start = fits;
    fits = end;
  }
  if (fits > line_start) ranges.emplace_back(line_start, fits);
  std::vector<FormulaLine> lines;
  for (const auto& [first, last] : ranges) {
    const Value row = join_pieces(pieces, first, last);
    MathBox box = layout_node(cx, row, style);
    float line_size = size;
    if (box.width > avail) {
      line_size = std::fmax(avail / box.width, 0.7f) * size;
      box = layout_node(cx, row, MathStyle{line_size, line_size, false});
    }
    lines.push_back({std::move(box), line_size});
  }
  return lines;
}

}  // namespace qd::math
