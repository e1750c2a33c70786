// Stated values placed by the families of ways people write them, over the built-in model:
// one unit for several assignments, cell angles named by a crystal system, ions by their
// charge, elements by their role in a compound, names listed before their values, shares
// of a stated value, changes by the words of their sign, values named as another quantity,
// and conditions no input takes. Rows that must stay unplaced are part of each table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ask/search/index_cache.h"
#include "ask/numbers/input_json.h"
#include "ask/numbers/number_forms.h"
#include "ask/question/procedure_reading.h"
#include "ask/reader.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "lib/model.h"
#include "platform/json.h"
#include "units/unit.h"

namespace {

using namespace zy;

// The reading of the question as the capability, its numbers read in their written forms
// first, as the reader reads them; the values the forms could not read count as unplaced.
ask::CandidateReading read_as(std::string_view key, std::string_view question) {
  const eng::Model& model = ms::builtin_model();
  const auto index = ask::shared_search_index(model.data);
  const ask::StatedForms forms = ask::read_stated_forms(ask::tokenize(question), question, index->form_words);
  for (const eng::ProcedureSpec& spec : model.data.procedures)
    if (spec.key == key) {
      ask::CandidateReading r = ask::read_procedure_capability(model.data, *index, spec, forms.tokens);
      r.unplaced += static_cast<uint32_t>(forms.unread.size() + forms.relative.size() + forms.refused.size());
      return r;
    }
  throw std::runtime_error("no procedure " + std::string(key));
}

// The inputs as one compact JSON object, by name: the order the steps place them in is
// no part of what a question states.
std::string inputs_of(const ask::CandidateReading& r) {
  std::vector<std::pair<std::string, std::string>> named;
  for (const auto& [name, value] : r.inputs) named.emplace_back(name, json::write_compact(ask::input_value_to_json(value)));
  std::sort(named.begin(), named.end());
  std::string out = "{";
  for (const auto& [name, value] : named) out += (out.size() > 1 ? ",\"" : "\"") + name + "\":" + value;
  return out + "}";
}

std::string sorted_object(const std::string& text) {
  const auto parsed = json::parse(text);
  if (!parsed.ok()) return "unreadable " + text;
  std::vector<std::pair<std::string, std::string>> named;
  for (const json::Member& m : parsed.value->members()) named.emplace_back(m.first, json::write_compact(m.second));
  std::sort(named.begin(), named.end());
  std::string out = "{";
  for (const auto& [name, value] : named) out += (out.size() > 1 ? ",\"" : "\"") + name + "\":" + value;
  return out + "}";
}

struct Case {
  std::string key;
  std::string question;
  std::string inputs;  // the placed inputs as a JSON object, in reading order
  uint32_t unplaced;
};

void expect_readings(std::span<const Case> cases) {
  for (const Case& c : cases) {
    const ask::CandidateReading r = read_as(c.key, c.question);
    std::string doubts;
    for (const std::string& d : r.doubts) doubts += "; " + d;
    EXPECT_EQ(inputs_of(r), sorted_object(c.inputs)) << c.question;
    EXPECT_EQ(r.unplaced, c.unplaced) << c.question << "\n  doubts" << doubts;
  }
}

std::string field(const json::Value& reply, std::string_view key) {
  const json::Value* v = reply.find(key);
  return v && v->is_string() ? v->text() : "";
}

// A question and the capability that answers it; nullptr where no answer may be given.
struct AnsweredBy {
  const char* question;
  const char* capability;
};

void expect_answered_by(std::span<const AnsweredBy> rows) {
  const eng::Model& model = ms::builtin_model();
  for (const AnsweredBy& row : rows) {
    const json::Value reply = ask::ask_question(model, row.question);
    if (!row.capability) {
      EXPECT_NE(field(reply, "outcome"), "SOLVED") << row.question;
      continue;
    }
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << row.question;
    EXPECT_EQ(field(reply, "capability"), row.capability) << row.question;
  }
}

TEST(StatedValueFamilies, AUnitAfterTheLastOfSeveralAssignmentsServesThemAll) {
  const Case cases[] = {
      {"d_spacing_orthorhombic", "Orthorhombic cell a=0.412 b=0.533 c=0.671 nm, (110) spacing?",
       R"({"a":"0.412 nm","b":"0.533 nm","c":"0.671 nm","h":1,"k":1,"l":0})", 0},
      {"d_spacing_hexagonal", "d spacing of (002) in a hexagonal cell, a = 5.01, c = 5.47 Å",
       R"({"a":"5.01 Å","c":"5.47 Å","h":0,"k":0,"l":2})", 0},
      {"unit_cell_volume", "cell volume: a = b = 0.301, c = 0.49 nm, α=γ=90°, β=100°",
       R"({"a":"0.301 nm","b":"0.301 nm","c":"0.49 nm","alpha":90.0,"gamma":90.0,"beta":100.0})", 0},
      // A unit of another kind serves none of them; a value with a unit of its own breaks
      // the run, and a pure number between is no part of one.
      {"d_spacing_orthorhombic", "(110) spacing, a=0.412 b=0.533 c=0.671 K", "{\"h\":1,\"k\":1,\"l\":0}", 0},
      {"linear_thermal_expansion", "expansion: L0 = 2, dT = 50 K, alpha = 12e-6 1/K",
       R"({"dT":"50 K","alpha":"12e-6 1/K"})", 0},
      // Each symbol right before its value, no "=" between: the same run.
      {"d_spacing_orthorhombic", "(110) spacing, orthorhombic a 0.412, b 0.533, c 0.671 nm",
       R"({"a":"0.412 nm","b":"0.533 nm","c":"0.671 nm","h":1,"k":1,"l":0})", 0},
      {"d_spacing_hexagonal", "d(002)? hexagonal a 5.01, c 5.47 Å", R"({"a":"5.01 Å","c":"5.47 Å","h":0,"k":0,"l":2})", 0},
      {"d_spacing_orthorhombic", "(110) spacing, orthorhombic a 0.412 and b 0.533 and c 0.671 nm",
       R"({"a":"0.412 nm","b":"0.533 nm","c":"0.671 nm","h":1,"k":1,"l":0})", 0},
      // A percent after the last is every composition's.
      {"eutectic_microconstituents", "primary α fraction? C0 40, Cα 18.3, CE 61.9, Cβ 97.8 wt% Sn",
       R"({"C0":40.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})", 0},
      {"eutectic_microconstituents", "primary α fraction? C0 = 40, Cα = 18.3, CE = 61.9, Cβ = 97.8 wt% Sn",
       R"({"C0":40.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})", 0},
      {"fick_second_law_concentration", "C(x)? C0 0.1, Cs 0.9 wt%, x 0.5 mm, D 1e-11 m2/s, t 10 h",
       R"({"C0":0.1,"Cs":0.9,"x":"0.5 mm","D":"1e-11 m^2/s","t":"10 h"})", 0},
      // An earlier value in a unit of its own other than the last's leaves the bare ones
      // open; so do symbols whose inputs are of another kind than the unit (h is no T's).
      {"d_spacing_orthorhombic", "(110) spacing, orthorhombic a 0.412 Å, b 0.533, c 0.671 nm",
       R"({"c":"0.671 nm","h":1,"k":1,"l":0})", 2},
      {"d_spacing_orthorhombic", "(110) spacing, orthorhombic a = 0.412 Å, b = 0.533, c = 0.671 nm",
       R"({"a":"0.412 Å","c":"0.671 nm","h":1,"k":1,"l":0})", 0},
      {"larson_miller_parameter", "LMP? T 1000, t 100 h", R"({"t_r":"100 h"})", 1},
      {"larson_miller_parameter", "LMP? T = 1000, t = 100 h", "{}", 0},
  };
  expect_readings(cases);
}

// Symbols typed in ASCII, without their subscripts, as textbooks show them or as letters
// that look like them name the input whose symbol they are; one that names two inputs, or
// an input of another capability, places nothing.
TEST(StatedValueFamilies, SymbolsAsPeopleTypeThemNameTheirInput) {
  const Case cases[] = {
      {"modulus_of_resilience", "Ur? sigma_y=250MPa E=200GPa", R"({"sy":"250 MPa","E":"200 GPa"})", 0},
      {"true_stress_and_strain", "σT, εT? σ=320MPa ε=0.12", R"({"stress":"320 MPa","strain":0.12})", 0},
      {"rubber_elasticity", "rubber σ? ρ=0.95g/cm3 Mc=5000g/mol T=25°C λ=1.5",
       R"({"rho":"0.95 g/cm^3","Mc":"5000 g/mol","T":"25 °C","stretch":1.5})", 0},
      {"critical_crack_length", "a_c? K1c=25 MPa√m σ=300MPa Y=1.1",
       R"({"K_IC":"25 MPa*m^0.5","sigma":"300 MPa","Y":1.1})", 0},
      {"critical_fiber_length", "sig_f 2.4GPa d=8um tau_c=30 MPa, lc?",
       R"({"sigma_f":"2.4 GPa","d":"8 um","tau_c":"30 MPa"})", 0},
      {"volumetric_thermal_expansion", "ΔV? V0=100cm3 alpha_L=9e-6/K ΔT=200K",
       R"({"V0":"100 cm^3","alpha":"9e-6 1/K","dT":"200 K"})", 0},
      {"elastic_deformation_of_a_rod", "rod dL? F=12kN d0=10mm L0=250mm E=207GPa v=0.3",
       R"({"F":"12 kN","d0":"10 mm","l0":"250 mm","E":"207 GPa","nu":0.3})", 0},
      {"fick_second_law_concentration", "C(x)? Co=0.1 Cs=1.1 x=0.75mm D=5e-11m2/s t=2.5h",
       R"({"C0":0.1,"Cs":1.1,"x":"0.75 mm","D":"5e-11 m^2/s","t":"2.5 h"})", 0},
      {"theoretical_density", "theoretical density FCC Cu, r=0.128nm, M=63.55g/mol",
       R"({"structure":"FCC","R":"0.128 nm","A":"63.55 g/mol"})", 0},
      {"fermi_energy_free_electron", "E_F Cu rho=8.96g/cm3 A=63.55g/mol z=1",
       R"({"rho":"8.96 g/cm^3","A":"63.55 g/mol","valence":1.0})", 0},
      {"polymorphic_volume_change", "ΔV bcc→fcc, Rbcc 0.1241nm Rfcc 0.1269nm",
       R"({"R_bcc":"0.1241 nm","R_fcc":"0.1269 nm"})", 0},
      {"linear_thermal_expansion", "dL? rod 1.5m, alpha=23.6e-6 1/K, del T=150K",
       R"({"L0":"1.5 m","alpha":"23.6e-6 1/K","dT":"150 K"})", 0},
      {"weibull_failure_probability", "Pf? σ=250MPa σ0=275MPa m=12 V/V0=2",
       R"({"sigma":"250 MPa","sigma0":"275 MPa","m":12.0,"V_ratio":2.0})", 0},
      // The case typed tells the true strain ε_T from the strain a stress is wanted at ε_t.
      {"strain_hardening_exponent", "n,K? εT .05 .15 .3 σT 300 390 460 MPa",
       R"({"true_strain":[0.05,0.15,0.3],"true_stress":[300.0,390.0,460.0]})", 0},
      // M is a metal's molar mass, never a polymer's number-average molecular weight.
      {"copolymer_degree_of_polymerization", "copolymer DP, formula1 = C8H8, formula2 = C4H6, f1 = 0.5, M = 104 g/mol",
       R"({"formula1":"C8H8","formula2":"C4H6","f1":0.5})", 1},
      // Typed in one case only, ε_T and ε_t are the same letters: neither is named, and the
      // value after it is no target strain (the strains go to the one list left).
      {"strain_hardening_exponent", "n,K? eps_T .05 .15 .3 sig_T 300 390 460 MPa, stress at eps_t = 0.2",
       R"({"true_strain":[0.05,0.15,0.3],"true_stress":[300.0,390.0,460.0]})", 1},
  };
  expect_readings(cases);
}

// The stress a part is asked to fail at is the one applied, however bare the strength beside it.
TEST(StatedValueFamilies, TheStressAPartFailsAtIsTheAppliedOne) {
  const Case cases[] = {
      // A bare strength beside it names neither stress: both are left, never swapped.
      {"weibull_failure_probability", "Alumina bars: 300 MPa and m = 8. Probability of failure at 250 MPa?",
       R"({"m":8.0})", 2},
      {"weibull_failure_probability", "Weibull m = 8, characteristic strength 300 MPa: probability of failure at 250 MPa?",
       R"({"sigma":"250 MPa","sigma0":"300 MPa","m":8.0})", 0},
  };
  expect_readings(cases);
}

TEST(StatedValueFamilies, CellAnglesStatedByTheirSystemOrAllAtOnce) {
  const Case cases[] = {
      {"unit_cell_volume", "unit cell volume: a = 0.4 nm, b = 0.5 nm, c = 0.6 nm, all three cell angles 90°",
       R"({"a":"0.4 nm","b":"0.5 nm","c":"0.6 nm","alpha":90.0,"beta":90.0,"gamma":90.0})", 0},
      {"unit_cell_volume", "volume of an orthorhombic unit cell with a = 0.4 nm, b = 0.5 nm, c = 0.6 nm",
       R"({"a":"0.4 nm","b":"0.5 nm","c":"0.6 nm","alpha":90.0,"beta":90.0,"gamma":90.0})", 0},
      {"angle_between_directions",
       "angle between directions [100] and [111] in an orthorhombic cell a=0.4 nm b=0.5 nm c=0.6 nm",
       R"({"a":"0.4 nm","b":"0.5 nm","c":"0.6 nm","u1":1,"v1":0,"w1":0,"u2":1,"v2":1,"w2":1,"alpha":90.0,"beta":90.0,"gamma":90.0})",
       0},
      {"unit_cell_volume", "hexagonal cell volume, a = b = 0.32 nm, c = 0.52 nm",
       R"({"a":"0.32 nm","b":"0.32 nm","c":"0.52 nm","alpha":90.0,"beta":90.0,"gamma":120.0})", 0},
      // An angle the question states itself stands where it agrees, and is left unplaced
      // where it contradicts the system; two systems say nothing of the angles.
      {"unit_cell_volume", "tetragonal cell a = b = 0.4 nm, c = 0.6 nm, γ = 90°",
       R"({"a":"0.4 nm","b":"0.4 nm","c":"0.6 nm","gamma":90.0,"alpha":90.0,"beta":90.0})", 0},
      {"unit_cell_volume", "orthorhombic cell a = 0.4 nm, b = 0.5 nm, c = 0.6 nm, γ = 100°",
       R"({"a":"0.4 nm","b":"0.5 nm","c":"0.6 nm","alpha":90.0,"beta":90.0})", 2},
      {"unit_cell_volume", "cubic and hexagonal cells, a = 0.4 nm, b = 0.5 nm, c = 0.6 nm",
       R"({"a":"0.4 nm","b":"0.5 nm","c":"0.6 nm"})", 0},
      {"unit_cell_volume", "monoclinic cell a = 0.4 nm, b = 0.5 nm, c = 0.6 nm", R"({"a":"0.4 nm","b":"0.5 nm","c":"0.6 nm"})", 0},
  };
  expect_readings(cases);
}

TEST(StatedValueFamilies, IonsAndElementsTakeTheirRoles) {
  const Case cases[] = {
      {"radius_ratio_coordination", "Radius ratio Na+ 0.102 nm, Cl− 0.181 nm: coordination number?",
       R"({"rc":"0.102 nm","ra":"0.181 nm"})", 0},
      {"radius_ratio_coordination", "Cl- 0.181 nm, Na+ 0.102 nm: coordination number?",
       R"({"ra":"0.181 nm","rc":"0.102 nm"})", 0},
      {"radius_ratio_coordination", "coordination number: r+ 0.072 nm, r- 0.140 nm",
       R"({"rc":"0.072 nm","ra":"0.140 nm"})", 0},
      {"radius_ratio_coordination", "coordination number: r- = 0.140 nm, r+ = 0.072 nm",
       R"({"ra":"0.140 nm","rc":"0.072 nm"})", 0},
      {"radius_ratio_coordination", "What coordination number for Mg2+ and O2− with radii 0.072 nm and 0.140 nm?",
       R"({"rc":"0.072 nm","ra":"0.140 nm"})", 0},
      {"radius_ratio_coordination", "coordination number of O2- and Mg2+ with radii 0.140 nm and 0.072 nm",
       R"({"ra":"0.140 nm","rc":"0.072 nm"})", 0},
      {"ceramic_density", "Density of KCl (rock salt): K+ 0.138 nm, Cl- 0.181 nm, K 39.10 g/mol, Cl 35.45 g/mol",
       R"({"prototype":"rocksalt","Ac":"39.10 g/mol","Aa":"35.45 g/mol","rc":"0.138 nm","ra":"0.181 nm"})", 0},
      {"ceramic_density",
       "Density of NaCl with the rock salt structure, Na 22.99 g/mol, Cl 35.45 g/mol, rNa+ = 0.102 nm, rCl- = 0.181 nm",
       R"({"prototype":"rocksalt","Ac":"22.99 g/mol","Aa":"35.45 g/mol","rc":"0.102 nm","ra":"0.181 nm"})", 0},
      {"ceramic_density", "rock salt MgO: O 16.00 g/mol, Mg 24.31 g/mol, Mg2+ 0.072 nm, O2- 0.140 nm",
       R"({"prototype":"rocksalt","Aa":"16.00 g/mol","Ac":"24.31 g/mol","rc":"0.072 nm","ra":"0.140 nm"})", 0},
      // Joined to its ion by a verb and an article, or named after the value with "for".
      {"radius_ratio_coordination",
       "In caesium chloride the Cs+ ion has a radius of 0.170 nm and the Cl− ion 0.181 nm. Coordination number of the cation?",
       R"({"rc":"0.170 nm","ra":"0.181 nm"})", 0},
      {"radius_ratio_coordination", "the Cl- ion has a radius of 0.181 nm and Na+ 0.102 nm: coordination number?",
       R"({"rc":"0.102 nm","ra":"0.181 nm"})", 0},
      {"radius_ratio_coordination", "coordination number from radii of 0.140 nm for O2- and 0.072 nm for Mg2+",
       R"({"rc":"0.072 nm","ra":"0.140 nm"})", 0},
      {"ceramic_density",
       "MgO (rock salt), cation radius 0.072 nm, anion radius 0.140 nm; the molar masses are 24.31 g/mol for Mg and "
       "16.00 g/mol for O. Density?",
       R"({"prototype":"rocksalt","rc":"0.072 nm","ra":"0.140 nm","Ac":"24.31 g/mol","Aa":"16.00 g/mol"})", 0},
      {"ceramic_density",
       "Magnesium oxide has the rock salt structure. Using ionic radii of 0.072 nm for Mg2+ and 0.140 nm for O2−, and "
       "atomic weights of 24.31 g/mol for Mg and 16.00 g/mol for O, compute its theoretical density.",
       R"({"prototype":"rocksalt","rc":"0.072 nm","ra":"0.140 nm","Ac":"24.31 g/mol","Aa":"16.00 g/mol"})", 0},
      {"ceramic_density", "rock salt KCl: 35.45 g/mol for Cl, 39.10 g/mol for K, K+ 0.138 nm, Cl- 0.181 nm",
       R"({"prototype":"rocksalt","Ac":"39.10 g/mol","Aa":"35.45 g/mol","rc":"0.138 nm","ra":"0.181 nm"})", 0},
      // Two ions of one charge say no roles; an element of no named compound none either.
      {"radius_ratio_coordination", "coordination number: Na+ 0.102 nm, K+ 0.138 nm", "{}", 2},
      {"radius_ratio_coordination", "coordination number from radii of 0.102 nm for Na+ and 0.138 nm for K+", "{}", 2},
      {"radius_ratio_coordination", "the Cs+ ion has a radius ratio of 0.93 and Cl- 0.181 nm: coordination number?",
       "{}", 2},
      {"ceramic_density", "rock salt: 24.31 g/mol for Mg and 16.00 g/mol for O, rc = 0.072 nm, ra = 0.140 nm",
       R"({"prototype":"rocksalt","rc":"0.072 nm","ra":"0.140 nm"})", 2},
      {"ceramic_density", "rock salt, K 39.10 g/mol, Cl 35.45 g/mol, rc = 0.138 nm, ra = 0.181 nm",
       R"({"rc":"0.138 nm","ra":"0.181 nm","prototype":"rocksalt"})", 2},
  };
  expect_readings(cases);
}

// An ion's charge is one digit: a longer run of digits ("Mg4294967298+", past 2^32 by 2) is
// no charge, nor read far enough to wrap around into one, and the symbol no ion or element;
// a coordination of three digits or more is no coordination. Neither fills a radius.
TEST(StatedValueFamilies, AnAbsurdChargeOrCoordinationIsNoMaterial) {
  const AnsweredBy rows[] = {
      {"What is the coordination number of Mg2+ and O2-?", "radius_ratio_coordination"},
      {"What is the coordination number of Mg4294967298+ and O2-?", nullptr},
      {"What is the coordination number of Mg+4294967298 and O2-?", nullptr},
      {"What is the coordination number of Mg\u00B2\u2079\u2074\u2079\u2076\u2077\u00B2\u2079\u2078\u207A and O2-?",
       nullptr},
      {"What is the coordination number of Mg12+ and O2-?", nullptr},
      {"Find the radius ratio of Cs+ in eightfold coordination and Cl-.", "radius_ratio_coordination"},
      {"Find the radius ratio of Cs+ in 4294967304-fold coordination and Cl-.", nullptr},
  };
  expect_answered_by(rows);
}

TEST(StatedValueFamilies, MeasurementsWrittenAsProseGoToThePairedLists) {
  const Case cases[] = {
      {"avrami_kinetics", "Avrami: 20 % transformed after 100 s, 60 % after 200 s, 90 % after 300 s",
       R"({"t":[100,200,300],"y":[0.2,0.6,0.9]})", 0},
      {"avrami_kinetics", "Avrami: 0.2 transformed after 100 s, 0.6 transformed after 200 s, 0.9 transformed after 300 s",
       R"({"t":[100,200,300],"y":[0.2,0.6,0.9]})", 0},
      {"diffusion_arrhenius_fit",
       "Fit D0 and Q: D is 2.1 × 10^-17 m²/s at 900 K, 6.0 × 10^-16 m²/s at 1000 K and 7.4e-15 m^2/s at 1100 K",
       R"({"T":[900,1000,1100],"D":[2.1e-17,6e-16,7.4e-15]})", 0},
      {"youngs_modulus_from_data", "stress 100 MPa measured at strain 0.0005, 200 MPa at strain 0.001, 300 MPa at strain 0.0015",
       R"({"strain":[0.0005,0.001,0.0015],"stress":[100,200,300]})", 0},
      // "@" joins a measurement as "at" does.
      {"band_gap_from_conductivity", "Eg? σ=2.5 S/m @ 300K, 60 S/m @ 400K", R"({"T":[300,400],"sigma":[2.5,60]})", 0},
      {"avrami_kinetics", "Avrami n,k: y=0.1 @ 20s, 0.5 @ 60s", R"({"t":[20,60],"y":[0.1,0.5]})", 0},
      // A share of a value is read by itself, never taken into a list as the value.
      {"band_gap_from_conductivity", "Eg? σ = half of the 5 S/m at 300 K, 60 S/m at 400 K", "{}", 4},
      // An arrow, or "gave", joins a value to the one measured with it.
      {"hall_petch", "hall-petch: 50 um -> 140 MPa, 5 um -> 300 MPa, 2 um -> 420 MPa",
       R"({"d_um":[50,5,2],"yield_MPa":[140,300,420]})", 0},
      {"strain_hardening_exponent", "annealed Cu: 0.05 → 190 MPa, 0.1 → 240 MPa, 0.2 → 300 MPa; strain-hardening exponent?",
       R"({"true_strain":[0.05,0.1,0.2],"true_stress":[190,240,300]})", 0},
      {"creep_parameters_fit",
       "creep runs: 100 MPa at 923 K gave 1.2e-8 1/s, 200 MPa at 923 K gave 2.0e-7 1/s, 100 MPa at 973 K gave 6.1e-8 1/s",
       R"({"stress_MPa":[100,200,100],"T":[923,923,973],"rate":[1.2e-8,2.0e-7,6.1e-8]})", 0},
      // A comma and the next value's name join it where every measurement names it alike.
      {"hall_petch",
       "grain diameter 64 µm, yield strength 150 MPa; grain diameter 25 µm, yield strength 190 MPa; grain diameter 9 µm, "
       "yield strength 260 MPa. Fit the Hall-Petch constants.",
       R"({"d_um":[64,25,9],"yield_MPa":[150,190,260]})", 0},
      {"hall_petch", "grain diameter 64 µm, yield strength 150 MPa; grain size 16 µm, yield strength 230 MPa.", "{}", 4},
      // A lone value of the measured kind elsewhere is what is asked at, not a measurement.
      {"hall_petch", "hall-petch: 50 um -> 140 MPa, 5 um -> 300 MPa; yield strength at a grain size of 20 um?",
       R"({"d_um":[50,5],"yield_MPa":[140,300],"d_target_um":20.0})", 0},
  };
  expect_readings(cases);
}

// Values assigned to symbols typed one after another: the next symbol is never the unit
// of the list before it, and two values assigned to one symbol are a list where the
// capability takes lists.
TEST(StatedValueFamilies, ListsAssignedToSymbolsTypedOneAfterAnother) {
  const Case cases[] = {
      {"creep_parameters_fit", "creep n & Q: stress_MPa=[70,140,70] T=[1000,1000,1100] rate=[2e-7,3.2e-6,4e-6]",
       R"({"stress_MPa":[70,140,70],"T":[1000,1000,1100],"rate":[2e-7,3.2e-6,4e-6]})", 0},
      {"hall_petch", "σ0, k? d = 100, 10 µm; σy = 110, 220 MPa", R"({"d_um":[100.0,10.0],"yield_MPa":[110.0,220.0]})", 0},
      // A value's unit before a symbol written apart from its "=" stays the value's.
      {"modulus_of_resilience", "Ur? sy = 250 MPa E = 70 GPa", R"({"sy":"250 MPa","E":"70 GPa"})", 0},
      // Two values of an input that takes one are no list.
      {"modulus_of_resilience", "Ur? sy = 250, 300 MPa, E = 70 GPa", R"({"E":"70 GPa"})", 1},
  };
  expect_readings(cases);
}

// Points written as (strain, stress) pairs hold one value of each quantity: a header that
// gives one side its unit pairs them, each side to its list; a unit written once after
// the last point says nothing of which side it is, and both stay unplaced.
TEST(StatedValueFamilies, PointsWrittenAsPairsFillNoListWithTheOtherQuantity) {
  const char* const questions[][3] = {
      {"tensile_toughness",
       "A curve passes through (strain, stress in MPa) (0, 0), (0.01, 250), (0.08, 330), (0.15, 360) and (0.22, 340). Toughness?",
       R"({"strain":[0,0.01,0.08,0.15,0.22],"stress":[0,250,330,360,340]})"},
      {"offset_yield_strength",
       "E = 210 GPa; the curve passes through (0, 0), (0.0008, 170), (0.0016, 300), (0.003, 390) and (0.005, 420) MPa. "
       "Offset yield strength?",
       nullptr},
  };
  for (const auto& [key, question, lists] : questions) {
    const ask::CandidateReading r = read_as(key, question);
    if (lists) {
      EXPECT_EQ(inputs_of(r), lists) << question;
      continue;
    }
    for (const auto& [name, value] : r.inputs)
      EXPECT_TRUE(name != "strain" && name != "stress") << question << ": " << inputs_of(r);
  }
}

TEST(StatedValueFamilies, NamesListedBeforeTheirValuesTakeThemInOrder) {
  const Case cases[] = {
      {"radius_ratio_coordination",
       "The radii of the cation and anion are 0.095 nm and 0.184 nm, respectively. What is the coordination number?",
       R"({"rc":"0.095 nm","ra":"0.184 nm"})", 0},
      {"radius_ratio_coordination", "The anion and cation radii are 0.184 nm and 0.095 nm. What coordination number?",
       R"({"ra":"0.184 nm","rc":"0.095 nm"})", 0},
      {"intrinsic_carrier_concentration",
       "the electron and hole effective masses are 0.26 and 0.39; Eg = 1.12 eV, T = 300 K: intrinsic carrier concentration?",
       R"({"Eg":"1.12 eV","T":"300 K","me":0.26,"mh":0.39})", 0},
      {"intrinsic_carrier_concentration",
       "the hole and electron effective masses are 0.39 and 0.26, Eg = 1.12 eV, T = 300 K",
       R"({"Eg":"1.12 eV","T":"300 K","mh":0.39,"me":0.26})", 0},
      // "as" links the names to their values as "are" does.
      {"intrinsic_carrier_concentration",
       "Eg = 0.72 eV at 350 K, taking the electron and hole effective masses as 0.55 and 0.37 of the free-electron "
       "mass, respectively. Intrinsic carrier concentration?",
       R"({"Eg":"0.72 eV","T":"350 K","me":0.55,"mh":0.37})", 0},
      {"intrinsic_carrier_concentration",
       "With the hole and electron effective masses taken as 0.37 and 0.55, find ni for Eg = 0.72 eV and T = 350 K.",
       R"({"Eg":"0.72 eV","T":"350 K","mh":0.37,"me":0.55})", 0},
      // As many names as values, of any length, in any order of the inputs.
      {"homogeneous_nucleation",
       "For iron, the melting temperature, latent heat of fusion and solid–liquid interfacial energy are 1538 °C, "
       "1.88 × 10^9 J/m³ and 0.204 J/m², respectively. Critical radius at 1238 °C?",
       R"({"Tm":"1538 °C","dHf":"1880000000 J/m³","gamma":"0.204 J/m²","T":"1238 °C"})", 0},
      {"extrinsic_carrier_concentration",
       "The donor and acceptor concentrations in a germanium crystal are 10^22 m^-3 and 10^21 m^-3, respectively; "
       "ni = 2.4 × 10^19 m^-3. Hole concentration?",
       R"({"Nd":"1e+22 m^-3","Na":"1e+21 m^-3","ni":"2.4e+19 m^-3"})", 0},
      {"extrinsic_carrier_concentration",
       "The acceptor and donor concentrations are 10^21 m^-3 and 10^22 m^-3, ni = 2.4e19 m^-3. Electron concentration?",
       R"({"Na":"1e+21 m^-3","Nd":"1e+22 m^-3","ni":"2.4e19 m^-3"})", 0},
      // Fewer names than values, or names of no input: the values are not paired by them.
      {"extrinsic_carrier_concentration",
       "The doping levels are 10^22 m^-3 and 10^21 m^-3, ni = 2.4e19 m^-3. Electron concentration?",
       R"({"ni":"2.4e19 m^-3"})", 2},
      // Names that do not tell the two apart leave both values unplaced, never crossed.
      {"radius_ratio_coordination", "The ionic and atomic radii are 0.095 nm and 0.184 nm. Coordination number?", "{}",
       2},
  };
  expect_readings(cases);
}

TEST(StatedValueFamilies, CompositionsListedAfterTheirNamesTakeThemInOrder) {
  const Case cases[] = {
      {"lever_rule",
       "A Cu–Ni alloy of 35 wt% Ni is held at 1250 °C. The compositions of the liquid and α phases are 31.5 wt% Ni and "
       "42.5 wt% Ni, respectively. Mass fractions of the phases?",
       R"({"C0":35.0,"C1":31.5,"C2":42.5})", 0},
      {"lever_rule",
       "A 45 wt% B alloy lies in the α + β field. The tie line meets the α and β phase boundaries at 20 wt% B and 70 wt% B "
       "respectively. Fraction of β?",
       R"({"C0":45.0,"C1":20.0,"C2":70.0})", 0},
      // One percent after the last of the listed values serves them all.
      {"eutectic_microconstituents",
       "A Pb–30 wt% Sn alloy is cooled to just below the eutectic. The α and β phases then contain 18.3 and 97.8 wt% Sn, "
       "respectively, and the eutectic composition is 61.9 wt% Sn. Fraction of primary α?",
       R"({"C0":30.0,"C_alpha":18.3,"C_beta":97.8,"C_E":61.9})", 0},
      {"eutectic_microconstituents",
       "For a Cu–50 wt% Ag alloy the compositions of the α phase, the eutectic and the β phase are 8.0, 71.9 and 91.2 wt% Ag. "
       "Fraction of eutectic?",
       R"({"C0":50.0,"C_alpha":8.0,"C_E":71.9,"C_beta":91.2})", 0},
      {"eutectic_microconstituents",
       "For a Cu–50 wt% Ag alloy the compositions of the β phase, the eutectic and the α phase are 91.2, 71.9 and 8.0 wt% Ag. "
       "Fraction of eutectic?",
       R"({"C0":50.0,"C_alpha":8.0,"C_E":71.9,"C_beta":91.2})", 0},
      // More values than names, names that are no input's, or two names of one phase: the
      // values are not paired in order, and never crossed.
      {"eutectic_microconstituents",
       "A Pb–30 wt% Sn alloy: the α and β phases contain 18.3, 61.9 and 97.8 wt% Sn. Fraction of primary α?",
       R"({"C0":30.0})", 1},
      {"eutectic_microconstituents",
       "A Pb–30 wt% Sn alloy: the liquid and α phases contain 61.9 and 18.3 wt% Sn; β holds 97.8 wt% Sn. Primary α?",
       R"({"C0":30.0,"C_beta":97.8})", 2},
      {"lever_rule", "A 35 wt% Ni alloy: the α and α phases are 31.5 wt% Ni and 42.5 wt% Ni. Fractions?", R"({"C0":35.0})",
       2},
  };
  expect_readings(cases);
}

TEST(StatedValueFamilies, ListsNamedAfterTheirValuesOrEndedByRespectively) {
  const Case cases[] = {
      {"avrami_kinetics",
       "In an isothermal test, 10 %, 50 % and 90 % of the austenite is transformed after 20, 45 and 80 s. Avrami exponent?",
       R"({"t":[20.0,45.0,80.0],"y":[0.1,0.5,0.9]})", 0},
      {"avrami_kinetics",
       "The fractions recrystallized after 100, 200 and 400 s are 0.05, 0.30 and 0.85, respectively. Avrami exponent?",
       R"({"t":[100.0,200.0,400.0],"y":[0.05,0.3,0.85]})", 0},
      {"vacancy_formation_energy_fit",
       "Vacancy fractions of 7.0e-7, 1.5e-5 and 1.2e-4 were measured at 700, 900 and 1100 K, respectively. Formation "
       "energy?",
       R"({"T":[700.0,900.0,1100.0],"fraction":[7e-7,0.000015,0.00012]})", 0},
      // Two names joined by "and" before two lists joined by "and", as long as each other,
      // name them in order.
      {"offset_yield_strength",
       "The engineering strains and stresses are 0, 0.001, 0.002, 0.004 and 0, 200, 380, 430 MPa, respectively. E = "
       "200 GPa; 0.2 % offset yield strength?",
       R"({"strain":[0.0,0.001,0.002,0.004],"stress":[0.0,200.0,380.0,430.0],"E":"200 GPa","offset":0.002})", 0},
      {"avrami_kinetics", "Fractions and times: 0.1, 0.5, 0.9 and 20, 45, 80 s. Avrami exponent?",
       R"({"t":[20.0,45.0,80.0],"y":[0.1,0.5,0.9]})", 0},
      {"youngs_modulus_from_data",
       "Stresses and strains: 0, 200, 380, 420 MPa and 0, 0.001, 0.0019, 0.0021. Young's modulus?",
       R"({"strain":[0.0,0.001,0.0019,0.0021],"stress":[0.0,200.0,380.0,420.0]})", 0},
      {"avrami_kinetics", "Times and fractions: 20, 45, 80 s and 0.1, 0.5, 0.9. Avrami exponent?",
       R"({"t":[20.0,45.0,80.0],"y":[0.1,0.5,0.9]})", 0},
      // A run followed by a comma and another run: where the first ends is not clear, and
      // its last value is never the first of the next.
      {"avrami_kinetics", "Fractions transformed 0.1, 0.5 and 0.9, 20, 45 and 80 s. Avrami exponent?",
       R"({"t":[20.0,45.0,80.0]})", 1},
      {"vacancy_formation_energy_fit", "The vacancy fraction is 7.0e-7, 1.5e-5 and 1.2e-4, 700, 900 and 1100 K.",
       R"({"T":[700.0,900.0,1100.0]})", 1},
  };
  expect_readings(cases);
}

TEST(StatedValueFamilies, CountsWrittenInWordsGoToWhatTheyCount) {
  const Case cases[] = {
      {"gibbs_phase_rule", "Two components and three phases coexist at constant pressure. Degrees of freedom?",
       R"({"C":2,"P":3,"pressure":"constant"})", 0},
      {"gibbs_phase_rule", "A system of three components with two coexisting phases: degrees of freedom?",
       R"({"C":3,"P":2})", 0},
      {"fermi_energy_free_electron", "Copper is monovalent; density 8.96 g/cm³, atomic weight 63.55 g/mol. Fermi energy?",
       R"({"rho":"8.96 g/cm³","A":"63.55 g/mol","valence":1.0})", 0},
      {"fermi_energy_free_electron",
       "Each zinc atom gives two free electrons; density 7.13 g/cm³, atomic weight 65.38 g/mol. Fermi energy?",
       R"({"rho":"7.13 g/cm³","A":"65.38 g/mol","valence":2.0})", 0},
      {"fermi_energy_free_electron",
       "Silver has one valence electron per atom, a density of 10.49 g/cm³ and an atomic weight of 107.87 g/mol.",
       R"({"rho":"10.49 g/cm³","A":"107.87 g/mol","valence":1.0})", 0},
      // A count written twice, or a count of no input's things, fills nothing.
      {"gibbs_phase_rule", "Two phases here, three phases there, 2 components: degrees of freedom?", R"({"C":2})", 0},
      // A count of some of the phases is no count of all of them.
      {"gibbs_phase_rule", "Two components; a liquid coexists with one solid phase. Degrees of freedom?",
       R"({"C":2})", 0},
      {"gibbs_phase_rule", "With 2 components, the liquid and two other phases coexist: degrees of freedom?",
       R"({"C":2})", 0},
      {"fermi_energy_free_electron", "A metal with two electrons, density 7.13 g/cm³ and atomic weight 65.38 g/mol",
       R"({"rho":"7.13 g/cm³","A":"65.38 g/mol"})", 0},
      {"fermi_energy_free_electron", "Two metals, densities 7.13 g/cm³; atomic weight 65.38 g/mol: Fermi energy?",
       R"({"rho":"7.13 g/cm³","A":"65.38 g/mol"})", 0},
      // "the first N" is how many to list, in digits or in words; two of them fill nothing.
      {"allowed_reflections_cubic", "first 4 allowed hkl bcc", R"({"structure":"BCC","count":4})", 0},
      {"allowed_reflections_cubic", "first four allowed reflections of fcc", R"({"structure":"FCC","count":4})", 0},
      {"allowed_reflections_cubic", "the first 3 reflections of the first 5 crystals, fcc", R"({"structure":"FCC"})", 2},
  };
  expect_readings(cases);
}

TEST(StatedValueFamilies, TheOtherElementOfABinaryAlloyIsTheOneOtherNamed) {
  const Case cases[] = {
      {"atomic_to_weight_percent", "A copper–nickel alloy contains 40 at% Ni. What is the weight percent of nickel?",
       R"({"element1":"Ni","element2":"Cu","at1":40.0})", 0},
      {"weight_to_atomic_percent", "What is the atomic percent of magnesium in an aluminium alloy containing 5 wt% Mg?",
       R"({"element1":"Mg","element2":"Al","wt1":5.0})", 0},
      {"atomic_to_weight_percent", "An alloy is made with 85 at% aluminium and the remainder copper. Weight percent?",
       R"({"element1":"Al","element2":"Cu","at1":85.0})", 0},
      {"atomic_to_weight_percent", "What is the weight percent of zinc in a Cu-Zn brass with 30 at% Zn?",
       R"({"element1":"Zn","element2":"Cu","at1":30.0})", 0},
      // The same alloy stated by both its elements: the first as written.
      {"weight_to_atomic_percent", "An alloy of copper and nickel contains 65 wt% Cu and 35 wt% Ni. Atomic percent?",
       R"({"element1":"Cu","element2":"Ni","wt1":65.0})", 0},
      // Three elements named, shares that are not of one alloy, or one element alone: which
      // alloy is meant is not said.
      {"atomic_to_weight_percent", "An alloy of copper, nickel and zinc has 40 at% Ni. Weight percent?", "{}", 1},
      {"weight_to_atomic_percent", "An alloy of copper and nickel contains 65 wt% Cu and 30 wt% Ni. Atomic percent?",
       "{}", 2},
      {"atomic_to_weight_percent", "A nickel alloy contains 40 at% Ni. What is the weight percent?", "{}", 1},
  };
  expect_readings(cases);
}

// Names written as whole phrases or as the inputs' symbols, each naming one input the
// value in its place fits; names that tell nothing apart, or one input twice, place
// neither value, never the two crossed.
TEST(StatedValueFamilies, NamePhrasesBeforeTwoValuesTakeThemInOrder) {
  const Case cases[] = {
      {"modulus_of_resilience",
       "The modulus of elasticity and the yield strength of an aluminium alloy are 10e6 psi and 35000 psi, "
       "respectively. Modulus of resilience?",
       R"({"E":"10e6 psi","sy":"35000 psi"})", 0},
      {"modulus_of_resilience",
       "The yield strength and the elastic modulus of the alloy are 35000 psi and 10e6 psi, respectively. Modulus of "
       "resilience?",
       R"({"E":"10e6 psi","sy":"35000 psi"})", 0},
      {"hcp_cell_density",
       "An HCP metal with lattice parameters c and a of 0.5211 nm and 0.3209 nm, respectively, has an atomic weight of "
       "24.31 g/mol. Density?",
       R"({"a":"0.3209 nm","c":"0.5211 nm","A":"24.31 g/mol"})", 0},
      {"d_spacing_tetragonal",
       "White tin is tetragonal, with lattice parameters a and c equal to 0.5832 nm and 0.3182 nm, respectively. What "
       "is the spacing between adjacent (200) planes?",
       R"({"a":"0.5832 nm","c":"0.3182 nm","h":2,"k":0,"l":0})", 0},
      {"arrhenius_diffusivity",
       "The preexponential and activation energy for the diffusion of iron in cobalt are 1.1e-5 m²/s and 253300 J/mol, "
       "respectively. Compute the diffusion coefficient at 1100 °C.",
       R"({"D0":"1.1e-5 m²/s","Q":"253300 J/mol","T":"1100 °C"})", 0},
      {"polymer_crystallinity",
       "A polyethylene sample has a density of 0.935 g/cm³. Totally crystalline and totally amorphous polyethylene "
       "have densities of 0.998 and 0.870 g/cm³, respectively. Percent crystallinity?",
       R"({"rho_s":"0.935 g/cm³","rho_c":"0.998 g/cm³","rho_a":"0.870 g/cm³"})", 0},
      {"radius_ratio_coordination",
       "The radii of the cation and anion are 0.095 and 0.184 nm, respectively. What is the coordination number?",
       R"({"rc":"0.095 nm","ra":"0.184 nm"})", 0},
      {"modulus_of_resilience", "The first and the second of the alloy are 35000 psi and 10e6 psi, respectively.", "{}",
       2},
      // A unit borrowed from the second value makes the first no value of another input.
      {"bragg_wavelength", "A reflection of order 2 and 0.2 nm spacing is seen at a Bragg angle of 21.7°. Wavelength?",
       R"({"theta":21.7})", 2},
      {"d_spacing_tetragonal", "A tetragonal cell with a and a of 0.5832 nm and 0.3182 nm: spacing of the (200) planes?",
       R"({"h":2,"k":0,"l":0})", 2},
      {"modulus_of_resilience",
       "The tensile and compressive yield strengths are 35000 psi and 36000 psi, and E is 10e6 psi. Modulus of "
       "resilience?",
       R"({"E":"10e6 psi"})", 2},
  };
  expect_readings(cases);
}

TEST(StatedValueFamilies, ValuesNamedAfterThemTakeTheNamesInOrder) {
  const Case cases[] = {
      {"d_spacing_orthorhombic",
       "An orthorhombic crystal has lattice parameters of 0.509, 0.674 and 0.453 nm along a, b and c, respectively. "
       "Spacing of the (110) planes?",
       R"({"a":"0.509 nm","b":"0.674 nm","c":"0.453 nm","h":1,"k":1,"l":0})", 0},
      {"d_spacing_orthorhombic", "Orthorhombic cell with 0.5, 0.6 and 0.7 nm along b, a and c, respectively. d(111)?",
       R"({"a":"0.6 nm","b":"0.5 nm","c":"0.7 nm","h":1,"k":1,"l":1})", 0},
      {"d_spacing_orthorhombic", "Orthorhombic: a, b and c are 0.5, 0.6 and 0.7 nm. d(111)?",
       R"({"a":"0.5 nm","b":"0.6 nm","c":"0.7 nm","h":1,"k":1,"l":1})", 0},
      {"radius_ratio_coordination", "0.095 and 0.184 nm are the cation and anion radii. Coordination number?",
       R"({"rc":"0.095 nm","ra":"0.184 nm"})", 0},
      {"radius_ratio_coordination", "0.184 and 0.095 nm are the anion and cation radii. Coordination number?",
       R"({"rc":"0.095 nm","ra":"0.184 nm"})", 0},
      {"radius_ratio_coordination", "Radius ratio: 0.095 and 0.184 nm, the cation and anion radii, respectively.",
       R"({"rc":"0.095 nm","ra":"0.184 nm"})", 0},
      {"unit_cell_volume", "A cell has a = 0.5 nm, b = 0.6 nm and c = 0.7 nm, and α, β and γ are 90°, 90° and 120°.",
       R"({"a":"0.5 nm","b":"0.6 nm","c":"0.7 nm","alpha":90.0,"beta":90.0,"gamma":120.0})", 0},
      {"unit_cell_volume", "Triclinic cell, a = 0.52 nm, b = 0.61 nm, c = 0.73 nm; 85, 95 and 100 degrees are alpha, beta "
       "and gamma. Volume?",
       R"({"a":"0.52 nm","b":"0.61 nm","c":"0.73 nm","alpha":85.0,"beta":95.0,"gamma":100.0})", 0},
      // A name twice, names of no input, fewer names than values, or names after "for" with
      // no "respectively" (they may qualify both values): nothing is paired, never crossed.
      {"d_spacing_orthorhombic", "Orthorhombic cell with 0.5, 0.6 and 0.7 nm along a, a and c, respectively. d(111)?",
       R"({"h":1,"k":1,"l":1})", 1},
      {"d_spacing_orthorhombic", "Orthorhombic cell with 0.5, 0.6 and 0.7 nm along x, y and z, respectively. d(111)?",
       R"({"h":1,"k":1,"l":1})", 1},
      {"d_spacing_orthorhombic", "Lattice parameters of 0.509 and 0.674 nm along a, b and c, respectively. d(110)?",
       R"({"h":1,"k":1,"l":0})", 2},
      {"radius_ratio_coordination", "Ionic radii of 0.095 nm and 0.184 nm for the cation and the anion: coordination?",
       "{}", 2},
      {"radius_ratio_coordination", "0.095 and 0.184 nm are the two ionic radii of the compound. Coordination number?",
       "{}", 2},
  };
  expect_readings(cases);
}

// A material names the role the question gives it ("glass fibres in an epoxy matrix": the
// glass is the fibre), and a modulus in brackets after a role's noun is that role's.
TEST(StatedValueFamilies, RolesNamedByTheirMaterials) {
  const Case cases[] = {
      {"composite_rule_of_mixtures",
       "A composite has glass fibres in an epoxy matrix. The glass and the epoxy have moduli of 72.5 and 2.4 GPa, and the "
       "fibre volume fraction is 0.35.",
       R"({"Ef":"72.5 GPa","Em":"2.4 GPa","Vf":0.35})", 0},
      {"composite_rule_of_mixtures",
       "Glass fibres in an epoxy matrix, a fibre loading of 35 %: the moduli of the epoxy and the glass are 2.4 GPa and "
       "72.5 GPa, respectively.",
       R"({"Ef":"72.5 GPa","Em":"2.4 GPa","Vf":0.35})", 0},
      {"composite_rule_of_mixtures",
       "Aligned E-glass fibres in an epoxy matrix, fibre volume fraction 0.3. The moduli of elasticity of the glass and "
       "the epoxy are 72.5 GPa and 2.4 GPa, respectively.",
       R"({"Ef":"72.5 GPa","Em":"2.4 GPa","Vf":0.3})", 0},
      {"composite_rule_of_mixtures",
       "Glass fibres (E = 72.5 GPa) in an epoxy matrix (2.4 GPa); the fibres make up 35 percent by volume.",
       R"({"Ef":"72.5 GPa","Em":"2.4 GPa","Vf":0.35})", 0},
      {"composite_rule_of_mixtures", "Carbon fibres (E = 230 GPa) in an epoxy matrix (E = 3.5 GPa), 35 vol% fibre.",
       R"({"Ef":"230 GPa","Em":"3.5 GPa","Vf":0.35})", 0},
      // Two materials of one role, or materials the question gives no role: never crossed.
      {"composite_rule_of_mixtures",
       "Glass and carbon fibres in a polyester matrix: the glass and the carbon have moduli of 72.5 and 230 GPa, the "
       "matrix modulus is 3 GPa, and the fibre volume fraction 0.4.",
       R"({"Em":"3 GPa","Vf":0.4})", 2},
      {"composite_rule_of_mixtures",
       "The glass and the epoxy have moduli of 72.5 and 2.4 GPa, and the fibre volume fraction is 0.35.",
       R"({"Vf":0.35})", 2},
      {"composite_rule_of_mixtures", "Glass (E = 72.5 GPa) and epoxy (E = 2.4 GPa), fibre volume fraction 0.35.",
       R"({"Vf":0.35})", 2},
      // A material named once with its role stands for the role wherever else the words
      // before a value name it; the letter of "E-glass" is no symbol.
      {"composite_rule_of_mixtures",
       "A panel is made of 30 vol% continuous aligned E-glass fibres in a polyester resin. The modulus of E-glass is "
       "72.5 GPa and that of the cured polyester 3,000 MPa.",
       R"({"Ef":"72.5 GPa","Em":"3000 MPa","Vf":0.3})", 0},
      {"composite_rule_of_mixtures",
       "Aramid fibers with a modulus of elasticity of 131 GPa are embedded in an epoxy whose modulus is 3.4 GPa, the "
       "fiber volume fraction being 0.50.",
       R"({"Ef":"131 GPa","Em":"3.4 GPa","Vf":0.5})", 0},
      // After a value a material most often begins the next thing described.
      {"composite_rule_of_mixtures",
       "A composite has 45 vol% carbon fibres (modulus 230 GPa) in an epoxy matrix whose modulus is 3.4 GPa.",
       R"({"Ef":"230 GPa","Em":"3.4 GPa","Vf":0.45})", 0},
      // Without a role given anywhere, the names place nothing.
      {"composite_rule_of_mixtures",
       "The modulus of E-glass is 72.5 GPa and that of the cured polyester 3,000 MPa; fibre volume fraction 0.3.",
       R"({"Vf":0.3})", 2},
  };
  expect_readings(cases);
}

TEST(StatedValueFamilies, AShareOfAStatedValueIsThatShareAndNeverTheValue) {
  const Case cases[] = {
      {"weibull_failure_probability",
       "What is the probability of failure under a stress of one-half the yield strength of 860 MPa, with sigma0 = "
       "900 MPa and m = 10?",
       R"({"sigma0":"900 MPa","m":10.0,"sigma":"430 MPa"})", 0},
      {"elastic_deformation_of_a_rod",
       "A rod loaded to half of the 40 kN it can carry, diameter 10 mm, length 1 m, E = 200 GPa, nu = 0.3: elongation?",
       R"({"E":"200 GPa","nu":0.3,"F":"20 kN","d0":"10 mm","l0":"1 m"})", 0},
      {"elastic_deformation_of_a_rod",
       "elastic deformation: a bolt at a third of its 36 kN proof load, d0 = 10 mm, l0 = 50 mm, E = 207 GPa, nu = 0.3",
       R"({"d0":"10 mm","l0":"50 mm","E":"207 GPa","nu":0.3,"F":"12 kN"})", 0},
      {"true_stress_and_strain",
       "Loaded to 75 % of its 400 MPa yield strength at an engineering strain of 0.1, what is the true stress?",
       R"({"stress":"300 MPa","strain":0.1})", 0},
      {"elastic_deformation_of_a_rod",
       "a rod loaded to two thirds of the 45 kN limit, d0 = 10 mm, l0 = 1 m, E = 200 GPa, nu = 0.3",
       R"({"d0":"10 mm","l0":"1 m","E":"200 GPa","nu":0.3,"F":"30 kN"})", 0},
      // "that of", "those of": the pronoun stands for the quantity the value after it gives.
      {"critical_fiber_length",
       "For σf = 3.5 GPa and τc = 20 MPa, what is the critical length of fibres whose diameter is half that of "
       "20 µm fibres?",
       R"({"sigma_f":"3.5 GPa","tau_c":"20 MPa","d":"10 µm"})", 0},
      {"elastic_deformation_of_a_rod",
       "A rod carries a load twice that of the 10 kN rod; d0 = 10 mm, l0 = 1 m, E = 200 GPa, nu = 0.3. Elongation?",
       R"({"d0":"10 mm","l0":"1 m","E":"200 GPa","nu":0.3,"F":"20 kN"})", 0},
      {"critical_fiber_length",
       "For σf = 3.5 GPa and τc = 20 MPa, what is the critical length of fibres whose diameter is about half that "
       "of 20 µm fibres?",
       R"({"sigma_f":"3.5 GPa","tau_c":"20 MPa"})", 1},
      // "half as thick as", "twice as long as": a share of the value the comparison names.
      {"critical_fiber_length",
       "σf = 3.5 GPa, τc = 20 MPa; the fibres are half as thick as the 20 µm ones we used before. Critical length?",
       R"({"sigma_f":"3.5 GPa","tau_c":"20 MPa","d":"10 µm"})", 0},
      {"elastic_deformation_of_a_rod",
       "A rod twice as long as the 500 mm one, d0 = 10 mm, F = 20 kN, E = 200 GPa, nu = 0.3: elongation?",
       R"({"F":"20 kN","d0":"10 mm","E":"200 GPa","nu":0.3,"l0":"1000 mm"})", 0},
      {"critical_fiber_length",
       "σf = 3.5 GPa, τc = 20 MPa; the fibres are roughly half as thick as the 20 µm ones we used before. "
       "Critical length?",
       R"({"sigma_f":"3.5 GPa","tau_c":"20 MPa"})", 1},
      {"linear_thermal_expansion",
       "A copper rod half as long as a 4 m rail, alpha = 17e-6 /K, is heated by 50 K. How much does it lengthen?",
       R"({"alpha":"17e-6 1/K","L0":"2 m","dT":"50 K"})", 0},
      {"linear_thermal_expansion", "linear expansion of a bar three times as long as the 0.5 m gauge, α = 12e-6 /K, ΔT = 80 K",
       R"({"alpha":"12e-6 1/K","L0":"1.5 m","dT":"80 K"})", 0},
      // A share that is no exact one, or of no value stated with it, places nothing; the
      // value it is a share of is never placed in its stead.
      {"linear_thermal_expansion",
       "A copper rod about half as long as a 4 m rail, alpha = 17e-6 /K, is heated by 50 K. How much does it lengthen?",
       R"({"alpha":"17e-6 1/K","dT":"50 K"})", 1},
      {"elastic_deformation_of_a_rod",
       "a rod loaded to about half of the 40 kN it can carry, d0 = 10 mm, l0 = 1 m, E = 200 GPa, nu = 0.3",
       R"({"d0":"10 mm","l0":"1 m","E":"200 GPa","nu":0.3})", 1},
      {"elastic_deformation_of_a_rod",
       "a rod loaded to half of its capacity, d0 = 10 mm, l0 = 1 m, E = 200 GPa, nu = 0.3",
       R"({"d0":"10 mm","l0":"1 m","E":"200 GPa","nu":0.3})", 0},
      {"weibull_failure_probability", "failure probability at 80 % of the characteristic strength, sigma0 = 900 MPa, m = 10",
       R"({"sigma0":"900 MPa","m":10.0})", 1},
      {"elastic_deformation_of_a_rod",
       "a third sample of 40 kN load, d0 = 10 mm, l0 = 1 m, E = 200 GPa, nu = 0.3",
       R"({"d0":"10 mm","l0":"1 m","E":"200 GPa","nu":0.3,"F":"40 kN"})", 0},
      // The value a share is of, written after "of a": "of a 100 000 g/mol sample".
      {"degree_of_polymerization",
       "A polystyrene (C8H8) has twice the number-average molecular weight of a 100 000 g/mol sample. What is its DP?",
       R"({"formula":"C8H8","Mn":"200000 g/mol"})", 0},
      {"degree_of_polymerization", "A polystyrene (C8H8) has about twice the molecular weight of a 100 000 g/mol sample.",
       R"({"formula":"C8H8"})", 1},
      // A share a stress falls to is its end, the value it is a share of its start: the
      // end is never the initial stress, nor the start a modulus.
      {"maxwell_stress_relaxation", "Maxwell: the stress falls to half of the 8 MPa in 60 s; E 2 GPa, eta 1e12 Pa s",
       R"({"E":"2 GPa","eta":"1e12 Pa*s","t":"60 s"})", 1},
      {"maxwell_stress_relaxation", "stress relaxation, sigma0 8 MPa, time for stress to fall to half of 8 MPa?",
       R"({"sigma0":"8 MPa"})", 1},
      // A comparison with nothing stated after it ("if the crack were half as long") is with
      // the length written before: that length is no value of the question's own.
      {"fracture_critical_stress",
       "A plate with K_IC = 40 MPa√m has an edge crack of 2 mm. What stress would break it if the crack were half as "
       "long? Y = 1.12.",
       R"({"K_IC":"40 MPa*m^0.5","Y":1.12})", 1},
      {"fracture_critical_stress", "K_IC 50 MPa√m, Y 1.12, a 3 mm; σc for a crack twice as deep?",
       R"({"K_IC":"50 MPa*m^0.5","Y":1.12})", 1},
      {"linear_thermal_expansion", "A rod 2 m long is heated by 50 K; alpha = 17e-6 /K. How much does it lengthen?",
       R"({"alpha":"17e-6 1/K","L0":"2 m","dT":"50 K"})", 0},
      // A multiple of a quantity whose value is not stated is no value, in words or digits;
      // a multiple of a volume or a mass is the ratio the capability takes.
      {"true_stress_and_strain", "At an engineering stress of 400 MPa the strain is twice the yield strain. True stress?",
       R"({"stress":"400 MPa"})", 1},
      {"true_stress_and_strain", "stress 400 MPa, strain 3 times the yield strain: true stress?",
       R"({"stress":"400 MPa"})", 1},
      {"fermi_energy_free_electron",
       "Copper, rho = 8.96 g/cm^3, A = 63.55 g/mol, with twice as many free electrons as it has: Fermi energy?",
       R"({"rho":"8.96 g/cm^3","A":"63.55 g/mol"})", 1},
      {"weibull_failure_probability",
       "A component with four times the stressed volume of a test bar is loaded to 220 MPa; m = 8, sigma0 = 300 MPa.",
       R"({"sigma":"220 MPa","sigma0":"300 MPa","m":8.0,"V_ratio":4.0})", 0},
      {"weibull_failure_probability",
       "A part with twice the volume of the test bars is loaded to 220 MPa; m = 8, sigma0 = 300 MPa.",
       R"({"sigma":"220 MPa","sigma0":"300 MPa","m":8.0,"V_ratio":2.0})", 0},
      {"weibull_failure_probability",
       "Weibull m = 6, sigma0 = 200 MPa, stress 150 MPa, its stressed volume is ten times that of the test bars.",
       R"({"sigma":"150 MPa","sigma0":"200 MPa","m":6.0,"V_ratio":10.0})", 0},
      {"intrinsic_carrier_concentration",
       "GaAs at 300 K, Eg = 1.42 eV, electron and hole effective masses of 0.067 and 0.48 times the free electron mass",
       R"({"Eg":"1.42 eV","T":"300 K","me":0.067,"mh":0.48})", 0},
      // "Mn: 250 500 g/mol" is one value with a space in its digits, or a slip: neither group.
      {"degree_of_polymerization", "Mn: 250 500 g/mol, polystyrene C8H8, degree of polymerization?",
       R"({"formula":"C8H8"})", 1},
      {"degree_of_polymerization", "Mn: 1 500 g/mol, polystyrene C8H8, degree of polymerization?",
       R"({"formula":"C8H8","Mn":"1500 g/mol"})", 0},
  };
  expect_readings(cases);
}

// "a wire 2 mm in diameter is 3 m long": the measure after a value's "in" is that value's;
// the value after it is never read as a diameter.
TEST(StatedValueFamilies, AMeasureAfterAValuesInNamesThatValueOnly) {
  const Case cases[] = {
      {"elastic_deformation_of_a_rod",
       "A steel rod (E = 207 GPa, ν = 0.3) 10 mm in diameter is half as long as a 1 m bar. How much does it stretch "
       "and thin under 15 kN?",
       R"({"F":"15 kN","d0":"10 mm","E":"207 GPa","nu":0.3})", 1},
      {"elastic_deformation_of_a_rod",
       "A copper wire 2 mm in diameter is 3 m long; E = 110 GPa, nu = 0.34. How much does it stretch under 500 N?",
       R"({"F":"500 N","d0":"2 mm","E":"110 GPa","nu":0.34})", 1},
      {"elastic_deformation_of_a_rod",
       "A steel rod, 10 mm in diameter and 0.5 m long; E = 207 GPa, ν = 0.3. How much does it stretch and thin under "
       "15 kN?",
       R"({"F":"15 kN","d0":"10 mm","l0":"0.5 m","E":"207 GPa","nu":0.3})", 0},
      {"elastic_deformation_of_a_rod",
       "A rod with a diameter of 10 mm is 0.5 m long; E = 207 GPa, ν = 0.3, F = 15 kN. Elongation?",
       R"({"F":"15 kN","d0":"10 mm","l0":"0.5 m","E":"207 GPa","nu":0.3})", 0},
  };
  expect_readings(cases);
}

// A percent with a ratio of a length to its starting length ("stretched by 50 %") is the
// strain, one less than the ratio: never the ratio, nor a hundredth of it.
TEST(StatedValueFamilies, APercentIsNoStretchRatio) {
  const Case cases[] = {
      {"rubber_elasticity",
       "A rubber band (density 0.95 g/cm^3, Mc = 6000 g/mol) is stretched by 50 % at 300 K. Engineering stress?",
       R"({"rho":"0.95 g/cm^3","Mc":"6000 g/mol","T":"300 K"})", 1},
      {"rubber_elasticity", "rubber stress? rho 0.92 g/cm3, Mc 4000 g/mol, T 310 K, stretched 150 %",
       R"({"rho":"0.92 g/cm^3","Mc":"4000 g/mol","T":"310 K"})", 1},
      {"rubber_elasticity", "rubber stress? rho 0.92 g/cm3, Mc 4000 g/mol, T 310 K, stretch ratio 1.5",
       R"({"rho":"0.92 g/cm^3","Mc":"4000 g/mol","T":"310 K","stretch":1.5})", 0},
  };
  expect_readings(cases);
}

// The weight of one repeat unit (a result given as a plain number of g/mol) is never the
// chain's number-average molecular weight, however the words before it overlap.
TEST(StatedValueFamilies, ARepeatUnitWeightIsNoMolecularWeight) {
  struct Row {
    const char* question;
    const char* mn;  // the Mn answered with, or nullptr where no answer may be given
  };
  const Row rows[] = {
      {"PVC (C2H3Cl): Mw = 48 000 g/mol, mer weight 62.5 g/mol. Number-average DP?", nullptr},
      {"PVC (C2H3Cl): repeat unit weight 62.5 g/mol. DP?", nullptr},
      {"PVC (C2H3Cl), mer molecular weight 62.5 g/mol. DP?", nullptr},
      {"DP of PS (C8H8) whose repeat unit molar mass is 104 g/mol", nullptr},
      {"PVC (C2H3Cl), Mn 62500 g/mol. DP?", "62500 g/mol"},
      {"DP of PVC (C2H3Cl) with a molecular weight of 62500 g/mol?", "62500 g/mol"},
      {"PVC (C2H3Cl), number-average molecular weight 62500 g/mol, DP?", "62500 g/mol"},
  };
  const eng::Model& model = ms::builtin_model();
  for (const Row& row : rows) {
    const json::Value reply = ask::ask_question(model, row.question);
    if (!row.mn) {
      EXPECT_NE(field(reply, "outcome"), "SOLVED") << row.question;
      continue;
    }
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << row.question;
    const json::Value* inputs = reply.find("inputs");
    const json::Value* mn = inputs ? inputs->find("Mn") : nullptr;
    EXPECT_EQ(mn && mn->is_string() ? mn->text() : "", row.mn) << row.question;
  }
}

// The temperature a part is put in place at and the one the question asks about make the
// change, the second less the first, in whatever scale both are written.
TEST(StatedValueFamilies, ATemperatureOfPuttingInPlaceAndOneAskedAtMakeAChange) {
  const Case cases[] = {
      {"linear_thermal_expansion",
       "An aluminium cable 2.5 m between supports is installed at 30 °C. How much shorter is it at −15 °C if "
       "α = 23.6 × 10^-6 °C^-1?",
       R"({"L0":"2.5 m","dT":"-45 K","alpha":"2.36e-05 1/K"})", 0},
      {"linear_thermal_expansion",
       "A 100 ft steel rail is laid at 40 °F. How much will it lengthen on a summer day at 110 °F? The coefficient "
       "of thermal expansion of the steel is 6.5 × 10^-6 per °F.",
       R"({"L0":"100 ft","dT":"38.88888888888889 K","alpha":"6.5e-06 1/°F"})", 0},
      {"linear_thermal_expansion",
       "A window pane 1.5 m long (α = 9 × 10^-6 /°C) is fitted at 25 °C. How much narrower is it at −5 °C?",
       R"({"alpha":"9e-06 1/K","L0":"1.5 m","dT":"-30 K"})", 0},
      // A size stated at a temperature is the part as it starts; a width is its length.
      {"linear_thermal_expansion",
       "A brass rod is 1,200 mm long at 15 °C and α = 19e-6 /°C. How much longer is it at 95 °C?",
       R"({"L0":"1200 mm","alpha":"19e-6 1/K","dT":"80 K"})", 0},
      {"linear_thermal_expansion",
       "A glass pane 1.2 m wide (α = 9e-6 /K) measures that at 20 °C. How much narrower is it at -10 °C?",
       R"({"L0":"1.2 m","alpha":"9e-6 1/K","dT":"-30 K"})", 0},
      {"linear_thermal_expansion",
       "A steel tape is exactly 30 m long at 20 °C (α = 12e-6 1/K). How much shorter is it at 45 °C?",
       R"({"L0":"30 m","alpha":"12e-6 1/K"})", 2},
      // The comparative says the other sign: no change is read.
      {"linear_thermal_expansion",
       "A 2 m bar (α = 12e-6 /K) is installed at 30 °C. How much longer is it at −15 °C?",
       R"({"alpha":"12e-6 1/K","L0":"2 m"})", 2},
      // Neither temperature is where the part was put in place, or the second is not asked at.
      {"linear_thermal_expansion",
       "A 2 m bar (α = 12e-6 /K) stands at 30 °C. How much longer is it at 60 °C?",
       R"({"alpha":"12e-6 1/K","L0":"2 m"})", 2},
      {"linear_thermal_expansion",
       "A 2 m bar (α = 12e-6 /K) is installed at 30 °C and kept at 60 °C. How much longer is it?",
       R"({"alpha":"12e-6 1/K","L0":"2 m"})", 2},
  };
  expect_readings(cases);
}

// A change stated as the weather a part starts in ("when it is 10 °C") and a verb that
// takes the part, named by a pronoun, to the end ("the sun heats it to 45 °C") is the end
// less the start; a verb that takes something else there, or no verb at all, states none.
TEST(StatedValueFamilies, AStartTheWeatherGivesAndAnEndAVerbTakesThePartToMakeAChange) {
  const Case cases[] = {
      {"linear_thermal_expansion",
       "A 3 m copper pipe (α = 17e-6 /K) is fitted when it is 15 °C; hot water then heats it to 75 °C. How much "
       "longer does it get?",
       R"({"alpha":"17e-6 1/K","L0":"3 m","dT":"60 K"})", 0},
      {"linear_thermal_expansion", "A 2 m bar (α = 12e-6 /K) is at 80 °C; the air cools it to 20 °C. Change in length?",
       R"({"alpha":"12e-6 1/K","L0":"2 m","dT":"-60 K"})", 0},
      {"thermal_stress",
       "A rail (E = 210 GPa, α = 12e-6 /K) is clamped when it was 10 °C, and the sun warms it to 45 °C. Thermal "
       "stress?",
       R"({"E":"210 GPa","alpha":"12e-6 1/K","dT":"35 K"})", 0},
      {"linear_thermal_expansion",
       "A 2 m bar (α = 12e-6 /K): it is 10 °C, and the sun heats the road to 45 °C. Elongation?",
       R"({"alpha":"12e-6 1/K","L0":"2 m"})", 2},
      {"linear_thermal_expansion", "A 2 m bar (α = 12e-6 /K), when it is 10 °C, is rated for 45 °C. Elongation?",
       R"({"alpha":"12e-6 1/K","L0":"2 m"})", 2},
  };
  expect_readings(cases);
}

// Between an article and a noun that names no result, a value with a unit sizes the thing
// ("the volume change of a 100 cm³ block"): it is the input's, whatever result the words
// before ask about. Before a result's own noun ("a 5 cm³ volume increase") it is that
// result's still, and the reading doubts it.
TEST(StatedValueFamilies, AValueBetweenAnArticleAndAThingSizesTheThing) {
  struct Row {
    const char* key;
    const char* question;
    bool doubted;
  };
  const Row rows[] = {
      {"volumetric_thermal_expansion", "What is the volume change of a 100 cm^3 aluminium block heated by 150 °C?",
       false},
      {"volumetric_thermal_expansion", "Volume increase of a 50 cm³ nickel part heated by 300 °C?", false},
      {"volumetric_thermal_expansion", "What's the new volume of a 1 cm³ steel cube (α 12e-6 /K) after heating by 600 K?",
       false},
      {"linear_thermal_expansion", "Elongation of a 2 m copper bar (α 17e-6 /K) warmed by 40 K?", false},
      {"volumetric_thermal_expansion", "The volume change is a 5 cm³ increase when heated by 100 K, α 12e-6 /K.", true},
      {"volumetric_thermal_expansion", "What volume change gives a 5 cm³ volume increase at α 12e-6 /K and 100 K?",
       true},
  };
  for (const Row& row : rows) {
    const ask::CandidateReading r = read_as(row.key, row.question);
    bool doubted = false;
    for (const std::string& d : r.doubts) doubted = doubted || d.find("describe a result") != std::string::npos;
    EXPECT_EQ(doubted, row.doubted) << row.question;
  }
}

// The stress a brittle part is put under is said by the verb that puts it there ("stressed
// at", "loaded to", "break at"), and a characteristic strength keeps its name whatever test
// measured it ("characteristic bending strength"). A second stress under such a verb makes
// the applied one unclear.
TEST(StatedValueFamilies, TheStressABrittlePartIsPutUnderIsSaidByItsVerb) {
  const Case cases[] = {
      {"weibull_failure_probability",
       "Bars with m = 12 and a characteristic strength of 300 MPa: what fraction break when stressed at 250 MPa?",
       R"({"m":12.0,"sigma0":"300 MPa","sigma":"250 MPa"})", 0},
      {"weibull_failure_probability",
       "Failure probability of chalk, m = 5, characteristic flexural strength 55 MPa, loaded to 40 MPa?",
       R"({"m":5.0,"sigma0":"55 MPa","sigma":"40 MPa"})", 0},
      {"weibull_failure_probability",
       "Chalk with m = 5 and a characteristic bending strength of 55 MPa: what share would break at 40 MPa?",
       R"({"m":5.0,"sigma0":"55 MPa","sigma":"40 MPa"})", 0},
      {"weibull_failure_probability",
       "m = 5, characteristic strength 55 MPa, stressed at 30 MPa and then loaded to 40 MPa: failure probability?",
       R"({"m":5.0})", 3},
  };
  expect_readings(cases);
}

// The stress a crack breaks a part at is asked by the words people use for it ("break
// stress", "frac stress", "fracture strength"), and no other result of the capability.
TEST(StatedValueFamilies, TheStressACrackBreaksAPartAtIsAskedByItsEverydayNames) {
  const char* const questions[] = {
      "frac stress, KIC=24 MPa√m a=2 mm Y=1.12",
      "break stress? edge crack a = 1 mm, K_IC = 55 MPa m^0.5, Y = 1.12",
      "A bar (K_Ic = 4.5 MPa·m^1/2) has surface flaws 25 µm deep, Y = 1.12. Estimate its fracture strength.",
      "Breaking stress of a plate with K_IC = 30 MPa√m and a 3 mm edge crack (Y = 1.1)?",
  };
  const eng::Model& model = ms::builtin_model();
  for (const char* question : questions) {
    const json::Value reply = ask::ask_question(model, question);
    EXPECT_EQ(field(reply, "capability"), "fracture_critical_stress") << question;
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << question;
  }
}

// The letters and abbreviations a calculator line names values by: "L" for a rod's length,
// "σ_eng" and "ε_eng" for the engineering values, a "linear CTE" for the coefficient a
// volume change is worked from. A volumetric coefficient is none of the linear one.
TEST(StatedValueFamilies, CalculatorLinesNameValuesByTheirLettersAndAbbreviations) {
  const Case cases[] = {
      {"elastic_deformation_of_a_rod", "rod F=25kN d=15mm L=0.8m E=110GPa nu=0.34 elongation",
       R"({"F":"25 kN","d0":"15 mm","l0":"0.8 m","E":"110 GPa","nu":0.34})", 0},
      {"elastic_deformation_of_a_rod", "Δd? F 10 kN, d 12 mm, l 400 mm, E 70 GPa, ν 0.33",
       R"({"F":"10 kN","d0":"12 mm","l0":"400 mm","E":"70 GPa","nu":0.33})", 0},
      {"true_stress_and_strain", "σT, εT? σ_eng = 420 MPa, ε_eng = 0.18", R"({"stress":"420 MPa","strain":0.18})", 0},
      {"true_stress_and_strain", "true values for eng stress 300 MPa and eng strain 0.1",
       R"({"stress":"300 MPa","strain":0.1})", 0},
      {"volumetric_thermal_expansion", "ΔV of an 80 cm³ block, linear CTE 4.5e-6 /K, heated by 400 K",
       R"({"V0":"80 cm³","alpha":"4.5e-6 1/K","dT":"400 K"})", 0},
      {"volumetric_thermal_expansion", "ΔV of an 80 cm³ block, volumetric CTE 13.5e-6 /K, heated by 400 K",
       R"({"V0":"80 cm³","dT":"400 K"})", 1},
  };
  expect_readings(cases);
}

// A volumetric expansion coefficient is three times the linear one every capability takes:
// named so, linked to its value or written right before it, it is no linear coefficient
// and the question is not answered. Named linear, or by no kind, it is the coefficient.
TEST(StatedValueFamilies, AVolumetricExpansionCoefficientIsNoLinearOne) {
  const AnsweredBy rows[] = {
      {"ΔL? L0 2 m, volumetric CTE 5e-5 /K, ΔT 100 K", nullptr},
      {"Elongation of a 2 m rod with a volume expansion coefficient of 5e-5 /K heated by 100 K", nullptr},
      {"A rail (E = 200 GPa, volumetric expansion coefficient 36e-6 /K) is heated by 30 K between fixed ends. Thermal "
       "stress?",
       nullptr},
      {"Volume change of an 80 cm³ block, coefficient of volume expansion 13.5e-6 /K, heated by 400 K", nullptr},
      {"Volume change of an 80 cm³ block, cubic expansion coefficient: 13.5e-6 /K, heated by 400 K", nullptr},
      {"Volume change of an 80 cm³ block, linear expansion coefficient 4.5e-6 /K, heated by 400 K",
       "volumetric_thermal_expansion"},
      {"Elongation of a 2 m rod with an expansion coefficient of 5e-5 /K heated by 100 K", "linear_thermal_expansion"},
  };
  expect_answered_by(rows);
}

// Where the question asks the change of a quantity ("ΔL?"), the quantity's bare symbol
// ("L = 3 m") is the value the change starts from, though a result bears the symbol too.
// Where the result itself is asked, the symbol is that result's and fills nothing.
TEST(StatedValueFamilies, TheBareSymbolOfAQuantityWhoseChangeIsAskedIsItsStart) {
  const Case cases[] = {
      {"linear_thermal_expansion", "ΔL for an Al bar: L = 3 m, α = 23e-6 /K, cooled by 40 K",
       R"({"L0":"3 m","alpha":"23e-6 1/K","dT":"-40 K"})", 0},
      {"volumetric_thermal_expansion", "ΔV? V = 2 L, α = 17e-6 /K, ΔT = 50 K",
       R"({"V0":"2 L","alpha":"17e-6 1/K","dT":"50 K"})", 0},
      {"linear_thermal_expansion", "L? L = 3 m, α = 23e-6 /K, ΔT 40 K", R"({"alpha":"23e-6 1/K","dT":"40 K"})", 1},
  };
  expect_readings(cases);
}

// A value given to the symbol a procedure writes a result with ("L" of a final length) is
// no value of a formula that lacks the symbol, however its dimensions fit another of the
// formula's quantities: the change in length is never the final length.
TEST(StatedValueFamilies, AResultsSymbolNamesNoOtherQuantityOfAFormula) {
  const AnsweredBy rows[] = {
      {"L = 3.003 m, α = 23e-6 /K, ΔT 40 K: L0?", nullptr},
      {"V = 1.003 L, α = 17e-6 /K, ΔT 50 K: V0?", nullptr},
      {"L0? ΔL = 3 mm, α = 23e-6 /K, ΔT 40 K", "linear_expansion_relation"},
      {"ΔT? L0 = 2 m, ΔL = 1.5 mm, α = 23e-6 /K", "linear_expansion_relation"},
  };
  expect_answered_by(rows);
}

// A bare zero after an input's own symbol is none of it in any unit; a temperature, a time
// or a length needs its scale or its origin, and a number after the zero is no end of it.
TEST(StatedValueFamilies, ABareZeroAfterItsSymbolIsNoneInAnyUnit) {
  const Case cases[] = {
      {"extrinsic_carrier_concentration", "n, p? Nd 1e16 cm^-3, Na 0, ni 1e10 cm^-3",
       R"({"Nd":"1e16 cm^-3","Na":"0 1/m^3","ni":"1e10 cm^-3"})", 0},
      {"extrinsic_carrier_concentration", "n, p? Nd 5e15 /cm3, Na 0, ni 1e10 /cm3",
       R"({"Nd":"5e15 1/cm^3","Na":"0 1/m^3","ni":"1e10 1/cm^3"})", 0},
      {"extrinsic_carrier_concentration", "p? Na 1e17 cm^-3 and Nd 0, ni 1.5e10 cm^-3",
       R"({"Na":"1e17 cm^-3","Nd":"0 1/m^3","ni":"1.5e10 cm^-3"})", 0},
      // Not the input's symbol as written, or more written after the zero.
      {"extrinsic_carrier_concentration", "n, p? Nd 1e16 cm^-3, acceptors 0, ni 1e10 cm^-3",
       R"({"Nd":"1e16 cm^-3","ni":"1e10 cm^-3"})", 1},
      {"extrinsic_carrier_concentration", "n, p? Nd 1e16 cm^-3, Na 0 1e15, ni 1e10 cm^-3",
       R"({"Nd":"1e16 cm^-3","ni":"1e10 cm^-3"})", 2},
      {"extrinsic_carrier_concentration", "n, p? Nd 1e16 cm^-3, Na 0, ni 1e10 cm^-3, T 0",
       R"({"Nd":"1e16 cm^-3","Na":"0 1/m^3","ni":"1e10 cm^-3"})", 1},
      {"kelvin_voigt_creep", "KV strain? sigma0 4 MPa, E 800 MPa, eta 2e11 Pa s, t 0",
       R"({"sigma0":"4 MPa","E":"800 MPa","eta":"2e11 Pa*s"})", 1},
  };
  expect_readings(cases);
}

TEST(StatedValueFamilies, ChangesTakeTheSignOfTheirWords) {
  const Case cases[] = {
      {"thermal_stress", "Thermal stress: E = 200 GPa, alpha = 12e-6 /K, ΔT: cooled 150 K",
       R"({"E":"200 GPa","alpha":"12e-6 1/K","dT":"-150 K"})", 0},
      {"linear_thermal_expansion", "linear expansion: α=12e-6 /K, L0=1 m, temperature decreases 30 K",
       R"({"alpha":"12e-6 1/K","L0":"1 m","dT":"-30 K"})", 0},
      {"linear_thermal_expansion", "α=12e-6 /K, L0=1 m, the temperature drops 30 K",
       R"({"alpha":"12e-6 1/K","L0":"1 m","dT":"-30 K"})", 0},
      {"linear_thermal_expansion", "α=12e-6 /K, L0=1 m, a drop in temperature of 30 °C",
       R"({"alpha":"12e-6 1/K","L0":"1 m","dT":"-30 °C"})", 0},
      {"linear_thermal_expansion", "α=12e-6 /K, L0=1 m, a 30 K fall", R"({"alpha":"12e-6 1/K","L0":"1 m","dT":"-30 K"})",
       0},
      {"linear_thermal_expansion", "Linear thermal expansion: alpha = 17e-6 1/K, L0 = 1 m, quenched from 400 °C to 20 °C",
       R"({"alpha":"17e-6 1/K","L0":"1 m","dT":"-380 K"})", 0},
      {"linear_thermal_expansion", "α=12e-6 /K, L0=1 m, quenched by 380 K",
       R"({"alpha":"12e-6 1/K","L0":"1 m","dT":"-380 K"})", 0},
      {"linear_thermal_expansion", "α=12e-6 /K, L0=1 m, heated 50 K", R"({"alpha":"12e-6 1/K","L0":"1 m","dT":"50 K"})", 0},
      {"linear_thermal_expansion", "α=12e-6 /K, L0=1 m, a rise of 50 K", R"({"alpha":"12e-6 1/K","L0":"1 m","dT":"50 K"})",
       0},
      // A length a thing grows, expands, lengthens or shrinks by is its change, never the
      // length it starts from; what the question asks of it is another capability's.
      {"linear_thermal_expansion", "What length of steel rail (α = 12 × 10^-6 /K) grows by 6 mm when the temperature "
                                   "rises by 25 K?",
       R"({"alpha":"1.2e-05 1/K","dT":"25 K"})", 1},
      {"linear_thermal_expansion", "How long is a brass rod (α = 19e-6 /K) that expands by 0.57 mm when warmed by 30 K?",
       R"({"alpha":"19e-6 1/K","dT":"30 K"})", 1},
      {"volumetric_thermal_expansion", "A block (α = 8e-6 /K) shrinks by 2.4 cm³ when cooled by 100 K. Its volume?",
       R"({"alpha":"8e-6 1/K","dT":"-100 K"})", 1},
      // The end a temperature rises or is heated to is no change.
      {"linear_thermal_expansion", "α=12e-6 /K, L0=1 m, the temperature rises to 130 °F",
       R"({"alpha":"12e-6 1/K","L0":"1 m"})", 1},
      {"linear_thermal_expansion", "A 1 m bar with α = 12e-6 /K is heated to 820 °C. Change in length?",
       R"({"alpha":"12e-6 1/K","L0":"1 m"})", 1},
      // Its two ends stated apart, the start where the thing is, the end its change goes to.
      {"volumetric_thermal_expansion",
       "A gold cube with a volume of 10 cm³ at 20 °C is heated to 820 °C. Its linear coefficient of thermal expansion "
       "is 14.2 × 10^-6 °C^-1. Volume change?",
       R"({"alpha":"1.42e-05 1/K","V0":"10 cm³","dT":"800 K"})", 0},
      {"linear_thermal_expansion", "A 1 m bar at 400 °C is quenched to 20 °C. α = 12e-6 /K. Change in length?",
       R"({"alpha":"12e-6 1/K","L0":"1 m","dT":"-380 K"})", 0},
      // A verb against its ends, or a third temperature: no change is read.
      {"linear_thermal_expansion", "A 1 m bar at 20 °C is cooled to 820 °C. α = 12e-6 /K. Change in length?",
       R"({"alpha":"12e-6 1/K","L0":"1 m"})", 2},
      {"linear_thermal_expansion", "A 1 m bar at 20 °C is heated to 820 °C and then to 900 °C. α = 12e-6 /K.",
       R"({"alpha":"12e-6 1/K","L0":"1 m"})", 3},
  };
  expect_readings(cases);
}

// A change written as the state it starts at and the temperature a verb of change ends
// at is the end less the start; an end or a state alone is never a change.
TEST(StatedValueFamilies, AChangeFromAStatedStartToAnEndIsTheirDifference) {
  const Case cases[] = {
      {"thermal_stress",
       "An aluminium bar is clamped between rigid supports at 80 °C and then cooled to 30 °C. With E = 69 GPa and α = "
       "23.6 × 10^-6 /°C, what stress develops?",
       R"({"E":"69 GPa","alpha":"2.36e-05 1/K","dT":"-50 K"})", 0},
      {"thermal_stress",
       "A brass rod is stress-free at room temperature (20 °C). It is heated to 120 °C with its ends held rigid; E = 97 "
       "GPa, α = 20e-6 /K.",
       R"({"E":"97 GPa","alpha":"20e-6 1/K","dT":"100 K"})", 0},
      {"linear_thermal_expansion", "A 1 m aluminium rod at 25 °C is heated up to 225 °C; α = 23.1e-6 /K. Lengthening?",
       R"({"alpha":"23.1e-6 1/K","L0":"1 m","dT":"200 K"})", 0},
      {"thermal_stress", "A rail fixed at both ends at 50 °F is heated to 140 °F. E = 30e6 psi, α = 6.5e-6 /°F.",
       R"({"E":"30e6 psi","alpha":"6.5e-6 1/°F","dT":"50.0 K"})", 0},
      // An end with no start, a start the verb contradicts, two starts: no change at all.
      {"thermal_stress", "A bar fixed between walls is cooled to 30 °C. E = 110 GPa, α = 17e-6 /K.",
       R"({"E":"110 GPa","alpha":"17e-6 1/K"})", 1},
      {"thermal_stress", "A copper bar clamped at 20 °C is cooled to 30 °C. E = 110 GPa, α = 17e-6 /K.",
       R"({"E":"110 GPa","alpha":"17e-6 1/K"})", 2},
      {"thermal_stress", "A bar fixed at 80 °C or at 60 °C is cooled to 30 °C. E = 110 GPa, α = 17e-6 /K.",
       R"({"E":"110 GPa","alpha":"17e-6 1/K"})", 3},
  };
  expect_readings(cases);
}

// "0.5 in. in diameter": the period of an abbreviated unit goes on to the words that name
// the value; before a capital it still ends the sentence.
TEST(StatedValueFamilies, AnAbbreviatedUnitsPeriodIsNoFullStop) {
  const Case cases[] = {
      {"elastic_deformation_of_a_rod",
       "A cylindrical specimen of steel 0.5 in. in diameter and 10 in. long is pulled with a load of 2000 lbf. E = 30e6 "
       "psi, nu = 0.3. Elongation?",
       R"({"F":"2000 lbf","d0":"0.5 in","l0":"10 in","E":"30e6 psi","nu":0.3})", 0},
      {"elastic_deformation_of_a_rod", "A steel bar 2 ft. long and 1 in. in diameter carries 3000 lbf; E = 30e6 psi, nu = 0.3.",
       R"({"F":"3000 lbf","d0":"1 in","l0":"2 ft","E":"30e6 psi","nu":0.3})", 0},
      {"fick_second_law_concentration",
       "A 1020 steel with 0.20 wt% C is carburized with a surface concentration of 0.90 wt%; D = 1.28e-11 m²/s. "
       "Carbon content 0.020 in. below the surface after 10 h?",
       R"({"C0":0.2,"Cs":0.9,"x":"0.020 in","D":"1.28e-11 m²/s","t":"10 h"})", 0},
      {"elastic_deformation_of_a_rod",
       "A rod of diameter 0.5 in. Its length is 10 in. It is pulled with 2000 lbf; E = 30e6 psi, nu = 0.3.",
       R"({"F":"2000 lbf","d0":"0.5 in","l0":"10 in","E":"30e6 psi","nu":0.3})", 0},
      // The period says inch whatever word goes on: "0.03 in. if" is a depth, never 0.03 alone.
      {"diffusion_time_to_concentration",
       "How many hours does it take to carburize a 0.1 wt% C steel to 0.45 wt% C at a depth of 0.03 in. if the "
       "surface concentration is 1.2 wt% C and D = 2.5e-11 m²/s?",
       R"({"C0":0.1,"Cs":1.2,"Cx":0.45,"x":"0.03 in","D":"2.5e-11 m²/s"})", 0},
  };
  expect_readings(cases);
}

// A power of ten written after a spread scales the value with it, however the spread is
// written ("± 0.5", "+/- 5 %", "plus or minus", in brackets, each side with its own power);
// never the bare digits before the spread. Where the spread would outgrow the value so
// scaled, or stands with a power of its own beside a bare value, which the power is of is
// not written, and nothing of it is placed.
TEST(StatedValueFamilies, APowerOfTenAfterASpreadScalesTheValue) {
  const Case cases[] = {
      {"arrhenius_diffusivity", "D0 = 2.3 ± 2% × 10^-5 m^2/s, Q = 148 kJ/mol, T = 1000 K",
       R"({"D0":"2.3e-05 m^2/s","Q":"148 kJ/mol","T":"1000 K"})", 0},
      {"arrhenius_diffusivity", "D0 = 2.3 +/- 5 % x 10^-5 m^2/s, Q = 148 kJ/mol, T = 1000 K",
       R"({"D0":"2.3e-05 m^2/s","Q":"148 kJ/mol","T":"1000 K"})", 0},
      {"arrhenius_diffusivity", "D0 = 2.3e-5 ± 2% m^2/s, Q = 148 kJ/mol, T = 1000 K",
       R"({"D0":"2.3e-5 m^2/s","Q":"148 kJ/mol","T":"1000 K"})", 0},
      {"arrhenius_diffusivity", "D0 = 2.3 ± 0.1 × 10^-5 m^2/s, Q = 148 kJ/mol, T = 1000 K",
       R"({"D0":"2.3e-05 m^2/s","Q":"148 kJ/mol","T":"1000 K"})", 0},
      {"isotropic_elastic_constants", "E = 10.5 ± 0.5 × 10^6 psi, nu = 0.3", R"({"E":"10500000 psi","nu":0.3})", 0},
      {"isotropic_elastic_constants", "E = (10.5 ± 0.5) × 10^6 psi, nu = 0.3", R"({"E":"10500000 psi","nu":0.3})", 0},
      {"isotropic_elastic_constants", "E = 10.5×10^6 ± 0.5×10^6 psi, nu = 0.3", R"({"E":"10500000 psi","nu":0.3})", 0},
      {"isotropic_elastic_constants", "E = 10.5 plus or minus 0.5 x 10^6 psi, nu = 0.3",
       R"({"E":"10500000 psi","nu":0.3})", 0},
      {"isotropic_elastic_constants", "E = 10.5 ± 0.5 * 10**6 psi, nu = 0.3", R"({"E":"10500000 psi","nu":0.3})", 0},
      {"isotropic_elastic_constants", "E = 10.5 ± 0.5 × 10⁶ psi, nu = 0.3", R"({"E":"10500000 psi","nu":0.3})", 0},
      {"degree_of_polymerization", "Mn = 1.2 ± 0.1 × 10^5 g/mol, formula = C8H8",
       R"({"Mn":"120000 g/mol","formula":"C8H8"})", 0},
      {"critical_crack_length", "K_IC = 7.4 ± 0.2 × 10^-1 MPa·m^0.5, sigma = 10 MPa, Y = 1",
       R"({"K_IC":"0.74 MPa*m^0.5","sigma":"10 MPa","Y":1.0})", 0},
      {"fracture_critical_stress", "K_IC = 40 MPa·m^0.5, a = 2 ± 0.1 × 10^-3 m, Y = 1",
       R"({"K_IC":"40 MPa*m^0.5","a":"0.002 m","Y":1.0})", 0},
      // Which the power is of is not written.
      {"isotropic_elastic_constants", "E = 0.0023 ± 1 × 10^-4 GPa, nu = 0.3", R"({"nu":0.3})", 1},
      {"isotropic_elastic_constants", "E = 200 ± 1e-5 GPa, nu = 0.3", R"({"nu":0.3})", 1},
      {"isotropic_elastic_constants", "E = 30 ± 1 x 10-6 psi, nu = 0.3", R"({"nu":0.3})", 1},
      {"fracture_critical_stress", "K_IC = 40 MPa·m^0.5, a = 2 ± 0.1 x 10-3 m, Y = 1",
       R"({"K_IC":"40 MPa*m^0.5","Y":1.0})", 1},
  };
  expect_readings(cases);
}

// "25 ± 1 %" before a noun may be 25 % or 25 with a spread of 1 % of it: a strain of 0.25
// or of 25. Neither is placed; a spread that ends the value's phrase, one no smaller than
// the value, and one before a unit or a share of the value's own are shares of the value.
TEST(StatedValueFamilies, APercentSpreadBeforeANounLeavesABareValueUnplaced) {
  const Case cases[] = {
      {"true_stress_and_strain", "engineering stress 480 ± 6 MPa at 25 ± 1 % engineering strain",
       R"({"stress":"480 MPa"})", 1},
      {"true_stress_and_strain", "engineering stress 480 MPa at 25 +/- 1 percent strain", R"({"stress":"480 MPa"})", 1},
      {"true_stress_and_strain", "engineering stress 480 MPa at 25 % ± 1 % engineering strain",
       R"({"stress":"480 MPa","strain":0.25})", 0},
      {"true_stress_and_strain", "engineering stress 480 MPa at 0.25 ± 5 % engineering strain",
       R"({"stress":"480 MPa","strain":0.25})", 0},
      {"true_stress_and_strain", "engineering stress 480 MPa ± 2 % at a strain of 0.25",
       R"({"stress":"480 MPa","strain":0.25})", 0},
      {"weibull_design_stress", "P_failure = 0.001, sigma0 = 400 MPa, m = 10 ± 2%",
       R"({"P_failure":0.001,"sigma0":"400 MPa","m":10.0})", 0},
      {"eutectic_microconstituents", "C0 = 30 ± 2 % wt% Sn, C_alpha = 18.3 wt%, C_E = 61.9 wt%, C_beta = 97.8 wt%",
       R"({"C0":30.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})", 0},
  };
  expect_readings(cases);
}

TEST(StatedValueFamilies, AValueNamedAsAnotherQuantityFillsNoInputOfItsKind) {
  const Case cases[] = {
      {"cubic_reflection_angle", "planes (111) with an interplanar spacing of 0.127 nm, λ = 0.154 nm",
       R"({"lam":"0.154 nm","h":1,"k":1,"l":1})", 1},
      {"cubic_reflection_angle", "planes (111) with a lattice parameter of 0.36 nm, λ = 0.154 nm",
       R"({"lam":"0.154 nm","h":1,"k":1,"l":1,"a":"0.36 nm"})", 0},
      {"bragg_angle", "Bragg angle for planes with an interplanar spacing of 0.127 nm with λ = 0.154 nm",
       R"({"lam":"0.154 nm","d":"0.127 nm"})", 0},
      // A length said to lie between planes is their spacing: never a wavelength or a cell
      // edge, even beside the words of the radiation.
      {"cubic_reflection_angle", "Cu Kα X-rays strike planes spaced 0.1431 nm apart. At what angle is the reflection?",
       R"({})", 1},
      {"cubic_reflection_angle", "X-rays fall on (111) planes 0.181 nm apart", R"({"h":1,"k":1,"l":1})", 1},
      {"cubic_reflection_angle", "(200) planes separated by 0.18 nm, X-ray wavelength 0.154 nm",
       R"({"lam":"0.154 nm","h":2,"k":0,"l":0})", 1},
      {"bragg_angle", "X-rays strike planes spaced 0.1431 nm apart", R"({"d":"0.1431 nm"})", 0},
      {"bragg_angle", "X-rays of wavelength 0.0711 nm fall on planes 0.181 nm apart",
       R"({"lam":"0.0711 nm","d":"0.181 nm"})", 0},
      {"bragg_angle", "lattice planes separated by 0.2 nm reflect X-rays of 0.154 nm",
       R"({"d":"0.2 nm","lam":"0.154 nm"})", 0},
      {"bragg_wavelength", "planes spaced by 0.2 nm reflect at θ = 20°", R"({"d":"0.2 nm","theta":20.0})", 0},
      // A plane's spacing written by its symbol and indices: a spacing, never a cell edge.
      {"cubic_reflection_angle", "d(111) = 0.208 nm, lambda = 0.154 nm: Bragg angle?",
       R"({"lam":"0.154 nm","h":1,"k":1,"l":1})", 1},
      {"cubic_reflection_angle", "d for (200) is 0.18 nm, wavelength 0.1542 nm", R"({"lam":"0.1542 nm","h":2,"k":0,"l":0})", 1},
      {"d_spacing_cubic", "d110 = 0.2 nm, what is a?", R"({})", 1},
      {"cubic_lattice_parameter", "d(110) = 0.2027 nm in BCC iron; lattice parameter?", R"({"structure":"BCC"})", 2},
      // Bragg's law takes the spacing itself: the plane names which planes it is of.
      {"bragg_angle", "d(111) = 0.208 nm, lambda = 0.154 nm: Bragg angle?", R"({"d":"0.208 nm","lam":"0.154 nm"})", 0},
      // Words saying what the plane is of may stand between it and its value.
      {"d_spacing_cubic", "The interplanar spacing d(110) of BCC iron is 0.2027 nm. What is a?", R"({"h":1,"k":1,"l":0})", 1},
      {"cubic_reflection_angle", "d(111) for pure copper = 0.208 nm, λ = 0.154 nm: 2θ?",
       R"({"lam":"0.154 nm","h":1,"k":1,"l":1})", 1},
  };
  expect_readings(cases);
}

// A value the question says its result reaches ("cooled until its thermal stress reaches
// 200 MPa") is that result's, never an input of another quantity with its dimensions (the
// modulus); the input's own words still place a value of its kind beside it.
TEST(StatedValueFamilies, AValueOfTheResultFillsNoInputOfAnotherQuantity) {
  const Case cases[] = {
      {"thermal_stress",
       "A nickel rod held between rigid walls at 20 °C is cooled until its thermal stress reaches 200 MPa. "
       "alpha = 13.3e-6 /°C. What temperature drop is that?",
       R"({"alpha":"13.3e-6 1/K"})", 2},
      {"thermal_stress", "How far can a clamped steel bar cool before the stress in it hits 250 MPa? α = 12e-6 K^-1",
       R"({"alpha":"12e-6 K^-1"})", 1},
      {"thermal_stress",
       "To what temperature may a fixed nickel rod at 20 °C be cooled before its thermal stress reaches 200 MPa? "
       "alpha = 13.3e-6 /°C, E = 207 GPa",
       R"({"alpha":"13.3e-6 1/K","E":"207 GPa"})", 2},
      // A modulus written beside no word of the result still fills the modulus.
      {"thermal_stress", "a clamped bar of 200 GPa steel, alpha 12e-6 /K, heated by 40 K: thermal stress?",
       R"({"alpha":"12e-6 1/K","dT":"40 K","E":"200 GPa"})", 0},
  };
  expect_readings(cases);
}

// A value goes only where its name or its unit says: one named by a symbol no input has
// goes nowhere, however alone its unit is; an inch is one where "in" can be no preposition,
// and "1 in 0.144 nm" (an inch, or one in so many nanometres?) neither; a value a result of
// the input's kind names ("the diffusion coefficient ... be 1e-11 m^2/s") is no value of the
// input ("D0") where the question asks another thing.
TEST(StatedValueFamilies, AValueGoesOnlyWhereItsNameOrUnitSays) {
  const Case cases[] = {
      {"hcp_cell_density", "HCP magnesium with a and c of 1.26e-08 in and 0.5211 nm, A = 24.305 g/mol",
       R"({"a":"1.26e-08 in","c":"0.5211 nm","A":"24.305 g/mol"})", 0},
      {"hcp_cell_density", "HCP magnesium with a and c of 0.3209 nm and 0.5211 nm, A = 24.305 g/mol",
       R"({"a":"0.3209 nm","c":"0.5211 nm","A":"24.305 g/mol"})", 0},
      {"theoretical_density", "FCC copper with a and A of 0.361 nm and 63.5 g/mol",
       R"({"structure":"FCC","A":"63.5 g/mol"})", 1},
      {"theoretical_density", "FCC copper with R and A of 0.128 nm and 63.5 g/mol",
       R"({"structure":"FCC","R":"0.128 nm","A":"63.5 g/mol"})", 0},
      {"theoretical_density", "the density of FCC copper with R = 1 in 0.144 nm, A = 63.5 g/mol",
       R"({"structure":"FCC","A":"63.5 g/mol"})", 1},
      {"theoretical_density", "the density of FCC copper with R = 0.144 nm, A = 63.5 g/mol",
       R"({"structure":"FCC","R":"0.144 nm","A":"63.5 g/mol"})", 0},
      {"arrhenius_diffusivity", "At what temperature will the diffusion coefficient of carbon in alpha iron be 1e-11 m^2/s?",
       R"({})", 1},
      {"arrhenius_diffusivity",
       "At what temperature does the diffusivity of carbon in BCC iron reach 1e-11 m^2/s, with Q = 87.4 kJ/mol?",
       R"({"Q":"87.4 kJ/mol"})", 1},
      {"arrhenius_diffusivity", "Calculate the diffusion coefficient at 900 K for a species with 2e-5 m^2/s and 150 kJ/mol",
       R"({"D0":"2e-5 m^2/s","Q":"150 kJ/mol","T":"900 K"})", 0},
      {"burgers_vector", "Burgers vector, BCC, a 0.3147 nm", R"({"structure":"BCC","a":"0.3147 nm"})", 0},
  };
  expect_readings(cases);
  // The temperature asked with the diffusion coefficient stated goes to the Arrhenius
  // formula, with the stated value as D; never D0.
  const json::Value reply = ask::ask_question(
      ms::builtin_model(),
      "At what temperature will the diffusion coefficient of carbon in iron be 1e-11 m^2/s, with D0 = 2.3e-5 m^2/s "
      "and Qd = 148 kJ/mol?");
  const json::Value* inputs = reply.find("inputs");
  ASSERT_TRUE(inputs && inputs->find("D0")) << json::write_compact(reply);
  EXPECT_EQ(json::write_compact(*inputs->find("D0")), "\"2.3e-5 m^2/s\"");
}

// Of two values of one quantity ("designed for 200 MPa, in service it sees 150 MPa") the
// input takes neither, whichever is named by its noun and whichever by a verb made of it;
// one alone is placed. A place between two others ("0.3 of the way from the α boundary to
// the β boundary", "30 % along the tie line") is no value of a composition.
TEST(StatedValueFamilies, TwoValuesOfOneQuantityAndAPlaceBetweenTwoFillNothing) {
  const Case cases[] = {
      {"critical_crack_length",
       "A plate with K_IC = 50 MPa m^0.5 is designed for 200 MPa, in service it sees 150 MPa. Critical crack length?",
       R"({"K_IC":"50 MPa*m^0.5"})", 2},
      {"critical_crack_length",
       "A plate with K_IC = 50 MPa m^0.5 sees 150 MPa in service; its design stress was 200 MPa. Critical crack length?",
       R"({"K_IC":"50 MPa*m^0.5"})", 2},
      {"critical_crack_length", "A plate with K_IC = 50 MPa m^0.5 is designed for 200 MPa. Critical crack length?",
       R"({"K_IC":"50 MPa*m^0.5","sigma":"200 MPa"})", 0},
      {"critical_crack_length", "A plate with K_IC = 50 MPa m^0.5 sees 150 MPa in service. Critical crack length?",
       R"({"K_IC":"50 MPa*m^0.5","sigma":"150 MPa"})", 0},
      {"lever_rule", "An alloy lies 0.3 of the way from the alpha phase boundary to the beta boundary. Fraction of beta?",
       R"({})", 1},
      {"lever_rule", "The alloy sits 30 % along the tie line from C1 = 20 wt% to C2 = 80 wt%. Fraction of phase 2?",
       R"({"C1":20.0,"C2":80.0})", 1},
      {"lever_rule", "C0 = 0.3 of the distance between C1 = 20 wt% and C2 = 80 wt%. Fraction of phase 2?",
       R"({"C1":20.0,"C2":80.0})", 1},
      {"lever_rule", "An alloy of 35 wt% lies between C1 = 20 wt% and C2 = 80 wt% on the tie line. Fraction of phase 2?",
       R"({"C0":35.0,"C1":20.0,"C2":80.0})", 0},
  };
  expect_readings(cases);
}

// A value after a comparison ("larger than copper's 0.361 nm", "than those of iron (R = 0.124
// nm)") is the other thing's: it fills nothing. A bound written with its own number right
// after "than" is untouched here.
TEST(StatedValueFamilies, AValueComparedWithIsTheOtherThingsAndFillsNothing) {
  const Case cases[] = {
      {"linear_density",
       "Along [111] of a BCC metal whose lattice parameter is a little smaller than copper's 0.361 nm, what is the "
       "linear density?",
       R"({"structure":"BCC","u":1,"v":1,"w":1})", 1},
      {"cubic_lattice_parameter", "A BCC metal has atoms slightly larger than those of iron (R = 0.124 nm). Lattice parameter?",
       R"({"structure":"BCC"})", 1},
      {"d_spacing_cubic", "A cubic crystal's lattice parameter is about 5 % larger than silicon's 0.5431 nm. Find d(111).",
       R"({"h":1,"k":1,"l":1})", 2},  // the 5 % is a share of nothing stated
      {"cubic_lattice_parameter", "BCC metal, R = 0.130 nm, larger than iron's. Lattice parameter?",
       R"({"structure":"BCC","R":"0.130 nm"})", 0},
  };
  expect_readings(cases);
}

// A 2θ that opens a range or a choice of angles is no one angle: θ is never half of its first.
TEST(StatedValueFamilies, ARangeOfTwoThetaIsNoAngle) {
  const Case cases[] = {
      {"bragg_spacing", "The peak lies somewhere between 2θ = 40° and 45° for λ = 0.1542 nm. What is d?",
       R"({"lam":"0.1542 nm"})", 1},
      {"bragg_spacing", "Peaks at 2θ = 38.2° and 44.4°, λ = 0.1542 nm: d?", R"({"lam":"0.1542 nm"})", 1},
      {"bragg_spacing", "A peak at 2θ = 45.0° and λ = 0.1542 nm: d?", R"({"lam":"0.1542 nm","theta":22.5})", 0},
      // "a 2θ angle of", "a 2θ value of": the noun names the same angle, halved as ever,
      // and a range written so is still no angle.
      {"bragg_spacing", "A peak at a 2θ angle of 45.0° with λ = 0.1542 nm: d?", R"({"lam":"0.1542 nm","theta":22.5})", 0},
      {"bragg_spacing", "λ = 0.1542 nm, a 2θ value of 65°: interplanar spacing?", R"({"lam":"0.1542 nm","theta":32.5})", 0},
      {"bragg_spacing", "Peaks at a 2θ angle of 38.2° and 44.4°, λ = 0.1542 nm: d?", R"({"lam":"0.1542 nm"})", 1},
  };
  expect_readings(cases);
}

// The word right before a value names it even where the words further before ask for a
// result; not where that word is a result's too, or no input's own.
TEST(StatedValueFamilies, AWordRightBeforeAValueNamesIt) {
  const Case cases[] = {
      {"bragg_angle", "With Cu Kα radiation, at what Bragg angle do planes of spacing 0.2 nm diffract in the first order?",
       R"({"d":"0.2 nm","n":1})", 0},
      {"bragg_angle", "at what Bragg angle do planes of spacing 0.2 nm diffract with λ = 0.154 nm?",
       R"({"d":"0.2 nm","lam":"0.154 nm"})", 0},
      {"bragg_angle", "what Bragg angle for x-rays of wavelength 0.154 nm on planes 0.2 nm apart?",
       R"({"d":"0.2 nm","lam":"0.154 nm"})", 0},
      // A result's word: what the spacing of these planes would be, never the lattice parameter.
      {"cubic_reflection_angle", "at what angle do (111) planes of spacing 0.127 nm reflect, λ = 0.154 nm?",
       R"({"lam":"0.154 nm","h":1,"k":1,"l":1})", 1},
      // The input's own word right before the value names it past a result asked further
      // back, and a result of another kind that shares the word ("electron density") too.
      {"fermi_energy_free_electron", "Fermi energy of copper: density 8.96 g/cm3, molar mass 63.55 g/mol, valence 1",
       R"({"rho":"8.96 g/cm^3","A":"63.55 g/mol","valence":1.0})", 0},
      {"fermi_energy_free_electron",
       "Estimate the Fermi energy of sodium: its density is 0.971 g/cm³, its atomic weight 22.99 g/mol, valence 1.",
       R"({"rho":"0.971 g/cm³","A":"22.99 g/mol","valence":1.0})", 0},
      // A count of C–C bonds counts the bonds.
      {"polymer_chain_dimensions", "rms end-to-end distance of a chain of 5000 C–C bonds, bond length 0.154 nm",
       R"({"n":5000,"l":"0.154 nm"})", 0},
      // Labels written as lists write them, each an input's textbook name, where the words
      // of two inputs of one kind overlap ("fibre", "strength").
      {"critical_fiber_length", "critical fibre length? fibre strength 3450 MPa, diameter 0.01 mm, bond strength 15 MPa",
       R"({"sigma_f":"3450 MPa","d":"0.01 mm","tau_c":"15 MPa"})", 0},
      {"critical_fiber_length", "bond strength 15 MPa, fibre strength 3.5 GPa, diameter 10 µm: critical length?",
       R"({"sigma_f":"3.5 GPa","d":"10 µm","tau_c":"15 MPa"})", 0},
      {"critical_fiber_length",
       "The carbon fibres have a tensile strength of 3.5 GPa and a diameter of 8 µm; bond strength 40 MPa. Critical "
       "fibre length?",
       R"({"sigma_f":"3.5 GPa","d":"8 µm","tau_c":"40 MPa"})", 0},
  };
  expect_readings(cases);
}

// Shares written as textbooks write them: a mole percent beside its unit, a chance counted
// as a ratio, a share of the things counted, and none of a quantity without a unit.
TEST(StatedValueFamilies, SharesOfCopolymersAndChancesOfFailure) {
  const Case cases[] = {
      {"copolymer_degree_of_polymerization",
       "A copolymer of acrylonitrile and butadiene contains 30 mol% acrylonitrile; repeat units C3H3N and C4H6, "
       "Mn = 120,000 g/mol.",
       R"({"formula1":"C3H3N","formula2":"C4H6","f1":0.3,"Mn":"120000 g/mol"})", 0},
      {"copolymer_degree_of_polymerization", "copolymer DP, C3H3N and C4H6 with 30 mol% C4H6, Mn = 120000 g/mol",
       R"({"formula1":"C4H6","formula2":"C3H3N","f1":0.3,"Mn":"120000 g/mol"})", 0},
      {"degree_of_polymerization", "DP? C2H3Cl, Mn=75000 g/mol", R"({"formula":"C2H3Cl","Mn":"75000 g/mol"})", 0},
      {"weibull_design_stress", "m = 10, σ0 = 400 MPa; no more than 0.1 % of the parts may fail. Design stress?",
       R"({"P_failure":0.001,"sigma0":"400 MPa","m":10.0})", 0},
      {"weibull_design_stress", "m = 8, σ0 = 45 ksi, and 1 failure in 1000 parts is accepted. Design stress?",
       R"({"P_failure":0.001,"sigma0":"45 ksi","m":8.0})", 0},
      // A ratio whose sides are no plain counts is left unread, neither side a value.
      {"weibull_design_stress", "m = 8, σ0 = 45 ksi, and √1 failure in √1000 parts is accepted. Design stress?",
       R"({"sigma0":"45 ksi","m":8.0})", 1},
      {"extrinsic_carrier_concentration", "n and p? Nd = 1e16 cm^-3, Na = 0, ni = 1.5e10 cm^-3",
       R"({"Nd":"1e16 cm^-3","Na":"0 cm^-3","ni":"1.5e10 cm^-3"})", 0},
      {"extrinsic_carrier_concentration", "n and p for Nd = 1e15 cm^-3 (Na = 0) with ni = 1.5e10 cm^-3",
       R"({"Nd":"1e15 cm^-3","Na":"0 1/m^3","ni":"1.5e10 cm^-3"})", 0},
      // Chances of failing written in words or as a power of ten, and chances of surviving:
      // the failure probability is one less the survival chance, never the chance itself.
      {"weibull_design_stress", "Weibull m = 10, sigma0 = 400 MPa; design stress for one failure in a million?",
       R"({"P_failure":1e-6,"sigma0":"400 MPa","m":10.0})", 0},
      {"weibull_design_stress", "If only 1 in 10^6 components may fail, what stress can be applied? m = 15, σ0 = 600 MPa",
       R"({"P_failure":1e-6,"sigma0":"600 MPa","m":15.0})", 0},
      {"weibull_design_stress", "σ for 95% survival? m=5, σ0=250 MPa", R"({"P_failure":0.05,"sigma0":"250 MPa","m":5.0})", 0},
      {"weibull_design_stress", "stress for a survival probability of 99.9 %, m = 10, σ0 = 500 MPa?",
       R"({"P_failure":0.001,"sigma0":"500 MPa","m":10.0})", 0},
      {"weibull_design_stress", "Weibull: 90% of specimens must survive; m = 6, sigma0 = 180 MPa; maximum stress?",
       R"({"P_failure":0.1,"sigma0":"180 MPa","m":6.0})", 0},
      {"weibull_design_stress", "allowable σ, Pf 1e-3, m 8, σ0 400 MPa", R"({"P_failure":0.001,"sigma0":"400 MPa","m":8.0})", 0},
      {"weibull_failure_probability", "survival probability at 200 MPa, m = 5, σ0 = 250 MPa",
       R"({"sigma":"200 MPa","sigma0":"250 MPa","m":5.0})", 0},
      // A crack's whole length written as 2a.
      {"griffith_critical_stress", "σc? E 70 GPa, γs 0.35 J/m^2, 2a = 6 µm",
       R"({"E":"70 GPa","gamma_s":"0.35 J/m^2","a":"3 µm"})", 0},
  };
  expect_readings(cases);
}

// "direction 1", "plane 2": a number that labels one of the two things the inputs tell
// apart, written as their meanings write it, is no value; any other number after a noun is.
TEST(StatedValueFamilies, ANumberLabellingOneOfTwoThingsIsNoValue) {
  const Case cases[] = {
      {"angle_between_directions_cubic",
       "In a cubic crystal, direction 2 has u2 = 2, v2 = 1, w2 = 0 and direction 1 has u1 = 0, v1 = 1, w1 = 1: angle?",
       R"({"u1":0.0,"v1":1.0,"w1":1.0,"u2":2.0,"v2":1.0,"w2":0.0})", 0},
      {"angle_between_planes",
       "plane 2 is h2=0 k2=0 l2=1 and plane 1 is h1=1 k1=0 l1=1; a=b=0.32 nm, c=0.52 nm, alpha=beta=90, gamma=120. Angle?",
       R"({"a":"0.32 nm","b":"0.32 nm","c":"0.52 nm","alpha":90.0,"beta":90.0,"gamma":120.0,"h1":1.0,"k1":0.0,"l1":1.0,"h2":0.0,"k2":0.0,"l2":1.0})",
       0},
      // A label the inputs do not write, or a number with a unit, stays a value.
      {"angle_between_directions_cubic", "direction 3 has u1 = 0, v1 = 1, w1 = 1 and u2 = 2, v2 = 1, w2 = 0: angle?",
       R"({"u1":0.0,"v1":1.0,"w1":1.0,"u2":2.0,"v2":1.0,"w2":0.0})", 1},
      {"angle_between_directions_cubic", "sample 1 has u1 = 0, v1 = 1, w1 = 1 and u2 = 2, v2 = 1, w2 = 0: angle?",
       R"({"u1":0.0,"v1":1.0,"w1":1.0,"u2":2.0,"v2":1.0,"w2":0.0})", 1},
      // The entry of a lab sheet, a mark right after its number: no value.
      {"true_stress_and_strain", "Lab sheet, point 7: eng. stress 290 MPa, eng. strain 9 %.",
       R"({"stress":"290 MPa","strain":0.09})", 0},
      {"true_stress_and_strain", "specimen 3, engineering stress 300 MPa at an engineering strain of 0.1",
       R"({"stress":"300 MPa","strain":0.1})", 0},
      {"elastic_deformation_of_a_rod", "A specimen 10 mm in diameter and 250 mm long, E = 200 GPa, nu = 0.3, F = 20 kN",
       R"({"F":"20 kN","d0":"10 mm","l0":"250 mm","E":"200 GPa","nu":0.3})", 0},
  };
  expect_readings(cases);
}

// Intercepts listed after the word in the axes' order, named by the axis letter alone, or
// stated as a plane parallel to an axis.
TEST(StatedValueFamilies, InterceptsListedNamedByLetterOrParallel) {
  const Case cases[] = {
      {"miller_indices_from_intercepts", "miller indices intercepts -1, 1/2, inf",
       R"({"x":"-1","y":"1/2","z":"inf"})", 0},
      {"miller_indices_from_intercepts", "Miller indices of a plane with intercepts 1, 1/2 and inf",
       R"({"x":"1","y":"1/2","z":"inf"})", 0},
      {"miller_indices_from_intercepts", "Which plane (h k l) has intercepts 1/2 on a, -1 on b and 1 on c?",
       R"({"x":"1/2","y":"-1","z":"1"})", 0},
      {"miller_indices_from_intercepts",
       "A plane cuts the c axis at 2, is parallel to b (intercept inf), and cuts a at 1/2. Its Miller indices?",
       R"({"x":"1/2","y":"inf","z":"2"})", 0},
      {"miller_indices_from_intercepts", "A plane cuts the x axis at 1/2 and the y axis at 1, and runs parallel to the z axis.",
       R"({"x":"1/2","y":"1","z":"inf"})", 0},
      // Four values, a list that goes on to name one axis, or a parallel axis stated with a
      // value of its own: no list, and the axis named twice is not filled.
      {"miller_indices_from_intercepts", "Miller indices of a plane with intercepts 1, 1/2, inf and 2", "{}", 3},
      {"miller_indices_from_intercepts", "Miller indices: intercepts 1, 2, 3 on the x axis", R"({"x":"3"})", 2},
      {"miller_indices_from_intercepts", "a plane parallel to the z axis with intercepts x = 1, y = 2, z = 3",
       R"({"x":"1","y":"2"})", 2},
      // "a" as an article is no axis, nor is a letter of a list of axes one axis.
      {"miller_indices_from_intercepts", "Miller indices: 1/2 on a plane, 1 on b", R"({"y":"1"})", 1},
      {"miller_indices_from_intercepts", "Miller indices: intercepts 1/2, 1 and 2 on a, b and c", "{}", 1},
  };
  expect_readings(cases);
}

// A value stated again, in another unit or place, is the value an input holds; another
// value, or one an empty input could take, is not.
TEST(StatedValueFamilies, AValueStatedAgainIsOneValue) {
  const Case cases[] = {
      {"isotropic_elastic_constants", "E = 200 GPa (200,000 MPa) and ν = 0.3: shear modulus?",
       R"({"E":"200 GPa","nu":0.3})", 0},
      {"isotropic_elastic_constants", "E = 200 GPa and ν = 0.3 (E is 2e11 Pa): shear modulus?",
       R"({"E":"200 GPa","nu":0.3})", 0},
      {"isotropic_elastic_constants", "E = 200 GPa (210 GPa) and ν = 0.3: shear modulus?", R"({"E":"200 GPa","nu":0.3})",
       1},
      {"linear_thermal_expansion", "alpha = 17e-6 1/K, L0 = 1 m (1 m), heated by 100 K", 
       R"({"alpha":"17e-6 1/K","L0":"1 m","dT":"100 K"})", 0},
      // An input of the kind still empty may be meant: the value is its, or unplaced.
      {"elastic_deformation_of_a_rod", "F = 10 kN, d0 = 10 mm, E = 200 GPa, nu = 0.3; the bar is 10 mm",
       R"({"F":"10 kN","d0":"10 mm","E":"200 GPa","nu":0.3,"l0":"10 mm"})", 0},
  };
  expect_readings(cases);
}

TEST(StatedValueFamilies, ConditionsNoInputTakesAreReportedAndHoldNothingUp) {
  const Case cases[] = {
      {"lever_rule", "Lever rule at 1250 °C: C0 = 35 wt% Ni, C1 = 31.5 wt% Ni, C2 = 42.5 wt% Ni; fraction of liquid?",
       R"({"C0":35.0,"C1":31.5,"C2":42.5})", 0},
      {"iron_carbon_microconstituents", "Fe-C alloy with 0.45 wt% C cooled slowly to 726 °C: fraction of pearlite?",
       R"({"C0":0.45})", 0},
      {"polymer_crystallinity",
       "Polymer crystallinity: density 0.925 g/cm3 measured at 25 °C, crystalline 1.000 g/cm3, amorphous 0.870 g/cm3",
       R"({"rho_s":"0.925 g/cm^3","rho_c":"1.000 g/cm^3","rho_a":"0.870 g/cm^3"})", 0},
      // A value of a kind some input takes, left over, still holds the reading up; so does a
      // value of no input's kind that is no condition.
      {"vacancy_concentration", "vacancies at 800 °C and at 900 °C, rho = 8.96 g/cm3, A = 63.5 g/mol, Qv = 0.9 eV",
       R"({"rho":"8.96 g/cm^3","A":"63.5 g/mol","Qv":"0.9 eV"})", 2},
      {"lever_rule", "Lever rule for a 2 mm sample: C0 = 35 wt% Ni, C1 = 31.5 wt% Ni, C2 = 42.5 wt% Ni",
       R"({"C0":35.0,"C1":31.5,"C2":42.5})", 1},
      {"lever_rule", "Lever rule: C0 = 35 wt% Ni, C1 = 31.5 wt% Ni, C2 = 42.5 wt% Ni, 1250 °C",
       R"({"C0":35.0,"C1":31.5,"C2":42.5})", 1},
      // The conditions a phase-diagram question places its alloy at, however worded.
      {"iron_carbon_microconstituents", "A 1.15 wt% C steel is cooled slowly from 1000 °C. Fraction of proeutectoid cementite?",
       R"({"C0":1.15})", 0},
      {"iron_carbon_microconstituents", "A 0.35 wt% C steel held just below 726 °C: fraction of pearlite?", R"({"C0":0.35})",
       0},
      {"eutectic_microconstituents",
       "Pb–30 wt% Sn just below the eutectic temperature of 183 °C: Cα = 18.3 wt% Sn, CE = 61.9 wt% Sn, Cβ = 97.8 wt% Sn. "
       "Primary α?",
       R"({"C0":30.0,"C_alpha":18.3,"C_E":61.9,"C_beta":97.8})", 0},
      {"critical_fiber_length",
       "Fibres of diameter 7 µm and strength 4.5 GPa, fibre–matrix bond strength 80 MPa at room temperature (20 °C): "
       "critical fibre length?",
       R"({"d":"7 µm","sigma_f":"4.5 GPa","tau_c":"80 MPa"})", 0},
  };
  expect_readings(cases);
  const eng::Model& model = ms::builtin_model();
  const json::Value reply = ask::ask_question(
      model, "Polymer crystallinity: density 0.925 g/cm3 measured at 25 °C, crystalline 1.000 g/cm3, amorphous 0.870 g/cm3");
  EXPECT_EQ(field(reply, "outcome"), "SOLVED");
  EXPECT_EQ(field(reply, "message"),
            "Percent crystallinity of a polymer from densities. 25 °C: not needed by this capability.");
}

// The rewrites of a question into the families' forms, each stating the same values: "@"
// for "at", one unit after the last of two assignments that write the same unit, a
// change's verb right before its value ("cooled 150 K" for "cooled by 150 K"), and a value
// written as a share of twice it ("F = half of the 80 kN"). Nothing where the form does
// not occur in the question.
std::optional<std::string> at_sign(const std::string& q) {
  for (size_t at = q.find(" at "); at != std::string::npos; at = q.find(" at ", at + 1))
    if (at + 4 < q.size() && std::isdigit(static_cast<unsigned char>(q[at + 4])))
      return q.substr(0, at) + " @ " + q.substr(at + 4);
  return std::nullopt;
}

// The end of the number that starts at `i`, or `i` where none does.
size_t number_end(const std::string& q, size_t i) {
  size_t k = i;
  if (k < q.size() && q[k] == '-') ++k;
  const size_t digits = k;
  while (k < q.size() && (std::isdigit(static_cast<unsigned char>(q[k])) || q[k] == '.')) ++k;
  if (k == digits) return i;
  if (k < q.size() && (q[k] == 'e' || q[k] == 'E')) {
    size_t e = k + 1;
    if (e < q.size() && (q[e] == '-' || q[e] == '+')) ++e;
    const size_t exp_digits = e;
    while (e < q.size() && std::isdigit(static_cast<unsigned char>(q[e]))) ++e;
    if (e > exp_digits) k = e;
  }
  return k;
}

// An assignment "S = N U" at `eq` (the position of "="): the number's span and the unit's.
struct WrittenAssignment {
  size_t number = 0, number_end = 0, unit = 0, unit_end = 0;
};

std::optional<WrittenAssignment> assignment_at(const std::string& q, size_t eq) {
  WrittenAssignment a;
  a.number = eq + 1;
  while (a.number < q.size() && q[a.number] == ' ') ++a.number;
  a.number_end = number_end(q, a.number);
  if (a.number_end == a.number || a.number_end >= q.size() || q[a.number_end] != ' ') return std::nullopt;
  a.unit = a.number_end + 1;
  a.unit_end = a.unit;
  while (a.unit_end < q.size() && q[a.unit_end] != ' ' && q[a.unit_end] != ',' && q[a.unit_end] != ';' &&
         q[a.unit_end] != '?' && !(q[a.unit_end] == '.' && (a.unit_end + 1 == q.size() || q[a.unit_end + 1] == ' ')))
    ++a.unit_end;
  if (a.unit_end == a.unit || !std::isalpha(static_cast<unsigned char>(q[a.unit])) || !eng::parse_unit(q.substr(a.unit, a.unit_end - a.unit)).ok())
    return std::nullopt;
  return a;
}

std::optional<std::string> shared_unit(const std::string& q) {
  for (size_t eq = q.find('='); eq != std::string::npos; eq = q.find('=', eq + 1)) {
    const std::optional<WrittenAssignment> first = assignment_at(q, eq);
    if (!first) continue;
    // ", S = N U" right after it, in the same unit.
    size_t k = first->unit_end;
    if (k < q.size() && q[k] == ',') ++k;
    if (k >= q.size() || q[k] != ' ') continue;
    const size_t next_eq = q.find('=', k);
    if (next_eq == std::string::npos || next_eq - k > 8) continue;
    std::string symbol = q.substr(k + 1, next_eq - k - 1);
    while (!symbol.empty() && symbol.back() == ' ') symbol.pop_back();
    if (symbol.empty() || symbol.find_first_of(" ,.;:()") != std::string::npos) continue;
    const std::optional<WrittenAssignment> second = assignment_at(q, next_eq);
    if (!second) continue;
    if (q.compare(first->unit, first->unit_end - first->unit, q, second->unit, second->unit_end - second->unit) != 0)
      continue;
    return q.substr(0, first->number_end) + q.substr(first->unit_end);
  }
  return std::nullopt;
}

std::optional<std::string> verb_before_change(const std::string& q) {
  for (const char* verb : {"heated by ", "cooled by ", "falls by ", "drops by ", "rises by ", "increases by ", "decreases by "}) {
    const size_t at = q.find(verb);
    if (at == std::string::npos) continue;
    const size_t by = at + std::string_view(verb).size() - 3;
    return q.substr(0, by) + q.substr(by + 3);
  }
  return std::nullopt;
}

std::optional<std::string> share_of_twice(const std::string& q) {
  for (size_t eq = q.find('='); eq != std::string::npos; eq = q.find('=', eq + 1)) {
    const std::optional<WrittenAssignment> a = assignment_at(q, eq);
    if (!a || q[a->number] == '-') continue;
    const std::string number = q.substr(a->number, a->number_end - a->number);
    if (number.find_first_of("eE") != std::string::npos) continue;
    const double twice = 2.0 * std::stod(number);
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", twice);
    if (std::stod(text) != twice) continue;
    return q.substr(0, a->number) + "half of the " + text + q.substr(a->number_end);
  }
  return std::nullopt;
}

std::optional<std::pair<double, eng::Dimensions>> in_si(const json::Value& v, bool difference) {
  if (v.is_number()) return std::make_pair(v.as_double(), eng::Dimensions{});
  if (!v.is_string()) return std::nullopt;
  const std::optional<eng::Quantity> q = eng::read_quantity(eng::input_str(v.text()), "");
  if (!q) return std::nullopt;
  if (q->unit.empty()) return std::make_pair(q->number, eng::Dimensions{});
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(q->unit);
  if (!unit.ok()) return std::nullopt;
  return std::make_pair(eng::to_si(q->number, *unit, difference), unit->dims);
}

// A list the reading kept as its documented text ("[1, 2, 3]") as its numbers.
json::Value as_list(const json::Value& v) {
  if (v.is_string() && v.text().starts_with("["))
    if (std::optional<json::Value> list = ask::read_list_value(v.text())) return *list;
  return v;
}

bool same_value(const json::Value& a_written, const json::Value& b_written) {
  const json::Value a = as_list(a_written), b = as_list(b_written);
  if (a.is_array() || b.is_array()) {
    if (!a.is_array() || !b.is_array() || a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!same_value(a.items()[i], b.items()[i])) return false;
    return true;
  }
  for (const bool difference : {false, true}) {
    const auto sa = in_si(a, difference), sb = in_si(b, difference);
    if (sa && sb && sa->second == sb->second &&
        std::fabs(sa->first - sb->first) <= 1e-9 * std::max(std::fabs(sa->first), std::fabs(sb->first)))
      return true;
  }
  std::string x = json::write_compact(a), y = json::write_compact(b);
  for (std::string* t : {&x, &y})
    for (char& c : *t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return x == y;
}

// Every documented question and every student question, rewritten in each family's form
// where it has one: read as the same capability, no rewrite holds a value the question as
// written does not (it may leave one unplaced).
TEST(StatedValueFamilies, RewritesInTheFamiliesFormsReadNoOtherValue) {
  const eng::Model& model = ms::builtin_model();
  std::vector<std::string> questions;
  for (const json::Value& form : model.data.forms)
    if (const json::Value* q = form.find("q"); q && q->is_string()) questions.push_back(q->text());
  const std::filesystem::path student =
      std::filesystem::path(QUORLEN_SOURCE_DIR) / "materials-science" / "src" / "lib" / "testdata" / "student_questions";
  for (const auto& file : std::filesystem::directory_iterator(student)) {
    std::ifstream in(file.path());
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      const size_t last = line.rfind('\t');
      const size_t style = line.find('\t');
      if (last == std::string::npos || line.compare(style + 1, 6, "decoys") == 0) continue;
      questions.push_back(line.substr(last + 1));
    }
  }
  using Rewrite = std::function<std::optional<std::string>(const std::string&)>;
  const std::pair<const char*, Rewrite> rewrites[] = {
      {"@ for at", at_sign}, {"one unit for two", shared_unit}, {"verb before change", verb_before_change},
      {"half of twice", share_of_twice}};
  for (const auto& [name, rewrite] : rewrites) {
    size_t count = 0, same_reading = 0;
    for (const std::string& question : questions) {
      const std::optional<std::string> rewritten = rewrite(question);
      if (!rewritten) continue;
      ++count;
      const json::Value first = ask::ask_question(model, question), second = ask::ask_question(model, *rewritten);
      if (field(first, "capability").empty() || field(first, "capability") != field(second, "capability")) continue;
      ++same_reading;
      const json::Value* before = first.find("inputs");
      const json::Value* after = second.find("inputs");
      if (!before || !after) continue;
      for (const json::Member& read : after->members()) {
        const json::Value* was = before->find(read.first);
        EXPECT_TRUE(was && same_value(*was, read.second))
            << name << ": " << *rewritten << "\n  reads " << read.first << " = " << json::write_compact(read.second)
            << "\n  from " << question;
      }
    }
    std::printf("%-20s %4zu rewrites, %4zu read as the same capability\n", name, count, same_reading);
  }
}

}  // namespace

