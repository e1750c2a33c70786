#include "procedures/phase/weight_to_atomic_percent.h"

#include "procedures/phase/binary_composition.h"

namespace ms {

using namespace zy::py;

// at1 = wt1 A2 / (wt1 A2 + (100 - wt1) A1) x 100, at2 = 100 - at1.
PyResult weight_to_atomic_percent(PyValue element1, PyValue element2, PyValue wt1) {
  return convert_binary_percent(element1, element2, wt1, true, "the weight percent must lie between 0 and 100", "at1",
                                "at2");
}

}  // namespace ms
