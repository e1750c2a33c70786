// The payload of an mpf value: one MPFR number, owned by its box.
#pragma once

#include <mpfr.h>

#include "py/value.h"

namespace zy::py {

struct MpfBox : Box {
  mpfr_t value;
  explicit MpfBox(mpfr_prec_t precision) { mpfr_init2(value, precision); }
  ~MpfBox() override { mpfr_clear(value); }
  MpfBox(const MpfBox&) = delete;
  MpfBox& operator=(const MpfBox&) = delete;
};

// The number rounded to the nearest double, ties to even; NaN and infinities carry over.
double mpf_to_float(const PyValue& v);

}  // namespace zy::py