namespace {

// Two forms told apart by their structure: the form written at a value, by its structure or
// by iron's phase names, after the value or before it; never where the words go on to the
// other form, and never the other form's value for a form named twice.
TEST(StatedValueFamilies, TwoFormsTakeTheValueTheirStructureOrPhaseNames) {
  const std::string k = "polymorphic_volume_change";
  const std::string both = R"({"R_bcc":"0.1241 nm","R_fcc":"0.1269 nm"})";
  const Case cases[] = {
      {k, "Iron (r = 0.1241 nm as BCC, 0.1269 nm as FCC) transforms from BCC to FCC. Volume change?", both, 0},
      {k, "Iron (r = 0.1269 nm as FCC, 0.1241 nm as BCC) transforms from BCC to FCC. Volume change?", both, 0},
      {k, "BCC to FCC volume change of iron (R = 0.1241 nm in BCC, 0.1269 nm in FCC)", both, 0},
      {k, "The atomic radius of α-Fe is 0.1241 nm and that of γ-Fe is 0.1269 nm. Volume change from α-Fe to γ-Fe?", both, 0},
      {k, "Ferrite has an atomic radius of 0.1241 nm and austenite 0.1269 nm: volume change from BCC to FCC?", both, 0},
      {k, "alpha iron radius 0.1241 nm, gamma iron radius 0.1269 nm: volume change from BCC to FCC?", both, 0},
      {k, "The radius is 0.1241 nm for BCC and 0.1269 nm for FCC iron. Volume change from BCC to FCC?", both, 0},
      {k, "What is the percent volume change when iron transforms from BCC (R = 0.1241 nm) to FCC (R = 0.1269 nm)?", both, 0},
      {k, "Volume change of iron: FCC (r = 0.1269 nm) from BCC (r = 0.1241 nm)", both, 0},
      {k, "BCC to FCC volume change of iron with R = 0.1241 nm in BCC", R"({"R_bcc":"0.1241 nm"})", 0},
      // Which is which the words do not say.
      {k, "The radius is 0.1241 nm and 0.1269 nm for BCC and FCC iron. Volume change from BCC to FCC?", "{}", 2},
      // A bracket after the one structure that goes on to the other: which is which is not said.
      {k, "BCC to FCC volume change of iron (R = 0.1241 nm and 0.1269 nm)", "{}", 2},
      {k, "Volume change of iron from BCC to FCC (R = 0.1241 nm and 0.1269 nm)?", "{}", 2},
      {k, "Volume change of iron from BCC to FCC (R = 0.1241 nm)?", "{}", 1},
      // Both said to be BCC: neither is the FCC radius.
      {k, "BCC to FCC volume change: radius 0.1241 nm as BCC and 0.1269 nm as BCC", "{}", 2},
  };
  expect_readings(cases);
}

}  // namespace

