// A one-line "type:repr" text of results for the runtime's tests, with the value builders.
#pragma once

#include <string>

#include "py/error.h"
#include "py/repr.h"
#include "py/testing/builders.h"
#include "py/value.h"

namespace zy::py::testing {

// "type:repr" of a value ("bigint" for an int beyond 64 bits), or the debug text of an error.
inline std::string show(const PyResult& r) {
  if (!r.ok()) return py_error_debug(r.error());
  const std::string label = r->is_big_int() ? "bigint" : std::string(type_name(r->kind()));
  return label + ":" + py_repr(*r);
}
inline std::string show(const Result<bool>& r) {
  if (!r.ok()) return py_error_debug(r.error());
  return *r ? "True" : "False";
}

}  // namespace zy::py::testing
