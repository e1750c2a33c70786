// The reading checks on the built-in model: signs that a question is about something else
// hold a reading, and plainly stated questions whose words only look like such signs are
// answered. Each rule is shown from both sides: wordings it answers, and near-misses it
// must leave unanswered with the doubt that says why.
#include <gtest/gtest.h>

#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::Answered;
using ms::testing::expect_answered;
using ms::testing::field;
using ms::testing::inputs_of;


struct Held {
  const char* question;
  const char* doubt;  // part of the reply's message
};

void expect_held(const Held& c) {
  const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
  EXPECT_NE(field(reply, "outcome"), "SOLVED") << c.question;
  EXPECT_NE(field(reply, "message").find(c.doubt), std::string::npos) << c.question << "\n  " << field(reply, "message");
}

TEST(ReadingChecks, ASlashInsideAUnitOrAnInputsSymbolIsNoArithmetic) {
  const Answered answered[] = {
      // The unit a result is wanted in, at the end of the asking clause.
      {"Nickel has an atomic radius of 0.125 nm, an FCC crystal structure and an atomic weight of 58.69 g/mol. "
       "Calculate its theoretical density in kg/m^3.",
       "theoretical_density", "rho", R"({"structure":"FCC","A":"58.69 g/mol","R":"0.125 nm"})"},
      {"Molybdenum is BCC with an atomic radius of 0.1363 nm and an atomic mass of 95.94 g/mol. What is its "
       "theoretical density in g/cm3?",
       "theoretical_density", "rho", R"({"structure":"BCC","A":"95.94 g/mol","R":"0.1363 nm"})"},
      // The quotient is how the volume ratio is written.
      {"A silicon nitride part has a characteristic strength of 600 MPa and a Weibull modulus of 12. Find the "
       "design stress for a failure probability of 0.001 when the stressed volume ratio V/V0 is 20.",
       "weibull_design_stress", "sigma", R"({"P_failure":0.001,"sigma0":"600 MPa","m":12.0,"V_ratio":20.0})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // A unit of no result's kind is no display unit of this capability.
      {"What is the interplanar spacing of the (111) planes in g/cm^3 with a lattice parameter of 0.36 nm?", "'/'"},
      // A quotient of quantities asked for stays arithmetic on results.
      {"What is sigma/sigma0 for a failure probability of 0.01, a characteristic strength of 350 MPa and a "
       "Weibull modulus of 9?",
       "'/'"},
      {"What is G/K for E = 200 GPa and nu = 0.3?", "'/'"},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ReadingChecks, AStarGluedToASymbolOrTimesAfterAValueIsNoProduct) {
  const Answered answered[] = {
      {"Calculate the activation free energy ΔG* for homogeneous nucleation of copper at 900 °C, given a melting point "
       "of 1085 °C, a latent heat of fusion of 1.77 × 10^9 J/m³ and an interfacial energy of 0.177 J/m².",
       "homogeneous_nucleation", "dG_star",
       R"({"gamma":"0.177 J/m²","dHf":"1770000000 J/m³","Tm":"1085 °C","T":"900 °C"})"},
      {"For copper, Tm = 1085 °C, the latent heat of fusion is 1.77 × 10^9 J/m³ and γ = 0.177 J/m². What is the "
       "critical radius r* for homogeneous nucleation at 900 °C?",
       "homogeneous_nucleation", "r_star",
       R"({"gamma":"0.177 J/m²","dHf":"1770000000 J/m³","Tm":"1085 °C","T":"900 °C"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  // Nor is a stated value's multiple of its reference a product.
  expect_answered({"Estimate the intrinsic carrier concentration of gallium arsenide at 300 K, given a band gap of "
                   "1.42 eV and electron and hole effective masses of 0.067 and 0.48 times the free electron mass.",
                   "intrinsic_carrier_concentration", "ni",
                   R"({"Eg":"1.42 eV","T":"300 K","me":0.067,"mh":0.48})"});
  const Held held[] = {
      {"What is the intrinsic carrier concentration times the band gap for Eg = 1.42 eV at 300 K?", ""},
      // A star apart from the symbols is a product of results.
      {"What is r* * 2 for copper at 900 °C, Tm = 1085 °C, latent heat 1.77e9 J/m³, γ = 0.177 J/m²?", "'*'"},
      {"What is r * ΔG for copper at 900 °C, Tm = 1085 °C, latent heat 1.77e9 J/m³, γ = 0.177 J/m²?", "'*'"},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ReadingChecks, ACubicStructureThatOnlyNamesTheMaterial) {
  const Answered answered[] = {
      {"Find the spacing of the (111) planes in FCC nickel with a lattice parameter of 0.352 nm.", "d_spacing_cubic",
       "d", R"({"a":"0.352 nm","h":1,"k":1,"l":1})"},
      {"The lattice constant of a BCC chromium crystal is 0.2884 nm. Calculate the interplanar spacing of its "
       "(200) planes.",
       "d_spacing_cubic", "d", R"({"a":"0.2884 nm","h":2,"k":0,"l":0})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // Not cubic: the cubic spacing does not hold for it.
      {"What is the interplanar spacing of the (110) planes in HCP zinc, whose lattice parameter is 0.2665 nm?",
       "'hcp'"},
      // The structure qualifies no material: it may be what the question is about.
      {"What is the interplanar spacing of the (110) planes for BCC, whose lattice parameter is 0.2866 nm?", "'bcc'"},
  };
  for (const Held& c : held) expect_held(c);
  // A capability that takes the structure gives the asked result from a load direction: the
  // Schmid factor of one given slip system is not what is asked.
  const json::Value reply = ask::ask_question(
      ms::builtin_model(), "What is the Schmid factor of an FCC copper single crystal pulled along [001]?");
  EXPECT_FALSE(field(reply, "outcome") == "SOLVED" && field(reply, "capability") == "schmid_factor");
}

TEST(ReadingChecks, TheOrderOfAReflectionIsNamedByItsOwnWords) {
  const Answered answered[] = {
      // "reflection" alone names the thing seen, not its order.
      {"A reflection is observed at a Bragg angle of 30\u00B0 from planes with an interplanar spacing of 0.15 nm. "
       "Find the X-ray wavelength.",
       "bragg_wavelength", "lam", R"({"d":"0.15 nm","theta":30.0})"},
      // The words that stated the order are that value's, not the asked result.
      {"Which X-ray wavelength gives a third-order reflection at a Bragg angle of 60\u00B0 with an interplanar "
       "spacing of 0.25 nm?",
       "bragg_wavelength", "lam", R"({"d":"0.25 nm","theta":60.0,"n":3})"},
      {"What X-ray wavelength gives a 2nd order reflection at a Bragg angle of 40\u00B0 from planes with a d-spacing "
       "of 0.18 nm?",
       "bragg_wavelength", "lam", R"({"d":"0.18 nm","theta":40.0,"n":2})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"What X-ray wavelength gives this order of reflection at a Bragg angle of 30\u00B0 from planes with an "
       "interplanar spacing of 0.15 nm?",
       "'order' of the optional input n"},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ReadingChecks, AValueNamedRightAfterItIsThatInputs) {
  const Answered answered[] = {
      {"Stresses of 0, 150, 270, 320 and 340 MPa were measured at strains of 0, 0.001, 0.002, 0.003 and 0.004 on a "
       "copper alloy with an elastic modulus of 150 GPa. Determine its 0.1 % offset yield strength.",
       "offset_yield_strength", "yield_MPa",
       R"({"strain":[0.0,0.001,0.002,0.003,0.004],"stress":[0.0,150.0,270.0,320.0,340.0],"E":"150 GPa","offset":0.001})"},
      {"For a titanium alloy with a Young's modulus of 110 GPa, stresses of 0, 330, 660, 800 and 850 MPa were "
       "recorded at strains of 0, 0.003, 0.006, 0.009 and 0.012. Find the yield strength by the 0.2 % offset "
       "method.",
       "offset_yield_strength", "yield_MPa",
       R"({"strain":[0.0,0.003,0.006,0.009,0.012],"stress":[0.0,330.0,660.0,800.0,850.0],"E":"110 GPa","offset":0.002})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  // "the first 10" is how many to list: a count said by "first", whatever the words after
  // it name.
  const json::Value reply = ask::ask_question(ms::builtin_model(), "List the first 10 allowed reflections of BCC tungsten.");
  EXPECT_EQ(field(reply, "outcome"), "SOLVED");
  EXPECT_EQ(field(reply, "capability"), "allowed_reflections_cubic");
  EXPECT_EQ(inputs_of(reply), R"({"structure":"BCC","count":10})");
}

TEST(ReadingChecks, TheAskedPhraseNamesOneResult) {
  const Answered answered[] = {
      // "coordination number" is the whole head of one result, though "number" alone names none.
      {"Estimate the expected coordination number for MgO from a cation radius of 0.072 nm and an anion radius of "
       "0.140 nm.",
       "radius_ratio_coordination", "CN", R"({"rc":"0.072 nm","ra":"0.140 nm"})"},
      {"Predict the coordination polyhedron for a cation radius of 0.102 nm and an anion radius of 0.181 nm.",
       "radius_ratio_coordination", "geometry", R"({"rc":"0.102 nm","ra":"0.181 nm"})"},
      // "along" ends the asked phrase as "through" and "across" do.
      {"Find the linear density along the [111] direction in BCC iron with a lattice parameter of 0.2866 nm.",
       "linear_density", "LD_per_nm", R"({"structure":"BCC","u":1,"v":1,"w":1,"a":"0.2866 nm"})"},
      {"What is the repeat distance along the [100] direction of FCC nickel, whose lattice parameter is 0.352 nm?",
       "linear_density", "repeat_nm", R"({"structure":"FCC","u":1,"v":0,"w":0,"a":"0.352 nm"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // "coordination" alone names no one result, and its of-words are an input's.
      {"What is the coordination for a cation radius of 0.072 nm and an anion radius of 0.140 nm?",
       "the asked quantity is the input rc"},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ReadingChecks, ANegationThatLeavesTheQuestionAsItIs) {
  const Answered answered[] = {
      {"A steel plate has a fracture toughness of 50 MPa\u221Am and carries an applied stress of 250 MPa. What is the "
       "largest crack it can carry without failing?",
       "critical_crack_length", "a_c", R"({"K_IC":"50 MPa*m^0.5","sigma":"250 MPa"})"},
      {"A glass panel with a fracture toughness of 0.75 MPa\u221Am is loaded to a tensile stress of 40 MPa, which it "
       "must bear without breaking. Calculate the critical crack length.",
       "critical_crack_length", "a_c", R"({"K_IC":"0.75 MPa*m^0.5","sigma":"40 MPa"})"},
      // None of a thing restated at once as its zero value.
      {"Silicon with Nd = 5e15 cm^-3, no acceptors (Na = 0 cm^-3), ni = 1.5e10 cm^-3. p?",
       "extrinsic_carrier_concentration", "p", R"({"Nd":"5e15 cm^-3","Na":"0 cm^-3","ni":"1.5e10 cm^-3"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // "No" beside a value that is not none of the thing, or a later negation still read.
      {"Silicon with Nd = 5e15 cm^-3 and no acceptors (Na = 1e14 cm^-3), ni = 1.5e10 cm^-3: n and p?",
       "the word 'no'"},
      {"Silicon with Nd = 5e15 cm^-3, no acceptors (Na = 0 cm^-3), ni = 1.5e10 cm^-3; ignore the donors. p?",
       "the word 'ignore'"},
      // A value the negation governs.
      {"A ceramic with a fracture toughness of 4.5 MPa\u221Am carries a tensile stress of 150 MPa, not 200 MPa. "
       "Calculate the largest crack.",
       "the word 'not'"},
      // A quantity of the capability negated.
      {"A ceramic with a fracture toughness of 4.5 MPa\u221Am carries a tensile stress of 150 MPa. Calculate the "
       "largest crack without the geometry factor.",
       "the word 'without'"},
      // An instruction how to answer.
      {"A ceramic with a fracture toughness of 4.5 MPa\u221Am carries a tensile stress of 150 MPa. Do not round. "
       "Calculate the critical crack length.",
       "the word 'not'"},
      // Words that change what is computed.
      {"A ceramic with a fracture toughness of 4.5 MPa\u221Am carries a tensile stress of 150 MPa. Calculate the "
       "critical crack length, ignoring plasticity.",
       "the word 'ignoring'"},
  };
  for (const Held& c : held) expect_held(c);
}

// A documented title typed straight before its assignments, without the colon, asks for
// the main result as the documented form does; with a value missing it is not answered.
TEST(ReadingChecks, ATitleTypedBeforeItsValuesAsksTheMainResult) {
  const Answered answered[] = {
      {"rule of mixtures Ef=85 GPa Em=3000 MPa Vf=0.55", "composite_rule_of_mixtures", "E_long_GPa",
       R"({"Ef":"85 GPa","Em":"3000 MPa","Vf":0.55})"},
      {"Critical crack length K_IC = 55 MPa*m^0.5, sigma = 900 MPa", "critical_crack_length", "a_c",
       R"({"K_IC":"55 MPa*m^0.5","sigma":"900 MPa"})"},
      {"linear thermal expansion alpha=17e-6 1/K L0=0.5 m dT=100 K", "linear_thermal_expansion", "dL",
       R"({"alpha":"17e-6 1/K","L0":"0.5 m","dT":"100 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  for (const char* question : {"rule of mixtures Ef=85 GPa Vf=0.55", "linear thermal expansion alpha=17e-6 1/K"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question;
  }
}

// A word the capability does not know is doubted only on evidence that it means something
// else. Its own title words, a material, a structure that fits and a word of the field are
// none; a quantity no capability gives, or another capability's, is, and the doubt says so.
TEST(ReadingChecks, ADoubtNeedsEvidenceOfAnotherMeaning) {
  // The documented title in its own words, with the values in a header.
  const json::Value reply =
      ask::ask_question(ms::builtin_model(), "Diffusion arrhenius fit: T/K 773 873; D/(m^2/s) 5.8e-13 5.3e-12");
  EXPECT_EQ(field(reply, "outcome"), "SOLVED") << field(reply, "message");
  EXPECT_EQ(field(reply, "capability"), "diffusion_arrhenius_fit");
  EXPECT_EQ(inputs_of(reply), R"({"T":[773,873],"D":[5.8e-13,5.3e-12]})");
  // A word before the material names its kind ("a spring steel"), not another quantity.
  const Answered answered[] = {
      {"Compute the modulus of resilience of a spring steel with a yield strength of 1200 MPa and an elastic "
       "modulus of 207 GPa.",
       "modulus_of_resilience", "Ur", R"({"sy":"1200 MPa","E":"207 GPa"})"},
      {"What's the resilience of a spring steel with a yield strength of 1.2 GPa and a modulus of 195 GPa?",
       "modulus_of_resilience", "Ur", R"({"sy":"1.2 GPa","E":"195 GPa"})"},
      // The formula that relates the conductivity answers it from copper's resistivity.
      {"What is the electrical conductivity of copper?", "conductivity_resistivity_relation", "sigma",
       R"({"rho":"1.6666666666666667e-08 ohm*m"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"hardness? FCC Cu, A = 63.55 g/mol, R = 0.128 nm",
       "the hardness, which no calculation gives; the formula Vickers microhardness number relates it"},
      {"What is the hardness of a spring steel with a yield strength of 1200 MPa and an elastic modulus of 207 GPa?",
       "the hardness, which no calculation gives; the formula Vickers microhardness number relates it"},
      // A quantity no calculation gives but a formula relates: the evidence names the formula.
      // Silver's resistivity is disputed, so the data does not complete the formula.
      {"What is the electrical conductivity of silver?",
       "the electrical conductivity, which no calculation gives; the formula Electrical conductivity and resistivity relates it"},
      {"What is the spring constant of a steel with a yield strength of 1200 MPa and an elastic modulus of 207 GPa?",
       "'spring'"},
      // A correction the structure factor leaves out, named anywhere in the question.
      {"Calculate the intensity factor of the (2 2 0) peak of an FCC metal including the Lorentz-polarization "
       "factor and a Debye\u2013Waller factor.",
       "the lorentz-polarization factor, which no capability applies"},
      {"Intensity factor of the (220) reflection of FCC, with the Lorentz polarization factor?",
       "the lorentz-polarization factor, which no capability applies"},
      {"Intensity factor of the (220) reflection of FCC, including the Debye-Waller factor?",
       "the debye-waller factor, which no capability applies"},
      {"Intensity factor of the (220) reflection of FCC including the multiplicity factor",
       "the multiplicity factor, which no capability applies"},
  };
  for (const Held& c : held) expect_held(c);
  // Without a correction, the intensity factor |F|²/f² is the one asked; a peak's relative
  // intensity holds corrections no capability applies, whether the question names them or not.
  expect_answered({"Intensity factor of the (220) reflection of an FCC metal?", "structure_factor_cubic",
                   "F2_over_f2", R"({"structure":"FCC","h":2,"k":2,"l":0})"});
  expect_held({"Relative intensity of the (220) reflection of an FCC metal?",
               "the relative intensity, which no capability gives"});
}

// A stated condition opposite to one the capability assumes holds the reading, and the
// reply says which assumption, and what follows from it.
TEST(ReadingChecks, AConditionAgainstTheCapabilitysAssumptionIsNotAnswered) {
  const Held held[] = {
      {"A copper pipe free to expand at both ends is heated by 60 K: what thermal stress, with E = 110 GPa and "
       "alpha = 17e-6 1/K?",
       "the question states 'free to expand', against the assumption 'Thermal stress in a constrained body' of this "
       "capability: a body free to expand takes no thermal stress: the thermal stress is zero"},
      {"Thermal stress of an unconstrained bar: E = 200 GPa, alpha = 12e-6 1/K, dT = 80 K",
       "the question states 'unconstrained'"},
      // However the bar is said to be free, and whatever other capability its words recall
      // ("freely" of the freely rotating chain), the thermal stress is the one held.
      {"An aluminium bar with E = 70 GPa and \u03B1 = 23 \u00D7 10^-6 /K rests freely on rollers so it can expand at "
       "both ends. What thermal stress arises when it is heated by 80 K?",
       "This looks like Thermal stress in a constrained body"},
      {"A steel rod with E = 200 GPa and alpha = 12e-6 /K is allowed to expand. Thermal stress when heated by 50 K?",
       "the question states 'allowed to expand'"},
      {"A steel rod with E = 200 GPa and alpha = 12e-6 /K, unclamped, is heated by 50 K. Thermal stress?",
       "the question states 'unclamped'"},
      {"A rail (E = 200 GPa, alpha = 12e-6 /K) lies freely on its bed and is heated by 40 K. Thermal stress?",
       "the question states 'lies freely'"},
      // A cell measured from its own a and c is not the hard-sphere cell with the ideal c/a
      // (zinc's c/a is far from it, so only its measured cell is filled).
      {"Using a hard-sphere model with the ideal c/a ratio, estimate the density of zinc.",
       "the question states 'hard sphere'"},
      // Another model by its name: a Maxwell element's creep is not a Kelvin-Voigt creep.
      {"A Maxwell model polymer (E = 2 GPa, viscosity 5e11 Pa s) carries a steady stress of 8 MPa. What creep strain "
       "has it reached after 60 s?",
       "the question states 'maxwell'"},
      // A law of a metal's free electrons, asked of an insulator whose lattice carries the heat.
      {"What is the thermal conductivity of a glass, an electrical insulator with a conductivity of 1e-11 S/m, at "
       "350 K?",
       "the question states 'insulator', against the assumption 'Electronic thermal conductivity of a metal"},
      {"kappa? sigma 1e-13 (ohm m)^-1, T 300 K, heat carried by phonons",
       "the question states 'phonons'"},
      {"Wiedemann-Franz: non-metallic solid, sigma = 2e-10 S/m, T = 400 K, thermal conductivity?",
       "the question states 'non-metallic'"},
  };
  for (const Held& c : held) expect_held(c);
  // A negation turns the free body back into the constrained one the capability computes.
  const Answered answered[] = {
      {"A steel rod with E = 200 GPa and alpha = 12e-6 /K is not allowed to expand. Thermal stress when heated by "
       "50 K?",
       "thermal_stress", "stress", R"({"E":"200 GPa","alpha":"12e-6 1/K","dT":"50 K"})"},
      {"A steel rod with E = 200 GPa and alpha = 12e-6 /K can't expand. Thermal stress when heated by 50 K?",
       "thermal_stress", "stress", R"({"E":"200 GPa","alpha":"12e-6 1/K","dT":"50 K"})"},
      {"Thermal conductivity of a metal with an electrical conductivity of 5.8e7 S/m at 300 K?", "wiedemann_franz",
       "kappa", R"({"T":"300 K","sigma":"5.8e7 S/m"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// Crack sizes as textbooks write them: an internal crack is 2a long, so its whole length
// states half of it as a; its half-length and a surface crack's depth state a itself.
TEST(ReadingChecks, AnInternalCrackIsTwiceItsHalfLength) {
  const Answered answered[] = {
      {"A glass with E = 69 GPa and surface energy 0.3 J/m^2 holds internal cracks 6 \u00B5m long. What is the "
       "Griffith fracture stress?",
       "griffith_critical_stress", "sigma_c", R"({"E":"69 GPa","gamma_s":"0.3 J/m^2","a":"3 µm"})"},
      {"Griffith critical stress: E = 69 GPa, gamma_s = 0.3 J/m^2, surface crack 6 \u00B5m long",
       "griffith_critical_stress", "sigma_c", R"({"E":"69 GPa","gamma_s":"0.3 J/m^2","a":"6 µm"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// Short questions as typed into a calculator's box: the result by its symbol or
// abbreviation, after an arrow, before "for" or "of", or the main result of values and a "?".
TEST(ReadingChecks, AShortQuestionAsksByASymbolOrAnArrow) {
  const Answered answered[] = {
      {"lc? \u03C3f = 3.5 GPa, d = 10 um, \u03C4c = 20 MPa", "critical_fiber_length", "lc",
       R"({"sigma_f":"3.5 GPa","d":"10 um","tau_c":"20 MPa"})"},
      {"\u03C3f=2.4 GPa, d=15 um, \u03C4c=12 MPa \u2192 lc", "critical_fiber_length", "lc",
       R"({"sigma_f":"2.4 GPa","d":"15 um","tau_c":"12 MPa"})"},
      {"CN? rc = 0.100 nm, ra = 0.181 nm", "radius_ratio_coordination", "CN", R"({"rc":"0.100 nm","ra":"0.181 nm"})"},
      {"J? D = 3e-11 m^2/s, C1 = 1.2 kg/m^3, C2 = 0.8 kg/m^3, x1 = 5 mm, x2 = 10 mm", "fick_first_law_flux", "J",
       R"({"D":"3e-11 m^2/s","C1":"1.2 kg/m^3","C2":"0.8 kg/m^3","x1":"5 mm","x2":"10 mm"})"},
      {"E = 110 GPa, nu = 0.34?", "isotropic_elastic_constants", "G_GPa", R"({"E":"110 GPa","nu":0.34})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// The asked phrase after the values, set off by a colon, a full stop, a semicolon, a dash or
// "= ?", asks as it does before them; the same shapes asking what no capability gives
// are held.
TEST(ReadingChecks, TheAskedPhraseAtTheEndAsksAsItDoesFirst) {
  const Answered answered[] = {
      {"K_IC = 55 MPa*m^0.5, sigma = 1000 MPa and Y = 1.12: critical crack length?", "critical_crack_length", "a_c",
       R"({"K_IC":"55 MPa*m^0.5","sigma":"1000 MPa","Y":1.12})"},
      {"K_IC = 55 MPa*m^0.5, sigma = 1000 MPa, Y = 1.12; critical crack length = ?", "critical_crack_length", "a_c",
       R"({"K_IC":"55 MPa*m^0.5","sigma":"1000 MPa","Y":1.12})"},
      {"D0 = 2.3e-5 m^2/s, Q = 148 kJ/mol, T = 500 \u00B0C: diffusion coefficient?", "arrhenius_diffusivity", "D",
       R"({"D0":"2.3e-5 m^2/s","Q":"148 kJ/mol","T":"500 °C"})"},
      {"A turbine blade lasts 30 days at 1150 K. Larson-Miller parameter?", "larson_miller_parameter", "LMP",
       R"({"T":"1150 K","t_r":"30 day"})"},
      {"Maxwell model: sigma0 = 8 MPa, E = 2 GPa, eta = 4e12 Pa*s. Stress after 30 min?",
       "maxwell_stress_relaxation", "sigma_t", R"({"sigma0":"8 MPa","E":"2 GPa","eta":"4e12 Pa*s","t":"30 min"})"},
      {"BCC iron: A = 55.85 g/mol, R = 0.1241 nm. Theoretical density?", "theoretical_density", "rho",
       R"({"structure":"BCC","A":"55.85 g/mol","R":"0.1241 nm"})"},
      {"FCC, a = 0.361 nm: linear density along [111]?", "linear_density", "LD_per_nm",
       R"({"structure":"FCC","u":1,"v":1,"w":1,"a":"0.361 nm"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  for (const char* decoy : {
           "K_IC = 55 MPa*m^0.5, sigma = 1000 MPa and Y = 1.12: hardness?",
           "D0 = 2.3e-5 m^2/s, Q = 148 kJ/mol, T = 500 \u00B0C: thermal conductivity?",
           "A turbine blade lasts 30 days at 1150 K. Creep rate?",
           "BCC iron: A = 55.85 g/mol, R = 0.1241 nm. Melting point?",
           "Copper: electrical resistivity?",
           "E = 200 GPa, nu = 0.3 - radius of gyration?",
           // |F|² is only proportional to a peak's intensity: multiplicity and the
           // Lorentz-polarization factor are in any intensity a pattern shows.
           "What is the relative intensity of the (200) peak of aluminium with Cu Kα radiation?",
           "peak intensity (111) Cu?",
           "Diffracted intensity of the (110) reflection of BCC iron?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), decoy);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << decoy;
  }
}

// A terse question names its result by the result's symbol or abbreviation among other
// words ("debye Cv"), or by a word of it that only a display twin's phrase holds ("time?");
// an unknown word or another quantity's symbol in the same place is held.
TEST(ReadingChecks, ATerseQuestionAsksByTheResultsSymbol) {
  const Answered answered[] = {
      {"debye Cv thetaD=105K T=20K", "debye_heat_capacity", "Cv", R"({"theta_D":"105 K","T":"20 K"})"},
      {"einstein Cv thetaE=200K T=400K", "einstein_heat_capacity", "Cv", R"({"theta_E":"200 K","T":"400 K"})"},
      {"time? C0=0.1 Cs=0.8 Cx=0.4 x=1mm D=2e-11 m^2/s", "diffusion_time_to_concentration", "t",
       R"({"C0":0.1,"Cs":0.8,"Cx":0.4,"x":"1 mm","D":"2e-11 m^2/s"})"},
      {"Grain sizes of 10, 20, 50 um and yield strengths of 300, 250, 200 MPa: Hall-Petch k?", "hall_petch",
       "k_MPa_sqrt_um", R"({"d_um":[10.0,20.0,50.0],"yield_MPa":[300.0,250.0,200.0]})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  // Beside the symbol of the result, an unknown short word is no evidence; another
  // quantity's symbol is.
  const Answered terse[] = {
      {"Vbi pn Na=1e24 m^-3 Nd=1e21 m^-3 ni=1.5e16 m^-3 T=300K", "pn_junction_built_in_potential", "V_bi",
       R"({"Na":"1e24 m^-3","Nd":"1e21 m^-3","ni":"1.5e16 m^-3","T":"300 K"})"},
      {"WF kappa T 77 K rho 0.2 µΩ·cm", "wiedemann_franz", "kappa", R"({"T":"77 K","rho":"0.2 µΩ*cm"})"},
  };
  for (const Answered& c : terse) expect_answered(c);
  for (const char* decoy : {"debye hardness thetaD=105K T=20K", "debye Tm thetaD=105K T=20K",
                            "einstein entropy thetaE=200K T=400K",
                            "Vbi Eg Na=1e24 m^-3 Nd=1e21 m^-3 ni=1.5e16 m^-3 T=300K",
                            "WF hardness T 77 K rho 0.2 µΩ·cm"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), decoy);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << decoy;
  }
}

// A terse question of the capability's own title words, the material and its structure, and
// the values named by their symbols, asks for the main result; a symbol right before its
// value names that value, not the result asked.
TEST(ReadingChecks, ATerseTitleAndItsValuesAskTheMainResult) {
  const Answered answered[] = {
      {"space group hcp", "space_group", "number", R"({"structure":"HCP"})"},
      {"burgers vector fcc Cu a=0.3615nm", "burgers_vector", "b_nm", R"({"structure":"FCC","a":"0.3615 nm"})"},
      {"rubber stress rho .92 g/cm3 Mc 10 kg/mol T 350K lambda 2", "rubber_elasticity", "stress_MPa",
       R"({"rho":".92 g/cm^3","Mc":"10 kg/mol","T":"350 K","stretch":2.0})"},
      {"design stress weibull m=6 s0=280 MPa Pf=0.05", "weibull_design_stress", "sigma_MPa",
       R"({"P_failure":0.05,"sigma0":"280 MPa","m":6.0})"},
      {"thermal stress E 200 GPa alpha 12e-6/K dT 50 K", "thermal_stress", "stress",
       R"({"E":"200 GPa","alpha":"12e-6 1/K","dT":"50 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  for (const char* decoy : {"burgers vector hardness fcc Cu a=0.3615nm", "space group melting point hcp",
                            "weibull modulus sigma0=300 MPa m=9 sigma=250 MPa", "hardness copper fcc",
                            "space group hcp a=0.32 nm", "thermal stress E 200 GPa alpha 12e-6/K dT 50 K free ends"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), decoy);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << decoy;
  }
}

// A crack's critical size asked as how big, long or deep it can be, and the Weibull failure
// probability asked as a chance or the odds of breaking; a time, a stress or another spread
// of strengths asked the same way stays unanswered.
TEST(ReadingChecks, HowBigACrackCanBeAndTheChanceItBreaks) {
  const Answered answered[] = {
      {"A steel has K_IC = 50 MPa\u221Am and is loaded to 400 MPa with Y = 1.1. How big can a crack be before it "
       "fails?",
       "critical_crack_length", "a_c", R"({"K_IC":"50 MPa*m^0.5","sigma":"400 MPa","Y":1.1})"},
      {"Fracture toughness 0.9 MPa\u00B7m^0.5, applied stress 60 MPa: how long can a surface crack be before it "
       "fails?",
       "critical_crack_length", "a_c", R"({"K_IC":"0.9 MPa*m^0.5","sigma":"60 MPa"})"},
      {"How long can a crack grow in a plate with K_IC = 40 MPa\u221Am loaded at 250 MPa before it fractures?",
       "critical_crack_length", "a_c", R"({"K_IC":"40 MPa*m^0.5","sigma":"250 MPa"})"},
      {"How deep can a surface crack be in a steel with K_IC 60 MPa\u221Am under 500 MPa, Y = 1.12?",
       "critical_crack_length", "a_c", R"({"K_IC":"60 MPa*m^0.5","sigma":"500 MPa","Y":1.12})"},
      {"A ceramic has Weibull modulus 10 and characteristic strength 400 MPa. What is the chance it breaks at "
       "300 MPa?",
       "weibull_failure_probability", "P_failure", R"({"sigma":"300 MPa","sigma0":"400 MPa","m":10.0})"},
      {"Weibull m = 8, sigma0 = 250 MPa, stress 200 MPa: what are the odds of failure?",
       "weibull_failure_probability", "P_failure", R"({"sigma":"200 MPa","sigma0":"250 MPa","m":8.0})"},
      {"Chance of surviving 300 MPa for a ceramic with Weibull modulus 10 and characteristic strength 400 MPa?",
       "weibull_failure_probability", "P_survival", R"({"sigma":"300 MPa","sigma0":"400 MPa","m":10.0})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // A time asked of the loading, not the crack's size.
      {"How long can the plate be loaded at 300 MPa before it breaks if K_IC = 50 MPa\u221Am and the crack is 2 mm?",
       "the asked 'time'"},
      {"How long will a 1 mm crack take to grow to the critical size in a steel with K_IC = 50 MPa\u221Am at "
       "300 MPa?",
       "could not be placed"},
      {"How long can a crack be in a steel with K_IC = 50 MPa\u221Am?", "it needs: sigma"},
      {"What is the chance of failure of a ceramic at 300 MPa if its mean strength is 400 MPa with a standard "
       "deviation of 40 MPa?",
       "it needs"},
  };
  for (const Held& c : held) expect_held(c);
}

}  // namespace

// A result asked by one of its whole textbook phrases, with or without what it is of: the
// intrinsic carrier density is ni, whatever the effective densities of states share with it.
TEST(ReadingChecks, AWholeTextbookPhraseAsksItsResult) {
  const Answered answered[] = {
      {"Find the intrinsic carrier density at 300 K for a semiconductor with a band gap of 1.42 eV.",
       "intrinsic_carrier_concentration", "ni", R"({"Eg":"1.42 eV","T":"300 K"})"},
      {"Calculate the intrinsic carrier density of a semiconductor at 300 K if Eg = 1.12 eV.",
       "intrinsic_carrier_concentration", "ni", R"({"Eg":"1.12 eV","T":"300 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// "How long must the fibres be": the size of the thing asked about, never a time; "how long
// must the part be held" the time of the treatment.
TEST(ReadingChecks, HowLongAThingMustBeAsksItsSizeOrItsTreatmentsTime) {
  const Answered answered[] = {
      {"How long must the part be held at 1000 K for the carbon concentration to reach 0.6 wt% at 0.5 mm if C0 = 0.2 "
       "wt%, Cs = 1.0 wt% and D = 1.6e-11 m^2/s?",
       "diffusion_time_to_concentration", "t", R"({"C0":0.2,"Cs":1.0,"Cx":0.6,"x":"0.5 mm","D":"1.6e-11 m^2/s"})"},
      {"How long must the fibers be if the fibre strength is 3.5 GPa, diameter 10 um and the matrix shear yield "
       "strength 20 MPa?",
       "critical_fiber_length", "lc", R"({"sigma_f":"3.5 GPa","d":"10 um","tau_c":"20 MPa"})"},
      {"How long should the fibres be? sigma_f = 3.5 GPa, d = 10 um, tau_c = 20 MPa", "critical_fiber_length", "lc",
       R"({"sigma_f":"3.5 GPa","d":"10 um","tau_c":"20 MPa"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// "How many kilograms of each phase": a mass asked by its unit; of one phase, that phase's.
TEST(ReadingChecks, HowManyKilogramsAsksAMass) {
#define ALLOY "A 2 kg Cu-Ni alloy of 35 wt% Ni: the liquid is 31.5 wt% Ni and the alpha phase 42.5 wt% Ni. "
  const char* inputs = R"({"C0":35.0,"C1":31.5,"C2":42.5,"mass":"2 kg"})";
  const Answered answered[] = {
      {ALLOY "How many pounds of each phase are present?", "lever_rule", "m1", inputs},
      {ALLOY "How many kilograms of liquid are present?", "lever_rule", "m1", inputs},
      {ALLOY "How many kilograms of alpha are present?", "lever_rule", "m2", inputs},
  };
#undef ALLOY
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {{"How many grams of carbon are in the alloy? 35 wt% Ni alloy, liquid 31.5 wt% Ni, alpha 42.5 wt% Ni, 2 kg", ""}};
  for (const Held& c : held) expect_held(c);
}

// A count asked as "number of ..." is asked by its whole textbook phrase: the count of repeat
// units is the degree of polymerization, not the weight of a repeat unit.
TEST(ReadingChecks, ANumberOfPhraseAsksTheCountItNames) {
  const Answered answered[] = {
      {"Number of repeat units in polystyrene, Mn = 100000 g/mol", "degree_of_polymerization", "DP",
       R"({"Mn":"100000 g/mol","formula":"C8H8"})"},
      {"What is the number of repeat units in a PVC chain of Mn 50000 g/mol?", "degree_of_polymerization", "DP",
       R"({"Mn":"50000 g/mol","formula":"C2H3Cl"})"},
      {"Number of repeat units? formula = C2H4, Mn = 28000 g/mol", "degree_of_polymerization", "DP",
       R"({"formula":"C2H4","Mn":"28000 g/mol"})"},
      // The repeat unit's own weight is still asked by its words.
      {"Molecular weight of the repeat unit of polystyrene, Mn = 100000 g/mol?", "degree_of_polymerization",
       "repeat_unit_g_mol", R"({"Mn":"100000 g/mol","formula":"C8H8"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  // Counts that no capability gives.
  const Held held[] = {
      {"Number of chain ends in polystyrene, Mn = 100000 g/mol", ""},
      {"Number of branches in polyethylene, Mn = 100000 g/mol", ""},
      {"What is the number of repeat units per crosslink in a rubber with Mn = 100000 g/mol?", ""},
  };
  for (const Held& c : held) expect_held(c);
}

// "How many X", "the number of X": a count of things asks the result that counts them, one
// whose words name X ("number of mers" of the degree of polymerization), per the unit the
// question counts per. A measure that shares a word (the weight of a mer, the radius of an
// atom) or a count of something else (the allowed reflections, the atoms of a cell) is no
// answer; a measure asked by its unit ("how many degrees") still is.
TEST(ReadingChecks, ACountAsksTheResultThatCountsWhatItCounts) {
  const Answered answered[] = {
      {"How many mers does a polyethylene chain contain with a molecular weight of 280000 g/mol?",
       "degree_of_polymerization", "DP", R"({"Mn":"280000 g/mol","formula":"C2H4"})"},
      {"How many mers in a polypropylene (C3H6) chain with a number-average molecular weight of 85 000 g/mol?",
       "degree_of_polymerization", "DP", R"({"formula":"C3H6","Mn":"85000 g/mol"})"},
      {"Poly(vinyl chloride), repeat unit C2H3Cl, Mn = 1.2 × 10^5 g mol−1. How many mers per chain on average?",
       "degree_of_polymerization", "DP", R"({"formula":"C2H3Cl","Mn":"120000 g/mol"})"},
      {"What is the number of mers in a PMMA chain of number-average molecular weight 150000 g/mol?",
       "degree_of_polymerization", "DP", R"({"Mn":"150000 g/mol","formula":"C5H8O2"})"},
      {"How many monomer units make up a polystyrene chain of Mn 104000 g/mol?", "degree_of_polymerization", "DP",
       R"({"Mn":"104000 g/mol","formula":"C8H8"})"},
      {"GPC says Mn = 52 kg/mol and the repeat unit is C8H8. How many styrene units per chain is that?",
       "degree_of_polymerization", "DP", R"({"formula":"C8H8","Mn":"52 kg/mol"})"},
      // Counts per volume and per length, of the things they count.
      {"Silver has a density of 10.5 g/cm³ and an atomic weight of 107.9 g/mol, and each atom gives one conduction "
       "electron. Compute the number of free electrons per cubic metre.",
       "fermi_energy_free_electron", "n", R"({"rho":"10.5 g/cm³","A":"107.9 g/mol","valence":1.0})"},
      {"How many vacancies per cubic metre are there in aluminium at 600 °C? Aluminium has a density of 2.62 g/cm³, an "
       "atomic weight of 26.98 g/mol and a vacancy formation energy of 0.75 eV.",
       "vacancy_concentration", "Nv", R"({"rho":"2.62 g/cm³","A":"26.98 g/mol","Qv":"0.75 eV","T":"600 °C"})"},
      {"How many atoms per nm lie along the [111] direction of BCC iron, a = 2.87 Å?", "linear_density", "LD_per_nm",
       R"({"structure":"BCC","u":1,"v":1,"w":1,"a":"2.87 Å"})"},
      {"Copper is held at 1000 °C. The energy for vacancy formation is 0.90 eV/atom, its density 8.96 g/cm³ and its "
       "atomic weight 63.55 g/mol. What is its atomic density in atoms/m^3?",
       "vacancy_concentration", "N", R"({"rho":"8.96 g/cm³","A":"63.55 g/mol","Qv":"0.90 eV/atom","T":"1000 °C"})"},
      // The count tells the capability from a sibling that counts nothing of it.
      {"How many atoms are in the unit cell of BCC iron?", "atomic_packing_factor", "atoms_per_cell",
       R"({"structure":"BCC"})"},
      {"How many nearest neighbours does an atom have in FCC?", "atomic_packing_factor", "coordination",
       R"({"structure":"FCC"})"},
      {"What is the number of atoms per unit cell in the HCP structure?", "atomic_packing_factor", "atoms_per_cell",
       R"({"structure":"HCP"})"},
      // A count stated as a value is no unit of what is asked.
      {"What's the Fermi energy of silver (10.49 g/cm^3, 107.87 g/mol, 1 free electron per atom)?",
       "fermi_energy_free_electron", "EF", R"({"rho":"10.49 g/cm^3","A":"107.87 g/mol","valence":1.0})"},
      // A measure asked by its unit counts nothing, and a quantity named "number" counts
      // nothing of what it is of.
      {"How many degrees apart are the directions [123] and [321] in a cubic crystal?",
       "angle_between_directions_cubic", "angle_deg", R"({"u1":1,"v1":2,"w1":3,"u2":3,"v2":2,"w2":1})"},
      {"Predict the coordination number of the cesium ions in cesium chloride from a cation radius of 0.170 nm and "
       "an anion radius of 0.181 nm.",
       "radius_ratio_coordination", "CN", R"({"rc":"0.170 nm","ra":"0.181 nm"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  // Atoms per volume from a density and an atomic weight, N = N_A ρ / A, stated or filled
  // from a named metal's data (aluminium 2.7 g/cm³ and 26.9815386 g/mol, copper 8.92 g/cm³
  // and 63.546 g/mol, gold 19.3 g/cm³ and 196.966569 g/mol), asked by the count's unit or by
  // its name; the values are python3's N_A*rho/A (N_A = 6.02214076e23) to the 12 digits a
  // procedure reports, in atoms per m³ whatever volume the question counts per.
  const struct {
    Answered read;
    double value;
  } atoms_per_volume[] = {
      {{"Compute the number of atoms per cubic meter in aluminum (density 2.71 g/cm3, atomic weight 26.98 g/mol).",
        "vacancy_concentration", "N", R"({"rho":"2.71 g/cm^3","A":"26.98 g/mol"})"},
       6.04892567072e28},
      {{"Calculate the number of atoms per cubic centimeter in lead, density 11.35 g/cm3, atomic weight 207.2 g/mol.",
        "vacancy_concentration", "N", R"({"rho":"11.35 g/cm^3","A":"207.2 g/mol"})"},
       3.29880780048e28},
      {{"How many atoms per cubic centimetre are in nickel of density 8.90 g/cm^3 and atomic weight 58.69 g/mol?",
        "vacancy_concentration", "N", R"({"rho":"8.90 g/cm^3","A":"58.69 g/mol"})"},
       9.13222913001e28},
      {{"What is the number density of atoms in silver, density 10.49 g/cm^3, atomic weight 107.87 g/mol?",
        "vacancy_concentration", "N", R"({"rho":"10.49 g/cm^3","A":"107.87 g/mol"})"},
       5.85633230485e28},
      {{"ρ = 8.96 g/cm3, A = 63.55 g/mol, N = ?", "vacancy_concentration", "N",
        R"({"rho":"8.96 g/cm^3","A":"63.55 g/mol"})"},
       8.49069727924e28},
      {{"Compute the number of atoms per cubic meter in aluminum.", "vacancy_concentration", "N",
        R"({"A":"26.9815386 g/mol","rho":"2.7 g/cm^3"})"},
       6.02626124961e28},
      {{"Compute the number density of atoms in aluminium (atoms per m^3).", "vacancy_concentration", "N",
        R"({"A":"26.9815386 g/mol","rho":"2.7 g/cm^3"})"},
       6.02626124961e28},
      {{"How many atoms per cubic meter are there in copper?", "vacancy_concentration", "N",
        R"({"A":"63.546 g/mol","rho":"8.92 g/cm^3"})"},
       8.4533244546e28},
      {{"Determine the atomic density (atoms per cubic metre) of copper.", "vacancy_concentration", "N",
        R"({"A":"63.546 g/mol","rho":"8.92 g/cm^3"})"},
       8.4533244546e28},
      {{"What is the atomic density of copper in atoms/m^3?", "vacancy_concentration", "N",
        R"({"A":"63.546 g/mol","rho":"8.92 g/cm^3"})"},
       8.4533244546e28},
      {{"How many atoms per cubic metre does gold have?", "vacancy_concentration", "N",
        R"({"A":"196.966569 g/mol","rho":"19.3 g/cm^3"})"},
       5.90086517007e28},
  };
  for (const auto& c : atoms_per_volume) {
    expect_answered(c.read);
    EXPECT_EQ(ms::testing::answered_value(ask::ask_question(ms::builtin_model(), c.read.question)), c.value)
        << c.read.question;
  }
  const Held held[] = {
      // The atoms in a stated volume are no count per volume, and "atomic density" alone,
      // without a unit that counts, is read as a mass density; both stay unanswered.
      {"How many atoms are there in 1 m3 of iron (density 7.87 g/cm3, atomic weight 55.85 g/mol)?", "could not be placed"},
      {"What is the atomic density of copper?", "the asked 'atomic density' is a result of Equilibrium vacancy concentration"},
      {"Find the atomic density of tungsten (19.3 g/cm3, 183.84 g/mol).", ""},
      // A count no result of the capability names.
      {"How many chain ends does a polystyrene chain of Mn 100000 g/mol have?", ""},
  };
  for (const Held& c : held) expect_held(c);
}

// A capability answers only what is one of its results, in a situation of its own: a result
// it does not give (the c of an HCP cell), data of a kind it does not take (strengths against
// porosity read as a hardening curve) and a quantity no capability gives (the density of
// states at the Fermi level) leave the question unanswered, with a doubt that says which.
TEST(ReadingChecks, AQuestionAboutSomethingElseIsNoQuestionOfThisCapability) {
  const Answered answered[] = {
      {"Magnesium is HCP with a density of 1.74 g/cm3 and an atomic weight of 24.31 g/mol. What is the lattice "
       "parameter a?",
       "lattice_parameter_from_density", "a", R"({"structure":"HCP","rho":"1.74 g/cm^3","A":"24.31 g/mol"})"},
      {"A steel reaches true stresses of 520 MPa and 610 MPa at true strains of 0.05 and 0.12. What is its strength "
       "coefficient?",
       "strain_hardening_exponent", "K_MPa", R"({"true_strain":[0.05,0.12],"true_stress":[520,610]})"},
      {"What is the electron density of copper (density 8.96 g/cm^3, atomic weight 63.55 g/mol, one conduction "
       "electron per atom)?",
       "fermi_energy_free_electron", "n", R"({"rho":"8.96 g/cm^3","A":"63.55 g/mol","valence":1.0})"},
      // A qualifier that another capability's result of the same kind bears ("tensile stress")
      // only says which stress.
      {"An edge crack 2 mm deep is found in a plate of steel (K_Ic = 50 MPa·m^1/2). With a geometry factor of 1.12, "
       "what tensile stress will cause fracture?",
       "fracture_critical_stress", "sigma_c", R"({"K_IC":"50 MPa*m^1/2","a":"2 mm","Y":1.12})"},
      // A symbol after the asked one that is given its value asks nothing more.
      {"griffith σ, E=380GPa γs=0.9J/m2 a=5um", "griffith_critical_stress", "sigma_c",
       R"({"E":"380 GPa","gamma_s":"0.9 J/m^2","a":"5 um"})"},
      {"Einstein Cv, T=150K, θE=240K", "einstein_heat_capacity", "Cv", R"({"theta_E":"240 K","T":"150 K"})"},
      // What is joined after "from" is given, not asked as well.
      {"Estimate the shear modulus of nickel from its elastic modulus and Poisson's ratio.", "isotropic_elastic_constants",
       "G", R"({"E":"207.0 GPa","nu":"0.31"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // The lattice parameters of an HCP metal: the cubic-density capability gives no c.
      {"Magnesium has an HCP crystal structure, a c/a ratio of 1.624 and a density of 1.74 g/cm3. Compute its lattice "
       "parameters a and c.",
       "the question also asks for 'c'"},
      {"Magnesium is HCP with a density of 1.74 g/cm3 and an atomic weight of 24.31 g/mol. Compute its lattice "
       "parameters a and c.",
       "the question also asks for 'c', which this capability does not give"},
      {"Zinc is HCP with a density of 7.13 g/cm3 and an atomic weight of 65.38 g/mol. What are its lattice parameters "
       "a and c?",
       "the question also asks for 'c'"},
      {"Cobalt has an HCP structure with an axial ratio of 1.623, a density of 8.9 g/cm3 and an atomic weight of 58.93 "
       "g/mol. Determine the lattice constants a and c.",
       "the question also asks for 'c'"},
      {"Titanium (HCP, c/a = 1.587) has a density of 4.51 g/cm3 and an atomic weight of 47.87 g/mol. Find a and c.", ""},
      // A ceramic's strength against its porosity is no hardening curve.
      {"The flexural strength of a ceramic is 100 MPa at 5 vol% porosity and 50 MPa at 20 vol% porosity; estimate the "
       "flexural strength at 10 vol% porosity.",
       ""},
      // Two points of the porosity formula, no hardening curve: the formula takes one point.
      {"A ceramic has a flexural strength of 100 MPa at 5% porosity and 50 MPa at 20% porosity. What is the strength "
       "at zero porosity?",
       ""},
      {"An alumina specimen has a strength of 300 MPa at 2% porosity and 200 MPa at 10% porosity. What strength would "
       "a fully dense specimen have?",
       "a value of the porosity"},
      {"For a ceramic with a porosity of 0.05 the strength is 100 MPa; at a porosity of 0.2 it is 50 MPa. Find the "
       "strength at no porosity.",
       ""},
      // The density of states at the Fermi level is no electron density.
      {"Estimate the density of electron states at the Fermi level of copper.",
       "the density of states at the Fermi level, which no capability gives"},
      {"Estimate the density of electron states at the Fermi level of copper, which has one valence electron per atom.",
       "the density of states at the Fermi level, which no capability gives"},
      {"Compute the density of states at the Fermi energy for sodium, valence 1.",
       "the density of states at the Fermi energy, which no capability gives"},
      // Refused by the record of the quantity before any reading's own account of it.
      {"What is the electronic density of states of silver at its Fermi level (one free electron per atom)?",
       "the density of states at the Fermi level: a quantity of the band structure"},
  };
  for (const Held& c : held) expect_held(c);
}

// A result that is an extreme (the largest Schmid factor, the minimum fibre length) answers
// the same extreme, written whole or abbreviated, and never the opposite one.
TEST(ReadingChecks, TheOppositeExtremeOfTheResultIsNotAnswered) {
  const Answered answered[] = {
      {"max Schmid factor for FCC, load along [123]", "max_schmid_factor", "max_schmid_factor",
       R"({"structure":"FCC","load":[1,2,3]})"},
      {"largest Schmid factor for FCC, load along [123]", "max_schmid_factor", "max_schmid_factor",
       R"({"structure":"FCC","load":[1,2,3]})"},
      {"min fibre length? σf = 3.5 GPa, d = 10 µm, τc = 20 MPa", "critical_fiber_length", "lc",
       R"({"sigma_f":"3.5 GPa","d":"10 µm","tau_c":"20 MPa"})"},
      {"max crack length? K_IC = 55 MPa m^0.5, σ = 1000 MPa, Y = 1.12", "critical_crack_length", "a_c",
       R"({"K_IC":"55 MPa*m^0.5","sigma":"1000 MPa","Y":1.12})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"min Schmid factor for FCC, load along [123]", "asks for the smallest value"},
      {"smallest Schmid factor for FCC, load along [123]", "asks for the smallest value"},
      {"What is the lowest Schmid factor for FCC with the load along [123]?", ""},
      {"max fibre length? σf = 3.5 GPa, d = 10 µm, τc = 20 MPa", "asks for the largest value"},
      {"What is the maximum fiber length for a fibre of 10 µm diameter, σf = 3.5 GPa and τc = 20 MPa?", ""},
      {"minimum crack length? K_IC = 55 MPa m^0.5, σ = 1000 MPa, Y = 1.12", ""},
  };
  for (const Held& c : held) expect_held(c);
}

// "How far apart are the planes" asks the interplanar spacing.
TEST(ReadingChecks, HowFarApartThePlanesAreAsksTheSpacing) {
  const Answered answered[] = {
      {"How far apart are the (100) planes of zinc, hexagonal with a = 0.2665 nm and c = 0.4947 nm?",
       "d_spacing_hexagonal", "d", R"({"a":"0.2665 nm","c":"0.4947 nm","h":1,"k":0,"l":0})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  // How far apart the atoms along a direction are is no spacing of planes.
  const Held held[] = {
      {"How far apart are the atoms along [110] in copper, a = 0.3615 nm?", ""},
  };
  for (const Held& c : held) expect_held(c);
}

// A word that only qualifies another capability's result ("effective" of the effective
// density of states) names no result of its own: the minimum fibre length "for effective
// reinforcement" is still the critical fibre length. The result's own head word still is.
TEST(ReadingChecks, AQualifierOfAnotherResultIsNoEvidenceAgainstTheAskedOne) {
  const Answered answered[] = {
      {"What is the minimum fibre length for effective reinforcement? σf = 3.5 GPa, d = 10 µm, τc = 20 MPa",
       "critical_fiber_length", "lc", R"({"sigma_f":"3.5 GPa","d":"10 µm","tau_c":"20 MPa"})"},
      {"Minimum fiber length for effective fibre reinforcement, σf = 3.5 GPa, d = 10 µm, τc = 20 MPa",
       "critical_fiber_length", "lc", R"({"sigma_f":"3.5 GPa","d":"10 µm","tau_c":"20 MPa"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"What is the effective mass of the fibre? σf = 3.5 GPa, d = 10 µm, τc = 20 MPa", ""},
      {"What is the density of vacancies in the fibre? σf = 3.5 GPa, d = 10 µm, τc = 20 MPa", ""},
  };
  for (const Held& c : held) expect_held(c);
}

// A cell named by its crystal system is answered by a capability made for that system or
// one it is a special case of; a monoclinic or hexagonal cell is never given an
// orthorhombic spacing, and a general cell with no angles still asks for them.
TEST(ReadingChecks, TheNamedCrystalSystemMustFitTheCapability) {
  const Answered answered[] = {
      {"What is the spacing of the (110) planes in an orthorhombic crystal a=0.4nm b=0.5nm c=0.6nm?",
       "d_spacing_orthorhombic", "d", R"({"a":"0.4 nm","b":"0.5 nm","c":"0.6 nm","h":1,"k":1,"l":0})"},
      {"spacing of (110) planes, tetragonal, a=0.4nm c=0.6nm", "d_spacing_tetragonal", "d",
       R"({"a":"0.4 nm","c":"0.6 nm","h":1,"k":1,"l":0})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"What is the spacing of the (110) planes in a monoclinic crystal a=0.4nm b=0.5nm c=0.6nm?",
       "a monoclinic cell, which this capability is not made for"},
      {"A monoclinic cell has a=0.4nm b=0.5nm c=0.6nm. What is the spacing of the (110) planes?", ""},
      {"spacing of (110) planes, hexagonal, a=0.4nm b=0.5nm c=0.6nm", ""},
      {"What is the spacing of the (110) planes in a triclinic crystal a=0.4nm b=0.5nm c=0.6nm?", ""},
      {"d(110) of a rhombohedral cell, a=0.4nm b=0.5nm c=0.6nm", ""},
  };
  for (const Held& c : held) expect_held(c);
}

// A verb of the process a capability is about ("zinc diffusing in copper", "a polymer
// relaxing") asks as its noun does, over a letter another capability's name holds; what
// diffuses faster, or a relaxation with a value missing, is still no answer.
TEST(ReadingChecks, AVerbOfTheProcessAsksAsItsNoun) {
  const Answered answered[] = {
      {"Calculate D for zinc diffusing in copper at 800 °C.", "arrhenius_diffusivity", "D",
       R"({"T":"800 °C","D0":"2.4e-05 m^2/s","Q":"189.0 kJ/mol"})"},
      {"Carbon diffuses in γ-iron at 1200 K; what is D?", "arrhenius_diffusivity", "D",
       R"({"T":"1200 K","D0":"2.3e-05 m^2/s","Q":"148.0 kJ/mol"})"},
      {"A polymer relaxing at constant strain: sigma0 = 8 MPa, E = 2 GPa, eta = 4e12 Pa s, t = 30 min. Stress?",
       "maxwell_stress_relaxation", "sigma_t", R"({"sigma0":"8 MPa","E":"2 GPa","eta":"4e12 Pa*s","t":"30 min"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"Which element diffuses faster in copper, zinc or nickel, at 800 °C?", ""},
      {"How long does stress relaxing in a polymer take to halve the stress, E = 2 GPa, eta = 4e12 Pa s?", ""},
      {"Calculate d for the (110) planes of a crystal diffusing nothing at 800 °C.", ""},
  };
  for (const Held& c : held) expect_held(c);
}

// A doubt raised by every one of several values is told once.
TEST(ReadingChecks, ADoubtIsToldOnceHoweverManyValuesRaiseIt) {
  const json::Value reply = ask::ask_question(
      ms::builtin_model(), "Offset yield strength: E = 200 GPa, points (0.001, 200), (0.002, 400), (0.004, 600), (0.008, 700)");
  const std::string message = field(reply, "message");
  const std::string doubt = "points written as pairs are read only by a documented form";
  const size_t first = message.find(doubt);
  ASSERT_NE(first, std::string::npos) << message;
  EXPECT_EQ(message.find(doubt, first + doubt.size()), std::string::npos) << message;
}

TEST(ReadingChecks, AShareAskedOfAResultThatIsOneAsksIt) {
  const Answered answered[] = {
      {"What fraction of the cell volume is occupied by atoms in an FCC crystal?", "atomic_packing_factor", "apf",
       R"({"structure":"FCC"})"},
      {"What percentage of the cell volume is occupied by atoms in a BCC metal?", "atomic_packing_factor", "apf",
       R"({"structure":"BCC"})"},
      {"By what percentage does the volume change when iron transforms from BCC to FCC? R_bcc = 0.1258 nm, "
       "R_fcc = 0.1292 nm",
       "polymorphic_volume_change", "volume_change_percent", R"({"R_bcc":"0.1258 nm","R_fcc":"0.1292 nm"})"},
      {"A ceramic has Weibull modulus m = 10 and characteristic strength 300 MPa. What fraction of the specimens "
       "fail at a stress of 250 MPa?",
       "weibull_failure_probability", "P_failure", R"({"sigma":"250 MPa","sigma0":"300 MPa","m":10.0})"},
      {"What percent of the specimens fail at 250 MPa for a Weibull modulus of 10 and characteristic strength of "
       "300 MPa?",
       "weibull_failure_probability", "P_failure", R"({"sigma":"250 MPa","sigma0":"300 MPa","m":10.0})"},
      {"A ceramic has Weibull modulus m = 10 and characteristic strength 300 MPa. What percentage of the "
       "specimens survive a stress of 250 MPa?",
       "weibull_failure_probability", "P_survival", R"({"sigma":"250 MPa","sigma0":"300 MPa","m":10.0})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  // The same shapes asking a share the capability does not give: a change of another
  // quantity, a fraction of a change given in percent, a share of what no capability gives.
  const Held held[] = {
      {"By what percentage does the density change when iron transforms from BCC to FCC? R_bcc = 0.1258 nm, "
       "R_fcc = 0.1292 nm",
       "'percentage'"},
      {"What fraction of the volume changes when iron goes from BCC to FCC? R_bcc = 0.1258 nm, R_fcc = 0.1292 nm",
       "'fraction'"},
      {"A ceramic has Weibull modulus m = 10 and characteristic strength 300 MPa. What fraction of the specimens "
       "have a hardness above 250 MPa?",
       "'fraction'"},
      {"What fraction of the cell volume is empty space in an FCC crystal?", "'fraction'"},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ReadingChecks, TheWordsAfterTheValuesNameTheResultInItsDisplayUnit) {
  const Answered answered[] = {
      {"E = 110 GPa, ν = 0.34 shear modulus?", "isotropic_elastic_constants", "G_GPa", R"({"E":"110 GPa","nu":0.34})"},
      {"E = 110 GPa, nu = 0.34 bulk modulus?", "isotropic_elastic_constants", "K_GPa", R"({"E":"110 GPa","nu":0.34})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  expect_answered({"hall petch sy 140,190,290 MPa d 50,12,4 um k?", "hall_petch", "k_MPa_sqrt_um",
                   R"({"d_um":[50.0,12.0,4.0],"yield_MPa":[140.0,190.0,290.0]})"});
  // The same shapes naming what the capability does not give, by words or by a letter.
  const Held held[] = {
      {"E = 110 GPa, ν = 0.34 hardness?", "does not name a result"},
      {"hall petch sy 140,190,290 MPa d 50,12,4 um H?", "the asked quantity is written as the symbol"},
      {"hall petch sy 140,190,290 MPa d 50,12,4 um n?", "does not name a result"},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ReadingChecks, AQuestionThatNamesNoResultAsksTheMainOneUnlessAWordSaysOtherwise) {
  const Answered answered[] = {
      // Written as a textbook would, with the result left unsaid.
      {"Glass fibres have a tensile strength of 3.5 GPa, a diameter of 10 µm and a bond strength of 20 MPa with the "
       "matrix. Work it out for these fibres.",
       "critical_fiber_length", "lc_mm", R"({"sigma_f":"3.5 GPa","d":"10 µm","tau_c":"20 MPa"})"},
      {"Copper is held at 1000 °C. The energy for vacancy formation is 0.90 eV/atom, its density 8.96 g/cm³ and its "
       "atomic weight 63.55 g/mol. Compute for this metal at that temperature.",
       "vacancy_concentration", "log10_Nv",
       R"({"rho":"8.96 g/cm³","A":"63.55 g/mol","Qv":"0.90 eV/atom","T":"1000 °C"})"},
      {"A copper pipe 3 m long, with α = 17 × 10^-6 per K, warms by 60 K. What do you get?",
       "linear_thermal_expansion", "dL_mm", R"({"alpha":"1.7e-05 1/K","L0":"3 m","dT":"60 K"})"},
      // Typed into a calculator's box: symbols before their values and an arrow.
      {"σf 2.8 GPa, d 15 µm, τc 40 MPa → ?", "critical_fiber_length", "lc_mm",
       R"({"sigma_f":"2.8 GPa","d":"15 µm","tau_c":"40 MPa"})"},
      {"E 200 GPa, ν 0.3 → ?", "isotropic_elastic_constants", "G_GPa", R"({"E":"200 GPa","nu":0.3})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // A conversion of units is no capability, however plainly the value is named.
      {"An engineering stress of 350 MPa at an engineering strain of 0.2. Convert the stress to ksi.",
       "a conversion of units"},
      {"FCC nickel has a = 0.352 nm. Convert the lattice parameter to ångströms.", "a conversion of units"},
      // A symbol asked that writes no result of the capability is another's.
      {"Rg? n = 5000 bonds, l = 0.154 nm", "'Rg', which writes no result"},
      {"FWHM? d = 0.2 nm, λ = 0.154 nm", "This asks for FWHM"},
      // "how" and a measure that no result is named by.
      {"How dense is platinum according to its crystal structure and atomic radius?", "'how dense' asks a measure"},
      {"The {111} spacing of a cubic metal measured by XRD is 0.2355 nm. How large is its unit cell edge?",
       "'how large' asks a measure"},
      // A quantity no capability gives, and arithmetic on a result.
      {"Polyethylene, repeat unit C2H4, Mn = 150000 g/mol: what is its glass transition temperature?",
       "This asks for the glass transition temperature"},
      {"A 1080 steel with Ms = 220 °C is quenched to 150 °C. What fraction of martensite forms?",
       "does not name a result"},
      {"D0 = 2.3e-5 m^2/s, Q = 148 kJ/mol, T = 1200 K: what is the square root of it?", "arithmetic on results"},
      // A quantity of another capability.
      {"D0 = 2.3e-5 m²/s, Q = 148 kJ/mol, T = 1200 K: what is the diffusion length after one hour?",
       "does not name a result"},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ReadingChecks, ASymbolTypedStraightBeforeItsValueNamesThatValue) {
  // Typed without "=", the symbol still names its value: the value is never another
  // quantity's, nor the symbol the quantity asked.
  struct Case {
    const char* question;
    const char* symbol;  // the input that must hold the value
    const char* value;
  } cases[] = {
      {"D0 6.2e-7 m^2/s, Q 80 kJ/mol, T 900 K → ?", "D0", "6.2e-7 m^2/s"},
      {"E 200 GPa, ν 0.3 → ?", "E", "200 GPa"},
      {"E 70 GPa, nu 0.33 → ?", "E", "70 GPa"},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    const std::string inputs = inputs_of(reply);
    EXPECT_NE(inputs.find(std::string("\"") + c.symbol + "\":\"" + c.value + "\""), std::string::npos)
        << c.question << "\n  " << inputs;
  }
}
