/*
 * Builds and updates dicts and sets kept as insertion-ordered vectors, and finds dict keys by
 * linear scan. Dict input is copied under a reader borrow and then inserted pair by pair through
 * py_setitem, while other input is first expanded by iterate and each item checked for two parts.
 * Set items pass through unique_values before they are boxed. A failed step returns at once
 * through TRY.
 */
#include "py/dictset.h"

#include <string>

#include "py/compare.h"
#include "py/sequence.h"

namespace zy::py {

namespace {

// Inserts every (first, second) of each item; `wrong_length` words the failure.
template <class WrongLength>
PyStatus insert_pairs_of(const PyValue& target, const ValueVec& items, WrongLength wrong_length) {
  for (const PyValue& item : items) {
    ValueVec parts = TRY(iterate(item));
    if (parts.size() != 2) return wrong_length(parts.size());
    TRY(py_setitem(target, parts[0], std::move(parts[1])));
  }
  return Ok{};
}

}  // namespace

PyResult py_dict(const PyValue& source, ValuePairs keyword_pairs) {
  PyValue d = make_dict({});
  if (source.is_dict()) {
    ValuePairs copy;
    {
      ReadBorrow r(source.dict().borrow);
      copy = source.dict().items;
    }
    for (auto& [k, v] : copy) TRY(py_setitem(d, k, std::move(v)));
  } else if (!source.is_absent()) {
    const ValueVec items = TRY(iterate(source));
    TRY(insert_pairs_of(d, items, [](size_t) {
      return PyError::value("dictionary update sequence element has the wrong length");
    }));
  }
  // Keywords go in last and so win: a source of {'a': 1} with a=3 gives 3, and 'a' keeps its
  // place.
  for (auto& [k, v] : keyword_pairs) TRY(py_setitem(d, k, std::move(v)));
  return d;
}

PyStatus dict_update(const PyValue& target, const PyValue& other) {
  if (other.is_list() || other.is_tuple()) {
    const ValueVec items = TRY(iterate(other));
    return insert_pairs_of(target, items, [](size_t n) {
      return PyError::value("dictionary update sequence element has length " + std::to_string(n) +
                            "; 2 is required");
    });
  }
  if (other.is_dict()) {
    // Copy all pairs before inserting, so a dict updated with itself stays unchanged.
    ValuePairs copy;
    {
      // The borrow must end with this block, before the inserts, because target can be this same
      // dict.
      ReadBorrow r(other.dict().borrow);
      copy = other.dict().items;
    }
    for (auto& [k, v] : copy) TRY(py_setitem(target, k, std::move(v)));
    return Ok{};
  }
  return PyError::type("'object' is not a mapping");
}

PyResult py_set(const PyValue& iterable) {
  ValueVec items = TRY(iterate(iterable));
  return make_set_unchecked(unique_values(std::move(items)));
}

ValueVec unique_values(ValueVec items) {
  ValueVec kept;
  kept.reserve(items.size());
  for (PyValue& item : items) {
    bool seen = false;
    // Only kept items are compared, so the first of a group stays: [1, 1.0, True, 2] gives [1, 2].
    // NaN equals nothing, so each NaN is kept.
    for (const PyValue& k : kept) {
      if (values_equal(k, item)) {
        seen = true;
        break;
      }
    }
    if (!seen) kept.push_back(std::move(item));
  }
  return kept;
}

std::optional<size_t> dict_index(const PyValue& dict, const PyValue& key) {
  DictBox& d = dict.dict();
  ReadBorrow r(d.borrow);
  if (key.is_str()) {
    // Str keys are the common case: compared here without the general equality, the
    // same box (an interned key) first.
    for (size_t i = 0; i < d.items.size(); ++i) {
      const PyValue& k = d.items[i].first;
      // A dict can mix kinds of keys, so a stored key that is no str still goes through the
      // general equality.
      if (k.is_str()) {
        if (same_str(k, key)) return i;
      } else if (values_equal(k, key)) {
        return i;
      }
    }
    return std::nullopt;
  }
  for (size_t i = 0; i < d.items.size(); ++i) {
    if (values_equal(d.items[i].first, key)) return i;
  }
  return std::nullopt;
}

std::optional<mpz_class> as_bigint(const PyValue& v) {
  if (!v.is_integer()) return std::nullopt;
  return to_bigint(v);
}

}  // namespace zy::py
