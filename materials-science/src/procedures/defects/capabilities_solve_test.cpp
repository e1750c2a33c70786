// The defect capabilities as a request reaches them: through solve with the built-in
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

TEST(DefectsSolve, WorkedExamples) {
  expect_answers({
      {"vacancy_concentration",
       {in("rho", "8400 kg/m^3"), in("A", "0.0635 kg/mol"), in("Qv", "1.44196e-19 J"), in("T", "1000 K")},
       "N=7.96629643843e+28 1/m^3, Nv=2.31981236138e+24 1/m^3, fraction=0.0000291203369007, "
       "log10_Nv=24.3654528583, N_per_cm3=7.96629643843e+22"},
      {"interstitial_site_size",
       {in("structure", "fcc"), in("site", "octahedral"), in("R", "1.29e-10 m")},
       "r=5.34335495461e-11 m, r_nm=0.0534335495461, ratio=0.414213562373"},
      {"interstitial_site_size",
       {in("structure", "BCC"), in("site", "tetrahedral"), in("R", "0.129 nm")},
       "r=3.75382838869e-11 m, r_nm=0.0375382838869, ratio=0.290994448736"},
      {"burgers_vector",
       {in("structure", "FCC"), in("a", "3.615e-10 m")},
       "b=2.55619101399e-10 m, b_nm=0.255619101399, direction='a/2<110>'"},
      {"burgers_vector",
       {in("structure", "bcc"), in("a", "0.2866 nm")},
       "b=2.48202880725e-10 m, b_nm=0.248202880725, direction='a/2<111>'"},
      {"burgers_vector", {in("structure", "SC"), in("a", "3e-10 m")}, "b=3e-10 m, b_nm=0.3, direction='<100>'"},
      {"vacancy_formation_energy_fit",
       {in("T", "800, 1000"), in("fraction", "1.2e-06, 3.4e-05")},
       "Qv_eV=1.15266792909, Qv=1.84677762275e-19 J, prefactor=21.9113734568, r_squared=1.0"},
  });
}

TEST(DefectsSolve, EdgesAndRefusals) {
  const std::string vacancies = "INVALID_INPUT: Equilibrium vacancy concentration: ";
  const std::string fit = "INVALID_INPUT: Vacancy formation energy from vacancy fractions: ";
  expect_answers({
      // Qv/(k T) = 1000: exp(-1000) is below the smallest float, and Nv would show 0.
      {"vacancy_concentration",
       {in("rho", "8400 kg/m^3"), in("A", "0.0635 kg/mol"), in("Qv", "1.380649e-17 J"), in("T", "1000 K")},
       "INVALID_INPUT: Equilibrium vacancy concentration: with these inputs, Nv cannot be computed: a step of the calculation passes "
       "the range of numbers this program can represent (about 1e-308 to 1.8e308)."},
      {"vacancy_concentration",
       {in("rho", "8.4 g/cm^3"), in("A", "63.5 g/mol"), in("Qv", "0.9 eV"), in("T", "0 K")},
       vacancies + "the density, molar mass, formation energy and temperature must be a positive number."},
      {"vacancy_concentration", {in("rho", "8.4 g/cm^3"), in("A", "63.5 g/mol"), in("Qv", "0.9 eV")}, "NEEDS_INPUT"},
      {"interstitial_site_size",
       {in("structure", "BCC"), in("site", "cubic"), in("R", "0.129 nm")},
       "INVALID_INPUT: site: one of octahedral, tetrahedral; got 'cubic'."},
      {"interstitial_site_size",
       {in("structure", "FCC"), in("site", "octahedral"), in("R", "0 nm")},
       "INVALID_INPUT: Largest atom that fits an interstitial site: the atomic radius must be a positive number."},
      {"burgers_vector",
       {in("structure", "FCC"), in("a", "-0.3 nm")},
       "INVALID_INPUT: Burgers vector of a perfect dislocation: the lattice parameter must be a positive number."},
      {"burgers_vector", {in("structure", "FCC")}, "NEEDS_INPUT"},
      {"vacancy_formation_energy_fit",
       {in("T", "800, 1000"), in("fraction", "3.4e-5, 1.2e-6")},
       fit + "the vacancy fraction must increase with temperature."},
      {"vacancy_formation_energy_fit",
       {in("T", "800, 1000, 1200"), in("fraction", "3.4e-5, 1.2e-6")},
       fit + "T and fraction must have the same length."},
      {"vacancy_formation_energy_fit",
       {in("T", "800, -1000"), in("fraction", "0, 1.2e-6")},
       fit + "each temperature must be a positive number."},
      {"vacancy_formation_energy_fit",
       {in("T", "800, 1000"), in("fraction", "1.2e-6, 1")},
       fit + "each vacancy fraction must lie between 0 and 1."},
      {"vacancy_formation_energy_fit", {in("T", "800, 1000")}, "NEEDS_INPUT"},
  });
}

}  // namespace
}  // namespace ms
