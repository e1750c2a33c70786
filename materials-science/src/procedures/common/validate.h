// Input checks shared by the procedure bodies, and the cosine of an angle in degrees.
// The checks reject with a Value error built from the caller's description, which the
// user reads as the reason the input was refused.
#pragma once

#include <initializer_list>

#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// None when every value is a finite number greater than 0; otherwise
// Value("{names} must be a positive number"). Any iterable of values is accepted.
PyResult require_positive(const PyValue& names, const PyValue& values);
// The same over values written out at the call, as a tuple display of them.
PyResult require_positive(const PyValue& names, std::initializer_list<PyValue> values);

// None when every value is a finite number; otherwise Value("{names} must be finite"). A
// value typed past a float's range reads as infinite and passes every comparison.
PyResult require_finite(const PyValue& names, std::initializer_list<PyValue> values);

// None when 0 < value < 1 (0 <= value <= 1 when closed is true) and the value is finite;
// otherwise Value("{name} must lie between 0 and 1").
PyResult require_fraction(const PyValue& name, const PyValue& value, const PyValue& closed);

// cos(x) for x in degrees, exact (1.0, 0.0, -1.0, 0.0) at every multiple of 90.
PyResult cos_degrees(const PyValue& x);

}  // namespace ms
