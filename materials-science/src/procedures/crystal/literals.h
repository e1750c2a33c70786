// Literals of the procedure formulas as runtime values. The kind follows the C++ literal:
// lit(2) is the int 2 and lit(2.0) the float 2.0, which Python keeps apart in its results.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "py/value.h"

namespace ms {

inline zy::py::PyValue lit(int n) { return zy::py::PyValue::from_int(n); }
inline zy::py::PyValue lit(int64_t n) { return zy::py::PyValue::from_int(n); }
inline zy::py::PyValue lit(double x) { return zy::py::PyValue::from_double(x); }
inline zy::py::PyValue lit(const char* text) { return zy::py::make_str(text); }

// An output dict, keys in the order given.
inline zy::py::PyValue outputs(std::initializer_list<std::pair<const char*, zy::py::PyValue>> pairs) {
  zy::py::ValuePairs items;
  items.reserve(pairs.size());
  for (const auto& [key, value] : pairs) items.emplace_back(zy::py::make_str(key), value);
  return zy::py::make_dict(std::move(items));
}

// The values of a tuple unpacked into exactly n names, as `x, y = t` does.
zy::py::Result<zy::py::ValueVec> unpack(const zy::py::PyValue& value, size_t n);

}  // namespace ms
