// ** unary - % // : Python's rules (exact integers, floored division, a complex result
// for a negative base with a fractional exponent). None of them counts a work step.
#include <cmath>
#include <cstdint>
#include <limits>

#include "py/arith.h"
#include "py/arith_internal.h"
#include "pymath/kernels.h"
#include "pympf/mpf.h"
#include "pympf/mpf_box.h"
#include "pysym/bridge.h"

namespace zy::py {

namespace {

// Bounds the exponent in rational_power in both directions; 100000 itself is still accepted.
constexpr int64_t kMaxExactPower = 100000;
// (bit length of the base - 1) * exponent may not exceed this.
constexpr uint64_t kMaxPowerBits = uint64_t(1) << 22;

PyError beyond_64_bits() { return PyError::unsupported("an integer beyond 64 bits"); }

// The finiteness test is needed because floor of an infinity equals that infinity, which would
// otherwise count as whole.
bool is_whole(double x) { return std::isfinite(x) && std::floor(x) == x; }

// base ** n for an integer base and 0 <= n < 2^63, |base| >= 2.
PyResult big_power(const mpz_class& base, uint64_t n) {
  // One less than the bit length is the floor of log2 of |base|, so the result has more than bits
  // * n bits. The limit is divided instead of multiplying bits by n, which could wrap around. For
  // base 1000, bits is 9 and the largest n let through is 4194304 / 9 = 466033.
  const uint64_t bits = mpz_sizeinbase(base.get_mpz_t(), 2) - 1;
  if (bits != 0 && n > kMaxPowerBits / bits) return beyond_64_bits();
  mpz_class r;
  mpz_pow_ui(r.get_mpz_t(), base.get_mpz_t(), n);
  return int_from_bigint(std::move(r));
}

PyResult float_path(const PyValue& base, const PyValue& exponent) {
  const double x = TRY(to_float(base));
  const double y = TRY(to_float(exponent));
  return float_pow(x, y);
}

// Both operands bool or int.
PyResult small_int_pow(int64_t b, int64_t n) {
  // A negative exponent leaves the integers: 2 ** -1 is the float 0.5. The zero base is refused
  // first.
  if (n < 0) {
    if (b == 0) return PyError::zero_division();
    return float_pow(double(b), double(n));
  }
  // Powers of -1, 0 and 1 never grow, so they are answered before the exponent is bounded. The low
  // bit of n gives the sign for -1, and 0 ** 0 is 1.
  if (b == -1) return PyValue::from_int((n & 1) ? -1 : 1);
  if (b == 0) return PyValue::from_int(n == 0 ? 1 : 0);
  if (b == 1) return PyValue::from_int(1);
  // From here |b| is at least 2, so the result would need more than 2^32 bits.
  if (n >= (int64_t(1) << 32)) return beyond_64_bits();
  int64_t r = 1;
  int64_t p = b;
  uint64_t e = uint64_t(n);
  bool overflow = false;
  // Square and multiply: p runs through b, b^2, b^4 and so on, and r collects those whose bit is
  // set in e. For 3 ** 5, e is 101 in binary: r becomes 3, p goes to 9 and then 81, and r ends as
  // 3 * 81 = 243.
  while (e != 0) {
    if (e & 1) overflow |= __builtin_mul_overflow(r, p, &r);
    e >>= 1;
    // The squaring after the last bit is left out because its overflow would condemn a result that
    // fits. In 2 ** 32 the last p used is 2^32, and squaring it once more would pass 64 bits.
    if (e != 0) overflow |= __builtin_mul_overflow(p, p, &p);
    if (overflow) break;
  }
  if (!overflow) return PyValue::from_int(r);
  // After an overflow r and p hold wrapped values, so the big integer power starts again from b.
  mpz_class z;
  mpz_set_si(z.get_mpz_t(), b);
  return big_power(z, uint64_t(n));
}

// Both integers, one beyond 64 bits.
PyResult big_int_pow(const PyValue& base, const PyValue& exponent) {
  const mpz_class e = to_bigint(exponent);
  // As for small integers, a negative exponent gives a float.
  if (sgn(e) < 0) return float_path(base, exponent);
  const mpz_class b = to_bigint(base);
  if (sgn(b) == 0) return PyValue::from_int(sgn(e) == 0 ? 1 : 0);
  if (b == 1) return PyValue::from_int(1);
  if (b == -1) return PyValue::from_int(mpz_odd_p(e.get_mpz_t()) ? -1 : 1);
  // The bases whose powers stay small are gone by now, so an exponent of this size can't give a
  // result worth computing.
  if (!exponent.is_small_integer()) return beyond_64_bits();
  return big_power(b, uint64_t(exponent.small_int()));
}

// Exact base ** n as a Fraction.
PyResult rational_power(const mpq_class& base, int64_t n) {
  // Also keeps the negation of n below within range, since the smallest int64 has no positive
  // counterpart.
  if (n > kMaxExactPower || n < -kMaxExactPower) return PyError::unsupported("an exact power beyond 100000");
  if (n < 0 && sgn(base) == 0) return PyError::zero_division();
  const unsigned long k = static_cast<unsigned long>(n < 0 ? -n : n);
  mpz_class num, den;
  mpz_pow_ui(num.get_mpz_t(), base.get_num_mpz_t(), k);
  mpz_pow_ui(den.get_mpz_t(), base.get_den_mpz_t(), k);
  // A negative power is the positive one turned over: (2/3) ** -2 computes 4 and 9 and swaps them
  // into 9/4. The new denominator may be negative, as for (-2) ** -3 with 1 and -8, and goes to
  // make_ratio as it is.
  if (n < 0) std::swap(num, den);
  return make_fraction(make_ratio(num, den));
}

// Called by py_pow when at least one operand is a Fraction. The result stays exact when the
// exponent is whole, and a Fraction with denominator 1 counts as whole. Other exponents go through
// floats, so 4 ** Fraction(1, 2) is 2.0; a float exponent does so even when its value is whole.
PyResult fraction_pow(const PyValue& base, const PyValue& exponent) {
  std::optional<int64_t> whole;
  if (exponent.is_small_integer()) {
    whole = exponent.small_int();
  } else if (exponent.is_fraction() && exponent.fraction().get_den() == 1) {
    const mpz_class& num = exponent.fraction().get_num();
    if (!mpz_fits_slong_p(num.get_mpz_t())) return beyond_64_bits();
    whole = mpz_get_si(num.get_mpz_t());
  }
  const bool numeric_base = base.is_integer() || base.is_float() || base.is_fraction();
  if (!whole) {
    if (numeric_base) return float_path(base, exponent);
    return PyError::unsupported_operand("**");
  }
  const int64_t n = *whole;
  if (base.is_small_integer()) {
    if (n >= 0) return small_int_pow(base.small_int(), n);
    // An integer base gets here only with a Fraction as exponent, and then a negative power stays
    // exact: 2 ** Fraction(-3, 1) is 1/8, where small_int_pow would give 0.125.
    return rational_power(mpq_class(to_bigint(base)), n);
  }
  if (base.is_big_int()) {
    if (n >= 0) return big_int_pow(base, PyValue::from_int(n));
    return rational_power(mpq_class(base.bigint()), n);
  }
  if (base.is_fraction()) return rational_power(base.fraction(), n);
  if (base.is_float()) return float_path(base, exponent);
  return PyError::unsupported_operand("**");
}

PyResult int_floor_op(bool want_quotient, const PyValue& a, const PyValue& b) {
  if (a.is_small_integer() && b.is_small_integer()) {
    const int64_t x = a.small_int();
    const int64_t y = b.small_int();
    if (y == 0) return PyError::zero_division();
    // The one pair whose quotient, 2^63, doesn't fit in int64. Its remainder is zero, so only the
    // quotient needs a big integer.
    if (x == std::numeric_limits<int64_t>::min() && y == -1) {
      if (!want_quotient) return PyValue::from_int(0);
      mpz_class z;
      mpz_set_si(z.get_mpz_t(), x);
      return int_from_bigint(mpz_class(-z));
    }
    return PyValue::from_int(want_quotient ? detail::floor_div_mod<true>(x, y) : detail::floor_div_mod<false>(x, y));
  }
  const mpz_class x = to_bigint(a);
  const mpz_class y = to_bigint(b);
  if (sgn(y) == 0) return PyError::zero_division();
  mpz_class q, r;
  // Rounds the quotient towards minus infinity, which gives the remainder the sign of the divisor:
  // -7 and 2 give -4 and 1.
  mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
  return int_from_bigint(want_quotient ? std::move(q) : std::move(r));
}

PyResult floor_op(bool want_quotient, const PyValue& a, const PyValue& b) {
  const char* text = want_quotient ? "//" : "%";
  if (a.is_integer() && b.is_integer()) return int_floor_op(want_quotient, a, b);
  if (a.is_fraction() || b.is_fraction()) {
    auto x = as_rational(a);
    auto y = as_rational(b);
    if (x && y) {
      if (sgn(*y) == 0) return PyError::zero_division();
      // The floor of the exact quotient gives both results. For -7/2 and 2 the quotient is -7/4, q
      // is -2 and the remainder is -7/2 + 4 = 1/2.
      const mpq_class quotient = *x / *y;
      mpz_class q;
      mpz_fdiv_q(q.get_mpz_t(), quotient.get_num_mpz_t(), quotient.get_den_mpz_t());
      if (want_quotient) return int_from_bigint(std::move(q));
      return make_fraction(mpq_class(*x - *y * mpq_class(q)));
    }
    if ((a.is_fraction() && b.is_float()) || (a.is_float() && b.is_fraction())) {
      const double fx = TRY(to_float(a));
      const double fy = TRY(to_float(b));
      // Calls itself once more with two floats, which pass the integer and Fraction branches and
      // end in float_divmod.
      return floor_op(want_quotient, PyValue::from_double(fx), PyValue::from_double(fy));
    }
  }
  if (is_number(a) && is_number(b)) {
    const double x = TRY(to_float(a));
    const double y = TRY(to_float(b));
    const auto qr = TRY(float_divmod(x, y));
    return PyValue::from_double(want_quotient ? qr.first : qr.second);
  }
  return PyError::unsupported_operand(text);
}

}  // namespace

PyResult py_pow(const PyValue& base, const PyValue& exponent) {
  if (base.is_float() && exponent.is_float()) return float_pow(base.float_value(), exponent.float_value());
  // x ** n, the most frequent power: the float path, whose conversion of a small int is exact
  // or correctly rounded as the general conversion is.
  if (base.is_float() && exponent.is_small_int()) {
    // A square that provably equals the library's pow needs none of its special cases.
    if (double square = 0.0; exponent.int_value() == 2 && pymath::square_as_pow_gives(base.float_value(), square))
      return PyValue::from_double(square);
    return float_pow(base.float_value(), static_cast<double>(exponent.int_value()));
  }
  if (base.is_small_integer() && exponent.is_small_integer())
    return small_int_pow(base.small_int(), exponent.small_int());
  // The mask lets either operand claim the operation, and the order of the tests below is the
  // precedence between kinds. The mpf and symbolic helpers may return nothing, and then the later
  // branches get their turn.
  const uint32_t kinds = kind_bit(base) | kind_bit(exponent);
  if (kinds & kind_bit(Kind::Mpf)) {
    if (auto r = mpf_binary_op(base, exponent, "**")) return std::move(*r);
  }
  if (kinds & (kind_bit(Kind::Expr) | kind_bit(Kind::Poly))) {
    if (auto r = sym_binary_op(base, exponent, "**")) return std::move(*r);
  }
  if (kinds & kind_bit(Kind::Complex)) {
    auto x = as_complex(base);
    auto y = as_complex(exponent);
    if (x && y) return py_complex_pow(*x, *y);
  }
  if (kinds & kind_bit(Kind::Fraction)) return fraction_pow(base, exponent);
  if (base.is_integer() && exponent.is_integer()) return big_int_pow(base, exponent);
  if (!is_number(base) || !is_number(exponent)) return PyError::unsupported_operand("**");
  return float_path(base, exponent);
}

PyResult float_pow(double x, double y) {
  // The order of these cases matters: a zero exponent wins over a NaN base, so nan ** 0.0 is 1.0,
  // and a base of 1.0 wins over a NaN exponent.
  if (y == 0.0) return PyValue::from_double(1.0);
  if (std::isnan(x)) return PyValue::from_double(x);
  if (std::isnan(y)) return PyValue::from_double(x == 1.0 ? 1.0 : y);
  if (x == 0.0 && std::isfinite(y) && y < 0.0) return PyError::zero_division();
  // A negative base with a fractional exponent has no real result, so (-8.0) ** 0.5 continues in
  // the complex plane.
  if (x < 0.0 && std::isfinite(y) && !is_whole(y)) return py_complex_pow({x, 0.0}, {y, 0.0});
  const double r = pymath::pow_f64(x, y);
  // An infinity made from finite operands is an overflow, as in 10.0 ** 400.0; one that comes from
  // an infinite operand is a proper result.
  if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) return PyError::overflow();
  return PyValue::from_double(r);
}

