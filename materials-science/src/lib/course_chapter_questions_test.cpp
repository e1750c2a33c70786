// Course problems of the mechanical, strengthening and failure, thermal, transformation,
// polymer, ceramic and composite chapters, worded as a textbook sets its numerical problems
// (plain and terse, other units, "σ = ?" after the stated values), with the values python3
// gives from the textbook equations (a percentage as the fraction it writes). A reply that answers one must answer it by its formula
// (or a procedure that gives the same quantity) with that value; the share answered may only
// rise. Beside them, wordings no formula of the model answers, which must stay unanswered.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace {

using namespace zy;

using ms::testing::field;

// One expected result: a question, the formula expected to answer it, the quantity asked and its
// value. The rows below fill it by position, and key and target are both plain strings, so
// swapping them, or reordering these members, would still compile and show up only as failing
// comparisons.
struct Row {
  const char* question;
  // Compared with the reply's "capability". When they match, the formula branch of answers_with
  // decides; any other capability sends the check to the list of values a procedure returns, where
  // this field plays no further part.
  const char* key;
  // The symbol the formula is solved for. The key alone does not settle it, since one formula can
  // be asked for different unknowns: heat_required_relation appears below with Q, cp and dT as the
  // target.
  const char* target;
  // Percentages are stored as fractions: 150 mm^2 shrinking to 60 mm^2 gives (150 - 60) / 150 =
  // 0.6, not 60. The Larson-Miller row keeps its time in hours inside the logarithm, as that
  // parameter is defined: 800 * (20 + log10(10000)) = 19200.
  double value;  // SI
};

