// Per-thread state of the arbitrary-precision layer: the working precision and the
// library's constants cache.
#pragma once

#include <mpfr.h>

#include <cstdint>

namespace zy::py {

// Bits; 53 on every thread, and nothing in the runtime changes it.
uint64_t working_precision();
// max(working, 64): numbers of the runtime are converted at this precision.
mpfr_prec_t conversion_precision();
// max(working, 53) + 64: every operation is carried out at this precision.
mpfr_prec_t operation_precision();

// Exclusive use of the constants cache (decimal parsing, general powers) for one
// operation; a nested use on the same thread is a program fault.
class ConstantsUse {
 public:
  ConstantsUse();
  ~ConstantsUse();
  ConstantsUse(const ConstantsUse&) = delete;
  ConstantsUse& operator=(const ConstantsUse&) = delete;
};

namespace detail {
// Tests only: the runtime itself never leaves 53 bits.
void set_working_precision(uint64_t bits);
}  // namespace detail

}  // namespace zy::py
