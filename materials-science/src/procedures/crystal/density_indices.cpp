/*
 * Reduces an index triple to lowest terms and sums the squares of a triple. The reduction
 * validates first, so the gcd and the divisions work on what validated_indices returned, not on
 * the raw arguments.
 */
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
  const std::array<PyValue, 3> ints = TRY(validated_indices<3>(name, {x, y, z}));
  const auto& [i, j, k] = ints;
  // The gcd is built from magnitudes, so signs survive the division: (-2 4 0) has g = 2 and
  // becomes (-1 2 0).
  PyValue g = TRY(index_values_gcd(ints));
  PyValue ri = TRY(py_floordiv(i, g));
  PyValue rj = TRY(py_floordiv(j, g));
  PyValue rk = TRY(py_floordiv(k, g));
  return std::array<PyValue, 3>{ri, rj, rk};
}

}  // namespace ms
