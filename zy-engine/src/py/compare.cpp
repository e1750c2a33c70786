/*
 * Decides equality, order, identity and membership for the pairs of values that the inline paths
 * do not settle. Equality switches on the left operand's kind, recurses through values_equal for
 * container items, and passes mixed pairs down a chain of conversions in which the first fitting
 * one decides. The order operators charge a work step, try the cheap and special pairs, and leave
 * the rest to py_compare. Lists, sets and dicts are held under a read borrow while their items are
 * walked.
 */
#include "py/compare.h"

#include <mpfr.h>

#include <cmath>
#include <string_view>

#include "py/arith_internal.h"
#include "py/ordering.h"
#include "pympf/mpf.h"
#include "pysym/bridge.h"

namespace zy::py {

namespace {

bool sequences_equal(const ValueVec& xs, const ValueVec& ys) {
  if (xs.size() != ys.size()) return false;
  for (size_t i = 0; i < xs.size(); ++i)
    if (!values_equal(xs[i], ys[i])) return false;
  return true;
}

bool contains_equal(const ValueVec& items, const PyValue& x) {
  for (const PyValue& y : items)
    if (values_equal(x, y)) return true;
  return false;
}

bool dicts_equal(const PyValue& a, const PyValue& b) {
  ReadBorrow ra(a.dict().borrow);
  ReadBorrow rb(b.dict().borrow);
  const ValuePairs& xs = a.dict().items;
  const ValuePairs& ys = b.dict().items;
  // With equal sizes and distinct keys on each side, finding every pair of xs in ys is enough, and
  // the reverse search can be left out. The order of the pairs plays no part.
  if (xs.size() != ys.size()) return false;
  for (const auto& [k, v] : xs) {
    bool found = false;
    for (const auto& [k2, v2] : ys) {
      if (values_equal(k, k2) && values_equal(v, v2)) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

bool is_float_or_small_or_big_int(const PyValue& v) {
  return v.is_integer() || v.is_float();
}

// GMP and MPFR promise just the sign of a comparison, not the values -1 and 1, so the sign is what
// gets tested.
Ordering order_of(int c) { return c < 0 ? Ordering::Less : (c > 0 ? Ordering::Greater : Ordering::Equal); }

// Fractions are kept in lowest terms with a positive denominator, so two are equal exactly
// when their parts are, and one equals an int only over the denominator 1.
bool fractions_equal(const mpq_class& x, const mpq_class& y) { return mpq_equal(x.get_mpq_t(), y.get_mpq_t()) != 0; }
bool fraction_equals_word(const mpq_class& x, int64_t n) {
  return mpz_cmp_ui(x.get_den_mpz_t(), 1) == 0 && mpz_cmp_si(x.get_num_mpz_t(), n) == 0;
}

// Everything after the kinds that compare only with their own kind.
bool values_equal_mixed(const PyValue& a, const PyValue& b) {
  // Only b needs the test: an mpf on the left was already answered by the switch in
  // values_equal_general.
  if (b.is_mpf()) return compare_as_mpf(a, b) == Ordering::Equal;
  if (a.is_poly() || b.is_poly()) return false;
  if (a.is_expr() || b.is_expr()) {
    auto x = try_as_expr(a);
    if (!x) return false;
    auto y = try_as_expr(b);
    if (!y) return false;
    return expr_equal(*x, *y);
  }
  if (a.is_dict() && b.is_dict()) return dicts_equal(a, b);
  if (a.is_complex() || b.is_complex()) {
    auto x = as_complex(a);
    auto y = as_complex(b);
    if (x && y) return x->re == y->re && x->im == y->im;
  }
  // This must come before the double comparison below: 2^64 + 1 and 2.0^64 differ as exact
  // rationals, but rounding the integer to a double would make them equal.
  if (a.is_big_int() || b.is_big_int() || a.is_fraction() || b.is_fraction()) {
    auto r = compare_exact(a, b);
    // An unordered pair gives an empty optional, which does not equal Ordering::Equal, so a NaN
    // ends up unequal here just as a failed comparison does.
    return r.ok() && *r == Ordering::Equal;
  }
  if (is_number(a) && is_float_or_small_or_big_int(b)) {
    // Two small ints compare as words; beside a float they go through doubles, so 2^53 + 1 equals
    // 2.0^53.
    if (a.is_small_integer() && b.is_small_integer()) return a.small_int() == b.small_int();
    auto x = to_float(a);
    auto y = to_float(b);
    if (!x.ok() || !y.ok()) return false;  // a failed conversion counts as NaN
    return *x == *y;
  }
  return false;
}

PyError set_order_error(const char* op) { return PyError::unsupported_operand(op); }

// Returns nothing for two different reasons. A float without a ratio, such as NaN, leaves
// other_kind alone, while a value that is no rational sets it. The flag is not reset here, so one
// flag can serve two calls.
std::optional<mpq_class> exact_value(const PyValue& v, bool& other_kind) {
  if (v.is_float()) {
    auto q = float_to_ratio(v.float_value());
    if (!q.ok()) return std::nullopt;
    return std::move(q).value();
  }
  auto q = as_rational(v);
  if (!q) other_kind = true;
  return q;
}

}  // namespace

bool values_equal_general(const PyValue& a, const PyValue& b) {
  if (a.is_float() && b.is_float()) return a.float_value() == b.float_value();
  if (a.is_small_integer() && b.is_small_integer()) return a.small_int() == b.small_int();
  switch (a.kind()) {
    case Kind::None: return b.is_none();
    // The same box settles it at once for strs, which equal themselves. Lists, tuples and sets get
    // no such shortcut, because one that holds a NaN is unequal even to itself.
    case Kind::Str: return b.is_str() && (a.box() == b.box() || a.str() == b.str());
    case Kind::List: {
      if (!b.is_list()) return false;
      ReadBorrow ra(a.list().borrow);
      ReadBorrow rb(b.list().borrow);
      return sequences_equal(a.list().items, b.list().items);
    }
    case Kind::Tuple: return b.is_tuple() && sequences_equal(a.tuple().items, b.tuple().items);
    case Kind::Set: {
      if (!b.is_set()) return false;
      ReadBorrow ra(a.set().borrow);
      ReadBorrow rb(b.set().borrow);
      const ValueVec& xs = a.set().items;
      const ValueVec& ys = b.set().items;
      if (xs.size() != ys.size()) return false;
      for (const PyValue& x : xs)
        if (!contains_equal(ys, x)) return false;
      return true;
    }
    case Kind::Poly: return b.is_poly() && poly_equal(a, b);
    case Kind::Mpf: return compare_as_mpf(a, b) == Ordering::Equal;
    case Kind::Fraction:
      if (b.is_fraction()) return fractions_equal(a.fraction(), b.fraction());
      if (b.is_small_integer()) return fraction_equals_word(a.fraction(), b.small_int());
      return values_equal_mixed(a, b);
    case Kind::Bool:
    case Kind::Int:
      if (b.is_fraction()) return fraction_equals_word(b.fraction(), a.small_int());
      return values_equal_mixed(a, b);
    default: return values_equal_mixed(a, b);
  }
}

Result<std::optional<Ordering>> compare_exact(const PyValue& a, const PyValue& b) {
  // Infinities have no ratio and are settled first. The answer looks at one operand alone, which
  // relies on the other being finite, as a big int or Fraction is.
  if (b.is_float() && std::isinf(b.float_value()))
    return std::optional(b.float_value() > 0 ? Ordering::Less : Ordering::Greater);
  if (a.is_float() && std::isinf(a.float_value()))
    return std::optional(a.float_value() > 0 ? Ordering::Greater : Ordering::Less);
  if (const auto wa = word_ratio(a)) {
    if (const auto wb = word_ratio(b)) {
      // Cross-multiplies: 1/3 against 1/2 compares 1 * 2 with 1 * 3 and gives Less. The cast comes
      // before the multiplication, so the product of two words is formed in 128 bits and cannot
      // overflow.
      const __int128 l = static_cast<__int128>(wa->num) * wb->den;
      const __int128 r = static_cast<__int128>(wb->num) * wa->den;
      return std::optional(l < r ? Ordering::Less : (l > r ? Ordering::Greater : Ordering::Equal));
    }
  }
  bool other_kind = false;
  auto x = exact_value(a, other_kind);
  auto y = exact_value(b, other_kind);
  // Tested before the empty values, so a NaN beside a str is an error and not merely unordered.
  if (other_kind) return PyError::unsupported_operand("<");
  if (!x || !y) return std::optional<Ordering>();
  return std::optional(order_of(cmp(*x, *y)));
}

std::optional<Ordering> compare_as_mpf(const PyValue& a, const PyValue& b) {
  auto x = to_bigfloat(a);
  if (!x) return std::nullopt;
  auto y = to_bigfloat(b);
  if (!y) return std::nullopt;
  // mpfr_cmp returns 0 when an operand is NaN, so without this test a NaN would come out as Equal.
  if (mpfr_nan_p(x->get()) || mpfr_nan_p(y->get())) return std::nullopt;
  return order_of(mpfr_cmp(x->get(), y->get()));
}

bool set_is_subset(const PyValue& a, const PyValue& b) {
  ReadBorrow ra(a.set().borrow);
  ReadBorrow rb(b.set().borrow);
  for (const PyValue& x : a.set().items)
    if (!contains_equal(b.set().items, x)) return false;
  return true;
}

Result<bool> py_lt_general(const PyValue& a, const PyValue& b) {
  // The step is charged before the operands are looked at, so at the limit even a pair that has no
  // order reports the limit.
  if (auto t = work_tick(); !t.ok()) [[unlikely]]
    return std::move(t).error();
  if (a.is_float() && b.is_float()) return a.float_value() < b.float_value();
  if (a.is_small_integer() && b.is_small_integer()) return a.small_int() < b.small_int();
  if (a.is_set() || b.is_set()) {
    if (!(a.is_set() && b.is_set())) return set_order_error("<");
    // A proper subset: {1} < {1, 2} holds, but {1, 2} < {1, 2} fails on the second half.
    return set_is_subset(a, b) && !set_is_subset(b, a);
  }
  if (a.is_mpf() || b.is_mpf()) return compare_as_mpf(a, b) == Ordering::Less;
  if ((a.is_small_integer() && b.is_float()) || (a.is_float() && b.is_small_integer())) {
    const double x = TRY(to_float(a));
    const double y = TRY(to_float(b));
    return x < y;
  }
  return TRY(py_compare(a, b)) == Ordering::Less;
}

Result<bool> py_le_general(const PyValue& a, const PyValue& b) {
  if (auto t = work_tick(); !t.ok()) [[unlikely]]
    return std::move(t).error();
  if (a.is_float() && b.is_float()) return a.float_value() <= b.float_value();
  if (a.is_small_integer() && b.is_small_integer()) return a.small_int() <= b.small_int();
  if (a.is_set() || b.is_set()) {
    if (!(a.is_set() && b.is_set())) return set_order_error("<=");
    return set_is_subset(a, b);
  }
  // The plain <= on doubles makes a NaN give false. Big ints are kept out, as they may not fit a
  // double, and go to py_compare.
  if (is_number(a) && is_number(b) && !a.is_big_int() && !b.is_big_int() &&
      (a.is_float() || a.is_mpf() || b.is_float() || b.is_mpf())) {
    // An mpf is compared through its float value here.
    const double x = TRY(to_float(a));
    const double y = TRY(to_float(b));
    return x <= y;
  }
  return TRY(py_compare(a, b)) != Ordering::Greater;
}

bool py_is(const PyValue& a, const PyValue& b) {
  switch (a.kind()) {
    case Kind::None: return b.is_none();
    case Kind::Bool: return b.is_bool() && a.bool_value() == b.bool_value();
    case Kind::Int:
      // Ints count as identical only from -5 to 256, the range CPython shares: 256 is 256 holds,
      // 257 is 257 does not. The values are already equal here, so testing a's range covers b.
      return b.is_small_int() && a.int_value() == b.int_value() && a.int_value() >= -5 && a.int_value() <= 256;
    case Kind::Str:
    case Kind::List:
    case Kind::Tuple:
    case Kind::Dict:
    case Kind::Set: return a.kind() == b.kind() && a.box() == b.box();
    default: return false;
  }
}

Result<bool> py_contains(const PyValue& container, const PyValue& item) {
  if (container.is_str()) {
    if (!item.is_str()) return PyError::type("a str is required");
    return std::string_view(container.str()).find(item.str()) != std::string_view::npos;
  }
  if (container.is_dict()) {
    ReadBorrow r(container.dict().borrow);
    for (const auto& kv : container.dict().items)
      if (values_equal(kv.first, item)) return true;
    return false;
  }
  // == reads and never changes, so a list's or tuple's items are read where they stand.
  return with_items(container, [&item](std::span<const PyValue> items) -> Result<bool> {
    for (const PyValue& x : items)
      if (values_equal(x, item)) return true;
    return false;
  });
}

}  // namespace zy::py
