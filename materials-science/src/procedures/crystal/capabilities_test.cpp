// The bodies against their worked examples and further cases: every value exactly as the
// finished dict holds it (repr), every refusal with its message.
#include "procedures/crystal/atomic_packing_factor.h"
#include "procedures/crystal/ceramic_density.h"
#include "procedures/crystal/cubic_lattice_parameter.h"
#include "procedures/crystal/hcp_cell_density.h"
#include "procedures/crystal/lattice_parameter_from_density.h"
#include "procedures/crystal/polymorphic_volume_change.h"
#include "procedures/crystal/radius_ratio_coordination.h"
#include "procedures/crystal/space_group.h"
#include "procedures/crystal/theoretical_density.h"
#include "procedures/crystal/unit_cell_volume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "num/number_text.h"
#include "py/repr.h"
#include "py/sequence.h"
#include "py/testing/values.h"
#include "procedures/testing/shown_digits.h"

namespace ms {
namespace {

using namespace zy::py;
using namespace zy::py::testing;
using zy::num::float_repr;

struct Case {
  PyResult got;
  std::string want;  // repr of the dict, or the debug text of the error
};

std::string text(const PyResult& r) { return r.ok() ? py_repr(*r) : py_error_debug(r.error()); }

void expect_cases(std::initializer_list<Case> cases) {
  int i = 0;
  for (const Case& c : cases) EXPECT_EQ(text(c.got), c.want) << "case " << i++;
}

std::string output(const PyResult& r, const char* key) {
  if (!r.ok()) return py_error_debug(r.error());
  return text(py_getitem(*r, S(key)));
}

TEST(GeneralAndHexagonalCells, Volumes) {
  expect_cases({
      {unit_cell_volume(F(5e-10), F(6e-10), F(7e-10), F(90.0), F(100.0), F(90.0)),
       "{'V': 2.06809628133e-28, 'V_nm3': 0.206809628133}"},
      {unit_cell_volume(F(1e-9), F(1e-9), F(1e-9), F(90.0), F(90.0), F(90.0)), "{'V': 1e-27, 'V_nm3': 1.0}"},
      {unit_cell_volume(F(5e-10), F(6e-10), F(7e-10), F(90.0), F(90.0), F(90.0)),
       "{'V': 2.1e-28, 'V_nm3': 0.21}"},
      {unit_cell_volume(F(3e-10), F(3e-10), F(5e-10), F(90.0), F(90.0), F(120.0)),
       "{'V': 3.89711431703e-29, 'V_nm3': 0.0389711431703}"},
      {unit_cell_volume(F(1e-9), F(1e-9), F(1e-9), F(60.0), F(60.0), F(60.0)),
       "{'V': 7.07106781187e-28, 'V_nm3': 0.707106781187}"},
      {hcp_cell_density(F(3.209e-10), F(5.211e-10), F(0.02431)),
       "{'V': 1.39415927959e-28, 'V_nm3': 0.139415927959, 'rho': 1737.29237314, 'rho_gcc': 1.73729237314, "
       "'c_over_a': 1.6238703646}"},
      {hcp_cell_density(F(1e-9), F(1e-9), F(0.001)),
       "{'V': 2.59807621135e-27, 'V_nm3': 2.59807621135, 'rho': 3.83485070973, 'rho_gcc': 0.00383485070973, "
       "'c_over_a': 1.0}"},
  });
  PyResult ideal = hcp_cell_density(F(3.2e-10), F(5.225578117937446e-10), F(0.02431));
  EXPECT_EQ(output(ideal, "c_over_a"), "1.63299316186");
  EXPECT_EQ(output(ideal, "rho"), "1742.20445255");
  EXPECT_EQ(output(theoretical_density(S("HCP"), F(0.02431), F(1.6e-10)), "rho"), "1742.20445255");
}

double last_digit_unit(double x) { return ms::testing::shown_digits(x).last_unit; }

// A nearly flat cell (an angle near 180 degrees, or alpha + beta near gamma) has its volume
// from 1 - cos^2 terms that cancel: only the digits that hold are shown, and they are
// right. The true volumes are mpmath's at 50 digits from the decimal inputs.
TEST(GeneralAndHexagonalCells, NearlyFlatCellsShowOnlyTheDigitsThatHold) {
  struct Row {
    double alpha, beta, gamma;
    double truth;
    bool rounded;  // fewer than the 12 digits of every other result
  };
  const Row rows[] = {
      {90.0, 90.0, 179.999, 3.6651914290020119188e-33, true},
      {90.0, 90.0, 179.9999, 3.6651914291862313096e-34, true},
      {90.0, 90.0, 179.99, 3.6651914105800728702e-32, true},
      {60.0, 60.0, 119.999, 9.9992592814230324488e-31, true},
      {90.0, 100.0, 90.0, 2.0680962813256369247e-28, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.gamma);
    const PyResult r = unit_cell_volume(F(5e-10), F(6e-10), F(7e-10), F(row.alpha), F(row.beta), F(row.gamma));
    ASSERT_TRUE(r.ok()) << text(r);
    const double V = (*py_getitem(*r, S("V"))).float_value();
    const double unit = last_digit_unit(V);
    EXPECT_LE(std::fabs(V - row.truth), std::max(unit, 1e-11 * row.truth)) << float_repr(V);
    EXPECT_EQ(unit > 1e-11 * row.truth, row.rounded) << float_repr(V);
    const double V_nm3 = (*py_getitem(*r, S("V_nm3"))).float_value();
    EXPECT_LE(std::fabs(V_nm3 - row.truth * 1e27), std::max(last_digit_unit(V_nm3), 1e-11 * row.truth * 1e27));
  }
}

TEST(GeneralAndHexagonalCells, Refusals) {
  const std::string incompatible = "Value(\"the cell angles are incompatible (no cell has them)\")";
  const std::string angles = "Value(\"cell angles must lie between 0 and 180 degrees\")";
  expect_cases({
      {unit_cell_volume(F(5e-10), F(6e-10), F(7e-10), F(150.0), F(150.0), F(150.0)), incompatible},
      {unit_cell_volume(F(5e-10), F(6e-10), F(7e-10), F(120.0), F(120.0), F(120.0)), incompatible},
      {unit_cell_volume(F(5e-10), F(6e-10), F(7e-10), F(0.0), F(90.0), F(90.0)), angles},
      {unit_cell_volume(F(5e-10), F(6e-10), F(7e-10), F(90.0), F(90.0), F(180.0)), angles},
      {unit_cell_volume(F(-5e-10), F(6e-10), F(7e-10), F(0.0), F(90.0), F(90.0)),
       "Value(\"the cell lengths must be a positive number\")"},
      {hcp_cell_density(F(0.0), F(0.0), F(0.0)), "Value(\"a must be a positive number\")"},
      {hcp_cell_density(F(1e-10), F(0.0), F(0.0)), "Value(\"c must be a positive number\")"},
      {hcp_cell_density(F(1e-10), F(1e-10), F(0.0)), "Value(\"the molar mass must be a positive number\")"},
  });
}

TEST(CubicCells, LatticeParameterAndDensity) {
  expect_cases({
      {cubic_lattice_parameter(S("FCC"), F(1.278e-10)),
       "{'a': 3.61472986543e-10, 'a_nm': 0.361472986543, 'nearest_neighbour_nm': 0.2556}"},
      {cubic_lattice_parameter(S("SC"), F(1.278e-10)), "{'a': 2.556e-10, 'a_nm': 0.2556, 'nearest_neighbour_nm': 0.2556}"},
      {cubic_lattice_parameter(S("BCC"), F(1.2410000000000002e-10)),
       "{'a': 2.86596673626e-10, 'a_nm': 0.286596673626, 'nearest_neighbour_nm': 0.2482}"},
      {theoretical_density(S("FCC"), F(0.06355), F(1.28e-10)),
       "{'rho': 8895.2826897, 'rho_gcc': 8.8952826897, 'a_nm': 0.362038671968}"},
      {theoretical_density(S("BCC"), F(0.05585), F(1.241e-10)),
       "{'rho': 7879.32173529, 'rho_gcc': 7.87932173529, 'a_nm': 0.286596673626}"},
      {lattice_parameter_from_density(S("FCC"), F(8960.0), F(0.06355)),
       "{'a': 3.61164906793e-10, 'a_nm': 0.361164906793, 'R_nm': 0.12769107736}"},
  });
  EXPECT_EQ(output(cubic_lattice_parameter(S("BCC"), F(1.278e-10)), "a_nm"), "0.29514145761");
  EXPECT_EQ(output(cubic_lattice_parameter(S("diamond"), F(1.278e-10)), "a_nm"), "0.590282915219");
  EXPECT_EQ(output(cubic_lattice_parameter(S("HCP"), F(1.278e-10)), "a_nm"), "0.2556");  // the body accepts it
  EXPECT_EQ(output(theoretical_density(S("HCP"), F(0.06355), F(1.28e-10)), "rho"), "8895.2826897");
  EXPECT_EQ(output(theoretical_density(S("HCP"), F(0.06355), F(1.28e-10)), "a_nm"), "0.256");
  EXPECT_EQ(output(theoretical_density(S("BCC"), F(0.06355), F(1.28e-10)), "rho"), "8170.83889034");
  EXPECT_EQ(output(theoretical_density(S("diamond"), F(0.06355), F(1.28e-10)), "rho"), "4085.41944517");
  EXPECT_EQ(output(theoretical_density(S("diamond"), F(0.06355), F(1.28e-10)), "a_nm"), "0.59120667565");
  PyResult bcc = lattice_parameter_from_density(S("BCC"), F(7870.0), F(0.05585));
  EXPECT_EQ(output(bcc, "a_nm"), "0.286709783504");
  EXPECT_EQ(output(bcc, "R_nm"), "0.124148978014");
  PyResult hcp = lattice_parameter_from_density(S("HCP"), F(1738.0), F(0.02431));
  EXPECT_EQ(output(hcp, "a_nm"), "0.320257833017");
  EXPECT_EQ(output(hcp, "R_nm"), "0.160128916509");
}

TEST(CubicCells, DensityInvertsForEveryStructure) {
  for (const char* structure : {"SC", "BCC", "FCC", "HCP", "diamond"}) {
    PyResult rho = py_getitem(*theoretical_density(S(structure), F(0.06355), F(1.28e-10)), S("rho"));
    EXPECT_EQ(output(lattice_parameter_from_density(S(structure), *rho, F(0.06355)), "R_nm"), "0.128") << structure;
  }
}

TEST(CubicCells, Refusals) {
  expect_cases({
      {cubic_lattice_parameter(S("FCC"), F(-1e-9)), "Value(\"the atomic radius must be a positive number\")"},
      {theoretical_density(S("FCC"), F(0.0), F(1.28e-10)), "Value(\"the molar mass must be a positive number\")"},
      {theoretical_density(S("FCC"), F(0.0), F(0.0)), "Value(\"the molar mass must be a positive number\")"},
      {theoretical_density(S("FCC"), F(0.06355), F(0.0)), "Value(\"the atomic radius must be a positive number\")"},
      {lattice_parameter_from_density(S("FCC"), F(0.0), F(0.0)), "Value(\"the density must be a positive number\")"},
      {lattice_parameter_from_density(S("FCC"), F(1.0), F(0.0)),
       "Value(\"the molar mass must be a positive number\")"},
      {theoretical_density(S("XYZ"), F(1.0), F(1.0)), "Key(\"'XYZ'\")"},
      {theoretical_density(S("SC"), F(1.0), F(1e103)), "Overflow"},
  });
}

TEST(PackingAndPolymorphism, Table) {
  expect_cases({
      {atomic_packing_factor(S("SC")), "{'apf': 0.523598775598, 'coordination': 6, 'atoms_per_cell': 1}"},
      {atomic_packing_factor(S("BCC")), "{'apf': 0.680174761588, 'coordination': 8, 'atoms_per_cell': 2}"},
      {atomic_packing_factor(S("FCC")), "{'apf': 0.740480489693, 'coordination': 12, 'atoms_per_cell': 4}"},
      {atomic_packing_factor(S("HCP")), "{'apf': 0.740480489693, 'coordination': 12, 'atoms_per_cell': 6}"},
      {atomic_packing_factor(S("diamond")), "{'apf': 0.340087380794, 'coordination': 4, 'atoms_per_cell': 8}"},
      {atomic_packing_factor(S("BCT")), "Key(\"'BCT'\")"},
      {polymorphic_volume_change(F(1.258e-10), F(1.292e-10)),
       "{'volume_change_percent': -0.493257186644, 'V_atom_bcc_nm3': 0.0122605518856, "
       "'V_atom_fcc_nm3': 0.0122000758323}"},
      {polymorphic_volume_change(F(1e-10), F(1e-10)),
       "{'volume_change_percent': -8.14413464563, 'V_atom_bcc_nm3': 0.00615840287136, "
       "'V_atom_fcc_nm3': 0.00565685424949}"},
      {polymorphic_volume_change(F(0.0), F(1e-10)), "Value(\"the atomic radii must be a positive number\")"},
      {polymorphic_volume_change(F(1e-10), F(-1e-10)), "Value(\"the atomic radii must be a positive number\")"},
      {polymorphic_volume_change(F(1e-200), F(1e-10)), "ZeroDivision"},
      {polymorphic_volume_change(F(1e200), F(1e-10)), "Overflow"},
  });
}

TEST(IonicStructures, CeramicDensity) {
  const PyValue rc = F(1.02e-10), ra = F(1.81e-10), Ac = F(0.02299), Aa = F(0.03545);
  expect_cases({
      {ceramic_density(S("rocksalt"), rc, ra, Ac, Aa),
       "{'a': 5.66e-10, 'a_nm': 0.566, 'rho': 2140.76996333, 'rho_gcc': 2.14076996333}"},
      {ceramic_density(S("CsCl"), rc, ra, Ac, Aa),
       "{'a': 3.26780252361e-10, 'a_nm': 0.326780252361, 'rho': 2780.94175785, 'rho_gcc': 2.78094175785}"},
      {ceramic_density(S("zincblende"), rc, ra, Ac, Aa),
       "{'a': 6.53560504723e-10, 'a_nm': 0.653560504723, 'rho': 1390.47087893, 'rho_gcc': 1.39047087893}"},
      {ceramic_density(S("fluorite"), rc, ra, Ac, Aa),
       "{'a': 6.53560504723e-10, 'a_nm': 0.653560504723, 'rho': 2233.93755685, 'rho_gcc': 2.23393755685}"},
      {ceramic_density(S("rocksalt"), rc, ra, Ac, F(0.0)), "Value(\"the molar masses must be a positive number\")"},
      {ceramic_density(S("rocksalt"), F(0.0), ra, Ac, F(0.0)), "Value(\"the ionic radii must be a positive number\")"},
      {ceramic_density(S("perovskite"), rc, ra, Ac, Aa), "Key(\"'perovskite'\")"},
  });
  PyResult large = ceramic_density(S("rocksalt"), F(2.397e-10), ra, Ac, Aa);
  EXPECT_EQ(output(large, "a"), "8.414e-10");
  EXPECT_EQ(output(large, "rho"), "651.646059104");
  EXPECT_EQ(output(ceramic_density(S("rocksalt"), rc, ra, Ac, F(0.048667)), "rho"), "2624.93417629");
}

TEST(IonicStructures, RadiusRatio) {
  const std::string larger =
      "Value(\"the cation must be smaller than the anion (rc/ra < 1) for the radius-ratio rules\")";
  expect_cases({
      {radius_ratio_coordination(F(1.02e-10), F(1.81e-10)),
       "{'ratio': 0.563535911602, 'CN': 6, 'geometry': 'octahedral'}"},
      {radius_ratio_coordination(F(7.2e-11), F(1.4e-10)), "{'ratio': 0.514285714286, 'CN': 6, 'geometry': 'octahedral'}"},
      {radius_ratio_coordination(F(1.02e-10), F(3.48e-10)),
       "{'ratio': 0.293103448276, 'CN': 4, 'geometry': 'tetrahedral'}"},
      {radius_ratio_coordination(F(7.2e-11), F(2.918e-10)),
       "{'ratio': 0.246744345442, 'CN': 4, 'geometry': 'tetrahedral'}"},
      {radius_ratio_coordination(F(4.142e-10), F(1e-9)), "{'ratio': 0.4142, 'CN': 4, 'geometry': 'tetrahedral'}"},
      {radius_ratio_coordination(F(7.32e-10), F(1e-9)), "{'ratio': 0.732, 'CN': 6, 'geometry': 'octahedral'}"},
      {radius_ratio_coordination(F(2.247e-10), F(1e-9)), "{'ratio': 0.2247, 'CN': 3, 'geometry': 'triangular'}"},
      {radius_ratio_coordination(F(1.547e-10), F(1e-9)), "{'ratio': 0.1547, 'CN': 2, 'geometry': 'linear'}"},
      {radius_ratio_coordination(F(1.55e-10), F(1e-9)), "{'ratio': 0.155, 'CN': 3, 'geometry': 'triangular'}"},
      {radius_ratio_coordination(F(9.9e-10), F(1e-9)), "{'ratio': 0.99, 'CN': 8, 'geometry': 'cubic'}"},
      {radius_ratio_coordination(F(0.41421356237309515), F(1.0)),
       "{'ratio': 0.414213562373, 'CN': 6, 'geometry': 'octahedral'}"},
      {radius_ratio_coordination(F(2e-10), F(1e-10)), larger},
      {radius_ratio_coordination(F(2.397e-10), F(1.81e-10)), larger},
      {radius_ratio_coordination(F(1.986e-10), F(1.4e-10)), larger},
      {radius_ratio_coordination(F(1e-10), F(1e-10)), larger},
      {radius_ratio_coordination(F(0.0), F(1e-10)), "Value(\"the ionic radii must be a positive number\")"},
  });
}

TEST(IonicStructures, SpaceGroup) {
  expect_cases({
      {space_group(S("diamond")), "{'number': 227, 'symbol': 'Fd-3m', 'crystal_system': 'cubic'}"},
      {space_group(S("HCP")), "{'number': 194, 'symbol': 'P6_3/mmc', 'crystal_system': 'hexagonal'}"},
      {space_group(S("BCC")), "{'number': 229, 'symbol': 'Im-3m', 'crystal_system': 'cubic'}"},
      {space_group(S("rocksalt")), "{'number': 225, 'symbol': 'Fm-3m', 'crystal_system': 'cubic'}"},
      {space_group(S("FCC")), "{'number': 225, 'symbol': 'Fm-3m', 'crystal_system': 'cubic'}"},
      {space_group(S("fluorite")), "{'number': 225, 'symbol': 'Fm-3m', 'crystal_system': 'cubic'}"},
      {space_group(S("SC")), "{'number': 221, 'symbol': 'Pm-3m', 'crystal_system': 'cubic'}"},
      {space_group(S("CsCl")), "{'number': 221, 'symbol': 'Pm-3m', 'crystal_system': 'cubic'}"},
      {space_group(S("zincblende")), "{'number': 216, 'symbol': 'F-43m', 'crystal_system': 'cubic'}"},
      {space_group(S("quasicrystal")), "Key(\"'quasicrystal'\")"},
  });
}

}  // namespace
}  // namespace ms
