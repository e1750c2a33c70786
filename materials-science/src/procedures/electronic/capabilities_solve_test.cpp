// The electronic capabilities as a request reaches them: through solve with the built-in
// model (coercion, dispatch, check, answer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "procedures/testing/solve_helpers.h"

namespace ms {
namespace {

using testing::in;
using Case = testing::SolveCase;
using testing::expect_answers;

TEST(ElectronicSolve, WorkedExamples) {
  expect_answers({
      {"intrinsic_carrier_concentration",
       {in("Eg", "1.7944378300800001e-19 J"), in("T", "300 K"), in("me", "1.08"), in("mh", "0.81")},
       "Nc=2.81648630311e+25 1/m^3, Nv=1.82936151593e+25 1/m^3, ni=8880095679160000.0 1/m^3, "
       "log10_ni=15.9484176451, log10_Nc=25.4497076436, Ei_offset_meV=-5.57786765669"},
      {"extrinsic_carrier_concentration",
       {in("Nd", "1e22 m^-3"), in("Na", "2e21 m^-3"), in("ni", "1e16 m^-3")},
       "n=8.00000000001e+21 1/m^3, p=12500000000.0 1/m^3, log10_n=21.903089987, log10_p=10.096910013, "
       "carrier_type='n-type'"},
      {"extrinsic_carrier_concentration",
       {in("Nd", "1e22 m^-3"), in("Na", "2e21 m^-3"), in("ni", "1e16 m^-3"), in("T", "300 K")},
       "n=8.00000000001e+21 1/m^3, p=12500000000.0 1/m^3, log10_n=21.903089987, log10_p=10.096910013, "
       "carrier_type='n-type', EF_minus_Ei_eV=0.351389868953"},
      {"band_gap_from_conductivity",
       {in("T", "[300, 400]"), in("sigma", "[2.2, 63]")},
       "Eg_eV=0.693800948401, prefactor=1479429.09467, r_squared=1.0"},
      {"fermi_energy_free_electron",
       {in("rho", "8960 kg/m^3"), in("A", "0.06355 kg/mol"), in("valence", 1)},
       "n=8.49069727924e+28 1/m^3, log10_n=28.9289433572, EF=1.1286074215e-18 J, EF_eV=7.04421346282, "
       "TF=81744.7027814 K, vF=1574134.91046 m/s"},
      {"pn_junction_built_in_potential",
       {in("Na", "1e23 m^-3"), in("Nd", "1e22 m^-3"), in("ni", "1e16 m^-3"), in("T", "300 K")},
       "V_bi=0.77384358132 V, V_bi_approx=0.77384358132 V, thermal_voltage=0.0258519997864 V"},
      {"pn_junction_built_in_potential",
       {in("Na", "1e23 m^-3"), in("Nd", "1e22 m^-3"), in("ni", "1e16 m^-3"), in("T", "300 K"), in("eps_r", "11.7")},
       "V_bi=0.77384358132 V, V_bi_approx=0.77384358132 V, thermal_voltage=0.0258519997864 V, W=3.31779869387e-7 m, "
       "W_um=0.331779869387, x_n_um=0.301618063079, x_p_um=0.0301618063079"},
  });
}

TEST(ElectronicSolve, EdgesOfTheCarrierModels) {
  expect_answers({
      // Without effective masses both are 1: the two bands alike, the intrinsic level at midgap.
      {"intrinsic_carrier_concentration",
       {in("Eg", "1.12 eV"), in("T", "300 K")},
       "Nc=2.50941223035e+25 1/m^3, Nv=2.50941223035e+25 1/m^3, ni=9817164412080000.0 1/m^3, "
       "log10_ni=15.9919860644, log10_Nc=25.3995720103, Ei_offset_meV=0.0"},
      // ni is below the smallest float (its logarithm -1236.8): it would show 0.
      {"intrinsic_carrier_concentration",
       {in("Eg", "5 eV"), in("T", "10 K")},
       "INVALID_INPUT: Intrinsic carrier concentration of a semiconductor: with these inputs, ni cannot be computed: a step of the calculation passes "
       "the range of numbers this program can represent (about 1e-308 to 1.8e308)."},
      {"extrinsic_carrier_concentration",
       {in("Nd", "2e21 m^-3"), in("Na", "1e22 m^-3"), in("ni", "1e16 m^-3")},
       "n=12500000000.0 1/m^3, p=8.00000000001e+21 1/m^3, log10_n=10.096910013, log10_p=21.903089987, "
       "carrier_type='p-type'"},
      // Equal doping: n = ni exactly, p = ni^2/ni; "intrinsic" only when the two agree to the bit.
      {"extrinsic_carrier_concentration",
       {in("Nd", "1e20 m^-3"), in("Na", "1e20 m^-3"), in("ni", "1e16 m^-3")},
       "n=1e+16 1/m^3, p=1e+16 1/m^3, log10_n=16.0, log10_p=16.0, carrier_type='intrinsic'"},
      {"extrinsic_carrier_concentration",
       {in("Nd", "1e20 m^-3"), in("Na", "1e20 m^-3"), in("ni", "1.5e16 m^-3")},
       "n=1.5e+16 1/m^3, p=1.5e+16 1/m^3, log10_n=16.1760912591, log10_p=16.1760912591, carrier_type='p-type'"},
      {"extrinsic_carrier_concentration",
       {in("Nd", "0 m^-3"), in("Na", "0 m^-3"), in("ni", "1e16 m^-3")},
       "n=1e+16 1/m^3, p=1e+16 1/m^3, log10_n=16.0, log10_p=16.0, carrier_type='intrinsic'"},
      {"fermi_energy_free_electron",
       {in("rho", "8960 kg/m^3"), in("A", "0.06355 kg/mol"), in("valence", 2)},
       "n=1.69813945585e+29 1/m^3, log10_n=29.2299733528, EF=1.79155260816e-18 J, EF_eV=11.1819918612, "
       "TF=129761.627188 K, vF=1983285.70907 m/s"},
      // Doping far below ni: both majorities are ni and there is no built-in potential.
      {"pn_junction_built_in_potential",
       {in("Na", "1 m^-3"), in("Nd", "1 m^-3"), in("ni", "1e16 m^-3"), in("T", "300 K")},
       "V_bi=0.0 V, V_bi_approx=-1.90484573863 V, thermal_voltage=0.0258519997864 V"},
      {"pn_junction_built_in_potential",
       {in("Na", "1e22 m^-3"), in("Nd", "1e22 m^-3"), in("ni", "1e16 m^-3"), in("T", "300 K"), in("eps_r", "11.7")},
       "V_bi=0.714317151988 V, V_bi_approx=0.714317151988 V, thermal_voltage=0.0258519997864 V, "
       "W=4.29821003689e-7 m, W_um=0.429821003689, x_n_um=0.214910501845, x_p_um=0.214910501845"},
  });
}

TEST(ElectronicSolve, Refusals) {
  const std::string intrinsic = "INVALID_INPUT: Intrinsic carrier concentration of a semiconductor: ";
  const std::string extrinsic = "INVALID_INPUT: Electron and hole concentrations of a doped semiconductor: ";
  const std::string gap = "INVALID_INPUT: Band gap from intrinsic conductivities at several temperatures: ";
  const std::string fermi = "INVALID_INPUT: Fermi energy of a free-electron metal: ";
  const std::string junction = "INVALID_INPUT: Built-in potential of a p-n junction: ";
  expect_answers({
      {"intrinsic_carrier_concentration",
       {in("Eg", "1.12 eV"), in("T", "300 K"), in("me", "0")},
       intrinsic + "the band gap, temperature and effective masses must be a positive number."},
      {"intrinsic_carrier_concentration", {in("Eg", "1.12 eV")}, "NEEDS_INPUT"},
      {"extrinsic_carrier_concentration",
       {in("Nd", "1e22 m^-3"), in("Na", "2e21 m^-3"), in("ni", "0 m^-3")},
       extrinsic + "the intrinsic concentration must be a positive number."},
      {"extrinsic_carrier_concentration",
       {in("Nd", "-1e22 m^-3"), in("Na", "2e21 m^-3"), in("ni", "0 m^-3")},
       extrinsic + "the donor and acceptor concentrations must be zero or positive."},
      {"extrinsic_carrier_concentration",
       {in("Nd", "1e22 m^-3"), in("Na", "2e21 m^-3"), in("ni", "1e16 m^-3"), in("T", "0 K")},
       extrinsic + "the temperature must be a positive number."},
      {"extrinsic_carrier_concentration", {in("Nd", "1e22 m^-3"), in("Na", "2e21 m^-3")}, "NEEDS_INPUT"},
      {"band_gap_from_conductivity",
       {in("T", "[300, 400]"), in("sigma", "[63, 2.2]")},
       gap + "an intrinsic conductivity rises with temperature."},
      {"band_gap_from_conductivity",
       {in("T", "[300, 400]"), in("sigma", "[63, 2.2, 1]")},
       gap + "T and sigma must have the same length."},
      {"band_gap_from_conductivity",
       {in("T", "[300, 400]"), in("sigma", "[0, 2.2]")},
       gap + "every temperature and conductivity must be a positive number."},
      {"fermi_energy_free_electron",
       {in("rho", "8960 kg/m^3"), in("A", "0.06355 kg/mol"), in("valence", 0)},
       fermi + "the density, molar mass and valence must be a positive number."},
      {"pn_junction_built_in_potential",
       {in("Na", "1e23 m^-3"), in("Nd", "1e22 m^-3"), in("ni", "1e16 m^-3"), in("T", "0 K")},
       junction + "Na, Nd, ni and T must be a positive number."},
      {"pn_junction_built_in_potential",
       {in("Na", "1e23 m^-3"), in("Nd", "1e22 m^-3"), in("ni", "1e16 m^-3"), in("T", "300 K"), in("eps_r", "0")},
       junction + "the relative permittivity must be a positive number."},
      {"pn_junction_built_in_potential",
       {in("Na", "1 m^-3"), in("Nd", "1 m^-3"), in("ni", "1e16 m^-3"), in("T", "300 K"), in("eps_r", "11.7")},
       junction + "no depletion region for a non-positive built-in potential."},
      {"pn_junction_built_in_potential",
       {in("Na", "1e23 m^-3"), in("Nd", "1e22 m^-3"), in("T", "300 K")},
       "NEEDS_INPUT"},
  });
}

}  // namespace
}  // namespace ms
