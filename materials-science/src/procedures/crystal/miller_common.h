// What the Miller-index and Miller-Bravais capabilities share: infinity and an index
// group's text.
#pragma once

#include <initializer_list>

#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// inf, the residual of a result that fails an exact check.
PyValue infinity();

// open + the indices written as str() of ints, one blank apart + close: "(1 -1 0)".
PyResult index_text(const char* open, std::initializer_list<PyValue> indices, const char* close);

}  // namespace ms
