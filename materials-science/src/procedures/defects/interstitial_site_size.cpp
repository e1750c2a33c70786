#include "procedures/defects/interstitial_site_size.h"

#include <utility>

#include "procedures/common/literals.h"
#include "procedures/common/module_constant.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

namespace {

// (structure, site) -> distance from the site's centre to the nearest host-atom centre,
// in units of R, minus 1. The doubles are stored as written: computed the other way
// round (2 sqrt3/3 - 1, sqrt5/sqrt3 - 1) the BCC values would end in other digits.
PyValue build_interstitial_site_table() {
  struct Row {
    const char* structure;
    const char* site;
    double value;
  };
  static constexpr Row kRows[] = {
      {"FCC", "octahedral", 0.41421356237309515},   // sqrt(2) - 1
      {"FCC", "tetrahedral", 0.22474487139158894},  // sqrt(3/2) - 1
      {"BCC", "octahedral", 0.15470053837925168},   // 2/sqrt(3) - 1
      {"BCC", "tetrahedral", 0.2909944487358056},   // sqrt(5/3) - 1
  };
  ValuePairs pairs;
  for (const Row& r : kRows)
    pairs.emplace_back(make_tuple({make_str(r.structure), make_str(r.site)}), PyValue::from_double(r.value));
  return make_dict(std::move(pairs));
}

}  // namespace

PyResult interstitial_site_size(PyValue structure, PyValue site, PyValue R) {
  TRY(require_positive(lit("the atomic radius"), {R}));
  PyValue table = TRY(module_constant<build_interstitial_site_table>());
  PyValue d = TRY(py_getitem(table, make_tuple({structure, site})));
  PyValue r = TRY(py_mul(d, R));
  PyValue again = TRY(py_mul(d, R));
  PyValue r_nm = TRY(py_mul(again, lit(1000000000.0)));
  return finish_result(outputs({{"r", r}, {"r_nm", r_nm}, {"ratio", d}}));
}

}  // namespace ms