PyResult py_complex_pow(Complex a, Complex b) {
  Complex r{1.0, 0.0};
  // Small whole exponents are multiplied out, which keeps simple results exact: 1j ** 2 has a zero
  // imaginary part, where the sine in the polar form would leave about 1e-16.
  if (b.im == 0.0 && is_whole(b.re) && std::fabs(b.re) <= 100.0) {
    const int n = static_cast<int>(b.re);
    unsigned k = static_cast<unsigned>(n < 0 ? -n : n);
    Complex p = a;
    while (k != 0) {
      if (k & 1) r = complex_mul(r, p);
      p = complex_mul(p, p);
      k >>= 1;
    }
    if (n <= 0) r = TRY(complex_div({1.0, 0.0}, r));
  } else if (b.re == 0.0 && b.im == 0.0) {
    r = {1.0, 0.0};
  } else if (a.re == 0.0 && a.im == 0.0) {
    // A zero base is allowed only with a real exponent that isn't negative, such as 0.5.
    if (b.re < 0.0 || b.im != 0.0) return PyError::zero_division();
    r = {0.0, 0.0};
  } else {
    // Polar form: the length is |a| ** b.re, divided by exp(angle * b.im), and the phase is angle
    // * b.re + b.im * log|a|. For 1j ** 0.5 the length is 1 and the phase pi/4, giving about
    // 0.7071+0.7071j.
    const double v = std::hypot(a.re, a.im);
    double len = pymath::pow_f64(v, b.re);
    const double at = std::atan2(a.im, a.re);
    double phase = at * b.re;
    if (b.im != 0.0) {
      len = len / pymath::exp_f64(at * b.im);
      phase = phase + b.im * pymath::log_f64(v);
    }
    r = {len * std::cos(phase), len * std::sin(phase)};
  }
  // Infinite or NaN parts count as overflow only when all four input parts were finite.
  const bool inputs_finite = std::isfinite(a.re) && std::isfinite(a.im) && std::isfinite(b.re) && std::isfinite(b.im);
  if (inputs_finite && !(std::isfinite(r.re) && std::isfinite(r.im))) return PyError::overflow();
  return PyValue::from_complex(r);
}

