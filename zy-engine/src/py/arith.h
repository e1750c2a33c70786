// The arithmetic operators of the runtime: + - * / ** unary - % //.
// Every operator takes its operands by reference, never changes them, and gives a new
// value or the error CPython would raise (in this runtime's wording).
#pragma once

#include <utility>

#include "py/value.h"

namespace zy::py {

// + - * / : each counts one work step before looking at its operands.
PyResult py_add(const PyValue& a, const PyValue& b);
PyResult py_sub(const PyValue& a, const PyValue& b);
PyResult py_mul(const PyValue& a, const PyValue& b);
PyResult py_truediv(const PyValue& a, const PyValue& b);

// ** unary - % // : these count no work step.
PyResult py_pow(const PyValue& base, const PyValue& exponent);
PyResult py_neg(const PyValue& a);
PyResult py_mod(const PyValue& a, const PyValue& b);
PyResult py_floordiv(const PyValue& a, const PyValue& b);

// x ** y for doubles: a float, or a complex for a negative base and a fractional exponent.
PyResult float_pow(double x, double y);
// a ** b for complex numbers; the result is always a complex value.
PyResult py_complex_pow(Complex a, Complex b);
// Python's divmod of two doubles: (floored quotient, remainder with the divisor's sign).
Result<std::pair<double, double>> float_divmod(double x, double y);
// Complex quotient as the / operator computes it (ZeroDivision for a zero divisor).
Result<Complex> complex_div(Complex a, Complex b);

}  // namespace zy::py
