// Questions as textbooks write them: a material named, values in words or as symbols, a
// natural asking phrase. Each is answered by its capability with exactly the values it
// states; questions that only resemble a capability, or ask for more than it gives, are
// never answered.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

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

TEST(PlainQuestions, AnsweredWithEveryValueTheyState) {
  const Answered cases[] = {
      {"What is the Bragg angle for d = 0.2338 nm and lambda = 0.1541 nm?", "bragg_angle", "theta_deg",
       R"({"d":"0.2338 nm","lam":"0.1541 nm"})"},
      {"Calculate the density of aluminium, which is FCC with an atomic radius of 0.143 nm and an atomic weight of "
       "26.98 g/mol.",
       "theoretical_density", "rho", R"({"structure":"FCC","A":"26.98 g/mol","R":"0.143 nm"})"},
      {"What is the shear modulus of a steel with E = 207 GPa and a Poisson's ratio of 0.30?",
       "isotropic_elastic_constants", "G", R"({"E":"207 GPa","nu":0.3})"},
      {"Find the diffusion coefficient of carbon in iron at 1000 \u00B0C if D0 = 2.3e-5 m^2/s and Q = 148 kJ/mol.",
       "arrhenius_diffusivity", "D", R"({"D0":"2.3e-5 m^2/s","Q":"148 kJ/mol","T":"1000 °C"})"},
      {"What is the lattice parameter of BCC tungsten with an atomic radius of 0.1371 nm?", "cubic_lattice_parameter",
       "a", R"({"structure":"BCC","R":"0.1371 nm"})"},
      {"A brass rod 300 mm long is heated from 20 \u00B0C to 120 \u00B0C. How much does it expand if alpha = 20e-6 "
       "1/K?",
       "linear_thermal_expansion", "dL", R"({"alpha":"20e-6 1/K","L0":"300 mm","dT":"100 K"})"},
      {"What is the Larson-Miller parameter for a creep test at 1000 K lasting 500 h?", "larson_miller_parameter",
       "LMP", R"({"T":"1000 K","t_r":"500 h"})"},
      {"How many vacancies per cubic metre are there in copper at 1000 \u00B0C, with rho = 8.4 g/cm^3, A = 63.5 "
       "g/mol and Qv = 0.9 eV?",
       "vacancy_concentration", "Nv", R"({"rho":"8.4 g/cm^3","A":"63.5 g/mol","Qv":"0.9 eV","T":"1000 °C"})"},
      // A chain gives every symbol of it the value.
      {"What is the interplanar spacing of the (110) planes of a tetragonal crystal with a = b = 0.3 nm and c = 0.5 "
       "nm?",
       "d_spacing_tetragonal", "d", R"({"a":"0.3 nm","c":"0.5 nm","h":1,"k":1,"l":0})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

// The asking clause names its result as textbooks do: by a verb ("how much does it
// lengthen"), a plural shared by two qualifiers, a direction after the phrase; a choice
// written out in words ("body-centered cubic"); the material by its name or its treatment.
TEST(PlainQuestions, TheAskingClauseNamesTheResultAsTextbooksDo) {
  const Answered cases[] = {
      {"What is the atomic packing factor of body-centered cubic iron?", "atomic_packing_factor", "apf",
       R"({"structure":"BCC"})"},
      {"Find the coordination number of simple cubic polonium.", "atomic_packing_factor", "coordination",
       R"({"structure":"SC"})"},
      {"Calculate the lattice parameter of face-centred cubic nickel, whose atomic radius is 0.125 nm.",
       "cubic_lattice_parameter", "a", R"({"structure":"FCC","R":"0.125 nm"})"},
      {"What is the space group of magnesium, which has the hexagonal close-packed structure?", "space_group",
       "number", R"({"structure":"HCP"})"},
      {"What is the space group of germanium, which has the diamond cubic structure?", "space_group", "number",
       R"({"structure":"diamond"})"},
      {"Carbon fibres in an epoxy give a fibre modulus of 250 GPa, a matrix modulus of 3 GPa and a fibre volume "
       "fraction of 0.5. What is the modulus of elasticity of the composite in the transverse direction?",
       "composite_rule_of_mixtures", "E_trans_GPa", R"({"Ef":"250 GPa","Em":"3 GPa","Vf":0.5})"},
      {"Glass fibres with a modulus of 72 GPa sit in a polyester matrix with a modulus of 2.5 GPa; the fibre volume "
       "fraction is 0.35. Find the transverse and longitudinal moduli.",
       "composite_rule_of_mixtures", "E_trans_GPa", R"({"Ef":"72 GPa","Em":"2.5 GPa","Vf":0.35})"},
      {"By the Griffith criterion, what is the fracture strength of a glass plate with a modulus of elasticity of 70 "
       "GPa, a surface energy of 0.3 J/m^2 and a surface crack 5 \u00B5m long?",
       "griffith_critical_stress", "sigma_c", R"({"E":"70 GPa","gamma_s":"0.3 J/m^2","a":"5 µm"})"},
      {"A copper wire 2 m long with a diameter of 1.5 mm carries a tensile load of 500 N. With a Young's modulus of 110 "
       "GPa and a Poisson's ratio of 0.34, how much does the wire lengthen?",
       "elastic_deformation_of_a_rod", "elongation_mm",
       R"({"F":"500 N","d0":"1.5 mm","l0":"2 m","E":"110 GPa","nu":0.34})"},
      {"A Maxwell element with a modulus of 2 GPa and a viscosity of 4e11 Pa*s is stretched to an initial stress of 8 "
       "MPa and held. How much stress remains after 100 s?",
       "maxwell_stress_relaxation", "sigma_t", R"({"sigma0":"8 MPa","E":"2 GPa","eta":"4e11 Pa*s","t":"100 s"})"},
      {"A Kelvin-Voigt solid with a modulus of 5 MPa and a viscosity of 1e8 Pa*s carries a constant stress of 1 MPa. "
       "What is its strain after 30 s?",
       "kelvin_voigt_creep", "strain", R"({"sigma0":"1 MPa","E":"5 MPa","eta":"1e8 Pa*s","t":"30 s"})"},
      {"A ceramic has a Weibull modulus of 8 and a characteristic strength of 400 MPa. What allowable stress produces a "
       "failure probability of 0.01?",
       "weibull_design_stress", "sigma", R"({"P_failure":0.01,"sigma0":"400 MPa","m":8.0})"},
      {"Using the Debye model, what is the molar heat capacity of diamond at 500 K if its Debye temperature is 2230 K?",
       "debye_heat_capacity", "Cv", R"({"theta_D":"2230 K","T":"500 K"})"},
      {"Find the stress in a vulcanized rubber at 310 K with a density of 1.1 g/cm^3, a molecular weight between "
       "crosslinks of 4000 g/mol and a stretch ratio of 2.",
       "rubber_elasticity", "stress_MPa", R"({"rho":"1.1 g/cm^3","Mc":"4000 g/mol","T":"310 K","stretch":2.0})"},
      // Asked in the plural by the noun the capability is named for: its primary result.
      {"A glass-polyester composite has a fibre volume fraction of 0.3, a fibre modulus of 70 GPa and a matrix modulus "
       "of 2.8 GPa. What are its elastic moduli by the rule of mixtures?",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"70 GPa","Em":"2.8 GPa","Vf":0.3})"},
      {"By the Gibbs phase rule, how many degrees of freedom are there at the triple point of a system of 1 component "
       "where 3 phases coexist?",
       "gibbs_phase_rule", "F", R"({"C":1,"P":3})"},
      // The words that name a value stand before the condition it is stated at.
      {"The electrical resistivity of copper at 293 K is 1.7e-8 ohm*m. Estimate its thermal conductivity by the "
       "Wiedemann-Franz law.",
       "wiedemann_franz", "kappa", R"({"T":"293 K","rho":"1.7e-8 ohm*m"})"},
      {"The electrical conductivity of aluminium at 300 K is 3.5e7 S/m. What is its thermal conductivity by the "
       "Wiedemann-Franz law?",
       "wiedemann_franz", "kappa", R"({"T":"300 K","sigma":"3.5e7 S/m"})"},
      // Outside crystal geometry a cubic structure before a material only names it.
      {"For carbon diffusing in FCC iron, D0 = 2.3e-5 m^2/s and the activation energy is 148 kJ/mol. What is the "
       "diffusion coefficient at 1000 \u00B0C?",
       "arrhenius_diffusivity", "D", R"({"D0":"2.3e-5 m^2/s","Q":"148 kJ/mol","T":"1000 °C"})"},
      // The result's own symbol after the words that name it.
      {"A steel reaches true stresses of 520 MPa and 610 MPa at true strains of 0.05 and 0.12. Determine its "
       "strain-hardening exponent n.",
       "strain_hardening_exponent", "n", R"({"true_strain":[0.05,0.12],"true_stress":[520,610]})"},
      {"An alumina has a characteristic strength of 350 MPa and a Weibull modulus of 9. What design stress sigma gives "
       "a probability of failure of 0.01?",
       "weibull_design_stress", "sigma", R"({"P_failure":0.01,"sigma0":"350 MPa","m":9.0})"},
  };
  for (const Answered& c : cases) expect_answered(c);
}

// Questions that a capability's words resemble but that ask for something else, or for
// arithmetic on its results, or that state a value it cannot take: never answered.
TEST(PlainQuestions, WhatTheReaderMustStillCatch) {
  const char* questions[] = {
      "What is the ratio of E to G for E = 200 GPa and nu = 0.3?",
      "What is E/G for E = 200 GPa and nu = 0.3?",
      "What is G/K for E = 200 GPa and nu = 0.3?",
      "What is E?",
      "What is the bulk modulus?",
      "What is the upper yield point of a steel?",
      "What is the Fermi energy of copper with an electron density of 8.5e28 m^-3?",
      "What is the activation energy of creep for a creep rate of 1e-5 1/s at 800 K and 2e-4 1/s at 900 K?",
      // Inverses and other properties neither a capability nor a formula gives. (Named,
      // copper's structure comes from the built-in data: that question is answered.)
      "What is the atomic radius of a metal with a density of 8.96 g/cm^3 and an atomic weight of 63.55 g/mol?",
      // A range is not one temperature.
      "Find the diffusion coefficient of carbon in iron between 900 and 1000 \u00B0C if D0 = 2.3e-5 m^2/s and Q = 148 "
      "kJ/mol.",
      "A brass rod 300 mm long is held between 20 \u00B0C and 120 \u00B0C. How much does it expand if alpha = 20e-6 "
      "1/K?",
      // A participle's words still say which thing is asked; a structure outside the
      // choices, written out, is no choice; arithmetic on a result stays arithmetic.
      "What is the critical radius of a nucleus formed heterogeneously on a mould wall, for a latent heat of fusion of "
      "2.53e9 J/m^3, an interfacial energy of 0.255 J/m^2, a melting temperature of 1455 \u00B0C and 1155 \u00B0C?",
      "What is the atomic packing factor of body-centred tetragonal tin?",
      "What is the linear density along [110] of hexagonal close-packed magnesium with a = 0.32 nm?",
      "What is the shear strength of alumina with a modulus of elasticity of 380 GPa, a surface energy of 0.9 J/m^2 "
      "and a surface crack 10 \u00B5m long?",
      "What is triple the fracture strength of glass with E = 70 GPa, a surface energy of 0.3 J/m^2 and a crack 5 "
      "\u00B5m long?",
      "What is the modulus of elasticity of the composite at 45 degrees to the fibres, with Ef = 70 GPa, Em = 3 GPa "
      "and Vf = 0.4?",
  };
  for (const char* q : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  read as " << field(reply, "capability") << " "
                                                 << inputs_of(reply);
  }
}

struct FormulaAnswer {
  const char* question;
  const char* key;
  const char* target;
  const char* inputs;
  double value;  // SI, as CPython computes the formula's closed form
};

// Each question is answered by the formula, for the quantity asked, from the values
// stated; the reply names the formula and the quantity it was solved for, in the request
// the window opens the formula's page with.
void expect_formula_answers(std::span<const FormulaAnswer> cases) {
  for (const FormulaAnswer& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    const json::Value* answer = reply.find("answer");
    if (field(reply, "outcome") != "SOLVED" || !answer) {
      ADD_FAILURE() << c.question << "\n  " << field(reply, "message");
      continue;
    }
    EXPECT_EQ(field(reply, "capability"), c.key) << c.question;
    EXPECT_EQ(field(reply, "kind"), "formula") << c.question;
    EXPECT_EQ(field(reply, "target"), c.target) << c.question;
    EXPECT_EQ(inputs_of(reply), c.inputs) << c.question;
    EXPECT_NEAR(answer->find("value")->as_double(), c.value, 1e-12 * c.value) << c.question;
    EXPECT_EQ(field(reply, "message"), field(reply, "name") + ".") << c.question;
    EXPECT_EQ(field(*answer, "solved_for"), c.target) << c.question;
    EXPECT_FALSE(field(*answer, "phrase").empty()) << c.question;
    EXPECT_EQ(field(*reply.find("request"), "target"), c.target) << c.question;
  }
}

// A question that asks a capability's equation for a quantity the capability takes (or
// that no procedure reads completely) is answered by the formula of that equation, for
// the quantity asked, from the values stated; the reply names the formula and the target.
TEST(PlainQuestions, AnInverseIsAnsweredByItsFormula) {
  const FormulaAnswer cases[] = {
      // "what X gives Y": T = Q / (R ln(D0/D))
      {"What temperature gives a diffusion coefficient of 1e-12 m^2/s with D0 = 2.3e-5 m^2/s and Q = 148 kJ/mol?",
       "arrhenius_diffusion", "T", R"({"D":"1e-12 m^2/s","D0":"2.3e-5 m^2/s","Q":"148 kJ/mol"})",
       1050.1034471855062},
      // nu = E / (2 G) - 1
      {"What is the Poisson's ratio of a steel with E = 207 GPa and G = 80 GPa?", "shear_modulus_relation", "nu",
       R"({"G":"80 GPa","E":"207 GPa"})", 0.29374999999999996},
      // K = Y sigma sqrt(pi a), the geometry factor 1 unless stated
      {"What fracture toughness does a plate need for a 2 mm crack at 300 MPa?", "fracture_toughness_relation", "K",
       R"({"sigma":"300 MPa","a":"2 mm"})", 23779963.785636067},
      {"What is the fracture toughness of a steel plate that fails at 800 MPa with a 2 mm crack?",
       "fracture_toughness_relation", "K", R"({"sigma":"800 MPa","a":"2 mm"})", 63413236.76169618},
      // "how long until": t = tau ln(sigma0/sigma), the first of "from ... to" the initial stress
      {"How long until the stress in a Maxwell polymer relaxes from 5 MPa to 2 MPa with a relaxation time "
       "\u03C4 = 40 s?",
       "maxwell_relaxation", "t", R"({"sigma":"2 MPa","sigma0":"5 MPa","tau":"40 s"})", 36.651629274966204},
      // "what X makes Y": the asked phrase ends at its verb; dT = 2 gamma Tm / (dHf r)
      {"What undercooling makes the critical radius of a gold nucleus 1.3 nm, with \u03B3 = 0.132 J/m^2, a latent "
       "heat of fusion of 1.16e9 J/m^3 and Tm = 1337 K?",
       "critical_nucleus_relation", "dT", R"({"r":"1.3 nm","gamma":"0.132 J/m^2","Tm":"1337 K","dHf":"1.16e9 J/m^3"})",
       2 * 0.132 * 1337 / (1.16e9 * 1.3e-9)},
      // "find the X needed for": d = (k / (sigma_y - sigma0))^2
      {"Find the grain diameter needed for a yield strength of 250 MPa, given \u03C3\u2080 = 70 MPa and k = 0.74 MPa "
       "m^0.5.",
       "hall_petch_equation", "d", R"({"sigma_y":"250 MPa","sigma0":"70 MPa","k":"0.74 MPa*m^0.5"})",
       (0.74e6 / (250e6 - 70e6)) * (0.74e6 / (250e6 - 70e6))},
  };
  expect_formula_answers(cases);
}

// Where the question is a procedure's, or contradicts what a formula assumes, no formula
// answers it: a procedure that gives the asked result keeps the question even when it
// cannot read it completely, a situation the formula excludes leaves it unread, and a
// word that sets a sign the reader does not read keeps it from being answered.
TEST(PlainQuestions, AFormulaNeverAnswersAQuestionThatIsNotItsOwn) {
  struct Case {
    const char* question;
    const char* not_key;
  } cases[] = {
      // The procedure's own result, its radii written as it does not read them.
      {"radius in the FCC form 1.46 \u00C5, radius in the BCC form 1.43 \u00C5: find the volume change of the BCC to "
       "FCC transformation",
       "polymorphic_volume_relation"},
      // A rail free to expand builds up no thermal stress.
      {"A steel rail free to expand is heated. What temperature change gives a thermal stress of -100 MPa with E = "
       "200 GPa and \u03B1 = 12e-6 1/K?",
       "thermal_stress_relation"},
      // Heterogeneous nucleation is not the homogeneous nucleus's formula.
      {"What is the critical radius of a nucleus formed heterogeneously on a mould wall, for a latent heat of fusion of "
       "2.53e9 J/m^3, an interfacial energy of 0.255 J/m^2, a melting temperature of 1455 \u00B0C and an undercooling "
       "of 300 K?",
       "critical_nucleus_relation"},
      // Compression said apart from the stress's value: the sign of the value is not read.
      {"A steel rail held between rigid supports is in compression when heated. By how much must it be heated to "
       "build up a stress of 100 MPa, if its Young's modulus is 207 GPa and its linear expansion coefficient is "
       "12e-6 K^-1?",
       "thermal_stress_relation"},
      // The design stress is the procedure's own result, asked the way an inverse is.
      {"For a Weibull modulus of 12 and a characteristic strength of 350 MPa, what applied stress keeps the failure "
       "probability at 0.05?",
       "weibull_probability"},
      // Values of one kind the question does not tell apart, or no temperature stated as a
      // change: never placed by the order of mention.
      {"What fibre volume fraction gives a longitudinal modulus of 60 GPa with moduli of 230 GPa and 3.5 GPa?",
       "longitudinal_modulus_relation"},
      {"Moduli of 3.5 GPa and 230 GPa: what fibre volume fraction gives a longitudinal modulus of 60 GPa?",
       "longitudinal_modulus_relation"},
      {"What fibre volume fraction gives 60 GPa from 230 GPa and 3.5 GPa?", "longitudinal_modulus_relation"},
      // Words after a value name it, and a list of names names no one value.
      {"What fibre volume fraction gives a longitudinal modulus of 60 GPa with 230 GPa carbon fibres in a 3.5 GPa "
       "epoxy?",
       "longitudinal_modulus_relation"},
      {"What volume fraction of 230 GPa carbon fibres in a 3.5 GPa epoxy gives a longitudinal modulus of 60 GPa?",
       "longitudinal_modulus_relation"},
      {"What fibre volume fraction gives a longitudinal modulus of 60 GPa with fibre and matrix moduli of 230 GPa and "
       "3.5 GPa?",
       "longitudinal_modulus_relation"},
      {"What is the critical radius with 1455 \u00B0C and 319 K, a latent heat of fusion of 2.53e9 J/m^3 and an "
       "interfacial energy of 0.255 J/m^2?",
       "critical_nucleus_relation"},
      // Two temperatures and no change: the procedure of the two temperatures reads it.
      {"Nickel melts at 1455 \u00B0C and is cooled to 1136 \u00B0C. With a latent heat of fusion of 2.53e9 J/m^3 and "
       "an interfacial energy of 0.255 J/m^2, what is the critical radius?",
       "critical_nucleus_relation"},
  };
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_FALSE(field(reply, "outcome") == "SOLVED" && field(reply, "capability") == c.not_key)
        << c.question << "\n  " << field(reply, "message");
    EXPECT_NE(field(reply, "outcome"), "AMBIGUOUS") << c.question << "\n  " << field(reply, "message");
  }
}

// While the measured lists are still unread, a value whose words describe them as well as
// the strain a result is wanted at is a data point, never that target: it stays unplaced.
TEST(PlainQuestions, ADataPointIsNoTargetWhileItsListIsUnread) {
  const char* questions[] = {
      "For a brass, a true strain of 0.05 needs a true stress of 330 MPa, 0.10 needs 400 MPa and 0.20 needs 480 MPa. "
      "Determine the strain-hardening exponent n.",
      "A true strain of 0.1 goes with a true stress of 420 MPa and 0.3 with 560 MPa. What is the strain-hardening "
      "exponent?",
  };
  for (const char* q : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    EXPECT_EQ(inputs_of(reply).find("strain_target"), std::string::npos) << q << "\n  " << inputs_of(reply);
  }
  // Asked for at a strain the data do not describe, the target is still read.
  const json::Value reply = ask::ask_question(
      ms::builtin_model(),
      "True stresses of 520 MPa and 610 MPa at true strains of 0.05 and 0.12. What true stress does the Hollomon fit "
      "give at a target strain of 0.3?");
  EXPECT_NE(inputs_of(reply).find(R"("strain_target":0.3)"), std::string::npos) << inputs_of(reply);
}

// Of several quantities of one kind in a formula (the composite's, the fibres' and the
// matrix's moduli; a melting point and an undercooling), each stated value goes to the
// one its own words name, in whatever order the question states them; a temperature goes
// to a temperature change only when the question states it as a change.
TEST(PlainQuestions, ValuesOfOneKindGoWhereTheirWordsPutThem) {
  const FormulaAnswer cases[] = {
      // Vf = (El - Em) / (Ef - Em), the fibres named before the matrix and after it.
      {"What fibre volume fraction gives a longitudinal modulus of 60 GPa with carbon fibres of 230 GPa in an epoxy "
       "of 3.5 GPa?",
       "longitudinal_modulus_relation", "Vf", R"({"El":"60 GPa","Ef":"230 GPa","Em":"3.5 GPa"})", 0.24944812362030905},
      {"What fibre volume fraction gives a longitudinal modulus of 60 GPa in an epoxy of 3.5 GPa with carbon fibres "
       "of 230 GPa?",
       "longitudinal_modulus_relation", "Vf", R"({"El":"60 GPa","Ef":"230 GPa","Em":"3.5 GPa"})", 0.24944812362030905},
      {"A polyester resin of 3 GPa is reinforced with glass filaments of 72 GPa. What fibre volume fraction gives a "
       "longitudinal modulus of 40 GPa?",
       "longitudinal_modulus_relation", "Vf", R"({"El":"40 GPa","Ef":"72 GPa","Em":"3 GPa"})", 0.5362318840579711},
      // Ef = (El - Em (1 - Vf)) / Vf
      {"What fibre modulus gives a longitudinal modulus of 120 GPa at Vf = 0.6 in an epoxy of 3.4 GPa?",
       "longitudinal_modulus_relation", "Ef", R"({"El":"120 GPa","Em":"3.4 GPa","Vf":"0.6"})", 197733333333.33334},
      // Vf = (1/Et - 1/Em) / (1/Ef - 1/Em)
      {"What fibre volume fraction gives a transverse modulus of 6 GPa with glass fibres of 72 GPa in an epoxy of 3 "
       "GPa?",
       "transverse_modulus_relation", "Vf", R"({"Et":"6 GPa","Ef":"72 GPa","Em":"3 GPa"})", 0.5217391304347826},
      // r = 2 gamma Tm / (dHf dT): the melting point is Tm, the undercooling however it is written is dT.
      {"What is the critical radius of a nickel nucleus with a melting point of 1455 \u00B0C, an undercooling of 319 K, "
       "a latent heat of fusion of 2.53e9 J/m^3 and an interfacial energy of 0.255 J/m^2?",
       "critical_nucleus_relation", "r", R"({"gamma":"0.255 J/m^2","Tm":"1455 °C","dHf":"2.53e9 J/m^3","dT":"319 K"})",
       1.0920446801392693e-09},
      {"Nickel (melting point 1455 \u00B0C) is supercooled by 319 K. Latent heat of fusion 2.53e9 J/m^3, interfacial "
       "energy 0.255 J/m^2. What is the critical radius?",
       "critical_nucleus_relation", "r", R"({"gamma":"0.255 J/m^2","Tm":"1455 °C","dHf":"2.53e9 J/m^3","dT":"319 K"})",
       1.0920446801392693e-09},
      {"A nickel melt is held 319 K below its melting point of 1455 \u00B0C. With a latent heat of fusion of 2.53e9 "
       "J/m^3 and an interfacial energy of 0.255 J/m^2, what is the critical radius?",
       "critical_nucleus_relation", "r", R"({"gamma":"0.255 J/m^2","Tm":"1455 °C","dHf":"2.53e9 J/m^3","dT":"319 K"})",
       1.0920446801392693e-09},
      // dT = 2 gamma Tm / (dHf r)
      {"Nickel melts at 1455 \u00B0C. For a latent heat of fusion of 2.53e9 J/m^3 and a surface energy of 0.255 J/m^2, "
       "what undercooling gives a critical radius of 1 nm?",
       "critical_nucleus_relation", "dT", R"({"r":"1 nm","gamma":"0.255 J/m^2","Tm":"1455 °C","dHf":"2.53e9 J/m^3"})",
       348.3622529644269},
  };
  expect_formula_answers(cases);
}

// A question that asks an output other than the procedure's primary one is answered with
// that output: value, unit, meaning and solved_for name it; the primary output is still
// among the values.
TEST(PlainQuestions, TheAskedOutputIsTheAnswer) {
  const struct {
    const char* question;
    const char* solved_for;
    const char* value;
    const char* unit;
    const char* phrase;
    const char* asked = nullptr;  // the reply's target, where it is not solved_for
  } cases[] = {
      {"What percentage of the specimens survive a stress of 300 MPa if the Weibull modulus is 10 and the "
       "characteristic strength is 400 MPa?",
       "P_survival", "0.945242741927", "", "probability of survival"},
      {"What is the probability of failure at a stress of 300 MPa if the Weibull modulus is 10 and the "
       "characteristic strength is 400 MPa?",
       "P_failure", "0.0547572580727", "", "probability of failure"},
      {"What is the bulk modulus of a material with E = 200 GPa and Poisson's ratio 0.3?", "K", "166666666667.0",
       "Pa", "bulk modulus"},
      // The primary output in another unit is the same answer: d_nm stays.
      {"Tetragonal interplanar spacing: a = 0.4 nm, c = 0.5 nm, h = 1, k = 0, l = 1", "d_nm", "0.312347523777", "",
       "interplanar spacing in nm", "d"},
      // The label is the answer's own output, never the first the capability lists (the
      // repeat unit's weight, the undercooling, the electron density).
      {"How many mers does a polyethylene chain contain with a molecular weight of 280000 g/mol?", "DP",
       "9981.05026314", "", "degree of polymerization"},
      {"Copper melts at 1085 °C with a latent heat of fusion of 1.77e9 J/m^3 and a solid-liquid interfacial energy of "
       "0.177 J/m^2. What is the critical radius for homogeneous nucleation at 885 °C?",
       "r_star_nm", "1.35815", "", "critical radius in nm", "r_star"},
      {"What is the Fermi energy of copper (density 8.96 g/cm^3, atomic weight 63.55 g/mol, one conduction electron "
       "per atom)?",
       "EF_eV", "7.04421346282", "", "Fermi energy in eV", "EF"},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    ASSERT_EQ(field(reply, "outcome"), "SOLVED") << c.question;
    const json::Value& answer = *reply.find("answer");
    EXPECT_EQ(field(reply, "target"), c.asked ? c.asked : c.solved_for) << c.question;
    EXPECT_EQ(field(answer, "solved_for"), c.solved_for) << c.question;
    EXPECT_EQ(field(answer, "target"), c.solved_for) << c.question;
    EXPECT_EQ(json::write_compact(*answer.find("value")), c.value) << c.question;
    EXPECT_EQ(field(answer, "unit"), c.unit) << c.question;
    EXPECT_EQ(field(answer, "phrase"), c.phrase) << c.question;
  }
}

}  // namespace
