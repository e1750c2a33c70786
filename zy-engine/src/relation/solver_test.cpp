#include "relation/solver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "expr/testing/nodes.h"
#include "num/number_text.h"

namespace zy::eng {
namespace {

using namespace testing_nodes;

RelationSymbol symbol(std::string name, std::string sign = "any") {
  RelationSymbol s;
  s.name = std::move(name);
  s.kind = "length";
  s.sign = std::move(sign);
  return s;
}

RelationForm form(ExpressionNode f, std::vector<ExpressionNode> variants = {}) {
  RelationForm r;
  r.form = std::move(f);
  r.variants = std::move(variants);
  return r;
}

ExpressionNode neg(ExpressionNode x) { return mul({n(-1), std::move(x)}); }

// y = c with the given forms for y; the residual is y - c.
RelationSpec y_equals_c(std::vector<RelationForm> forms, std::string y_sign = "any") {
  RelationSpec r;
  r.key = "y_c";
  r.symbols = {symbol("y", std::move(y_sign)), symbol("c")};
  r.residual_terms = {s("y"), neg(s("c"))};
  r.forms["y"] = std::move(forms);
  return r;
}

// y^2 = c: residual y^2 - c.
RelationSpec y_squared(std::vector<RelationForm> forms, std::string y_sign = "any") {
  RelationSpec r;
  r.key = "y_sq";
  r.symbols = {symbol("y", std::move(y_sign)), symbol("c")};
  r.residual_terms = {pw(s("y"), n(2)), neg(s("c"))};
  r.forms["y"] = std::move(forms);
  return r;
}

TEST(RelationResidual, RelativeToTheTermsAndTheirBound) {
  RelationSpec r = y_equals_c({});
  auto exact = relation_residual(r, {{"y", 2.0}, {"c", 2.0}});
  ASSERT_TRUE(exact);
  // The terms cancel exactly: no residual, the bound relative to the terms' size.
  EXPECT_EQ(exact->residual, 0.0);
  // y gives 2 eps, -c as the product -1 * c gives 3 eps of 2: 8 eps over a scale of 4.
  EXPECT_EQ(exact->bound, 8.0 * 0x1p-52 / 4.0);
  auto zero = relation_residual(r, {{"y", 0.0}, {"c", 0.0}});
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->residual, 0.0);
  EXPECT_EQ(zero->bound, 0.0);
  auto off = relation_residual(r, {{"y", 3.0}, {"c", 1.0}});
  ASSERT_TRUE(off);
  EXPECT_EQ(off->residual, 0.5);
  EXPECT_FALSE(residual_passes(*off));
  EXPECT_FALSE(relation_residual(r, {{"y", 1.0}}));  // c has no value

  // Bounded terms only widen the scale.
  r.residual_bounded = {n(100)};
  auto wide = relation_residual(r, {{"y", 3.0}, {"c", 1.0}});
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->residual, 0.02);
  r.residual_bounded = {pw(n(-1), q(1, 2))};  // complex values count by modulus
  EXPECT_EQ(relation_residual(r, {{"y", 3.0}, {"c", 1.0}})->residual, 0.5);
  r.residual_bounded = {pw(n(0), n(-1))};
  EXPECT_FALSE(relation_residual(r, {{"y", 3.0}, {"c", 1.0}}));

  EXPECT_TRUE(residual_passes({1e-9, 0.0}));
  EXPECT_FALSE(residual_passes({1.0000001e-9, 0.0}));
  EXPECT_TRUE(residual_passes({4e-8, 1e-8}));
  EXPECT_FALSE(residual_passes({NAN, NAN}));
}

TEST(CheckRelation, GivenSignsComeFirst) {
  RelationSpec r = y_equals_c({});
  r.symbols[1].sign = "nonnegative";
  auto out = check_relation_result(r, "y", {{"c", -1.0}});
  ASSERT_TRUE(std::holds_alternative<rel::GivenOutsideSign>(out));
  EXPECT_EQ(std::get<rel::GivenOutsideSign>(out).value, -1.0);
  EXPECT_EQ(std::get<rel::GivenOutsideSign>(out).name, "c");
  // Zero passes "nonnegative" but not "positive"; NaN breaks no rule.
  EXPECT_TRUE(std::holds_alternative<rel::NoRealValue>(check_relation_result(r, "y", {{"c", 0.0}})));
  r.symbols[1].sign = "positive";
  EXPECT_TRUE(std::holds_alternative<rel::GivenOutsideSign>(check_relation_result(r, "y", {{"c", 0.0}})));
  EXPECT_TRUE(std::holds_alternative<rel::NoRealValue>(check_relation_result(r, "y", {{"c", NAN}})));
}

TEST(CheckRelation, TargetWithoutFormsHasNoRealValue) {
  RelationSpec r = y_equals_c({});
  auto none = check_relation_result(r, "y", {{"c", 1.0}});
  ASSERT_TRUE(std::holds_alternative<rel::NoRealValue>(none));
  EXPECT_EQ(std::get<rel::NoRealValue>(none).name, "y");
  EXPECT_TRUE(std::holds_alternative<rel::NoRealValue>(check_relation_result(r, "c", {{"y", 1.0}})));
}

