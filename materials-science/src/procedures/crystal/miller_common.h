// What the Miller-index and Miller-Bravais capabilities share: the unpacking of an index
// group and its text.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "py/value.h"

namespace ms {

using zy::py::PyError;
using zy::py::PyResult;
using zy::py::PyValue;
using zy::py::Result;
using zy::py::ValueVec;
using zy::py::iterate;

// inf, the residual of a result that fails an exact check.
PyValue infinity();

// The elements of seq, which must hold exactly N.
template <size_t N>
Result<std::array<PyValue, N>> unpack(const PyValue& seq) {
  ValueVec items = TRY(iterate(seq));
  if (items.size() != N) return PyError::value("unpack");
  std::array<PyValue, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = items[i];
  return out;
}

// open + the indices written as str() of ints, one blank apart + close: "(1 -1 0)".
PyResult index_text(const char* open, std::initializer_list<PyValue> indices, const char* close);

}  // namespace ms
