// The arbitrary-precision path of the binary operators. Operands become MPFR numbers at
// the conversion precision, the operation runs 64 bits above the working precision, and
// make_mpf rounds once to the working precision (or to a double at the default).
#include "pympf/mpf.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "pympf/mpf_box.h"
#include "pympf/precision.h"

namespace zy::py {

namespace {

// The payload's exponent is 32 bits wide (wider than the library's default range):
// results beyond it overflow to infinity or underflow to zero. Every step that reads or
// makes a payload runs inside this range.
class ExponentRange {
 public:
  ExponentRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(INT32_MIN);
    mpfr_set_emax(INT32_MAX);
  }
  ~ExponentRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  ExponentRange(const ExponentRange&) = delete;
  ExponentRange& operator=(const ExponentRange&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

// Decimal text of an integer read back at precision p, rounded to nearest.
void parse_integer(mpfr_ptr out, const mpz_class& z) {
  const std::string text = z.get_str(10);
  ConstantsUse constants;
  mpfr_strtofr(out, text.c_str(), nullptr, 10, MPFR_RNDN);
}

PyResult unsupported_operand_type(const char* op) {
  return PyError::type(std::string("unsupported operand type(s) for ") + op);
}

bool is_finite_zero(mpfr_srcptr x) { return mpfr_zero_p(x) != 0; }

// base ** exponent at precision q into r; an error when the power has no real value.
std::optional<PyError> power(mpfr_ptr r, mpfr_srcptr base, mpfr_srcptr exponent) {
  if (mpfr_integer_p(exponent) && std::fabs(mpfr_get_d(exponent, MPFR_RNDN)) < 1e9) {
    const long n = mpfr_get_si(exponent, MPFR_RNDN);
    if (n < 0) {
      if (is_finite_zero(base)) return PyError::zero_division();
      mpfr_pow_ui(r, base, static_cast<unsigned long>(-n), MPFR_RNDN);
      mpfr_ui_div(r, 1, r, MPFR_RNDN);
    } else {
      mpfr_pow_ui(r, base, static_cast<unsigned long>(n), MPFR_RNDN);
    }
    return std::nullopt;
  }
  if (mpfr_nan_p(base) || !mpfr_signbit(base)) {
    if (is_finite_zero(base)) {
      if (mpfr_sgn(exponent) < 0) return PyError::zero_division();  // -inf included; NaN has sign 0
      mpfr_set_zero(r, 1);
      return std::nullopt;
    }
    ConstantsUse constants;
    mpfr_pow(r, base, exponent, MPFR_RNDN);
    return std::nullopt;
  }
  if (is_finite_zero(base)) {  // -0.0 is a zero before it is negative
    if (mpfr_sgn(exponent) < 0) return PyError::zero_division();
    mpfr_set_zero(r, 1);
    return std::nullopt;
  }
  return PyError::unsupported("a complex power (mpc) of a negative mpf");
}

}  // namespace

std::optional<BigFloat> to_bigfloat(const PyValue& v) {
  const mpfr_prec_t p = conversion_precision();
  ExponentRange range;
  switch (v.kind()) {
    case Kind::Bool:
    case Kind::Int: {
      BigFloat x(p);
      mpfr_set_si(x.get(), v.small_int(), MPFR_RNDN);  // exact: p >= 64
      return x;
    }
    case Kind::Float: {
      BigFloat x(p);
      mpfr_set_d(x.get(), v.float_value(), MPFR_RNDN);  // exact: p >= 53
      return x;
    }
    case Kind::BigInt: {
      BigFloat x(p);
      parse_integer(x.get(), v.bigint());
      return x;
    }
    case Kind::Fraction: {
      // Numerator and denominator are rounded separately, then divided: three roundings,
      // not the correctly rounded quotient.
      BigFloat n(p);
      BigFloat d(p);
      parse_integer(n.get(), v.fraction().get_num());
      parse_integer(d.get(), v.fraction().get_den());
      mpfr_div(n.get(), n.get(), d.get(), MPFR_RNDN);
      return n;
    }
    case Kind::Mpf: {
      const auto& m = v.box_as<MpfBox>();
      BigFloat x(mpfr_get_prec(m.value));
      mpfr_set(x.get(), m.value, MPFR_RNDN);
      return x;
    }
    default: return std::nullopt;
  }
}

PyValue make_mpf(mpfr_srcptr x) {
  const uint64_t wp = working_precision();
  if (wp < 54) return PyValue::from_double(mpfr_get_d(x, MPFR_RNDN));
  const mpfr_prec_t keep = std::min<mpfr_prec_t>(mpfr_get_prec(x), static_cast<mpfr_prec_t>(wp));
  auto* box = new MpfBox(keep);
  ExponentRange range;
  mpfr_set(box->value, x, MPFR_RNDN);
  return PyValue::adopt(Kind::Mpf, box);
}

std::optional<PyResult> mpf_binary_op(const PyValue& a, const PyValue& b, const char* op) {
  if (!a.is_mpf() && !b.is_mpf()) return std::nullopt;
  if (a.is_complex() || b.is_complex()) return std::nullopt;
  ExponentRange range;
  auto x = to_bigfloat(a);
  auto y = to_bigfloat(b);
  if (!x || !y) return PyResult(unsupported_operand_type(op));

  BigFloat r(operation_precision());
  if (std::strlen(op) != 1) {
    if (auto err = power(r.get(), x->get(), y->get())) return PyResult(std::move(*err));
  } else {
    switch (op[0]) {
      case '+': mpfr_add(r.get(), x->get(), y->get(), MPFR_RNDN); break;
      case '-': mpfr_sub(r.get(), x->get(), y->get(), MPFR_RNDN); break;
      case '*': mpfr_mul(r.get(), x->get(), y->get(), MPFR_RNDN); break;
      default:
        if (is_finite_zero(y->get())) return PyResult(PyError::zero_division());
        mpfr_div(r.get(), x->get(), y->get(), MPFR_RNDN);
        break;
    }
  }
  return PyResult(make_mpf(r.get()));
}

}  // namespace zy::py
