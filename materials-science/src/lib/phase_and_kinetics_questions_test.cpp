// Questions on phase diagrams and transformations as books, lab notes and calculator boxes
// write them: each family read with its values and its asked result, and the wordings that
// must stay unanswered left so.
#include <gtest/gtest.h>

#include <span>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;
using ms::testing::inputs_of;

struct Case {
  const char* question;
  const char* key;
  const char* outcome;
  const char* target;  // the result answered; "" where none is
  const char* inputs;
};

void expect_replies(std::span<const Case> cases) {
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), c.outcome) << c.question << "\n  " << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), c.key) << c.question;
    EXPECT_EQ(field(reply, "target"), c.target) << c.question;
    EXPECT_EQ(inputs_of(reply), c.inputs) << c.question;
  }
}

TEST(PhaseAndKineticsQuestions, AShareAskedByItsAbbreviationIsTheConversionThatGivesIt) {
  const Case cases[] = {
      {"18 wt% Cr in Fe -> at%", "weight_to_atomic_percent", "SOLVED", "at1",
       R"({"element1":"Cr","element2":"Fe","wt1":18.0})"},
      {"at% -> wt%: 25 at% Sn, balance Pb", "atomic_to_weight_percent", "SOLVED", "wt1",
       R"({"element1":"Sn","element2":"Pb","at1":25.0})"},
      {"wt to at% 35 wt% Sn Pb", "weight_to_atomic_percent", "SOLVED", "at1",
       R"({"element1":"Sn","element2":"Pb","wt1":35.0})"},
      {"lab note: our NiTi wire is nominally 50.8 at% Ni, the rest Ti. what is that in wt% Ni?",
       "atomic_to_weight_percent", "SOLVED", "wt1", R"({"element1":"Ni","element2":"Ti","at1":50.8})"},
      // The element written after the asked share is the one asked about, first or second.
      {"wt% Fe? 40 at% Ni rest Fe", "atomic_to_weight_percent", "SOLVED", "wt2",
       R"({"element1":"Ni","element2":"Fe","at1":40.0})"},
      {"In a brass of 30 wt% Zn, rest Cu, what is the at% Cu?", "weight_to_atomic_percent", "SOLVED", "at2",
       R"({"element1":"Zn","element2":"Cu","wt1":30.0})"},
      {"Express a lead solder with 60 wt% tin as atomic percent tin.", "weight_to_atomic_percent", "SOLVED", "at1",
       R"({"element1":"Sn","element2":"Pb","wt1":60.0})"},
      {"element2 = Cu, wt1 = 70, element1 = Ag — atomic percent?", "weight_to_atomic_percent", "SOLVED", "at1",
       R"({"element1":"Ag","element2":"Cu","wt1":70.0})"},
      // The words before the share name the alloy, or an element with none after the share:
      // which element is asked about is not said.
      {"Express a lead solder with 60 wt% tin as atomic percent.", "atomic_to_weight_percent", "NEEDS_INPUT", "", "{}"},
      {"A brass contains 30 at% Zn, the balance being Cu. What is its copper content in weight percent?",
       "atomic_to_weight_percent", "NEEDS_INPUT", "", R"({"element1":"Zn","element2":"Cu","at1":30.0})"},
  };
  expect_replies(cases);
}

