// The symbolic layer as procedures reach it: the operators with Expr and Poly operands,
// the methods of both kinds and the module functions, with their exact results and texts.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>

#include "py/arith.h"
#include "py/methods.h"
#include "py/repr.h"
#include "pysym/bridge.h"
#include "py/testing/cpython_run.h"

namespace zy::py {
namespace {

// Short builders for runtime values, which keep the table rows below to one line.
PyValue I(int64_t n) { return PyValue::from_int(n); }
PyValue F(double d) { return PyValue::from_double(d); }
PyValue str(const char* s) { return make_str(s); }
// Calls the module through sympy_function, the same entry for every name, so the dispatch is
// tested along with the function.
PyResult fn(const char* name, ValueVec args) { return sympy_function(name, args); }
// An expression read from text by the module's S.
PyValue S(const char* text) {
  // Texts go through the module's own reader, hence ^ and ** both serve as powers and 2x as a
  // product in the tests below.
  auto r = fn("S", {make_str(text)});
  EXPECT_TRUE(r.ok()) << text;
  // A text that cannot be read is reported by the expectation above; None then stands in, so that
  // the test goes on without dereferencing an error.
  return r.ok() ? *r : PyValue::none();
}
// Dereferences the result unchecked, so it is meant for texts known to be polynomials in gen.
PyValue P(const char* text, const char* gen = "x") { return *fn("Poly", {S(text), str(gen)}); }
PyResult call(const PyValue& v, const char* name, ValueVec args = {}) { return call_method(v, name, args); }

// "Expr: repr", "Poly: repr", "float: repr", or "Kind: message" of an error.
std::string show(const PyResult& r) {
  // Putting the kind in front lets one string comparison check both the type and the value: "Expr:
  // 5" and "int: 5" differ.
  if (!r.ok()) return std::string(error_kind_name(r.error().kind)) + ": " + r.error().message;
  return std::string(type_name(r->kind())) + ": " + py_repr(*r);
}

// One case: a label for failure messages, the result already computed, and the text that show must
// give for it. Results are evaluated while the table is being built, before check runs.
struct Row {
  const char* what;
  PyResult got;
  const char* want;
};

// Uses EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
void check(std::initializer_list<Row> rows) {
  for (const Row& row : rows) EXPECT_EQ(show(row.got), row.want) << row.what;
}

// Fixes which kind a mixed operation gives. A polynomial stays one while the other operand fits
// its generator and the result is polynomial; division, negative or fractional powers and foreign
// symbols lead to an Expr.
TEST(SymbolicOperators, ExprAndPolyOperands) {
  const PyValue x = S("x"), y = S("y");
  const PyValue p = P("x**2 + 1");
  // Floats enter exactly: 0.1 is the binary fraction 3602879701896397 / 2**55, while NaN and
  // complex numbers are refused. False counts as 0, so dividing by it gives zoo. A constant
  // polynomial in y still joins one in x: x**2 + 1 plus 3 is x**2 + 4.
  check({
      {"x + 0.1", py_add(x, F(0.1)), "Expr: x + 3602879701896397/36028797018963968"},
      {"x / False", py_truediv(x, PyValue::from_bool(false)), "Expr: zoo"},
      {"x / 0.5", py_truediv(x, F(0.5)), "Expr: 2*x"},
      {"0 / 0", py_truediv(S("0"), I(0)), "Expr: zoo"},
      {"x + nan", py_add(x, F(NAN)), "Type: unsupported operand for +"},
      {"x + 'a'", py_add(x, str("a")), "Type: unsupported operand for +"},
      {"x * 1j", py_mul(x, PyValue::from_complex(1, 2)), "Type: unsupported operand for *"},
      {"Expr 2 + 3", py_add(S("2"), I(3)), "Expr: 5"},
      {"p * 2", py_mul(p, I(2)), "Poly: Poly(2*x**2 + 2, x, domain='QQ')"},
      {"2 * p", py_mul(I(2), p), "Poly: Poly(2*x**2 + 2, x, domain='QQ')"},
      {"p + x", py_add(p, x), "Poly: Poly(x**2 + x + 1, x, domain='QQ')"},
      {"p + y", py_add(p, y), "Expr: x**2 + y + 1"},
      {"p + 0.5", py_add(p, F(0.5)), "Poly: Poly(x**2 + 3/2, x, domain='QQ')"},
      {"True + p", py_add(PyValue::from_bool(true), p), "Poly: Poly(x**2 + 2, x, domain='QQ')"},
      {"p - p", py_sub(p, p), "Poly: Poly(0, x, domain='QQ')"},
      {"p ** 0", py_pow(p, I(0)), "Poly: Poly(1, x, domain='QQ')"},
      {"p ** 2.0", py_pow(p, F(2.0)), "Poly: Poly(x**4 + 2*x**2 + 1, x, domain='QQ')"},
      {"p ** -1", py_pow(p, I(-1)), "Expr: 1/(x**2 + 1)"},
      {"p ** 0.5", py_pow(p, F(0.5)), "Expr: sqrt(x**2 + 1)"},
      {"2 ** p", py_pow(I(2), p), "Expr: 2**(x**2 + 1)"},
      {"p / 2", py_truediv(p, I(2)), "Expr: x**2/2 + 1/2"},
      {"p / p", py_truediv(p, p), "Expr: 1"},
      {"p + 'a'", py_add(p, str("a")), "Type: cannot use str as an expression"},
      {"'a' + p", py_add(str("a"), p), "Type: cannot use str as an expression"},
      {"Poly x + Poly y", py_add(p, P("y + 1", "y")), "Expr: x**2 + y + 2"},
      {"Poly x + Poly(3, y)", py_add(p, P("3", "y")), "Poly: Poly(x**2 + 4, x, domain='QQ')"},
      {"-p", py_neg(p), "Poly: Poly(-x**2 - 1, x, domain='QQ')"},
  });
  // The largest power that stays a polynomial, and the first that does not.
  EXPECT_EQ(type_name(py_pow(p, I(512))->kind()), std::string("Poly"));
  // One step beyond the limit is no error: the power is kept as an unexpanded expression.
  EXPECT_EQ(show(py_pow(p, I(513))), "Expr: (x**2 + 1)**513");
}

// The exponent 512 is itself allowed, as the test above shows, so these cases reach the limits on
// the size of the result.
TEST(SymbolicOperators, PolynomialPowersBeyondTheSizeLimitFailClearly) {
  // Its 512th power would have degree 40 * 512 = 20480, with coefficients up to thousands of
  // digits.
  const PyValue big = P("x**40 + 3*x**17 + 12345678901234567890*x + 1");
  EXPECT_EQ(show(py_pow(big, I(512))), "Unsupported: the polynomial power is too large");
  // Reading a power of a many-term sum as a polynomial stops as well; a two-term one reads.
  const PyValue five = *py_pow(S("x + y + z + t + 1"), I(512));
  // Seen as a polynomial in x, the coefficients would be built from powers of y + z + t + 1, which
  // is where the size comes from.
  EXPECT_EQ(show(fn("Poly", {five, S("x")})), "Unsupported: the polynomial is too large");
  // In (x + y)**512 the coefficient of x**k is a single product, a number times y**(512 - k), so
  // 513 small coefficients are read without trouble.
  EXPECT_EQ(show(call(*fn("Poly", {*py_pow(S("x + y"), I(512)), S("x")}), "degree")), "int: 512");
  // A power within the limits is built.
  EXPECT_EQ(show(py_pow(P("x + 1"), I(3))), "Poly: Poly(x**3 + 3*x**2 + 3*x + 1, x, domain='QQ')");
}

// A power of a sum in one of its symbols keeps its other coefficients apart as sums of
// products, which double in size with every factor: such a reading ends within a second,
// with the polynomial while its coefficients stay within their bound and with an error
// beyond. The coefficients that are built equal, once expanded, those of the expansion.
TEST(SymbolicOperators, PolynomialsOfPowersOfSumsEndQuickly) {
  const PyValue x = S("x");
  // The rows lie on both sides of the bound: the 17th power is the highest one here that is built
  // and the 20th the lowest that is refused. The row with pi shows that a constant which is not
  // rational counts like a symbol.
  const struct {
    const char* text;
    bool built;
  } rows[] = {
      {"(x+y+1)^4", true},   {"(x+y+1)^8", true},   {"(x+y+1)^12", true},  {"(x+y+1)^17", true},
      {"(x+y+1)^20", false}, {"(x+y+1)^25", false}, {"(x+y+1)^27", false}, {"(x+y+1)^30", false},
      {"(x+y+1)^64", false}, {"(x+pi+1)^30", false},
  };
  for (const auto& row : rows) {
    const PyValue e = S(row.text);
    const auto start = std::chrono::steady_clock::now();
    const PyResult p = fn("Poly", {e, x});
    // Measured before the outcome is looked at, so refusing must be as quick as building.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << row.text;
    if (!row.built) {
      EXPECT_EQ(show(p), "Unsupported: the polynomial is too large") << row.text;
      continue;
    }
    // Stops the test on a wrong kind, since the calls below dereference p and need a polynomial.
    ASSERT_TRUE(p.ok() && p->is_poly()) << row.text << " " << show(p);
    if (std::string(row.text) == "(x+y+1)^17") continue;  // its coefficients are too large to expand
    // The reference takes the other route: expand first, then read the coefficients from the flat
    // sum.
    const PyResult expanded = fn("Poly", {*call(e, "expand"), x});
    const PyResult got_list = call(*p, "all_coeffs"), want_list = call(*expanded, "all_coeffs");
    ASSERT_TRUE(got_list.ok() && want_list.ok()) << row.text;
    const ValueVec& got = got_list->list().items;
    const ValueVec& want = want_list->list().items;
    ASSERT_EQ(got.size(), want.size()) << row.text;
    // The coefficients got are expanded before comparing, because the direct reading leaves them
    // as sums of products. The list runs from the highest power down: for (x+y+1)^4, index 1
    // belongs to x**3 and must be 4*y + 4 on both sides.
    for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(show(call(got[k], "expand")), show(want[k])) << row.text << " " << k;
  }
}

// Covers the methods of Expr values, including the errors for bad or absent arguments.
TEST(ExprMethods, Table) {
  const PyValue x = S("x"), y = S("y");
  // has looks for a whole part of the expression: the exponent 2 is found in (x+1)**2, but x*y is
  // not found in x*y*z. subs leaves its result unexpanded, as (y + 1)**2 shows.
  check({
      {"(x+1).has(x)", call(S("x + 1"), "has", {x}), "bool: True"},
      {"(x*y*z).has(x*y)", call(S("x*y*z"), "has", {S("x*y")}), "bool: False"},
      {"(x+1).has(1)", call(S("x + 1"), "has", {I(1)}), "bool: False"},
      {"x.has()", call(x, "has"), "bool: False"},
      {"((x+1)**2).has(2)", call(S("(x+1)^2"), "has", {S("2")}), "bool: True"},
      {"x.subs(x, 2)", call(x, "subs", {x, I(2)}), "Expr: 2"},
      {"x.subs('x', y)", call(x, "subs", {str("x"), y}), "Expr: y"},
      {"x.subs(2, 3)", call(x, "subs", {I(2), I(3)}), "Type: a variable is expected"},
      {"x.subs([1, 2])", call(x, "subs", {make_list({I(1), I(2)})}), "Type: subs() arguments"},
      {"x.subs(x, 'a')", call(x, "subs", {x, str("a")}), "Type: cannot use str as an expression"},
      {"x.subs()", call(x, "subs"), "Type: .subs() missing an argument"},
      {"(x**2).subs(x, y+1)", call(S("x^2"), "subs", {x, S("y + 1")}), "Expr: (y + 1)**2"},
      {"x.evalf(30)", call(S("pi"), "evalf", {I(30)}), "float: 3.141592653589793"},
      {"(x**2).diff()", call(S("x^2"), "diff"), "Type: diff() needs a variable"},
      {"(x**3).diff(x)", call(S("x^3"), "diff", {x}), "Expr: 3*x**2"},
      {"x.integrate()", call(x, "integrate"), "Unsupported: integrate without a variable"},
      {"x.factor()", call(x, "factor"), "Unsupported: expression method .factor"},
      {"((x+1)*(x-1)).expand()", call(S("(x+1)(x-1)"), "expand"), "Expr: x**2 - 1"},
      {"x.as_expr()", call(x, "as_expr"), "Expr: x"},
  });
}

// Applied one after the other, x to y and y to x would turn x + 2*y into 3*y and then 3*x. The
// expected y + 2*x can come only from replacing both at once.
TEST(ExprMethods, SubsWithADictIsSimultaneous) {
  const PyValue x = S("x"), y = S("y");
  PyValue d = make_dict({{x, y}, {y, x}});
  EXPECT_EQ(show(call(S("x + 2*y"), "subs", {d})), "Expr: y + 2*x");
  PyValue one = make_dict({{x, I(1)}});
  EXPECT_EQ(show(call(S("x + y"), "subs", {one})), "Expr: y + 1");
  // A number as a key must fail the whole call, even though its replacement value is fine.
  PyValue bad = make_dict({{I(3), I(1)}});
  EXPECT_EQ(show(call(x, "subs", {bad})), "Type: a variable is expected");
}

// Covers the methods of polynomials, with the zero polynomial, constants and irrational
// coefficients as the edge cases.
TEST(PolyMethods, Table) {
  const PyValue p = P("x**2 + 1");
  // sqrt(2) is not rational, so q holds its coefficients as expressions. It answers degree,
  // all_coeffs and as_expr, while eval is refused with an error naming the method.
  const PyValue q = P("sqrt(2)*x + 1");
  // Zero has degree -inf, unlike the constant 5 with degree 0, yet its coefficient list is [0] and
  // not empty. An integer point gives an exact Expr and a float point a float: 0.5 gives 0.25 + 1
  // = 1.25. sqf_list returns the constant and then pairs of factor and multiplicity, while
  // sqf_part drops both: 2*(x - 1)**2*(x + 2) becomes (x - 1)*(x + 2) = x**2 + x - 2.
  check({
      {"p.degree()", call(p, "degree"), "int: 2"},
      {"Poly(0).degree()", call(P("0"), "degree"), "float: -inf"},
      {"Poly(5).degree()", call(P("5"), "degree"), "int: 0"},
      {"p.all_coeffs()", call(p, "all_coeffs"), "list: [1, 0, 1]"},
      {"Poly(0).all_coeffs()", call(P("0"), "all_coeffs"), "list: [0]"},
      {"p.eval(2)", call(p, "eval", {I(2)}), "Expr: 5"},
      {"p.eval(True)", call(p, "eval", {PyValue::from_bool(true)}), "Expr: 2"},
      {"p.eval(2.0)", call(p, "eval", {F(2.0)}), "float: 5.0"},
      {"p.eval(0.5)", call(p, "eval", {F(0.5)}), "float: 1.25"},
      {"p.eval(inf)", call(p, "eval", {F(INFINITY)}), "float: nan"},
      {"Poly(0).eval(1.5)", call(P("0"), "eval", {F(1.5)}), "float: 0.0"},
      {"p.eval()", call(p, "eval"), "Type: eval() needs a point"},
      {"p.eval(y)", call(p, "eval", {S("y")}), "Type: Cannot convert expression to float"},
      {"p.diff(y)", call(p, "diff", {S("y")}), "Poly: Poly(2*x, x, domain='QQ')"},
      {"p.integrate()", call(p, "integrate"), "Poly: Poly(x**3/3 + x, x, domain='QQ')"},
      {"monic", call(P("2*x + 4"), "monic"), "Poly: Poly(x + 2, x, domain='QQ')"},
      {"sqf_part", call(P("2*(x - 1)**2*(x + 2)"), "sqf_part"), "Poly: Poly(x**2 + x - 2, x, domain='QQ')"},
      {"sqf_list", call(P("2*(x - 1)**2*(x + 2)**3"), "sqf_list"),
       "tuple: (2, [(Poly(x - 1, x, domain='QQ'), 2), (Poly(x + 2, x, domain='QQ'), 3)])"},
      {"sqf_list x**3", call(P("x^3"), "sqf_list"), "tuple: (1, [(Poly(x, x, domain='QQ'), 3)])"},
      {"sqf_list 7", call(P("7"), "sqf_list"), "tuple: (7, [])"},
      {"sqf_list 0", call(P("0"), "sqf_list"), "tuple: (0, [])"},
      {"p.factor()", call(p, "factor"), "Unsupported: polynomial method .factor"},
      {"q.degree()", call(q, "degree"), "int: 1"},
      {"q.all_coeffs()", call(q, "all_coeffs"), "list: [sqrt(2), 1]"},
      {"q.as_expr()", call(q, "as_expr"), "Expr: x*sqrt(2) + 1"},
      {"q.eval(1)", call(q, "eval", {I(1)}),
       "Unsupported: method .eval of a polynomial with irrational coefficients"},
  });
}

// Goes through the module functions by name, with their conversions, their errors and the order in
// which those errors are found.
TEST(ModuleFunctions, Table) {
  const PyValue x = S("x"), y = S("y");
  // Counts of diff are truncated toward zero, so 2.9 differentiates twice and gives 6*x, and -1
  // leaves the expression alone. Names are case-sensitive: N is known, n is not. Strings are
  // parsed by S but refused by N and sign; where a variable is expected, a string names it.
  check({
      {"N(2)", fn("N", {I(2)}), "float: 2.0"},
      {"N(True)", fn("N", {PyValue::from_bool(true)}), "float: 1.0"},
      {"N(pi)", fn("N", {S("pi")}), "float: 3.141592653589793"},
      {"N(x)", fn("N", {x}), "float: nan"},
      {"N(sqrt(-1))", fn("N", {*fn("sqrt", {I(-1)})}), "complex: (nan+nanj)"},
      {"N('1')", fn("N", {str("1")}), "Type: cannot use str as an expression"},
      {"S(0.5)", fn("S", {F(0.5)}), "Expr: 1/2"},
      {"S(2)", fn("S", {I(2)}), "Expr: 2"},
      {"sqrt(8)", fn("sqrt", {I(8)}), "Expr: 2*sqrt(2)"},
      {"log(x, 2)", fn("log", {x, I(2)}), "Expr: log(x)"},
      {"exp(1)", fn("exp", {I(1)}), "Expr: E"},
      {"Abs(-x)", fn("Abs", {S("-x")}), "Expr: Abs(x)"},
      {"diff(x**3, x)", fn("diff", {S("x^3"), x}), "Expr: 3*x**2"},
      {"diff(x**3, x, 2)", fn("diff", {S("x^3"), x, I(2)}), "Expr: 6*x"},
      {"diff(x**3, x, 0)", fn("diff", {S("x^3"), x, I(0)}), "Expr: x**3"},
      {"diff(x**3, x, -1)", fn("diff", {S("x^3"), x, I(-1)}), "Expr: x**3"},
      {"diff(x**3, x, 2.9)", fn("diff", {S("x^3"), x, F(2.9)}), "Expr: 6*x"},
      {"diff(x*y, x, y)", fn("diff", {S("x*y"), x, y}), "Expr: 1"},
      {"diff(x**2, 'x')", fn("diff", {S("x^2"), str("x")}), "Expr: 2*x"},
      {"diff(x**2)", fn("diff", {S("x^2")}), "Type: diff() needs a variable"},
      {"diff(x**2, x, True)", fn("diff", {S("x^2"), x, PyValue::from_bool(true)}), "Type: a variable is expected"},
      {"diff()", fn("diff", {}), "Type: sympy.diff() missing an argument"},
      {"Poly(x**2 + 2x, 'x')", fn("Poly", {S("x^2 + 2x"), str("x")}), "Poly: Poly(x**2 + 2*x, x, domain='QQ')"},
      {"Poly(x**2)", fn("Poly", {S("x^2")}), "Unsupported: Poly without a generator"},
      {"Poly(1/x, x)", fn("Poly", {S("1/x"), x}), "Other: PolynomialError"},
      {"Poly(sin(x), x)", fn("Poly", {S("sin(x)"), x}), "Other: PolynomialError"},
      {"Poly(y*x, x)", call(*fn("Poly", {S("y*x"), x}), "all_coeffs"), "list: [y, 0]"},
      {"Poly(p, y)", fn("Poly", {P("x^2 + 1"), y}), "Poly: Poly(y**2 + 1, y, domain='QQ')"},
      {"Poly(0, x)", fn("Poly", {I(0), x}), "Poly: Poly(0, x, domain='QQ')"},
      {"Poly(x, 3)", fn("Poly", {x, I(3)}), "Type: a variable is expected"},
      {"sign(-3)", fn("sign", {I(-3)}), "Expr: -1"},
      {"sign(0)", fn("sign", {I(0)}), "Expr: 0"},
      {"sign(pi - 4)", fn("sign", {S("pi - 4")}), "Expr: -1"},
      {"sign(x)", fn("sign", {x}), "Unsupported: sign"},
      {"sign('a')", fn("sign", {str("a")}), "Type: sign() of this value"},
      {"prod([])", fn("prod", {make_list({})}), "Expr: 1"},
      {"prod([2, 3])", fn("prod", {make_list({I(2), I(3)})}), "Expr: 6"},
      {"prod([x, 2])", fn("prod", {make_list({x, I(2)})}), "Expr: 2*x"},
      {"prod(5)", fn("prod", {I(5)}), "Type: object is not iterable"},
      {"prod([2, 'a'])", fn("prod", {make_list({I(2), str("a")})}), "Type: unsupported operand for *"},
      {"cbrt(8)", fn("cbrt", {I(8)}), "Unsupported: sympy.cbrt"},
      {"n(2)", fn("n", {I(2)}), "Unsupported: sympy.n"},
      {"S('q')", fn("S", {str("q")}), "Value: unknown name 'q' (this capability uses x, y, z, t)"},
      {"S('2x^2 + 3x - 1')", fn("S", {str("2x^2 + 3x - 1")}), "Expr: 2*x**2 + 3*x - 1"},
      {"S(301 characters)", fn("S", {make_str(std::string(301, '1'))}), "Value: the expression is missing or too long"},
      {"S(None)", fn("S", {PyValue::none()}), "Type: cannot use NoneType as an expression"},
      {"sin()", fn("sin", {}), "Type: sympy.sin() missing an argument"},
      {"Poly()", fn("Poly", {}), "Type: sympy.Poly() missing an argument"},
      {"prod()", fn("prod", {}), "Type: sympy.prod() missing an argument"},
  });
  const PyValue p = P("x^2 + 1");
  // Compares the boxes and not the texts, so a copy with equal coefficients would fail.
  EXPECT_EQ(fn("S", {p})->box(), p.box());  // S of a polynomial is that very value
}

// The count of diff has no bound of its own: a value that recurs ends the repetition, and
// a sequence that never does stops with an error instead of running for ever.
TEST(ModuleFunctions, DiffCountsAreBounded) {
  const PyValue x = S("x");
  // 10**15 is divisible by 4, so the counts 1, 2 and 3 above it land on the first, second and
  // third derivative of sin(x): cos(x), -sin(x) and -cos(x). x**5 reaches 0 at step 6, and the
  // repeated 0 at step 7 ends the loop. The derivatives of 1/x never recur but stay small, so the
  // step limit stops them; those of x**x meet the size limit first.
  check({
      {"exp 1e18", fn("diff", {S("exp(x)"), x, F(1e18)}), "Expr: exp(x)"},
      {"sin 10**15+1", fn("diff", {S("sin(x)"), x, I(1000000000000001)}), "Expr: cos(x)"},
      {"sin 10**15+2", fn("diff", {S("sin(x)"), x, I(1000000000000002)}), "Expr: -sin(x)"},
      {"sin 10**15+3", fn("diff", {S("sin(x)"), x, I(1000000000000003)}), "Expr: -cos(x)"},
      {"polynomial", fn("diff", {S("x^5"), x, F(1e300)}), "Expr: 0"},
      {"1/x for ever", fn("diff", {S("1/x"), x, I(INT64_MAX)}), "Unsupported: diff() count is too large"},
      {"x**x for ever", fn("diff", {S("x^x"), x, I(50)}), "Unsupported: the derivative is too large"},
  });
}

// Covers indefinite, definite and repeated integrals, and the forms that are refused.
TEST(Integration, Table) {
  const PyValue x = S("x"), y = S("y");
  // Builds the (variable, lower, upper) tuple that asks for a definite integral.
  auto t3 = [](PyValue a, PyValue b, PyValue c) { return make_tuple({std::move(a), std::move(b), std::move(c)}); };
  // Symbols other than the variable count as constants: y gives x*y, and sin(y*x) is divided by
  // its slope y. Refused are products of two factors with x, powers such as sin(x)**2 or sqrt(x),
  // other functions such as tan, and arguments that are not linear. The pair (x, 0) has no upper
  // bound and is read as a variable, which fails. cos on 0..pi gives sin(pi) - sin(0) = 0.
  check({
      {"x**2", call(S("x^2"), "integrate", {x}), "Expr: x**3/3"},
      {"(x+1)**2", call(S("(x+1)^2"), "integrate", {x}), "Expr: x**3/3 + x**2 + x"},
      {"5", call(S("5"), "integrate", {x}), "Expr: 5*x"},
      {"y", call(y, "integrate", {x}), "Expr: x*y"},
      {"y*x**2", call(S("y*x^2"), "integrate", {x}), "Expr: y*x**3/3"},
      {"x by 'x'", call(x, "integrate", {str("x")}), "Expr: x**2/2"},
      {"sin(2x+1)", call(S("sin(2x+1)"), "integrate", {x}), "Expr: -cos(2*x + 1)/2"},
      {"3exp(x)", call(S("3exp(x)"), "integrate", {x}), "Expr: 3*exp(x)"},
      {"exp(-x)", call(S("exp(-x)"), "integrate", {x}), "Expr: -exp(-x)"},
      {"cos(x) + x", call(S("cos(x) + x"), "integrate", {x}), "Expr: x**2/2 + sin(x)"},
      {"sin(y x)", call(S("sin(y*x)"), "integrate", {x}), "Expr: -cos(x*y)/y"},
      {"x sin(x)", call(S("x*sin(x)"), "integrate", {x}), "Unsupported: integrate of a non-polynomial"},
      {"1/x", call(S("1/x"), "integrate", {x}), "Unsupported: integrate of a non-polynomial"},
      {"sin(x)**2", call(S("sin(x)^2"), "integrate", {x}), "Unsupported: integrate of a non-polynomial"},
      {"tan(x)", call(S("tan(x)"), "integrate", {x}), "Unsupported: integrate of a non-polynomial"},
      {"sin(x**2)", call(S("sin(x^2)"), "integrate", {x}), "Unsupported: integrate of a non-polynomial"},
      {"sqrt(x)", call(S("sqrt(x)"), "integrate", {x}), "Unsupported: integrate of a non-polynomial"},
      {"x**2 on 0..1", call(S("x^2"), "integrate", {t3(x, I(0), I(1))}), "Expr: 1/3"},
      {"x on 0..y", call(x, "integrate", {t3(x, I(0), y)}), "Expr: y**2/2"},
      {"x y, x, y", call(S("x*y"), "integrate", {x, y}), "Expr: x**2*y**2/4"},
      {"(x, 0)", call(x, "integrate", {make_tuple({x, I(0)})}), "Type: a variable is expected"},
      {"(x, 0, 'a')", call(x, "integrate", {t3(x, I(0), str("a"))}), "Type: cannot use str as an expression"},
      {"cos on 0..pi", call(S("cos(x)"), "integrate", {t3(x, I(0), S("pi"))}), "Expr: 0"},
  });
}

TEST(Expansion, TableAndSizeLimit) {
  // Expansion reaches into function arguments, as in sin((x+1)**2). Negative powers and the 65th
  // power of a sum come back unchanged rather than as errors.
  check({
      {"(x+1)**2", call(S("(x+1)^2"), "expand"), "Expr: x**2 + 2*x + 1"},
      {"(x+1)**65", call(*py_pow(S("x + 1"), I(65)), "expand"), "Expr: (x + 1)**65"},
      {"(x+1)**-2", call(S("(x+1)^(-2)"), "expand"), "Expr: (x + 1)**(-2)"},
      {"sin((x+1)**2)", call(S("sin((x+1)^2)"), "expand"), "Expr: sin(x**2 + 2*x + 1)"},
      {"(x(y+1))**2", call(S("(x(y+1))^2"), "expand"), "Expr: x**2*y**2 + 2*y*x**2 + x**2"},
  });
  // The 64th power is the highest that is multiplied out; the table above has the 65th, which
  // stays as it is.
  const PyResult e64 = call(*py_pow(S("x + 1"), I(64)), "expand");
  ASSERT_TRUE(e64.ok());
  // Reading the degree checks that the long sum is complete up to x**64 without spelling out its
  // 65 terms.
  EXPECT_EQ(show(call(*fn("Poly", {*e64, S("x")}), "degree")), "int: 64");
  // Twelve terms to the 64th power would have billions of terms.
  const PyValue many = S("x + y + z + t + x*y + x*z + x*t + y*z + y*t + z*t + x*y*z + 1");
  // The exponent is within the limit here, so the power is not left alone as the 65th is; the
  // number of terms makes it an error.
  EXPECT_EQ(show(call(*py_pow(many, I(64)), "expand")), "Unsupported: the expansion is too large");
}

// Integrals of random sums of polynomial terms and of constants times sin, cos and exp of
// linear arguments: SymPy differentiates the antiderivative back to the integrand, and
// definite integrals equal SymPy's own. Skipped without an interpreter that has SymPy.
TEST(Integration, AgreesWithSympy) {
  std::string python;
  // Takes the first candidate that can import SymPy: the configured interpreter, then the
  // system's. Once one is found, the empty() test keeps the next command from running.
  for (std::string candidate : {std::string(QUORLEN_PYTHON), std::string("/usr/bin/python3")})
    if (python.empty() && std::system((candidate + " -c 'import sympy' >/dev/null 2>&1").c_str()) == 0) python = candidate;
  if (python.empty()) GTEST_SKIP() << "no interpreter with SymPy";
  // The fixed seed makes the cases repeatable, so a failure can be run again with the same build.
  std::mt19937 rng(31);
  // Gives a number from 0 to n - 1.
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  // Gives a fraction with numerator -4 to 4 and denominator 1 to 3, so zero occurs too. Its uses
  // below put it in parentheses or at the end of an argument, since it may begin with a minus
  // sign.
  auto num = [&] { return std::to_string(pick(9) - 4) + "/" + std::to_string(1 + pick(3)); };
  const PyValue x = S("x");
  std::vector<std::string> lines, texts;
  // Collects 60 integrands first and checks them in one run of the interpreter, as importing SymPy
  // for each would be slow.
  for (int i = 0; i < 60; ++i) {
    std::string text;
    const int terms = 1 + pick(3);
    for (int k = 0; k < terms; ++k) {
      if (k) text += " + ";
      // Two polynomial shapes, with and without y, and one each for sin, cos and exp. The slopes
      // num + 2 and num - 3 can be zero, for -4/2 and 3/1; such a term no longer depends on x and
      // must then be integrated as a constant.
      switch (pick(5)) {
        case 0: text += "(" + num() + ")*x^" + std::to_string(pick(5)); break;
        case 1: text += "(" + num() + ")*y*x^" + std::to_string(pick(3)); break;
        case 2: text += "(" + num() + ")*sin((" + num() + "+2)*x + " + num() + ")"; break;
        case 3: text += "(" + num() + ")*cos(3x - " + num() + ")"; break;
        default: text += "(" + num() + ")*y*exp((" + num() + "-3)*x)"; break;
      }
    }
    const PyValue f = S(text.c_str());
    const PyResult anti = call(f, "integrate", {x});
    // The same integrand from -1 to 2, which also exercises the substitution of the bounds.
    const PyResult definite = call(f, "integrate", {make_tuple({x, S("-1"), S("2")})});
    // Every generated shape lies within what integrate supports, so an error here is a failure and
    // not a case to skip.
    ASSERT_TRUE(anti.ok() && definite.ok()) << text << " " << show(anti);
    texts.push_back(text);
    // Hex text holds no spaces, so a single space can separate the three fields. Their order,
    // integrand, antiderivative, definite integral, must match the unpacking in the script.
    lines.push_back(testing::hex_text(py_repr(f)) + " " + testing::hex_text(py_repr(*anti)) + " " +
                    testing::hex_text(py_repr(*definite)));
  }
  // An antiderivative is fixed only up to a constant, so the script differentiates it and compares
  // with the integrand; the definite integral has one value and is compared directly. simplify is
  // needed because equal expressions may be written differently.
  const std::string script = std::string(testing::kPythonPrelude) + R"(
from sympy import *
x, y = symbols('x y')
r = lambda t: parse_expr(t, local_dict={'x': x, 'y': y})
for line in lines:
    f, anti, definite = [r(h(t)) for t in line.split(' ')]
    a = simplify(diff(anti, x) - f) == 0
    b = simplify(definite - integrate(f, (x, -1, 2))) == 0
    print('ok' if a and b else 'FAIL %s %s' % (a, b))
)";
  const auto out = zy::testing::run_python_batch(script, lines, python);
  // The answers are matched to the integrands by position, so a missing or extra line must stop
  // the test before the loop indexes texts.
  ASSERT_EQ(out.size(), lines.size());
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], "ok") << texts[i];
}

}  // namespace
}  // namespace zy::py
