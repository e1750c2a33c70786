// Method calls on runtime values: x.name(args). The one entry is call_method; it picks the
// behaviour by the receiver's kind, then by the name. There is no attribute lookup: a name
// is a method only where a kind's table lists it.
#pragma once

#include <span>
#include <string_view>

#include "py/value.h"

namespace zy::py {

// The receiver and the arguments are read, never consumed; surplus arguments are ignored.
PyResult call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args);

// A copy of argument i, or Type "{name}() missing an argument".
PyResult method_argument(std::span<const PyValue> args, size_t i, std::string_view name);
// A copy of the second argument, or None (the default of dict.get).
PyValue argument_or_none(std::span<const PyValue> args);

// The tables of the kinds that have their own, called by call_method.
PyResult call_list_method(const PyValue& list, std::string_view name, std::span<const PyValue> args);
PyResult call_dict_method(const PyValue& dict, std::string_view name, std::span<const PyValue> args);
PyResult call_set_method(const PyValue& set, std::string_view name, std::span<const PyValue> args);
PyResult call_expr_method(const PyValue& expr, std::string_view name, std::span<const PyValue> args);
PyResult call_poly_method(const PyValue& poly, std::string_view name, std::span<const PyValue> args);

}  // namespace zy::py
