// The general ordering of runtime values and the builtins that order: min, max, sorted.
#pragma once

#include <span>

#include "py/compare.h"
#include "py/value.h"

namespace zy::py {

// Three-way order used by sorted() and by < and <= for the pairs they do not decide.
Result<Ordering> py_compare(const PyValue& a, const PyValue& b);
// min(...) / max(...): one argument is iterated, several are the candidates themselves.
PyResult py_min_max(std::span<const PyValue> args, bool is_max);
// sorted(iterable, reverse=...): a new list.
PyResult py_sorted(const PyValue& iterable, bool reverse);

}  // namespace zy::py
