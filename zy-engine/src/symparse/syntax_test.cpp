// The tokenizer and grammar of expression text: node shapes and weights, tokens, number
// literals, and acceptance against Python's own parser on random and hostile texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "py/testing/cpython_run.h"
#include "symparse/syntax.h"

namespace zy::symparse {
namespace {

// Puts brackets around each BinOp and Unary, so a row shows how operands were grouped. A Call
// lists its positional arguments and, after the semicolon, its keyword weight: "f(x, k=1)" gives
// "f(x; 2)". Constant and Opaque drop their content, so their rows check only kind and weight.
std::string shape(const SyntaxNode& n) {
  using K = SyntaxNode::Kind;
  switch (n.kind) {
    case K::Int: return n.integer.get_str();
    case K::Float: return "F" + std::to_string(n.value);
    case K::Constant: return "C";
    case K::Name: return n.text;
    case K::BinOp: return std::string("(") + shape(*n.children[0]) + " " + n.op + " " + shape(*n.children[1]) + ")";
    // The std::string comes first so that op is appended as a character; a bare literal plus a
    // char would be pointer arithmetic.
    case K::Unary: return std::string("(") + n.op + shape(*n.children[0]) + ")";
    case K::Call: {
      std::string s = n.text + "(";
      for (size_t i = 0; i < n.children.size(); ++i) s += (i ? ", " : "") + shape(*n.children[i]);
      return s + "; " + std::to_string(n.weight) + ")";
    }
    case K::Opaque: return "Opaque";
  }
  return "?";
}

// "shape weight", or "fail".
std::string parse(const std::string& text) {
  SyntaxPtr t = tokenize_expression(text);
  if (!t) return "fail";
  return shape(*t) + " " + std::to_string(syntax_weight(*t));
}

// In these rows a name counts 2, a number 1, and an arithmetic operator or sign adds 2 to its
// operands. So "2 + 3*4" is 3*1 + 2*2 = 7, and "-x**2" is 2 + 1 + 2 + 2 = 7. A call adds 3 to its
// arguments, which makes "sin(x)" 5. Changing a weight in the grammar means working the rows out
// again.
TEST(ExpressionGrammar, ShapesAndWeights) {
  const struct {
    const char* text;
    const char* want;
  } rows[] = {
      {"2 + 3*4", "(2 + (3 * 4)) 7"},
      {"a - b - c", "((a - b) - c) 10"},
      {"-x**2", "(-(x ^ 2)) 7"},
      {"x**y**z", "(x ^ (y ^ z)) 10"},
      {"2**-1", "(2 ^ (-1)) 6"},
      {"sin(x)", "sin(x; 0) 5"},
      {"(sin)(x)", "sin(x; 0) 5"},
      {"f(x, k=1)", "f(x; 2) 7"},
      {"f(*x)", "Opaque 7"},
      {"f(k=1, x)", "fail"},
      {"(x)", "x 2"},
      {"(x,)", "Opaque 4"},
      {"()", "Opaque 2"},
      {"x, y", "Opaque 6"},
      {"x,", "Opaque 4"},
      {"a < b", "Opaque 6"},
      {"a < b < c", "Opaque 9"},
      {"a not in b", "Opaque 6"},
      {"a is not b", "Opaque 6"},
      {"a not b", "fail"},
      {"x if y else z", "Opaque 7"},
      {"x if y", "fail"},
      {"lambda x: x", "Opaque 6"},
      {"lambda: 0", "Opaque 3"},
      {"not x", "Opaque 4"},
      {"x and y or z", "Opaque 10"},
      {"x.y", "Opaque 4"},
      {"x.if", "fail"},
      {"x[1]", "Opaque 5"},
      {"x[1:2]", "Opaque 7"},
      {"x[:]", "Opaque 5"},
      {"x[::]", "Opaque 5"},
      {"x[1, 2:3]", "Opaque 8"},
      {"x[]", "fail"},
      {"[x for x in y if x]", "Opaque 12"},
      {"(x for x in y)", "Opaque 8"},
      {"{x: y for x in z}", "Opaque 11"},
      {"{}", "Opaque 1"},
      {"[]", "Opaque 2"},
      {"{1, 2}", "Opaque 3"},
      {"{**a, b: c}", "Opaque 7"},
      {"x // y", "Opaque 6"},
      {"x @ y | z ^ w & v << u", "Opaque 22"},
      {"~x", "Opaque 4"},
      {"*x", "Opaque 4"},
      {"(y := 1)", "Opaque 4"},
      {"True", "C 1"},
      {"'a' \"b\"", "C 1"},
      {"...", "C 1"},
      {"2j", "C 1"},
      {"class", "fail"},
      {"await x", "fail"},
      {"1 2", "fail"},
      {"x ->y", "fail"},
      {"f(**k, x)", "fail"},
      {"f(x for x in y)", "Opaque 11"},
      // Read although Python refuses them: slices of any number of parts, mixed braces.
      {"x[a:b:c:d]", "Opaque 13"},
      {"{1: 2, 3}", "Opaque 4"},
      {"{1, 2: 3}", "Opaque 4"},
      // Refused although Python reads it: lambda parameters take no default values.
      {"lambda x=1: x", "fail"},
  };
  for (const auto& row : rows) EXPECT_EQ(parse(row.text), row.want) << row.text;
}

// A line break ends the expression unless it stands inside brackets or behind a backslash; after
// it only blank lines and comments may follow. The rows also pin where a number ends: in "0x1e+5"
// the e is a hex digit, so the text is 30 + 5, while in "1e-5" it starts an exponent.
TEST(ExpressionGrammar, TokensAndLines) {
  const struct {
    const char* text;
    const char* want;
  } rows[] = {
      {"x # note", "x 2"},
      {"x\n+1", "fail"},
      {"(x\n+1)", "(x + 1) 5"},
      {"x\\\n+1", "(x + 1) 5"},
      {"x \\ y", "fail"},
      {"x\n# only a comment\n  \n", "x 2"},
      {")x(", "fail"},
      {"(x", "fail"},
      {"(x]", "fail"},
      {"rb'a\\'b'", "C 1"},
      {"\"\"\"a\"b\"\"\"", "C 1"},
      {"'abc\n'", "fail"},
      {"'''abc", "fail"},
      {"tëst", "tëst 2"},
      {"x₁", "x₁ 2"},
      {"$", "fail"},
      {"x ? y", "fail"},
      {"!x", "fail"},
      {"x\v", "fail"},
      {".", "fail"},
      {"0x1e+5", "(30 + 5) 4"},
      {"1e-5", "F0.000010 1"},
  };
  for (const auto& row : rows) EXPECT_EQ(parse(row.text), row.want) << row.text;
  auto tokens = tokens_of("1_000 0x_ff 1e+5 .5 . ... -> rb'x'");
  // The loop below dereferences the optional, so a failure has to stop the test here.
  ASSERT_TRUE(tokens);
  std::string seen;
  for (const ExprToken& t : *tokens) seen += std::to_string(static_cast<int>(t.kind)) + ":" + t.text + " ";
  // The digits are the positions of the kinds in ExprTokenKind, so reordering that enum changes
  // this string. The string literal and the End show no text because their tokens carry none.
  EXPECT_EQ(seen, "0:1_000 0:0x_ff 0:1e+5 0:.5 3:. 3:... 3:-> 2: 4: ");
}

// Calls parse_number_literal directly, so a "fail" comes from the literal and not from the grammar
// around it. Underscores add nothing to the value: "1_0.5e1_0" is 10.5e10. An exponent out of
// range gives infinity or zero, not a failure.
TEST(ExpressionGrammar, NumberLiterals) {
  const struct {
    const char* text;
    const char* want;
  } rows[] = {
      {"1_000", "1000"}, {"0x_ff", "255"}, {"0b101", "5"}, {"0o17", "15"}, {"00", "0"}, {"0XFF", "255"},
      {"0123", "fail"}, {"1__0", "fail"}, {"1_", "fail"}, {"0x", "fail"}, {"1e", "fail"}, {"1e+", "fail"},
      {"1.2.3", "fail"}, {"0b2", "fail"}, {"1.", "F1.000000"}, {"1e5", "F100000.000000"}, {"2j", "C"},
      {"1e400", "Finf"}, {"1e-400", "F0.000000"}, {"0.000e999", "F0.000000"}, {"1_0.5e1_0", "F105000000000.000000"},
      {"1e_1", "F10.000000"}, {"1_e1", "F10.000000"}, {"1x", "fail"}, {"0x1g", "fail"},
  };
  for (const auto& row : rows) {
    SyntaxPtr n = parse_number_literal(row.text);
    EXPECT_EQ(n ? shape(*n) : "fail", row.want) << row.text;
  }
}

// Random texts: expressions from a small grammar, then mangled by deleting, inserting or
// swapping characters so that both readable and unreadable texts occur.
class TextGenerator {
 public:
  // A fixed seed repeats the same texts on each run of a build. Another standard library may
  // produce others, because the mapping in uniform_int_distribution is left to the implementation.
  explicit TextGenerator(uint32_t seed) : rng_(seed) {}