// "0.067 m0 and 0.48 m0": an effective mass written as a multiple of the free electron's
// mass is the ratio, and the symbol after each value keeps neither from its name.
TEST(StatedValueFamilies, EffectiveMassesWrittenAsMultiplesOfTheElectronMass) {
  const Case cases[] = {
      {"intrinsic_carrier_concentration",
       "GaAs: Eg = 1.42 eV. The effective masses of electrons and holes are 0.067 m0 and 0.48 m0, respectively. "
       "Intrinsic carrier concentration at 300 K?",
       R"({"Eg":"1.42 eV","T":"300 K","me":0.067,"mh":0.48})", 0},
      {"intrinsic_carrier_concentration",
       "Eg = 1.12 eV at 300 K; the hole and electron effective masses are 0.81 mₑ and 1.08 mₑ",
       R"({"Eg":"1.12 eV","T":"300 K","mh":0.81,"me":1.08})", 0},
      {"intrinsic_carrier_concentration", "Eg = 0.66 eV, T = 300 K, me = 0.55 m_0, mh = 0.37 m_0",
       R"({"Eg":"0.66 eV","T":"300 K","me":0.55,"mh":0.37})", 0},
      // A spread written between the value and the symbol is the value's.
      {"intrinsic_carrier_concentration",
       "Eg = 1.42 eV at 300 K. The effective masses of electrons and holes are 0.067 ± 2% m0 and 0.48 +/- 5 % m0, "
       "respectively.",
       R"({"Eg":"1.42 eV","T":"300 K","me":0.067,"mh":0.48})", 0},
      // Names that do not tell the masses apart: neither is placed, never the two crossed.
      {"intrinsic_carrier_concentration", "Eg = 1.42 eV, T = 300 K; the effective masses are 0.067 m0 and 0.48 m0",
       R"({"Eg":"1.42 eV","T":"300 K"})", 2},
  };
  expect_readings(cases);
}