// Some rows leave out a property, and their value then fixes which one must be filled in: 2.5 kg
// of copper heated from 20 °C to 150 °C gives 125450 J only with cp = 386 J/(kg K), as 2.5 * 386 *
// 130. Other rows need a conversion first, such as 0.02 mm grains with K in m^2/s: sqrt((2e-5)^2 +
// 1e-13 * 3600) = 2.7568e-05 m. A new row needs its value at full double precision, because the
// comparison allows only one part in 1e9.
const Row kRows[] = {
      {"A stress of 100 MPa is applied to aluminium with E = 69 GPa. What is the strain?", "hookes_law_relation", "eps", 0.0014492753623188406},
      {"A steel bar with a modulus of elasticity of 207 GPa is loaded to a stress of 150 MPa. Compute the elastic strain.", "hookes_law_relation", "eps", 0.0007246376811594203},
      {"ε = ? σ = 276 MPa, E = 110 GPa", "hookes_law_relation", "eps", 0.002509090909090909},
      {"A titanium alloy (E = 107 GPa) is strained elastically to 0.0025. What stress is this?", "hookes_law_relation", "sigma", 267500000.0},
      {"A 12.8 mm diameter cylindrical specimen carries a load of 20000 N. σ = ?", "engineering_stress_round_relation", "sigma", 155424749.11317906},
      {"A tensile specimen with an original cross-section of 150 mm^2 has 60 mm^2 at fracture. Compute the percent reduction in area.", "reduction_in_area_relation", "RA", 0.6},
      {"A 50 mm gauge length measures 62.5 mm after fracture. Compute the percent elongation.", "percent_elongation_relation", "EL", 0.25},
      {"A metal with a shear modulus of 45 GPa is given a shear strain of 0.003. What is the shear stress?", "shear_hookes_law_relation", "tau", 135000000.0},
      {"Calculate the modulus of resilience of a steel with a yield strength of 550 MPa and E = 207 GPa.", "modulus_of_resilience_relation", "Ur", 730676.3285024154},
      {"What working stress goes with a yield strength of 400 MPa and a factor of safety of 2.5?", "working_stress_relation", "sigma_w", 160000000.0},
      {"A 15.2 mm diameter rod is cold drawn to 11.4 mm. Compute the percent cold work.", "cold_work_diameters_relation", "CW", 0.43749999999999994},
      {"A plate of 400 mm^2 cross-section is rolled to 300 mm^2. What is the percent cold work?", "cold_work_relation", "CW", 0.25},
      {"%CW = ? A0 = 500 mm^2, Ad = 350 mm^2", "cold_work_relation", "CW", 0.3},
      {"A fatigue test cycles between a maximum stress of 400 MPa and a minimum stress of -200 MPa. Compute the stress amplitude.", "fatigue_stress_amplitude_relation", "sigma_a", 300000000.0},
      {"Compute the mean stress of a cycle with a maximum stress of 250 MPa and a minimum stress of 50 MPa.", "fatigue_mean_stress_relation", "sigma_m", 150000000.0},
      {"σmax = 300 MPa, σmin = -100 MPa. σa = ?", "fatigue_stress_amplitude_relation", "sigma_a", 200000000.0},
      {"What is the stress range of a cycle with σmax = 180 MPa and σmin = -60 MPa?", "fatigue_stress_range_relation", "sigma_r", 240000000.0},
      {"What is the stress ratio of a cycle between a maximum stress of 200 MPa and a minimum stress of 20 MPa?", "fatigue_stress_ratio_relation", "R", 0.1},
      {"Grains of 0.02 mm grow with K = 1e-13 m^2/s. What is the grain diameter after 3600 s?", "grain_growth_relation", "d", 2.7568097504180444e-05},
      {"LMP = ? T = 800 K, t = 10000 h, C = 20", "larson_miller_relation", "LMP", 19200.0},
      {"Compute the heat needed to raise the temperature of 5 kg of aluminium by 30 K; cp = 900 J/(kg K).", "heat_required_relation", "Q", 135000.0},
      {"Q = ? m = 0.5 kg, cp = 448 J/(kg K), ΔT = 100 K", "heat_required_relation", "Q", 22400.0},
      {"How much heat raises 3 kg of iron with a specific heat of 448 J/(kg K) by 20 K?", "heat_required_relation", "Q", 26880.0},
      {"An aluminium rod 0.5 m long (α = 23.6e-6 1/K) is heated by 80 K. What is its elongation?", "linear_expansion_relation", "dL", 0.0009440000000000001},
      {"What heat flux passes a 15 mm thick plate with k = 50 W/(m K) and a temperature difference of 60 K?", "fourier_law_relation", "q", 200000.0},
      {"r* = ? γ = 0.177 J/m^2, Tm = 1356 K, ΔHf = 1.88e9 J/m^3, ΔT = 200 K", "critical_nucleus_relation", "r", 1.2766595744680851e-09},
      {"The number-average molecular weight of a polyethylene is 33000 g/mol and its mer mass 28.05 g/mol. What is the degree of polymerization?", "degree_of_polymerization_relation", "DP", 1176.4705882352941},
      {"A polymer relaxes with τ = 60 s from an initial stress of 7 MPa. What is the stress after 30 s?", "maxwell_relaxation", "sigma", 4245714.617988434},
      {"A ceramic bar 10 mm wide and 5 mm thick breaks at 3000 N in three-point bending over a 40 mm span. What is its flexural strength?", "flexural_strength_rectangular_relation", "sigma_fs", 719999999.9999999},
      {"Nonporous alumina has E0 = 393 GPa. What is its modulus at a porosity of 0.05?", "porosity_modulus_relation", "E", 356549250000.0},
      {"El = ? Ef = 230 GPa, Em = 3.4 GPa, Vf = 0.6", "longitudinal_modulus_relation", "El", 139360000000.0},
      {"A composite holds 0.4 volume fraction of glass fibres (E = 69 GPa) in a polyester (E = 3.4 GPa). What is its transverse modulus?", "transverse_modulus_relation", "Et", 5486435921.42189},
      {"What is the critical fibre length for fibres of 10 um diameter with a tensile strength of 3.5 GPa and a bond strength of 20 MPa?", "critical_fiber_length_relation", "lc", 0.000875},
      {"Steel has E = 207 GPa and ν = 0.30. What is its shear modulus?", "shear_modulus_relation", "G", 79615384615.38461},
      {"An axial strain of 0.0025 gives what lateral strain in a metal with a Poisson's ratio of 0.34?", "lateral_strain_relation", "eps_x", -0.0008500000000000001},
      {"What true strain goes with an engineering strain of 0.25?", "true_strain_relation", "eps_true", 0.22314355131420976},
      {"σT = ? σ = 450 MPa, ε = 0.12", "true_stress_relation", "sigma_true", 504000000.00000006},
      {"A brass has K = 600 MPa and n = 0.25. What true stress gives a true strain of 0.2?", "hollomon_relation", "sigma_T", 401244182.9858532},
      {"Estimate the tensile strength of a steel of Brinell hardness 220.", "tensile_strength_from_brinell_relation", "TS", 759000000.0},
      {"A single crystal is pulled with a tensile stress of 50 MPa; φ = 60° and λ = 35°. What is the resolved shear stress?", "schmids_law", "tau", 20478801.1072248},
      {"σy = ? σ0 = 70 MPa, k = 0.74 MPa·m^0.5, d = 25 µm", "hall_petch_equation", "sigma_y", 218000000.0},
      {"A steel has a fatigue strength coefficient of 900 MPa and b = -0.1. What stress amplitude gives a life of 100000 cycles?", "basquin_relation", "sigma_a", 265545844.68032268},
      {"A fatigue cycle runs between 280 MPa and -70 MPa. What is the mean stress?", "fatigue_mean_stress_relation", "sigma_m", 105000000.0},
      {"What is the stress amplitude of a cycle between a maximum stress of 180 MPa and a minimum stress of 20 MPa?", "fatigue_stress_amplitude_relation", "sigma_a", 80000000.0},
      {"A copper block of 1000 cm^3 (α = 17e-6 1/K) is heated by 100 K. What is its change in volume?", "volume_expansion_relation", "dV", 5.1e-06},
      {"ΔL = ? α = 12e-6 1/K, L0 = 2 m, ΔT = 50 K", "linear_expansion_relation", "dL", 0.0012000000000000001},
      {"What is the specific heat of a metal if 2000 J raise 0.5 kg of it by 10 K?", "heat_required_relation", "cp", 400.0},
      {"What temperature rise does 10 kJ give 2 kg of aluminium with a specific heat of 900 J/(kg K)?", "heat_required_relation", "dT", 5.555555555555555},
      {"A transformation has a half time of 40 s. What is its rate?", "transformation_rate_relation", "r", 0.025},
      {"With n = 2.5 and a half time of 100 s, what fraction has transformed after 150 s?", "avrami_half_time_relation", "y", 0.8519327953259525},
      {"The recrystallization of a steel follows the Avrami equation with n = 3.1 and is half complete after 50 s. Compute the time at which 30% of the steel has recrystallized.", "avrami_half_time_relation", "t", 40.35417163287162},
      {"The half time is 120 s and n = 2.5. What fraction has transformed after 200 s?", "avrami_half_time_relation", "y", 0.9167320966001091},
      {"For Avrami kinetics with n = 3, a transformation is half complete in 40 s. How long until it is 90% complete?", "avrami_half_time_relation", "t", 59.68383676123849},
      {"With n = 2.5 the transformation is half-complete after 100 s; fraction after 150 s?", "avrami_half_time_relation", "y", 0.8519327953259525},
      {"How much heat is required to raise the temperature of 2.5 kg of copper from 20 °C to 150 °C?", "heat_required_relation", "Q", 125450.0},
      {"Compute the heat needed to warm a 0.4 kg block of iron from 25 °C to 300 °C.", "heat_required_relation", "Q", 49280.00000000001},
      {"What is the transformation rate at 600 K with a pre-exponential factor of 5e8 1/s and an activation energy of 120 kJ/mol?", "transformation_rate_arrhenius_relation", "r", 0.017874997108599664},
      {"What is the average end-to-end distance of a freely jointed chain of 2000 bonds of length 0.154 nm?", "chain_end_to_end_relation", "r", 6.887089370699353e-09},
      {"A rubber of density 0.95 g/cm^3 has a molar mass between crosslinks of 5000 g/mol. What is its shear modulus at 300 K?", "rubber_modulus_relation", "G", 473924.3692347347},
      {"DP = ? Mn = 100000 g/mol, m = 104.15 g/mol", "degree_of_polymerization_relation", "DP", 960.1536245799327},
      {"A nonporous ceramic has a flexural strength of 300 MPa. With n = 6, what is its flexural strength at a porosity of 0.1?", "porosity_strength_relation", "sigma_fs", 164643490.8282079},
      {"A round ceramic rod of radius 2.5 mm breaks at 800 N in three-point bending over a 40 mm span. What is its flexural strength?", "flexural_strength_circular_relation", "sigma_fs", 651898646.9044032},
      {"What matrix modulus gives a longitudinal modulus of 80 GPa with 0.5 volume fraction of 150 GPa fibres?", "longitudinal_modulus_relation", "Em", 10000000000.0},
      {"lc = ? σf = 3.5 GPa, d = 7 µm, τc = 30 MPa", "critical_fiber_length_relation", "lc", 0.00040833333333333336},
      {"Copper is FCC with a = 0.3615 nm and A = 63.55 g/mol. What is its theoretical density?", "cubic_density_relation", "rho", 8935.106615068256},
      {"How many vacancies per cubic metre are there at 1000 K with N = 8.5e28 m^-3 and a vacancy formation energy of 0.9 eV?", "vacancy_concentration_relation", "Nv", 2.475247091723785e+24},
};

