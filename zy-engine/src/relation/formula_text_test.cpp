#include "relation/formula_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/evaluate.h"
#include "expr/node.h"

namespace zy::eng {
namespace {

std::string node_text(std::string_view formula, const FormulaConstants& constants = {}) {
  auto node = formula_node(formula, constants);
  return node.ok() ? json::write_compact(*node) : "error: " + node.message();
}

TEST(FormulaText, WritesTheNodeFormOfThePackage) {
  struct Case {
    const char* formula;
    const char* node;
  } cases[] = {
      {"m*a", R"({"*":[{"s":"m"},{"s":"a"}]})"},
      {"F/m", R"({"*":[{"s":"F"},{"^":[{"s":"m"},{"n":-1}]}]})"},
      {"a - b", R"({"+":[{"s":"a"},{"*":[{"n":-1},{"s":"b"}]}]})"},
      // A leading minus binds looser than a power: -x^2 is -(x^2).
      {"-x^2", R"({"*":[{"n":-1},{"^":[{"s":"x"},{"n":2}]}]})"},
      {"2^3^2", R"({"^":[{"n":2},{"^":[{"n":3},{"n":2}]}]})"},
      {"x^-1", R"({"^":[{"s":"x"},{"*":[{"n":-1},{"n":1}]}]})"},
      {"sqrt(pi*a)", R"({"^":[{"*":[{"k":"pi"},{"s":"a"}]},{"q":[1,2]}]})"},
      {"asin(x)", R"({"f":"asin","a":[{"s":"x"}]})"},
      {"abs(x)", R"({"f":"Abs","a":[{"s":"x"}]})"},
      {"1.5e-3", R"({"n":1.5e-3})"},
      {".5", R"({"n":0.5})"},
      {"x_2 + y1", R"({"+":[{"s":"x_2"},{"s":"y1"}]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(node_text(c.formula), c.node) << c.formula;
}

TEST(FormulaText, WritesNamedConstantsAsTheirLiterals) {
  EXPECT_EQ(node_text("R*T", {{"R", "8.31446261815324"}}), R"({"*":[{"n":8.31446261815324},{"s":"T"}]})");
}

TEST(FormulaText, RefusesWhatItCannotRead) {
  EXPECT_EQ(node_text("foo(x)"), "error: unknown function foo at 6 in 'foo(x)'");
  EXPECT_EQ(node_text("(a + b"), "error: missing ')' at 6 in '(a + b'");
  EXPECT_EQ(node_text("a +"), "error: a formula ends too soon at 3 in 'a +'");
  EXPECT_EQ(node_text("a b"), "error: unexpected 'b' at 2 in 'a b'");
  EXPECT_EQ(node_text("a $ b"), "error: unexpected '$' at 2 in 'a $ b'");
  EXPECT_EQ(node_text("LambertW(x, 1)"), "error: only the branch -1 follows LambertW's argument at 12 in 'LambertW(x, 1)'");
}

TEST(FormulaText, EvaluatesAsWritten) {
  struct Case {
    const char* formula;
    double value;
  } cases[] = {
      {"log10(x)", std::log(1000.0) / std::log(10.0)},
      {"2*d*sin(theta)/n", 2 * 2.0 * std::sin(0.5) / 3.0},
      {"-expm1(-x)", -std::expm1(-1000.0)},
      {"(a - b)/(a + b)", (1000.0 - 2.0) / 1002.0},
      {"10^(x/1000 - 1)", 1.0},
      // x e^x = 2 e^2 on the principal branch, -2 e^-2 on the lower one (-2 is below -1).
      {"LambertW(b*exp(b))", 2.0},
      {"LambertW(-b*exp(-b), -1)", -2.0},
  };
  const NamedValues values = {{"x", 1000.0}, {"d", 2.0}, {"theta", 0.5}, {"n", 3.0}, {"a", 1000.0}, {"b", 2.0}};
  for (const Case& c : cases) {
    auto node = decode_expression_node(*formula_node(c.formula, {}));
    ASSERT_TRUE(node.ok()) << c.formula;
    auto v = evaluate_expression(*node, values);
    ASSERT_TRUE(v.ok()) << c.formula;
    EXPECT_DOUBLE_EQ(v->re, c.value) << c.formula;
  }
}

}  // namespace
}  // namespace zy::eng
