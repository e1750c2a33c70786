// Differentiation, expansion, substitution and the structural queries: the worked cases
// exactly, then value equality with SymPy on random expressions (skipped without SymPy).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "num/testing/python_oracle.h"
#include "py/testing/cpython_run.h"
#include "sym/calculus.h"
#include "sym/testing/exprs.h"

namespace zy::sym {
namespace {

using namespace zy::sym::testing;

// Both helpers compare printed text, so an expected string fixes the order of terms and factors as
// well as the value.
std::string d(const Expr& e, const char* x = "x") { return expr_text(expr_diff(e, x)); }
// Dereferences the optional without a test, so it may only be given expressions that expand within
// the cap.
std::string ex(const Expr& e) { return expr_text(*expr_expand(e)); }

TEST(Calculus, Derivatives) {
  const Expr x = sym("x"), y = sym("y"), z = sym("z");
  const struct {
    Expr e;
    const char* want;
  } rows[] = {
      {Q(5), "0"}, {pi(), "0"}, {y, "0"}, {zoo(), "nan"}, {nan(), "nan"}, {x, "1"},
      {pw(x, Q(3)), "3*x**2"}, {pw(x, Q(1, 2)), "1/(2*sqrt(x))"}, {pw(Q(2), x), "2**x*log(2)"},
      {pw(x, x), "(log(x) + 1)*x**x"}, {pw(fn(ExprFunc::Sin, x), Q(2)), "2*sin(x)*cos(x)"},
      {fn(ExprFunc::Tan, x), "tan(x)**2 + 1"}, {fn(ExprFunc::Log, x), "1/x"},
      {fn(ExprFunc::Atan, x), "1/(x**2 + 1)"}, {fn(ExprFunc::Abs, x), "x/Abs(x)"},
      {fn(ExprFunc::Exp, mul({Q(2), x})), "2*exp(2*x)"}, {fn(ExprFunc::Sin, y), "0"},
      {fn(ExprFunc::Cot, x), "-cot(x)**2 - 1"}, {fn(ExprFunc::Csc, x), "-csc(x)*cot(x)"},
      {fn(ExprFunc::Acos, x), "-1/sqrt(-x**2 + 1)"}, {fn(ExprFunc::Tanh, x), "-tanh(x)**2 + 1"},
  };
  for (const auto& row : rows) EXPECT_EQ(d(row.e), row.want) << expr_text(row.e);
  // Differentiates by a middle factor, so the name argument is used and the other two symbols must
  // act as constants.
  EXPECT_EQ(d(mul({x, y, z}), "y"), "x*z");
}

TEST(Calculus, ExpansionSubstitutionAndQueries) {
  const Expr x = sym("x"), y = sym("y");
  const Expr x1 = add({x, Q(1)});
  EXPECT_EQ(ex(pw(x1, Q(2))), "x**2 + 2*x + 1");
  EXPECT_EQ(ex(mul({x1, add({x, Q(-1)})})), "x**2 - 1");
  // 64 is the last exponent that is multiplied out, and (x + 1)**64 has one term for each power of
  // x from 0 to 64. One step further the power is kept as it stands, which still counts as a
  // success and not as a refusal.
  EXPECT_EQ(expr_expand(pw(x1, Q(64)))->terms().size(), 65u);
  EXPECT_EQ(ex(pw(x1, Q(65))), "(x + 1)**65");
  EXPECT_EQ(ex(pw(x1, Q(-2))), "(x + 1)**(-2)");
  EXPECT_EQ(ex(pw(x1, Q(1, 2))), "sqrt(x + 1)");
  // The exponent is in range here, so it is the cap that refuses. The powers of x, y, z, t and 1
  // alone give C(68, 4) = 814385 distinct terms, far above 65536.
  EXPECT_FALSE(expr_expand(pw(add({x, y, sym("z"), sym("t"), mul({x, y}), mul({x, sym("z")}), Q(1)}), Q(64))));

  const Substitution to_y1[] = {{"x", add({y, Q(1)})}};
  EXPECT_EQ(expr_text(expr_subs(pw(x, Q(2)), to_y1)), "(y + 1)**2");
  // Applied one after the other, the pairs would turn x + 2*y into 3*y and then 3*x. Only a
  // simultaneous replacement gives y + 2*x.
  const Substitution swap[] = {{"x", y}, {"y", x}};
  EXPECT_EQ(expr_text(expr_subs(add({x, mul({Q(2), y})}), swap)), "y + 2*x");
  const Substitution first_wins[] = {{"x", Q(1)}, {"x", Q(2)}};
  EXPECT_EQ(expr_text(expr_subs(x, first_wins)), "1");
  // The result is rebuilt by the canonical builders, so sin(0) folds to 0 instead of staying a
  // function node.
  const Substitution zero[] = {{"x", Q(0)}};
  EXPECT_EQ(expr_text(expr_subs(fn(ExprFunc::Sin, x), zero)), "0");

  EXPECT_TRUE(expr_has(mul({x, y}), x));
  EXPECT_FALSE(expr_has(mul({x, y}), mul({x, sym("z")})));
  EXPECT_TRUE(expr_has(pw(x1, Q(2)), x1));
  // Exponents count as subexpressions too, not just bases and arguments.
  EXPECT_TRUE(expr_has(pw(x1, Q(2)), Q(2)));
  EXPECT_TRUE(contains_undefined(zoo()));
  EXPECT_TRUE(contains_undefined(pw(x, zoo())));
  EXPECT_FALSE(contains_undefined(add({pi(), E(), x, Q(1, 2)})));
  EXPECT_TRUE(contains_symbol(fn(ExprFunc::Sin, mul({Q(2), x})), "x"));
  // Names must match whole: "x" inside the tree does not answer for "xx".
  EXPECT_FALSE(contains_symbol(fn(ExprFunc::Sin, mul({Q(2), x})), "xx"));
}

// ---- Against SymPy -------------------------------------------------------------------

std::string python_with_sympy() {
  for (std::string candidate : {std::string(QUORLEN_PYTHON), std::string("/usr/bin/python3")}) {
    // Only the exit status matters, so the shell discards all output of the trial import.
    const std::string probe = candidate + " -c 'import sympy' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return candidate;
  }
  // Empty means that neither interpreter could import SymPy, and the caller then skips its test.
  return {};
}

// One expression in two notations. Every step of the generator must apply the same operation to
// both halves, or the comparison with SymPy means nothing.
struct Pair {
  Expr ours;
  std::string theirs;
};

// Expressions in x and y built by our builders and, as SymPy source, by SymPy's own.
class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}
  // Uniform in 0 to n - 1, since the distribution includes both ends; n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  Pair leaf() {
    switch (pick(4)) {
      case 0: return {sym("x"), "x"};
      case 1: return {sym("y"), "y"};
      // Taken for two of the four picks, so half the leaves are rationals, with p from -4 to 4 and
      // q from 1 to 3. The source text says Rational(p,q) because p/q would be a float in Python.
      default: {
        const long p = pick(9) - 4, q = 1 + pick(3);
        return {Q(p, static_cast<unsigned long>(q)), "Rational(" + std::to_string(p) + "," + std::to_string(q) + ")"};
      }
    }
  }

  Pair expr(int depth) {
    // Depth 0 forces a leaf, which ends the recursion; above that, one draw in four stops early
    // and varies the shapes.
    if (depth == 0 || pick(4) == 0) return leaf();
    Pair a = expr(depth - 1);
    switch (pick(6)) {
      case 0:
      case 1: {
        Pair b = expr(depth - 1);
        // The parentheses keep the tree's grouping when the text becomes part of a larger
        // expression.
        return {add({a.ours, b.ours}), "(" + a.theirs + "+" + b.theirs + ")"};
      }
      case 2:
      case 3: {
        Pair b = expr(depth - 1);
        return {mul({a.ours, b.ours}), "(" + a.theirs + "*" + b.theirs + ")"};
      }
      case 4: {
        const long n = 1 + pick(4);
        return {pw(a.ours, Q(n)), "(" + a.theirs + ")**" + std::to_string(n)};
      }
      default: {
        // These five are defined on the whole real line, and the powers above have exponents 1 to
        // 4, so the generated expressions avoid poles and domain limits. func_name must give the
        // name SymPy uses.
        static const ExprFunc kFuncs[] = {ExprFunc::Sin, ExprFunc::Cos, ExprFunc::Exp, ExprFunc::Atan, ExprFunc::Tanh};
        const ExprFunc f = kFuncs[pick(5)];
        return {fn(f, a.ours), std::string(func_name(f)) + "(" + a.theirs + ")"};
      }
    }
  }

 private:
  std::mt19937 rng_;
};