// The rows answered when the set was written; raise it as the reader learns more.
constexpr int kAnswered = 61;

// The tolerance is relative because the expected values run from about 1e-09 (a nucleus radius in
// metres) to above 1e+24 (vacancies per cubic metre), so no single absolute margin would suit them
// all. The expected value goes second, as it sets the scale; its absolute value keeps the margin
// positive for the negative lateral strain. An expected zero would leave no margin and demand an
// exact match, though no row has one. A NaN result compares false and so is rejected.
bool close(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fabs(b); }

// The value of the reply in SI: the formula's answer, or a procedure's output of the
// quantity the row asks.
bool answers_with(const json::Value& reply, const Row& row) {
  // The answer is looked up once and shared by both branches: the formula branch reads a single
  // "value" from it, the procedure branch a list of "values". A reply without an answer matches no
  // row, and the null check must come before either lookup.
  const json::Value* answer = reply.find("answer");
  if (answer == nullptr) return false;
  // Once the capability is the row's own, this branch returns the verdict. A wrong target or
  // number is then a mismatch, even if the answer also carried a list of values that might have
  // fitted.
  if (field(reply, "capability") == row.key) {
    const json::Value* value = answer->find("value");
    // The order of the tests matters: the pointer is checked before is_number, and is_number
    // before as_double, so a missing or non-numeric value ends in false.
    return field(reply, "target") == row.target && value && value->is_number() && close(value->as_double(), row.value);
  }
  // Each entry is read as a triple of name, number and unit text, and one matching entry is
  // enough. An entry is tried in up to three ways: by its number when it has a unit, by its name
  // when it has none, and last by the unit spelled in its name. For the steel shear modulus row,
  // an entry "G_MPa" with 79615.38461538461 and no unit text converts to 79615384615.38461 Pa and
  // matches.
  if (const json::Value* values = answer->find("values"))
    for (const json::Value& v : values->items())
    {
      // This guard makes the fixed indexes 0, 1 and 2 below valid and guarantees a number at index
      // 1. An entry of another shape is skipped, not counted as a mismatch, so later entries still
      // get their turn.
      if (v.items().size() != 3 || !v.items()[1].is_number()) continue;
      // The number is compared as it stands, without converting it by the unit text. An entry that
      // states a unit therefore matches only if its number is already the SI one: 267500000 fits
      // the titanium stress row, 267.5 would not.
      if (!v.items()[2].text().empty() && close(v.items()[1].as_double(), row.value)) return true;
      // A pure number the procedure gives as the asked result ("true_strain"): no unit to
      // convert, and its name says it is the quantity asked, not a share or a count beside it.
      if (v.items()[2].text().empty() && v.items()[0].text() == field(reply, "target") &&
          close(v.items()[1].as_double(), row.value))
        return true;
      // "G_MPa": a number in the unit its symbol spells.
      if (v.items()[2].text().empty())
        if (std::optional<std::string> unit = zy::eng::symbol_unit(v.items()[0].text(), {}))
          if (zy::eng::MessageOr<zy::eng::Unit> parsed = zy::eng::parse_unit(*unit); parsed.ok() &&
              close(zy::eng::to_si(v.items()[1].as_double(), *parsed, false), row.value))
            return true;
    }
  return false;
}