// An undercooling linked to its value by a verb or a sign is a change: no absolute
// temperature takes it. "cooled to" states the temperature itself.
TEST(StatedValueFamilies, AnUndercoolingLinkedToItsValueIsNoTemperature) {
  const Case cases[] = {
      {"homogeneous_nucleation",
       "γ = 0.177 J/m², ΔHf = 1.88 × 10^9 J/m³, Tm = 1085 °C; the supercooling is 200 °C. Critical radius?",
       R"({"gamma":"0.177 J/m²","dHf":"1880000000 J/m³","Tm":"1085 °C"})", 1},
      {"homogeneous_nucleation",
       "γ = 0.177 J/m², ΔHf = 1.88e9 J/m^3, Tm = 1358 K and an undercooling ΔT = 230 K. Critical radius?",
       R"({"gamma":"0.177 J/m²","dHf":"1.88e9 J/m^3","Tm":"1358 K"})", 1},
      {"homogeneous_nucleation",
       "γ = 0.177 J/m², ΔHf = 1.88e9 J/m^3, Tm = 1358 K; the undercooling was about 230 K. Critical radius?",
       R"({"gamma":"0.177 J/m²","dHf":"1.88e9 J/m^3","Tm":"1358 K"})", 1},
      {"homogeneous_nucleation",
       "γ = 0.177 J/m², ΔHf = 1.88e9 J/m^3, Tm = 1358 K; the liquid is supercooled to 1128 K. Critical radius?",
       R"({"gamma":"0.177 J/m²","dHf":"1.88e9 J/m^3","Tm":"1358 K","T":"1128 K"})", 0},
  };
  expect_readings(cases);
}

