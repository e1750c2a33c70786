// The algebra against SymPy on random expressions of real symbols: the same operations are
// applied by both, our printed text is read back by SymPy and must equal SymPy's own
// result; numeric values must lie within one ulp of SymPy's value at 60 digits rounded to
// double. Skipped when no interpreter with SymPy is installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "num/testing/python_oracle.h"
#include "py/testing/cpython_run.h"
#include "sym/build.h"
#include "sym/evaluate.h"
#include "sym/print.h"

namespace zy::sym {
namespace {

// The configured interpreter when it has SymPy, else the system one; empty when neither.
std::string python_with_sympy() {
  for (std::string candidate : {std::string(QUORLEN_PYTHON), std::string("/usr/bin/python3")}) {
    const std::string probe = candidate + " -c 'import sympy' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return candidate;
  }
  return {};
}

// One expression built by our builders, the SymPy source that builds the same value by
// SymPy's own operations, and whether the value is known to be non-negative (so that a
// fractional power or a logarithm of it stays real).
struct Pair {
  Expr ours;
  std::string theirs;
  bool nonneg;
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  Pair expr(int depth) {
    if (depth == 0 || pick(4) == 0) return leaf();
    switch (pick(5)) {
      case 0: return sum(depth);
      case 1: return product(depth);
      case 2: return power(depth);
      default: return function(depth);
    }
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  static Pair rational(long p, long q) {
    return {Expr::ratio(p, q), "Rational(" + std::to_string(p) + ", " + std::to_string(q) + ")", p >= 0};
  }

  Pair leaf() {
    static const char* kNames[] = {"x", "y", "z"};
    static const long kPi[][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 6}, {-2, 3}, {3, 4}, {7, 6}, {-5, 6}, {2, 1}};
    switch (pick(6)) {
      case 0:
      case 1: {
        const char* n = kNames[pick(3)];
        return {Expr::symbol(n), n, false};
      }
      case 2: return rational(pick(13) - 6, 1);
      case 3: return rational(pick(9) - 4, 2 + pick(4));
      case 4: {
        const auto& k = kPi[pick(10)];
        return {multiply_exprs(Expr::ratio(k[0], k[1]), Expr::pi()),
                "(Rational(" + std::to_string(k[0]) + ", " + std::to_string(k[1]) + ")*pi)", k[0] > 0};
      }
      default: return pick(2) ? Pair{Expr::e(), "E", true} : Pair{Expr::pi(), "pi", true};
    }
  }

  Pair sum(int depth) {
    const int n = 2 + pick(2);
    ExprList terms;
    std::string src = "(";
    bool nonneg = true;
    for (int i = 0; i < n; ++i) {
      Pair t = expr(depth - 1);
      src += (i ? " + " : "") + t.theirs;
      nonneg = nonneg && t.nonneg;
      terms.push_back(std::move(t.ours));
    }
    return {make_sum(std::move(terms)), src + ")", nonneg};
  }

  Pair product(int depth) {
    const int n = 2 + pick(2);
    ExprList factors;
    std::string src = "(";
    bool nonneg = true;
    for (int i = 0; i < n; ++i) {
      Pair f = expr(depth - 1);
      src += (i ? "*" : "") + f.theirs;
      nonneg = nonneg && f.nonneg;
      factors.push_back(std::move(f.ours));
    }
    return {make_product(std::move(factors)), src + ")", nonneg};
  }

  Pair power(int depth) {
    Pair b = expr(depth - 1);
    const int kind = pick(4);
    if (kind == 0 || (!b.nonneg && kind != 3)) {
      const long n = pick(7) - 3;  // integer exponents apply to any real base
      Pair e = rational(n, 1);
      return {make_power(std::move(b.ours), std::move(e.ours)), "(" + b.theirs + ")**" + e.theirs,
              b.nonneg || n % 2 == 0};
    }
    if (kind == 3) {  // an even power first, so that its root is real: the Abs rules
      const long m = 2 * (1 + pick(3));
      Pair even = {make_power(b.ours, Expr::integer(m)), "(" + b.theirs + ")**" + std::to_string(m), true};
      Pair e = rational(1 + 2 * pick(2), 2 + 2 * pick(2));
      return {make_power(std::move(even.ours), std::move(e.ours)), "(" + even.theirs + ")**" + e.theirs, true};
    }
    if (kind == 1) {
      Pair e = rational(pick(7) - 3, 2 + pick(3));
      return {make_power(std::move(b.ours), std::move(e.ours)), "(" + b.theirs + ")**" + e.theirs, true};
    }
    Pair e = leaf();  // a symbolic exponent over a non-negative base
    return {make_power(std::move(b.ours), std::move(e.ours)), "(" + b.theirs + ")**(" + e.theirs + ")", true};
  }

  Pair function(int depth) {
    static const ExprFunc kAnyReal[] = {ExprFunc::Sin,  ExprFunc::Cos,  ExprFunc::Tan,  ExprFunc::Sec,
                                        ExprFunc::Csc,  ExprFunc::Cot,  ExprFunc::Atan, ExprFunc::Sinh,
                                        ExprFunc::Cosh, ExprFunc::Tanh, ExprFunc::Exp,  ExprFunc::Abs};
    const int kind = pick(8);
    if (kind == 0) {  // asin and acos of a number in [-1, 1]
      const ExprFunc f = pick(2) ? ExprFunc::Asin : ExprFunc::Acos;
      Pair a = rational(pick(9) - 4, 4);
      return {apply_function(f, std::move(a.ours)), std::string(func_name(f)) + "(" + a.theirs + ")",
              f == ExprFunc::Acos};
    }
    Pair a = expr(depth - 1);
    if (kind == 1 && a.nonneg) {
      return {apply_function(ExprFunc::Log, std::move(a.ours)), "log(" + a.theirs + ")", false};
    }
    const ExprFunc f = kAnyReal[pick(12)];
    const bool nonneg = f == ExprFunc::Exp || f == ExprFunc::Cosh || f == ExprFunc::Abs;
    return {apply_function(f, std::move(a.ours)), std::string(func_name(f)) + "(" + a.theirs + ")", nonneg};
  }