// Powers of sums of monomials, multiplied out on their exponents, equal the plain products
// of the sums one factor at a time, and are refused exactly where the term products pass the
// cap: the last power built and the first refused meet where the products, counted from the
// terms of the powers before, pass kMaxExpandProducts. Cancellation, fractional exponents,
// roots that fold into the coefficient, functions and negative powers of sums are among the
// bases.
TEST(Calculus, PowersOfSumsAreRefusedExactlyAtTheCap) {
  const Expr x = sym("x"), y = sym("y"), z = sym("z");
  const Expr r2 = pw(Q(2), Q(1, 2)), r3 = pw(Q(3), Q(1, 2)), c2 = pw(Q(2), Q(1, 3));
  const Expr bases[] = {
      add({mul({x, y}), div(x, y), Q(1, 3), r2}),
      add({pw(x, Q(1, 2)), pw(y, Q(1, 3)), c2, mul({r2, r3}), pi()}),
      add({x, neg(y), mul({Q(2), pw(x, Q(2)), y}), mul({Q(-1, 7), z})}),
      add({pw(add({x, Q(1)}), Q(-1)), mul({Q(3), pw(add({y, Q(1)}), Q(-1, 2))}), fn(ExprFunc::Sin, x), Q(1)}),
  };
  for (const Expr& b : bases) {
    // The products of expanding the base itself: one per factor of each product term.
    uint64_t products = 0;
    for (const Expr& t : b.terms())
      if (t.is(ExprKind::Mul)) products += t.factors().size();
    Expr plain = Q(1);  // the plain product, through a raw product node so that b*b stays apart
    uint64_t terms = 1;
    for (long n = 1; n <= 64; ++n) {
      // Each term of the previous power meets each term of the base. A base of four terms adds 1*4
      // at n = 1 and, if the first power keeps four terms, 4*4 at n = 2.
      products += terms * b.terms().size();
      const auto power = expr_expand(pw(b, Q(n)));
      // Checks both directions: no refusal below the cap and no result above it.
      ASSERT_EQ(!power, products > kMaxExpandProducts) << expr_text(b) << " to the " << n;
      if (!power) break;
      // The slow factor-by-factor product is compared for the first eight powers only; the count
      // of products is checked for every n reached.
      if (n <= 8) {
        plain = n == 1 ? b : *expr_expand(Expr::raw_mul({plain, b}));
        EXPECT_TRUE(expr_equal(*power, plain)) << expr_text(b) << " to the " << n;
      }
      // A power that collapses to something other than a sum counts as a single term in the next
      // step.
      terms = power->is(ExprKind::Add) ? power->terms().size() : 1;
      // Each base has to be refused before the exponent limit is reached, otherwise the refusing
      // side of the cap would go untested.
      ASSERT_LT(n, 64) << expr_text(b);
    }
  }
}