// The point a fit is asked at, read from prose, waits for the fit's data: where the data
// lists are not read, a value that took the target may be one of the points.
TEST(StatedValueFamilies, AFitsTargetFromProseWaitsForItsData) {
  const Case cases[] = {
      {"strain_hardening_exponent",
       "A true stress of 415 MPa produces a true plastic strain of 0.10, and at a true strain of 0.25 the true stress "
       "is 585 MPa. Find n and K.",
       "{}", 4},
      {"strain_hardening_exponent",
       "true_strain = [0.10, 0.25], true_stress = [415, 585]. What stress at a true strain of 0.4?",
       R"({"true_strain":[0.10,0.25],"true_stress":[415,585],"strain_target":0.4})", 0},
      {"strain_hardening_exponent", "strain_target = 0.4; the true stress is 415 MPa at a strain of 0.1",
       R"({"strain_target":0.4})", 2},
  };
  expect_readings(cases);
}

// Measurements in pairs are one list per quantity only where every measurement of the
// question is among them: one written another way leaves every value unplaced, never
// lists short of it.
TEST(StatedValueFamilies, MeasurementsInPairsWithOneWrittenOtherwiseFillNoList) {
  const Case cases[] = {
      {"creep_parameters_fit",
       "At 700 °C the creep rates are 3.1e-9 s^-1 under 100 MPa and 5.0e-8 s^-1 under 200 MPa; at 750 °C and "
       "100 MPa the rate is 2.2e-8 s^-1. Stress exponent and activation energy?",
       "{}", 8},
      {"diffusion_arrhenius_fit",
       "D is 2.1e-17 m^2/s at 900 K and 6.0e-16 m^2/s at 1000 K. What is D at 1100 K?",
       R"({"D":[2.1e-17,6.0e-16],"T":[900,1000],"T_target":"1100 K"})", 0},
  };
  expect_readings(cases);
}

