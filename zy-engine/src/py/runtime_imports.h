// Operations that the builtins and the method layer call but that live in other parts of
// the runtime (comparison, printing, arithmetic, number text, string and regex methods).
// Declared here only until their own headers are available on this branch.
#pragma once

#include <gmpxx.h>

#include <span>
#include <string>
#include <string_view>

#include "py/value.h"

namespace zy::num {
std::string float_repr(double x);
}  // namespace zy::num

namespace zy::py {

bool values_equal(const PyValue& a, const PyValue& b);
std::string py_repr(const PyValue& v);
std::string py_str(const PyValue& v);
Result<std::string> bigint_to_decimal(const mpz_class& z);
PyResult py_add(const PyValue& a, const PyValue& b);

PyResult call_str_method(std::string_view text, std::string_view name, std::span<const PyValue> args);
PyResult call_re(const PyValue& pattern, std::string_view name, std::span<const PyValue> args);
PyResult call_match_method(const PyValue& match, std::string_view name, std::span<const PyValue> args);
PyResult match_group(const PyValue& match, const PyValue& key);

}  // namespace zy::py
