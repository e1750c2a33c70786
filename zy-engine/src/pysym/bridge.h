// What the runtime asks of the exact and symbolic algebra. The runtime holds Expr and
// Poly values only as opaque boxes and hands every operation on them to these calls.
#pragma once

#include <optional>
#include <string>

#include "py/value.h"

namespace zy::py {

// The symbolic path of + - * / **: nullopt unless a or b is an Expr or a Poly.
std::optional<PyResult> sym_binary_op(const PyValue& a, const PyValue& b, const char* op);
// Unary minus of an Expr value, and of a Poly value.
PyValue negate_expr(const PyValue& expr);
PyValue poly_neg(const PyValue& poly);
// Structural equality of two Expr values.
bool expr_equal(const PyValue& a, const PyValue& b);
// Equality of two Poly values: generator, exact and symbolic coefficients.
bool poly_equal(const PyValue& a, const PyValue& b);
// Truth: a rational expression is true when non-zero, every other form is true.
bool expr_truthy(const PyValue& expr);
// The number of stored exact coefficients of a Poly.
size_t poly_coeff_count(const PyValue& poly);
// The numeric value with no symbol known; fails (any reason) when it has none.
Result<double> expr_to_float(const PyValue& expr);
// Whether the expression has free symbols.
bool expr_has_free_symbols(const PyValue& expr);
// Printed text of an Expr value, and of the expression of a Poly value.
std::string expr_text(const PyValue& expr);
std::string poly_text(const PyValue& poly);
// bool, ints, Fraction, finite float and Expr as an Expr value; nothing otherwise.
std::optional<PyValue> try_as_expr(const PyValue& v);

}  // namespace zy::py
