// A printable form of results and table checks for the builtin and method tests, with the
// value builders.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "py/error.h"
#include "py/repr.h"
#include "py/testing/builders.h"
#include "py/value.h"

namespace zy::py::testing {

// py/testing/values.h has a show of the same signature that prints the type as well, so
// these are local to each test file: as inline functions of one name the linker would keep
// one body for both, and which one depends on the build.
namespace {

// The repr of a value, or the debug form of an error: Kind("message").
inline std::string show(const PyResult& r) { return r.ok() ? py_repr(*r) : py_error_debug(r.error()); }
inline std::string show(const PyStatus& r) { return r.ok() ? std::string("ok") : py_error_debug(r.error()); }

// One row of a table test: a result and the text it must show.
struct Case {
  const char* what;
  PyResult got;
  std::string want;
};

inline void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(show(c.got), c.want) << c.what;
}

}  // namespace

}  // namespace zy::py::testing
