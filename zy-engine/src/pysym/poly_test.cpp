// The polynomial kernels: the worked cases exactly, and against SymPy on random
// polynomials over the rationals (skipped when no interpreter with SymPy is installed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "num/testing/python_oracle.h"
#include "pysym/poly.h"

namespace zy::pysym {
namespace {

// Coefficients are given lowest power first, so P({-1, 0, 1}) is x**2 - 1. Trailing zeros are
// trimmed, and P({}) is the zero polynomial.
Poly P(std::initializer_list<mpq_class> ascending) { return poly_from_coeffs("x", Coeffs(ascending)); }

// Comparing this text also checks the form of a result: an untrimmed [1, 0] or an unreduced 2/4
// would not match.
std::string list(std::span<const mpq_class> c) {
  std::string s = "[";
  for (size_t i = 0; i < c.size(); ++i) s += (i ? ", " : "") + c[i].get_str();
  return s + "]";
}
std::string show(const Poly& p) { return list(p.coeffs); }

TEST(PolyKernels, Arithmetic) {
  const Poly x = P({0, 1});
  // The x**2 terms cancel, so the sum must shrink to a constant.
  EXPECT_EQ(show(poly_add(P({1, 0, 1}), P({0, 0, -1}).coeffs)), "[1]");
  EXPECT_EQ(show(poly_add(x, poly_neg(x).coeffs)), "[]");
  EXPECT_EQ(show(poly_mul(P({1, 1}), P({-1, 1}).coeffs)), "[-1, 0, 1]");
  // The generator differs from the one P uses, so the check below shows that the early return for
  // a zero product still keeps the first operand's name.
  const Poly zero = poly_mul(poly_from_coeffs("y", {1, 2}), {});
  EXPECT_EQ(show(zero), "[]");
  EXPECT_EQ(zero.generator, "y");
  EXPECT_EQ(show(poly_pow(P({1, 1}), 0)), "[1]");
  EXPECT_EQ(show(poly_pow(P({1, 1}), 3)), "[1, 3, 3, 1]");
  EXPECT_EQ(show(poly_pow(P({}), 0)), "[1]");
  EXPECT_EQ(show(poly_pow(P({}), 2)), "[]");
  EXPECT_EQ(show(poly_diff(P({5}))), "[]");
  EXPECT_EQ(show(poly_diff(P({0, 2, 0, 1}))), "[2, 0, 3]");
  EXPECT_EQ(show(poly_integrate(P({3}))), "[0, 3]");
  EXPECT_EQ(show(poly_integrate(x)), "[0, 0, 1/2]");
  EXPECT_EQ(show(poly_integrate(P({}))), "[]");
  EXPECT_EQ(show(poly_monic(P({4, 2}))), "[2, 1]");
  EXPECT_EQ(show(poly_monic(P({-3}))), "[1]");
  EXPECT_EQ(show(poly_monic(P({}))), "[]");
  EXPECT_EQ(list(poly_all_coeffs(P({2, 0, 1}).coeffs)), "[1, 0, 2]");
  EXPECT_EQ(list(poly_all_coeffs({})), "[0]");
  // Horner's rule goes through 1, then 1/2, then 1/4 + 1 = 5/4.
  EXPECT_EQ(poly_eval_exact(P({1, 0, 1}).coeffs, mpq_class(1, 2)), mpq_class(5, 4));
  EXPECT_EQ(poly_eval_exact({}, mpq_class(7)), 0);
}

TEST(PolyKernels, DivisionGcdAndSquareFree) {
  auto [q1, r1] = poly_divmod(P({-1, 0, 1}), P({-1, 1}).coeffs);
  EXPECT_EQ(show(q1) + show(r1), "[1, 1][]");
  // A leading coefficient other than 1 forces fractions: x**2 + 1 = (x/2) * 2x + 1.
  auto [q2, r2] = poly_divmod(P({1, 0, 1}), P({0, 2}).coeffs);
  EXPECT_EQ(show(q2) + show(r2), "[0, 1/2][1]");
  // The dividend is shorter than the divisor, so it comes back whole as the remainder.
  auto [q3, r3] = poly_divmod(P({3}), P({0, 0, 1}).coeffs);
  EXPECT_EQ(show(q3) + show(r3), "[][3]");
  // The operands are (x - 1)(x + 1) and (x - 1)**2, which share x - 1 once.
  EXPECT_EQ(show(poly_gcd(P({-1, 0, 1}), P({1, -2, 1}))), "[-1, 1]");
  EXPECT_EQ(show(poly_gcd(P({2, 2}), P({}))), "[1, 1]");
  EXPECT_EQ(show(poly_gcd(P({}), P({}))), "[]");
  EXPECT_EQ(show(poly_gcd(P({1, 0, 1}), P({0, 1}))), "[1]");
  // 2 (x - 1)**2 (x + 2) = 2x**3 - 6x + 4
  EXPECT_EQ(show(poly_sqf_part(P({4, -6, 0, 2}))), "[-2, 1, 1]");
  EXPECT_EQ(show(poly_sqf_part(P({5}))), "[1]");
  EXPECT_EQ(show(poly_sqf_part(P({}))), "[]");
  EXPECT_EQ(show(poly_sqf_part(P({0, 1}))), "[0, 1]");

  auto sqf = [](const Poly& f) {
    SqfFactors s = poly_sqf_list(f);
    std::string out = s.coefficient.get_str() + ":";
    for (const auto& [p, m] : s.factors) out += " " + show(p) + "^" + std::to_string(m);
    return out;
  };
  // 2 (x - 1)**2 (x + 2)**3
  const Poly f = poly_mul(poly_mul(P({2}), poly_pow(P({-1, 1}), 2).coeffs), poly_pow(P({2, 1}), 3).coeffs);
  // Nothing has multiplicity 1 here, so the first round finds only a constant, which must not be
  // listed.
  EXPECT_EQ(sqf(f), "2: [-1, 1]^2 [2, 1]^3");
  // x**2 + 1 is already square-free and stays whole.
  EXPECT_EQ(sqf(P({1, 0, 1})), "1: [1, 0, 1]^1");
  EXPECT_EQ(sqf(P({0, 3})), "3: [0, 1]^1");
  EXPECT_EQ(sqf(P({7})), "7:");
  EXPECT_EQ(sqf(P({})), "0:");
  EXPECT_EQ(sqf(P({0, 0, 0, 1})), "1: [0, 1]^3");
}

TEST(PolyKernels, PowerSizeLimit) {
  EXPECT_FALSE(poly_pow_too_large(P({1, 1}), 512));
  EXPECT_FALSE(poly_pow_too_large(P({1, 0, 1}), 512));
  EXPECT_TRUE(poly_pow_too_large(P({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 512));
  // This constant has 197 bits, and 197 * 20000 = 3940000 is above the limit of 1048576 bits.
  // Constants are judged by bits alone, so neither degree nor work can trigger the result.
  EXPECT_TRUE(poly_pow_too_large(P({mpq_class(mpz_class("123456789012345678901234567890123456789012345678901234567890"))}), 20000));
}

TEST(PolyKernels, MeteredDivisionsStopLargeGcds) {
  Coeffs c;
  // Fixed arithmetic makes the same scattered fractions on each run, with numerators from -50 to
  // 50 and denominators from 1 to 7. The entry at i = 40 is -13/2, so the degree is 40.
  for (int i = 0; i <= 40; ++i) c.emplace_back((i * 7919 + 13) % 101 - 50, 1 + (i * 31) % 7);
  for (mpq_class& q : c) q.canonicalize();
  const Poly f = poly_from_coeffs("x", std::move(c));
  DivisionMeter ample;
  // A square-free f gives a single factor. Its gcd with the derivative is constant, so Euclid's
  // algorithm runs through all its steps and the coefficients grow the most.
  EXPECT_EQ(poly_sqf_list(f, &ample).factors.size(), 1u);
  EXPECT_FALSE(ample.exceeded());
  EXPECT_GT(ample.used, 1000u);
  // The run above used more than 1000, so the same work must pass this limit. The results are
  // ignored, since a stopped division has no meaningful value.
  DivisionMeter small{.limit = 1000};
  poly_sqf_list(f, &small);
  EXPECT_TRUE(small.exceeded());
  // A fresh meter is needed because used keeps counting across calls, and small is already
  // exceeded.
  DivisionMeter small_part{.limit = 1000};
  poly_sqf_part(f, &small_part);
  EXPECT_TRUE(small_part.exceeded());
}

// ---- Against SymPy -------------------------------------------------------------------

std::string python_with_sympy() {
  // The first candidate that can import sympy is taken; the probe's output is discarded and only
  // its exit status counts.
  for (std::string candidate : {std::string(QUORLEN_PYTHON), std::string("/usr/bin/python3")}) {
    const std::string probe = candidate + " -c 'import sympy' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return candidate;
  }
  return {};
}

// The zero polynomial gives empty text, which the script's poly() reads back as [0].
std::string csv(std::span<const mpq_class> c) {
  std::string s;
  for (size_t i = 0; i < c.size(); ++i) s += (i ? "," : "") + c[i].get_str();
  return s;
}

TEST(PolyKernels, AgreeWithSympyOnRandomPolynomials) {
  const std::string python = python_with_sympy();
  if (python.empty()) GTEST_SKIP() << "no interpreter with SymPy";
  // A fixed seed lets a failing case be repeated with the same standard library.
  std::mt19937 rng(2026);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto random_poly = [&](int max_degree) {
    // Coefficients may be zero, so after trimming the degree can be lower than drawn, down to the
    // zero polynomial.
    Coeffs c(static_cast<size_t>(pick(0, max_degree)) + 1);
    for (mpq_class& q : c) {
      q = mpq_class(pick(-9, 9), pick(1, 4));
      q.canonicalize();
    }
    return poly_from_coeffs("x", std::move(c));
  };
  std::vector<std::string> lines, ours;
  for (int i = 0; i < 300; ++i) {
    // Products of small factors with multiplicities, so that gcds and square-free
    // decompositions are not all trivial.
    Poly a = random_poly(3), b = random_poly(3);
    const Poly common = random_poly(2);
    const Poly repeated = random_poly(2);
    // Both operands get the factor common, so their gcd is often not constant, and repeated gives
    // a factors of multiplicity up to 3.
    a = poly_mul(poly_mul(a, common.coeffs), poly_pow(repeated, static_cast<uint32_t>(pick(1, 3))).coeffs);
    b = poly_mul(b, common.coeffs);
    // poly_divmod needs a non-zero divisor, so a zero b is replaced by a constant.
    if (b.is_zero()) b = poly_constant("x", 3);
    mpq_class point(pick(-7, 7), pick(1, 3));
    point.canonicalize();
    lines.push_back(csv(a.coeffs) + "|" + csv(b.coeffs) + "|" + mpq_class(point).get_str());

    auto [q, r] = poly_divmod(a, b.coeffs);
    // The fields must follow the order of the script's print call: quotient, remainder, gcd,
    // square-free list, square-free part, derivative, integral, value at the point.
    std::string line = csv(q.coeffs) + ";" + csv(r.coeffs) + ";" + csv(poly_gcd(a, b).coeffs) + ";";
    const SqfFactors s = poly_sqf_list(a);
    line += s.coefficient.get_str();
    for (const auto& [p, m] : s.factors) line += " " + csv(p.coeffs) + "^" + std::to_string(m);
    line += ";" + csv(poly_sqf_part(a).coeffs) + ";" + csv(poly_diff(a).coeffs) + ";" + csv(poly_integrate(a).coeffs) +
            ";" + poly_eval_exact(a.coeffs, point).get_str();
    ours.push_back(line);
  }
  // The script handles constants apart from sqf_part, giving 1 for a non-zero one and zero for
  // zero, as poly_sqf_part does. Its csv() reverses SymPy's highest-first order and drops trailing
  // zeros to match the trimmed lists.
  const std::string script = R"(
import sys
from sympy import Poly, QQ, Rational, symbols, div, gcd, sqf_list, sqf_part
x = symbols('x')
def poly(t):
    cs = [Rational(c) for c in t.split(',')] if t else []
    return Poly(list(reversed(cs)) or [0], x, domain=QQ)
def csv(p):
    cs = list(reversed(p.all_coeffs()))
    while cs and cs[-1] == 0: cs.pop()
    return ','.join(str(c) for c in cs)
for line in open(sys.argv[1]).read().split('\n')[:-1]:
    ta, tb, tp = line.split('|')
    a, b, pt = poly(ta), poly(tb), Rational(tp)
    q, r = div(a, b)
    g = gcd(a, b).monic() if not gcd(a, b).is_zero else gcd(a, b)
    c, fs = sqf_list(a)
    s = str(c) + ''.join(' ' + csv(f) + '^' + str(m) for f, m in fs)
    sp = sqf_part(a) if a.degree() > 0 else a.monic() if not a.is_zero else a
    print(';'.join([csv(q), csv(r), csv(g), s, csv(sp), csv(a.diff(x)), csv(a.integrate(x)), str(a.eval(pt))]))
)";
  const auto out = zy::testing::run_python_batch(script, lines, python);
  // A fatal assertion, because the loop below indexes both lists by the same i.
  ASSERT_EQ(out.size(), ours.size());
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(ours[i], out[i]) << lines[i];
}

}  // namespace
}  // namespace zy::pysym