TEST(PhaseAndKineticsQuestions, MeasurementsWrittenAsProseAreTheFittedLists) {
  const Case cases[] = {
      {"The recrystallization of a cold-worked brass follows the Avrami equation. At 350 °C, 10% recrystallizes in "
       "100 s and 50% in 200 s. Determine the exponent n.",
       "avrami_kinetics", "SOLVED", "n", R"({"t":[100,200],"y":[0.1,0.5]})"},
      // "report" asks as "give" does.
      {"During annealing 5 % had recrystallized after 10 min, 50 % after 40 min and 95 % after 90 min. Fit the "
       "Avrami equation and report n and k.",
       "avrami_kinetics", "SOLVED", "n", R"({"t":[10,40,90],"y":[0.05,0.5,0.95]})"},
      {"Pearlite forms isothermally from austenite at 600 °C. After 40 s the fraction transformed is 0.2 and after "
       "90 s it is 0.7. How long will it take for 90 % of the austenite to transform?",
       "avrami_kinetics", "SOLVED", "t_target", R"({"t":[40,90],"y":[0.2,0.7],"y_target":0.9})"},
      {"How long until y = 0.95 if y = 0.2 at 60 s and y = 0.8 at 150 s?", "avrami_kinetics", "SOLVED", "t_target",
       R"({"t":[60,150],"y":[0.2,0.8],"y_target":0.95})"},
      // Each measurement opened by its time, the fraction reached by then after it.
      {"After 3 hours, 30 % of a specimen has transformed to the new phase; after 7 hours, 70 % has. Compute the "
       "Avrami exponent and the rate constant.",
       "avrami_kinetics", "SOLVED", "n", R"({"t":[3,7],"y":[0.3,0.7]})"},
      {"After 10 min, 5 % had recrystallized; after 40 min, 50 %; and after 90 min, 95 %. Avrami n?",
       "avrami_kinetics", "SOLVED", "n", R"({"t":[10,40,90],"y":[0.05,0.5,0.95]})"},
      // Times in units of one kind are one list.
      {"20 % is transformed after 90 s and 75 % after 4 min. Avrami n?", "avrami_kinetics", "SOLVED", "n",
       R"({"t":[90,240],"y":[0.2,0.75]})"},
      // A share asked about elsewhere is no measurement the lists would be short of.
      {"The recrystallization of a cold-worked aluminium obeys the Avrami equation: 10% recrystallizes in 100 s and "
       "50% in 200 s. How long does it take for 99% recrystallization?",
       "avrami_kinetics", "SOLVED", "t_target", R"({"t":[100,200],"y":[0.1,0.5],"y_target":0.99})"},
      {"10 %, 50 % and 90 % is transformed after 20, 45 and 80 s. How long until 95 % is transformed?",
       "avrami_kinetics", "SOLVED", "t_target", R"({"t":[20.0,45.0,80.0],"y":[0.1,0.5,0.9],"y_target":0.95})"},
  };
  expect_replies(cases);
}

TEST(PhaseAndKineticsQuestions, AFractionWrittenWithTheAskedTimeIsThePointItIsWantedAt) {
  const Case cases[] = {
      {"t for 95%? 25% @ 100 s, 75% @ 300 s", "avrami_kinetics", "SOLVED", "t_target",
       R"({"t":[100,300],"y":[0.25,0.75],"y_target":0.95})"},
      {"t(99%)? 10% @ 30 s, 60% @ 100 s", "avrami_kinetics", "SOLVED", "t_target",
       R"({"t":[30,100],"y":[0.1,0.6],"y_target":0.99})"},
      {"time to 95 % transformed? 20 % at 40 s, 80 % at 90 s", "avrami_kinetics", "SOLVED", "t_target",
       R"({"t":[40,90],"y":[0.2,0.8],"y_target":0.95})"},
      {"Time to 95 %? 20 % transformed at 40 s, 80 % at 90 s", "avrami_kinetics", "SOLVED", "t_target",
       R"({"t":[40,90],"y":[0.2,0.8],"y_target":0.95})"},
      {"time for 95 % transformation? 20 % at 40 s, 80 % at 90 s", "avrami_kinetics", "SOLVED", "t_target",
       R"({"t":[40,90],"y":[0.2,0.8],"y_target":0.95})"},
      // No fraction asked at: the time is of no point, and the data are no target.
      {"t? 25% @ 100 s, 75% @ 300 s", "avrami_kinetics", "NEEDS_INPUT", "t_target", R"({"t":[100,300],"y":[0.25,0.75]})"},
      // The half-time keeps its own symbol.
      {"t1/2? y=0.1 at 2 min, y=0.9 at 8 min", "avrami_kinetics", "SOLVED", "t_half", R"({"t":[2,8],"y":[0.1,0.9]})"},
  };
  expect_replies(cases);
}

