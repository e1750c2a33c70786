/*
 * Turns the text of a formula into a JSON expression tree by recursive descent, building nodes as
 * it reads. Each level calls the next tighter one, from sum through product_of, signed_factor and
 * power_of to atom, and atom goes back to sum for parentheses and function arguments. All levels
 * share one read position, which only moves forward. The tree has no nodes for subtraction,
 * division or negation: a - b/c becomes a sum of a and -1 times the product of b and c to the
 * power -1.
 */
#include "relation/formula_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "py/error.h"

namespace zy::eng {

namespace {

using json::Value;

Value num(int64_t n) { return Value::object({{"n", Value::number(n)}}); }
Value product(std::vector<Value> factors) { return Value::object({{"*", Value::array(std::move(factors))}}); }
Value power(Value base, Value exponent) {
  return Value::object({{"^", Value::array({std::move(base), std::move(exponent)})}});
}
Value reciprocal(Value v) { return power(std::move(v), num(-1)); }
Value negated(Value v) { return product({num(-1), std::move(v)}); }
Value call(std::string_view f, Value argument) {
  return Value::object({{"f", Value::string(std::string(f))}, {"a", Value::array({std::move(argument)})}});
}

// These names go into the tree unchanged. The names sqrt, abs and log10 are rewritten before this
// list is searched.
constexpr std::string_view kFunctions[] = {"sin",  "cos",  "tan",   "asin", "acos", "atan",
                                           "exp",  "expm1", "log",  "log1p", "sinh", "cosh", "tanh", "LambertW"};

// Holds a view of the text and a reference to the constants, so both must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, const FormulaConstants& constants) : text_(text), constants_(constants) {}

  MessageOr<Value> whole() {
    Value v = TRY(sum());
    skip_space();
    // The levels below stop quietly at the first character they can't use, so without this test "a
    // b" would be read as a alone.
    if (at_ < text_.size()) return fail("unexpected '" + std::string(1, text_[at_]) + "'");
    return v;
  }

 private:
  Message fail(std::string what) const {
    return Message{what + " at " + std::to_string(at_) + " in '" + std::string(text_) + "'"};
  }
  void skip_space() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool take(char c) {
    skip_space();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // Collects a whole chain into one flat node: a - b + c is a single sum of three terms, the
  // second multiplied by -1. A lone term is returned without a wrapper.
  MessageOr<Value> sum() {
    std::vector<Value> terms;
    terms.push_back(TRY(product_of()));
    while (true) {
      if (take('+')) {
        terms.push_back(TRY(product_of()));
      } else if (take('-')) {
        terms.push_back(negated(TRY(product_of())));
      } else {
        break;
      }
    }
    if (terms.size() == 1) return std::move(terms[0]);
    return Value::object({{"+", Value::array(std::move(terms))}});
  }

  MessageOr<Value> product_of() {
    std::vector<Value> factors;
    factors.push_back(TRY(signed_factor()));
    while (true) {
      if (take('*')) {
        factors.push_back(TRY(signed_factor()));
      } else if (take('/')) {
        // Only the factor right after the slash is inverted, so a/b*c has the factors a, b to the
        // power -1, and c.
        factors.push_back(reciprocal(TRY(signed_factor())));
      } else {
        break;
      }
    }
    if (factors.size() == 1) return std::move(factors[0]);
    return product(std::move(factors));
  }

  MessageOr<Value> signed_factor() {
    // The sign is taken before the power is read, so -x^2 means -(x^2). The recursion also accepts
    // repeated signs such as --x.
    if (take('-')) return negated(TRY(signed_factor()));
    return power_of();
  }

  MessageOr<Value> power_of() {
    Value base = TRY(atom());
    if (!take('^')) return base;
    // Reading the exponent as a signed factor allows 2^-1 and groups powers to the right: 2^3^2 is
    // 2^(3^2).
    return power(std::move(base), TRY(signed_factor()));
  }

  MessageOr<Value> atom() {
    skip_space();
    if (at_ >= text_.size()) return fail("a formula ends too soon");
    const char c = text_[at_];
    if (c == '(') {
      ++at_;
      Value inner = TRY(sum());
      if (!take(')')) return fail("missing ')'");
      return inner;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return number();
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return name();
    return fail("unexpected '" + std::string(1, c) + "'");
  }

  MessageOr<Value> number() {
    const size_t start = at_;
    bool integer = true;
    while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) {
      integer = integer && text_[at_] != '.';
      ++at_;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      size_t e = at_ + 1;
      if (e < text_.size() && (text_[e] == '+' || text_[e] == '-')) ++e;
      // The exponent is consumed only if a digit follows. In "2e" the number is 2 and the e stays
      // unread, so the parse then fails on it.
      if (e < text_.size() && std::isdigit(static_cast<unsigned char>(text_[e]))) {
        integer = false;
        at_ = e;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
      }
    }
    std::string literal(text_.substr(start, at_ - start));
    if (integer) return num(std::strtoll(literal.c_str(), nullptr, 10));
    // JSON numbers need a digit before the point, so .5 is written as 0.5.
    if (literal.front() == '.') literal.insert(0, "0");
    if (literal.find_first_of(".eE") == std::string::npos || !std::isfinite(std::strtod(literal.c_str(), nullptr)))
      return fail("bad number " + literal);
    // The literal's own text goes into the node, so a decimal is not rounded through a double. The
    // conversion above only refuses values out of range, such as 1e999.
    return Value::object({{"n", Value::number_text(std::move(literal))}});
  }

  MessageOr<Value> name() {
    const size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
    const std::string_view word = text_.substr(start, at_ - start);
    skip_space();
    // A name followed by a parenthesis is treated as a function, even if the constants hold the
    // same name.
    if (at_ < text_.size() && text_[at_] == '(') {
      ++at_;
      Value argument = TRY(sum());
      // The lower real branch of Lambert W is written with its branch number, as sympy does.
      if (word == "LambertW" && take(',')) {
        // Each take skips spaces, so "LambertW(x, - 1)" is accepted too. The branch becomes a
        // second argument.
        if (!take('-') || !take('1') || !take(')')) return fail("only the branch -1 follows LambertW's argument");
        return Value::object({{"f", Value::string("LambertW")}, {"a", Value::array({std::move(argument), num(-1)})}});
      }
      if (!take(')')) return fail("missing ')'");
      if (word == "sqrt") {
        // The exponent is the exact fraction 1/2, not a decimal.
        Value half = Value::object({{"q", Value::array({Value::number(1), Value::number(2)})}});
        return power(std::move(argument), std::move(half));
      }
      if (word == "abs") return call("Abs", std::move(argument));
      // Rewritten by change of base: log10(x) is log(x) times log(10) to the power -1.
      if (word == "log10") return product({call("log", std::move(argument)), reciprocal(call("log", num(10)))});
      for (std::string_view f : kFunctions)
        if (word == f) return call(f, std::move(argument));
      return fail("unknown function " + std::string(word));
    }
    // Tested before the constants, so an entry named pi or e has no effect.
    if (word == "pi" || word == "e") return Value::object({{"k", Value::string(std::string(word))}});
    if (auto it = constants_.find(word); it != constants_.end())
      return Value::object({{"n", Value::number_text(it->second)}});
    // Any other name becomes a symbol, so a misspelled constant gives no error here.
    return Value::object({{"s", Value::string(std::string(word))}});
  }

  std::string_view text_;
  const FormulaConstants& constants_;
  size_t at_ = 0;
};

}  // namespace

MessageOr<json::Value> formula_node(std::string_view text, const FormulaConstants& constants) {
  return Parser(text, constants).whole();
}

}  // namespace zy::eng
