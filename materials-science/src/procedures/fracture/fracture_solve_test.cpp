// Fracture mechanics and Weibull statistics as a request reaches them: through solve with
// the built-in model (coercion, dispatch, check, answer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/model.h"
#include "procedures/testing/solve_helpers.h"

namespace ms {
namespace {

using testing::in;
using Case = testing::SolveCase;
using testing::expect_answers;
using zy::eng::CapabilityOutcome;

// Covers worked values, zero or negative inputs and missing inputs for three capabilities. Leaving
// out Y gives the same crack length as Y = 1, and the fracture stress without Y is 1.2 times the
// one with Y = 1.2, which pins the default at 1. A missing crack length has no default and yields
// NEEDS_INPUT.
TEST(FractureSolve, CriticalStressesAndCrackLength) {
  // A refusal reads as outcome, capability title, then the message of the body, so these prefixes
  // must follow the titles word for word.
  const std::string griffith = "INVALID_INPUT: Griffith critical stress of a brittle solid: ";
  const std::string stress = "INVALID_INPUT: Fracture stress from the fracture toughness: ";
  const std::string crack = "INVALID_INPUT: Critical crack length from the fracture toughness: ";
  // The Griffith row is sqrt(2 E gamma_s / (pi a)): 4.14e10 / 1.571e-6 = 2.636e16, whose root is
  // 1.623e8 Pa. For the crack length, (5.5e7 / 1e9)^2 / pi = 0.003025 / pi = 9.63e-4 m, and Y = 2
  // divides that by four.
  expect_answers({
      {"griffith_critical_stress",
       {in("E", "6.9e10 Pa"), in("gamma_s", "0.3 J/m^2"), in("a", "5e-7 m")},
       "sigma_c=162345491.394 Pa, sigma_c_MPa=162.345491394"},
      {"griffith_critical_stress",
       {in("E", "6.9e10 Pa"), in("gamma_s", "0.3 J/m^2"), in("a", "0 m")},
       griffith + "E, the surface energy and the crack length must be a positive number."},
      {"griffith_critical_stress", {in("E", "69 GPa"), in("gamma_s", "0.3 J/m^2")}, "NEEDS_INPUT"},
      {"fracture_critical_stress",
       {in("K_IC", "2.6e7 Pa*m^0.5"), in("a", "0.002 m"), in("Y", "1.2")},
       "sigma_c=273339356.552 Pa, sigma_c_MPa=273.339356552"},
      {"fracture_critical_stress",
       {in("K_IC", "2.6e7 Pa*m^0.5"), in("a", "0.002 m")},
       "sigma_c=328007227.863 Pa, sigma_c_MPa=328.007227863"},
      {"fracture_critical_stress",
       {in("K_IC", "26 MPa*m^0.5"), in("a", "0.002 m"), in("Y", "0")},
       stress + "K_IC, the crack length and Y must be a positive number."},
      {"fracture_critical_stress", {in("K_IC", "26 MPa*m^0.5")}, "NEEDS_INPUT"},
      {"critical_crack_length",
       {in("K_IC", "5.5e7 Pa*m^0.5"), in("sigma", "1e9 Pa"), in("Y", "1")},
       "a_c=0.000962887405706 m, a_c_mm=0.962887405706"},
      {"critical_crack_length",
       {in("K_IC", "5.5e7 Pa*m^0.5"), in("sigma", "1e9 Pa")},
       "a_c=0.000962887405706 m, a_c_mm=0.962887405706"},
      {"critical_crack_length",
       {in("K_IC", "5.5e7 Pa*m^0.5"), in("sigma", "1e9 Pa"), in("Y", "2")},
       "a_c=0.000240721851426 m, a_c_mm=0.240721851426"},
      {"critical_crack_length",
       {in("K_IC", "55 MPa*m^0.5"), in("sigma", "-10 MPa")},
       crack + "K_IC, the stress and Y must be a positive number."},
  });
}

// 2 E gamma_s overflows to inf: the body raises nothing, but a result without a value is
// no answer; the output is named in the refusal.
TEST(FractureSolve, OverflowingQuotientIsRefusedInWords) {
  // Each input is finite and positive, so the positivity check lets them through. Only the product
  // 2e616 leaves the double range.
  const zy::eng::Answer a = testing::ask("griffith_critical_stress",
                                         {in("E", "1e308 Pa"), in("gamma_s", "1e308 J/m^2"), in("a", "1e-300 m")});
  EXPECT_EQ(a.outcome, "INVALID_INPUT");
  // Here the message is compared without the outcome prefix that the expect_answers rows carry,
  // since the outcome is a field of its own.
  EXPECT_EQ(a.message,
            "Griffith critical stress of a brittle solid: with these inputs, sigma_c comes out larger in size than "
            "about 1.8e308, the largest number this program can represent.");
  // Both the single value and the list of values must be empty, so that no partial number
  // accompanies a refusal.
  EXPECT_FALSE(a.value.has_value());
  EXPECT_TRUE(a.values.empty());
}

// Y x sqrt(pi a) underflows to 0 and is divided by: refused in words, not a defect.
TEST(FractureSolve, UnderflowingDivisorIsRefusedInWords) {
  // sqrt(pi * 1e-300) is about 1.8e-150, and multiplying by 1e-200 gives 1.8e-350, below the
  // smallest subnormal double of about 5e-324. The inputs themselves are positive and pass
  // validation.
  zy::eng::InputMap inputs;
  inputs.emplace("K_IC", zy::eng::coerced::Float{2.6e7});
  inputs.emplace("a", zy::eng::coerced::Float{1e-300});
  inputs.emplace("Y", zy::eng::coerced::Float{1e-200});
  // Runs the capability on values already coerced, without going through ask. The outcome is
  // therefore an enum case and the message has no title in front.
  const CapabilityOutcome o = run_capability("fracture_critical_stress", inputs);
  EXPECT_EQ(o.which, CapabilityOutcome::Case::Rejected);
  EXPECT_EQ(o.message,
            "with these inputs, a step of the calculation divides by a value smaller than the smallest number this "
            "program can represent (about 1e-308), which is effectively zero");
}

// Checks the fitted modulus, scale and r_squared, then the refusals. The second row holds the
// strengths of the first in another order and must give the same numbers, so the fit may not
// depend on input order. Tied strengths are accepted as long as they are not all equal.
TEST(WeibullSolve, ModulusFit) {
  const std::string refused = "INVALID_INPUT: Weibull modulus from a set of measured strengths: ";
  const char* worked = "m=9.55748215933, sigma0=394.708740472, r_squared=0.999566120303";
  // The expected numbers fit a line through ln(-ln(1 - F)) against ln(strength) with F = (i -
  // 0.3)/(n + 0.4) for the sorted strengths. For 100, 200, 300, F is 0.206, 0.5, 0.794; the slope
  // is 1.7346 and the scale exp(5.2024 + 0.4587/1.7346) = 236.7. The row with 100.0000000001 gets
  // past the test for equal strengths and is refused by a later one, which speaks of x values. The
  // row with two entries has its own text, which starts with the input name in place of the title.
  expect_answers({
      {"weibull_modulus_fit", {in("strengths", "[310, 342, 365, 380, 395, 410, 432]")}, worked},
      {"weibull_modulus_fit", {in("strengths", "[432, 310, 395, 342, 410, 365, 380]")}, worked},
      {"weibull_modulus_fit",
       {in("strengths", "[100, 200, 300]")},
       "m=1.7346452488, sigma0=236.719989067, r_squared=0.995482310601"},
      {"weibull_modulus_fit",
       {in("strengths", "[250, 250, 300]")},
       "m=7.53979523549, sigma0=282.330000514, r_squared=0.675215407824"},
      {"weibull_modulus_fit", {in("strengths", "[250, 250, 250]")}, refused + "the strengths must not all be equal."},
      {"weibull_modulus_fit",
       {in("strengths", "[250, 0, 250]")},
       refused + "every strength must be a positive number."},
      {"weibull_modulus_fit",
       {in("strengths", "[100, 100, 100.0000000001]")},
       refused + "the x values must not all be equal."},
      {"weibull_modulus_fit",
       {in("strengths", "[310, 342]")},
       "INVALID_INPUT: strengths: needs at least 3 entries, got 2."},
  });
}

// Tests the failure probability and its inverse, the design stress. A stress equal to sigma0 gives
// 1 - 1/e = 0.632 whatever the modulus, and the volume ratio multiplies the exponent.
TEST(WeibullSolve, FailureProbabilityAndDesignStress) {
  const std::string probability = "INVALID_INPUT: Weibull probability of failure of a brittle part: ";
  const std::string design = "INVALID_INPUT: Design stress for a target failure probability (Weibull): ";
  // For 3e8 over 4e8 with m = 10 the exponent is 0.75^10 = 0.0563, so P_failure is 1 -
  // exp(-0.0563) = 0.0548; V_ratio = 2 doubles the exponent and gives 0.1065. In the other
  // direction, P_failure = 0.001 gives 0.0010005^(1/10) = 0.5012 times sigma0, and V_ratio = 2
  // lowers that by the factor 2^(-1/10) = 0.933. The probabilities 0 and 1 are both refused, so
  // the interval is open. The last row breaks two rules at once and expects the positivity
  // message, which fixes the order of the checks.
  expect_answers({
      {"weibull_failure_probability",
       {in("sigma", "3e8 Pa"), in("sigma0", "4e8 Pa"), in("m", "10")},
       "P_failure=0.0547572580727, P_survival=0.945242741927"},
      {"weibull_failure_probability",
       {in("sigma", "3e8 Pa"), in("sigma0", "4e8 Pa"), in("m", "10"), in("V_ratio", "2")},
       "P_failure=0.106516158834, P_survival=0.893483841166"},
      {"weibull_failure_probability",
       {in("sigma", "4e8 Pa"), in("sigma0", "4e8 Pa"), in("m", "7.5")},
       "P_failure=0.632120558829, P_survival=0.367879441171"},
      // expm1 keeps the full relative precision of a small probability.
      {"weibull_failure_probability",
       {in("sigma", "1e8 Pa"), in("sigma0", "4e8 Pa"), in("m", "10")},
       "P_failure=9.53673861659e-7, P_survival=0.999999046326"},
      {"weibull_failure_probability",
       {in("sigma", "300 MPa"), in("sigma0", "400 MPa"), in("m", "-2")},
       probability + "the stresses, the Weibull modulus and the volume ratio must be a positive number."},
      {"weibull_design_stress",
       {in("P_failure", "0.001"), in("sigma0", "4e8 Pa"), in("m", "10")},
       "sigma=200484921.625 Pa, sigma_MPa=200.484921625"},
      {"weibull_design_stress",
       {in("P_failure", "0.001"), in("sigma0", "4e8 Pa"), in("m", "10"), in("V_ratio", "2")},
       "sigma=187059046.182 Pa, sigma_MPa=187.059046182"},
      // -log1p(-P) is exactly 1 here: sigma = sigma0.
      {"weibull_design_stress",
       {in("P_failure", "0.6321205588285577"), in("sigma0", "4e8 Pa"), in("m", "3")},
       "sigma=400000000.0 Pa, sigma_MPa=400.0"},
      {"weibull_design_stress",
       {in("P_failure", "0"), in("sigma0", "400 MPa"), in("m", "10")},
       design + "the failure probability must lie between 0 and 1."},
      {"weibull_design_stress",
       {in("P_failure", "1"), in("sigma0", "400 MPa"), in("m", "10")},
       design + "the failure probability must lie between 0 and 1."},
      {"weibull_design_stress",
       {in("P_failure", "1.5"), in("sigma0", "400 MPa"), in("m", "10")},
       design + "the failure probability must lie between 0 and 1."},
      {"weibull_design_stress",
       {in("P_failure", "1.5"), in("sigma0", "400 MPa"), in("m", "-2")},
       design + "sigma0, m and the volume ratio must be a positive number."},
  });
}

// (sigma/sigma0) ** m overflows: Python's float power raises, and the answer is a refusal in words.
TEST(WeibullSolve, OverflowingPowerIsRefusedInWords) {
  // (1e10 / 1)^40 would be 1e400, beyond the double range, though each input is an ordinary
  // positive number.
  zy::eng::InputMap inputs;
  inputs.emplace("sigma", zy::eng::coerced::Float{1e10});
  inputs.emplace("sigma0", zy::eng::coerced::Float{1.0});
  inputs.emplace("m", zy::eng::coerced::Float{40.0});
  const CapabilityOutcome o = run_capability("weibull_failure_probability", inputs);
  EXPECT_EQ(o.which, CapabilityOutcome::Case::Rejected);
  // The text speaks of a step and not of an output, unlike the Griffith overflow: there inf
  // reaches a finished result, while here the power raises before any output exists.
  EXPECT_EQ(o.message,
            "with these inputs, a step of the calculation exceeds about 1.8e308, the largest number this program can "
            "represent");
}

// Checks the composite moduli and the critical fibre length, with the refusals of both.
TEST(CompositesSolve, RuleOfMixturesAndCriticalLength) {
  const std::string mixtures = "INVALID_INPUT: Elastic moduli of a continuous-fibre composite (rule of mixtures): ";
  const std::string length = "INVALID_INPUT: Critical fibre length: ";
  // With Vf = 0.4, E_long is 0.4 * 69 + 0.6 * 3.4 = 29.64 GPa, E_trans is 1 / (0.4/69 + 0.6/3.4) =
  // 5.486 GPa, and the fibres carry 27.6/29.64 = 0.931 of the load. Equal moduli must return that
  // modulus both ways and a load share equal to Vf. A negative Ef together with Vf = 1.4 expects
  // the message on the moduli, so that check comes first. The fibre length is sigma_f d / (2
  // tau_c) = 35000 / 4e7 = 8.75e-4 m, which is 87.5 diameters.
  expect_answers({
      {"composite_rule_of_mixtures",
       {in("Ef", "6.9e10 Pa"), in("Em", "3.4e9 Pa"), in("Vf", "0.4")},
       "E_long_GPa=29.64, E_trans_GPa=5.48643592142, fiber_load_fraction=0.931174089069, E_long=29640000000.0 Pa, "
       "E_trans=5486435921.42 Pa"},
      {"composite_rule_of_mixtures",
       {in("Ef", "7e10 Pa"), in("Em", "7e10 Pa"), in("Vf", "0.3")},
       "E_long_GPa=70.0, E_trans_GPa=70.0, fiber_load_fraction=0.3, E_long=70000000000.0 Pa, E_trans=70000000000.0 Pa"},
      {"composite_rule_of_mixtures",
       {in("Ef", "69 GPa"), in("Em", "3.4 GPa"), in("Vf", "1.4")},
       mixtures + "the fibre volume fraction must lie between 0 and 1."},
      {"composite_rule_of_mixtures",
       {in("Ef", "69 GPa"), in("Em", "3.4 GPa"), in("Vf", "0")},
       mixtures + "the fibre volume fraction must lie between 0 and 1."},
      {"composite_rule_of_mixtures",
       {in("Ef", "-69 GPa"), in("Em", "3.4 GPa"), in("Vf", "1.4")},
       mixtures + "the moduli must be a positive number."},
      {"critical_fiber_length",
       {in("sigma_f", "3.5e9 Pa"), in("d", "1e-5 m"), in("tau_c", "2e7 Pa")},
       "lc=0.000875 m, lc_mm=0.875, aspect_ratio=87.5"},
      {"critical_fiber_length",
       {in("sigma_f", "3.5 GPa"), in("d", "10 um"), in("tau_c", "0 MPa")},
       length + "the fibre strength, diameter and bond strength must be a positive number."},
      {"critical_fiber_length", {in("sigma_f", "3.5 GPa"), in("d", "10 um")}, "NEEDS_INPUT"},
  });
}

}  // namespace
}  // namespace ms
