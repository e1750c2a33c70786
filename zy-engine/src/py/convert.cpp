/*
 * Converts runtime values to ints, floats, magnitudes and Fractions by switching on the value's
 * kind and passing the harder kinds to small helpers. Failures come back as a PyError inside the
 * PyResult, and TRY hands on the errors of nested conversions. Floats, mpf values and expressions
 * without an exact rational all meet in int_of_float, which turns away NaN and infinity before
 * float_to_int picks between a word and a GMP integer. Fraction work tries signed 64-bit words
 * first and falls back to GMP rationals when a part does not fit.
 */
#include "py/convert.h"

#include <mpfr.h>

#include <cmath>
#include <string>
#include <variant>

#include "num/number_text.h"
#include "py/arith_internal.h"
#include "py/repr.h"
#include "py/text_trim.h"
#include "pyfrac/fraction_text.h"
#include "pymath/vector_norm.h"
#include "pympf/mpf_box.h"
#include "pysym/shape.h"

namespace zy::py {

namespace {

// NaN and the infinities must go first, because float_to_int needs a finite integral value.
// Truncation drops the fraction toward zero, so -2.9 gives -2.
PyResult int_of_float(double x) {
  if (std::isnan(x)) return PyError::value("cannot convert float NaN to integer");
  if (std::isinf(x)) return PyError::overflow();
  return float_to_int(std::trunc(x));
}

// The quotient is cut toward zero, so -7/2 gives -3 where a floor division would give -4.
PyValue int_of_ratio(const mpq_class& q) {
  mpz_class z;
  mpz_tdiv_q(z.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  return int_from_bigint(std::move(z));
}

// Takes a text whose sign is already removed: ASCII digits, with single underscores allowed
// between two digits. "1_000" passes; "_1", "1_", "1__0" and the empty text fail.
bool valid_int_body(std::string_view body) {
  if (body.empty() || body.front() == '_' || body.back() == '_') return false;
  char prev = 0;
  for (char c : body) {
    if (c == '_') {
      if (prev == '_') return false;
    } else if (c < '0' || c > '9') {
      return false;
    }
    prev = c;
  }
  return true;
}

PyResult int_of_text(const std::string& text) {
  const std::string_view t = trim_white_space(text);
  std::string_view body = t;
  const bool negative = !t.empty() && t.front() == '-';
  // Only one sign is removed. "+-1" leaves "-1", which valid_int_body then rejects, and a lone "+"
  // leaves an empty body.
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) body.remove_prefix(1);
  if (!valid_int_body(body)) return PyError::value("invalid literal for int() with base 10: " + repr_str(text));
  std::string digits;
  digits.reserve(body.size());
  for (char c : body)
    if (c != '_') digits.push_back(c);
  // The limit counts digits without sign and underscores, but with leading zeros. It is tested
  // before the parse, whose cost grows faster than the length.
  if (digits.size() > kMaxIntDigits) return int_digits_limit_error(digits.size());
  mpz_class z;
  // The digits were validated and are not empty, so the parse cannot fail and its status is not
  // needed.
  mpz_set_str(z.get_mpz_t(), digits.c_str(), 10);
  if (negative) z = -z;
  return int_from_bigint(std::move(z));
}

PyResult abs_of_complex(Complex c) {
  // An infinite part decides the magnitude even when the other part is NaN.
  if ((std::isnan(c.re) && std::isinf(c.im)) || (std::isinf(c.re) && std::isnan(c.im)))
    return PyValue::from_double(HUGE_VAL);
  double parts[2] = {std::fabs(c.re), std::fabs(c.im)};
  const bool found_nan = std::isnan(parts[0]) || std::isnan(parts[1]);
  // fmax ignores a NaN, and an infinite part must win over a NaN one.
  const double max = std::fmax(parts[0], parts[1]);
  const double r = pymath::vector_norm(parts, 2, max, found_nan);
  // An infinite norm is an overflow only if both parts were finite, as with 1.5e308 and 1.5e308.
  // An infinite part gives infinity as a proper result.
  if (std::isinf(r) && std::isfinite(c.re) && std::isfinite(c.im)) return PyError::overflow();
  return PyValue::from_double(r);
}

PyValue abs_of_mpf(const PyValue& v) {
  const auto& src = v.box_as<MpfBox>();
  // The new box has the precision of the source, so taking the absolute value is exact and the
  // rounding mode changes nothing.
  auto* box = new MpfBox(mpfr_get_prec(src.value));
  mpfr_abs(box->value, src.value, MPFR_RNDN);
  return PyValue::adopt(Kind::Mpf, box);
}

}  // namespace

PyResult float_to_int(double x) {
  // The bound lies a little below 2^63 (about 9.223e18), which keeps the cast defined. Larger
  // values take the GMP path even if they still fit a word, as 9.21e18 does.
  if (std::fabs(x) < 9.2e18) return PyValue::from_int(static_cast<int64_t>(x));
  mpz_class z;
  mpz_set_d(z.get_mpz_t(), x);  // exact: x is integral
  return int_from_bigint(std::move(z));
}

PyResult py_int_general(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool: return PyValue::from_int(v.bool_value() ? 1 : 0);
    case Kind::Int:
    case Kind::BigInt: return v;
    case Kind::Float: return int_of_float(v.float_value());
    case Kind::Fraction:
      // Division of words truncates toward zero, as int() does.
      if (const auto q = word_ratio(v)) return PyValue::from_int(q->num / q->den);
      return int_of_ratio(v.fraction());
    case Kind::Str: return int_of_text(v.str());
    case Kind::Expr: {
      // An exact rational is truncated directly, so no rounding to a double can push the value
      // across an integer first.
      if (auto q = expr_rational(v)) return int_of_ratio(*q);
      return int_of_float(TRY(to_float(v)));
    }
    case Kind::Mpf: return int_of_float(TRY(to_float(v)));
    default: return PyError::unsupported_operand("int");
  }
}

