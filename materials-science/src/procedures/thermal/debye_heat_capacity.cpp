#include "procedures/thermal/debye_heat_capacity.h"

#include "lib/helpers.h"

namespace ms {

using namespace zy::py;

// The Debye integral is the engine's native quadrature; it validates, rounds and builds
// the dict itself, so its result is returned as it stands.
PyResult debye_heat_capacity(PyValue theta_D, PyValue T) {
  PyValue arguments[] = {theta_D, T};
  return zy::eng::call_helper("materials_science:debye_heat_capacity", arguments);
}

}  // namespace ms
