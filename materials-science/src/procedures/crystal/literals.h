// Literals of the procedure formulas as runtime values. The kind follows the C++ literal:
// lit(2) is the int 2 and lit(2.0) the float 2.0, which Python keeps apart in its results.
#pragma once

#include <cstdint>

#include "py/value.h"

namespace ms {

inline zy::py::PyValue lit(int n) { return zy::py::PyValue::from_int(n); }
inline zy::py::PyValue lit(int64_t n) { return zy::py::PyValue::from_int(n); }
inline zy::py::PyValue lit(double x) { return zy::py::PyValue::from_double(x); }
inline zy::py::PyValue lit(const char* text) { return zy::py::make_str(text); }

}  // namespace ms