  std::string text() {
    std::string s = expr(3);
    const int edits = pick(4);
    static const std::string kInsert = "()[]{},.:;+-*/%@&|^~<>=!'\"#\\ \n0123456789xy_eEjJ";
    // Erasing can empty a text such as "x", and pick needs at least one position to choose from,
    // so the loop stops there. pick(4) gives 0 to 3 edits, which leaves about a quarter of the
    // texts unedited.
    for (int i = 0; i < edits && !s.empty(); ++i) {
      const size_t at = static_cast<size_t>(pick(static_cast<int>(s.size())));
      switch (pick(3)) {
        case 0: s.erase(at, 1); break;
        case 1: s.insert(at, 1, kInsert[pick(static_cast<int>(kInsert.size()))]); break;
        default: std::swap(s[at], s[static_cast<size_t>(pick(static_cast<int>(s.size())))]);
      }
    }
    return s;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::string any(std::initializer_list<const char*> xs) { return *(xs.begin() + pick(static_cast<int>(xs.size()))); }

  // Recursive: at depth 0, and otherwise one time in three, the result is a leaf, so expr(3) nests
  // at most three levels. The leaves "0123" and "1__0" are invalid literals and spoil the text
  // around them.
  std::string expr(int depth) {
    if (depth == 0 || pick(3) == 0)
      return any({"x", "y", "sin", "foo", "1", "2.5", "1e3", "0x1f", "1_0", "3j", "'s'", "b'b'", "True", "None", "...",
                  "0123", "1__0", ".5", "x1", "_"});
    const std::string a = expr(depth - 1), b = expr(depth - 1);
    switch (pick(16)) {
      // The parts are joined without brackets, so precedence can regroup them: "x + y", "*" and
      // "1" read as x + (y * 1). A part such as "not y" behind an operator gives text that Python
      // refuses.
      case 0: return a + any({" + ", "-", "*", " / ", "**", "//", "%", "@", "&", "|", "^", "<<", ">>"}) + b;
      case 1: return any({"-", "+", "~", "not "}) + a;
      case 2: return "f(" + a + ", " + b + ")";
      case 3: return "(" + a + ")";
      case 4: return "(" + a + ", " + b + ")";
      case 5: return "[" + a + ", " + b + "]";
      case 6: return "{" + a + ": " + b + "}";
      case 7: return a + "[" + b + "]";
      case 8: return a + "[" + any({"", "1"}) + ":" + any({"", "2"}) + "]";
      case 9: return "(" + a + ").real";
      case 10: return a + any({" < ", " == ", " in ", " not in ", " is ", " is not ", " >= "}) + b;
      case 11: return a + any({" and ", " or "}) + b;
      case 12: return a + " if " + b + " else " + a;
      case 13: return "[" + a + " for x in " + b + any({"", " if x"}) + "]";
      case 14: return "g(" + a + ", k=" + b + ")";
      default: return "sin(" + a + ")";
    }
  }

  std::mt19937 rng_;
};

// Where Python refuses what the grammar reads: checks Python makes after parsing proper
// (assignment targets, starred and unpacking positions, generator arguments), which the
// grammar does not repeat; the reader refuses all of these texts as unsupported anyway.
bool python_refuses_after_parsing(const std::string& message) {
  // These are parts of Python's own messages, so an interpreter that words them differently can
  // turn a tolerated difference into a failure.
  for (const char* m : {"cannot assign", "starred", "unpacking", "Generator expression must be parenthesized",
                        "cannot use", "keyword argument repeated", "cannot mix bytes", "assignment expression",
                        // and where the grammar is wider by design: identifiers with any numeric
                        // character, texts that the reader has trimmed already
                        "invalid character", "unexpected indent", "dictionary key"})
    if (message.find(m) != std::string::npos) return true;
  return false;
}

// The grammar's own rules where they differ from Python's on purpose: a starred expression
// stands alone, an underscore may follow or precede an exponent's "e" (it is a hex digit),
// and a number token runs on over the letters behind it (Python splits "5or" into 5 and or).
bool grammar_differs_by_rule(const std::string& text, bool ours) {
  // rfind with position 0 tests only the start of the text, while the two find calls search all of
  // it, names included.
  if (ours) return text.rfind("*", 0) == 0 || text.find("_e") != std::string::npos || text.find("e_") != std::string::npos;
  for (const char* kw : {"and", "or", "if", "else", "in", "is", "not", "for"})
    for (char d = '0'; d <= '9'; ++d)
      if (text.find(std::string(1, d) + kw) != std::string::npos) return true;
  return false;
}

// Compares only whether a text is accepted, not the trees. Python's ast.parse in eval mode is the
// reference, and a disagreement must be explained by one of the two functions above.
TEST(ExpressionGrammar, AcceptsWhatPythonsParserAccepts) {
  std::vector<std::string> texts = {
      ")x(", "(x", "x\n+1", "(x\n+1)", "x\\\n+1", "x # note", "'abc\n", "rb'a\\'b'", "\"\"\"a\"b\"\"\"", "...",
      "->", "x->y", "1 2", "class", "f(k=1, x)", "0x_ff", "1__0", "tëst", "x₁", "$", "?", "!x", "x!", "\v",
      "x[1:2, ::3]", "x[1:2:3]", "{**a}", "[*a]", "f(*a, *b, k=1, **c)", "x if y else z if w else v", "a < b > c",
      "not not x", "- - x", "x ** - y", "(((x)))", "[x for x in y for z in w if z if w]", "x.y.z(1)[2]",
      "0b", "0b_1", "0o8", "1e+5j", "1.j", "1._5", "1_.5", "\t x", "x\f", "u'a' U\"b\"", "br'x' Rb\"y\"",
      "f'", "x = 1", "x += 1", "x;", "x:", "x,,", "(,)", "[,]", "{,}", "f(,)", "f(x,)", "x[1,]", "x.1",
      "1 .real", "1 if x else 2",
  };
  TextGenerator gen(20261212);
  for (int i = 0; i < 3000; ++i) texts.push_back(gen.text());
  std::vector<std::string> lines;
  // Some texts hold line breaks, so each travels as hex on one line, and out[i] below belongs to
  // texts[i].
  for (const std::string& t : texts) lines.push_back(py::testing::hex_text(t));
  // The script prints one line per text: "ok", or "no " and the message in hex. Catching Exception
  // and not just SyntaxError keeps that count when ast.parse fails in another way.
  const auto out = py::testing::run_cpython(R"(
import ast, warnings
warnings.simplefilter('ignore')
for line in lines:
    try:
        ast.parse(h(line), mode='eval')
        print('ok')
    except Exception as e:
        print('no ' + x(str(e)))
)",
                                            lines);
  // The loop indexes out by the position in texts, so a short answer must stop the test here.
  ASSERT_EQ(out.size(), texts.size());
  int accepted = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const bool ours = tokenize_expression(texts[i]) != nullptr;
    const bool theirs = out[i] == "ok";
    accepted += theirs;
    if (ours == theirs) continue;
    std::string message;
    if (!theirs) {
      const std::string hex = out[i].substr(3);
      for (size_t k = 0; k + 1 < hex.size(); k += 2) message.push_back(static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16)));
    }
    // When Python accepts and the grammar refuses, the message is empty and only the
    // digit-before-keyword rule can excuse it. The other way round, either function may.
    EXPECT_TRUE((ours && python_refuses_after_parsing(message)) || grammar_differs_by_rule(texts[i], ours))
        << "text " << py::testing::hex_text(texts[i]) << " [" << texts[i] << "] ours " << ours << " python " << message;
  }
  EXPECT_GT(accepted, 300);  // the random texts are not all unreadable
}

}  // namespace
}  // namespace zy::symparse
