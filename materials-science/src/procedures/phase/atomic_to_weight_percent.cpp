#include "procedures/phase/atomic_to_weight_percent.h"

#include "procedures/phase/binary_composition.h"

namespace ms {

using namespace zy::py;

// wt1 = at1 A1 / (at1 A1 + (100 - at1) A2) x 100, wt2 = 100 - wt1.
PyResult atomic_to_weight_percent(PyValue element1, PyValue element2, PyValue at1) {
  return convert_binary_percent(element1, element2, at1, false, "the atomic percent must lie between 0 and 100", "wt1",
                                "wt2");
}

}  // namespace ms