// (y - 3)(y - 5) = 0 written out, with whatever forms a case needs.
RelationSpec three_or_five(std::vector<RelationForm> forms, std::string y_sign = "any") {
  RelationSpec r;
  r.key = "quad";
  r.symbols = {symbol("y", std::move(y_sign))};
  r.residual_terms = {pw(s("y"), n(2)), mul({n(-8), s("y")}), n(15)};
  r.forms["y"] = std::move(forms);
  return r;
}

struct Case {
  const char* what;
  RelationSpec relation;
  NamedValues given;
  RelationOutcome expected;
};

void expect_outcome(const RelationOutcome& out, const RelationOutcome& expected) {
  ASSERT_EQ(out.index(), expected.index());
  if (auto* solved = std::get_if<rel::Solved>(&out)) {
    EXPECT_EQ(solved->value, std::get<rel::Solved>(expected).value);
  } else if (auto* several = std::get_if<rel::SeveralValues>(&out)) {
    EXPECT_EQ(several->values, std::get<rel::SeveralValues>(expected).values);
    EXPECT_EQ(several->name, "y");
  } else if (auto* wrong = std::get_if<rel::WrongSign>(&out)) {
    EXPECT_EQ(wrong->values, std::get<rel::WrongSign>(expected).values);
    EXPECT_EQ(wrong->name, "y");
  } else if (auto* beyond = std::get_if<rel::BeyondRange>(&out)) {
    EXPECT_EQ(beyond->decades, std::get<rel::BeyondRange>(expected).decades);
    EXPECT_EQ(beyond->name, "y");
  } else if (auto* impossible = std::get_if<rel::ImpossibleBeyondRange>(&out)) {
    EXPECT_EQ(impossible->sign, std::get<rel::ImpossibleBeyondRange>(expected).sign);
    EXPECT_EQ(impossible->decades, std::get<rel::ImpossibleBeyondRange>(expected).decades);
    EXPECT_EQ(impossible->name, "y");
  }
}

TEST(CheckRelation, DecisionTable) {
  ExpressionNode root = pw(s("c"), q(1, 2));
  const double exp1000_decades = 1000.0 / 2.302585092994046;
  std::vector<Case> cases;
  cases.push_back({"the negative root breaks the rule, the positive one stays",
                   y_squared({form(neg(root)), form(root)}, "positive"),
                   {{"c", 4.0}},
                   rel::Solved{2.0, 0}});
  cases.push_back({"two roots pass", y_squared({form(root), form(neg(root))}), {{"c", 4.0}},
                   rel::SeveralValues{"y", {2.0, -2.0}}});
  cases.push_back({"3 and 5 both pass", three_or_five({form(n(3)), form(n(5))}), {},
                   rel::SeveralValues{"y", {3.0, 5.0}}});
  cases.push_back({"a value that fails the check is not kept", three_or_five({form(n(4)), form(n(5))}), {},
                   rel::Solved{5.0, 0}});
  cases.push_back({"only a negative value for a positive target", y_squared({form(neg(root))}, "positive"),
                   {{"c", 4.0}}, rel::WrongSign{"y", {-2.0}}});
  cases.push_back({"zero for a nonnegative target is fine", y_equals_c({form(s("c"))}, "nonnegative"), {{"c", 0.0}},
                   rel::Solved{0.0, 0}});
  cases.push_back({"zero for a positive target breaks the rule", y_equals_c({form(s("c"))}, "positive"),
                   {{"c", 0.0}}, rel::WrongSign{"y", {0.0}}});
  cases.push_back({"a complex root is passed over", y_squared({form(root)}), {{"c", -4.0}}, rel::NoRealValue{"y"}});
  cases.push_back({"an imaginary part of 1e-3 at real part 1 is passed over",
                   y_equals_c({form(add({n(1), c(0, 1e-3)}))}), {{"c", 1.0}}, rel::NoRealValue{"y"}});
  cases.push_back({"a form that fails to evaluate is passed over", y_squared({form(s("nothing")), form(root)}),
                   {{"c", 4.0}}, rel::Solved{2.0, 0}});
  cases.push_back({"overflow with a known size", y_equals_c({form(fn(FunctionCode::Exp, s("c")))}), {{"c", 1000.0}},
                   rel::BeyondRange{exp1000_decades, "y"}});
  cases.push_back({"overflow with a sign the target may not have",
                   y_equals_c({form(neg(fn(FunctionCode::Exp, s("c"))))}, "nonnegative"), {{"c", 1000.0}},
                   rel::ImpossibleBeyondRange{-1.0, exp1000_decades, "y"}});
  cases.push_back({"an overflowing form with a finite alternative branch is not an overflow",
                   y_equals_c({[&] {
                     RelationForm f = form(fn(FunctionCode::Exp, n(1000)));
                     f.alt = s("c");
                     return f;
                   }()}),
                   {{"c", 7.0}}, rel::Solved{7.0, 0}});
  cases.push_back({"a subnormal value", y_equals_c({form(n(1e-310))}), {{"c", 1e-310}},
                   rel::BeyondRange{num::precise_log10(1e-310), "y"}});
  cases.push_back({"underflow to zero of a positive target",
                   y_equals_c({form(pw(n(10), n(-400)))}, "positive"), {{"c", 0.0}},
                   rel::BeyondRange{-400.0, "y"}});
  // A 0 that a float's range made is no value, even where zero is allowed.
  cases.push_back({"underflow to zero of a target that may be zero",
                   y_equals_c({form(pw(n(10), n(-400)))}, "nonnegative"), {{"c", 0.0}},
                   rel::BeyondRange{-400.0, "y"}});
  cases.push_back({"underflow to zero of a target of any sign", y_equals_c({form(pw(n(10), n(-400)))}), {{"c", 0.0}},
                   rel::BeyondRange{-400.0, "y"}});
  // c * c / c is c, 1e-200, but the product underflowed on the way.
  cases.push_back({"a step that underflows on the way to a normal value",
                   y_equals_c({form(mul({s("c"), s("c"), pw(s("c"), n(-1))}))}), {{"c", 1e-200}},
                   rel::StepBeyondRange{"y"}});
  // log1p(c) - c cancels to 0 for tiny c and leaves no digit.
  cases.push_back({"cancellation through log1p",
                   y_equals_c({form(add({fn(FunctionCode::Log1p, s("c")), neg(s("c"))}))}), {{"c", 1e-20}},
                   rel::Unreliable{"y"}});
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_outcome(check_relation_result(c.relation, "y", c.given), c.expected);
  }
}

