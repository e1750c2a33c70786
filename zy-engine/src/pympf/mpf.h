// What the operators and comparisons ask of the arbitrary-precision float layer.
#pragma once

#include <mpfr.h>

#include <optional>

#include "py/value.h"

namespace zy::py {

// An owned MPFR number.
class BigFloat {
 public:
  explicit BigFloat(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
  BigFloat(const BigFloat& o) {
    mpfr_init2(v_, mpfr_get_prec(o.v_));
    mpfr_set(v_, o.v_, MPFR_RNDN);
  }
  BigFloat(BigFloat&& o) noexcept {
    mpfr_init2(v_, MPFR_PREC_MIN);
    mpfr_swap(v_, o.v_);
  }
  BigFloat& operator=(BigFloat o) noexcept {
    mpfr_swap(v_, o.v_);
    return *this;
  }
  ~BigFloat() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }

 private:
  mpfr_t v_;
};

// The arbitrary-precision path of + - * / **: nullopt unless a or b is an mpf and
// neither is complex.
std::optional<PyResult> mpf_binary_op(const PyValue& a, const PyValue& b, const char* op);
// A number of the runtime at the conversion precision; nothing for other kinds.
std::optional<BigFloat> to_bigfloat(const PyValue& v);
// The result wrapper: a float below 54 bits of working precision, else an mpf value.
PyValue make_mpf(mpfr_srcptr x);

}  // namespace zy::py
