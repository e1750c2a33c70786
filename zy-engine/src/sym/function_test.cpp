/*
 * Checks that applying an elementary function to an expression gives an exact value, moves a minus
 * sign out, or leaves the call standing, as the mathematics allows. Each test builds a table whose
 * expressions are evaluated while the table is being filled, so the function rules have already
 * run when check compares the resulting trees with the expected text. A failed row is reported by
 * its label and the remaining rows still run.
 */
#include <gtest/gtest.h>

#include "sym/build.h"
#include "sym/print.h"
#include "sym/testing/exprs.h"

namespace zy::sym {
namespace {

using namespace testing;

// The expected text is structural, so operand order counts as well as value. The label only goes
// into the failure message.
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

constexpr ExprFunc Sin = ExprFunc::Sin, Cos = ExprFunc::Cos, Tan = ExprFunc::Tan, Sec = ExprFunc::Sec,
                   Csc = ExprFunc::Csc, Cot = ExprFunc::Cot, Asin = ExprFunc::Asin, Acos = ExprFunc::Acos,
                   Atan = ExprFunc::Atan, Sinh = ExprFunc::Sinh, Cosh = ExprFunc::Cosh, Tanh = ExprFunc::Tanh,
                   Exp = ExprFunc::Exp, Log = ExprFunc::Log, Abs = ExprFunc::Abs;

// The sign travels in n because d is unsigned: kpi(-5, 6) is -5/6 of pi.
Expr kpi(long n, unsigned long d) { return mul({Q(n, d), pi()}); }

// An infinity without direction gives sin and exp no single limit, hence nan. The magnitude grows
// without bound for log and Abs whatever the direction, so those stay zoo.
TEST(Functions, SpecialArguments) {
  check({
      {"sin(nan)", fn(Sin, nan()), "nan"},
      {"sin(zoo)", fn(Sin, zoo()), "nan"},
      {"exp(zoo)", fn(Exp, zoo()), "nan"},
      {"log(zoo)", fn(Log, zoo()), "zoo"},
      {"Abs(zoo)", fn(Abs, zoo()), "zoo"},
      {"Abs(nan)", fn(Abs, nan()), "nan"},
  });
}

// Angles are reduced by period and symmetry before the exact value is chosen: 13pi/6 less 2pi is
// pi/6, giving 1/2, and -5pi/6 plus pi is pi/6, giving cot the value sqrt(3). Poles give zoo. An
// angle such as pi/5 keeps its call but still loses its sign, and pi/2 + x is no rational multiple
// of pi, so it is not turned into a cosine.
TEST(Functions, TrigonometryAtRationalMultiplesOfPi) {
  check({
      {"sin(0)", fn(Sin, Q(0)), "0"},
      {"cos(0)", fn(Cos, Q(0)), "1"},
      {"tan(0)", fn(Tan, Q(0)), "0"},
      {"sec(0)", fn(Sec, Q(0)), "1"},
      {"csc(0)", fn(Csc, Q(0)), "zoo"},
      {"cot(0)", fn(Cot, Q(0)), "zoo"},
      {"sin(pi)", fn(Sin, pi()), "0"},
      {"cos(pi)", fn(Cos, pi()), "-1"},
      {"tan(pi/2)", fn(Tan, kpi(1, 2)), "zoo"},
      {"sec(pi/2)", fn(Sec, kpi(1, 2)), "zoo"},
      {"cot(pi/2)", fn(Cot, kpi(1, 2)), "0"},
      {"sin(pi/6)", fn(Sin, kpi(1, 6)), "1/2"},
      {"sin(pi/4)", fn(Sin, kpi(1, 4)), "Mul(1/2, Pow(2, 1/2))"},
      {"sin(pi/3)", fn(Sin, kpi(1, 3)), "Mul(1/2, Pow(3, 1/2))"},
      {"cos(pi/3)", fn(Cos, kpi(1, 3)), "1/2"},
      {"tan(pi/4)", fn(Tan, kpi(1, 4)), "1"},
      {"tan(pi/3)", fn(Tan, kpi(1, 3)), "Pow(3, 1/2)"},
      {"sin(7pi/6)", fn(Sin, kpi(7, 6)), "-1/2"},
      {"sin(-pi/6)", fn(Sin, kpi(-1, 6)), "-1/2"},
      {"cos(5pi/3)", fn(Cos, kpi(5, 3)), "1/2"},
      {"sin(13pi/6)", fn(Sin, kpi(13, 6)), "1/2"},
      {"sin(2pi/3)", fn(Sin, kpi(2, 3)), "Mul(1/2, Pow(3, 1/2))"},
      {"csc(pi/4)", fn(Csc, kpi(1, 4)), "Pow(2, 1/2)"},
      {"sec(3pi/4)", fn(Sec, kpi(3, 4)), "Mul(-1, Pow(2, 1/2))"},
      {"cot(-5pi/6)", fn(Cot, kpi(-5, 6)), "Pow(3, 1/2)"},
      {"sin(pi/5) stays", fn(Sin, kpi(1, 5)), "sin(Mul(1/5, pi))"},
      {"sin(-pi/5)", fn(Sin, kpi(-1, 5)), "Mul(-1, sin(Mul(1/5, pi)))"},
      {"sin(2) stays", fn(Sin, Q(2)), "sin(2)"},
      {"sin(-2)", fn(Sin, Q(-2)), "Mul(-1, sin(2))"},
      {"sin(pi/2 + x) has no pi coefficient", fn(Sin, add({kpi(1, 2), sym("x")})), "sin(Add(x, Mul(1/2, pi)))"},
  });
}

// Odd functions move the minus sign outside and even ones drop it. The choice between u and -u has
// to be consistent, or equal terms would end up as different trees. The sign is not read off the
// first operand in the tree: Add(-3, x) starts with a negative number and yet stays as it is.
TEST(Functions, SignRules) {
  const Expr x = sym("x"), a = sym("a"), b = sym("b");
  // These two sums are negations of each other, so exactly one of them may flip. Both sin rows
  // must therefore end with the same inner sum.
  const Expr minus2a_3b = add({mul({Q(-2), a}), mul({Q(3), b})});
  const Expr two_a_minus3b = add({mul({Q(2), a}), mul({Q(-3), b})});
  check({
      {"cos(-x)", fn(Cos, neg(x)), "cos(x)"},
      {"sin(-x)", fn(Sin, neg(x)), "Mul(-1, sin(x))"},
      {"tan(-2x)", fn(Tan, mul({Q(-2), x})), "Mul(-1, tan(Mul(2, x)))"},
      {"sec(-x)", fn(Sec, neg(x)), "sec(x)"},
      {"cosh(-x)", fn(Cosh, neg(x)), "cosh(x)"},
      {"sinh(-2)", fn(Sinh, Q(-2)), "Mul(-1, sinh(2))"},
      {"tanh(-x)", fn(Tanh, neg(x)), "Mul(-1, tanh(x))"},
      {"sin(3 - x)", fn(Sin, add({Q(3), neg(x)})), "Mul(-1, sin(Add(-3, x)))"},
      {"sin(x - 3) stays", fn(Sin, add({x, Q(-3)})), "sin(Add(-3, x))"},
      {"sin(-pi)", fn(Sin, neg(pi())), "0"},
      {"sin(-2a + 3b)", fn(Sin, minus2a_3b), "Mul(-1, sin(Add(Mul(-3, b), Mul(2, a))))"},
      {"sin(2a - 3b) stays", fn(Sin, two_a_minus3b), "sin(Add(Mul(-3, b), Mul(2, a)))"},
      {"cos(-2a + 3b)", fn(Cos, minus2a_3b), "cos(Add(Mul(-3, b), Mul(2, a)))"},
  });
  // Here the predicate is asked directly. 3 - x and x - 3 must get opposite answers, and zero
  // counts as not negative.
  EXPECT_TRUE(looks_negative(mul({Q(-2), x})));
  EXPECT_TRUE(looks_negative(neg(pi())));
  EXPECT_TRUE(looks_negative(add({Q(3), neg(x)})));
  EXPECT_FALSE(looks_negative(add({x, Q(-3)})));
  EXPECT_FALSE(looks_negative(Q(0)));
  EXPECT_TRUE(looks_negative(Q(-1, 2)));
}

// acos is neither odd nor even, since acos(-x) is pi - acos(x), so its sign stays inside, as it
// does for exp. Abs disappears around an even power, which cannot be negative for a real x, but
// stays around x**3. Around -pi only the sign goes, and the result remains Abs(pi).
TEST(Functions, InverseHyperbolicExpLogAbs) {
  const Expr x = sym("x");
  check({
      {"asin(1)", fn(Asin, Q(1)), "Mul(1/2, pi)"},
      {"asin(-1)", fn(Asin, Q(-1)), "Mul(-1/2, pi)"},
      {"atan(1)", fn(Atan, Q(1)), "Mul(1/4, pi)"},
      {"atan(-1)", fn(Atan, Q(-1)), "Mul(-1/4, pi)"},
      {"asin(0)", fn(Asin, Q(0)), "0"},
      {"sinh(0)", fn(Sinh, Q(0)), "0"},
      {"asin(1/2) stays", fn(Asin, Q(1, 2)), "asin(1/2)"},
      {"asin(-1/2)", fn(Asin, Q(-1, 2)), "Mul(-1, asin(1/2))"},
      {"acos(0)", fn(Acos, Q(0)), "Mul(1/2, pi)"},
      {"acos(1)", fn(Acos, Q(1)), "0"},
      {"acos(-1)", fn(Acos, Q(-1)), "pi"},
      {"acos(-1/2) stays", fn(Acos, Q(-1, 2)), "acos(-1/2)"},
      {"acos(-x) stays", fn(Acos, neg(x)), "acos(Mul(-1, x))"},
      {"cosh(0)", fn(Cosh, Q(0)), "1"},
      {"exp(0)", fn(Exp, Q(0)), "1"},
      {"exp(1)", fn(Exp, Q(1)), "E"},
      {"exp(2) stays", fn(Exp, Q(2)), "exp(2)"},
      {"exp(-x) has no sign rule", fn(Exp, neg(x)), "exp(Mul(-1, x))"},
      {"exp(log(x))", fn(Exp, fn(Log, x)), "x"},
      {"log(exp(x))", fn(Log, fn(Exp, x)), "x"},
      {"log(E)", fn(Log, E()), "1"},
      {"log(1)", fn(Log, Q(1)), "0"},
      {"log(0)", fn(Log, Q(0)), "zoo"},
      {"log(-2) stays", fn(Log, Q(-2)), "log(-2)"},
      {"log(4) stays", fn(Log, Q(4)), "log(4)"},
      {"Abs(-3/2)", fn(Abs, Q(-3, 2)), "3/2"},
      {"Abs(-x)", fn(Abs, neg(x)), "Abs(x)"},
      {"Abs(Abs(x))", fn(Abs, fn(Abs, x)), "Abs(x)"},
      {"Abs(x**2)", fn(Abs, pw(x, Q(2))), "Pow(x, 2)"},
      {"Abs(x**-2)", fn(Abs, pw(x, Q(-2))), "Pow(x, -2)"},
      {"Abs(x**3) stays", fn(Abs, pw(x, Q(3))), "Abs(Pow(x, 3))"},
      {"Abs(-pi)", fn(Abs, neg(pi())), "Abs(pi)"},
  });
}

}  // namespace
}  // namespace zy::sym
