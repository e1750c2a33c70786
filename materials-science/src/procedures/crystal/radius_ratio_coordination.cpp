#include "procedures/crystal/radius_ratio_coordination.h"

#include <span>

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/crystal/structures.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// The largest critical ratio not above rc/ra decides; below the first, two neighbours.
PyResult radius_ratio_coordination(PyValue rc, PyValue ra) {
  TRY(require_positive(lit("the ionic radii"), {rc, ra}));
  PyValue ratio = TRY(py_truediv(rc, ra));
  if (TRY(py_le(lit(1), ratio)))
    return PyError::value("the cation must be smaller than the anion (rc/ra < 1) for the radius-ratio rules");
  PyValue CN = lit(2);
  PyValue geometry = lit("linear");
  PyValue table = TRY(radius_ratio_table());
  // The loop only reads the table, so it walks the rows where they stand.
  TRY(with_items(table, [&](std::span<const PyValue> rows) -> PyStatus {
    for (const PyValue& row : rows) {
      auto [lower_bound, row_CN, row_geometry] = TRY(unpack<3>(row));
      if (TRY(py_le(lower_bound, ratio))) {
        CN = row_CN;
        geometry = row_geometry;
      }
    }
    return Ok{};
  }));
  // Only the ratio needs rounding; the comparisons above used it unrounded.
  PyValue shown = TRY(round_result_value(ratio));
  return outputs({{"ratio", shown}, {"CN", CN}, {"geometry", geometry}});
}

}  // namespace ms
