// The polynomial side of the operators, still to be built with the polynomial model.
#pragma once

#include <optional>

#include "py/value.h"

namespace zy::py {

// + - * / ** with at least one Poly operand.
PyResult poly_binary_op(const PyValue& a, const PyValue& b, const char* op);

}  // namespace zy::py
