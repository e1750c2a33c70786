// What every procedure body does to its outputs before returning them, and how a check
// measures how far a recomputed output lies from the returned one.
#pragma once

#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// Floats rounded to 12 significant digits (lists walked, element by element); bools,
// ints and strs unchanged; a value equal to 0 becomes 0.0, a non-finite float stays.
PyResult round_result_value(const PyValue& value);

// x to the significant digits a relative error of `relative_error` leaves certain,
// n = floor(-log10(relative_error)) of them (at least one), as float(format(x, '.{n}g'))
// reads them, where n is below the 12 that finish_result keeps; x itself otherwise (and for
// 0, a non-finite x or an error that is not a positive number). A body whose formula loses
// digits to cancellation shows only those that hold.
double to_certain_digits(double x, double relative_error);

// A new dict with the same keys in the same order, each value rounded as above.
PyResult finish_result(const PyValue& result);
PyResult finish_result(PyValue&& result);

// Relative deviation of a returned output from its recomputation: 0.0 on agreement,
// inf when the two cannot be compared, NaN for two equal infinities.
PyResult value_deviation(const PyValue& returned, const PyValue& recomputed);

}  // namespace ms
