// dict(), set() and the dict update that the generated procedures call directly.
// dicts and sets are insertion-ordered vectors told apart with values_equal, so every
// insertion is a linear scan and 1, 1.0 and True are one key.
#pragma once

#include <gmpxx.h>

#include <optional>

#include "py/value.h"

namespace zy::py {

// dict(source, **pairs); an absent source (PyValue::absent()) is dict() with no argument.
PyResult py_dict(const PyValue& source, ValuePairs keyword_pairs = {});
// target.update(other) in place; pairs inserted before a failure stay.
PyStatus dict_update(const PyValue& target, const PyValue& other);
PyResult py_set(const PyValue& iterable);
// The first value of each group of equal values, in order.
ValueVec unique_values(ValueVec items);
// The exact value of a bool, int or int beyond 64 bits.
std::optional<mpz_class> as_bigint(const PyValue& v);

}  // namespace zy::py

namespace zy::py {

// Position of the pair whose stored key equals key (stored key on the left), read under
// a reader borrow of the dict.
std::optional<size_t> dict_index(const PyValue& dict, const PyValue& key);

}  // namespace zy::py
