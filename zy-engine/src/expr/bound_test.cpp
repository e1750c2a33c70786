#include "expr/bound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "expr/testing/nodes.h"

namespace zy::eng {
namespace {

using namespace testing_nodes;

constexpr double kEps = 2.220446049250313e-16;

double bound_of(const ExpressionNode& node, const NamedValues& v = {}) {
  auto b = evaluate_with_bound(node, v);
  EXPECT_TRUE(b.ok());
  return b.ok() ? b->bound : NAN;
}

TEST(Bound, ElementaryBounds) {
  EXPECT_EQ(bound_of(n(1)), kEps);
  EXPECT_EQ(bound_of(c(3, 4)), 5 * kEps);
  ExpressionNode cancel = add({n(1), n(-1)});
  EXPECT_EQ(bound_of(cancel), 4 * kEps);
  EXPECT_FALSE(within_error(cancel, {}));
  EXPECT_TRUE(within_error(add({n(1), n(2)}), {}));
  EXPECT_EQ(bound_of(mul({})), kEps);
  // A zero factor contributes its own error times the rest.
  EXPECT_EQ(bound_of(mul({n(0), n(4)})), 0.0);
  EXPECT_EQ(bound_of(mul({cancel, n(4)})), 4 * 4 * kEps);
  // A negative power of a base that cannot be told from zero.
  EXPECT_EQ(bound_of(pw(cancel, n(-1))), INFINITY);
  EXPECT_FALSE(within_error(pw(cancel, n(-1)), {}));
  EXPECT_EQ(evaluate_with_bound(s("x"), {}).message(), "no value for x");
  EXPECT_FALSE(evaluate_with_bound(ExpressionNode::call(FunctionCode::Exp, {}), {}).ok());
  // exp scales the argument's error by its value; the rounding term is 2 eps |w|.
  auto e = evaluate_with_bound(fn(FunctionCode::Exp, n(1)), {});
  ASSERT_TRUE(e.ok());
  EXPECT_EQ(e->bound, kEps * e->value.re + e->value.re * 2 * kEps);
}

TEST(Magnitude, SurvivesOverflowAndUnderflow) {
  // The sum overflows and neither term dominates.
  EXPECT_FALSE(magnitude_decades(add({n(1e308), n(1e308)}), {}));
  EXPECT_EQ(magnitude_decades(add({n(1e300), n(1e300)}), {}), std::log10(2e300));
  EXPECT_EQ(magnitude_decades(add({pw(n(10), n(400)), n(1)}), {}), 400.0);
  EXPECT_EQ(magnitude_decades(pw(n(10), n(-400)), {}), -400.0);
  EXPECT_EQ(magnitude_decades(mul({pw(n(10), n(200)), pw(n(10), n(300))}), {}), 500.0);
  EXPECT_EQ(magnitude_decades(fn(FunctionCode::Exp, n(2000)), {}), 2000 / 2.302585092994046);
  EXPECT_FALSE(magnitude_decades(add({}), {}));
  EXPECT_EQ(log10_magnitude(n(1000), {}), 3.0);
  EXPECT_FALSE(log10_magnitude(n(0), {}));
  EXPECT_FALSE(log10_magnitude(n(INFINITY), {}));
}

TEST(Sign, RulesWithoutEvaluatingEverything) {
  EXPECT_EQ(sign_of(add({n(-1e300), n(-1e300)}), {}), -1);
  EXPECT_EQ(sign_of(pw(n(-2), n(3)), {}), -1);
  EXPECT_EQ(sign_of(pw(n(-2), n(2)), {}), 1);
  EXPECT_FALSE(sign_of(pw(n(-2), n(0.5)), {}));
  EXPECT_EQ(sign_of(fn(FunctionCode::Exp, s("unknown")), {}), 1);
  EXPECT_EQ(sign_of(add({mul({n(-1), pw(n(10), n(400))}), n(1)}), {}), -1);
  EXPECT_EQ(sign_of(mul({n(-2), n(-3), n(5)}), {}), 1);
  EXPECT_FALSE(sign_of(n(0), {}));
  EXPECT_FALSE(sign_of(add({n(1), n(-1)}), {}));
}

TEST(WellDetermined, PowersAndExponentials) {
  NamedValues v;
  // Base 1e10 spans 10 decades, so the exponent's bound must stay at or below 0.05.
  v["x"] = 2.0;
  EXPECT_TRUE(well_determined(pw(n(1e10), s("x")), v));
  // An exponent of 1 known only to within about 0.9.
  ExpressionNode rough = add({n(1e15), n(1), n(-1e15)});
  EXPECT_FALSE(well_determined(pw(n(1e10), rough), v));
  EXPECT_TRUE(well_determined(pw(n(1), rough), v));
  // A huge exponent: a billionth of the result's decades outweighs its bound.
  EXPECT_TRUE(well_determined(pw(n(1e10), mul({n(1e20), pw(n(0.5), n(-60))})), v));
  EXPECT_TRUE(well_determined(fn(FunctionCode::Exp, rough), v));  // 0.9 / ln 10 < 0.5
  EXPECT_FALSE(well_determined(fn(FunctionCode::Exp, add({n(1e16), n(2), n(-1e16)})), v));
  EXPECT_TRUE(well_determined(fn(FunctionCode::Exp, n(3)), v));
  EXPECT_TRUE(well_determined(add({pw(n(10), n(400)), n(1)}), v));
  EXPECT_FALSE(well_determined(add({n(1), n(-1)}), v));
  EXPECT_TRUE(well_determined(mul({}), v));
}

TEST(Analyses, UsesLog1pAndSumTermsAt) {
  EXPECT_TRUE(uses_log1p(pw(n(2), mul({n(1), fn(FunctionCode::Log1p, s("x"))}))));
  EXPECT_FALSE(uses_log1p(fn(FunctionCode::Log, s("x"))));
  std::vector<ExpressionNode> terms = {s("x"), n(-2)};
  auto r = sum_terms_at(terms, {{"x", 1.0}}, "x", 5.0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->first, 3.0);
  EXPECT_EQ(r->second, 7 * kEps);
  EXPECT_FALSE(sum_terms_at({pw(n(-1), n(0.5))}, {}, "x", 1.0));
  EXPECT_FALSE(sum_terms_at({s("y")}, {}, "x", 1.0));
}

}  // namespace
}  // namespace zy::eng
