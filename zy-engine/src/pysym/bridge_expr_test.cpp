// Expressions as runtime values: made through the bridge, then printed, compared,
// converted and combined by the runtime's own entries.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/json.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/json_border.h"
#include "py/repr.h"
#include "pysym/bridge.h"
#include "pysym/shape.h"

namespace zy::py {
namespace {

// Dereferences the result without a check, so these tests need a bridge whose make_symbol
// succeeds.
PyValue sym(const char* name) { return *make_symbol(name); }
PyValue I(int64_t n) { return PyValue::from_int(n); }
// An exact 1/2, which lets a power with this exponent print as sqrt.
PyValue half() { return make_fraction(mpq_class(1, 2)); }

// Turns a failure into text as well, so one column of expected strings can cover both results and
// error messages.
std::string text(const PyResult& r) {
  if (!r.ok()) return "error: " + r.error().message;
  return py_repr(*r);
}

// Each row runs one operator of the runtime and compares the printed result. The zero divisors
// cover int, float and bool, which all convert to the same exact 0, and the 0.1 row shows that a
// float enters with its full binary value rather than as 1/10.
TEST(ExprValues, OperatorsAndRepr) {
  const PyValue x = sym("x"), y = sym("y");
  const struct {
    const char* what;
    PyResult got;
    const char* repr;
  } rows[] = {
      {"x + 1", py_add(x, I(1)), "x + 1"},
      {"1 - x", py_sub(I(1), x), "-x + 1"},
      {"x * y * 2", py_mul(*py_mul(x, y), I(2)), "2*x*y"},
      {"x / 2", py_truediv(x, I(2)), "x/2"},
      {"x / 0", py_truediv(x, I(0)), "zoo"},
      {"x / 0.0", py_truediv(x, PyValue::from_double(0.0)), "zoo"},
      {"x / False", py_truediv(x, PyValue::from_bool(false)), "zoo"},
      {"Expr 0 / 0", py_truediv(*py_mul(x, I(0)), I(0)), "zoo"},
      {"x / 0.5", py_truediv(x, PyValue::from_double(0.5)), "2*x"},
      {"x + 0.1", py_add(x, PyValue::from_double(0.1)), "x + 3602879701896397/36028797018963968"},
      {"x ** (1/2)", py_pow(x, half()), "sqrt(x)"},
      {"2 ** x", py_pow(I(2), x), "2**x"},
      {"-(x - y)", py_neg(*py_sub(x, y)), "y - x"},
      {"x + nan", py_add(x, PyValue::from_double(NAN)), "error: unsupported operand for +"},
      {"x + 'a'", py_add(x, make_str("a")), "error: unsupported operand for +"},
      {"x * 1j", py_mul(x, PyValue::from_complex(0, 1)), "error: unsupported operand for *"},
      {"Expr 2 + 3 stays an Expr", py_add(*make_sum({}), I(5)), "5"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(text(r.got), r.repr) << r.what;
    // A successful result must still be an Expr, even when it is a plain number: the last row
    // prints 5 but must not have turned into an int.
    if (r.got.ok()) {
      EXPECT_TRUE(r.got->is_expr()) << r.what;
    }
  }
}

TEST(ExprValues, EqualityTruthAndConversions) {
  const PyValue x = sym("x");
  // The empty sum is the Expr 0, so adding 5 gives an Expr holding 5; adding two ints would never
  // enter the algebra.
  const PyValue five = *py_add(*make_sum({}), I(5));
  EXPECT_TRUE(values_equal(five, I(5)));
  EXPECT_TRUE(values_equal(five, PyValue::from_double(5.0)));
  // Equality is structural, so this holds only because the builders bring x + x and 2*x to the
  // same form.
  EXPECT_TRUE(values_equal(*py_add(x, x), *py_mul(I(2), x)));
  EXPECT_FALSE(values_equal(x, sym("y")));
  EXPECT_FALSE(values_equal(x, make_str("x")));
  // The terms cancel to the Expr 0, the one form that counts as false.
  EXPECT_FALSE(py_truthy(*py_sub(x, x)));
  EXPECT_TRUE(py_truthy(x));
  EXPECT_TRUE(py_truthy(*make_power(I(0), I(-1))));  // zoo is true

  const PyValue root2 = *make_power(I(2), half());
  EXPECT_EQ(*to_float(root2), 1.4142135623730951);
  EXPECT_EQ(to_float(x).error().message, "Cannot convert expression to float");
  // 7 divided by the Expr 2 is the exact 7/2, and int() cuts 3.5 down to 3.
  EXPECT_EQ(text(py_int(*py_truediv(I(7), *py_add(*make_sum({}), I(2))))), "3");
  // An expression with a numeric value is written as a JSON number. One without, because of a free
  // symbol or because it is zoo, is written as a string holding its printed text.
  EXPECT_EQ(json::write_compact(value_to_json(root2)), "1.4142135623730951");
  EXPECT_EQ(json::write_compact(value_to_json(*py_add(x, I(1)))), "\"x + 1\"");
  EXPECT_EQ(json::write_compact(value_to_json(*make_power(I(0), I(-1)))), "\"zoo\"");

  EXPECT_EQ(*variable_name(x), "x");
  EXPECT_EQ(variable_name(*py_mul(x, I(2))).error().message, "a variable is expected");
  EXPECT_EQ(to_expr(make_str("a")).error().message, "cannot use str as an expression");
  // 0.5 is exact in binary, so it prints as the short 1/2, unlike 0.1 in the table above.
  EXPECT_EQ(text(to_expr(PyValue::from_double(0.5))), "1/2");
  EXPECT_FALSE(try_as_expr(PyValue::from_double(INFINITY)).has_value());
}

TEST(ExprValues, ShapeReadsTheNodes) {
  const PyValue x = sym("x");
  // The shape calls are tried on x**3, which must split into the symbol x and the rational 3.
  const PyValue p = *py_pow(x, I(3));
  auto parts = expr_power_parts(p);
  ASSERT_TRUE(parts.has_value());
  EXPECT_TRUE(expr_is_symbol(parts->first));
  EXPECT_EQ(*expr_rational(parts->second), mpq_class(3));
  // The product 3*x**3 has two factors, since the power counts as one and is not spread into
  // three.
  auto factors = expr_product_factors(*py_mul(I(3), p));
  ASSERT_TRUE(factors.has_value());
  EXPECT_EQ(factors->size(), 2u);
  EXPECT_TRUE(expr_is_sum(*py_add(x, I(1))));
  EXPECT_FALSE(expr_rational(x).has_value());
  // The runtime's own printing order agrees with the printer's.
  EXPECT_TRUE(term_prints_before(p, *py_mul(I(3), x)));
}

}  // namespace
}  // namespace zy::py
