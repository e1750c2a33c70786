// Short builders and a printable form of results for the builtin and method tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <utility>

#include "py/error.h"
#include "py/repr.h"
#include "py/value.h"

namespace zy::py::testing {

inline PyValue I(int64_t i) { return PyValue::from_int(i); }
inline PyValue F(double d) { return PyValue::from_double(d); }
inline PyValue B(bool b) { return PyValue::from_bool(b); }
inline PyValue S(const char* s) { return make_str(s); }
inline PyValue L(std::initializer_list<PyValue> items) { return make_list(ValueVec(items)); }
inline PyValue T(std::initializer_list<PyValue> items) { return make_tuple(ValueVec(items)); }
inline PyValue D(std::initializer_list<std::pair<PyValue, PyValue>> pairs) { return make_dict(ValuePairs(pairs)); }
inline PyValue Set(std::initializer_list<PyValue> items) { return make_set_unchecked(ValueVec(items)); }
inline PyValue Big(const char* decimal) { return int_from_bigint(mpz_class(decimal)); }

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

}  // namespace zy::py::testing
