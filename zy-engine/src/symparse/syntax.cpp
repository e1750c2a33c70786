/*
 * Splits a text into Python-style tokens and reads them by recursive descent into a tree.
 * tokenize_expression runs tokens_of first and gives its vector to Parser, whose top() must use up
 * everything before the End token. Arithmetic, names, numbers and named calls keep their own
 * nodes, while other readable syntax shrinks to an Opaque node that holds only a weight. A caller
 * can thus tell unreadable text, a null result, from readable but unsupported syntax, and
 * syntax_weight can measure both kinds of tree node.
 */
#include "symparse/syntax.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/unicode.h"

namespace zy::symparse {

namespace {

namespace uni = zy::uni;

bool ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// U+00AA is the first alphabetic character beyond ASCII, so the bound spares the table lookup for
// everything below it. Digits are left out: they may continue a name, as in "x2", but not start
// one.
bool identifier_start(char32_t c) { return ascii_letter(c) || c == U'_' || (c >= 0xAA && uni::is_alphabetic(c)); }
bool identifier_continue(char32_t c) {
  return ascii_letter(c) || ascii_digit(c) || c == U'_' || (c >= 0xAA && uni::is_alphabetic(c)) ||
         (c >= 0xB2 && uni::is_numeric(c));
}

bool is_prefix_letter(char32_t c) { return std::u32string_view(U"rRbBuUfF").find(c) != std::u32string_view::npos; }

constexpr std::array<std::string_view, 5> kOps3 = {"**=", "//=", ">>=", "<<=", "..."};
// "==" has to be one token, because the parser takes a name followed by "=" for a keyword
// argument: f(x==1) would otherwise be misread.
constexpr std::array<std::string_view, 19> kOps2 = {"**", "//", "<<", ">>", "<=", ">=", "==", "!=", "->", ":=",
                                                    "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "@="};
// A character found in none of the three tables makes the whole text unreadable. "!" is such a
// case, as it is known only as part of "!=".
constexpr std::u32string_view kOps1 = U"+-*/%@&|^~<>()[]{},:.;=";

// An empty piece counts as blank, which the check after a line end relies on for empty lines.
bool is_space_only_or_comment(std::u32string_view piece) {
  size_t i = 0;
  while (i < piece.size() && uni::is_white_space(piece[i])) ++i;
  return i == piece.size() || piece[i] == U'#';
}

// ---- Grammar ----------------------------------------------------------------------------

constexpr std::array<std::string_view, 35> kKeywords = {
    "False", "None",   "True",     "and",   "as",     "assert", "async",  "await",  "break",
    "class", "continue", "def",    "del",   "elif",   "else",   "except", "finally", "for",
    "from",  "global", "if",       "import", "in",    "is",     "lambda", "nonlocal", "not",
    "or",    "pass",   "raise",    "return", "try",   "while",  "with",   "yield"};

bool is_keyword(std::string_view s) { return std::find(kKeywords.begin(), kKeywords.end(), s) != kKeywords.end(); }

SyntaxPtr node(SyntaxNode::Kind k) {
  auto n = std::make_unique<SyntaxNode>();
  n->kind = k;
  return n;
}
// The node has no children, so the caller must add up the weight of everything it swallows before
// dropping it.
SyntaxPtr opaque(uint64_t w) {
  auto n = node(SyntaxNode::Kind::Opaque);
  n->weight = w;
  return n;
}
// '^' in op stands for power and is set only by factor(). Python's own "^" operator becomes an
// Opaque node in level(), so the two cannot be confused in the tree.
SyntaxPtr binop(char op, SyntaxPtr a, SyntaxPtr b) {
  auto n = node(SyntaxNode::Kind::BinOp);
  n->op = op;
  n->children.push_back(std::move(a));
  n->children.push_back(std::move(b));
  return n;
}

// Ordered from the loosest binding to the tightest. next_level() adds one to reach the operands,
// so moving an entry changes the precedence.
enum class Level : uint8_t { BitOr, BitXor, BitAnd, Shift, Sum, Term };

// Each rule starts at pos_, moves past what it reads and returns null when the tokens do not fit.
// There is no backtracking: after a null the position is meaningless and the failure goes straight
// up to top(). cur() stays in range because the list ends with End and no rule steps over that
// token.
class Parser {
 public:
  explicit Parser(const std::vector<ExprToken>& t) : t_(t) {}

  SyntaxPtr top() {
    if (at_end()) return nullptr;
    SyntaxPtr e = star_expression();
    if (!e) return nullptr;
    // A bare comma list is a tuple and "x," is one too, hence the end test after the comma. "x, y"
    // weighs 2 + 2 + 2 = 6.
    if (is_op(",")) {
      uint64_t sum = syntax_weight(*e);
      while (is_op(",")) {
        ++pos_;
        if (at_end()) break;
        SyntaxPtr x = star_expression();
        if (!x) return nullptr;
        sum += syntax_weight(*x);
      }
      e = opaque(sum + 2);
    }
    // Leftover tokens mean the text was not one expression: in "x y" the rule stops after x, and y
    // makes the reading fail.
    if (!at_end()) return nullptr;
    return e;
  }

 private:
  const ExprToken& cur() const { return t_[pos_]; }
  bool at_end() const { return cur().kind == ExprTokenKind::End; }
  bool is_op(std::string_view s) const { return cur().kind == ExprTokenKind::Op && cur().text == s; }
  bool is_name(std::string_view s) const { return cur().kind == ExprTokenKind::Name && cur().text == s; }
  bool next_is_op(std::string_view s) const {
    return pos_ + 1 < t_.size() && t_[pos_ + 1].kind == ExprTokenKind::Op && t_[pos_ + 1].text == s;
  }

  SyntaxPtr star_expression() {
    if (is_op("*")) {
      ++pos_;
      SyntaxPtr x = level(Level::BitOr);
      if (!x) return nullptr;
      return opaque(syntax_weight(*x) + 2);
    }
    SyntaxPtr a = conditional();
    if (!a) return nullptr;
    if (is_op(":=")) {
      ++pos_;
      SyntaxPtr b = conditional();
      if (!b) return nullptr;
      return opaque(syntax_weight(*a) + syntax_weight(*b) + 1);
    }
    return a;
  }

  SyntaxPtr conditional() {
    if (is_name("lambda")) {
      ++pos_;
      uint64_t names = 0;
      // Only names and the listed signs may stand before the colon. End is none of them, so a
      // missing ":" ends the loop with a failure. "lambda x: x" weighs 2 for the body, 2 for the
      // name and 2 more.
      while (!is_op(":")) {
        const ExprToken& k = cur();
        if (k.kind == ExprTokenKind::Name && !is_keyword(k.text)) ++names;
        else if (!(k.kind == ExprTokenKind::Op && (k.text == "*" || k.text == "**" || k.text == "," || k.text == "/" ||
                                                   k.text == "=")))
          return nullptr;
        ++pos_;
      }
      ++pos_;
      SyntaxPtr body = conditional();
      if (!body) return nullptr;
      return opaque(syntax_weight(*body) + 2 * names + 2);
    }
    SyntaxPtr a = or_chain();
    if (!a) return nullptr;
    if (is_name("if")) {
      ++pos_;
      // The condition is read one rule lower, so a nested conditional there needs parentheses. The
      // else branch calls conditional() again, which makes "a if b else c if d else e" group to
      // the right.
      SyntaxPtr c = or_chain();
      if (!c || !is_name("else")) return nullptr;
      ++pos_;
      SyntaxPtr b = conditional();
      if (!b) return nullptr;
      return opaque(syntax_weight(*a) + syntax_weight(*c) + syntax_weight(*b) + 1);
    }
    return a;
  }

  SyntaxPtr or_chain() { return keyword_chain("or", true); }

  // Serves two precedence levels: "or" takes its operands from the "and" form of this same method,
  // and that takes them from not_test(). Without the keyword the first operand is returned
  // untouched, so plain arithmetic keeps its real nodes. A chain is flat: "x and y and z" weighs 6
  // + 2 = 8.
  SyntaxPtr keyword_chain(std::string_view kw, bool is_or) {
    SyntaxPtr first = is_or ? keyword_chain("and", false) : not_test();
    if (!first || !is_name(kw)) return first;
    uint64_t sum = syntax_weight(*first);
    while (is_name(kw)) {
      ++pos_;
      SyntaxPtr x = is_or ? keyword_chain("and", false) : not_test();
      if (!x) return nullptr;
      sum += syntax_weight(*x);
    }
    return opaque(sum + 2);
  }

  SyntaxPtr not_test() {
    if (is_name("not")) {
      ++pos_;
      SyntaxPtr x = not_test();
      if (!x) return nullptr;
      return opaque(syntax_weight(*x) + 2);
    }
    SyntaxPtr a = level(Level::BitOr);
    if (!a) return nullptr;
    uint64_t sum = syntax_weight(*a), ops = 0;
    for (;;) {
      // Comparisons chain into one node, as in "0 < x < 1": operands 1 + 2 + 1, two operators and
      // 1 more give 7.
      if (is_op("==") || is_op("!=") || is_op("<") || is_op("<=") || is_op(">") || is_op(">=") || is_name("in")) {
        ++pos_;
      } else if (is_name("not")) {
        ++pos_;
        // After an operand "not" can only begin "not in"; a lone "not" there is an error.
        if (!is_name("in")) return nullptr;
        ++pos_;
      } else if (is_name("is")) {
        ++pos_;
        if (is_name("not")) ++pos_;
      } else {
        break;
      }
      ++ops;
      SyntaxPtr b = level(Level::BitOr);
      if (!b) return nullptr;
      sum += syntax_weight(*b);
    }
    if (ops == 0) return a;
    return opaque(sum + ops + 1);
  }

  SyntaxPtr next_level(Level l) {
    return l == Level::Term ? factor() : level(static_cast<Level>(static_cast<int>(l) + 1));
  }

  bool level_op(Level l) const {
    if (cur().kind != ExprTokenKind::Op) return false;
    const std::string& s = cur().text;
    switch (l) {
      case Level::BitOr: return s == "|";
      case Level::BitXor: return s == "^";
      case Level::BitAnd: return s == "&";
      case Level::Shift: return s == "<<" || s == ">>";
      case Level::Sum: return s == "+" || s == "-";
      case Level::Term: return s == "*" || s == "/" || s == "//" || s == "%" || s == "@";
    }
    return false;
  }

  // The loop groups to the left, so "2 - 3 - x" becomes (2 - 3) - x. The four arithmetic operators
  // build real nodes; the others become Opaque with the same extra weight of 2 that a BinOp has.
  SyntaxPtr level(Level l) {
    SyntaxPtr left = next_level(l);
    if (!left) return nullptr;
    while (level_op(l)) {
      const std::string op = cur().text;
      ++pos_;
      SyntaxPtr right = next_level(l);
      if (!right) return nullptr;
      if (op == "+" || op == "-" || op == "*" || op == "/") left = binop(op[0], std::move(left), std::move(right));
      else left = opaque(syntax_weight(*left) + syntax_weight(*right) + 2);
    }
    return left;
  }

  // A sign is read outside the power, so "-x**2" is -(x**2). The exponent calls factor() again,
  // which allows "x**-1" and groups "2**3**2" as 2**(3**2).
  SyntaxPtr factor() {
    if (is_op("+") || is_op("-")) {
      const char op = cur().text[0];
      ++pos_;
      SyntaxPtr x = factor();
      if (!x) return nullptr;
      auto n = node(SyntaxNode::Kind::Unary);
      n->op = op;
      n->children.push_back(std::move(x));
      return n;
    }
    if (is_op("~")) {
      ++pos_;
      SyntaxPtr x = factor();
      if (!x) return nullptr;
      return opaque(syntax_weight(*x) + 2);
    }
    if (is_name("await")) return nullptr;
    SyntaxPtr p = primary();
    if (!p) return nullptr;
    if (is_op("**")) {
      ++pos_;
      SyntaxPtr e = factor();
      if (!e) return nullptr;
      return binop('^', std::move(p), std::move(e));
    }
    return p;
  }

  // Reads an atom and then any run of subscripts, calls and attributes. Each suffix wraps what was
  // read so far, so in "f(x)(y)" the second call no longer has a plain Name before it and becomes
  // Opaque.
  SyntaxPtr primary() {
    SyntaxPtr p = atom();
    if (!p) return nullptr;
    for (;;) {
      if (is_op("[")) {
        ++pos_;
        uint64_t weights = 0, slices = 0, items = 0;
        while (!is_op("]")) {
          bool has_value = false, slice = false;
          auto boundary = [&] { return is_op(",") || is_op(":") || is_op("]"); };
          if (!boundary()) {
            SyntaxPtr c = conditional();
            if (!c) return nullptr;
            weights += syntax_weight(*c);
            has_value = true;
          }
          while (is_op(":")) {
            slice = true;
            ++pos_;
            if (!boundary()) {
              SyntaxPtr c = conditional();
              if (!c) return nullptr;
              weights += syntax_weight(*c);
            }
          }
          // An item needs a value or a colon: "x[:]" passes, "x[,]" does not.
          if (!has_value && !slice) return nullptr;
          ++items;
          if (slice) ++slices;
          if (is_op(",")) ++pos_;
          else if (!is_op("]")) return nullptr;
        }
        if (items == 0) return nullptr;
        ++pos_;
        // "x[1:2]" weighs 2 for x, 1 + 1 for the bounds, 1 for the slice and 2 more, 7 in all.
        p = opaque(syntax_weight(*p) + weights + slices + 2);
      } else if (is_op("(")) {
        ++pos_;
        std::vector<SyntaxPtr> positional;
        uint64_t keyword = 0, starred = 0;
        bool seen_keyword = false;
        while (!is_op(")")) {
          // The name and "=" are looked at together before either is consumed, since a name alone
          // may begin an ordinary argument.
          if (cur().kind == ExprTokenKind::Name && next_is_op("=")) {
            pos_ += 2;
            SyntaxPtr v = conditional();
            if (!v) return nullptr;
            keyword += syntax_weight(*v) + 1;
            seen_keyword = true;
          } else if (is_op("*")) {
            ++pos_;
            SyntaxPtr v = conditional();
            if (!v) return nullptr;
            starred += syntax_weight(*v) + 2;
          } else if (is_op("**")) {
            ++pos_;
            SyntaxPtr v = conditional();
            if (!v) return nullptr;
            starred += syntax_weight(*v) + 1;
            seen_keyword = true;
          } else {
            SyntaxPtr v = conditional();
            if (!v) return nullptr;
            if (is_name("for")) {
              SyntaxPtr g = comprehension(std::move(v));
              if (!g) return nullptr;
              starred += syntax_weight(*g);
            } else {
              // Positional arguments may not follow a keyword or "**" argument, so "f(a=1, x)"
              // fails.
              if (seen_keyword) return nullptr;
              positional.push_back(std::move(v));
            }
          }
          if (is_op(",")) ++pos_;
          else if (!is_op(")")) return nullptr;
        }
        ++pos_;
        // Only a plain name with no starred or generator argument stays a Call. Keyword arguments
        // leave just their weight: "sin(x=1)" has no children and the weight 2. Both branches
        // weigh alike, because the 3 for a Call equals the Name's 2 plus the 1 added below.
        if (p->kind == SyntaxNode::Kind::Name && starred == 0) {
          auto call = node(SyntaxNode::Kind::Call);
          call->text = p->text;
          call->children = std::move(positional);
          call->weight = keyword;
          p = std::move(call);
        } else {
          uint64_t w = syntax_weight(*p) + 1 + keyword + starred;
          for (const auto& a : positional) w += syntax_weight(*a);
          p = opaque(w);
        }
      } else if (is_op(".")) {
        ++pos_;
        if (cur().kind != ExprTokenKind::Name || is_keyword(cur().text)) return nullptr;
        ++pos_;
        p = opaque(syntax_weight(*p) + 2);
      } else {
        return p;
      }
    }
  }

  SyntaxPtr atom() {
    // k refers to an element of the vector and not to the position, so it still names the same
    // token after pos_ moves on.
    const ExprToken& k = cur();
    switch (k.kind) {
      case ExprTokenKind::Number: ++pos_; return parse_number_literal(k.text);
      case ExprTokenKind::Name: {
        // These three are also in kKeywords, so they have to be caught before the keyword test
        // refuses them.
        if (k.text == "False" || k.text == "True" || k.text == "None") {
          ++pos_;
          return node(SyntaxNode::Kind::Constant);
        }
        if (is_keyword(k.text)) return nullptr;
        ++pos_;
        auto n = node(SyntaxNode::Kind::Name);
        n->text = k.text;
        return n;
      }
      case ExprTokenKind::String:
        while (cur().kind == ExprTokenKind::String) ++pos_;
        return node(SyntaxNode::Kind::Constant);
      case ExprTokenKind::End: return nullptr;
      case ExprTokenKind::Op: break;
    }
    if (is_op("...")) {
      ++pos_;
      return node(SyntaxNode::Kind::Constant);
    }
    if (is_op("(")) {
      ++pos_;
      if (is_op(")")) {
        ++pos_;
        return opaque(2);
      }
      SyntaxPtr e = star_expression();
      if (!e) return nullptr;
      if (is_name("for")) {
        e = comprehension(std::move(e));
        if (!e || !is_op(")")) return nullptr;
        ++pos_;
        return e;
      }
      // Parentheses around a single expression return it as it is, with no node and no weight of
      // their own; the grouping lives on in the tree's shape.
      if (is_op(")")) {
        ++pos_;
        return e;
      }
      if (!is_op(",")) return nullptr;
      uint64_t sum = syntax_weight(*e);
      while (is_op(",")) {
        ++pos_;
        if (is_op(")")) break;
        SyntaxPtr x = star_expression();
        if (!x) return nullptr;
        sum += syntax_weight(*x);
      }
      if (!is_op(")")) return nullptr;
      ++pos_;
      return opaque(sum + 2);
    }
    if (is_op("[")) {
      ++pos_;
      uint64_t sum = 0;
      while (!is_op("]")) {
        SyntaxPtr x = star_expression();
        if (!x) return nullptr;
        if (is_name("for")) {
          x = comprehension(std::move(x));
          if (!x || !is_op("]")) return nullptr;
        }
        sum += syntax_weight(*x);
        if (is_op(",")) ++pos_;
        else if (!is_op("]")) return nullptr;
      }
      ++pos_;
      return opaque(sum + 2);
    }
    if (is_op("{")) {
      ++pos_;
      uint64_t sum = 0;
      while (!is_op("}")) {
        if (is_op("**")) ++pos_;
        SyntaxPtr x = star_expression();
        if (!x) return nullptr;
        if (is_op(":")) {
          ++pos_;
          SyntaxPtr v = conditional();
          if (!v) return nullptr;
          // The key's weight is added here and x then takes over the value, so the code below
          // serves sets and dictionaries alike. "{x: 1}" weighs 2 + 1 + 1 = 4.
          sum += syntax_weight(*x);
          x = std::move(v);
        }
        if (is_name("for")) {
          x = comprehension(std::move(x));
          if (!x || !is_op("}")) return nullptr;
        }
        sum += syntax_weight(*x);
        if (is_op(",")) ++pos_;
        else if (!is_op("}")) return nullptr;
      }
      ++pos_;
      return opaque(sum + 1);
    }
    return nullptr;
  }

  SyntaxPtr comprehension(SyntaxPtr e) {
    uint64_t w = syntax_weight(*e) + 1;
    while (is_name("for")) {
      ++pos_;
      // The target is read below the comparison level, because not_test() would swallow the "in"
      // as an operator. For the same reason the source uses or_chain(): conditional() would take a
      // following "if" for itself. "x for y in z" weighs 3 + 5 = 8.
      SyntaxPtr target = level(Level::BitOr);
      if (!target || !is_name("in")) return nullptr;
      ++pos_;
      SyntaxPtr iter = or_chain();
      if (!iter) return nullptr;
      w += syntax_weight(*target) + syntax_weight(*iter) + 1;
      while (is_name("if")) {
        ++pos_;
        SyntaxPtr c = or_chain();
        if (!c) return nullptr;
        w += syntax_weight(*c);
      }
    }
    return opaque(w);
  }

  // Borrowed, so the token vector must outlive the parser.
  const std::vector<ExprToken>& t_;
  size_t pos_ = 0;
};

// Fails (nothing) on a leading or trailing "_" or one not between two hex digits.
std::optional<std::string> strip_digit_underscores(std::string_view s) {
  if (s.empty()) return std::string();
  // This also keeps s[i - 1] and s[i + 1] below within the text. "1_000" gives "1000", while
  // "1__0" fails because the neighbour of the first "_" is no digit.
  if (s.front() == '_' || s.back() == '_') return std::nullopt;
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '_') {
      out.push_back(s[i]);
      continue;
    }
    if (!hex(s[i - 1]) || !hex(s[i + 1])) return std::nullopt;
  }
  return out;
}

// True for an empty text as well, so callers test for emptiness separately.
bool all_digits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The nearest double of a validated decimal literal; beyond the range infinite or zero.
double decimal_value(const std::string& s) {
  double d = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
  // On a range error from_chars leaves d at 0, which would be wrong for a huge value; the code
  // below tells huge from tiny.
  if (ec != std::errc::result_out_of_range) return d;
  // Out of range: the magnitude decides between overflow and underflow.
  const size_t e = s.find('e');
  const std::string mantissa = s.substr(0, e);
  long exponent = 0;
  if (e != std::string::npos) {
    const std::string ex = s.substr(e + 1);
    const bool negative = !ex.empty() && ex[0] == '-';
    const size_t start = (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) ? 1 : 0;
    // The cap keeps a long row of exponent digits from overflowing the long.
    for (size_t i = start; i < ex.size(); ++i) exponent = std::min(exponent * 10 + (ex[i] - '0'), 100000L);
    if (negative) exponent = -exponent;
  }
  const size_t point = mantissa.find('.');
  const size_t int_len = point == std::string::npos ? mantissa.size() : point;
  long order = 0;
  size_t first = mantissa.find_first_not_of("0.");
  // order is the power of ten of the leading digit plus one. "1e400" gives 1 + 400, above zero, so
  // infinity; "0.001e-400" gives -2 - 400, so zero.
  if (first != std::string::npos) order = first < int_len ? long(int_len - first) : -long(first - int_len - 1);
  return order + exponent > 0 ? HUGE_VAL : 0.0;
}

}  // namespace

