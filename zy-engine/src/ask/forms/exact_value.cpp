#include "ask/forms/exact_value.h"

#include <cmath>
#include <cstdlib>

#include "num/number_text.h"
#include "pyfrac/fraction_text.h"

namespace zy::ask::forms {

Value exact_value(mpq_class q) {
  q.canonicalize();
  return Value{true, std::move(q), 0.0};
}
Value float_value(double d) { return Value{false, mpq_class(0), d}; }

std::optional<Value> decimal_value(std::string_view raw) {
  py::Result<mpq_class> q = pyfrac::fraction_from_str(raw);
  if (!q.ok()) return std::nullopt;
  return exact_value(*q);
}

Value add(const Value& a, const Value& b) {
  if (a.exact && b.exact) return exact_value(a.q + b.q);
  return float_value(a.to_double() + b.to_double());
}
Value multiply(const Value& a, const Value& b) {
  if (a.exact && b.exact) return exact_value(a.q * b.q);
  return float_value(a.to_double() * b.to_double());
}
std::optional<Value> divide(const Value& a, const Value& b) {
  if (b.exact ? sgn(b.q) == 0 : b.d == 0.0) return std::nullopt;
  if (a.exact && b.exact) return exact_value(a.q / b.q);
  return float_value(a.to_double() / b.to_double());
}

constexpr long kLargestExactPower = 400;

std::optional<Value> power(const Value& base, const Value& exponent) {
  const bool whole = exponent.exact && exponent.q.get_den() == 1;
  if (base.exact && whole && abs(exponent.q.get_num()) <= kLargestExactPower) {
    const long e = exponent.q.get_num().get_si();
    if (e < 0 && sgn(base.q) == 0) return std::nullopt;
    mpz_class num, den;
    mpz_pow_ui(num.get_mpz_t(), base.q.get_num_mpz_t(), static_cast<unsigned long>(std::labs(e)));
    mpz_pow_ui(den.get_mpz_t(), base.q.get_den_mpz_t(), static_cast<unsigned long>(std::labs(e)));
    return e >= 0 ? exact_value(mpq_class(num, den)) : exact_value(mpq_class(den, num));
  }
  const double r = std::pow(base.to_double(), exponent.to_double());
  if (!std::isfinite(r)) return std::nullopt;
  return float_value(r);
}

std::optional<Value> square_root(const Value& v) {
  if (v.exact) {
    if (sgn(v.q) < 0) return std::nullopt;
    if (mpz_perfect_square_p(v.q.get_num_mpz_t()) && mpz_perfect_square_p(v.q.get_den_mpz_t())) {
      mpz_class num, den;
      mpz_sqrt(num.get_mpz_t(), v.q.get_num_mpz_t());
      mpz_sqrt(den.get_mpz_t(), v.q.get_den_mpz_t());
      return exact_value(mpq_class(num, den));
    }
  }
  const double x = v.to_double();
  if (!(x >= 0.0)) return std::nullopt;
  return float_value(std::sqrt(x));
}

std::string decimal_text(double d) {
  std::string raw = num::float_repr(d);
  if (!raw.ends_with(".0")) return raw;
  raw.resize(raw.size() - 2);
  if (std::fabs(d) < 1e15) return raw;
  size_t zeros = 0;
  while (raw.size() > 1 && raw.back() == '0') raw.pop_back(), ++zeros;
  return raw + "e" + std::to_string(zeros);
}

std::optional<Token> number_of(const Value& v, bool spaced) {
  const double d = v.to_double();
  if (!std::isfinite(d)) return std::nullopt;
  Token t = make(TokenKind::Number, v.exact && v.q.get_den() == 1 && std::fabs(d) < 1e15 ? v.q.get_num().get_str()
                                                                                        : decimal_text(d),
                 spaced);
  t.value = d;
  return t;
}

}  // namespace zy::ask::forms
