/*
 * Works on a Value that is a rational, a double or beyond. Two exact operands are computed in GMP,
 * as far as the limits in power allow; once an operand is a float the result is a float, and no
 * later step makes it exact again. Each operation tests beyond first, so that state wins even over
 * a division by zero. An empty optional from divide, power or square_root means there is no real
 * value, which is not the same as beyond. Results leave as tokens through number_of, which applies
 * in_range.
 */
#include "ask/forms/exact_value.h"

#include <cmath>
#include <cstdlib>

#include "num/number_text.h"
#include "pyfrac/fraction_text.h"

namespace zy::ask::forms {

// The tests for a denominator of 1 and GMP's own comparisons need the canonical form: 4/2 must be
// held as 2/1 to count as whole. The denominator must not be zero, which GMP treats as a division
// by zero.
Value exact_value(mpq_class q) {
  q.canonicalize();
  return Value{true, std::move(q), 0.0};
}
Value float_value(double d) { return Value{false, mpq_class(0), d}; }
Value beyond_value() { return Value{false, mpq_class(0), 0.0, true}; }

namespace {

// log2 of |q| for q != 0, from the two integers' leading bits: exact enough to compare
// with the exponent range of doubles.
double log2_magnitude(const mpq_class& q) {
  // Each integer is split into a fraction in [0.5, 1) and a power of two, so one too large for a
  // double does not overflow. For 8/1 that is 0.5 * 2^4 over 0.5 * 2^1: 4 - 1, then -1 and +1 from
  // the logs, gives 3.
  long num_exp = 0, den_exp = 0;
  const double num = mpz_get_d_2exp(&num_exp, q.get_num_mpz_t());
  const double den = mpz_get_d_2exp(&den_exp, q.get_den_mpz_t());
  return static_cast<double>(num_exp - den_exp) + std::log2(std::fabs(num)) - std::log2(den);
}

size_t bits_of(const mpq_class& q) {
  return mpz_sizeinbase(q.get_num_mpz_t(), 2) + mpz_sizeinbase(q.get_den_mpz_t(), 2);
}

// Every finite non-zero double has a binary exponent within these, with some room.
constexpr double kLargestLog2 = 1030;
// The smallest double is 2^-1074 and the largest lies just under 2^1024. Results in the margin are
// still computed, and in_range settles them later.
constexpr double kSmallestLog2 = -1080;

}  // namespace

std::optional<Value> decimal_value(std::string_view raw) {
  // The double is parsed first so that "1e999" is turned away before its digits are expanded into
  // a rational. A text this parser refuses still goes on to fraction_from_str.
  const std::optional<double> d = num::parse_float_literal(raw);
  if (d && !number_in_range(raw, *d)) return beyond_value();
  py::Result<mpq_class> q = pyfrac::fraction_from_str(raw);
  if (!q.ok()) return std::nullopt;
  return exact_value(*q);
}

bool in_range(const Value& v) {
  if (v.beyond) return false;
  const double d = v.to_double();
  if (!std::isfinite(d)) return false;
  // A double of zero passes only for an exact zero. A float 0.0 is refused, as nothing in it tells
  // an underflow from a true zero.
  return d != 0.0 || (v.exact && sgn(v.q) == 0);
}

Value add(const Value& a, const Value& b) {
  if (a.beyond || b.beyond) return beyond_value();
  if (a.exact && b.exact) return exact_value(a.q + b.q);
  // A float sum may overflow to infinity here without setting beyond; in_range catches it later.
  return float_value(a.to_double() + b.to_double());
}
Value multiply(const Value& a, const Value& b) {
  if (a.beyond || b.beyond) return beyond_value();
  if (a.exact && b.exact) return exact_value(a.q * b.q);
  return float_value(a.to_double() * b.to_double());
}
std::optional<Value> divide(const Value& a, const Value& b) {
  if (a.beyond || b.beyond) return beyond_value();
  // The zero test must read the field in use: an exact Value has d at 0.0 and a float has q at 0,
  // so the other field would make every divisor look like zero.
  if (b.exact ? sgn(b.q) == 0 : b.d == 0.0) return std::nullopt;
  if (a.exact && b.exact) return exact_value(a.q / b.q);
  return float_value(a.to_double() / b.to_double());
}

constexpr long kLargestExactPower = 400;

std::optional<Value> power(const Value& base, const Value& exponent) {
  if (base.beyond || exponent.beyond) return beyond_value();
  const bool whole = exponent.exact && exponent.q.get_den() == 1;
  // The limit is checked on the big integer, before get_si, which would cut off an exponent too
  // large for a long. 2^500 is over the limit and comes out of std::pow as a float.
  if (base.exact && whole && abs(exponent.q.get_num()) <= kLargestExactPower) {
    const long e = exponent.q.get_num().get_si();
    if (e < 0 && sgn(base.q) == 0) return std::nullopt;
    // Zero bases end here, 0^0 as 1, because log2_magnitude below needs a non-zero base.
    if (e == 0 || sgn(base.q) == 0) return exact_value(mpq_class(e == 0 ? 1 : 0));
    // "(((1e9^400)^400)^400)": the size of the result is known before it is computed.
    const double log2_result = static_cast<double>(e) * log2_magnitude(base.q);
    if (log2_result > kLargestLog2 || log2_result < kSmallestLog2) return beyond_value();
    // The product bounds the bits of the result: at an exponent of 400 a base of up to 81 bits is
    // raised exactly, and a longer one goes to std::pow.
    if (bits_of(base.q) * static_cast<size_t>(std::labs(e)) <= kMostExactBits) {
      mpz_class num, den;
      mpz_pow_ui(num.get_mpz_t(), base.q.get_num_mpz_t(), static_cast<unsigned long>(std::labs(e)));
      mpz_pow_ui(den.get_mpz_t(), base.q.get_den_mpz_t(), static_cast<unsigned long>(std::labs(e)));
      // A negative exponent swaps the two powers: (2/3)^-2 has num 4 and den 9 and gives 9/4. For
      // (-2)^-3 the denominator is -8, and canonicalize moves the sign to the numerator.
      return e >= 0 ? exact_value(mpq_class(num, den)) : exact_value(mpq_class(den, num));
    }
  }
  const double b = base.to_double();
  const double r = std::pow(b, exponent.to_double());
  if (std::isnan(r)) return std::nullopt;  // a root of a negative number: no real value
  // The base is tested as well as the result, since an infinite base can still give an ordinary
  // number: inf^0 is 1.
  if (std::isinf(r) || (r == 0.0 && b != 0.0) || !std::isfinite(b) || (b == 0.0 && base.exact && sgn(base.q) != 0))
    return beyond_value();
  return float_value(r);
}

std::optional<Value> square_root(const Value& v) {
  if (v.beyond) return beyond_value();
  if (v.exact) {
    if (sgn(v.q) < 0) return std::nullopt;
    // A canonical fraction is a rational square just when both its parts are squares, so 9/4 gives
    // exactly 3/2 while 2 goes on to the float root.
    if (mpz_perfect_square_p(v.q.get_num_mpz_t()) && mpz_perfect_square_p(v.q.get_den_mpz_t())) {
      mpz_class num, den;
      mpz_sqrt(num.get_mpz_t(), v.q.get_num_mpz_t());
      mpz_sqrt(den.get_mpz_t(), v.q.get_den_mpz_t());
      return exact_value(mpq_class(num, den));
    }
  }
  const double x = v.to_double();
  if (!(x >= 0.0)) return std::nullopt;
  if (!in_range(v)) return beyond_value();
  return float_value(std::sqrt(x));
}

std::string decimal_text(double d) {
  std::string raw = num::float_repr(d);
  if (!raw.ends_with(".0")) return raw;
  raw.resize(raw.size() - 2);
  // Below 1e15 the digits stay as they are; from there on trailing zeros become the exponent, so
  // 1.5e15 is written "15e14".
  if (std::fabs(d) < 1e15) return raw;
  size_t zeros = 0;
  while (raw.size() > 1 && raw.back() == '0') raw.pop_back(), ++zeros;
  return raw + "e" + std::to_string(zeros);
}

std::optional<Token> number_of(const Value& v, bool spaced) {
  if (!in_range(v)) return std::nullopt;
  const double d = v.to_double();
  Token t = make(TokenKind::Number, v.exact && v.q.get_den() == 1 && std::fabs(d) < 1e15 ? v.q.get_num().get_str()
                                                                                        : decimal_text(d),
                 spaced);
  t.value = d;
  // "1/300": a fraction whose decimal no double writes exactly is kept as written, for the
  // inputs that take a text (intercepts): its reciprocal is 300, never 299.99999999999997.
  if (v.exact && v.q.get_den() != 1) {
    // Reading the text back shows whether it lost anything: 1/4 returns from "0.25" unchanged, but
    // 1/3 does not return from its decimal, so "1/3" is kept in exact.
    const std::optional<Value> written = decimal_value(t.raw);
    if (!written || !written->exact || written->q != v.q) t.exact = v.q.get_str();
  }
  return t;
}

}  // namespace zy::ask::forms
