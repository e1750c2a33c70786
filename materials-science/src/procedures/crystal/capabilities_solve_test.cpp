// The crystal capabilities as a request reaches them: through solve with the built-in
// model (coercion, dispatch, check, answer) and through the capability function itself.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "procedures/testing/solve_helpers.h"

namespace ms {
namespace {

using zy::eng::Answer;
using zy::eng::CapabilityOutcome;
using zy::eng::GivenInput;
using zy::eng::InputMap;

using testing::in;
using Case = testing::SolveCase;
using testing::expect_answers;

// The worked examples (the package's structured examples) solve to the finished values.
TEST(CrystalSolve, WorkedExamples) {
  expect_answers({
      {"unit_cell_volume",
       {in("a", "5e-10 m"), in("b", "6e-10 m"), in("c", "7e-10 m"), in("alpha", 90), in("beta", 100), in("gamma", 90)},
       "V=2.06809628133e-28 m^3, V_nm3=0.206809628133"},
      {"hcp_cell_density",
       {in("a", "3.209e-10 m"), in("c", "5.211e-10 m"), in("A", "0.02431 kg/mol")},
       "V=1.39415927959e-28 m^3, V_nm3=0.139415927959, rho=1737.29237314 kg/m^3, rho_gcc=1.73729237314, "
       "c_over_a=1.6238703646"},
      {"cubic_lattice_parameter",
       {in("structure", "FCC"), in("R", "1.278e-10 m")},
       "a=3.61472986543e-10 m, a_nm=0.361472986543, nearest_neighbour_nm=0.2556"},
      {"theoretical_density",
       {in("structure", "FCC"), in("A", "0.06355 kg/mol"), in("R", "1.28e-10 m")},
       "rho=8895.2826897 kg/m^3, rho_gcc=8.8952826897, a_nm=0.362038671968"},
      {"lattice_parameter_from_density",
       {in("structure", "FCC"), in("rho", "8960 kg/m^3"), in("A", "0.06355 kg/mol")},
       "a=3.61164906793e-10 m, a_nm=0.361164906793, R_nm=0.12769107736"},
      {"atomic_packing_factor", {in("structure", "FCC")}, "apf=0.740480489693, coordination=12, atoms_per_cell=4"},
      {"polymorphic_volume_change",
       {in("R_bcc", "1.258e-10 m"), in("R_fcc", "1.292e-10 m")},
       "volume_change_percent=-0.493257186644, V_atom_bcc_nm3=0.0122605518856, V_atom_fcc_nm3=0.0122000758323"},
      {"ceramic_density",
       {in("prototype", "rocksalt"), in("rc", "1.02e-10 m"), in("ra", "1.81e-10 m"), in("Ac", "0.02299 kg/mol"),
        in("Aa", "0.03545 kg/mol")},
       "a=5.66e-10 m, a_nm=0.566, rho=2140.76996333 kg/m^3, rho_gcc=2.14076996333"},
      {"radius_ratio_coordination",
       {in("rc", "1.02e-10 m"), in("ra", "1.81e-10 m")},
       "ratio=0.563535911602, CN=6, geometry='octahedral'"},
      {"space_group", {in("structure", "diamond")}, "number=227, symbol='Fd-3m', crystal_system='cubic'"},
  });
}

InputMap floats(std::initializer_list<std::pair<const char*, double>> values) {
  InputMap map;
  for (const auto& [name, x] : values) map.emplace(name, zy::eng::coerced::Float{x});
  return map;
}

void add_text(InputMap& map, const char* name, const char* text) { map.emplace(name, zy::eng::coerced::Text{text}); }

// The check reruns the body: every accepted input has the residual 0.0 exactly.
TEST(CrystalSolve, ChecksGiveResidualZero) {
  std::vector<std::pair<const char*, InputMap>> requests;
  requests.emplace_back("unit_cell_volume", floats({{"a", 5e-10}, {"b", 6e-10}, {"c", 7e-10},
                                                    {"alpha", 90.0}, {"beta", 100.0}, {"gamma", 90.0}}));
  requests.emplace_back("hcp_cell_density", floats({{"a", 3.209e-10}, {"c", 5.211e-10}, {"A", 0.02431}}));
  requests.emplace_back("polymorphic_volume_change", floats({{"R_bcc", 1.258e-10}, {"R_fcc", 1.292e-10}}));
  requests.emplace_back("radius_ratio_coordination", floats({{"rc", 1.02e-10}, {"ra", 1.81e-10}}));
  for (const char* structure : {"SC", "BCC", "FCC", "HCP", "diamond"}) {
    InputMap density = floats({{"A", 0.06355}, {"R", 1.28e-10}});
    add_text(density, "structure", structure);
    requests.emplace_back("theoretical_density", density);
    InputMap inverse = floats({{"A", 0.06355}, {"rho", 8960.0}});
    add_text(inverse, "structure", structure);
    requests.emplace_back("lattice_parameter_from_density", inverse);
    InputMap packing;
    add_text(packing, "structure", structure);
    requests.emplace_back("atomic_packing_factor", packing);
    requests.emplace_back("space_group", packing);
  }
  for (const char* structure : {"SC", "BCC", "FCC", "diamond"}) {
    InputMap radius = floats({{"R", 1.278e-10}});
    add_text(radius, "structure", structure);
    requests.emplace_back("cubic_lattice_parameter", radius);
  }
  for (const char* prototype : {"rocksalt", "CsCl", "zincblende", "fluorite"}) {
    InputMap ionic = floats({{"rc", 1.02e-10}, {"ra", 1.81e-10}, {"Ac", 0.02299}, {"Aa", 0.03545}});
    add_text(ionic, "prototype", prototype);
    requests.emplace_back("ceramic_density", ionic);
  }
  for (const auto& [key, inputs] : requests) {
    CapabilityOutcome outcome = run_capability(key, inputs);
    ASSERT_EQ(outcome.which, CapabilityOutcome::Case::Computed) << key << " " << outcome.message;
    EXPECT_EQ(outcome.residual, 0.0) << key;
    EXPECT_FALSE(outcome.outputs.empty()) << key;
  }
}

TEST(CrystalSolve, RejectionsReachTheCapabilityFunctionAsMessages) {
  InputMap zero_mass = floats({{"A", 0.0}, {"R", 1.28e-10}});
  add_text(zero_mass, "structure", "FCC");
  CapabilityOutcome rejected = run_capability("theoretical_density", zero_mass);
  EXPECT_EQ(rejected.which, CapabilityOutcome::Case::Rejected);
  EXPECT_EQ(rejected.message, "the molar mass must be a positive number");

  // Called directly, a structure outside the tables fails at the lookup: a defect, not a refusal.
  InputMap unknown;
  add_text(unknown, "structure", "BCT");
  EXPECT_EQ(run_capability("atomic_packing_factor", unknown).which, CapabilityOutcome::Case::Failed);
  // A missing required input fails without calling the body.
  EXPECT_EQ(run_capability("space_group", {}).which, CapabilityOutcome::Case::Failed);
}

TEST(CrystalSolve, GeneralAndHexagonalCellRefusals) {
  const char* cell = "INVALID_INPUT: Volume of a general (triclinic) unit cell: ";
  const char* hcp = "INVALID_INPUT: Volume and density of a hexagonal close-packed cell: ";
  expect_answers({
      {"unit_cell_volume",
       {in("a", "0.5 nm"), in("b", "0.6 nm"), in("c", "0.7 nm"), in("alpha", 150), in("beta", 150), in("gamma", 150)},
       std::string(cell) + "the cell angles are incompatible (no cell has them)."},
      {"unit_cell_volume",
       {in("a", "0.5 nm"), in("b", "0.6 nm"), in("c", "0.7 nm"), in("alpha", 0), in("beta", 90), in("gamma", 90)},
       std::string(cell) + "cell angles must lie between 0 and 180 degrees."},
      {"unit_cell_volume",
       {in("a", "0 nm"), in("b", "0.6 nm"), in("c", "0.7 nm"), in("alpha", 0), in("beta", 90), in("gamma", 90)},
       std::string(cell) + "the cell lengths must be a positive number."},
      {"unit_cell_volume", {in("a", "0.5 nm"), in("b", "0.6 nm"), in("c", "0.7 nm")}, "NEEDS_INPUT"},
      {"hcp_cell_density", {in("a", "0 nm"), in("c", "0 nm"), in("A", "0 g/mol")},
       std::string(hcp) + "a must be a positive number."},
      {"hcp_cell_density", {in("a", "0.3 nm"), in("c", "-1 nm"), in("A", "0 g/mol")},
       std::string(hcp) + "c must be a positive number."},
      {"hcp_cell_density", {in("a", "0.3 nm"), in("c", "0.5 nm"), in("A", "0 g/mol")},
       std::string(hcp) + "the molar mass must be a positive number."},
  });
}

TEST(CrystalSolve, CubicCellRefusalsAndChoices) {
  expect_answers({
      {"theoretical_density", {in("structure", "FCC"), in("A", "0 g/mol"), in("R", "0.128 nm")},
       "INVALID_INPUT: Theoretical density of a metal: the molar mass must be a positive number."},
      {"theoretical_density", {in("structure", "FCC"), in("A", "63.55 g/mol"), in("R", "-1 nm")},
       "INVALID_INPUT: Theoretical density of a metal: the atomic radius must be a positive number."},
      {"cubic_lattice_parameter", {in("structure", "FCC"), in("R", "-1 nm")},
       "INVALID_INPUT: Lattice parameter from the atomic radius: the atomic radius must be a positive number."},
      {"lattice_parameter_from_density", {in("structure", "FCC"), in("rho", "0 g/cm^3"), in("A", "0 g/mol")},
       "INVALID_INPUT: Lattice parameter and atomic radius from the density: the density must be a positive number."},
      // The engine hands the choice on as the package writes it.
      {"cubic_lattice_parameter", {in("structure", " bcc "), in("R", "1.2410000000000002e-10 m")},
       "a=2.86596673626e-10 m, a_nm=0.286596673626, nearest_neighbour_nm=0.2482"},
      {"theoretical_density", {in("structure", "bcc"), in("A", "55.85 g/mol"), in("R", "0.1241 nm")},
       "rho=7879.32173529 kg/m^3, rho_gcc=7.87932173529, a_nm=0.286596673626"},
      {"lattice_parameter_from_density", {in("structure", "hcp"), in("rho", "1738 kg/m^3"), in("A", "0.02431 kg/mol")},
       "a=3.20257833017e-10 m, a_nm=0.320257833017, R_nm=0.160128916509"},
      // HCP is no choice of the cubic lattice parameter, though the body itself would take it.
      {"cubic_lattice_parameter", {in("structure", "HCP"), in("R", "0.1278 nm")},
       "INVALID_INPUT: structure: one of SC, BCC, FCC, diamond; got 'HCP'."},
      {"theoretical_density", {in("structure", "FCC"), in("A", "63.55 g/mol")}, "NEEDS_INPUT"},
  });
}

TEST(CrystalSolve, PackingAndPolymorphismRefusals) {
  expect_answers({
      {"atomic_packing_factor", {in("structure", "bcc")}, "apf=0.680174761588, coordination=8, atoms_per_cell=2"},
      {"atomic_packing_factor", {in("structure", "HCP")}, "apf=0.740480489693, coordination=12, atoms_per_cell=6"},
      {"atomic_packing_factor", {in("structure", "BCT")},
       "INVALID_INPUT: structure: one of SC, BCC, FCC, HCP, diamond; got 'BCT'."},
      {"atomic_packing_factor", {}, "NEEDS_INPUT"},
      {"polymorphic_volume_change", {in("R_bcc", "0 m"), in("R_fcc", "1e-10 m")},
       "INVALID_INPUT: Volume change of a BCC to FCC transformation: the atomic radii must be a positive number."},
      {"polymorphic_volume_change", {in("R_bcc", "0.1258 nm")}, "NEEDS_INPUT"},
  });
}

TEST(CrystalSolve, IonicStructureRefusals) {
  const char* ceramic = "INVALID_INPUT: Lattice parameter and density of an ionic crystal: ";
  const char* ratio = "INVALID_INPUT: Coordination number from the cation-anion radius ratio: ";
  expect_answers({
      {"ceramic_density",
       {in("prototype", "perovskite"), in("rc", "0.102 nm"), in("ra", "0.181 nm"), in("Ac", "22.99 g/mol"),
        in("Aa", "35.45 g/mol")},
       "INVALID_INPUT: prototype: one of rocksalt, CsCl, zincblende, fluorite; got 'perovskite'."},
      {"ceramic_density",
       {in("prototype", "rocksalt"), in("rc", "0.102 nm"), in("ra", "0.181 nm"), in("Ac", "22.99 g/mol"),
        in("Aa", "0 g/mol")},
       std::string(ceramic) + "the molar masses must be a positive number."},
      {"ceramic_density",
       {in("prototype", "cscl"), in("rc", "0 nm"), in("ra", "0.181 nm"), in("Ac", "22.99 g/mol"), in("Aa", "0 g/mol")},
       std::string(ceramic) + "the ionic radii must be a positive number."},
      {"radius_ratio_coordination", {in("rc", "0.2 nm"), in("ra", "0.1 nm")},
       std::string(ratio) + "the cation must be smaller than the anion (rc/ra < 1) for the radius-ratio rules."},
      {"radius_ratio_coordination", {in("rc", "0.1 nm"), in("ra", "0 nm")},
       std::string(ratio) + "the ionic radii must be a positive number."},
      {"radius_ratio_coordination", {in("rc", "0.072 nm"), in("ra", "0.140 nm")},
       "ratio=0.514285714286, CN=6, geometry='octahedral'"},
      {"space_group", {in("structure", "hcp")}, "number=194, symbol='P6_3/mmc', crystal_system='hexagonal'"},
      {"space_group", {in("structure", "quasicrystal")},
       "INVALID_INPUT: structure: one of SC, BCC, FCC, HCP, diamond, rocksalt, CsCl, zincblende, fluorite; "
       "got 'quasicrystal'."},
  });
}

}  // namespace
}  // namespace ms