// Two separate conditions hold here. Each reply that comes back solved must carry the right value,
// and the number of solved replies must reach the floor. A question left unanswered is tolerated
// one by one and counts only through that floor, while a wrong answer fails the test however many
// others are right.
TEST(CourseChapterQuestions, AnsweredRowsGiveTheTextbookValue) {
  int answered = 0;
  for (const Row& row : kRows) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.question);
    // An unsolved row is printed and skipped before its value is checked, so it causes no failure
    // of its own. The printed questions show which wordings are still open, or which one was lost
    // when the count drops.
    if (field(reply, "outcome") != "SOLVED") {
      std::printf("COURSE_CHAPTERS unanswered: %s\n", row.question);
      continue;
    }
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // wrong row, each with its question and the whole reply.
    EXPECT_TRUE(answers_with(reply, row)) << row.question << "\n  " << json::write_compact(reply);
    // This counts solved replies, not correct ones: a row that failed the check above is still
    // added. The floor below therefore measures coverage only, and correctness rests on the check
    // above.
    ++answered;
  }
  std::printf("COURSE_CHAPTERS answered %d of %zu\n", answered, std::size(kRows));
  // The table has 66 rows and the floor is 61, so up to five may stay unanswered. Adding rows does
  // not move the floor; removing answered ones can push the count below it.
  EXPECT_GE(answered, kAnswered);
}