// The temperature a melt nucleates at is the undercooled liquid's; the metal named before
// the verb is the material whose melting point the data gives, never a salt of it.
TEST(PhaseAndKineticsQuestions, AMetalThatNucleatesAtATemperatureIsUndercooledToIt) {
  const Case cases[] = {
      {"Copper nucleates homogeneously at 1150 K; with γ = 0.177 J/m² and ΔHf = 1.88 × 10^9 J/m³, find ΔG*.",
       "homogeneous_nucleation", "SOLVED", "dG_star",
       R"({"gamma":"0.177 J/m²","dHf":"1880000000 J/m³","T":"1150 K","Tm":"1357.77 K"})"},
      {"Nickel solidifies at 1455 °C; it nucleates at 1200 °C. γ = 0.255 J/m², ΔHf = 2.53e9 J/m³. r*?",
       "homogeneous_nucleation", "SOLVED", "r_star",
       R"({"gamma":"0.255 J/m²","dHf":"2.53e9 J/m³","Tm":"1455 °C","T":"1200 °C"})"},
      // "copper sulfates" names a compound: no melting point of copper's is filled.
      {"Copper sulfates at 1150 K; with γ = 0.177 J/m² and ΔHf = 1.88 × 10^9 J/m³, find ΔG*.",
       "homogeneous_nucleation", "NEEDS_INPUT", "dG_star", R"({"gamma":"0.177 J/m²","dHf":"1880000000 J/m³"})"},
  };
  expect_replies(cases);
}

TEST(PhaseAndKineticsQuestions, ResultsAskedByTheirSymbols) {
  const Case cases[] = {
      {"avrami t 100 200 400 s y .05 .3 .85 n k", "avrami_kinetics", "SOLVED", "n",
       R"({"t":[100.0,200.0,400.0],"y":[0.05,0.3,0.85]})"},
      {"After 30, 60 and 120 s the transformed fraction is 5, 40 and 90 %: Avrami n and k?", "avrami_kinetics",
       "SOLVED", "n", R"({"t":[30.0,60.0,120.0],"y":[0.05,0.4,0.9]})"},
      {"t½? y 0.15 @ 30 s, 0.6 @ 80 s", "avrami_kinetics", "SOLVED", "t_half", R"({"t":[30,80],"y":[0.15,0.6]})"},
      {"t1/2? y=0.1 at 2 min, y=0.9 at 8 min", "avrami_kinetics", "SOLVED", "t_half", R"({"t":[2,8],"y":[0.1,0.9]})"},
      {"DOF? C=2, P=3", "gibbs_phase_rule", "SOLVED", "F", R"({"C":2.0,"P":3.0})"},
      // "frac" is a fraction beside the name of a microconstituent; "W" the lever rule's first.
      {"primary β frac? C0 80 wt%, C_alpha 18.3, C_E 61.9, C_beta 97.8", "eutectic_microconstituents", "SOLVED",
       "W_primary", R"({"C0":80.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})"},
      {"eutectic frac? C0 30 wt%, C_alpha 18.3, C_E 61.9, C_beta 97.8", "eutectic_microconstituents", "SOLVED",
       "W_eutectic", R"({"C0":30.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})"},
      // The eutectic of a hypoeutectic alloy takes only alpha's end of the tie line; the
      // primary beta of a hypereutectic one needs beta's.
      {"eutectic frac? C0 30 wt%, C_alpha 18.3, C_E 61.9", "eutectic_microconstituents", "SOLVED", "W_eutectic",
       R"({"C0":30.0,"C_alpha":18.3,"C_E":61.9})"},
      {"primary frac? C0 75 wt%, C_alpha 18.3, C_E 61.9", "eutectic_microconstituents", "INVALID_INPUT", "W_primary",
       R"({"C0":75.0,"C_alpha":18.3,"C_E":61.9})"},
      {"lever rule: C0 35, CL 31.5, Cα 42.5 wt% Ni → W?", "lever_rule", "SOLVED", "W1",
       R"({"C0":35.0,"C1":31.5,"C2":42.5})"},
      {"W_eut? C0 75 wt% Sn, Cα 18.3, CE 61.9, Cβ 97.8", "eutectic_microconstituents", "SOLVED", "W_eutectic",
       R"({"C0":75.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})"},
      {"r* gamma 0.1 J/m2 dHf 1.5e9 J/m3 Tm 933 K T 850 K", "homogeneous_nucleation", "SOLVED", "r_star",
       R"({"gamma":"0.1 J/m^2","dHf":"1.5e9 J/m^3","Tm":"933 K","T":"850 K"})"},
      {"W pearlite? C0 = 0.25 wt%", "iron_carbon_microconstituents", "SOLVED", "W_pearlite", R"({"C0":0.25})"},
      // Asked in words, the proeutectoid phase is not the total ferrite.
      {"A plain carbon steel containing 0.60 wt% C is slowly cooled to room temperature. Calculate the mass "
       "fractions of proeutectoid ferrite and of pearlite.",
       "iron_carbon_microconstituents", "SOLVED", "W_proeutectoid", R"({"C0":0.6})"},
      {"How much proeutectoid ferrite forms in a 0.35 wt% C steel?", "iron_carbon_microconstituents", "SOLVED",
       "W_proeutectoid", R"({"C0":0.35})"},
      {"What is the mass fraction of ferrite in a 0.35 wt% C steel?", "iron_carbon_microconstituents", "SOLVED",
       "W_ferrite_total", R"({"C0":0.35})"},
      {"proeutectoid ferrite fraction 0.45%C steel", "iron_carbon_microconstituents", "SOLVED", "W_proeutectoid",
       R"({"C0":0.45})"},
  };
  expect_replies(cases);
}