TEST(CheckRelation, NewtonPolishesAnApproximateForm) {
  auto out = check_relation_result(y_squared({form(n(1.41421))}), "y", {{"c", 2.0}});
  ASSERT_TRUE(std::holds_alternative<rel::Solved>(out));
  EXPECT_NEAR(std::get<rel::Solved>(out).value, std::sqrt(2.0), 4e-16);
  // A step larger than a thousandth is not taken: 1.5 stays 1.5 and fails the check.
  EXPECT_TRUE(
      std::holds_alternative<rel::NoRealValue>(check_relation_result(y_squared({form(n(1.5))}), "y", {{"c", 2.0}})));
}

TEST(CheckRelation, DuplicatesWithinAMillionth) {
  // A residual term with an imaginary speck stops the polishing, and a large bounded
  // term lets a value 5e-7 off pass the check: the second form is then a duplicate.
  RelationSpec r = y_equals_c({form(s("c")), form(mul({s("c"), add({n(1), n(5e-7)})}))});
  r.residual_terms.push_back(c(0, 1e-300));
  r.residual_bounded = {n(1e4)};
  auto out = check_relation_result(r, "y", {{"c", 2.0}});
  ASSERT_TRUE(std::holds_alternative<rel::Solved>(out));
  EXPECT_EQ(std::get<rel::Solved>(out).value, 2.0);
  // Polishing failed, so the bound is the form's own.
  EXPECT_EQ(std::get<rel::Solved>(out).error, 2.0 * 0x1p-52);
  // 1e-5 apart is a second value.
  r.forms["y"][1] = form(mul({s("c"), add({n(1), n(1e-5)})}));
  r.residual_bounded = {n(1e5)};
  EXPECT_TRUE(std::holds_alternative<rel::SeveralValues>(check_relation_result(r, "y", {{"c", 2.0}})));
}

TEST(CheckRelation, NoCertainDigitMeansZero) {
  // y = c - d at c = d = 1, by a form that leaves 1e-20 of noise: its bound is far above
  // 1e-20, so the value is 0 with that bound.
  RelationSpec r;
  r.symbols = {symbol("y"), symbol("c"), symbol("d")};
  r.residual_terms = {s("y"), neg(s("c")), s("d")};
  r.forms["y"] = {form(add({s("c"), neg(s("d")), n(1e-20)}))};
  auto out = check_relation_result(r, "y", {{"c", 1.0}, {"d", 1.0}});
  ASSERT_TRUE(std::holds_alternative<rel::Solved>(out));
  EXPECT_EQ(std::get<rel::Solved>(out).value, 0.0);
  EXPECT_FALSE(std::signbit(std::get<rel::Solved>(out).value));
  EXPECT_GT(std::get<rel::Solved>(out).error, 1e-18);
  r.symbols[0].sign = "positive";
  auto positive = check_relation_result(r, "y", {{"c", 1.0}, {"d", 1.0}});
  ASSERT_TRUE(std::holds_alternative<rel::WrongSign>(positive));
  EXPECT_EQ(std::get<rel::WrongSign>(positive).values, std::vector<double>{0.0});
}

}  // namespace
}  // namespace zy::eng