  std::mt19937 rng_;
};

constexpr const char* kSympyPrelude = R"(
import sympy
from sympy import *
x, y, z = symbols('x y z', real=True)
names = {'x': x, 'y': y, 'z': z}
def read(t): return parse_expr(t, local_dict=dict(names))
)";

TEST(SympyDifferential, PrintedResultsEqualSympysOwn) {
  const std::string python = python_with_sympy();
  if (python.empty()) GTEST_SKIP() << "no interpreter with SymPy";
  Generator gen(20261212);
  std::vector<std::string> lines, texts;
  for (int i = 0; i < 400; ++i) {
    Pair p = gen.expr(1 + i % 3);
    EXPECT_TRUE(is_canonical(p.ours)) << expr_text(p.ours);
    texts.push_back(expr_text(p.ours));
    lines.push_back(py::testing::hex_text(texts.back()) + " " + py::testing::hex_text(p.theirs));
  }
  const std::string script = std::string(py::testing::kPythonPrelude) + kSympyPrelude + R"(
for line in lines:
    ours_text, theirs_src = [h(t) for t in line.split(' ')]
    try:
        ours = read(ours_text)
        theirs = eval(theirs_src)
    except Exception as e:
        print('FAIL cannot read: ' + repr(e)); continue
    # Where SymPy answers an interval (atan(zoo)), the algebra answers nan: no value.
    if theirs.has(AccumBounds):
        print('ok' if ours == nan else 'FAIL ' + str(theirs)); continue
    undefined = (zoo, nan, S.ComplexInfinity)
    if ours.has(*undefined) or theirs.has(*undefined):
        print('ok' if ours == theirs else 'FAIL ' + str(theirs)); continue
    d = ours - theirs
    if d == 0 or expand(d) == 0 or simplify(d) == 0:
        print('ok')
    else:
        print('FAIL sympy gives ' + str(theirs))
)";
  const auto out = zy::testing::run_python_batch(script, lines, python);
  ASSERT_EQ(out.size(), lines.size());
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], "ok") << texts[i];
}

// Constant expressions whose double evaluation rounds at most once beyond correctly
// rounded inputs: single functions inside the ranges where they do not amplify the
// input's rounding, roots, fractional powers and products with pi or E.
TEST(SympyDifferential, NumericValuesWithinOneUlp) {
  const std::string python = python_with_sympy();
  if (python.empty()) GTEST_SKIP() << "no interpreter with SymPy";
  std::mt19937 rng(7);
  auto uniform = [&](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };
  struct Range {
    ExprFunc f;
    long lo, hi, den;  // arguments lo/den .. hi/den
  };
  const Range ranges[] = {
      {ExprFunc::Sin, 1, 150, 100},  {ExprFunc::Cos, 1, 85, 100},   {ExprFunc::Tan, 1, 70, 100},
      {ExprFunc::Atan, 1, 900, 100}, {ExprFunc::Exp, -100, 100, 100}, {ExprFunc::Log, 280, 5000, 100},
      {ExprFunc::Tanh, 1, 300, 100}, {ExprFunc::Cosh, 1, 110, 100},  {ExprFunc::Asin, 1, 40, 100},
      {ExprFunc::Atan, -900, -1, 100},
  };
  std::vector<Expr> exprs;
  for (int i = 0; i < 300; ++i) {
    switch (i % 4) {
      case 0: {
        const Range& r = ranges[uniform(0, std::size(ranges) - 1)];
        exprs.push_back(apply_function(r.f, Expr::ratio(uniform(r.lo, r.hi), r.den)));
        break;
      }
      // Integer bases and exponents k/8 below 1: the canonical form is one root times an
      // integer, and the exponent is exact in double. A rational base or a negative exponent
      // makes a product of roots and a reciprocal, each rounded on its own, and an exponent
      // such as 7/10 is rounded before the power, an error that w*log(v) amplifies: neither
      // can stay within 1 ulp in double.
      case 1: exprs.push_back(make_sqrt(Expr::integer(uniform(2, 100000)))); break;
      case 2: exprs.push_back(make_power(Expr::integer(uniform(2, 5000)), Expr::ratio(uniform(1, 7), 8))); break;
      default:
        exprs.push_back(multiply_exprs(uniform(0, 1) ? Expr::pi() : Expr::e(), Expr::ratio(uniform(1, 64), 64)));
    }
  }
  std::vector<std::string> lines;
  std::vector<double> values;
  for (const Expr& e : exprs) {
    const auto v = expr_to_float(e);
    ASSERT_TRUE(v.ok()) << expr_text(e);
    values.push_back(v.value());
    lines.push_back(py::testing::hex_text(expr_text(e)));
  }
  const std::string script = std::string(py::testing::kPythonPrelude) + kSympyPrelude + R"(
for line in lines:
    v = float(N(read(h(line)), 60))
    print(v.hex())
)";
  const auto out = zy::testing::run_python_batch(script, lines, python);
  ASSERT_EQ(out.size(), lines.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const double want = std::strtod(out[i].c_str(), nullptr);
    const double ulp = std::nextafter(std::fabs(want), INFINITY) - std::fabs(want);
    EXPECT_LE(std::fabs(values[i] - want), ulp) << expr_text(exprs[i]) << " ours " << values[i] << " sympy " << want;
  }
}

}  // namespace
}  // namespace zy::sym
