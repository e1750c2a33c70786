#include "sym/expr.h"

#include <gtest/gtest.h>

#include "sym/testing/exprs.h"

namespace zy::sym {
namespace {

using namespace testing;

// Each row is strictly ascending: a < b, and b > a, and neither equals the other.
TEST(ExprOrder, TotalOrderAcrossAndWithinVariants) {
  const Expr x = sym("x"), y = sym("y"), z = sym("z"), a = sym("a");
  const struct {
    Expr a, b;
  } rows[] = {
      {Z("10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"), pi()},
      {pi(), E()},
      {E(), a},
      {Q(-1, 2), Q(0)},
      {Q(0), Q(1, 3)},
      {Q(1, 3), Q(1)},
      {sym("X"), a},                             // upper case first
      {x, sym("x1")},                            // a prefix first
      {x, y},
      {sym("\xc3\xa9"), sym("\xc3\xa9t")},       // UTF-8 bytes, prefix first
      {sym("z"), sym("\xc3\xa9")},               // bytes compare unsigned: 0x7a < 0xc3
      {pw(x, Q(3)), pw(y, Q(2))},                // bases before exponents
      {pw(x, Q(2)), pw(x, Q(3))},
      {fn(ExprFunc::Sin, z), fn(ExprFunc::Cos, a)},  // codes before arguments
      {fn(ExprFunc::Exp, x), fn(ExprFunc::Log, x)},
      {add({x, y}), add({x, y, z})},             // a shorter sum with a common prefix is less
      {x, add({x, Q(1)})},                       // Symbol < Add < Mul < Pow < Func < Zoo < Nan
      {add({x, Q(1)}), mul({Q(2), x})},
      {mul({Q(2), x}), pw(x, Q(2))},
      {pw(x, Q(2)), fn(ExprFunc::Sin, x)},
      {fn(ExprFunc::Abs, x), zoo()},
      {zoo(), nan()},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(tree(r.a) + " < " + tree(r.b));
    EXPECT_LT(expr_cmp(r.a, r.b), 0);
    EXPECT_GT(expr_cmp(r.b, r.a), 0);
    EXPECT_FALSE(expr_equal(r.a, r.b));
  }
}

TEST(ExprOrder, EqualityIsStructural) {
  EXPECT_TRUE(expr_equal(nan(), nan()));
  EXPECT_EQ(expr_cmp(nan(), nan()), 0);
  EXPECT_TRUE(expr_equal(zoo(), zoo()));
  // Separately built equal values compare equal without sharing a node.
  const Expr a = add({mul({Q(2), sym("x")}), fn(ExprFunc::Sin, sym("y"))});
  const Expr b = add({fn(ExprFunc::Sin, sym("y")), mul({sym("x"), Q(2)})});
  EXPECT_FALSE(a.same_node(b));
  EXPECT_TRUE(expr_equal(a, b));
  EXPECT_EQ(expr_cmp(a, b), 0);
  EXPECT_TRUE(expr_equal(Q(2, 4), Q(1, 2)));
  EXPECT_FALSE(expr_equal(sym("x"), sym("x1")));
}

TEST(ExprModel, SplitCoefficient) {
  const Expr x = sym("x"), y = sym("y");
  const struct {
    Expr term;
    const char* coefficient;
    const char* rest;
  } rows[] = {
      {Q(7), "7", "1"},
      {mul({Q(3), x, y}), "3", "Mul(x, y)"},
      {mul({Q(3), x}), "3", "x"},
      {mul({x, y}), "1", "Mul(x, y)"},
      {fn(ExprFunc::Sin, x), "1", "sin(x)"},
      {mul({Q(-2, 3), pw(x, Q(2))}), "-2/3", "Pow(x, 2)"},
  };
  for (const auto& r : rows) {
    auto [c, rest] = split_coefficient(r.term);
    EXPECT_EQ(c.get_str(), r.coefficient) << tree(r.term);
    EXPECT_EQ(tree(rest), r.rest) << tree(r.term);
  }
}

TEST(ExprModel, CopiesShareNodesAndOutliveTheOriginal) {
  Expr copy;
  {
    Expr original = add({sym("x"), pw(sym("y"), Q(1, 2))});
    copy = original;
    EXPECT_TRUE(copy.same_node(original));
    Expr moved = std::move(original);
    EXPECT_TRUE(moved.same_node(copy));
    EXPECT_TRUE(original.is_zero());  // a moved-from value is the Rational 0
  }
  EXPECT_EQ(tree(copy), "Add(x, Pow(y, 1/2))");
  Expr r = Z("123456789012345678901234567890");
  Expr r2 = r;  // rationals are copied digit for digit
  EXPECT_TRUE(expr_equal(r, r2));
}

TEST(ExprModel, CanonicalCheckRejectsBrokenInvariants) {
  const Expr x = sym("x"), y = sym("y");
  const struct {
    const char* what;
    Expr e;
  } broken[] = {
      {"one-term sum", Expr::raw_add({x})},
      {"unordered sum", Expr::raw_add({y, x})},
      {"rational not first", Expr::raw_add({x, Q(1)})},
      {"like terms", Expr::raw_add({x, mul({Q(2), x})})},
      {"coefficient 1", Expr::raw_mul({Q(1), x, y})},
      {"coefficient over a lone sum", Expr::raw_mul({Q(2), add({x, Q(1)})})},
      {"nested product", Expr::raw_mul({x, Expr::raw_mul({x, y})})},
      {"unordered product", Expr::raw_mul({y, x})},
      {"deep inside", fn(ExprFunc::Sin, Expr::raw_add({y, x}))},
  };
  for (const auto& b : broken) EXPECT_FALSE(is_canonical(b.e)) << b.what;
  EXPECT_TRUE(is_canonical(pw(Q(9, 4), Q(1, 3))));  // the two-root product keeps its order
}

TEST(ExprModel, ReleasingALongChainDoesNotRecurse) {
  Expr e = sym("x");
  for (int i = 0; i < 300000; ++i) e = Expr::raw_func(ExprFunc::Sin, std::move(e));
  e = Expr();  // released recursively, this chain would overflow an 8 MiB stack
  EXPECT_TRUE(e.is_zero());
}

TEST(ExprModel, FreeSymbolsInFirstOccurrenceOrder) {
  std::vector<std::string> names{"y"};
  free_symbols(add({mul({sym("b"), sym("y")}), fn(ExprFunc::Sin, sym("a")), pw(sym("b"), sym("c"))}), names);
  // The sum holds its terms in canonical order: the product, the power, then sin.
  EXPECT_EQ(names, (std::vector<std::string>{"y", "b", "c", "a"}));
  EXPECT_TRUE(contains_symbol(fn(ExprFunc::Exp, pw(sym("t"), Q(2)))));
  EXPECT_FALSE(contains_symbol(add({pi(), pw(Q(2), Q(1, 2))})));
}

}  // namespace
}  // namespace zy::sym