// A bracket right after a value that says it again in other units, up to rounding, is the
// same value; one that differs by more than rounding is still a value left over.
TEST(StatedValueFamilies, AValueSaidAgainInRoundFiguresIsOneValue) {
  const Case cases[] = {
      {"elastic_deformation_of_a_rod",
       "A rod 10 mm in diameter and 250 mm long is pulled with a force of 15,000 N (about 3370 lbf); E = 110 GPa, ν = 0.34. Elongation?",
       R"({"F":"15000 N","d0":"10 mm","l0":"250 mm","E":"110 GPa","nu":0.34})", 0},
      {"critical_fiber_length",
       "Fibres 0.0004 in. (10.16 µm) in diameter, tensile strength 400 ksi (≈ 2.76 GPa), bond strength 1.5 ksi",
       R"({"d":"0.0004 in","sigma_f":"400 ksi","tau_c":"1.5 ksi"})", 0},
      {"isotropic_elastic_constants", "E = 30 × 10^6 psi (approx. 207 GPa) and ν = 0.29: shear modulus?",
       R"({"E":"30000000 psi","nu":0.29})", 0},
      // Another value, not the same one rounded: left over.
      {"elastic_deformation_of_a_rod",
       "A rod 10 mm in diameter and 250 mm long is pulled with a force of 15,000 N (3000 lbf); E = 110 GPa, ν = 0.34. Elongation?",
       R"({"F":"15000 N","d0":"10 mm","l0":"250 mm","E":"110 GPa","nu":0.34})", 1},
  };
  expect_readings(cases);
}

