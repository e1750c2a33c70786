// Short constructors and a one-line text of results for the runtime's tests.
#pragma once

#include <gmpxx.h>

#include <string>

#include "py/error.h"
#include "py/repr.h"
#include "py/value.h"

namespace zy::py::testing {

inline PyValue I(int64_t i) { return PyValue::from_int(i); }
inline PyValue F(double d) { return PyValue::from_double(d); }
inline PyValue B(bool b) { return PyValue::from_bool(b); }
inline PyValue C(double re, double im) { return PyValue::from_complex(re, im); }
inline PyValue S(const char* s) { return make_str(s); }
inline PyValue Big(const char* decimal) { return int_from_bigint(mpz_class(decimal)); }
inline PyValue Q(long n, long d) { return make_fraction(mpq_class(n, d)); }
inline PyValue Pow2(unsigned long e) {
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), 2, e);
  return int_from_bigint(std::move(z));
}
inline PyValue Pow10(unsigned long e) {
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), 10, e);
  return int_from_bigint(std::move(z));
}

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
