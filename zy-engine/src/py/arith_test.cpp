/*
 * Exercises the runtime's arithmetic operators on values of mixed kinds. Tables of operand pairs
 * go through run_table, which applies the operator, turns the result into text of the form
 * kind:repr or an error's name, and compares that with a literal, so a wrong result kind fails as
 * surely as a wrong number. Step counts, box identity and a NaN's sign bit are checked beside the
 * tables. The work limit outlives a test, so a test that lowers it has to put it back.
 */
#include "py/arith.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "py/testing/values.h"

namespace zy::py {
namespace {

using namespace testing;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

using BinFn = PyResult (*)(const PyValue&, const PyValue&);

struct BinCase {
  const char* label;
  BinFn fn;
  PyValue a, b;
  const char* expected;
};

// Uses EXPECT rather than ASSERT, so a failing row is reported under its label and the remaining
// rows still run.
void run_table(std::initializer_list<BinCase> cases) {
  for (const BinCase& c : cases) {
    const PyResult r = c.fn(c.a, c.b);
    // string_view makes this a comparison of characters; == on two const char* would compare
    // addresses.
    if (std::string_view(c.expected) == "ok") {
      EXPECT_TRUE(r.ok()) << c.label;  // too long to spell out; only success matters
      continue;
    }
    EXPECT_EQ(show(r), c.expected) << c.label;
  }
}

// Results move between the word and the big integer in both directions: kMax + 1 is 2^63 and
// becomes a bigint, while 2^63 - 1 starts from a big operand and comes back as an int.
TEST(Arith, IntegersNeverOverflow) {
  run_table({
      {"max+1", py_add, I(kMax), I(1), "bigint:9223372036854775808"},
      {"min-1", py_sub, I(kMin), I(1), "bigint:-9223372036854775809"},
      {"(max+1)-1", py_sub, Pow2(63), I(1), "int:9223372036854775807"},
      {"min*-1", py_mul, I(kMin), I(-1), "bigint:9223372036854775808"},
      {"2^62*4", py_mul, Pow2(62), I(4), "bigint:18446744073709551616"},
      {"True+True", py_add, B(true), B(true), "int:2"},
      {"big-big to small", py_sub, Pow2(70), Pow2(70), "int:0"},
      {"-(2^63) as big result", py_sub, I(0), Pow2(63), "int:-9223372036854775808"},
  });
  EXPECT_EQ(py_sub(I(0), Pow2(63))->kind(), Kind::Int);
}

TEST(Arith, ProductSizeLimit) {
  // 2^4194302 has 4194303 bits: allowed; 2^4194303 has 4194304 bits: allowed; one more bit is not.
  EXPECT_TRUE(py_mul(Pow2(4194302), I(1)).ok());
  EXPECT_TRUE(py_mul(Pow2(4194302), I(2)).ok());
  EXPECT_EQ(show(py_mul(Pow2(4194303), I(2))), "Unsupported(\"an integer beyond 64 bits\")");
  // Each factor has 2097153 bits, well within the limit, but the product 2^4194304 has 4194305, so
  // what counts is the size of the result.
  EXPECT_EQ(show(py_mul(Pow2(2097152), Pow2(2097152))), "Unsupported(\"an integer beyond 64 bits\")");
}

TEST(Arith, Division) {
  // 10^400 and 10^390 are both beyond a double, whose range ends near 1.8e308, yet their quotient
  // 10^10 is not, so it cannot come from dividing two converted operands. For str/0.0 the
  // unsupported kind wins over the zero divisor.
  run_table({
      {"7/2", py_truediv, I(7), I(2), "float:3.5"},
      {"6/3", py_truediv, I(6), I(3), "float:2.0"},
      {"1/0", py_truediv, I(1), I(0), "ZeroDivision"},
      {"1.0/0.0", py_truediv, F(1.0), F(0.0), "ZeroDivision"},
      {"1/-0.0", py_truediv, I(1), F(-0.0), "ZeroDivision"},
      {"True/False", py_truediv, B(true), B(false), "ZeroDivision"},
      {"c/0", py_truediv, C(1, 1), I(0), "ZeroDivision"},
      {"10^400/10^390", py_truediv, Pow10(400), Pow10(390), "float:10000000000.0"},
      {"10^400/3", py_truediv, Pow10(400), I(3), "Overflow"},
      {"10^400*1.0", py_mul, Pow10(400), F(1.0), "Overflow"},
      {"big/0", py_truediv, Pow10(30), I(0), "ZeroDivision"},
      // The divisor is converted first: its zero is found before the left operand fails.
      {"10^400/0.0", py_truediv, Pow10(400), F(0.0), "ZeroDivision"},
      {"str/0.0", py_truediv, S("x"), F(0.0), "Type(\"unsupported operand for /\")"},
      {"Fraction/0", py_truediv, Q(1, 2), I(0), "ZeroDivision"},
  });
}

// 0 / n is a zero with the sign of n on every path, the big-integer one included; the
// sign then decides the sign of a product.
TEST(Arith, ZeroDividendTakesTheDivisorsSign) {
  const PyValue neg63 = py_neg(Pow2(63)).value();                        // a word
  const PyValue neg63less1 = py_sub(neg63, I(1)).value();                // beyond the word
  const PyValue neg100 = py_neg(Pow2(100)).value();
  const PyValue neg100plus1 = py_add(neg100, I(1)).value();
  const PyValue neg100less2 = py_sub(neg100, I(2)).value();
  // An int has no signed zero, so // and % give plain 0 where / gives -0.0. 2^1100 has no finite
  // double, but under a zero dividend the answer is 0.0 and not an Overflow.
  run_table({
      {"0/-(2^63)", py_truediv, I(0), neg63, "float:-0.0"},
      {"0/-(2^63+1)", py_truediv, I(0), neg63less1, "float:-0.0"},
      {"False/-(2^100)", py_truediv, B(false), neg100, "float:-0.0"},
      {"0/2^100", py_truediv, I(0), Pow2(100), "float:0.0"},
      {"0/2^1100", py_truediv, I(0), Pow2(1100), "float:0.0"},
      {"0//-(2^100)", py_floordiv, I(0), neg100, "int:0"},
      {"0%-(2^100)", py_mod, I(0), neg100, "int:0"},
      {"False/Fraction(-1,3)", py_truediv, B(false), Q(-1, 3), "Fraction:Fraction(0, 1)"},
  });
  // q is 0 / -(2^100 - 1), which is -0.0. Times -(2^100 + 2) it must give 0.0; had the division
  // lost the sign, the product would be -0.0.
  const PyValue q = py_truediv(I(0), neg100plus1).value();
  EXPECT_EQ(show(py_mul(q, neg100less2)), "float:0.0");
}

// A real operand joins in as the real part. By hand, (1+2j)*(3+4j) = (3 - 8) + (4 + 6)j = -5+10j,
// and (1+2j)/(3+4j) = (11+2j)/25 = 0.44+0.08j.
TEST(Arith, ComplexArithmetic) {
  run_table({
      {"c+1", py_add, C(1, 2), I(1), "complex:(2+2j)"},
      {"c*c", py_mul, C(1, 2), C(3, 4), "complex:(-5+10j)"},
      {"c-c", py_sub, C(1, 2), C(1, 2), "complex:0j"},
      {"c/c", py_truediv, C(1, 2), C(3, 4), "complex:(0.44+0.08j)"},
      {"1/j", py_truediv, I(1), C(0, 1), "complex:-1j"},
      {"c/(nan)", py_truediv, C(1, 1), C(kNaN, 0), "complex:(nan+nanj)"},
      {"c+str", py_add, C(1, 0), S("a"), "Type(\"unsupported operand for +\")"},
      {"c+Fraction", py_add, C(1, 0), Q(1, 2), "complex:(1.5+0j)"},
  });
}

// Fraction with Fraction or int stays a Fraction, even over the denominator 1, while a float
// operand makes the result a float. The big row is 2^64 + 1/2 = (2^65 + 1)/2.
TEST(Arith, FractionPaths) {
  run_table({
      {"1/2+1/2", py_add, Q(1, 2), Q(1, 2), "Fraction:Fraction(1, 1)"},
      {"1/2+0.5", py_add, Q(1, 2), F(0.5), "float:1.0"},
      {"0.5*1/3", py_mul, F(0.5), Q(1, 3), "float:0.16666666666666666"},
      {"1/3-1", py_sub, Q(1, 3), I(1), "Fraction:Fraction(-2, 3)"},
      {"2/(1/3)", py_truediv, I(2), Q(1, 3), "Fraction:Fraction(6, 1)"},
      {"big+1/2", py_add, Pow2(64), Q(1, 2), "Fraction:Fraction(36893488147419103233, 2)"},
      {"1/2+str", py_add, Q(1, 2), S("a"), "Type(\"unsupported operand for +\")"},
  });
}

TEST(Arith, FractionWithFloatCountsASecondStep) {
  const uint64_t before = work_counter();
  ASSERT_TRUE(py_add(Q(1, 2), F(0.5)).ok());
  EXPECT_EQ(work_counter() - before, 2u);
}

TEST(Arith, Sequences) {
  const PyValue ab = S("ab");
  // A list minus a list or set gives a set: [1, 2, 2, 3] - [2] drops both 2s and leaves {1, 3}. In
  // [1, 1.0, True, 4] - {4} the first three are equal by ==, so one element remains, shown as the
  // 1 that came first.
  run_table({
      {"ab*3", py_mul, ab, I(3), "str:'ababab'"},
      {"3*ab", py_mul, I(3), ab, "str:'ababab'"},
      {"ab*0", py_mul, ab, I(0), "str:''"},
      {"ab*-2", py_mul, ab, I(-2), "str:''"},
      {"ab*True", py_mul, ab, B(true), "Type(\"unsupported operand for *\")"},
      {"ab*2^64", py_mul, ab, Pow2(64), "Type(\"unsupported operand for *\")"},
      {"tuple*2", py_mul, make_tuple({I(1), I(2)}), I(2), "Type(\"unsupported operand for *\")"},
      {"list*2", py_mul, make_list({I(1), S("x")}), I(2), "list:[1, 'x', 1, 'x']"},
      {"str+str", py_add, S("a"), S("bc"), "str:'abc'"},
      {"list+list", py_add, make_list({I(1)}), make_list({I(2)}), "list:[1, 2]"},
      {"tuple+tuple", py_add, make_tuple({I(1)}), make_tuple({I(2)}), "tuple:(1, 2)"},
      {"list+tuple", py_add, make_list({}), make_tuple({}), "Type(\"unsupported operand for +\")"},
      {"str+1", py_add, S("a"), I(1), "Type(\"unsupported operand for +\")"},
      {"None+None", py_add, PyValue::none(), PyValue::none(), "Type(\"unsupported operand for +\")"},
      {"str-str", py_sub, S("a"), S("a"), "Type(\"unsupported operand for -\")"},
      {"list-list", py_sub, make_list({I(1), I(2), I(2), I(3)}), make_list({I(2)}), "set:{1, 3}"},
      {"list-set", py_sub, make_list({I(1), F(1.0), B(true), I(4)}), make_set_unchecked({I(4)}), "set:{1}"},
      {"list+set", py_add, make_list({}), make_set_unchecked({}), "Type(\"unsupported operand for +\")"},
  });
}

TEST(Arith, RepetitionCopiesAndLeavesTheOperandAlone) {
  const PyValue list = make_list({I(1)});
  const PyValue doubled = *py_mul(list, I(2));
  EXPECT_NE(doubled.box(), list.box());
  EXPECT_EQ(py_repr(list), "[1]");
}

TEST(Arith, FloatPath) {
  run_table({
      {"0.1+0.2", py_add, F(0.1), F(0.2), "float:0.30000000000000004"},
      {"1+0.5", py_add, I(1), F(0.5), "float:1.5"},
      {"True*2.5", py_mul, B(true), F(2.5), "float:2.5"},
      {"inf-inf", py_sub, F(kInf), F(kInf), "float:nan"},
      {"big*0.5", py_mul, Pow2(70), F(0.5), "float:5.902958103587057e+20"},
      {"str*1.0", py_mul, S("a"), F(1.0), "Type(\"unsupported operand for *\")"},
  });
  // Small ints beyond 2^53 divide as their nearest doubles (not CPython's exact quotient).
  EXPECT_EQ(py_truediv(I((int64_t(1) << 62) + 1), I(3))->float_value(),
            double((int64_t(1) << 62) + 1) / 3.0);
}

// In the labels a leading minus belongs to the base: -3**3 is I(-3) cubed. A negative float under
// a fractional exponent gives the principal complex root, so -8.0**(1/3) is about 1 + 1.732j and
// not -2.
TEST(Power, Table) {
  // Powers of 0, 1 and -1 stay small, so those bases accept huge exponents, -1 going by parity,
  // while 3**(2^32) is refused. For the exponent -10^20, base 2 fades to 0.0, but base 2^2000,
  // itself beyond a double, is an Overflow.
  run_table({
      {"2**10", py_pow, I(2), I(10), "int:1024"},
      {"2**64", py_pow, I(2), I(64), "bigint:18446744073709551616"},
      {"2**-2", py_pow, I(2), I(-2), "float:0.25"},
      {"0**-1", py_pow, I(0), I(-1), "ZeroDivision"},
      {"0**0", py_pow, I(0), I(0), "int:1"},
      {"-1**2^40", py_pow, I(-1), I(int64_t(1) << 40), "int:1"},
      {"-1**odd", py_pow, I(-1), I((int64_t(1) << 40) + 1), "int:-1"},
      {"3**2^32", py_pow, I(3), I(int64_t(1) << 32), "Unsupported(\"an integer beyond 64 bits\")"},
      {"2**4194305", py_pow, I(2), I(4194305), "Unsupported(\"an integer beyond 64 bits\")"},
      {"-3**3", py_pow, I(-3), I(3), "int:-27"},
      {"True**True", py_pow, B(true), B(true), "int:1"},
      {"2**big", py_pow, I(2), Pow2(64), "Unsupported(\"an integer beyond 64 bits\")"},
      {"1**big", py_pow, I(1), Pow2(64), "int:1"},
      {"-1**big", py_pow, I(-1), Pow2(64), "int:1"},
      {"0**big", py_pow, I(0), Pow2(64), "int:0"},
      {"big**0", py_pow, Pow2(64), I(0), "int:1"},
      {"big**2", py_pow, Pow2(64), I(2), "bigint:340282366920938463463374607431768211456"},
      {"big**-1", py_pow, Pow2(64), I(-1), "float:5.421010862427522e-20"},
      {"big**-big", py_pow, Pow2(2000), Big("-100000000000000000000"), "Overflow"},
      {"2**-big", py_pow, I(2), Big("-100000000000000000000"), "float:0.0"},
      {"-8.0**(1/3)", py_pow, F(-8.0), F(1.0 / 3.0), "complex:(1.0000000000000002+1.7320508075688772j)"},
      {"-8.0**2.0", py_pow, F(-8.0), F(2.0), "float:64.0"},
      {"0.0**-2.0", py_pow, F(0.0), F(-2.0), "ZeroDivision"},
      {"0.0**-inf", py_pow, F(0.0), F(-kInf), "float:inf"},
      {"10.0**400.0", py_pow, F(10.0), F(400.0), "Overflow"},
      {"nan**0", py_pow, F(kNaN), I(0), "float:1.0"},
      {"1.0**nan", py_pow, F(1.0), F(kNaN), "float:1.0"},
      {"2.0**nan", py_pow, F(2.0), F(kNaN), "float:nan"},
      {"nan**1", py_pow, F(kNaN), I(1), "float:nan"},
      {"-inf**0.5", py_pow, F(-kInf), F(0.5), "complex:(inf+infj)"},
      {"2**0.5", py_pow, I(2), F(0.5), "float:1.4142135623730951"},
      {"str**2", py_pow, S("a"), I(2), "Type(\"unsupported operand for **\")"},
      {"2**None", py_pow, I(2), PyValue::none(), "Type(\"unsupported operand for **\")"},
  });
  // 2 ** 4194304 is the largest power of two allowed.
  const PyResult big = py_pow(I(2), I(4194304));
  ASSERT_TRUE(big.ok());
  // 2^n has n + 1 bits, and mpz_sizeinbase is exact for base 2. This is one bit more than py_mul
  // lets a product have.
  EXPECT_EQ(mpz_sizeinbase(big->bigint().get_mpz_t(), 2), 4194305u);
}

// A Fraction exponent over the denominator 1 acts as a whole number: 2**Fr(3) is the int 8. A
// negative one keeps the result exact, 1/4 for 2**Fr(-2), where the int exponent -2 gives the
// float 0.25.
TEST(Power, FractionExponentsAndBases) {
  // Exact powers stop at exponents of magnitude 100000. An int exponent beyond the word gives a
  // float instead, so (1/4)**(2^64) is 0.0, while 2^64 held in a Fraction is Unsupported.
  run_table({
      {"(2/3)**-2", py_pow, Q(2, 3), I(-2), "Fraction:Fraction(9, 4)"},
      {"2**Fr(-2)", py_pow, I(2), Q(-2, 1), "Fraction:Fraction(1, 4)"},
      {"2**Fr(3)", py_pow, I(2), Q(3, 1), "int:8"},
      {"2**Fr(1/2)", py_pow, I(2), Q(1, 2), "float:1.4142135623730951"},
      {"(1/2)**200000", py_pow, Q(1, 2), I(200000), "Unsupported(\"an exact power beyond 100000\")"},
      {"Fr(0)**-1", py_pow, Q(0, 1), I(-1), "ZeroDivision"},
      {"0**Fr(-1)", py_pow, I(0), Q(-1, 1), "ZeroDivision"},
      {"2.0**Fr(2)", py_pow, F(2.0), Q(2, 1), "float:4.0"},
      {"(1/4)**0.5", py_pow, Q(1, 4), F(0.5), "float:0.5"},
      {"(1/4)**big", py_pow, Q(1, 4), Pow2(64), "float:0.0"},
      {"(1/2)**-100000 at the limit", py_pow, Q(1, 2), I(-100000), "ok"},
      {"str**Fr", py_pow, S("a"), Q(1, 2), "Type(\"unsupported operand for **\")"},
      {"str**Fr(2)", py_pow, S("a"), Q(2, 1), "Type(\"unsupported operand for **\")"},
      {"Fr**Fr(2^64)", py_pow, Q(1, 2), make_fraction(mpq_class(mpz_class("18446744073709551616"))),
       "Unsupported(\"an integer beyond 64 bits\")"},
      {"Fr**str", py_pow, Q(1, 2), S("a"), "Type(\"a number is required\")"},
  });
}

// j**2 must be exactly -1+0j; polar form would leave an imaginary part near 1.2e-16, because pi is
// rounded. j**j is e^(-pi/2), about 0.2079, and (1e200j)**2 needs 1e400, which no double holds.
TEST(Power, ComplexPowers) {
  run_table({
      {"j**2", py_pow, C(0, 1), I(2), "complex:(-1+0j)"},
      {"0j**-1", py_pow, C(0, 0), I(-1), "ZeroDivision"},
      {"0j**j", py_pow, C(0, 0), C(0, 1), "ZeroDivision"},
      {"0j**0.5", py_pow, C(0, 0), F(0.5), "complex:0j"},
      {"(1+1j)**0", py_pow, C(1, 1), I(0), "complex:(1+0j)"},
      {"(1+1j)**-1", py_pow, C(1, 1), I(-1), "complex:(0.5-0.5j)"},
      {"j**j", py_pow, C(0, 1), C(0, 1), "complex:(0.20787957635076193+0j)"},
      {"(1e200j)**2", py_pow, C(0, 1e200), I(2), "Overflow"},
      {"c**str", py_pow, C(1, 0), S("a"), "Type(\"unsupported operand for **\")"},
  });
}

// The word reaches down to -(2^63) but not up to 2^63, so negation crosses its edge both ways:
// Pow2(63) comes back as an int and kMin leaves as a bigint.
TEST(Negation, Table) {
  struct Case {
    PyValue a;
    const char* expected;
  } cases[] = {
      {Pow2(63), "int:-9223372036854775808"},
      {I(kMin), "bigint:9223372036854775808"},
      {B(true), "int:-1"},
      {B(false), "int:0"},
      {F(0.0), "float:-0.0"},
      {C(1, -2), "complex:(-1+2j)"},
      {Q(1, 2), "Fraction:Fraction(-1, 2)"},
      {S("a"), "Type(\"unsupported operand for unary -\")"},
      {PyValue::none(), "Type(\"unsupported operand for unary -\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(py_neg(c.a)), c.expected) << py_repr(c.a);
  // A NaN equals nothing, itself included, so the flip is read from the sign bit: set in the
  // operand, clear in the result.
  const PyResult nan = py_neg(F(-kNaN));
  EXPECT_FALSE(std::signbit(nan->float_value()));
}

// Quotients round down and remainders take the divisor's sign: -7 = -4 * 2 + 1 and 7 = -4 * -2 -
// 1. C++ rounds towards zero, and there kMin / -1 and kMin % -1 are undefined, so a plain word
// division cannot serve those rows.
TEST(FloorDivision, Table) {
  // 2^70 leaves 1 when divided by 3, so -(2^70) leaves 2. A zero float remainder takes the
  // divisor's sign too: -0.0 % 5.0 is 0.0 and 0.0 % -5.0 is -0.0.
  run_table({
      {"-7//2", py_floordiv, I(-7), I(2), "int:-4"},
      {"-7%2", py_mod, I(-7), I(2), "int:1"},
      {"7%-2", py_mod, I(7), I(-2), "int:-1"},
      {"min//-1", py_floordiv, I(kMin), I(-1), "bigint:9223372036854775808"},
      {"min%-1", py_mod, I(kMin), I(-1), "int:0"},
      {"7//0", py_floordiv, I(7), I(0), "ZeroDivision"},
      {"7%False", py_mod, I(7), B(false), "ZeroDivision"},
      {"big//0", py_floordiv, Pow2(70), I(0), "ZeroDivision"},
      {"-big//3", py_floordiv, py_neg(Pow2(70)).value(), I(3), "bigint:-393530540239137101142"},
      {"-big%3", py_mod, py_neg(Pow2(70)).value(), I(3), "int:2"},
      {"-7.5//2", py_floordiv, F(-7.5), I(2), "float:-4.0"},
      {"-7.5%2", py_mod, F(-7.5), I(2), "float:0.5"},
      {"7.0%-0.0", py_mod, F(7.0), F(-0.0), "ZeroDivision"},
      {"-0.0%5.0", py_mod, F(-0.0), F(5.0), "float:0.0"},
      {"0.0%-5.0", py_mod, F(0.0), F(-5.0), "float:-0.0"},
      {"0.0//-5.0", py_floordiv, F(0.0), F(-5.0), "float:-0.0"},
      {"Fr(7/2)//1", py_floordiv, Q(7, 2), I(1), "int:3"},
      {"Fr(7/2)%1", py_mod, Q(7, 2), I(1), "Fraction:Fraction(1, 2)"},
      {"Fr(-7/2)//1", py_floordiv, Q(-7, 2), I(1), "int:-4"},
      {"Fr%0", py_mod, Q(1, 2), Q(0, 1), "ZeroDivision"},
      {"Fr//0.5", py_floordiv, Q(7, 2), F(0.5), "float:7.0"},
      {"c%1", py_mod, C(1, 0), I(1), "Type(\"unsupported operand for %\")"},
      {"str//1", py_floordiv, S("a"), I(1), "Type(\"unsupported operand for //\")"},
  });
}

TEST(WorkBudget, OnlyTheFourOperatorsCount) {
  const uint64_t start = work_counter();
  set_work_limit(start);
  clear_work_tripped();
  // Uncounted operators still work at the limit.
  EXPECT_TRUE(py_pow(I(2), I(3)).ok());
  EXPECT_TRUE(py_mod(I(7), I(2)).ok());
  EXPECT_TRUE(py_floordiv(I(7), I(2)).ok());
  EXPECT_TRUE(py_neg(I(7)).ok());
  EXPECT_EQ(work_counter(), start);
  EXPECT_FALSE(work_tripped());
  // The tick comes before the operands are looked at.
  EXPECT_EQ(show(py_add(S("a"), I(1))), "Unsupported(\"work limit\")");
  EXPECT_TRUE(work_tripped());
  EXPECT_EQ(show(py_mul(F(1), F(2))), "Unsupported(\"work limit\")");
  EXPECT_EQ(show(py_truediv(I(1), I(0))), "Unsupported(\"work limit\")");
  // Leaves room for one step from here, whatever the refused calls did to the counter: the first
  // subtraction uses it up and the second is refused.
  set_work_limit(work_counter() + 1);
  EXPECT_TRUE(py_sub(I(1), I(1)).ok());
  EXPECT_EQ(show(py_sub(I(1), I(1))), "Unsupported(\"work limit\")");
  // The limit is shared state, so it must be lifted and the flag cleared before another test uses
  // the operators.
  set_work_limit(kNoWorkLimit);
  clear_work_tripped();
  EXPECT_TRUE(py_add(I(1), I(1)).ok());
}

TEST(FloatDivmod, MatchesPythonRounding) {
  auto qr = float_divmod(7.0, 2.0);
  EXPECT_EQ(qr->first, 3.0);
  EXPECT_EQ(qr->second, 1.0);
  // The exact quotient is about -1e-600, so its floor is -1. The remainder 1e300 - 1e-300 then
  // rounds to 1e300, which means that in doubles a remainder can equal its divisor.
  qr = float_divmod(-1e-300, 1e300);
  EXPECT_EQ(qr->first, -1.0);
  EXPECT_EQ(qr->second, 1e300);
  EXPECT_FALSE(float_divmod(1.0, -0.0).ok());
}

}  // namespace
}  // namespace zy::py
