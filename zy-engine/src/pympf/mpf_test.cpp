#include "pympf/mpf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "py/arith.h"
#include "py/testing/builders.h"
#include "pympf/mpf_box.h"
#include "pympf/precision.h"

namespace zy::py {
namespace {

class WorkingPrecision {
 public:
  explicit WorkingPrecision(uint64_t bits) { detail::set_working_precision(bits); }
  ~WorkingPrecision() { detail::set_working_precision(53); }
  WorkingPrecision(const WorkingPrecision&) = delete;
  WorkingPrecision& operator=(const WorkingPrecision&) = delete;
};

// An mpf value holding a given number exactly, whatever the working precision.
PyValue mpf_exact(mpfr_srcptr x) {
  auto* box = new MpfBox(mpfr_get_prec(x));
  mpfr_set(box->value, x, MPFR_RNDN);
  return PyValue::adopt(Kind::Mpf, box);
}
PyValue mpf_of(double d) {
  BigFloat x(53);
  mpfr_set_d(x.get(), d, MPFR_RNDN);
  return mpf_exact(x.get());
}
PyValue mpf_of(const char* decimal, mpfr_prec_t prec) {
  BigFloat x(prec);
  mpfr_set_str(x.get(), decimal, 10, MPFR_RNDN);
  return mpf_exact(x.get());
}

using zy::py::testing::I;
using zy::py::testing::F;

PyResult op(const PyValue& a, const PyValue& b, const char* o) {
  auto r = mpf_binary_op(a, b, o);
  if (!r) return PyError::other("not handled");
  return std::move(*r);
}

std::string error_of(const PyResult& r) {
  if (r.ok()) return "ok";
  return std::string(error_kind_name(r.error().kind)) + (r.error().message.empty() ? "" : ": " + r.error().message);
}

double float_of(const PyResult& r) {
  EXPECT_TRUE(r.ok()) << error_of(r);
  if (!r.ok()) return std::nan("");
  EXPECT_TRUE(r.value().is_float());
  return r.value().float_value();
}

TEST(Mpf, PrecisionsFollowTheWorkingPrecision) {
  EXPECT_EQ(working_precision(), 53u);
  EXPECT_EQ(conversion_precision(), 64);
  EXPECT_EQ(operation_precision(), 117);
  WorkingPrecision wp(200);
  EXPECT_EQ(conversion_precision(), 200);
  EXPECT_EQ(operation_precision(), 264);
}

TEST(Mpf, StateIsPerThreadAndTheConstantsAreNotShared) {
  WorkingPrecision wp(100);
  uint64_t other = 0;
  std::thread([&] { other = working_precision(); }).join();
  EXPECT_EQ(other, 53u);
  EXPECT_EQ(working_precision(), 100u);

  ConstantsUse in_use;
  EXPECT_THROW(ConstantsUse nested, ProgramFault);
  std::thread([] { ConstantsUse elsewhere; }).join();  // another thread has its own cache
}

TEST(Mpf, OnlyPairsWithAnMpfAndNoComplexAreHandled) {
  EXPECT_FALSE(mpf_binary_op(I(1), F(2.0), "+").has_value());
  EXPECT_FALSE(mpf_binary_op(mpf_of(1.0), PyValue::from_complex(1, 2), "*").has_value());
  EXPECT_FALSE(mpf_binary_op(PyValue::from_complex(1, 2), mpf_of(1.0), "**").has_value());
  EXPECT_EQ(error_of(op(mpf_of(1.0), make_str("a"), "+")), "Type: unsupported operand type(s) for +");
  EXPECT_EQ(error_of(op(PyValue::none(), mpf_of(1.0), "**")), "Type: unsupported operand type(s) for **");
}

TEST(Mpf, OperatorsReachTheLayerFirst) {
  EXPECT_EQ(error_of(py_add(mpf_of(1.0), make_str("a"))), "Type: unsupported operand type(s) for +");
  const PyResult c = py_mul(mpf_of(2.0), PyValue::from_complex(1, 3));
  ASSERT_TRUE(c.ok());
  ASSERT_TRUE(c.value().is_complex());
  EXPECT_EQ(c.value().complex_value(), (Complex{2, 6}));
  EXPECT_EQ(error_of(py_pow(mpf_of(-8.0), F(0.5))), "Unsupported: a complex power (mpc) of a negative mpf");
  EXPECT_EQ(float_of(py_truediv(I(1), mpf_of(4.0))), 0.25);
}

TEST(Mpf, DefaultPrecisionGivesFloatsRoundedOnceFrom117Bits) {
  // 1/3 held to 200 bits, plus 1: the sum at 117 bits rounds to the double nearest 4/3.
  const PyValue third = mpf_of("0.33333333333333333333333333333333333333333333333333333333333", 200);
  EXPECT_EQ(float_of(op(third, I(1), "+")), 4.0 / 3.0);
  // 1 + 2^-53 + 2^-150 loses its last bit at 117 bits and then ties to even as a double;
  // with 2^-100 instead the last bit survives and the double rounds up.
  BigFloat x(200);
  mpfr_set_ui(x.get(), 1, MPFR_RNDN);
  mpfr_add_d(x.get(), x.get(), 0x1p-53, MPFR_RNDN);
  BigFloat y(x);
  mpfr_add_d(x.get(), x.get(), 0x1p-150, MPFR_RNDN);
  mpfr_add_d(y.get(), y.get(), 0x1p-100, MPFR_RNDN);
  EXPECT_EQ(float_of(op(mpf_exact(x.get()), I(0), "+")), 1.0);
  EXPECT_EQ(float_of(op(mpf_exact(y.get()), I(0), "+")), 1.0 + 0x1p-52);
  EXPECT_EQ(float_of(op(mpf_of(1.0), F(0.1), "*")), 0.1);
  EXPECT_EQ(float_of(op(I(1), mpf_of(3.0), "/")), 1.0 / 3.0);
  EXPECT_EQ(float_of(op(mpf_of(7.0), I(10), "-")), -3.0);
}

TEST(Mpf, DivisionAndPowers) {
  EXPECT_EQ(error_of(op(mpf_of(2.0), I(0), "/")), "ZeroDivision");
  EXPECT_EQ(error_of(op(mpf_of(2.0), F(-0.0), "/")), "ZeroDivision");
  EXPECT_TRUE(std::isnan(float_of(op(mpf_of(2.0), F(std::nan("")), "/"))));
  EXPECT_EQ(float_of(op(mpf_of(2.0), F(HUGE_VAL), "/")), 0.0);

  EXPECT_EQ(float_of(op(mpf_of(-8.0), I(2), "**")), 64.0);
  EXPECT_EQ(float_of(op(mpf_of(-2.0), I(-3), "**")), -0.125);
  EXPECT_EQ(float_of(op(mpf_of(std::nan("")), I(0), "**")), 1.0);
  const std::string negative = "Unsupported: a complex power (mpc) of a negative mpf";
  EXPECT_EQ(error_of(op(mpf_of(-8.0), F(0.5), "**")), negative);
  EXPECT_EQ(error_of(op(mpf_of(-HUGE_VAL), F(0.5), "**")), negative);
  EXPECT_EQ(error_of(op(mpf_of(0.0), I(-1), "**")), "ZeroDivision");
  EXPECT_EQ(float_of(op(mpf_of(4.0), F(0.5), "**")), 2.0);
  EXPECT_EQ(float_of(op(mpf_of(HUGE_VAL), F(0.5), "**")), HUGE_VAL);
  EXPECT_TRUE(std::isnan(float_of(op(mpf_of(std::nan("")), F(0.5), "**"))));
  // Whole exponents from 10^9 on take the general power, which refuses a negative base;
  // one below that is still integer powering (and overflows the double).
  EXPECT_EQ(error_of(op(mpf_of(-2.0), I(1000000000), "**")), negative);
  EXPECT_EQ(float_of(op(mpf_of(-2.0), I(999999999), "**")), -HUGE_VAL);
  EXPECT_EQ(float_of(op(mpf_of(2.0), I(1000000000), "**")), HUGE_VAL);

  // A zero base outside integer powering.
  EXPECT_EQ(float_of(op(mpf_of(0.0), F(0.5), "**")), 0.0);
  EXPECT_EQ(float_of(op(mpf_of(-0.0), F(0.5), "**")), 0.0);
  EXPECT_EQ(float_of(op(mpf_of(0.0), F(std::nan("")), "**")), 0.0);
  EXPECT_EQ(float_of(op(mpf_of(0.0), F(HUGE_VAL), "**")), 0.0);
  EXPECT_EQ(error_of(op(mpf_of(0.0), F(-HUGE_VAL), "**")), "ZeroDivision");
  EXPECT_EQ(error_of(op(mpf_of(0.0), F(-0.5), "**")), "ZeroDivision");
}

TEST(Mpf, ConversionRoundsToTheConversionPrecision) {
  const mpz_class two70 = mpz_class(1) << 70;
  auto big = to_bigfloat(int_from_bigint(two70 + 1));
  ASSERT_TRUE(big.has_value());
  EXPECT_EQ(mpfr_get_prec(big->get()), 64);
  BigFloat want(80);
  mpfr_set_z(want.get(), two70.get_mpz_t(), MPFR_RNDN);
  EXPECT_EQ(mpfr_cmp(big->get(), want.get()), 0);

  // A Fraction's numerator and denominator are rounded before the division, which here
  // lands one unit below the correctly rounded quotient.
  const mpq_class q(mpz_class("36893488147419103241"), mpz_class(3));
  auto frac = to_bigfloat(make_fraction(q));
  ASSERT_TRUE(frac.has_value());
  mpfr_set_str(want.get(), "12297829382473034413", 10, MPFR_RNDN);
  EXPECT_EQ(mpfr_cmp(frac->get(), want.get()), 0);

  EXPECT_FALSE(to_bigfloat(PyValue::from_complex(1, 0)).has_value());
  EXPECT_FALSE(to_bigfloat(make_str("1")).has_value());
  auto exact = to_bigfloat(I(INT64_MIN));
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(mpfr_get_si(exact->get(), MPFR_RNDN), INT64_MIN);
  EXPECT_EQ(mpfr_get_d(to_bigfloat(PyValue::from_bool(true))->get(), MPFR_RNDN), 1.0);
}

TEST(Mpf, HigherWorkingPrecisionKeepsMpfValues) {
  WorkingPrecision wp(100);
  const PyResult third = op(mpf_of(1.0), I(3), "/");
  ASSERT_TRUE(third.ok());
  ASSERT_TRUE(third.value().is_mpf());
  const auto& box = third.value().box_as<MpfBox>();
  EXPECT_EQ(mpfr_get_prec(box.value), 100);
  // 3 × (1/3 at 100 bits) misses 1 by less than one unit of the 100th bit.
  BigFloat err(300);
  mpfr_mul_ui(err.get(), box.value, 3, MPFR_RNDN);
  mpfr_sub_ui(err.get(), err.get(), 1, MPFR_RNDN);
  EXPECT_LT(std::fabs(mpfr_get_d(err.get(), MPFR_RNDN)), 0x1p-99);
  EXPECT_NE(mpfr_get_d(err.get(), MPFR_RNDN), 0.0);

  // The value keeps its precision through further operations and converts back to a double.
  const PyResult one = op(third.value(), I(3), "*");
  ASSERT_TRUE(one.ok());
  EXPECT_EQ(to_float(one.value()).value(), 1.0);
  EXPECT_EQ(to_float(third.value()).value(), 1.0 / 3.0);
  // Integer powering at 164 bits: 3^100 needs 159 bits, so it is exact before rounding.
  const PyResult p = op(mpf_of(3.0), I(100), "**");
  ASSERT_TRUE(p.ok() && p.value().is_mpf());
  mpz_class want;
  mpz_ui_pow_ui(want.get_mpz_t(), 3, 100);
  BigFloat w(100);
  mpfr_set_z(w.get(), want.get_mpz_t(), MPFR_RNDN);
  EXPECT_EQ(mpfr_cmp(p.value().box_as<MpfBox>().value, w.get()), 0);
}

// Rounding to the working precision, with the dropped bits spelled out.
TEST(Mpf, MakeMpfRoundsHalfToEvenAndCarries) {
  WorkingPrecision wp(56);
  auto rounded = [](const char* binary) {
    BigFloat x(120);
    mpfr_set_str(x.get(), binary, 2, MPFR_RNDN);
    PyValue v = make_mpf(x.get());
    EXPECT_TRUE(v.is_mpf());
    BigFloat out(120);
    mpfr_set(out.get(), v.box_as<MpfBox>().value, MPFR_RNDN);
    return out;
  };
  auto same = [](const BigFloat& a, const char* binary) {
    BigFloat b(120);
    mpfr_set_str(b.get(), binary, 2, MPFR_RNDN);
    return mpfr_equal_p(a.get(), b.get()) != 0;
  };
  // 56 bits keep 55 after the point; the 56th is the half-unit bit.
  const std::string z54(54, '0');
  const std::string z55(55, '0');
  EXPECT_TRUE(same(rounded(("1." + z55 + "1").c_str()), "1"));                              // tie, even: down
  EXPECT_TRUE(same(rounded(("1." + z54 + "11").c_str()), ("1." + std::string(53, '0') + "1").c_str()));  // tie, odd: up
  EXPECT_TRUE(same(rounded(("1." + z55 + "11").c_str()), ("1." + z54 + "1").c_str()));      // above the tie: up
  EXPECT_TRUE(same(rounded(("1." + z55 + "0111").c_str()), "1"));                           // below the tie: down
  EXPECT_TRUE(same(rounded(("1." + std::string(56, '1')).c_str()), "10"));                  // carry out of the top
  // A value with fewer bits than the working precision keeps its own precision.
  BigFloat small(20);
  mpfr_set_ui(small.get(), 5, MPFR_RNDN);
  EXPECT_EQ(mpfr_get_prec(make_mpf(small.get()).box_as<MpfBox>().value), 20);
}

TEST(Mpf, RoundingUpAtTheLargestExponentGivesInfinity) {
  WorkingPrecision wp(56);
  const mpfr_exp_t emax = mpfr_get_emax();
  ASSERT_EQ(mpfr_set_emax(mpfr_get_emax_max()), 0);
  BigFloat x(60);
  mpfr_set_ui_2exp(x.get(), 1, INT32_MAX, MPFR_RNDN);  // 0.1b × 2^(INT32_MAX + 1): just beyond the payload
  mpfr_nextbelow(x.get());                             // sixty ones × 2^INT32_MAX: the largest 60-bit value in it
  PyValue v = make_mpf(x.get());
  mpfr_set_emax(emax);
  ASSERT_TRUE(v.is_mpf());
  EXPECT_TRUE(mpfr_inf_p(v.box_as<MpfBox>().value));
  EXPECT_GT(mpfr_sgn(v.box_as<MpfBox>().value), 0);

  // Far beyond the library's default range, but inside the payload's: stays finite.
  mpfr_set_emax(mpfr_get_emax_max());
  mpfr_set_ui_2exp(x.get(), 3, INT32_MAX - 10, MPFR_RNDN);
  PyValue w = make_mpf(x.get());
  mpfr_set_emax(emax);
  ASSERT_TRUE(w.is_mpf());
  EXPECT_TRUE(mpfr_number_p(w.box_as<MpfBox>().value));
  // And an operation on it runs in that range too.
  const PyResult twice = mpf_binary_op(w, PyValue::from_int(2), "*").value();
  ASSERT_TRUE(twice.ok() && twice.value().is_mpf());
  EXPECT_EQ(mpfr_get_exp(twice.value().box_as<MpfBox>().value), INT32_MAX - 7);
}

}  // namespace
}  // namespace zy::py
