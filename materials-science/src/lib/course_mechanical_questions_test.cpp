// Course questions of mechanical properties, hardness, ductility, cold work, fatigue,
// porous and bent ceramics and heat, as a textbook sets them: each answered by its formula
// for the asked quantity with exactly the stated values, and with the value the textbook
// equation gives (python3 from the stated decimals; the unit conversions leave a few ulps).
// Beside them the wordings that must stay unanswered: a diameter asked where the question
// does not say which of two it is, a length a change reaches given as the change, and a
// hardness no formula gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::Answered;
using ms::testing::answered_value;
using ms::testing::Valued;
using ms::testing::expect_answered;
using ms::testing::field;

TEST(CourseMechanicalQuestions, AnsweredByTheirFormulaWithTheTextbookValue) {
  const Valued rows[] = {
      {{"A cylindrical specimen 10 mm in diameter carries a tensile load of 15000 N; what is the engineering stress?",
        "engineering_stress_round_relation", "sigma", R"({"F":"15000 N","d0":"10 mm"})"},
       190985931.7102744},
      // "stretched to" states the length reached, "stretched by" the elongation.
      {{"A 250 mm long bar is stretched to 250.6 mm; what is the engineering strain?", "engineering_strain_relation",
        "eps", R"({"li":"250.6 mm","l0":"250 mm"})"},
       0.0024},
      {{"A 250 mm long bar is stretched by 0.6 mm; what is the engineering strain?", "strain_from_elongation_relation",
        "eps", R"({"dl":"0.6 mm","l0":"250 mm"})"},
       0.0024},
      {{"What elongation gives an engineering strain of 0.0015 over an original length of 2 m?",
        "strain_from_elongation_relation", "dl", R"({"eps":"0.0015","l0":"2 m"})"},
       0.003},
      {{"An axial strain of 0.002 gives a lateral strain of -0.00066; what is Poisson's ratio?",
        "lateral_strain_relation", "nu", R"({"eps_x":"-0.00066","eps_z":"0.002"})"},
       0.33},
      {{"What true stress gives a true strain of 0.1 in an alloy with K = 600 MPa and n = 0.2?", "hollomon_relation",
        "sigma_T", R"({"K":"600 MPa","eps_T":"0.1","n":"0.2"})"},
       378574406.68811595},
      // "fatigue life" names Basquin's cycles to failure.
      {{"A steel has a fatigue strength coefficient of 900 MPa and a fatigue strength exponent of -0.1. What stress "
        "amplitude gives a fatigue life of 1e6 cycles?",
        "basquin_relation", "sigma_a", R"({"sigma_f":"900 MPa","N":"1e6","b":"-0.1"})"},
       210930562.04328894},
      // A load in kilograms-force: 2000 kgf is 2000 × 9.80665 N.
      {{"A 12 mm diameter rod carries 2000 kgf in tension. What is the stress?", "engineering_stress_round_relation",
        "sigma", R"({"F":"2000 kgf","d0":"12 mm"})"},
       173419646.9635706},
      // Hooke's law over a length; a named alloy's modulus filled from the course's table.
      {{"Brass rod, L0 = 1.5 m, σ = 250 MPa (elastic). Δl = ?", "elastic_elongation_from_stress_relation", "dl",
        R"({"sigma":"250 MPa","l0":"1.5 m","E":"97.0 GPa"})"},
       0.003865979381443299},
      {{"A brass rod (E = 97 GPa) is loaded to a stress of 120 MPa and must elongate no more than 0.8 mm. What is the "
        "longest original length it may have?",
        "elastic_elongation_from_stress_relation", "l0", R"({"dl":"0.8 mm","sigma":"120 MPa","E":"97 GPa"})"},
       0.6466666666666667},
      {{"A 400 mm long bar elongates 0.5 mm under a stress of 250 MPa, all elastic. What is the modulus of elasticity?",
        "elastic_elongation_from_stress_relation", "E", R"({"dl":"0.5 mm","sigma":"250 MPa","l0":"400 mm"})"},
       200e9},
      // An element's shear modulus as the course's table gives it (nickel 76 GPa).
      {{"A shear stress of 30 MPa acts on a nickel block. What is the shear strain?", "shear_hookes_law_relation",
        "gamma", R"({"tau":"30 MPa","G":"76.0 GPa"})"},
       0.00039473684210526315},
      {{"What working stress goes with a yield strength of 310 MPa and a factor of safety of 2?",
        "working_stress_relation", "sigma_w", R"({"sigma_y":"310 MPa","N":"2"})"},
       155e6},
      // The load of a Brinell test in kilograms, the textbook's unit, and the number it gives.
      {{"Brinell hardness? 10 mm ball, 3000 kg load, indentation 4.2 mm", "brinell_hardness_relation", "HB",
        R"({"P":"3000 kg","D":"10 mm","d":"4.2 mm"})"},
       206.5250954260705},
      {{"What Brinell hardness HB goes with TS = 690 MPa?", "tensile_strength_from_brinell_relation", "HB",
        R"({"TS":"690 MPa"})"},
       200.0},
      {{"What was the original diameter of a rod cold drawn to 8 mm with 30 % cold work?",
        "cold_work_diameters_relation", "d0", R"({"CW":"30 %","dd":"8 mm"})"},
       0.00956182887467515},
      {{"A fatigue cycle runs between a maximum stress of 300 MPa and a minimum stress of -100 MPa; what is the mean "
        "stress?",
        "fatigue_mean_stress_relation", "sigma_m", R"({"sigma_max":"300 MPa","sigma_min":"-100 MPa"})"},
       100e6},
      // "minimum" here names the cycle's minimum stress, not a bound on the answer.
      {{"What minimum stress gives a stress ratio of 0.1 at a maximum stress of 250 MPa?",
        "fatigue_stress_ratio_relation", "sigma_min", R"({"R":"0.1","sigma_max":"250 MPa"})"},
       25e6},
      {{"What stress amplitude gives a life of 1e6 cycles with sigma_f' = 1000 MPa and b = -0.09?", "basquin_relation",
        "sigma_a", R"({"sigma_f":"1000 MPa","N":"1e6","b":"-0.09"})"},
       270961320.66373277},
      {{"n? rate1 = 1e-7 1/s, rate2 = 1e-5 1/s, σ1 = 50 MPa, σ2 = 100 MPa", "creep_stress_dependence_relation", "n",
        R"({"rate2":"1e-5 1/s","rate1":"1e-7 1/s","sigma2":"100 MPa","sigma1":"50 MPa"})"},
       6.643856189774725},
      {{"What porosity P gives E = 300 GPa when E0 = 400 GPa?", "porosity_modulus_relation", "P",
        R"({"E":"300 GPa","E0":"400 GPa"})"},
       0.1409956870469817},
      {{"σfs? Ff = 950 N, L = 50 mm, R = 3.5 mm", "flexural_strength_circular_relation", "sigma_fs",
        R"({"Ff":"950 N","L":"50 mm","R":"3.5 mm"})"},
       352646521.1365611},
      {{"What thermal conductivity gives a heat flux of 5000 W/m^2 through 20 mm with a 40 K difference?",
        "fourier_law_relation", "k", R"({"q":"5000 W/m^2","dT":"40 K","dx":"20 mm"})"},
       2.5},
      {{"ΔT? Q = 500 J, m = 0.1 kg, cp = 900 J/(kg*K)", "heat_required_relation", "dT",
        R"x({"Q":"500 J","m":"0.1 kg","cp":"900 J/(kg*K)"})x"},
       5.555555555555555},
  };
  for (const Valued& row : rows) {
    expect_answered(row.read);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.read.question);
    const double got = answered_value(reply);
    EXPECT_NEAR(got, row.value, 1e-12 * std::fabs(row.value)) << row.read.question;
  }
}