TEST(Calculus, AgreesWithSympyInValue) {
  const std::string python = python_with_sympy();
  if (python.empty()) GTEST_SKIP() << "no interpreter with SymPy";
  Generator gen(77);
  // Parallel lists: what[i] describes the case sent as lines[i], so emit appends to both.
  std::vector<std::string> lines, what;
  auto emit = [&](const std::string& op, const Expr& ours, const std::string& theirs) {
    // Both texts may contain spaces, and the script splits each line at a space, so they travel as
    // hex.
    lines.push_back(py::testing::hex_text(expr_text(ours)) + " " + py::testing::hex_text(theirs));
    what.push_back(op + ": " + expr_text(ours));
  };
  for (int i = 0; i < 150; ++i) {
    Pair p = gen.expr(1 + i % 3);
    emit("diff", expr_diff(p.ours, "x"), "diff(" + p.theirs + ", x)");
    emit("diff2", expr_diff(expr_diff(p.ours, "y"), "x"), "diff(" + p.theirs + ", y, x)");
    // A refused expansion emits nothing, so the number of lines is not a fixed multiple of the
    // rounds.
    if (auto e = expr_expand(p.ours)) emit("expand", *e, "expand(" + p.theirs + ")");
    Pair r = gen.expr(1);
    const Substitution s[] = {{"x", r.ours}};
    emit("subs", expr_subs(p.ours, s), "(" + p.theirs + ").subs(x, " + r.theirs + ")");
  }
  // Our text is parsed with the script's own real symbols, since SymPy treats an x without that
  // assumption as a different symbol and the difference would not cancel. Undefined results are
  // compared directly because subtracting them gives nan. The other tests run from cheap to
  // costly.
  const std::string script = std::string(py::testing::kPythonPrelude) + R"(
from sympy import *
x, y = symbols('x y', real=True)
for line in lines:
    ours_text, theirs_src = [h(t) for t in line.split(' ')]
    ours = parse_expr(ours_text, local_dict={'x': x, 'y': y})
    theirs = eval(theirs_src)
    if ours.has(zoo, nan) or theirs.has(zoo, nan):
        print('ok' if ours == theirs else 'FAIL ' + str(theirs)); continue
    dd = ours - theirs
    print('ok' if dd == 0 or expand(dd) == 0 or simplify(dd) == 0 else 'FAIL ' + str(theirs))
)";
  const auto out = zy::testing::run_python_batch(script, lines, python);
  // Must hold before the loop, which uses the index of an output line to look up its description.
  ASSERT_EQ(out.size(), lines.size());
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], "ok") << what[i];
}

}  // namespace
}  // namespace zy::sym
