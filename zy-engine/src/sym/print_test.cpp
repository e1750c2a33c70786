/*
 * Compares printed text with expected strings for expressions made by the canonical builders, so
 * each expectation depends on the form the builders leave as well as on the printer. Most cases
 * are table rows run through one check function. The last two tests cover the ordering of a sum's
 * terms and the turning of coefficient lists into expressions.
 */
#include "sym/print.h"

#include <gtest/gtest.h>

#include "sym/testing/exprs.h"

namespace zy::sym {
namespace {

using namespace testing;

struct Row {
  Expr e;
  const char* text;
};

// The structural tree is added to a failure so that a wrong node shape can be told from a wrong
// print of the right shape.
void check(const std::vector<Row>& rows) {
  for (const Row& r : rows) EXPECT_EQ(expr_text(r.e), r.text) << tree(r.e);
}

// A lone power keeps its negative exponent, as in x**(-2), except that -1 and -1/2 print as 1/x
// and 1/sqrt(x + 1). Within a product a negative power moves below the slash instead, as in
// x/(2*y**2).
TEST(ExprPrinter, Examples) {
  const Expr x = sym("x"), y = sym("y"), z = sym("z");
  const Expr x1 = add({x, Q(1)});
  check({
      {pw(x, Q(2)), "x**2"},
      {pw(x1, Q(3)), "(x + 1)**3"},
      {pw(x, Q(-2)), "x**(-2)"},
      {pw(x, Q(1, 3)), "x**(1/3)"},
      {pw(x, Q(-3, 2)), "x**(-3/2)"},
      {pw(x, Q(1, 2)), "sqrt(x)"},
      {pw(x1, Q(1, 2)), "sqrt(x + 1)"},
      {pw(x1, Q(-1, 2)), "1/sqrt(x + 1)"},
      {pw(x, Q(-1)), "1/x"},
      {pw(x1, Q(-1)), "1/(x + 1)"},
      {pw(Q(2), x), "2**x"},
      {pw(x, add({y, Q(1)})), "x**(y + 1)"},
      {pw(x, fn(ExprFunc::Sin, y)), "x**(sin(y))"},
      {pw(Q(-2), x), "(-2)**x"},
      {pw(Q(1, 2), x), "(1/2)**x"},
      {pw(mul({x, y}), Q(1, 3)), "(x*y)**(1/3)"},
      {pw(pw(x, y), z), "(x**y)**z"},
      {neg(x), "-x"},
      {mul({Q(3), x, y}), "3*x*y"},
      {div(x, Q(2)), "x/2"},
      {mul({Q(-2, 3), x}), "-2*x/3"},
      {div(Q(2), x), "2/x"},
      {div(Q(-1), x), "-1/x"},
      {div(Q(1), mul({x, y})), "1/(x*y)"},
      {div(x, mul({Q(2), pw(y, Q(2))})), "x/(2*y**2)"},
      {mul({x, add({y, Q(1)})}), "x*(y + 1)"},
      {div(x, x1), "x/(x + 1)"},
      {mul({Q(1, 2), pw(Q(2), Q(1, 2))}), "sqrt(2)/2"},
      {mul({Q(-1), pw(x, Q(-1)), pw(y, Q(-1))}), "-1/(x*y)"},
      {mul({x, pw(y, Q(-1, 2))}), "x/sqrt(y)"},
  });
}

// As an exponent zoo takes parentheses and pi does not. The last row checks that a symbol name
// outside ASCII comes out byte for byte.
TEST(ExprPrinter, LeavesAndFunctions) {
  const Expr x = sym("x");
  check({
      {Q(1, 2), "1/2"},
      {Q(-7), "-7"},
      {Q(-3, 4), "-3/4"},
      {Z("1234567890123456789012345678901234567890"), "1234567890123456789012345678901234567890"},
      {E(), "E"},
      {pi(), "pi"},
      {pw(pi(), Q(2)), "pi**2"},
      {zoo(), "zoo"},
      {nan(), "nan"},
      {pw(x, zoo()), "x**(zoo)"},
      {pw(x, pi()), "x**pi"},
      {fn(ExprFunc::Exp, add({x, Q(1)})), "exp(x + 1)"},
      {fn(ExprFunc::Abs, x), "Abs(x)"},
      {sym("\xce\xb8"), "\xce\xb8"},
  });
}

// Degrees may be fractional or negative: sqrt(x) - 3/2 + 1/sqrt(x) is ordered by 1/2, 0, -1/2.
TEST(ExprPrinter, SumsInDescendingDegree) {
  const Expr x = sym("x"), y = sym("y");
  check({
      {add({x, mul({Q(-2), y})}), "x - 2*y"},
      {add({Q(1), neg(x)}), "-x + 1"},
      {add({Q(1), mul({Q(2), x}), pw(x, Q(2))}), "x**2 + 2*x + 1"},
      {add({Q(1), pi()}), "pi + 1"},
      {add({x, fn(ExprFunc::Sin, x)}), "x + sin(x)"},
      {add({x, pw(x, Q(-1))}), "x + 1/x"},
      {add({pw(x, Q(2)), mul({Q(2), x, y})}), "2*x*y + x**2"},  // equal degree: canonical order
      {add({pw(x, Q(1, 2)), Q(-3, 2), pw(x, Q(-1, 2))}), "sqrt(x) - 3/2 + 1/sqrt(x)"},
      {add({neg(pw(x, Q(3))), mul({Q(-1, 2), x})}), "-x**3 - x/2"},
  });
}

// The degrees of the inputs are 0, 0, 2, 0, 1, 2. y**2 and x*y tie at 2 and keep their given
// order, as do sin(x) and cos(x) at 0, while the 3 goes last because it is rational. The sort
// moves only pointers, so the array must outlive them.
TEST(ExprPrinter, SortTermsForPrintIsStable) {
  const Expr x = sym("x"), y = sym("y"), a = fn(ExprFunc::Sin, x), b = fn(ExprFunc::Cos, x);
  const Expr terms[] = {Q(3), a, pw(y, Q(2)), b, x, mul({x, y})};
  std::vector<const Expr*> order;
  for (const Expr& t : terms) order.push_back(&t);
  sort_terms_for_print(order);
  std::vector<std::string> texts;
  for (const Expr* t : order) texts.push_back(expr_text(*t));
  EXPECT_EQ(texts, (std::vector<std::string>{"y**2", "x*y", "x", "sin(x)", "cos(x)", "3"}));
}

TEST(ExprPrinter, PolynomialCoefficientsAsExpression) {
  const Expr x = sym("x");
  EXPECT_EQ(tree(poly_coeffs_as_expr({}, x)), "0");
  const std::vector<mpq_class> square{1, 2, 1};
  EXPECT_EQ(expr_text(poly_coeffs_as_expr(square, x)), "x**2 + 2*x + 1");
  const std::vector<mpq_class> cubic{0, 0, 3};
  EXPECT_EQ(expr_text(poly_coeffs_as_expr(cubic, x)), "3*x**2");
  const std::vector<mpq_class> halves{mpq_class(-1, 2), 0, 0, mpq_class(1, 3)};
  EXPECT_EQ(expr_text(poly_coeffs_as_expr(halves, x)), "x**3/3 - 1/2");
  // The index is the exponent: sqrt(2) stands at 1 and a at 3, and the two zeros add no term.
  const ExprList symbolic{Q(0), pw(Q(2), Q(1, 2)), Q(0), sym("a")};
  EXPECT_EQ(expr_text(poly_expr_coeffs_as_expr(symbolic, x)), "a*x**3 + x*sqrt(2)");  // Symbol sorts before Pow
}

}  // namespace
}  // namespace zy::sym
