/*
 * Checks the exact node shape of canonical sums, scaled terms and products against fixed tables.
 * The test shorthands hand their lists straight to the builders, and the result is compared as
 * structural text, where the order is the stored one: x + 1 appears as Add(1, x). Each result must
 * also pass is_canonical, so a shape that reads correctly still fails if it breaks an invariant.
 */
#include <gtest/gtest.h>

#include "sym/build.h"
#include "sym/testing/exprs.h"

namespace zy::sym {
namespace {

using namespace testing;

// The expression is built while the table is being filled, before check runs. The member tree
// holds the expected text and is distinct from the function tree that check calls on the result.
struct Row {
  const char* what;
  Expr got;
  const char* tree;
};

void check(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    EXPECT_EQ(tree(r.got), r.tree) << r.what;
    EXPECT_TRUE(is_canonical(r.got)) << r.what;
  }
}

// In the nested row the constants 1 and 2 add up to 3, the coefficients 1 and -1 of x cancel and
// drop out, and y is left, giving Add(3, y). A single zoo absorbs finite terms, but two of them
// give nan, unlike in a product.
TEST(CanonicalSum, Table) {
  const Expr x = sym("x"), y = sym("y");
  const Expr xy = mul({x, y});
  check({
      {"[]", add({}), "0"},
      {"[x]", add({x}), "x"},
      {"[2, 3]", add({Q(2), Q(3)}), "5"},
      {"[1/2, 1/3]", add({Q(1, 2), Q(1, 3)}), "5/6"},
      {"[x, -x]", add({x, neg(x)}), "0"},
      {"[x, 2x]", add({x, mul({Q(2), x})}), "Mul(3, x)"},
      {"[x/2, x/2]", add({mul({Q(1, 2), x}), mul({Q(1, 2), x})}), "x"},
      {"[x + 1, -1]", add({add({x, Q(1)}), Q(-1)}), "x"},
      {"[2xy, 3xy]", add({mul({Q(2), xy}), mul({Q(3), xy})}), "Mul(5, x, y)"},
      {"[x, x**2]", add({x, pw(x, Q(2))}), "Add(x, Pow(x, 2))"},
      {"[x, 1]", add({x, Q(1)}), "Add(1, x)"},
      {"[2x, y]: whole terms ordered, not rests", add({mul({Q(2), x}), y}), "Add(y, Mul(2, x))"},
      {"[zoo, 1]", add({zoo(), Q(1)}), "zoo"},
      {"[zoo, zoo]", add({zoo(), zoo()}), "nan"},
      {"[zoo, nan]", add({zoo(), nan()}), "nan"},
      {"[x, nan]", add({x, nan()}), "nan"},
      {"[zoo, x, -x]: zoo before cancellation", add({zoo(), x, neg(x)}), "zoo"},
      {"nested sums flatten", add({add({x, Q(1)}), add({y, Q(2)}), neg(x)}), "Add(3, y)"},
      {"[2, x + 1]", add({Q(2), add({x, Q(1)})}), "Add(3, x)"},
  });
}

// scale_term puts a coefficient in front of a product without going through make_product, so -3
// lands directly before x and y. A sum is multiplied out instead, and a rest of 1 leaves the bare
// rational.
TEST(CanonicalSum, ScaleTerm) {
  const Expr x = sym("x"), y = sym("y");
  check({
      {"0 * x", scale_term(0, x), "0"},
      {"3 * 1", scale_term(3, Q(1)), "3"},
      {"1 * x", scale_term(1, x), "x"},
      {"2 * (x + 1)", scale_term(2, add({x, Q(1)})), "Add(2, Mul(2, x))"},
      {"-3 * (x*y)", scale_term(-3, mul({x, y})), "Mul(-3, x, y)"},
      {"1/2 * sin(x)", scale_term(mpq_class(1, 2), fn(ExprFunc::Sin, x)), "Mul(1/2, sin(x))"},
  });
}

// Exponentials meet under the base E: exp(x)*exp(y) gathers x and y, and E itself adds an exponent
// of 1, which gives exp(1 + x) in the next row. When every exponent cancels, as in
// x*y*x**-1*y**-1, each power is 1, no factor is left and the bare coefficient is returned.
TEST(CanonicalProduct, Table) {
  const Expr x = sym("x"), y = sym("y");
  const Expr ex = fn(ExprFunc::Exp, x);
  check({
      {"[]", mul({}), "1"},
      {"[x]", mul({x}), "x"},
      {"[2, 3]", mul({Q(2), Q(3)}), "6"},
      {"[2, 1/2]", mul({Q(2), Q(1, 2)}), "1"},
      {"[x, x]", mul({x, x}), "Pow(x, 2)"},
      {"[x, 1/x]", mul({x, pw(x, Q(-1))}), "1"},
      {"[y, x]", mul({y, x}), "Mul(x, y)"},
      {"[x, 3]", mul({x, Q(3)}), "Mul(3, x)"},
      {"[exp(x), exp(y)]", mul({ex, fn(ExprFunc::Exp, y)}), "exp(Add(x, y))"},
      {"[E, exp(x)]", mul({E(), ex}), "exp(Add(1, x))"},
      {"exp(x)*exp(-x)", mul({ex, fn(ExprFunc::Exp, neg(x))}), "1"},
      {"[2, x + 1]", mul({Q(2), add({x, Q(1)})}), "Add(2, Mul(2, x))"},
      {"[-1, x + y]", mul({Q(-1), add({x, y})}), "Add(Mul(-1, x), Mul(-1, y))"},
      {"[2, x, y + 1]", mul({Q(2), x, add({y, Q(1)})}), "Mul(2, x, Add(1, y))"},
      {"[0, x]", mul({Q(0), x}), "0"},
      {"[zoo, x]", mul({zoo(), x}), "zoo"},
      {"[zoo, zoo]", mul({zoo(), zoo()}), "zoo"},
      {"[0, zoo]", mul({Q(0), zoo()}), "nan"},
      {"[nan, 0]", mul({nan(), Q(0)}), "nan"},
      {"[sqrt2, sqrt2]", mul({pw(Q(2), Q(1, 2)), pw(Q(2), Q(1, 2))}), "2"},
      {"[2, sqrt2]: a rational joins the coefficient, never a base", mul({Q(2), pw(Q(2), Q(1, 2))}), "Mul(2, Pow(2, 1/2))"},
      {"multiply_exprs(x, -1)", multiply_exprs(x, Q(-1)), "Mul(-1, x)"},
      {"[x**2, y, x**-2]", mul({pw(x, Q(2)), y, pw(x, Q(-2))}), "y"},
      {"a combined power that is a product folds in", mul({pw(Q(2), Q(1, 2)), pw(Q(2), Q(1, 2)), pw(Q(2), Q(1, 2))}),
       "Mul(2, Pow(2, 1/2))"},
      {"nested products flatten", mul({mul({Q(2), x}), mul({Q(3), y}), x}), "Mul(6, y, Pow(x, 2))"},
      {"x*y*x**-1*y**-1", mul({x, y, pw(x, Q(-1)), pw(y, Q(-1))}), "1"},
      {"[x**y, x]", mul({pw(x, y), x}), "Pow(x, Add(1, y))"},
  });
}

}  // namespace
}  // namespace zy::sym