TEST(CourseMechanicalQuestions, WordingsThatMustStayUnanswered) {
  for (const char* question : {
           // Which diameter is asked is not said: the original one or the one reached.
           "To what diameter must a 10 mm wire be drawn for 25 % cold work?",
           "To what diameter does a 10 mm bar neck at fracture when its reduction in area is 50 %?",
           // 300.5 mm is the length reached, no elongation.
           "A 300 mm long copper rod of 10 mm diameter (E = 110 GPa) is stretched to 300.5 mm; what load is needed?",
           // 12 µm sizes the fibres; it is no critical length.
           "What interfacial shear strength would bring the critical length of 12 µm aramid fibres (tensile strength "
           "3.6 GPa) down to 0.25 mm?",
           "What is the Rockwell hardness of a steel with a tensile strength of 800 MPa?",
           // The length of an internal crack is 2a; the model's crack length is a.
           "What is the largest internal flaw that a plate of K_Ic = 30 MPa√m can hold at 200 MPa, Y = 1?",
           "K_IC = 45 MPa m^0.5, σ = 300 MPa, Y = 1.0; maximum internal crack length = ?",
           "How long may an embedded crack be in a steel with K_IC 50 MPa√m loaded to 400 MPa?",
           "Find the critical size of a central crack in a plate with K_IC = 40 MPa·m^1/2 under 250 MPa (Y = 1).",
           // Copper's modulus: the course's 110 GPa and pymatgen's 130 GPa disagree, so none is filled.
           "A copper wire 3 m long carries a tensile stress of 90 MPa. What is its elastic elongation?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// The stresses of a cycle each by the formula that holds the asked one: the maximum and the
// minimum from the mean and the amplitude, and a "maximum stress" or "minimum stress" asked
// beside the other two never read as a bound on a formula that lacks that stress.
TEST(CourseMechanicalQuestions, EachStressOfACycleByTheFormulaThatHoldsIt) {
  const Valued rows[] = {
      {{"A cyclic load has a mean stress of 70 MPa and a stress amplitude of 210 MPa. What is the maximum stress?",
        "fatigue_maximum_stress_relation", "sigma_max", R"({"sigma_m":"70 MPa","sigma_a":"210 MPa"})"},
       280e6},
      {{"A cyclic stress has a mean stress of 40 MPa and a stress amplitude of 160 MPa. What is the minimum stress?",
        "fatigue_minimum_stress_relation", "sigma_min", R"({"sigma_m":"40 MPa","sigma_a":"160 MPa"})"},
       -120e6},
      {{"What mean stress gives a maximum stress of 300 MPa with a stress amplitude of 200 MPa?",
        "fatigue_maximum_stress_relation", "sigma_m", R"({"sigma_max":"300 MPa","sigma_a":"200 MPa"})"},
       100e6},
      {{"What maximum stress gives a mean stress of 50 MPa with a minimum stress of -70 MPa?",
        "fatigue_mean_stress_relation", "sigma_max", R"({"sigma_m":"50 MPa","sigma_min":"-70 MPa"})"},
       170e6},
      {{"What minimum stress gives a stress amplitude of 150 MPa with a maximum stress of 200 MPa?",
        "fatigue_stress_amplitude_relation", "sigma_min", R"({"sigma_a":"150 MPa","sigma_max":"200 MPa"})"},
       -100e6},
  };
  for (const Valued& row : rows) {
    expect_answered(row.read);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.read.question);
    EXPECT_EQ(answered_value(reply), row.value) << row.read.question;
  }
}

// Questions of the neighbouring capabilities keep their capability.
TEST(CourseMechanicalQuestions, NeighboursKeepTheirQuestions) {
  const Answered answered[] = {
      {"A 300 mm long copper rod of 10 mm diameter (E = 110 GPa) is stretched by 0.5 mm; what load is needed?",
       "rod_elongation", "F", R"({"dL":"0.5 mm","L0":"300 mm","d0":"10 mm","E":"110 GPa"})"},
      {"What minimum fibre tensile strength is required for a critical length of 0.6 mm with 12 µm fibres bonded to "
       "the matrix at 25 MPa?",
       "critical_fiber_length_relation", "sigma_f", R"({"lc":"0.6 mm","d":"12 µm","tau_c":"25 MPa"})"},
      {"At what engineering strain is the true stress 460 MPa when the engineering stress is 400 MPa?",
       "true_stress_relation", "eps", R"({"sigma_true":"460 MPa","sigma":"400 MPa"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  // A surface crack's depth is the model's a; an internal crack's stated length is halved.
  const Answered cracks[] = {
      {"K_IC = 45 MPa m^0.5, σ = 300 MPa, Y = 1.0; maximum surface crack length = ?", "critical_crack_length", "a_c",
       R"({"K_IC":"45 MPa*m^0.5","sigma":"300 MPa","Y":1.0})"},
      {"A plate with an internal crack 6 mm long has K_IC = 40 MPa√m; Y = 1. What stress will fracture it?",
       "fracture_critical_stress", "sigma_c", R"({"K_IC":"40 MPa*m^0.5","a":"3 mm","Y":1.0})"},
  };
  for (const Answered& c : cracks) expect_answered(c);
  for (const char* question : {"Work out the shear modulus of tungsten from its E and ν.",
                               "Rock salt (NaCl): work out its theoretical density."}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// "the ductility in percent reduction in area": the ductility a course asks may be either
// measure, and the words after it say which; the diameters of a necked specimen are never
// the lengths of percent elongation. Values from python3: (d0^2 - df^2)/d0^2, (A0 - Af)/A0.
TEST(CourseMechanicalQuestions, DuctilityAsReductionInAreaIsNoElongation) {
  const Valued rows[] = {
      {{"A bar with an original diameter of 10 mm necks down to a diameter of 6 mm at fracture. What is its ductility "
        "in percent reduction in area?",
        "reduction_in_area_diameters_relation", "RA", R"({"d0":"10 mm","df":"6 mm"})"},
       0.64},
      {{"A tensile specimen of 20 mm original diameter fractures with a final diameter of 14 mm. Compute the ductility "
        "as percent reduction in area.",
        "reduction_in_area_diameters_relation", "RA", R"({"d0":"20 mm","df":"14 mm"})"},
       1 - (14.0 / 20.0) * (14.0 / 20.0)},
      {{"A specimen with an original cross-sectional area of 100 mm^2 has an area of 40 mm^2 at fracture. Compute the "
        "ductility in percent reduction in area.",
        "reduction_in_area_relation", "RA", R"({"A0":"100 mm^2","Af":"40 mm^2"})"},
       (100e-6 - 40e-6) / 100e-6},
  };
  for (const Valued& row : rows) {
    expect_answered(row.read);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.read.question);
    EXPECT_LE(std::fabs(answered_value(reply) - row.value), 1e-12 * row.value) << row.read.question;
  }
}

// The two ends of a change are no change: "stretches from 500 mm to 500.6 mm" and "its
// length becomes 50.04 mm" state lengths, not the elongation a formula takes, so a modulus
// or a stress asked from them is left unanswered rather than computed from a length of
// 500 mm taken as the elongation. A rod in compression shortens and widens, which the
// tension formulas do not give; a lateral strain stated as a contraction's size gives no
// negative Poisson's ratio. Beside them the strain the two ends do give, and the copper
// conductivity of the course's table (398 W/(m K); python3: 398 * 60 / 0.010).
TEST(CourseMechanicalQuestions, EndsOfAChangeAndACompressedRodAreNotMisread) {
  for (const char* question : {
           "A rod stretches from 500 mm to 500.6 mm under a stress of 240 MPa. What is its modulus of elasticity?",
           "A wire elongates from 2.000 m to 2.003 m when stressed to 300 MPa. Compute its modulus of elasticity.",
           "A steel rod is elongated from 2.000 m to 2.002 m. Compute the stress. E = 207 GPa.",
           "A specimen 12 mm in diameter and 50 mm gauge length is loaded with 25 kN; its length becomes 50.04 mm. "
           "Compute E.",
           "A nickel rod 25 mm in diameter is compressed by a load of 50 kN. Compute the change in diameter.",
           "A brass rod 20 mm in diameter and 40 mm long carries a compressive load of 30 kN. What is the change in "
           "diameter? E = 97 GPa, nu = 0.34.",
           "A specimen is loaded in tension so that its axial strain is 0.0012 and its diameter contracts by a lateral "
           "strain of 0.0004. What is Poisson's ratio?",
           "A rod under tension shows an axial strain of 0.002 and a lateral contraction strain of 0.0006. Compute "
           "Poisson's ratio.",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
  const Valued rows[] = {
      {{"A rod stretches from 500 mm to 500.6 mm. Compute the engineering strain.", "engineering_strain_relation", "eps",
        R"({"li":"500.6 mm","l0":"500 mm"})"},
       0.6 / 500.0},
      {{"Steady-state heat flows through a copper plate 10 mm thick whose faces are held at 80 °C and 20 °C. Compute "
        "the heat flux.",
        "fourier_law_relation", "q", R"j({"dT":"60.0 K","dx":"10 mm","k":"398.0 W/(m*K)"})j"},
       2388000.0},
  };
  for (const Valued& row : rows) {
    expect_answered(row.read);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.read.question);
    EXPECT_LE(std::fabs(answered_value(reply) - row.value), 1e-9 * row.value) << row.read.question;
  }
}

}  // namespace
