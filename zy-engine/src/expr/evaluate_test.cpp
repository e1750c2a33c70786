/*
 * Checks tree evaluation and the real Lambert W against known values. Most cases build a small
 * tree with the testing_nodes builders and pass it through eval, which expects a value, or
 * eval_failure, which expects an error and hands back its message. Exact comparison marks results
 * that must carry no rounding noise, above all a zero imaginary part; EXPECT_NEAR is kept for
 * results where the last digits may differ.
 */
#include "expr/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "expr/testing/nodes.h"

namespace zy::eng {
namespace {

using namespace testing_nodes;

// A failed evaluation is recorded without ending the test, and the NaN pair returned makes a
// following equality check fail too, since NaN equals nothing.
Complex eval(const ExpressionNode& node, const NamedValues& values = {}) {
  auto r = evaluate_expression(node, values);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.message());
  return r.ok() ? *r : Complex{NAN, NAN};
}

// An unexpected success returns an empty string, so the comparison with the expected message fails
// as well.
std::string eval_failure(const ExpressionNode& node, const NamedValues& values = {}) {
  auto r = evaluate_expression(node, values);
  EXPECT_FALSE(r.ok());
  return r.ok() ? std::string() : r.message();
}

TEST(Evaluate, CubeRootsAndPowers) {
  EXPECT_EQ(eval(pw(n(8), q(1, 3))), (Complex{2, 0}));
  EXPECT_EQ(eval(pw(n(8), q(-1, 3))), (Complex{0.5, 0}));
  // The principal root is wanted, not the real root -2: 2·e^(iπ/3) = 1 + 1.732i.
  Complex neg = eval(pw(n(-8), q(1, 3)));
  EXPECT_NEAR(neg.re, 1.0, 1e-15);
  EXPECT_NEAR(neg.im, 1.7320508075688772, 1e-15);
  EXPECT_EQ(eval(pw(n(-2), n(2))), (Complex{4, 0}));
  Complex root = eval(pw(n(-2), n(0.5)));
  EXPECT_NEAR(root.re, 0.0, 1e-15);
  EXPECT_NEAR(root.im, 1.4142135623730951, 1e-15);
  EXPECT_EQ(eval(pw(n(0), n(0.5))), (Complex{0, 0}));
  EXPECT_EQ(eval(pw(n(0), n(-0.5))), (Complex{INFINITY, 0}));
  EXPECT_EQ(eval(pw(n(0), c(1, 1))), (Complex{0, 0}));
  EXPECT_TRUE(std::isnan(eval(pw(n(0), c(-1, 1))).re));
  EXPECT_EQ(eval(pw(n(-2), n(3))), (Complex{-8, 0}));
}

TEST(Evaluate, LogarithmsAvoidOverflow) {
  // 10^400 is beyond the range of a double, so the logarithm has to come from 400 · ln 10 =
  // 921.034 and not from the evaluated power.
  EXPECT_EQ(eval(fn(FunctionCode::Log, pw(n(10), n(400)))), (Complex{921.0340371976183, 0}));
  EXPECT_EQ(eval(fn(FunctionCode::Log, n(-1))), (Complex{0, 3.141592653589793}));
  EXPECT_EQ(eval(fn(FunctionCode::Log, n(0))).re, -INFINITY);
  EXPECT_EQ(eval(fn(FunctionCode::Log1p, n(-2))), (Complex{0, 3.141592653589793}));
  // 1 + 1e-20 rounds to 1, so forming the sum first would give 0.
  EXPECT_EQ(eval(fn(FunctionCode::Log1p, n(1e-20))), (Complex{1e-20, 0}));
}

TEST(Evaluate, ComplexKernels) {
  Complex a = eval(fn(FunctionCode::Asin, n(2)));
  EXPECT_EQ(a.re, 1.5707963267948966);
  // Opposite in sign to the acos value below, because asin z + acos z = π/2.
  EXPECT_NEAR(a.im, -1.3169578969248166, 1e-15);
  Complex b = eval(fn(FunctionCode::Acos, n(2)));
  EXPECT_NEAR(b.re, 0.0, 1e-15);
  EXPECT_NEAR(b.im, 1.3169578969248166, 1e-15);
  EXPECT_EQ(eval_failure(fn(FunctionCode::Atan, c(0, 1))), "complex atan");
  EXPECT_EQ(eval(fn(FunctionCode::Sinh, c(0, 1))), (Complex{0, 0}));
  EXPECT_EQ(eval(mul({c(0, 1), c(0, 1)})), (Complex{-1, 0}));
  // With cross terms, infinity times the zero imaginary part would put a NaN in the result.
  EXPECT_EQ(eval(mul({n(INFINITY), n(2)})), (Complex{INFINITY, 0}));
  EXPECT_EQ(eval(mul({})), (Complex{1, 0}));
  EXPECT_EQ(eval(add({})), (Complex{0, 0}));
  Complex t = eval(fn(FunctionCode::Tan, n(1)));
  EXPECT_EQ(t.re, std::sin(1.0) / std::cos(1.0));
  EXPECT_EQ(t.im, 0.0);
  Complex e = eval(fn(FunctionCode::Expm1, c(0, 3.141592653589793)));
  EXPECT_NEAR(e.re, -2.0, 1e-15);
  EXPECT_EQ(eval(fn(FunctionCode::Abs, c(3, 4))), (Complex{5, 0}));
  EXPECT_EQ(eval(q(1, 0)).re, INFINITY);
}

TEST(Evaluate, SymbolsAndCallFailures) {
  NamedValues v{{"T", 300.0}};
  EXPECT_EQ(eval(add({s("T"), n(1)}), v), (Complex{301, 0}));
  // The zero factor does not hide the missing symbol.
  EXPECT_EQ(eval_failure(mul({n(0), s("x")}), v), "no value for x");
  EXPECT_FALSE(evaluate_expression(ExpressionNode::call(FunctionCode::Sin, {}), v).ok());
}

TEST(LambertW, Values) {
  EXPECT_EQ(*lambert_w(1.0, false), 0.5671432904097838);
  EXPECT_EQ(*lambert_w(-0.1, true), -3.577152063957297);
  // The double nearest -1/e, where the two real branches meet at W = -1.
  const double minus_inv_e = -0.36787944117144233;
  EXPECT_EQ(*lambert_w(minus_inv_e, false), -1.0);
  EXPECT_EQ(*lambert_w(minus_inv_e, true), -1.0);
  EXPECT_EQ(*lambert_w(0.0, false), 0.0);
  EXPECT_EQ(*lambert_w(INFINITY, false), INFINITY);
  double big = *lambert_w(1e10, false);
  // Checks the defining identity W·e^W = x; 1e-3 is a relative error of 1e-13 here.
  EXPECT_NEAR(big * std::exp(big), 1e10, 1e-3);
  double small = *lambert_w(-0.367, false);  // start from the branch-point series
  EXPECT_NEAR(small * std::exp(small), -0.367, 1e-15);
}

TEST(LambertW, Failures) {
  EXPECT_EQ(lambert_w(NAN, false).message(), "LambertW of NaN");
  EXPECT_EQ(lambert_w(-0.5, false).message(), "LambertW below -1/e has no real value");
  EXPECT_EQ(lambert_w(0.5, true).message(), "the lower branch of LambertW is real only for -1/e <= x < 0");
  EXPECT_EQ(lambert_w(0.0, true).message(), "the lower branch of LambertW is real only for -1/e <= x < 0");
  EXPECT_EQ(eval_failure(fn(FunctionCode::LambertW, c(1, 1e-6))), "LambertW of a complex number");
  // An imaginary part of 1e-13 is dropped as noise, while 1e-6 above is refused.
  EXPECT_EQ(eval(fn(FunctionCode::LambertW, c(1, 1e-13))), (Complex{0.5671432904097838, 0}));
  EXPECT_EQ(eval(ExpressionNode::call(FunctionCode::LambertWLower, {n(-0.1), n(-1)})), (Complex{-3.577152063957297, 0}));
}

}  // namespace
}  // namespace zy::eng
