/*
 * Takes the spacing of a cell with any edges and angles from the general route and packs it into
 * the output dict; a failure there is returned before anything is packed. The check passes the
 * result on under the triclinic family name.
 */
#include "procedures/diffraction/d_spacing_triclinic.h"

#include <utility>

#include "procedures/diffraction/spacing.h"

namespace ms {

using namespace zy::py;

PyResult d_spacing_triclinic(PyValue a, PyValue b, PyValue c, PyValue alpha, PyValue beta, PyValue gamma, PyValue h,
                             PyValue k, PyValue l) {
  // The cell and the indices are validated on the way.
  PyValue d = TRY(general_d_spacing(a, b, c, alpha, beta, gamma, h, k, l));
  return spacing_dict(d);
}

zy::eng::CapabilityOutcome check_d_spacing_triclinic(const CapabilityRow&, PyResult result,
                                                     const zy::eng::InputMap& inputs) {
  return check_by_crystal_family("triclinic", std::move(result), inputs);
}

}  // namespace ms
