// The expression reader: the calculator notation it accepts, its limits and its messages.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "platform/unicode.h"
#include "sym/print.h"
#include "symparse/reader.h"

namespace zy::symparse {
namespace {

// The printed expression, or "! message".
std::string read(std::string_view text) {
  // The names are fixed to x, y, z and t for all rows, which is why "q" or "E" in a text leads to
  // the unknown-name message.
  ReadResult r = parse_expression_text(text, kModuleNames);
  // get_if gives null when the result holds a message, so the std::get below is reached only for
  // the string alternative and does not throw.
  if (auto* e = std::get_if<sym::Expr>(&r)) return sym::expr_text(*e);
  return "! " + std::get<std::string>(r);
}

// Some rows pin the order of the checks. "q/0" must report the name and not the division, and
// "1**100" must hit the exponent limit although its value would be 1. Others pin exactness: "0.1"
// becomes 1/10 and 2**64 does not wrap. Four sin^2 terms are read, while a fifth leaves a bare
// 'sin' that is reported as a name.
TEST(ExpressionReader, NotationAndMessages) {
  const struct {
    const char* text;
    const char* want;
  } rows[] = {
      {"2x^2 + 3x - 1", "2*x**2 + 3*x - 1"},
      {"x^2", "x**2"},
      {"x²y³", "x**2*y**3"},
      {"π", "pi"},
      {"2·x", "2*x"},
      {"2×x", "2*x"},
      {"{x+1}^2", "(x + 1)**2"},
      {"[x+1]^2", "(x + 1)**2"},
      {"3 − x", "-x + 3"},
      {"sin^2(x) + cos^2(x)", "sin(x)**2 + cos(x)**2"},
      {"3*sin ** 2 (2*t) + 1", "3*sin(2*t)**2 + 1"},
      {"xy", "x*y"},
      {"2ex", "2*E*x"},
      {"x(y+1)", "x*(y + 1)"},
      {"pi(2)", "2*pi"},
      {"(x+1)(x-1)", "(x - 1)*(x + 1)"},
      {"(x+1)2", "2*x + 2"},
      {"2e3", "2000"},
      {"2e", "2*E"},
      {"e^(-t/2)", "exp(-t/2)"},
      {"x[1]", "x"},
      {"0.1", "1/10"},
      {"sqrt(x)", "sqrt(x)"},
      {"ln(x)", "log(x)"},
      {"arcsin(x)", "asin(x)"},
      {"2 - 3", "-1"},
      {"-x", "-x"},
      {"+x", "x"},
      {"x**64", "x**64"},
      {"2**64", "18446744073709551616"},
      {"2**x", "2**x"},
      {"sin^2(x)+sin^2(y)+sin^2(z)+sin^2(t)", "sin(t)**2 + sin(x)**2 + sin(y)**2 + sin(z)**2"},
      // Errors.
      {"", "! the expression is missing or too long"},
      {"   ", "! the expression is missing or too long"},
      {"x y", "! cannot read the expression 'x y'"},
      {"x'", "! cannot read the expression \"x'\""},
      {"q", "! unknown name 'q' (this capability uses x, y, z, t)"},
      {"theta", "! unknown name 'theta' (this capability uses x, y, z, t)"},
      {"θ", "! unknown name 'theta' (this capability uses x, y, z, t)"},
      {"E", "! unknown name 'E' (this capability uses x, y, z, t)"},
      {"sin", "! unknown name 'sin' (this capability uses x, y, z, t)"},
      {"sin(q)", "! unknown name 'q' (this capability uses x, y, z, t)"},
      {"q/0", "! unknown name 'q' (this capability uses x, y, z, t)"},
      {"foo(q)", "! unsupported syntax in 'foo(q)'"},
      {"sin(x, y)", "! unsupported syntax in 'sin(x, y)'"},
      {"sin(x=1)", "! unsupported syntax in 'sin(x=1)'"},
      {"abs(x)", "! unsupported syntax in 'abs(x)'"},
      {"x < 1", "! unsupported syntax in 'x < 1'"},
      {"'a'", "! unsupported syntax in \"'a'\""},
      {"1e400", "! unsupported syntax in '1e400'"},
      {"1/0", "! division by zero in the expression"},
      {"1/(x - x)", "! division by zero in the expression"},
      {"1/0.0", "! division by zero in the expression"},
      {"x**100", "! exponents are limited to 64 in size"},
      {"x**65", "! exponents are limited to 64 in size"},
      {"x**(-65)", "! exponents are limited to 64 in size"},
      {"1**100", "! exponents are limited to 64 in size"},
      {"x**(30*pi)", "! exponents are limited to 64 in size"},
      {"0**-1", "! the expression is undefined"},
      {"sin^2(x)+sin^2(y)+sin^2(z)+sin^2(t)+sin^2(x)", "! unknown name 'sin' (this capability uses x, y, z, t)"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed text
  // tells which row failed.
  for (const auto& row : rows) EXPECT_EQ(read(row.text), row.want) << row.text;
}

TEST(ExpressionReader, LengthAndWeightLimits) {
  const std::string x300 = "x" + std::string(298, ' ') + "1";  // "x ... 1": 300 characters, unreadable
  // The message quotes the text in full, so all 298 inner spaces must come back unshortened.
  EXPECT_EQ(read(x300), "! cannot read the expression '" + x300 + "'");
  // 301 characters fail before anything else, also when trimming would leave fewer.
  EXPECT_EQ(read(" " + x300), "! the expression is missing or too long");
  // One digit and 300 letters, without a space, so the length alone is at fault and trimming plays
  // no part.
  EXPECT_EQ(read(std::string(301, 'x').replace(0, 1, "1")), "! the expression is missing or too long");
  // A character is a code point, not a byte: 150 two-byte pi signs are 150 characters.
  const std::string pis = "π" + std::string(297, ' ') + "*π";
  // The count is 1 + 297 + 2 = 300 code points but 302 bytes, so a limit measured in bytes would
  // refuse this text.
  EXPECT_EQ(uni::char_count(pis), 300u);
  EXPECT_EQ(read(pis), "pi**2");

  // x+x+...: each "+ x" adds 4 to the weight of 2: 39 of them weigh 158, 40 weigh 162.
  std::string sum = "x";
  for (int i = 0; i < 39; ++i) sum += "+x";
  EXPECT_EQ(read(sum), "40*x");
  // The number weighs 1 and the sum around it 2, so the weight goes from 158 to 161. Together with
  // the line above, this holds the limit between 158 and 160.
  EXPECT_EQ(read(sum + "+1"), "! the expression is too complex");
}

// Only the text step is checked here, before any name is looked up or anything is simplified:
// "2ex" keeps its small e, while the full reader prints 2*E*x.
TEST(ExpressionReader, RewritesIntoPythonSyntax) {
  const struct {
    const char* text;
    const char* want;
  } rows[] = {
      {"2x^2 + 3x - 1", "2*x**2 + 3*x - 1"},
      {"sin^2(x)", "(sin(x))**2"},
      {"3*sin ** 2 (2*t) + 1", "3*(sin(2*t))**2 + 1"},
      {"2ex", "2*e*x"},
      {"2 (x)", "2*(x)"},
      {"2e5", "2e5"},
      {"(a)(b)", "(a)*(b)"},
      {"pi(2)", "pi*(2)"},
      {"sin(x)", "sin(x)"},
      {"sin ^2(x", "sin **2*(x"},  // an unclosed argument is not rewritten as a power
  };
  for (const auto& row : rows) EXPECT_EQ(rewrite_expression_text(row.text, kModuleNames), row.want) << row.text;
}

}  // namespace
}  // namespace zy::symparse

namespace zy::symparse {
namespace {

// Random texts in the reader's own notation and mangled ones: each gives an expression or
// one of the reader's messages, never anything else.
TEST(ExpressionReader, RandomTextsGiveAnExpressionOrAMessage) {
  // Quotes, "_", "#" and line breaks are mixed in to reach the tokenizer's special cases, and 64
  // and 65 lie on either side of the exponent limit.
  static const char* kPieces[] = {"x", "y", "z", "t", "q", "e", "pi", "π", "sin", "cos", "ln", "sqrt", "exp", "^",
                                  "**", "²", "³", "(", ")", "[", "]", "{", "}", "+", "-", "−", "*", "·", "/", " ",
                                  "1", "2", "0", "64", "65", "0.5", "1e3", "θ", ",", ".", "'", "_", "\n", "abs", "#"};
  // These are beginnings of messages: the entries that end in a space are followed by a name or
  // the quoted text, which differs from run to run of the loop.
  static const char* kMessages[] = {"the expression is missing or too long", "cannot read the expression ",
                                    "the expression is too complex", "unknown name ", "unsupported syntax in ",
                                    "division by zero in the expression", "exponents are limited to 64 in size",
                                    "the expression is undefined"};
  // The fixed seed repeats the same texts on each run, though another standard library may draw
  // different ones from the same generator.
  std::mt19937 rng(12);
  int expressions = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string text;
    // Zero pieces give the empty text. Forty pieces of at most 4 characters make 160, so the
    // length limit is not reached here.
    const int n = std::uniform_int_distribution<int>(0, 40)(rng);
    for (int k = 0; k < n; ++k) text += kPieces[std::uniform_int_distribution<size_t>(0, std::size(kPieces) - 1)(rng)];
    ReadResult r = parse_expression_text(text, kModuleNames);
    if (std::holds_alternative<sym::Expr>(r)) {
      ++expressions;
      continue;
    }
    const std::string& m = std::get<std::string>(r);
    bool known = false;
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    for (const char* k : kMessages) known = known || m.rfind(k, 0) == 0;
    EXPECT_TRUE(known) << text << " -> " << m;
  }
  EXPECT_GT(expressions, 50);  // the texts are not all unreadable
}

}  // namespace
}  // namespace zy::symparse
