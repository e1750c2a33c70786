/*
 * Checks two ways of turning an exact expression into a double, expr_to_float and expr_to_number,
 * against tables of expressions built with the shared test helpers. Several expressions appear in
 * both tables because the two disagree on them: 10**400 is an Undefined error from the first and
 * infinity from the second. The last test covers the lookup that supplies values for symbols.
 */
#include "sym/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sym/testing/exprs.h"

namespace zy::sym {
namespace {

using namespace testing;

constexpr double kInf = std::numeric_limits<double>::infinity();

// A sum that underflows to 0.0 in double while it is not zero.
Expr tiny() { return add({fn(ExprFunc::Exp, Q(-1000)), fn(ExprFunc::Exp, Q(-1001))}); }

// The argument is the whole number written in decimal, not an exponent: 2**31 is passed as
// "2147483648".
Expr two_pow(const char* decimal) { return Z(decimal); }

// The pi rows mark a limit together with StrictFailures: exponent 2147483647 still gives infinity
// here, while 2147483648 is an Undefined error there.
TEST(NumericEvaluation, StrictValues) {
  const struct {
    const char* what;
    Expr e;
    double value;
  } rows[] = {
      {"1/3", Q(1, 3), 0.3333333333333333},
      {"pi", pi(), 3.141592653589793},
      {"E", E(), 2.718281828459045},
      {"2**(1/2)", pw(Q(2), Q(1, 2)), 1.4142135623730951},
      {"(-2)**3 is the Rational -8", pw(Q(-2), Q(3)), -8.0},
      {"pi**1000 overflows through the integer-power shortcut", pw(pi(), Q(1000)), kInf},
      {"pi**(2**31 - 1)", pw(pi(), Q(2147483647)), kInf},
      {"1/(2**1074): rounded correctly in the subnormal range", Expr::rational(mpq_class(1, mpz_class(1) << 1074)),
       4.9406564584124654e-324},
      {"(2**53 + 1)/2**53 rounds to even", Expr::rational(mpq_class((mpz_class(1) << 53) + 1, mpz_class(1) << 53)), 1.0},
      {"a rational mpq_get_d would truncate", Q(2, 3), 0.6666666666666666},
      {"sin(1)", fn(ExprFunc::Sin, Q(1)), std::sin(1.0)},
      {"sec(1)", fn(ExprFunc::Sec, Q(1)), 1.0 / std::cos(1.0)},
      {"exp(1/2)/2", mul({fn(ExprFunc::Exp, Q(1, 2)), Q(1, 2)}), 0.5 * std::exp(0.5)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const auto got = expr_to_float(r.e);
    // A failed ASSERT leaves the whole test, so value() is not read from an error and the rows
    // after it do not run.
    ASSERT_TRUE(got.ok());
    // Exact comparison, not a tolerance: a result that is off in its last bit fails.
    EXPECT_EQ(got.value(), r.value);
  }
}

// The error kind matters as well as the failure. In the last row x sorts before log(-2), since
// Symbol comes before Func, so the sum reports Undefined although log(-2) alone gives NoRealValue.
TEST(NumericEvaluation, StrictFailures) {
  const Expr x = sym("x");
  const struct {
    const char* what;
    Expr e;
    EvalError error;
  } rows[] = {
      {"x + 1", add({x, Q(1)}), EvalError::Undefined},
      {"zoo", zoo(), EvalError::Undefined},
      {"nan", nan(), EvalError::Undefined},
      {"10**400", pw(Q(10), Q(400)), EvalError::Undefined},
      {"(-2)**(1/2)", pw(Q(-2), Q(1, 2)), EvalError::NoRealValue},
      {"(-8)**(1/3)", pw(Q(-8), Q(1, 3)), EvalError::NoRealValue},
      {"pi**(2001/2)", pw(pi(), Q(2001, 2)), EvalError::Undefined},
      {"pi**(2**31)", pw(pi(), two_pow("2147483648")), EvalError::Undefined},
      {"2**(10**15), left unevaluated", pw(Q(2), Z("1000000000000000")), EvalError::Undefined},
      {"tiny**-1", pw(tiny(), Q(-1)), EvalError::Undefined},
      {"log(tiny)", fn(ExprFunc::Log, tiny()), EvalError::Undefined},
      {"csc(tiny)", fn(ExprFunc::Csc, tiny()), EvalError::Undefined},
      {"asin(2)", fn(ExprFunc::Asin, Q(2)), EvalError::NoRealValue},
      {"acos(-3/2)", fn(ExprFunc::Acos, Q(-3, 2)), EvalError::NoRealValue},
      {"log(-2)", fn(ExprFunc::Log, Q(-2)), EvalError::NoRealValue},
      {"the first failure wins: x + log(-2)", add({x, fn(ExprFunc::Log, Q(-2))}), EvalError::Undefined},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const auto got = expr_to_float(r.e);
    // The streamed value() is evaluated only when the assertion fails, which is when a value
    // exists.
    ASSERT_FALSE(got.ok()) << got.value();
    EXPECT_EQ(got.error(), r.error);
  }
}

// Rows that expect a value leave error as {}, and that field is then not looked at.
TEST(NumericEvaluation, LenientValuesAndFailures) {
  const Expr x = sym("x");
  const struct {
    const char* what;
    Expr e;
    double value;  // NaN marks a failure row
    NumberError error;
  } rows[] = {
      {"x", x, NAN, NumberError::Undefined},
      {"zoo", zoo(), NAN, NumberError::Undefined},
      {"nan", nan(), NAN, NumberError::Undefined},
      {"10**400", pw(Q(10), Q(400)), kInf, {}},
      {"tiny**-1", pw(tiny(), Q(-1)), NAN, NumberError::DivisionByZero},
      {"csc(tiny)", fn(ExprFunc::Csc, tiny()), NAN, NumberError::DivisionByZero},
      {"log(tiny)", fn(ExprFunc::Log, tiny()), -kInf, {}},
      {"(-2)**(1/2)", pw(Q(-2), Q(1, 2)), NAN, NumberError::NoRealValue},
      {"asin(2)", fn(ExprFunc::Asin, Q(2)), NAN, NumberError::NoRealValue},
      {"pi**(2**40) clamps the exponent", pw(pi(), two_pow("1099511627776")), kInf, {}},
      {"pi**(-2**40)", pw(pi(), neg(two_pow("1099511627776"))), 0.0, {}},
      {"pi**(2001/2)", pw(pi(), Q(2001, 2)), kInf, {}},
      {"1/3", Q(1, 3), 0.3333333333333333, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const auto got = expr_to_number(r.e);
    // NaN is unequal even to itself, so the marker has to be found with isnan rather than ==.
    if (std::isnan(r.value)) {
      ASSERT_FALSE(got.ok()) << got.value();
      EXPECT_EQ(got.error(), r.error);
    } else {
      ASSERT_TRUE(got.ok());
      EXPECT_EQ(got.value(), r.value);
    }
  }
}

// With x = 3 and y = 0.5 the sum x**2 + y is 9 + 0.5 = 9.5. The first lookup knows only x, and one
// unknown symbol is enough to fail the whole evaluation.
TEST(NumericEvaluation, SymbolLookup) {
  const Expr e = add({pw(sym("x"), Q(2)), sym("y")});
  const SymbolLookup lookup = [](const std::string& name) -> std::optional<double> {
    if (name == "x") return 3.0;
    return std::nullopt;
  };
  EXPECT_FALSE(expr_to_float(e, lookup).ok());
  const SymbolLookup both = [](const std::string& name) -> std::optional<double> { return name == "x" ? 3.0 : 0.5; };
  ASSERT_TRUE(expr_to_float(e, both).ok());
  EXPECT_EQ(expr_to_float(e, both).value(), 9.5);
}

}  // namespace
}  // namespace zy::sym