PyResult py_float(const PyValue& v) {
  if (v.is_str()) {
    if (auto d = num::parse_float_literal(v.str())) return PyValue::from_double(*d);
    return PyError::value("could not convert string to float: " + repr_str(v.str()));
  }
  return PyValue::from_double(TRY(to_float(v)));
}

PyResult py_abs_general(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool: return PyValue::from_int(v.bool_value() ? 1 : 0);
    case Kind::Int: {
      const int64_t i = v.int_value();
      // The magnitude 2^63 does not fit int64_t, and negating the word would be signed overflow,
      // so it is negated as a GMP integer.
      if (i == INT64_MIN) return int_from_bigint(-to_bigint(v));
      return PyValue::from_int(i < 0 ? -i : i);
    }
    case Kind::BigInt: return int_from_bigint(mpz_class(abs(v.bigint())));
    case Kind::Float: return PyValue::from_double(std::fabs(v.float_value()));
    case Kind::Complex: return abs_of_complex(v.complex_value());
    case Kind::Fraction: return make_fraction(mpq_class(abs(v.fraction())));
    case Kind::Mpf: return abs_of_mpf(v);
    default: return PyError::unsupported_operand("abs");
  }
}

PyResult py_fraction(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Float: return make_fraction(TRY(float_to_ratio(v.float_value())));
    case Kind::Str: {
      pyfrac::FractionReading r = TRY(pyfrac::read_fraction(v.str()));
      if (const auto* w = std::get_if<pyfrac::WordReading>(&r)) {
        // Parts that fit signed words make the Fraction without a rational in between.
        constexpr uint64_t kMax = static_cast<uint64_t>(INT64_MAX);
        // Both parts are unsigned magnitudes. With num at most INT64_MAX, negating it cannot
        // overflow; a numerator of -2^63 therefore goes through the rational below.
        if (w->num <= kMax && w->den <= kMax) {
          const auto num = static_cast<int64_t>(w->num);
          return make_word_fraction(WordRatio{w->negative ? -num : num, static_cast<int64_t>(w->den)});
        }
        return make_fraction(pyfrac::rational_of(*w));
      }
      return make_fraction(std::move(std::get<mpq_class>(r)));
    }
    case Kind::Bool:
    case Kind::Int: return make_word_fraction(WordRatio{v.small_int(), 1});
    case Kind::BigInt:
    case Kind::Fraction: return make_fraction(*as_rational(v));
    default: return PyError::type("argument should be a string or a Rational instance");
  }
}

PyResult py_denominator(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool:
    case Kind::Int:
    case Kind::BigInt: return PyValue::from_int(1);
    case Kind::Fraction: return int_from_bigint(v.fraction().get_den());
    default: return PyError::type("object has no attribute 'denominator'");
  }
}

}  // namespace zy::py
