// Text forms of runtime values: repr and str. Neither ever fails.
#pragma once

#include <gmpxx.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "py/value.h"

namespace zy::py {

std::string py_repr(const PyValue& v);
std::string py_str(const PyValue& v);
// The quoted, escaped form of a text, quotes included: 'abc', "it's".
std::string repr_str(std::string_view text);
std::vector<std::string> repr_values(std::span<const PyValue> values);
// Decimal text of an integer; fails beyond 4300 digits as CPython does.
Result<std::string> bigint_to_decimal(const mpz_class& n);
// One part of a complex number: 1.0 -> "1", -0.0 -> "-0", nan, inf, -inf.
std::string repr_complex_part(double x);

// For the expression printer (arguments are Expr values).
// The degree by which the terms of a sum are ordered for printing.
mpq_class term_degree(const PyValue& term);
// Strict printing order of two terms of a sum (used with a stable sort).
bool term_prints_before(const PyValue& a, const PyValue& b);
// Appends each expression's text; a sum is put in parentheses.
void exprs_to_strings(std::span<const PyValue> exprs, std::vector<std::string>& out);

}  // namespace zy::py