TEST(PhaseAndKineticsQuestions, TheMassOfTheAlloyIsNeverAPhasesMass) {
  const Case cases[] = {
      // "the relative amounts of each phase" are the phase fractions.
      {"A solder of composition 40 wt% Sn is held at 190 °C. The α phase contains 17 wt% Sn and the liquid 55 wt% "
       "Sn. What are the relative amounts of each phase?",
       "lever_rule", "SOLVED", "W1", R"({"C0":40.0,"C1":17.0,"C2":55.0})"},
      {"An ingot of a Cu–Ni alloy containing 42 wt% Ni consists at 1270 °C of a liquid of composition 35 wt% Ni "
       "and an α phase of composition 48 wt% Ni. Calculate the relative amounts of each phase.",
       "lever_rule", "SOLVED", "W1", R"({"C0":42.0,"C1":35.0,"C2":48.0})"},
      {"Lever rule: 2 kg of a Cu-Ni alloy at 35 wt% Ni, liquid 32 wt% Ni, solid 43 wt% Ni. Mass of each phase?",
       "lever_rule", "SOLVED", "m1", R"({"C0":35.0,"C1":32.0,"C2":43.0,"mass":"2 kg"})"},
      {"A 2,500 g casting of a 35 wt% Ni alloy: liquid 31.5 wt% Ni, α 42.5 wt% Ni. Mass of each phase by the lever "
       "rule?",
       "lever_rule", "SOLVED", "m1", R"({"C0":35.0,"C1":31.5,"C2":42.5,"mass":"2500 g"})"},
      // "2 kg of α" is the mass of a phase: not the alloy's, and so not placed.
      {"A 35 wt% Ni alloy contains 2 kg of α: liquid 31.5 wt% Ni, α 42.5 wt% Ni. Mass of liquid by the lever rule?",
       "lever_rule", "NEEDS_INPUT", "m1", R"({"C0":35.0,"C1":31.5,"C2":42.5})"},
  };
  expect_replies(cases);
}

