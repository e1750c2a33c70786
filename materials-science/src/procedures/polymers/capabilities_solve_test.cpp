// The polymer capabilities as a request reaches them: through solve with the built-in model
// (coercion, dispatch, check, answer), and through the capability function itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "procedures/testing/solve_helpers.h"

namespace ms {
namespace {

using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;

using testing::in;
using Case = testing::SolveCase;
using testing::expect_answers;

// Rows pair a capability and its text inputs with the whole expected answer, so a change in a
// digit, an output's order or the wording of a refusal fails the test. Where a row breaks two
// rules at once, the expected message fixes which check must run first.
TEST(PolymersSolve, RubberElasticityAndStressRelaxation) {
  // One message serves all four rubber inputs, so the rows with a zero density, a negative Mc, a
  // temperature of 0 K, or a stretch of 0 or -2 all expect this same text.
  const std::string rubber = "INVALID_INPUT: Stress in a stretched rubber (affine network): the density, Mc, "
                             "temperature and stretch must be a positive number.";
  // Only the title is shared here, because the Maxwell checks end in two different messages: one
  // for the three positive inputs, one for the time.
  const std::string maxwell = "INVALID_INPUT: Stress relaxation of a Maxwell viscoelastic solid: ";
  // Inputs go in as text with units, so each row also exercises unit conversion: 0.95 g/cm^3 with
  // 5000 g/mol must give the same digits as 950 kg/m^3 with 5 kg/mol.
  auto stretched = [](const char* rho, const char* Mc, const char* T, const char* stretch) {
    return std::vector<zy::eng::GivenInput>{in("rho", rho), in("Mc", Mc), in("T", T), in("stretch", stretch)};
  };
  auto held = [](const char* s0, const char* E, const char* eta, const char* t) {
    return std::vector<zy::eng::GivenInput>{in("sigma0", s0), in("E", E), in("eta", eta), in("t", t)};
  };
  // The modulus is rho R T / Mc = 950 x 8.314 x 300 / 5, about 473924 Pa. At stretch 2 the stress
  // is G (2 - 1/4) = 0.829 MPa, and the true stress is that times the stretch, 1.659 MPa.
  const std::string worked = "G_MPa=0.473924369235, stress_MPa=0.829367646161, true_stress_MPa=1.65873529232";
  // A stretch of 1 gives no stress and a stretch of 0.5 a negative one, since 0.5 - 1/0.25 = -3.5.
  // For Maxwell, 1e12 Pa*s over 1 GPa gives tau = 1000 s, so at 1000 s exp(-1) = 0.368 of the
  // stress is left; 2 GPa halves tau and leaves exp(-2) = 0.135. The row with zero stress and
  // negative time expects the positivity message, which is checked before the time, and leaving
  // out t gives NEEDS_INPUT rather than a refusal.
  expect_answers({
      {"rubber_elasticity", stretched("950 kg/m^3", "5 kg/mol", "300 K", "2"), worked},
      {"rubber_elasticity", stretched("0.95 g/cm^3", "5000 g/mol", "300 K", "2"), worked},
      {"rubber_elasticity", stretched("950 kg/m^3", "5 kg/mol", "300 K", "1"),
       "G_MPa=0.473924369235, stress_MPa=0.0, true_stress_MPa=0.0"},
      {"rubber_elasticity", stretched("950 kg/m^3", "5 kg/mol", "300 K", "3"),
       "G_MPa=0.473924369235, stress_MPa=1.36911484446, true_stress_MPa=4.10734453337"},
      {"rubber_elasticity", stretched("950 kg/m^3", "5 kg/mol", "300 K", "0.5"),
       "G_MPa=0.473924369235, stress_MPa=-1.65873529232, true_stress_MPa=-0.829367646161"},
      {"rubber_elasticity", stretched("950 kg/m^3", "5 kg/mol", "300 K", "-2"), rubber},
      {"rubber_elasticity", stretched("950 kg/m^3", "5 kg/mol", "300 K", "0"), rubber},
      {"rubber_elasticity", stretched("950 kg/m^3", "5 kg/mol", "0 K", "2"), rubber},
      {"rubber_elasticity", stretched("0 kg/m^3", "5 kg/mol", "300 K", "2"), rubber},
      {"rubber_elasticity", stretched("950 kg/m^3", "-5 kg/mol", "300 K", "2"), rubber},
      {"maxwell_stress_relaxation", held("1e7 Pa", "1e9 Pa", "1e12 Pa*s", "1000 s"),
       "sigma_t=3678794.41171 Pa, sigma_t_MPa=3.67879441171, tau=1000.0 s, ratio=0.367879441171"},
      {"maxwell_stress_relaxation", held("10 MPa", "2 GPa", "1e12 Pa*s", "1000 s"),
       "sigma_t=1353352.83237 Pa, sigma_t_MPa=1.35335283237, tau=500.0 s, ratio=0.135335283237"},
      {"maxwell_stress_relaxation", held("10 MPa", "1 GPa", "1e12 Pa*s", "0 s"),
       "sigma_t=10000000.0 Pa, sigma_t_MPa=10.0, tau=1000.0 s, ratio=1.0"},
      // exp(-1000) is below the smallest float: the stress would show 0.
      {"maxwell_stress_relaxation", held("10 MPa", "1 GPa", "1e12 Pa*s", "1e6 s"),
       "INVALID_INPUT: Stress relaxation of a Maxwell viscoelastic solid: with these inputs, sigma_t cannot be computed: a step of the calculation passes "
       "the range of numbers this program can represent (about 1e-308 to 1.8e308)."},
      {"maxwell_stress_relaxation", held("10 MPa", "1 GPa", "1e12 Pa*s", "-1 s"),
       maxwell + "the time must not be negative."},
      {"maxwell_stress_relaxation", held("0 MPa", "1 GPa", "1e12 Pa*s", "-1 s"),
       maxwell + "the stress, modulus and viscosity must be a positive number."},
      {"maxwell_stress_relaxation", {in("sigma0", "10 MPa"), in("E", "1 GPa"), in("eta", "1e12 Pa*s")}, "NEEDS_INPUT"},
  });
}

// Tau is 1e11 / 5e8 = 200 s and the final elastic strain is 5 / 500 = 0.01. After 200 s the
// fraction is 1 - exp(-1) = 0.632 and the strain 0.00632; after 400 s it is 1 - exp(-2) = 0.865.
TEST(PolymersSolve, KelvinVoigtCreep) {
  const std::string creep = "INVALID_INPUT: Creep strain of a Kelvin-Voigt viscoelastic solid: ";
  auto loaded = [](const char* s0, const char* E, const char* eta, const char* t) {
    return std::vector<zy::eng::GivenInput>{in("sigma0", s0), in("E", E), in("eta", eta), in("t", t)};
  };
  // The times run from 0, where nothing has crept, to 10000 s, or 50 tau, where exp(-50) is too
  // small to change 1.0 and the full strain of 0.01 appears. The last row has both a zero modulus
  // and a negative time; it must be refused for the modulus, because that check comes first and
  // also guards the division eta / E.
  expect_answers({
      {"kelvin_voigt_creep", loaded("5 MPa", "500 MPa", "1e11 Pa*s", "200 s"),
       "strain=0.00632120558829, fraction_of_elastic=0.632120558829, tau=200.0 s"},
      {"kelvin_voigt_creep", loaded("5 MPa", "500 MPa", "1e11 Pa*s", "0 s"),
       "strain=0.0, fraction_of_elastic=0.0, tau=200.0 s"},
      {"kelvin_voigt_creep", loaded("5 MPa", "500 MPa", "1e11 Pa*s", "400 s"),
       "strain=0.00864664716763, fraction_of_elastic=0.864664716763, tau=200.0 s"},
      {"kelvin_voigt_creep", loaded("5 MPa", "500 MPa", "1e11 Pa*s", "10000 s"),
       "strain=0.01, fraction_of_elastic=1.0, tau=200.0 s"},
      // expm1 keeps the digits that 1 - exp(-t/tau) would lose (9.9997787828e-13).
      {"kelvin_voigt_creep", loaded("5 MPa", "1 GPa", "1e11 Pa*s", "1e-10 s"),
       "strain=5e-15, fraction_of_elastic=9.99999999999e-13, tau=100.0 s"},
      {"kelvin_voigt_creep", loaded("5 MPa", "500 MPa", "1e11 Pa*s", "-1 s"), creep + "the time must not be negative."},
      {"kelvin_voigt_creep", loaded("5 MPa", "0 MPa", "1e11 Pa*s", "-1 s"),
       creep + "the stress, modulus and viscosity must be a positive number."},
  });
}

// Compares the finite-chain sum with cases that can be worked by hand, then walks the refusals in
// the order the capability makes them.
TEST(PolymersSolve, ChainDimensions) {
  const std::string chain = "INVALID_INPUT: End-to-end distance of a freely rotating chain: ";
  // Both limits are excluded, so 90 and 180 themselves are refused with this text, as are angles
  // whose cosine can no longer be told from that of 180.
  const std::string angle = chain + "the bond angle must lie between 90 and 180 degrees.";
  // With n = 2 and 120 degrees, c = 0.5 and the bracket is 3 - 0.75 / 0.5 = 1.5, so r = 0.154 x
  // sqrt(3) = 0.2667 nm, equal to the contour 2 x 0.154 x sin(60). With n = 1 the bracket reduces
  // to 1 whatever the angle, and r is the bond length. The row n = 0 expects a message that
  // differs from the capability's own, so it is refused before the body runs. A zero length with
  // an angle of 200 is refused for the length.
  expect_answers({
      {"polymer_chain_dimensions", {in("n", 10000), in("l", "0.154 nm"), in("theta", "109.5")},
       "r_rms=2.17896773799e-8 m, r_rms_nm=21.7896773799, C_n=2.00198195445, contour_nm=1257.62799495"},
      {"polymer_chain_dimensions", {in("n", 2), in("l", "0.154 nm"), in("theta", 120)},
       "r_rms=2.66735824366e-10 m, r_rms_nm=0.266735824366, C_n=1.5, contour_nm=0.266735824366"},
      {"polymer_chain_dimensions", {in("n", 1), in("l", "1.54e-10 m")},
       "r_rms=1.54e-10 m, r_rms_nm=0.154, C_n=1.0, contour_nm=0.125739526362"},
      {"polymer_chain_dimensions", {in("n", 0), in("l", "0.154 nm")}, "INVALID_INPUT: n: must be at least 1, got 0."},
      {"polymer_chain_dimensions", {in("n", 10), in("l", "0 nm"), in("theta", 200)},
       chain + "the bond length must be a positive number."},
      {"polymer_chain_dimensions", {in("n", 10), in("l", "0.154 nm"), in("theta", 90)}, angle},
      {"polymer_chain_dimensions", {in("n", 10), in("l", "0.154 nm"), in("theta", 180)}, angle},
      // So close to 180 that the cosine rounds to -1: refused like 180 itself.
      {"polymer_chain_dimensions", {in("n", 10), in("l", "0.154 nm"), in("theta", "179.9999999")}, angle},
      {"polymer_chain_dimensions", {in("n", 10), in("l", "0.154 nm"), in("theta", "179.9999994")}, angle},
  });
}

// Calls the capability function directly with typed inputs, because these cases need an exact
// double or a float bond count rather than text.
TEST(PolymersSolve, ChainDimensionsEdgesOfTheAngle) {
  // The next double above 90 passes the strict comparison, yet its cosine is of the order of
  // 1e-16, below the 1e-15 cutoff. The capability then takes r^2 = n l^2 without the bracket,
  // which makes C_n exactly 1.0.
  InputMap just_above_90 = {{"n", zy::eng::coerced::Int{50}}, {"l", zy::eng::coerced::Float{1.54e-10}},
                            {"theta", zy::eng::coerced::Float{std::nextafter(90.0, 180.0)}}};
  const CapabilityOutcome o = run_capability("polymer_chain_dimensions", just_above_90);
  // This has to be an ASSERT: a refusal should end the test here, before the outputs are indexed.
  ASSERT_EQ(o.which, CapabilityOutcome::Case::Computed);
  // Outputs keep the order in which the capability lists them: r_rms, r_rms_nm, C_n, contour_nm.
  // Checking the name first makes a reordering show up as such and not as a wrong number.
  EXPECT_EQ(o.outputs[2].first, "C_n");
  EXPECT_EQ(o.outputs[2].second.text(), "1.0");
  EXPECT_EQ(o.residual, 0.0);
  // A float NaN handed to int() directly is the runtime's own refusal; an infinity is past the
  // float range, refused in words.
  InputMap nan_bonds = {{"n", zy::eng::coerced::Float{std::nan("")}}, {"l", zy::eng::coerced::Float{1.54e-10}}};
  // The bond count is converted before any other check, so the failure of int() is what comes
  // back, not the message about at least 1 bond.
  EXPECT_EQ(run_capability("polymer_chain_dimensions", nan_bonds).message, "cannot convert float NaN to integer");
  InputMap infinite_bonds = {{"n", zy::eng::coerced::Float{INFINITY}}, {"l", zy::eng::coerced::Float{1.54e-10}}};
  const CapabilityOutcome infinite = run_capability("polymer_chain_dimensions", infinite_bonds);
  EXPECT_EQ(infinite.which, CapabilityOutcome::Case::Rejected);
  EXPECT_EQ(infinite.message,
            "with these inputs, a step of the calculation exceeds about 1.8e308, the largest number this program can "
            "represent");
}

// Covers both bases of the averages and the density formula, with one row or more for each refusal
// and for inputs that break two rules.
TEST(PolymersSolve, MolecularWeightsAndCrystallinity) {
  const std::string averages = "INVALID_INPUT: Number- and weight-average molecular weight and dispersity: ";
  const std::string fractions = averages + "fractions must be non-negative and not all zero.";
  const std::string cryst = "INVALID_INPUT: Percent crystallinity of a polymer from densities: ";
  // No basis is given here, and the expected answers are those of the number basis, so these rows
  // also pin the default.
  auto dist = [](const char* M, const char* f) {
    return std::vector<zy::eng::GivenInput>{in("M", M), in("fraction", f)};
  };
  auto weighed = [](const char* M, const char* f) {
    return std::vector<zy::eng::GivenInput>{in("M", M), in("fraction", f), in("basis", "weight")};
  };
  // On the number basis Mn = 2000 + 10000 + 9000 = 21000 and Mw = 4.9e8 / 21000 = 23333.3. The
  // same lists on the weight basis give Mw = 21000 and Mn = 1 / 5.5e-5 = 18181.8. Fractions 2, 5,
  // 3 must match 0.2, 0.5, 0.3 because they are normalised, and a zero fraction is allowed while
  // another is positive. The crystallinity is 1000 x 55 / (925 x 130) = 45.74 percent; a sample
  // density equal to either limit is refused.
  expect_answers({
      {"molecular_weight_averages", dist("[10000, 20000, 30000]", "[0.2, 0.5, 0.3]"),
       "Mn=21000.0, Mw=23333.3333333, PDI=1.11111111111"},
      {"molecular_weight_averages", weighed("[10000, 20000, 30000]", "[0.2, 0.5, 0.3]"),
       "Mn=18181.8181818, Mw=21000.0, PDI=1.155"},
      {"molecular_weight_averages", dist("[10000, 20000, 30000]", "[2, 5, 3]"),
       "Mn=21000.0, Mw=23333.3333333, PDI=1.11111111111"},
      {"molecular_weight_averages", dist("[50000]", "[3.0]"), "Mn=50000.0, Mw=50000.0, PDI=1.0"},
      {"molecular_weight_averages", weighed("[50000]", "[3.0]"), "Mn=50000.0, Mw=50000.0, PDI=1.0"},
      {"molecular_weight_averages", dist("[10000, 20000, 30000]", "[0.2, 0, 0.8]"),
       "Mn=26000.0, Mw=28461.5384615, PDI=1.09467455621"},
      {"molecular_weight_averages", dist("[10000, 20000, 30000]", "[0.2, 0.5]"),
       averages + "M and fraction must have the same length."},
      {"molecular_weight_averages", dist("[10000, 20000]", "[0, 0]"), fractions},
      {"molecular_weight_averages", dist("[10000, 20000]", "[-0.1, 0.5]"), fractions},
      {"molecular_weight_averages", dist("[0, 20000]", "[-0.1, 0.5]"),
       averages + "every molecular weight must be a positive number."},
      {"polymer_crystallinity", {in("rho_s", "925 kg/m^3"), in("rho_c", "1000 kg/m^3"), in("rho_a", "870 kg/m^3")},
       "crystallinity_percent=45.738045738"},
      {"polymer_crystallinity", {in("rho_s", "0.925 g/cm^3"), in("rho_c", "1.00 g/cm^3"), in("rho_a", "0.87 g/cm^3")},
       "crystallinity_percent=45.738045738"},
      {"polymer_crystallinity", {in("rho_s", "1.2 g/cm^3"), in("rho_c", "1.00 g/cm^3"), in("rho_a", "0.87 g/cm^3")},
       cryst + "the sample density must lie between the amorphous and the crystalline densities."},
      {"polymer_crystallinity", {in("rho_s", "870 kg/m^3"), in("rho_c", "1000 kg/m^3"), in("rho_a", "870 kg/m^3")},
       cryst + "the sample density must lie between the amorphous and the crystalline densities."},
      {"polymer_crystallinity", {in("rho_s", "1000 kg/m^3"), in("rho_c", "1000 kg/m^3"), in("rho_a", "870 kg/m^3")},
       cryst + "the sample density must lie between the amorphous and the crystalline densities."},
      {"polymer_crystallinity", {in("rho_s", "0 kg/m^3"), in("rho_c", "1000 kg/m^3"), in("rho_a", "870 kg/m^3")},
       cryst + "the densities must be a positive number."},
  });
}

// Two empty lists can reach only the capability function; they end at the fractions.
TEST(PolymersSolve, EmptyDistributionEndsAtTheFractions) {
  // Equal lengths of 0 pass the length check and the loops over masses and fractions have nothing
  // to test. The sum of no fractions is 0, and that is what the capability refuses before it would
  // divide by the total.
  InputMap empty = {{"M", zy::eng::coerced::Vector{{}}}, {"fraction", zy::eng::coerced::Vector{{}}}};
  const CapabilityOutcome o = run_capability("molecular_weight_averages", empty);
  EXPECT_EQ(o.which, CapabilityOutcome::Case::Rejected);
  // The direct call returns the bare message; the title in front and the full stop at the end
  // appear only in the answers from solve.
  EXPECT_EQ(o.message, "fractions must be non-negative and not all zero");
}

// Checks Mn over the repeat-unit weight for one unit and for a mix of two, including formulas that
// cannot be read or that weigh nothing.
TEST(PolymersSolve, DegreeOfPolymerization) {
  const std::string dp = "INVALID_INPUT: Repeat-unit molecular weight and degree of polymerization: ";
  const std::string co = "INVALID_INPUT: Average repeat-unit weight and degree of polymerization of a copolymer: ";
  auto unit = [](const char* formula, const char* Mn) {
    return std::vector<zy::eng::GivenInput>{in("formula", formula), in("Mn", Mn)};
  };
  auto pair = [](const char* f1, const char* f2, const char* share, const char* Mn) {
    return std::vector<zy::eng::GivenInput>{in("formula1", f1), in("formula2", f2), in("f1", share), in("Mn", Mn)};
  };
  // For C2H3Cl, 106 kg/mol is 106000 / 62.49822 = 1696.05 units. The copolymer weight is 0.75 x
  // 54.09044 + 0.25 x 104.14912 = 66.60511; shares of 0 and 1 are allowed and give one unit's
  // weight alone. The double faults fix the order: the single unit checks Mn before the formula,
  // while the copolymer checks the mole fraction, then Mn, then formula 1, then formula 2. C0 is
  // accepted at a share of 0.5, where the other unit still gives 52.07456, but refused at 1, where
  // the average is zero.
  expect_answers({
      {"degree_of_polymerization", unit("C2H3Cl", "106 kg/mol"), "repeat_unit_g_mol=62.49822, DP=1696.04830346"},
      {"degree_of_polymerization", unit("C2H3Cl", "106000 g/mol"), "repeat_unit_g_mol=62.49822, DP=1696.04830346"},
      {"degree_of_polymerization", unit("C2 H3 Cl", "106 kg/mol"), "repeat_unit_g_mol=62.49822, DP=1696.04830346"},
      {"degree_of_polymerization", unit("C2Xq3", "106000 g/mol"), dp + "unknown element Xq."},
      {"degree_of_polymerization", unit("C2Xq3", "0 g/mol"),
       dp + "the number-average molecular weight must be a positive number."},
      // A formula of no mass is the user's to correct, not a defect of the engine.
      {"degree_of_polymerization", unit("C0", "106 kg/mol"),
       dp + "the repeat-unit formula has no mass (every count is zero)."},
      {"degree_of_polymerization", unit("(C2H4", "106 kg/mol"), dp + "unbalanced parentheses in the formula."},
      {"copolymer_degree_of_polymerization", pair("C4H6", "C8H8", "0.75", "350 kg/mol"),
       "m_avg_g_mol=66.60511, DP=5254.85206766"},
      {"copolymer_degree_of_polymerization", pair("C4H6", "C8H8", "0", "350 kg/mol"),
       "m_avg_g_mol=104.14912, DP=3360.56608064"},
      {"copolymer_degree_of_polymerization", pair("C4H6", "C8H8", "1", "350 kg/mol"),
       "m_avg_g_mol=54.09044, DP=6470.64435046"},
      {"copolymer_degree_of_polymerization", pair("C4H6", "C8H8", "1.128", "350 kg/mol"),
       co + "the mole fraction of repeat unit 1 must lie between 0 and 1."},
      {"copolymer_degree_of_polymerization", pair("C4H6", "C8H8", "1.128", "0 kg/mol"),
       co + "the mole fraction of repeat unit 1 must lie between 0 and 1."},
      {"copolymer_degree_of_polymerization", pair("Xq", "C8H8", "0.5", "0 kg/mol"),
       co + "Mn must be a positive number."},
      {"copolymer_degree_of_polymerization", pair("Xq", "Zz", "0.5", "350 kg/mol"), co + "unknown element Xq."},
      {"copolymer_degree_of_polymerization", pair("C0", "C8H8", "0.5", "350 kg/mol"),
       "m_avg_g_mol=52.07456, DP=6721.13216127"},
      {"copolymer_degree_of_polymerization", pair("C0", "C8H8", "1", "350 kg/mol"),
       co + "the repeat-unit formulas have no mass at this mole fraction (every count is zero)."},
  });
}

}  // namespace
}  // namespace ms
