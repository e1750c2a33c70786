/*
 * Decides which of two runtime values comes first and builds min, max and sorted on that decision.
 * py_compare picks a route by kind: small integers directly, then mpf, expressions, big integers
 * and fractions, and last strings, sequences and floats. Sequences call back into it for their
 * first unequal pair, so nesting works to any depth. A comparison that fails becomes the result of
 * the builtin that asked for it.
 */
#include "py/ordering.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "py/arith_internal.h"
#include "pympf/mpf.h"

namespace zy::py {

namespace {

Ordering order_of(int c) { return c < 0 ? Ordering::Less : (c > 0 ? Ordering::Greater : Ordering::Equal); }

bool is_plain_number(const PyValue& v) { return v.is_small_integer() || v.is_float(); }

// Items found equal are skipped without being ordered, so equal items that have no order cause no
// error. With [1, 2] and [1, 2, 0] the common part is equal and the shorter list is Less.
Result<Ordering> compare_sequences(const PyValue& a, const PyValue& b) {
  const ValueVec xs = TRY(iterate(a));
  const ValueVec ys = TRY(iterate(b));
  const size_t n = std::min(xs.size(), ys.size());
  for (size_t i = 0; i < n; ++i) {
    if (!values_equal(xs[i], ys[i])) return py_compare(xs[i], ys[i]);
  }
  return order_of(xs.size() < ys.size() ? -1 : (xs.size() > ys.size() ? 1 : 0));
}

Result<Ordering> compare_as_floats(const PyValue& a, const PyValue& b) {
  const double x = TRY(to_float(a));
  const double y = TRY(to_float(b));
  // Without this test both comparisons below would be false and a NaN would come out Equal to
  // everything.
  if (std::isnan(x) || std::isnan(y)) return PyError::unsupported("nan");
  return order_of(x < y ? -1 : (x > y ? 1 : 0));
}

}  // namespace

Result<Ordering> py_compare(const PyValue& a, const PyValue& b) {
  if (a.is_small_integer() && b.is_small_integer()) {
    const int64_t x = a.small_int();
    const int64_t y = b.small_int();
    return order_of(x < y ? -1 : (x > y ? 1 : 0));
  }
  if (a.is_mpf() || b.is_mpf()) {
    auto o = compare_as_mpf(a, b);
    if (!o) return PyError::unsupported("nan or not a number");
    return *o;
  }
  if (a.is_expr() || b.is_expr()) return compare_as_floats(a, b);
  // Kept away from compare_as_floats, where 2^70 and 2^70 + 1 would round to one double and come
  // out Equal.
  if (a.is_big_int() || b.is_big_int() || a.is_fraction() || b.is_fraction()) {
    auto o = TRY(compare_exact(a, b));
    if (!o) return PyError::unsupported("nan");
    return *o;
  }
  if (!(is_plain_number(a) && is_plain_number(b))) {
    if (a.is_str() && b.is_str()) return order_of(a.str().compare(b.str()));
    if ((a.is_list() && b.is_list()) || (a.is_tuple() && b.is_tuple())) return compare_sequences(a, b);
    return PyError::type("'<' not supported");
  }
  return compare_as_floats(a, b);
}

PyResult py_min_max(std::span<const PyValue> args, bool is_max) {
  const auto best_of = [is_max](std::span<const PyValue> candidates) -> PyResult {
    if (candidates.empty()) return PyError::value("min() arg is an empty sequence");
    size_t best = 0;
    for (size_t i = 1; i < candidates.size(); ++i) {
      const bool better =
          is_max ? TRY(py_lt(candidates[best], candidates[i])) : TRY(py_lt(candidates[i], candidates[best]));
      // Only a strictly better candidate replaces the best, so the earliest of equal ones is
      // returned.
      if (better) best = i;
    }
    return candidates[best];
  };
  if (args.size() == 1) return with_items(args[0], best_of);
  return best_of(args);
}

PyResult py_sorted(const PyValue& iterable, bool reverse) {
  ValueVec items = TRY(iterate(iterable));
  std::optional<PyError> failure;
  // The comparator can only answer true or false, so an error is put aside in failure and the sort
  // runs on; its order is then discarded.
  std::stable_sort(items.begin(), items.end(), [&failure](const PyValue& x, const PyValue& y) {
    auto o = py_compare(x, y);
    if (!o.ok()) {
      failure = std::move(o).error();
      return false;
    }
    return *o == Ordering::Less;
  });
  if (failure) return std::move(*failure);
  if (reverse) std::reverse(items.begin(), items.end());
  return make_list(std::move(items));
}

}  // namespace zy::py