TEST(PhaseAndKineticsQuestions, ThePhaseRuleCountsAndPressureAsWritten) {
  const Case cases[] = {
      // A slash between two counts with their nouns parts them; it divides nothing.
      {"degrees of freedom: 1 component / 3 phases", "gibbs_phase_rule", "SOLVED", "F", R"({"C":1,"P":3})"},
      {"DOF: 2 components / 1 phase", "gibbs_phase_rule", "SOLVED", "F", R"({"C":2,"P":1})"},
      {"For a one-component system such as pure water, how many degrees of freedom remain at a point where three "
       "phases coexist?",
       "gibbs_phase_rule", "SOLVED", "F", R"({"C":1,"P":3})"},
      {"How many degrees of freedom are there in the two-phase region of a binary alloy at constant pressure?",
       "gibbs_phase_rule", "SOLVED", "F", R"({"C":2,"P":2,"pressure":"constant"})"},
      {"A binary alloy is held at atmospheric pressure in a region where two phases, liquid and α, coexist. How "
       "many degrees of freedom does the phase rule give?",
       "gibbs_phase_rule", "SOLVED", "F", R"({"C":2,"P":2,"pressure":"constant"})"},
      // A pressure said to be fixed with a verb between is the constant one, never the
      // default that gives one more degree of freedom.
      {"In a ternary alloy where two phases are present at equilibrium, how many degrees of freedom remain if the "
       "pressure is fixed?",
       "gibbs_phase_rule", "SOLVED", "F", R"({"C":3,"P":2,"pressure":"constant"})"},
      {"In a binary system with 2 phases the pressure remains constant; F?", "gibbs_phase_rule", "SOLVED", "F",
       R"({"C":2,"P":2,"pressure":"constant"})"},
      {"F for 3 components and 2 phases, the pressure kept fixed", "gibbs_phase_rule", "SOLVED", "F",
       R"({"C":3,"P":2,"pressure":"constant"})"},
      // Pressure that is not fixed varies: the rule's own default, F = C - P + 2.
      {"binary, 2 phases, pressure is not fixed: F?", "gibbs_phase_rule", "SOLVED", "F", R"({"C":2,"P":2})"},
  };
  expect_replies(cases);
}

// "ΔHf" is the latent heat's symbol, not hafnium beside the aluminium the question names.
TEST(PhaseAndKineticsQuestions, ASymbolAfterAGreekLetterNamesNoElement) {
  const Case cases[] = {
      {"What is the critical radius for homogeneous nucleation of aluminium at 800 K, if γ = 0.093 J/m² and ΔHf = "
       "1.07 × 10^9 J/m³?",
       "homogeneous_nucleation", "SOLVED", "r_star",
       R"({"gamma":"0.093 J/m²","dHf":"1070000000 J/m³","T":"800 K","Tm":"933.47 K"})"},
  };
  expect_replies(cases);
}

// "primary α" asks the primary fraction, never the total α; the primary phase asked must be
// the one the compositions make form first.
TEST(PhaseAndKineticsQuestions, ThePrimaryPhaseAskedIsTheOneThatFormsFirst) {
  const Case cases[] = {
      {"primary α & eutectic? C0 40, Cα 18.3, CE 61.9, Cβ 97.8", "eutectic_microconstituents", "SOLVED", "W_primary",
       R"({"C0":40.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})"},
      {"What is the mass fraction of primary β in a 75 wt% Sn alloy? Cα = 18.3, CE = 61.9, Cβ = 97.8",
       "eutectic_microconstituents", "SOLVED", "W_primary", R"({"C0":75.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})"},
      {"primary β? C0 40, Cα 18.3, CE 61.9, Cβ 97.8", "eutectic_microconstituents", "NEEDS_INPUT", "W_primary",
       R"({"C0":40.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})"},
      {"What is the mass fraction of primary alpha in a 75 wt% Sn alloy? Cα = 18.3, CE = 61.9, Cβ = 97.8",
       "eutectic_microconstituents", "NEEDS_INPUT", "W_primary", R"({"C0":75.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})"},
  };
  expect_replies(cases);
}

}  // namespace

TEST(PhaseAndKineticsQuestions, AnAlloyWrittenByItsOtherElementIsReadOnTheBasisOfThePhases) {
  const Case cases[] = {
      // Every phase in wt% Ag, the alloy in wt% Cu: the same alloy's 100 − 60 wt% Ag.
      {"A Cu-Ag alloy of 60 wt% Cu is cooled to just below the eutectic; α holds 7.9 wt% Ag, the eutectic is "
       "71.9 wt% Ag and β holds 91.2 wt% Ag. Fraction of primary α?",
       "eutectic_microconstituents", "SOLVED", "W_primary", R"({"C0":40.0,"C_alpha":7.9,"C_E":71.9,"C_beta":91.2})"},
      {"A copper-silver alloy with 62.5 wt% Cu (α 7.9, eutectic 71.9, β 91.2 wt% Ag): fraction of eutectic?",
       "eutectic_microconstituents", "SOLVED", "W_eutectic", R"({"C0":37.5,"C_alpha":7.9,"C_E":71.9,"C_beta":91.2})"},
      // A percent whose basis is not written as the phases' is held, never taken as Ag.
      {"A Cu-Ag alloy with 60 % Cu by weight is cooled slowly to just below the eutectic temperature (α 7.9, "
       "eutectic 71.9, β 91.2 wt% Ag). What fraction of the alloy is α phase?",
       "eutectic_microconstituents", "NEEDS_INPUT", "", R"({"C_alpha":7.9,"C_E":71.9,"C_beta":91.2})"},
  };
  expect_replies(cases);
}

