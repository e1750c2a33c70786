#include "procedures/crystal/density_indices.h"

#include <array>

#include "procedures/common/literals.h"
#include "procedures/crystal/indices.h"
#include "procedures/crystal/lattice.h"
#include "py/arith.h"

namespace ms {

using namespace zy::py;

PyResult sum_of_squares(const PyValue& x, const PyValue& y, const PyValue& z) {
  PyValue xx = TRY(py_mul(x, x));
  PyValue yy = TRY(py_mul(y, y));
  PyValue zz = TRY(py_mul(z, z));
  PyValue xy = TRY(py_add(xx, yy));
  return py_add(xy, zz);
}

Result<std::array<PyValue, 3>> reduced_triple(const PyValue& name, const PyValue& x, const PyValue& y,
                                              const PyValue& z) {
  PyValue valid = TRY(validate_indices(name, {x, y, z}));
  auto [i, j, k] = TRY(unpack<3>(valid));
  // The validated list holds the same three ints as the tuple (i, j, k), in order.
  PyValue g = TRY(indices_gcd(valid));
  PyValue ri = TRY(py_floordiv(i, g));
  PyValue rj = TRY(py_floordiv(j, g));
  PyValue rk = TRY(py_floordiv(k, g));
  return std::array<PyValue, 3>{ri, rj, rk};
}

}  // namespace ms
