/*
 * Checks the JSON decoder from both sides: which node each form yields, and which message each
 * malformed form yields. Both tests go through the decode helper, which parses the text first, so
 * a failure seen there comes from the decoder and not from JSON syntax. The messages are compared
 * whole, which makes a change of wording in the decoder a test failure.
 */
#include <gtest/gtest.h>

#include "expr/node.h"

namespace zy::eng {
namespace {

MessageOr<ExpressionNode> decode(std::string_view text) {
  auto parsed = json::parse(text);
  EXPECT_TRUE(parsed.ok()) << text;
  return decode_expression_node(*parsed.value);
}

// Besides the plain forms this pins down the lenient ones: "n" wins over "s", a "k" or "q" of the
// wrong type gives way to the next key, and a call may have no arguments.
TEST(DecodeNode, Kinds) {
  auto num = decode(R"({"n": 2, "s": "x"})");
  ASSERT_TRUE(num.ok());
  EXPECT_EQ(num->kind, NodeKind::Number);
  EXPECT_EQ(num->value, 2.0);
  EXPECT_EQ(decode(R"({"k": "pi"})")->value, 3.141592653589793);
  EXPECT_EQ(decode(R"({"k": "e"})")->value, 2.718281828459045);
  EXPECT_EQ(decode(R"({"k": 3, "s": "x"})")->name, "x");
  auto r = decode(R"({"q": [1, 0]})");
  EXPECT_EQ(r->kind, NodeKind::Rational);
  // Decoding accepts a zero denominator without complaint.
  EXPECT_EQ(r->denominator, 0.0);
  // The string "1" is not converted to a number; the numerator falls back to 0.
  EXPECT_EQ(decode(R"({"q": ["1", 3]})")->numerator, 0.0);
  auto c = decode(R"({"q": 5, "c": [1, 2]})");
  EXPECT_EQ(c->kind, NodeKind::Complex);
  EXPECT_EQ(c->im, 2.0);
  auto p = decode(R"({"^": [{"s": "a"}, {"s": "b"}, {"s": "c"}]})");
  EXPECT_EQ(p->kind, NodeKind::Power);
  EXPECT_EQ(p->base().name, "b");
  EXPECT_EQ(p->exponent().name, "c");
  EXPECT_EQ(decode(R"({"+": []})")->kind, NodeKind::Sum);
  auto empty_call = decode(R"({"f": "sin", "a": []})");
  EXPECT_EQ(empty_call->kind, NodeKind::Call);
  EXPECT_TRUE(empty_call->children.empty());
  auto lw = decode(R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -1}]})");
  EXPECT_EQ(lw->function, FunctionCode::LambertWLower);
  // The branch selector is still a child after it has chosen the function code.
  EXPECT_EQ(lw->children.size(), 2u);
  EXPECT_EQ(decode(R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0}]})")->function, FunctionCode::LambertW);
  EXPECT_EQ(decode(R"({"f": "Abs", "a": [{"s": "x"}]})")->function, FunctionCode::Abs);
}

// Each row must fail with exactly its message. The LambertW branch rows also fix the number
// format: 1e-7 and 1e20 are written out in full, without an exponent.
TEST(DecodeNode, EveryMessage) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"([1])", "an expression node must be an object"},
      {R"("x")", "an expression node must be an object"},
      {R"({"n": 1e999})", "bad number"},
      {R"({"n": "2"})", "bad number"},
      {R"({"k": "tau"})", "unknown constant tau"},
      {R"({"c": 5})", "bad complex"},
      {R"({"s": 5})", "bad symbol"},
      {R"({"+": 5})", "bad list"},
      {R"({"*": {}})", "bad list"},
      {R"({"+": [{"n": 1}, {"s": 2}]})", "bad symbol"},
      {R"({"^": [{"s": "x"}]})", "bad power"},
      {R"({"f": "Sin", "a": [{"s": "x"}]})", "unsupported function Sin"},
      {R"({"f": 3, "a": [{"s": "x"}]})", "unsupported function "},
      {R"({"f": "sin"})", "unknown expression node"},
      {R"({"a": []})", "unknown expression node"},
      {R"({})", "unknown expression node"},
      {R"({"f": "sin", "a": 3})", "bad list"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 1}]})", "unsupported LambertW branch 1"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0.5}]})", "unsupported LambertW branch 0.5"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 1e-7}]})", "unsupported LambertW branch 0.0000001"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 1e20}]})", "unsupported LambertW branch 100000000000000000000"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, -1]})", "bad LambertW branch"},
      {R"({"f": "LambertW", "a": []})", "bad LambertW arguments"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0}, {"s": "z"}]})", "bad LambertW arguments"},
      {R"({"q": [1]})", "bad rational"},
      {R"({"c": [1]})", "bad complex"},
  };
  for (const Case& c : cases) {
    auto r = decode(c.text);
    // Stops the test on an unexpected success, since message() below is meant for a failed result.
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.message(), c.message) << c.text;
  }
  auto obj = json::parse(R"({"x": 1})");
  EXPECT_EQ(node_list_field(*obj.value, "y").message(), "expected a list");
  // A field that is present but not a list gives the same message as one that is absent.
  EXPECT_EQ(node_list_field(*obj.value, "x").message(), "expected a list");
}

}  // namespace
}  // namespace zy::eng