TEST(PhaseAndKineticsQuestions, HowManyAsksACountThatNoNamedPhaseAnswers) {
  const Case cases[] = {
      {"How many phases are present in a 0.4 wt% C steel at 900 °C?", "iron_carbon_microconstituents", "NEEDS_INPUT",
       "proeutectoid_phase", R"({"C0":0.4})"},
      {"How many phases coexist at the eutectic of a Pb–Sn alloy of 40 wt% Sn (α 18.3, eutectic 61.9, β 97.8 wt% Sn)?",
       "eutectic_microconstituents", "NEEDS_INPUT", "primary_phase",
       R"({"C0":40.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})"},
      // Which phase is asked, and a count the capability gives, are answered.
      {"Which proeutectoid phase forms in a 0.4 wt% C steel?", "iron_carbon_microconstituents", "SOLVED",
       "proeutectoid_phase", R"({"C0":0.4})"},
      {"How many degrees of freedom exist at the eutectoid point of a binary alloy, where three phases are in "
       "equilibrium and the pressure is held at 1 atm?",
       "gibbs_phase_rule", "SOLVED", "F", R"({"C":2,"P":3,"pressure":"constant"})"},
      {"For a pure metal (one component) in which two phases coexist, how many degrees of freedom are there if the "
       "pressure may vary?",
       "gibbs_phase_rule", "SOLVED", "F", R"({"C":1,"P":2,"pressure":"variable"})"},
  };
  expect_replies(cases);
}

TEST(PhaseAndKineticsQuestions, ASteelPutAboveTheEutectoidIsNotTheSteelBelowIt) {
  const Case cases[] = {
      // At, heated to or just above a temperature past the eutectoid: austenite is there,
      // not the pearlite the fractions are of.
      // Which phases are there at all is read off the diagram, which the model does not hold.
      {"Which phases are present in a 0.4 wt% C steel at 800 °C?", "", "OUT_OF_SCOPE", "", "{}"},
      {"pearlite fraction of a 0.4 wt% C steel heated to 780 °C", "iron_carbon_microconstituents", "NEEDS_INPUT",
       "W_pearlite", R"({"C0":0.4})"},
      {"W_p? 0.6 wt% C steel @ 1100 K", "iron_carbon_microconstituents", "NEEDS_INPUT", "W_pearlite",
       R"({"C0":0.6})"},
      // Below it, or cooled from above it, the steel is the one the fractions describe.
      {"pearlite fraction of a 0.4 wt% C steel at 600 °C", "iron_carbon_microconstituents", "SOLVED", "W_pearlite",
       R"({"C0":0.4})"},
      {"A 0.35 wt% C steel is austenitized at 900 °C and then cooled slowly to room temperature. Fraction of "
       "pearlite?",
       "iron_carbon_microconstituents", "SOLVED", "W_pearlite", R"({"C0":0.35})"},
      {"A 0.45 wt% C steel is held at 850 °C and furnace-cooled. Fraction of pearlite?",
       "iron_carbon_microconstituents", "SOLVED", "W_pearlite", R"({"C0":0.45})"},
      {"A 1.2 wt% C steel slowly cooled from 1000 °C to just below 727 °C: proeutectoid cementite?",
       "iron_carbon_microconstituents", "SOLVED", "W_proeutectoid", R"({"C0":1.2})"},
      // A capability that assumes no temperature keeps a stated one as context.
      {"Lever rule at 1250 °C: C0 = 35, C1 = 31.5, C2 = 42.5. W1?", "lever_rule", "SOLVED", "W1",
       R"({"C0":35.0,"C1":31.5,"C2":42.5})"},
  };
  expect_replies(cases);
}