SyntaxPtr parse_number_literal(std::string_view raw) {
  std::string text(raw);
  // Lower case first, so that "0XFF" and "1E5" take the same paths, and decimal_value() can look
  // for 'e' only.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'o' || text[1] == 'b')) {
    const int radix = text[1] == 'x' ? 16 : text[1] == 'o' ? 8 : 2;
    std::string_view rest = std::string_view(text).substr(2);
    // One underscore may follow the prefix, as in "0x_ff", but strip_digit_underscores() would
    // refuse it at the front.
    if (!rest.empty() && rest[0] == '_') rest.remove_prefix(1);
    auto digits = strip_digit_underscores(rest);
    if (!digits || digits->empty()) return nullptr;
    for (char c : *digits) {
      const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
      // The digits are checked here because the result of set_str is not looked at: "0b12" fails
      // on the 2.
      if (v >= radix) return nullptr;
    }
    auto n = node(SyntaxNode::Kind::Int);
    n->integer.set_str(*digits, radix);
    return n;
  }
  if (!text.empty() && text.back() == 'j') {
    if (!parse_number_literal(std::string_view(text).substr(0, text.size() - 1))) return nullptr;
    return node(SyntaxNode::Kind::Constant);
  }
  auto stripped = strip_digit_underscores(text);
  if (!stripped || stripped->empty()) return nullptr;
  const std::string& s = *stripped;
  if (all_digits(s)) {
    // "007" is refused, while "0" and "00" pass as zero.
    if (s[0] == '0' && s.find_first_not_of('0') != std::string::npos) return nullptr;
    auto n = node(SyntaxNode::Kind::Int);
    n->integer.set_str(s, 10);
    return n;
  }
  const size_t e = s.find('e');
  const std::string_view before = std::string_view(s).substr(0, e);
  if (e != std::string::npos) {
    std::string_view after = std::string_view(s).substr(e + 1);
    if (!after.empty() && (after[0] == '+' || after[0] == '-')) after.remove_prefix(1);
    // "2e" and "2ex" end here: the exponent must have digits and nothing else.
    if (after.empty() || !all_digits(after)) return nullptr;
  }
  // "1." and ".5" are fine, but a lone point, a missing mantissa or a second point is not.
  if (before.empty() || before == "." || std::count(before.begin(), before.end(), '.') > 1) return nullptr;
  for (char c : before)
    if (c != '.' && !(c >= '0' && c <= '9')) return nullptr;
  auto n = node(SyntaxNode::Kind::Float);
  n->value = decimal_value(s);
  return n;
}

