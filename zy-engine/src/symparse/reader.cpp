/*
 * Turns typed mathematical text into a canonical expression, or into a message saying why it
 * cannot. The text is trimmed, rewritten step by step into Python-like syntax with explicit
 * multiplication signs, and parsed to a syntax tree; the tree is then built bottom-up with the sym
 * builders. The caller's list of names steers both the rewriting and the building. A rewriting
 * step that fails hands its text on unchanged, so it is the parser or the builder that reports the
 * problem.
 */
#include "symparse/reader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/unicode.h"
#include "py/repr.h"
#include "pyfrac/fraction_text.h"
#include "pyre/pyre.h"
#include "sym/build.h"
#include "sym/calculus.h"
#include "sym/evaluate.h"

namespace zy::symparse {

namespace {

using sym::Expr;
using sym::ExprFunc;
namespace uni = zy::uni;

// Counted in characters, not bytes, and on the text before trimming.
constexpr size_t kMaxChars = 300;
constexpr uint64_t kMaxWeight = 160;
constexpr int kMaxFunctionPowers = 4;
// Lies outside the codes 0 to 13 of the other words, because sqrt is built by make_sqrt and must
// not be cast to ExprFunc.
constexpr uint8_t kSqrtCode = 255;

// The code is cast straight to ExprFunc when a call is built, so the numbers must follow that
// enum. Synonyms share a code: arcsin and asin are both 6, log and ln both 13.
struct FunctionWord {
  std::string_view word;
  uint8_t code;
};
// The order in which the function-power pattern joins them (before its sort by length).
constexpr std::array<FunctionWord, 19> kFunctionWords = {{
    {"arcsin", 6}, {"arccos", 7}, {"arctan", 8}, {"sinh", 9}, {"cosh", 10}, {"tanh", 11}, {"asin", 6},
    {"acos", 7},   {"atan", 8},   {"sqrt", kSqrtCode}, {"sin", 0}, {"cos", 1}, {"tan", 2}, {"sec", 3},
    {"csc", 4},    {"cot", 5},    {"exp", 12}, {"log", 13}, {"ln", 13},
}};

const FunctionWord* function_word(std::string_view w) {
  for (const FunctionWord& f : kFunctionWords)
    if (f.word == w) return &f;
  return nullptr;
}

// Resumes after the inserted text, so a replacement is not scanned again. An empty search string
// would match forever and must not be passed.
std::string replace_all(std::string s, std::string_view from, std::string_view to) {
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
  return s;
}

// Works on code points so that white space of several bytes is removed whole.
std::string trim_white(std::string_view text) {
  const std::u32string cps = uni::decode_all(text);
  size_t a = 0, b = cps.size();
  while (a < b && uni::is_white_space(cps[a])) ++a;
  while (b > a && uni::is_white_space(cps[b - 1])) --b;
  return uni::encode_all(std::u32string_view(cps).substr(a, b - a));
}

// Group 1 is the function word, group 2 the digits, and the match ends on the opening parenthesis;
// rewrite_function_powers relies on all three.
std::string function_power_pattern() {
  std::vector<std::string_view> words;
  for (const FunctionWord& f : kFunctionWords) words.push_back(f.word);
  std::stable_sort(words.begin(), words.end(), [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  std::string p = "\\b(";
  for (size_t i = 0; i < words.size(); ++i) p += (i ? "|" : "") + std::string(words[i]);
  return p + ")\\s*\\*\\*\\s*(\\d+)\\s*\\(";
}

// sin**2(x) -> (sin(x))**2, at most four times.
std::string rewrite_function_powers(std::string text) {
  auto pattern = py::compile_pattern(function_power_pattern());
  if (!pattern) return text;
  // A rewritten power no longer matches, since the word is now followed by its parenthesis, so
  // each search from the start finds the next one. This also reaches nested powers: in
  // sin**2(cos**2(x)) the outer one is rewritten first, then the inner.
  for (int round = 0; round < kMaxFunctionPowers; ++round) {
    auto found = py::re_search(**pattern, "search", py::make_str(text), 0);
    if (!found || found->kind() != py::Kind::Match) break;
    const py::MatchRecord& m = py::match_of(*found);
    const size_t s = m.spans[0].start;
    const size_t p = m.spans[0].end - 1;  // the "(" that ends the match
    const std::string name = text.substr(m.spans[1].start, m.spans[1].end - m.spans[1].start);
    const std::string digits = text.substr(m.spans[2].start, m.spans[2].end - m.spans[2].start);
    long depth = 0;
    size_t q = std::string::npos;
    for (size_t k = p; k < text.size(); ++k) {
      if (text[k] == '(') ++depth;
      else if (text[k] == ')') --depth;
      // The scan starts on the opening parenthesis, so the depth first returns to 0 at its
      // partner.
      if (depth == 0) {
        q = k;
        break;
      }
    }
    if (q == std::string::npos) break;
    // For sin**2(x) + 1, s is 0, p is 6 and q is 8, which gives (sin(x))**2 + 1.
    text = text.substr(0, s) + "(" + name + text.substr(p, q - p + 1) + ")**" + digits + text.substr(q + 1);
  }
  return text;
}

bool allowed(std::string_view w, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), w) != names.end();
}

// Splits run-together letters and makes multiplication before a parenthesis explicit. With x and y
// allowed, xy becomes x*y and x(y + 1) becomes x*(y + 1). Whole names are tried before splitting,
// so an allowed name of several letters stays in one piece.
std::string rewrite_words(const std::string& text, std::span<const std::string_view> names) {
  auto pattern = py::compile_pattern("[A-Za-z_]+");
  if (!pattern) return text;
  auto spans = py::regex_replace_all(**pattern, text);
  if (!spans) return text;
  std::string out;
  size_t last = 0;
  for (const auto& [a, b] : *spans) {
    out.append(text, last, a - last);
    last = b;
    const std::string_view w = std::string_view(text).substr(a, b - a);
    const std::string_view star = b < text.size() && text[b] == '(' ? "*" : "";
    if (allowed(w, names) || w == "e" || w == "pi") {
      out.append(w).append(star);
    } else if (function_word(w)) {
      // No star here: the parenthesis after a function word opens its argument.
      out.append(w);
    } else if (std::all_of(w.begin(), w.end(), [&](char c) {
                 const std::string_view one(&c, 1);
                 return allowed(one, names) || one == "e";
               })) {
      for (size_t k = 0; k < w.size(); ++k) {
        if (k) out.push_back('*');
        out.push_back(w[k]);
      }
      out.append(star);
    } else {
      // An unknown word is kept whole so that the later error can name it as typed.
      out.append(w);
    }
  }
  out.append(text, last, std::string::npos);
  return out;
}

std::string regex_rewrite(const char* pattern, const char* templ, const std::string& text) {
  auto p = py::compile_pattern(pattern);
  if (!p) return text;
  auto r = py::re_sub(**p, py::make_str(templ), py::make_str(text));
  if (!r || !r->is_str()) return text;
  return r->str();
}

// ---- Building -----------------------------------------------------------------------

std::optional<double> constant_magnitude(const Expr& e) {
  // No value means that the expression has a symbol or no float value; the size limit on exponents
  // then does not apply, so x**y is accepted.
  if (sym::contains_symbol(e)) return std::nullopt;
  const auto v = sym::expr_to_float(e);
  if (!v.ok()) return std::nullopt;
  return std::fabs(v.value());
}

// Holds only views, so the text and the names must outlive it. The text serves error messages
// alone.
struct Builder {
  std::string_view text;
  std::span<const std::string_view> names;