// "3e14 arsenic atoms per cm³": the counted thing names its value, as words before it do,
// after a joining word as after any other; a symbol before the value keeps naming it.
TEST(StatedValueFamilies, CountedThingsNameTheirValuesAfterAJoiningWord) {
  const Case cases[] = {
      {"extrinsic_carrier_concentration",
       "Germanium (ni = 2.4e13 cm^-3) is doped with 3e14 arsenic atoms per cm³ and 1e14 boron atoms per cm³. "
       "Electron and hole concentrations?",
       R"({"Nd":"3e14 1/cm³","Na":"1e14 1/cm³","ni":"2.4e13 cm^-3"})", 0},
      {"extrinsic_carrier_concentration",
       "Germanium (ni = 2.4e13 cm^-3) has 1e14 boron atoms per cm³ and 3e14 antimony atoms per cm³. Hole concentration?",
       R"({"Nd":"3e14 1/cm³","Na":"1e14 1/cm³","ni":"2.4e13 cm^-3"})", 0},
      // Counted things that do not say which is which stay unplaced.
      {"extrinsic_carrier_concentration",
       "Germanium (ni = 2.4e13 cm^-3) holds 3e14 impurity atoms per cm³ and 1e14 dopant atoms per cm³. n?",
       R"({"ni":"2.4e13 cm^-3"})", 2},
  };
  expect_readings(cases);
}