Result<std::pair<double, double>> float_divmod(double x, double y) {
  if (y == 0.0) return PyError::zero_division();
  double mod = std::fmod(x, y);
  double div = (x - mod) / y;
  if (mod != 0.0) {
    // fmod gives the remainder the sign of x, while Python wants that of y, so one divisor moves
    // from quotient to remainder. For -7.0 and 2.0, fmod gives -1 and div is -3; after the step
    // they are 1 and -4.
    if ((y < 0.0) != (mod < 0.0)) {
      mod += y;
      div -= 1.0;
    }
  } else {
    // A zero remainder also takes the divisor's sign: 4.0 % -2.0 is -0.0.
    mod = std::copysign(0.0, y);
  }
  double q;
  if (div != 0.0) {
    q = std::floor(div);
    // div should be whole already but may carry a rounding error. If it lies just below 3, floor
    // gives 2 and the gap of nearly 1 brings q back to 3.
    if (div - q > 0.5) q += 1.0;
  } else {
    // Gives a zero quotient the sign of the true one, so 0.0 // -2.0 is -0.0.
    q = std::copysign(0.0, x / y);
  }
  return std::pair{q, mod};
}

PyResult py_neg(const PyValue& a) {
  switch (a.kind()) {
    // Negating a bool gives an int: -True is -1 and -False is 0.
    case Kind::Bool: return PyValue::from_int(a.bool_value() ? -1 : 0);
    case Kind::Int: {
      const int64_t i = a.int_value();
      // Negating the smallest int64 in place would overflow; 2^63 has to become a big integer.
      if (i == std::numeric_limits<int64_t>::min()) {
        mpz_class z;
        mpz_set_si(z.get_mpz_t(), i);
        return int_from_bigint(mpz_class(-z));
      }
      return PyValue::from_int(-i);
    }
    // Built through int_from_bigint because the negative of 2^63 fits in 64 bits although 2^63
    // doesn't.
    case Kind::BigInt: return int_from_bigint(mpz_class(-a.bigint()));
    case Kind::Float: return PyValue::from_double(-a.float_value());
    case Kind::Complex: return PyValue::from_complex(-a.complex_value().re, -a.complex_value().im);
    case Kind::Fraction: return make_fraction(mpq_class(-a.fraction()));
    case Kind::Expr: return negate_expr(a);
    case Kind::Poly: return poly_neg(a);
    case Kind::Mpf: {
      const auto& m = a.box_as<MpfBox>();
      // The copy takes the operand's own precision, so the negation rounds nothing away.
      BigFloat x(mpfr_get_prec(m.value));
      mpfr_neg(x.get(), m.value, MPFR_RNDN);
      return make_mpf(x.get());
    }
    default: return PyError::unsupported_operand("unary -");
  }
}

PyResult py_mod_general(const PyValue& a, const PyValue& b) {
  // A float with a float or an int: only the remainder of float_divmod, without the quotient.
  const bool float_int = (a.is_float() && (b.is_float() || b.is_small_int())) || (a.is_small_int() && b.is_float());
  if (float_int) {
    const double x = a.is_float() ? a.float_value() : static_cast<double>(a.int_value());
    const double y = b.is_float() ? b.float_value() : static_cast<double>(b.int_value());
    if (y == 0.0) return PyError::zero_division();
    double mod = std::fmod(x, y);
    // These corrections must stay the same as in float_divmod, or % would disagree with the
    // remainder that belongs to //.
    if (mod != 0.0) {
      if ((y < 0.0) != (mod < 0.0)) mod += y;
    } else {
      mod = std::copysign(0.0, y);
    }
    return PyValue::from_double(mod);
  }
  return floor_op(false, a, b);
}

PyResult py_floordiv_general(const PyValue& a, const PyValue& b) { return floor_op(true, a, b); }

}  // namespace zy::py