  std::string unsupported() const { return "unsupported syntax in " + py::repr_str(text); }

  // Recurses through the children first; an error string from a child is returned as it is, so the
  // leftmost failure is the one reported.
  ReadResult build(const SyntaxNode& n) const {
    using K = SyntaxNode::Kind;
    switch (n.kind) {
      case K::Int: return Expr::rational(mpq_class(n.integer));
      case K::Float: {
        auto q = pyfrac::fraction_from_float(n.value);
        if (!q) return unsupported();
        return Expr::rational(std::move(*q));
      }
      case K::Constant:
      case K::Opaque: return unsupported();
      case K::Name:
        // The caller's names come first: if e or pi is among them, it is a symbol and not the
        // constant.
        if (allowed(n.text, names)) return Expr::symbol(n.text);
        if (n.text == "e") return Expr::e();
        if (n.text == "pi") return Expr::pi();
        {
          std::string list;
          for (size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + std::string(names[i]);
          return "unknown name " + py::repr_str(n.text) + " (this capability uses " + list + ")";
        }
      case K::Unary: {
        ReadResult a = build(*n.children[0]);
        if (!std::holds_alternative<Expr>(a)) return a;
        if (n.op == '-') return sym::negate_expr(std::get<Expr>(std::move(a)));
        return a;
      }
      case K::BinOp: {
        ReadResult a = build(*n.children[0]);
        if (!std::holds_alternative<Expr>(a)) return a;
        ReadResult b = build(*n.children[1]);
        if (!std::holds_alternative<Expr>(b)) return b;
        Expr x = std::get<Expr>(std::move(a));
        Expr y = std::get<Expr>(std::move(b));
        switch (n.op) {
          case '+': return sym::make_sum({std::move(x), std::move(y)});
          case '-': return sym::make_sum({std::move(x), sym::negate_expr(std::move(y))});
          case '*': return sym::multiply_exprs(std::move(x), std::move(y));
          case '/':
            // Tested on the built denominator, so one that cancels to zero, as in 1/(x - x), is
            // caught too.
            if (y.is_zero()) return std::string("division by zero in the expression");
            return sym::divide_exprs(std::move(x), std::move(y));
          // Any operator other than the four above is taken as a power.
          default: {
            const auto m = constant_magnitude(y);
            // Refused before make_power runs, so 2**(10**9) is never computed. Both signs count,
            // and 64 itself is allowed.
            if (m && *m > 64) return std::string("exponents are limited to 64 in size");
            return sym::make_power(std::move(x), std::move(y));
          }
        }
      }
      case K::Call: {
        const FunctionWord* f = function_word(n.text);
        if (!f || n.children.size() != 1 || n.weight != 0) return unsupported();
        ReadResult a = build(*n.children[0]);
        if (!std::holds_alternative<Expr>(a)) return a;
        Expr x = std::get<Expr>(std::move(a));
        if (f->code == kSqrtCode) return sym::make_sqrt(std::move(x));
        return sym::apply_function(static_cast<ExprFunc>(f->code), std::move(x));
      }
    }
    return unsupported();
  }
};

}  // namespace

// The order of the steps matters. Characters go first so that a superscript two after sin becomes
// the **2 that the function-power step looks for. That step must precede the digit rule, which
// would turn the 2( of sin**2(x) into 2*( and hide the match.
std::string rewrite_expression_text(std::string_view trimmed, std::span<const std::string_view> names) {
  std::string s(trimmed);
  static constexpr std::pair<std::string_view, std::string_view> kChars[] = {
      {"^", "**"},        {"\u2212", "-"},  {"\u00b7", "*"},   {"\u00d7", "*"}, {"\u03c0", "pi"}, {"\u00b2", "**2"},
      {"\u00b3", "**3"},  {"\u03b8", "theta"}, {"{", "("},     {"}", ")"},      {"[", "("},       {"]", ")"},
  };
  for (const auto& [from, to] : kChars) s = replace_all(std::move(s), from, to);
  s = rewrite_function_powers(std::move(s));
  s = rewrite_words(s, names);
  // 2x becomes 2*x, while the lookahead leaves a float such as 2e5 whole.
  s = regex_rewrite("(\\d)\\s*(?![eE][-+]?\\d)([A-Za-z(])", "\\1*\\2", s);
  // Handles a closing parenthesis followed by a factor: (x + 1)(x - 1) becomes (x + 1)*(x - 1).
  s = regex_rewrite("\\)\\s*([A-Za-z0-9(])", ")*\\1", s);
  return s;
}

// Does not check length, weight or undefined results; parse_expression_text does that around this
// call.
ReadResult build_expr_from_syntax(const SyntaxNode& node, std::string_view text,
                                  std::span<const std::string_view> names) {
  return Builder{text, names}.build(node);
}

ReadResult parse_expression_text(std::string_view text, std::span<const std::string_view> names) {
  const std::string trimmed = trim_white(text);
  if (trimmed.empty() || uni::char_count(text) > kMaxChars) return std::string("the expression is missing or too long");
  const std::string python = rewrite_expression_text(trimmed, names);
  SyntaxPtr tree = tokenize_expression(python);
  if (!tree) return "cannot read the expression " + py::repr_str(text);
  // Weighed before building, because building recurses through the tree and does the arithmetic.
  if (syntax_weight(*tree) >= kMaxWeight) return std::string("the expression is too complex");
  ReadResult r = build_expr_from_syntax(*tree, text, names);
  // Builders can return zoo or nan without reporting an error, so a finished expression is checked
  // once more; an error string passes through.
  if (auto* e = std::get_if<Expr>(&r); e && sym::contains_undefined(*e))
    return std::string("the expression is undefined");
  return r;
}

}  // namespace zy::symparse