// "Silicon at 300 K is doped with ...": the clause before "at" names only the material, so
// the temperature is the one its Fermi level is asked at, whatever the clause after it
// states. A treatment before "at", or a result not given at a temperature, takes none.
TEST(StatedValueFamilies, AMaterialStatedAtATemperatureGivesTheConditionOfItsFermiLevel) {
  const Case cases[] = {
      {"extrinsic_carrier_concentration",
       "Silicon at 300 K is doped with 1e16 cm^-3 donors and 2e15 cm^-3 acceptors. If ni = 1e10 cm^-3, what is the "
       "position of the Fermi level?",
       R"({"Nd":"1e16 cm^-3","Na":"2e15 cm^-3","ni":"1e10 cm^-3","T":"300 K"})", 0},
      {"extrinsic_carrier_concentration",
       "A germanium crystal at 350 K contains 4e15 cm^-3 acceptors and 1e15 cm^-3 donors, with ni = 2e14 cm^-3. How "
       "far is the Fermi level above the intrinsic level?",
       R"({"Nd":"1e15 cm^-3","Na":"4e15 cm^-3","ni":"2e14 cm^-3","T":"350 K"})", 0},
      {"extrinsic_carrier_concentration",
       "Silicon annealed at 1300 K is doped with 1e16 cm^-3 donors and 2e15 cm^-3 acceptors. If ni = 1e10 cm^-3, what "
       "is the position of the Fermi level?",
       R"({"Nd":"1e16 cm^-3","Na":"2e15 cm^-3","ni":"1e10 cm^-3"})", 1},
      {"extrinsic_carrier_concentration",
       "Silicon at 300 K is doped with 1e16 cm^-3 donors and 2e15 cm^-3 acceptors; ni = 1e10 cm^-3. Electron "
       "concentration?",
       R"({"Nd":"1e16 cm^-3","Na":"2e15 cm^-3","ni":"1e10 cm^-3"})", 1},
  };
  expect_readings(cases);
}

// A change a formula signs by a direction ("negative when cooled") is said in words beside
// its signed value where it comes out negative, and left as the value where it is positive.
TEST(StatedValueFamilies, ANegativeChangeIsSaidAsItsDirection) {
  const eng::Model& model = ms::builtin_model();
  const struct {
    const char* question;
    const char* message;
  } cases[] = {
      {"A brass rod (E = 100 GPa, α = 20 × 10^-6 /°C) is held at both ends. What temperature change gives a stress of "
       "172 MPa?",
       "Thermal stress in a constrained bar. A negative temperature change: cooled by 86 K."},
      {"An aluminum rod 400 mm long (α = 23.6 × 10^-6 /°C) lengthens by 0.5 mm. By how much was it heated?",
       "Linear expansion equation."},
  };
  for (const auto& c : cases) {
    const json::Value reply = ask::ask_question(model, c.question);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question;
    EXPECT_EQ(field(reply, "message"), c.message) << c.question;
  }
}