// These questions guard against answers built on a guess. The half time of 50 s without an
// exponent shows why: after 75 s the fraction 1 - 0.5^(1.5^n) is about 0.65 for n = 1 but about
// 0.90 for n = 3, so no single value follows from what is stated.
TEST(CourseChapterQuestions, WordingsNoFormulaAnswersStayUnanswered) {
  // Adjacent string literals join into one, which is how the yield strength question spans two
  // lines. A comma dropped between two questions would likewise merge them silently into one, and
  // neither would be tested as written.
  for (const char* question : {
           // No formula gives a fatigue limit from a tensile strength, nor a hardness from one.
           "What is the fatigue limit of a steel with a tensile strength of 600 MPa?",
           "Estimate the Vickers hardness of a steel with a tensile strength of 800 MPa.",
           // The heat of melting is no sensible heat of a temperature change.
           "How much heat melts 2 kg of copper with a specific heat of 386 J/(kg K)?",
           // A polymer's room-temperature specific heat is not its value past its glass
           // transition, nor a metal's past 400 °C.
           "How much heat raises 2 kg of polystyrene from 20 °C to 150 °C?",
           "How much heat raises 2 kg of copper from 20 °C to 900 °C?",
           // An Avrami half time without the exponent fixes no other fraction.
           "A transformation is half complete after 50 s. What fraction has transformed after 75 s?",
           // A stress amplitude alone gives no mean stress.
           "A cycle has a stress amplitude of 150 MPa. What is its mean stress?",
           // A spread of one quantity is no pair of a cycle's ends, nor two units one range.
           "A steel's yield strength lies between 250 MPa and 300 MPa. What is its working stress with a factor of "
           "safety of 2?",
           "What is the mean stress of a cycle between 0.3 GPa and -100 MPa?",
       }) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    // Any outcome other than "SOLVED" passes, so the test does not fix how the refusal is worded
    // or classed. On failure the full reply is printed, which shows the formula or procedure that
    // took the question.
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