// "what mass fraction of the alloy is liquid": the phase said after the verb is the one
// asked, by the composition the question tied to it; a phase it tied to none is not.
TEST(PhaseAndKineticsQuestions, ThePhaseSaidAfterTheVerbIsThePhaseAsked) {
  const Case cases[] = {
      {"A copper–nickel alloy containing 45 wt% Ni is held at 1250 °C, where liquid of 38 wt% Ni coexists with α "
       "of 50 wt% Ni. What mass fraction of the alloy is liquid?",
       "lever_rule", "SOLVED", "W1", R"({"C0":45.0,"C1":38.0,"C2":50.0})"},
      {"A 40 wt% Ni alloy at 1270 °C: liquid 32 wt% Ni, α 45 wt% Ni. What mass fraction of it is α?", "lever_rule",
       "SOLVED", "W2", R"({"C0":40.0,"C1":32.0,"C2":45.0})"},
      {"A 40 wt% Ni alloy at 1270 °C: liquid 32 wt% Ni, α 45 wt% Ni. What mass fraction of the alloy remains "
       "liquid?",
       "lever_rule", "SOLVED", "W1", R"({"C0":40.0,"C1":32.0,"C2":45.0})"},
  };
  expect_replies(cases);
  // β has no composition of its own here: no phase's fraction answers for it.
  const json::Value reply = ask::ask_question(
      ms::builtin_model(), "A 40 wt% Ni alloy at 1270 °C: liquid 32 wt% Ni, α 45 wt% Ni. What mass fraction of it is β?");
  EXPECT_NE(field(reply, "outcome"), "SOLVED");
}

TEST(PhaseAndKineticsQuestions, APhaseCompositionAskedIsThatPhasesNeverTheAlloys) {
  const Case cases[] = {
      // "the composition of the first phase" asks C1; the alloy's 40 wt% stays the alloy's.
      {"By the lever rule, the first phase makes up a mass fraction of 0.3 of a 40 wt% alloy whose second phase "
       "holds 55 wt%. What is the composition of the first phase?",
       "lever_rule_relation", "SOLVED", "C1", R"({"W1":"0.3","C0":"40","C2":"55"})"},
      // A fraction written where a phase's composition is named is never that composition.
      {"Lever rule: mass fraction of the first phase 0.75, overall composition 25 wt%, second phase 70 wt%. "
       "Composition of the first phase?",
       "lever_rule", "NEEDS_INPUT", "W1", R"({"C0":25.0,"C1":0.75,"C2":70.0})"},
  };
  expect_replies(cases);
}

TEST(PhaseAndKineticsQuestions, ABareListBesideARefusedListInAUnitIsNotThatUnitsQuantity) {
  const Case cases[] = {
      // "n:" names a result, so the times after it are refused with it; the fractions
      // written bare beside them are never the times.
      {"avrami n: (10 s, 0.12) (25 s, 0.5) (60 s, 0.93)", "avrami_kinetics", "NEEDS_INPUT", "n", "{}"},
      {"Avrami k: [20, 60] s, [0.3, 0.8]", "avrami_kinetics", "NEEDS_INPUT", "k", "{}"},
      {"Avrami n? (10 s, 0.12) (25 s, 0.5) (60 s, 0.93)", "avrami_kinetics", "SOLVED", "n",
       R"({"t":[10,25,60],"y":[0.12,0.5,0.93]})"},
  };
  expect_replies(cases);
}

TEST(PhaseAndKineticsQuestions, MicroconstituentFractionsAskedByTheirSymbols) {
  const Case cases[] = {
      {"f_pearlite 0.6 wt%C", "iron_carbon_microconstituents", "SOLVED", "W_pearlite", R"({"C0":0.6})"},
      {"W_p? 0.45 wt% C steel", "iron_carbon_microconstituents", "SOLVED", "W_pearlite", R"({"C0":0.45})"},
      {"W_E? Pb-Sn, C0=50, Cα=18.3, CE=61.9, Cβ=97.8", "eutectic_microconstituents", "SOLVED", "W_eutectic",
       R"({"C0":50.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})"},
  };
  expect_replies(cases);
}