// Numbers and constants count 1, names 2, and operators add 2 to their operands. "2*x**2" is 1 +
// (2 + 1 + 2) + 2 = 8. Opaque nodes return the sum stored when they were built.
uint64_t syntax_weight(const SyntaxNode& n) {
  switch (n.kind) {
    case SyntaxNode::Kind::Int:
    case SyntaxNode::Kind::Float:
    case SyntaxNode::Kind::Constant: return 1;
    case SyntaxNode::Kind::Name: return 2;
    case SyntaxNode::Kind::BinOp: return syntax_weight(*n.children[0]) + syntax_weight(*n.children[1]) + 2;
    case SyntaxNode::Kind::Unary: return syntax_weight(*n.children[0]) + 2;
    case SyntaxNode::Kind::Call: {
      uint64_t w = 3 + n.weight;
      for (const auto& a : n.children) w += syntax_weight(*a);
      return w;
    }
    case SyntaxNode::Kind::Opaque: return n.weight;
  }
  return 0;
}

std::optional<std::vector<ExprToken>> tokens_of(std::string_view utf8) {
  // All positions below count code points, not bytes, and text_of() turns a range back into UTF-8.
  const std::u32string s = uni::decode_all(utf8);
  std::vector<ExprToken> out;
  long depth = 0;
  size_t i = 0;
  const size_t n = s.size();
  auto text_of = [&](size_t a, size_t b) { return uni::encode_all(std::u32string_view(s).substr(a, b - a)); };
  while (i < n) {
    const char32_t c = s[i];
    if (c == U' ' || c == U'\t' || c == U'\f') {
      ++i;
      continue;
    }
    if (c == U'\n' || c == U'\r') {
      // Inside brackets a line break is mere space; outside it ends the expression.
      if (depth > 0) {
        ++i;
        continue;
      }
      // The logical line ends: only blank or comment lines may follow.
      std::u32string_view rest = std::u32string_view(s).substr(i);
      size_t start = 0;
      for (;;) {
        const size_t nl = rest.find(U'\n', start);
        if (!is_space_only_or_comment(rest.substr(start, nl == std::u32string_view::npos ? rest.npos : nl - start)))
          return std::nullopt;
        if (nl == std::u32string_view::npos) break;
        start = nl + 1;
      }
      break;
    }
    if (c == U'#') {
      while (i < n && s[i] != U'\n') ++i;
      continue;
    }
    if (c == U'\\') {
      if (i + 1 < n && (s[i + 1] == U'\r' || s[i + 1] == U'\n')) {
        i += 2;
        continue;
      }
      return std::nullopt;
    }
    if (ascii_digit(c) || (c == U'.' && i + 1 < n && ascii_digit(s[i + 1]))) {
      const size_t start = i++;
      // In a decimal number a sign after 'e' belongs to the token, as in "1e+5". In hex 'e' is a
      // digit, so "0x1e+5" must split into 0x1e, + and 5. Letters are taken greedily, so "2x" is
      // one token that parse_number_literal() later refuses.
      const bool hex = s[start] == U'0' && i < n && (s[i] == U'x' || s[i] == U'X');
      while (i < n) {
        const char32_t d = s[i];
        if (ascii_letter(d) || ascii_digit(d) || d == U'.' || d == U'_') ++i;
        else if ((d == U'+' || d == U'-') && (s[i - 1] == U'e' || s[i - 1] == U'E') && !hex) ++i;
        else break;
      }
      out.push_back({ExprTokenKind::Number, text_of(start, i)});
      continue;
    }
    if (identifier_start(c)) {
      const size_t start = i++;
      while (i < n && identifier_continue(s[i])) ++i;
      const size_t len = i - start;
      // One or two letters directly before a quote may be a string prefix such as rb. If so, no
      // Name is pushed and control falls through to the string code with i at the quote.
      bool prefix = len <= 2 && i < n && (s[i] == U'\'' || s[i] == U'"');
      for (size_t k = start; prefix && k < i; ++k) prefix = is_prefix_letter(s[k]);
      if (!prefix) {
        out.push_back({ExprTokenKind::Name, text_of(start, i)});
        continue;
      }
    }
    if (s[i] == U'\'' || s[i] == U'"') {
      const char32_t q = s[i];
      if (i + 2 < n && s[i + 1] == q && s[i + 2] == q) {
        i += 3;
        for (;;) {
          // Skipping an escape can carry i past the end, so this test uses >= and comes before any
          // access.
          if (i >= n) return std::nullopt;
          if (s[i] == U'\\') {
            i += 2;
            continue;
          }
          if (i + 2 < n && s[i] == q && s[i + 1] == q && s[i + 2] == q) {
            i += 3;
            break;
          }
          ++i;
        }
      } else {
        ++i;
        for (;;) {
          if (i >= n || s[i] == U'\n') return std::nullopt;
          if (s[i] == U'\\') {
            i += 2;
            continue;
          }
          if (s[i] == q) {
            ++i;
            break;
          }
          ++i;
        }
      }
      // The contents are dropped, as the parser makes a Constant of any string.
      out.push_back({ExprTokenKind::String, {}});
      continue;
    }
    // Operators and delimiters, longest first.
    std::string op;
    auto matches = [&](std::string_view o) {
      if (i + o.size() > n) return false;
      for (size_t k = 0; k < o.size(); ++k)
        if (s[i + k] != char32_t(o[k])) return false;
      return true;
    };
    // A match in an earlier table blocks the later ones, so "**=" is not cut into "**" and "=".
    for (std::string_view o : kOps3)
      if (op.empty() && matches(o)) op = o;
    for (std::string_view o : kOps2)
      if (op.empty() && matches(o)) op = o;
    if (op.empty() && kOps1.find(c) != std::u32string_view::npos) op = std::string(1, char(c));
    if (op.empty()) return std::nullopt;
    i += op.size();
    // All bracket kinds share one counter, so "(]" gets through here; the parser refuses it when
    // it looks for the matching closer.
    if (op == "(" || op == "[" || op == "{") ++depth;
    if (op == ")" || op == "]" || op == "}") {
      if (--depth < 0) return std::nullopt;
    }
    out.push_back({ExprTokenKind::Op, std::move(op)});
  }
  if (depth != 0) return std::nullopt;
  // The parser's cur() depends on this last token, even for an empty text.
  out.push_back({ExprTokenKind::End, {}});
  return out;
}

SyntaxPtr tokenize_expression(std::string_view text) {
  auto tokens = tokens_of(text);
  if (!tokens) return nullptr;
  // p only borrows the tokens, so they must stay alive until top() returns. An empty text gives
  // just End, for which top() returns null.
  Parser p(*tokens);
  return p.top();
}

}  // namespace zy::symparse
