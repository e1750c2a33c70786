// Text forms of runtime values: repr and str. Neither ever fails.
#pragma once

#include <gmpxx.h>

#include <optional>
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
// The most decimal digits an integer's text may have, written here or read by int(), as
// CPython's default int_max_str_digits allows.
inline constexpr size_t kMaxIntDigits = 4300;
// Decimal text of an integer; fails beyond kMaxIntDigits digits as CPython does.
Result<std::string> bigint_to_decimal(const mpz_class& n);
// CPython's ValueError for an integer's decimal text beyond kMaxIntDigits digits: int()
// reading a text of `digits_read` digits, or, without a count, the text being written.
PyError int_digits_limit_error(std::optional<size_t> digits_read = std::nullopt);
// Whether `e` is that error, for a reading or a writing.
bool is_int_digits_limit_error(const PyError& e);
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
