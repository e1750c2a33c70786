#include "procedures/diffraction/allowed_reflections_cubic.h"

#include <cstdint>

#include "procedures/common/literals.h"
#include "procedures/diffraction/reflections.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/methods.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

// Whether some (h k l) with h >= k >= l >= 0 and h^2 + k^2 + l^2 = N is not extinct. Every
// pair (h, k) with k^2 <= N - h^2 is examined, also after a match, so the cost of N does not
// depend on the structure; a larger k only leaves a more negative remainder, which the
// search passes over.
Result<bool> is_allowed(const PyValue& structure, const PyValue& N) {
  bool ok = false;
  PyValue root = TRY(py_isqrt(N));
  const int64_t m = TRY(as_i64(TRY(py_int(root))));
  for (int64_t h_index = 0; h_index <= m; ++h_index) {
    const PyValue h = lit(h_index);
    // N - h*h is the same for every k.
    PyValue hh = TRY(py_mul(h, h));
    const PyValue N_less_hh = TRY(py_sub(N, hh));
    for (int64_t k_index = 0; k_index <= h_index; ++k_index) {
      const PyValue k = lit(k_index);
      PyValue kk = TRY(py_mul(k, k));
      PyValue rem = TRY(py_sub(N_less_hh, kk));
      if (TRY(py_lt(rem, lit(0)))) break;
      PyValue l = TRY(py_isqrt(rem));
      PyValue ll = TRY(py_mul(l, l));
      if (!values_equal(ll, rem)) continue;
      if (!TRY(py_le(l, k))) continue;
      PyValue F = TRY(cubic_structure_factor(structure, h, k, l));
      if (TRY(py_lt(lit(0), F))) ok = true;
    }
  }
  return ok;
}

}  // namespace

PyResult allowed_reflections_cubic(PyValue structure, PyValue count_in) {
  PyValue count = TRY(py_int(count_in));
  bool inside = TRY(py_le(lit(1), count));
  if (inside) inside = TRY(py_le(count, lit(15)));
  if (!inside) return PyError::value("count must be between 1 and 15");
  PyValue found = make_list({});
  PyValue N = lit(1);
  // Every structure allows values of N without end, so the search stops.
  for (;;) {
    PyValue length = TRY(py_len(found));
    if (!TRY(py_lt(length, count))) break;
    if (TRY(is_allowed(structure, N))) TRY(call_method(found, method::append, std::span<const PyValue>(&N, 1)));
    N = TRY(py_iadd(N, lit(1)));
  }
  PyValue last_index = TRY(py_neg(lit(1)));
  PyValue N_last = TRY(py_getitem(found, last_index));
  PyValue N_first = TRY(py_getitem(found, lit(0)));
  return outputs({{"N_values", found}, {"N_last", N_last}, {"N_first", N_first}});
}

}  // namespace ms
