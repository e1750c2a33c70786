// + - * / : each operator tries its operand paths in a fixed order and the first that
// takes the pair decides. The float and small-int paths come first and allocate nothing;
// the paths for mpf, Expr and Poly cost one mask test when no such operand is present.
#include "py/arith.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "py/arith_internal.h"
#include "py/compare.h"
#include "pympf/mpf.h"
#include "pysym/bridge.h"

namespace zy::py {

namespace {

enum class Op { Add, Sub, Mul, Div };

constexpr const char* op_text(Op op) {
  switch (op) {
    case Op::Add: return "+";
    case Op::Sub: return "-";
    case Op::Mul: return "*";
    case Op::Div: return "/";
  }
  return "?";
}

// A product of big integers may have at most this many bits.
constexpr size_t kMaxProductBits = size_t(1) << 22;

PyResult small_int_op(Op op, int64_t x, int64_t y) {
  int64_t r;
  bool overflow;
  switch (op) {
    case Op::Add: overflow = __builtin_add_overflow(x, y, &r); break;
    case Op::Sub: overflow = __builtin_sub_overflow(x, y, &r); break;
    default: overflow = __builtin_mul_overflow(x, y, &r); break;
  }
  if (!overflow) [[likely]]
    return PyValue::from_int(r);
  mpz_class z;
  mpz_set_si(z.get_mpz_t(), x);
  mpz_class w;
  mpz_set_si(w.get_mpz_t(), y);
  switch (op) {
    case Op::Add: z += w; break;
    case Op::Sub: z -= w; break;
    default: z *= w; break;
  }
  return int_from_bigint(std::move(z));
}

PyResult big_int_op(Op op, const PyValue& a, const PyValue& b) {
  const mpz_class x = to_bigint(a);
  const mpz_class y = to_bigint(b);
  switch (op) {
    case Op::Add: return int_from_bigint(mpz_class(x + y));
    case Op::Sub: return int_from_bigint(mpz_class(x - y));
    case Op::Mul: {
      if (sgn(x) == 0 || sgn(y) == 0) return PyValue::from_int(0);
      const size_t bits = mpz_sizeinbase(x.get_mpz_t(), 2) + mpz_sizeinbase(y.get_mpz_t(), 2);
      // The product has either `bits` or `bits - 1` bits.
      if (bits - 1 > kMaxProductBits) return PyError::unsupported("an integer beyond 64 bits");
      mpz_class p = x * y;
      if (mpz_sizeinbase(p.get_mpz_t(), 2) > kMaxProductBits) return PyError::unsupported("an integer beyond 64 bits");
      return int_from_bigint(std::move(p));
    }
    case Op::Div: {
      if (sgn(y) == 0) return PyError::zero_division();
      // The exact quotient 0 has no sign, but the rounded one is a zero with the sign of
      // the divisor, as the word path gives it.
      if (sgn(x) == 0) return PyValue::from_double(sgn(y) < 0 ? -0.0 : 0.0);
      const double d = rational_to_double(make_ratio(x, y));
      if (std::isinf(d)) return PyError::overflow();
      return PyValue::from_double(d);
    }
  }
  return PyError::unsupported_operand(op_text(op));
}

PyResult complex_op(Op op, Complex x, Complex y) {
  switch (op) {
    case Op::Add: return PyValue::from_complex(x.re + y.re, x.im + y.im);
    case Op::Sub: return PyValue::from_complex(x.re - y.re, x.im - y.im);
    case Op::Mul: return PyValue::from_complex(complex_mul(x, y));
    case Op::Div: return PyValue::from_complex(TRY(complex_div(x, y)));
  }
  return PyError::unsupported_operand(op_text(op));
}

// x * y in lowest terms by cancelling across first (gcd(x.num, y.den) and gcd(y.num, x.den)),
// which leaves no common factor and needs only word divisions; nothing when a part of the
// product does not fit a word.
std::optional<WordRatio> cancelled_word_product(WordRatio x, WordRatio y) {
  const auto magnitude = [](int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); };
  // Both denominators are positive words, so each gcd is one too (a zero numerator gives
  // the other denominator, and the product 0/1).
  const auto g1 = static_cast<int64_t>(std::gcd(magnitude(x.num), static_cast<uint64_t>(y.den)));
  const auto g2 = static_cast<int64_t>(std::gcd(magnitude(y.num), static_cast<uint64_t>(x.den)));
  WordRatio r;
  if (__builtin_mul_overflow(x.num / g1, y.num / g2, &r.num)) return std::nullopt;
  if (__builtin_mul_overflow(x.den / g2, y.den / g1, &r.den)) return std::nullopt;
  return r;
}

// The exact result of two word ratios, when its parts fit words; nothing sends the pair to
// the arbitrary-precision path (which also reports a zero divisor).
std::optional<PyValue> word_fraction_op(Op op, WordRatio x, WordRatio y) {
  if (op == Op::Mul) {
    if (const auto r = cancelled_word_product(x, y)) return make_word_fraction(*r);
  } else if (op == Op::Div && y.num != 0 && y.num != INT64_MIN) {
    const WordRatio inverse{y.num < 0 ? -y.den : y.den, y.num < 0 ? -y.num : y.num};
    if (const auto r = cancelled_word_product(x, inverse)) return make_word_fraction(*r);
  }
  using i128 = __int128;
  i128 num = 0;
  i128 den = i128(x.den) * y.den;
  switch (op) {
    case Op::Add: num = i128(x.num) * y.den + i128(y.num) * x.den; break;
    case Op::Sub: num = i128(x.num) * y.den - i128(y.num) * x.den; break;
    case Op::Mul: num = i128(x.num) * y.num; break;
    case Op::Div:
      if (y.num == 0) return std::nullopt;
      num = i128(x.num) * y.den;
      den = i128(x.den) * y.num;
      break;
  }
  const std::optional<WordRatio> q = reduced_word_ratio(num, den);
  if (!q) return std::nullopt;
  return make_word_fraction(*q);
}

PyResult fraction_op(Op op, const mpq_class& x, const mpq_class& y) {
  switch (op) {
    case Op::Add: return make_fraction(x + y);
    case Op::Sub: return make_fraction(x - y);
    case Op::Mul: return make_fraction(x * y);
    case Op::Div:
      if (sgn(y) == 0) return PyError::zero_division();
      return make_fraction(x / y);
  }
  return PyError::unsupported_operand(op_text(op));
}

double float_op(Op op, double x, double y) {
  switch (op) {
    case Op::Add: return x + y;
    case Op::Sub: return x - y;
    case Op::Mul: return x * y;
    case Op::Div: return x / y;
  }
  return 0.0;
}

// list/set minus list/set: a set of the left elements absent from the right, in order.
PyValue set_difference(const PyValue& a, const PyValue& b) {
  BorrowFlag& fa = a.is_list() ? a.list().borrow : a.set().borrow;
  BorrowFlag& fb = b.is_list() ? b.list().borrow : b.set().borrow;
  const ValueVec& xs = a.is_list() ? a.list().items : a.set().items;
  const ValueVec& ys = b.is_list() ? b.list().items : b.set().items;
  ReadBorrow ra(fa);
  ReadBorrow rb(fb);
  ValueVec out;
  for (const PyValue& x : xs) {
    bool drop = false;
    for (const PyValue& y : ys) {
      if (values_equal(x, y)) {
        drop = true;
        break;
      }
    }
    if (drop) continue;
    for (const PyValue& o : out) {
      if (values_equal(o, x)) {
        drop = true;
        break;
      }
    }
    if (!drop) out.push_back(x);
  }
  return make_set_unchecked(std::move(out));
}

std::optional<PyResult> repeat(const PyValue& seq, const PyValue& count) {
  if (!count.is_small_int()) return std::nullopt;
  const int64_t n = count.int_value();
  if (seq.is_str()) {
    const std::string& s = seq.str();
    if (n <= 0 || s.empty()) return PyResult(make_str(std::string_view()));
    if (uint64_t(n) > kMaxBuiltSize / s.size()) return PyResult(PyError::overflow());
    std::string out;
    out.reserve(s.size() * size_t(n));
    for (int64_t i = 0; i < n; ++i) out += s;
    return PyResult(make_str(std::move(out)));
  }
  if (seq.is_list()) {
    ReadBorrow r(seq.list().borrow);
    const ValueVec& items = seq.list().items;
    if (n <= 0 || items.empty()) return PyResult(make_list({}));
    if (uint64_t(n) > kMaxBuiltSize / items.size()) return PyResult(PyError::overflow());
    ValueVec out;
    out.reserve(items.size() * size_t(n));
    for (int64_t i = 0; i < n; ++i) extend_with_clones(out, items);
    return PyResult(make_list(std::move(out)));
  }
  return std::nullopt;
}

std::optional<PyResult> sequence_op(Op op, const PyValue& a, const PyValue& b) {
  if (op == Op::Add) {
    if (a.is_str() && b.is_str()) {
      std::string s;
      s.reserve(a.str().size() + b.str().size());
      s += a.str();
      s += b.str();
      return PyResult(make_str(std::move(s)));
    }
    if (a.is_list() && b.is_list()) {
      ValueVec out;
      {
        ReadBorrow r(a.list().borrow);
        out = a.list().items;
      }
      {
        ReadBorrow r(b.list().borrow);
        extend_with_clones(out, b.list().items);
      }
      return PyResult(make_list(std::move(out)));
    }
    if (a.is_tuple() && b.is_tuple()) {
      ValueVec out = a.tuple().items;
      extend_with_clones(out, b.tuple().items);
      return PyResult(make_tuple(std::move(out)));
    }
  } else if (op == Op::Mul) {
    if (auto r = repeat(a, b)) return r;
    if (auto r = repeat(b, a)) return r;
  }
  return std::nullopt;
}

PyResult binary_op(Op op, const PyValue& a, const PyValue& b);

// A float, int or bool as its nearest double.
inline double plain_double(const PyValue& v) {
  if (v.is_float()) return v.float_value();
  return static_cast<double>(v.small_int());
}

// Everything after the two fast paths, in the operator's order of paths.
PyResult binary_op_slow(Op op, const PyValue& a, const PyValue& b) {
  const char* text = op_text(op);
  const uint32_t kinds = kind_bit(a) | kind_bit(b);
  if (kinds & kind_bit(Kind::Mpf)) {
    if (auto r = mpf_binary_op(a, b, text)) return std::move(*r);
  }
  if (kinds & (kind_bit(Kind::Expr) | kind_bit(Kind::Poly))) {
    if (auto r = sym_binary_op(a, b, text)) return std::move(*r);
  }
  if (op == Op::Sub && (a.is_list() || a.is_set()) && (b.is_list() || b.is_set())) return set_difference(a, b);
  if (a.is_small_integer() && b.is_small_integer()) {
    if (op == Op::Div) {
      // Two ints that are exact doubles divide as floats: one rounding, as the exact
      // quotient gets. A larger word would be rounded twice, so it takes the exact route,
      // unless the dividend is 0, whose quotient is a zero with the divisor's sign.
      constexpr int64_t kExact = int64_t(1) << 53;
      const int64_t x = a.small_int();
      const int64_t y = b.small_int();
      if (y == 0) return PyError::zero_division();
      if (x != 0 && (x < -kExact || x > kExact || y < -kExact || y > kExact)) return big_int_op(op, a, b);
      return PyValue::from_double(double(x) / double(y));
    }
    return small_int_op(op, a.small_int(), b.small_int());
  }
  if (a.is_integer() && b.is_integer()) return big_int_op(op, a, b);
  if (kinds & kind_bit(Kind::Complex)) {
    auto x = as_complex(a);
    auto y = as_complex(b);
    if (x && y) return complex_op(op, *x, *y);
  }
  if (kinds & kind_bit(Kind::Fraction)) {
    if (const auto wa = word_ratio(a)) {
      if (const auto wb = word_ratio(b)) {
        if (auto r = word_fraction_op(op, *wa, *wb)) return std::move(*r);
      }
    }
    auto x = as_rational(a);
    auto y = as_rational(b);
    if (x && y) return fraction_op(op, *x, *y);
    if ((a.is_fraction() && b.is_float()) || (a.is_float() && b.is_fraction())) {
      const double fx = TRY(to_float(a));
      const double fy = TRY(to_float(b));
      return binary_op(op, PyValue::from_double(fx), PyValue::from_double(fy));
    }
  }
  if (auto r = sequence_op(op, a, b)) return std::move(*r);
  if (is_number(a) && is_number(b)) {
    if (op == Op::Div) {
      const double y = TRY(to_float(b));
      if (y == 0.0) return PyError::zero_division();
      const double x = TRY(to_float(a));
      return PyValue::from_double(x / y);
    }
    const double x = TRY(to_float(a));
    const double y = TRY(to_float(b));
    return PyValue::from_double(float_op(op, x, y));
  }
  return PyError::unsupported_operand(text);
}

inline PyResult binary_op(Op op, const PyValue& a, const PyValue& b) {
  if (auto t = work_tick(); !t.ok()) [[unlikely]]
    return std::move(t).error();
  if (a.is_float() && b.is_float()) [[likely]] {
    if (op == Op::Div && b.float_value() == 0.0) return PyError::zero_division();
    return PyValue::from_double(float_op(op, a.float_value(), b.float_value()));
  }
  if (op != Op::Div && a.is_small_int() && b.is_small_int()) return small_int_op(op, a.int_value(), b.int_value());
  // A float with an int or bool: the float path, without the general conversion.
  constexpr uint32_t kFloatish = kind_bit(Kind::Float) | kind_bit(Kind::Int) | kind_bit(Kind::Bool);
  const uint32_t kinds = kind_bit(a) | kind_bit(b);
  if ((kinds & ~kFloatish) == 0 && (kinds & kind_bit(Kind::Float)) != 0) {
    const double y = plain_double(b);
    if (op == Op::Div && y == 0.0) return PyError::zero_division();
    return PyValue::from_double(float_op(op, plain_double(a), y));
  }
  return binary_op_slow(op, a, b);
}

}  // namespace

Complex complex_mul(Complex x, Complex y) {
  return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}

Result<Complex> complex_div(Complex a, Complex b) {
  const double abs_re = std::fabs(b.re);
  const double abs_im = std::fabs(b.im);
  if (abs_re >= abs_im) {
    if (b.re == 0.0) return PyError::zero_division();
    const double r = b.im / b.re;
    const double d = b.re + b.im * r;
    return Complex{(a.re + a.im * r) / d, (a.im - a.re * r) / d};
  }
  if (abs_im >= abs_re) {
    const double r = b.re / b.im;
    const double d = b.re * r + b.im;
    return Complex{(a.re * r + a.im) / d, (a.im * r - a.re) / d};
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return Complex{nan, nan};
}

PyResult py_add_general(const PyValue& a, const PyValue& b) { return binary_op(Op::Add, a, b); }
PyResult py_sub_general(const PyValue& a, const PyValue& b) { return binary_op(Op::Sub, a, b); }
PyResult py_mul_general(const PyValue& a, const PyValue& b) { return binary_op(Op::Mul, a, b); }
PyResult py_truediv_general(const PyValue& a, const PyValue& b) { return binary_op(Op::Div, a, b); }

}  // namespace zy::py
