#include "pympf/precision.h"

#include <algorithm>

#include "py/value.h"

namespace zy::py {

namespace {

thread_local uint64_t t_working_precision = 53;

// MPFR keeps its constants (log 2, pi, ...) per thread; this cell owns that cache for
// the runtime, so it is released with the thread and used by one operation at a time.
struct MpmathConstants {
  BorrowFlag borrow;
  ~MpmathConstants() { mpfr_free_cache(); }
};

thread_local MpmathConstants t_constants;

}  // namespace

uint64_t working_precision() { return t_working_precision; }

mpfr_prec_t conversion_precision() {
  return static_cast<mpfr_prec_t>(std::max<uint64_t>(t_working_precision, 64));
}

mpfr_prec_t operation_precision() {
  return static_cast<mpfr_prec_t>(std::max<uint64_t>(t_working_precision, 53) + 64);
}

ConstantsUse::ConstantsUse() {
  if (t_constants.borrow.state != 0) throw ProgramFault("mpmath constants in use");
  t_constants.borrow.state = -1;
}

ConstantsUse::~ConstantsUse() { t_constants.borrow.state = 0; }

namespace detail {
void set_working_precision(uint64_t bits) { t_working_precision = bits; }
}  // namespace detail

}  // namespace zy::py
