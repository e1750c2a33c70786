// What the semiconductor capabilities share: the constants h and m_e, the effective
// density of states of a band and the carrier concentrations of doped material.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult planck_constant();  // h, J s
zy::py::PyResult electron_mass();    // m_e, kg

// Nc (or Nv) = 2 (2 pi m m_e k T / h^2)^(3/2) in 1/m^3, m the effective-mass ratio.
zy::py::PyResult effective_density_of_states(const zy::py::PyValue& m, const zy::py::PyValue& T);

// The tuple (n, p) from charge neutrality n - p = Nd - Na and n p = ni^2; validates nothing.
zy::py::PyResult doped_carrier_concentrations(const zy::py::PyValue& Nd, const zy::py::PyValue& Na,
                                              const zy::py::PyValue& ni);

}  // namespace ms
