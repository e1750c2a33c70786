// Short constructors of runtime values for tests.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "py/value.h"

namespace zy::py::testing {

// Turns plain C++ literals into runtime values so that a test can write nested data as one
// expression. Big, Pow2 and Pow10 go through int_from_bigint, so a number that fits 64 bits comes
// out as the small Int kind. D and Set look for no duplicates: the caller passes distinct keys and
// items.
inline PyValue I(int64_t i) { return PyValue::from_int(i); }
inline PyValue F(double d) { return PyValue::from_double(d); }
inline PyValue B(bool b) { return PyValue::from_bool(b); }
inline PyValue C(double re, double im) { return PyValue::from_complex(re, im); }
inline PyValue S(const char* s) { return make_str(s); }
inline PyValue Big(const char* decimal) { return int_from_bigint(mpz_class(decimal)); }
// d must be nonzero; make_fraction reduces, so Q(2, -4) holds -1/2.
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
inline PyValue L(std::initializer_list<PyValue> items) { return make_list(ValueVec(items)); }
inline PyValue T(std::initializer_list<PyValue> items) { return make_tuple(ValueVec(items)); }
inline PyValue D(std::initializer_list<std::pair<PyValue, PyValue>> pairs) { return make_dict(ValuePairs(pairs)); }
inline PyValue Set(std::initializer_list<PyValue> items) { return make_set_unchecked(ValueVec(items)); }

}  // namespace zy::py::testing
