// Short questions as typed into the ask box, the way a calculator is used: indices with no
// brackets after the symbol they belong to, lists and units in the order they are keyed
// in. Each family is shown from both sides: wordings it answers, and look-alikes whose
// numbers must stay values (or stay unread) and whose quantity no capability gives.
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
  const char* absent;  // an input the reply must not fill; empty for none
};

void expect_held(const Held& c) {
  const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
  EXPECT_NE(field(reply, "outcome"), "SOLVED") << c.question;
  if (*c.absent != 0) {
    EXPECT_EQ(inputs_of(reply).find(std::string("\"") + c.absent + "\""), std::string::npos)
        << c.question << "\n  " << inputs_of(reply);
  }
}

TEST(ShortQuestions, IndicesTypedAfterTheirSymbolWithoutBrackets) {
  const Answered answered[] = {
      {"d110 orthorhombic a=0.4nm b=0.5nm c=0.6nm", "d_spacing_orthorhombic", "d",
       R"({"a":"0.4 nm","b":"0.5 nm","c":"0.6 nm","h":1,"k":1,"l":0})"},
      {"ortho d110 a=0.4nm b=0.5nm c=0.6nm", "d_spacing_orthorhombic", "d",
       R"({"a":"0.4 nm","b":"0.5 nm","c":"0.6 nm","h":1,"k":1,"l":0})"},
      {"hex d002 a=0.295nm c=0.468nm", "d_spacing_hexagonal", "d",
       R"({"a":"0.295 nm","c":"0.468 nm","h":0,"k":0,"l":2})"},
      {"tetragonal d 112 a=0.3 nm c=0.5 nm", "d_spacing_tetragonal", "d",
       R"({"a":"0.3 nm","c":"0.5 nm","h":1,"k":1,"l":2})"},
      {"cubic d110 a=0.4nm", "d_spacing_cubic", "d", R"({"a":"0.4 nm","h":1,"k":1,"l":0})"},
      {"d111 fcc Cu a=0.3615 nm", "d_spacing_cubic", "d", R"({"a":"0.3615 nm","h":1,"k":1,"l":1})"},
      {"d 311 for cubic a=0.5431 nm", "d_spacing_cubic", "d", R"({"a":"0.5431 nm","h":3,"k":1,"l":1})"},
      {"spacing d220 of fcc nickel, a = 0.352 nm", "d_spacing_cubic", "d", R"({"a":"0.352 nm","h":2,"k":2,"l":0})"},
      {"orthorhombic d 011, a = 0.4 nm, b = 0.5 nm, c = 0.6 nm", "d_spacing_orthorhombic", "d",
       R"({"a":"0.4 nm","b":"0.5 nm","c":"0.6 nm","h":0,"k":1,"l":1})"},
      {"F111 fcc", "structure_factor_cubic", "F_over_f", R"({"structure":"FCC","h":1,"k":1,"l":1})"},
      {"F for 100 bcc", "structure_factor_cubic", "F_over_f", R"({"structure":"BCC","h":1,"k":0,"l":0})"},
      {"F sc 210?", "structure_factor_cubic", "F_over_f", R"({"structure":"SC","h":2,"k":1,"l":0})"},
      {"F diamond 220", "structure_factor_cubic", "F_over_f", R"({"structure":"diamond","h":2,"k":2,"l":0})"},
      {"structure factor fcc 220", "structure_factor_cubic", "F_over_f", R"({"structure":"FCC","h":2,"k":2,"l":0})"},
      {"fcc 211 extinct?", "structure_factor_cubic", "allowed", R"({"structure":"FCC","h":2,"k":1,"l":1})"},
      {"diamond 222 extinct?", "structure_factor_cubic", "allowed", R"({"structure":"diamond","h":2,"k":2,"l":2})"},
      {"structure factor for 110, bcc", "structure_factor_cubic", "F_over_f",
       R"({"structure":"BCC","h":1,"k":1,"l":0})"},
      {"spacing 311 cubic a=0.5431 nm", "d_spacing_cubic", "d", R"({"a":"0.5431 nm","h":3,"k":1,"l":1})"},
      {"PD111 fcc a=0.36 nm", "planar_density", "PD", R"({"structure":"FCC","h":1,"k":1,"l":1,"a":"0.36 nm"})"},
      {"PD 110 bcc a=0.2866 nm", "planar_density", "PD", R"({"structure":"BCC","h":1,"k":1,"l":0,"a":"0.2866 nm"})"},
      {"PD of 100 fcc a = 0.4078 nm", "planar_density", "PD",
       R"({"structure":"FCC","h":1,"k":0,"l":0,"a":"0.4078 nm"})"},
      {"LD 110 fcc a=0.36nm", "linear_density", "LD", R"({"structure":"FCC","u":1,"v":1,"w":0,"a":"0.36 nm"})"},
      {"LD111 bcc a = 0.2866 nm", "linear_density", "LD", R"({"structure":"BCC","u":1,"v":1,"w":1,"a":"0.2866 nm"})"},
      // The indices typed as the symbol's subscript.
      {"d_101 tetragonal a=.4584 c=.2953 nm", "d_spacing_tetragonal", "d",
       R"({"a":".4584 nm","c":".2953 nm","h":1,"k":0,"l":1})"},
      {"d_111? fcc a=0.3615 nm", "d_spacing_cubic", "d", R"({"a":"0.3615 nm","h":1,"k":1,"l":1})"},
      {"2θ for 111, a = 0.4049 nm, λ = 0.1542 nm", "cubic_reflection_angle", "two_theta_deg",
       R"({"a":"0.4049 nm","h":1,"k":1,"l":1,"lam":"0.1542 nm"})"},
      {"2theta (311) a=0.361nm lambda=0.154nm", "cubic_reflection_angle", "two_theta_deg",
       R"({"a":"0.361 nm","h":3,"k":1,"l":1,"lam":"0.154 nm"})"},
      {"2θ? d = 0.2 nm, λ = 0.154 nm", "bragg_angle", "two_theta_deg", R"({"d":"0.2 nm","lam":"0.154 nm"})"},
      {"2θ for d = 0.1431 nm, λ = 0.1542 nm", "bragg_angle", "two_theta_deg", R"({"d":"0.1431 nm","lam":"0.1542 nm"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // A unit, an "=" or a fourth digit makes the digits a value, never indices.
      {"F 220 N on a rod d = 10 mm", "h"},
      {"d 110 mm cubic", "h"},
      {"F fcc 220 N", "h"},
      {"structure factor fcc 220 N", "h"},
      {"spacing 110 mm cubic", "h"},
      // A factor that is no structure factor names no plane.
      {"safety factor fcc 220", "h"},
      {"bcc 310 mm allowed?", "h"},
      {"fcc 2110 extinct?", "h"},
      {"d 110 nm cubic a = 0.4 nm", "h"},
      {"d = 110 cubic a=0.4 nm", "h"},
      {"LD 1100 hcp", "u"},
      // No plane is all zeros.
      {"F fcc 000", "h"},
      // Without a word of a crystal, "d110" may be anything.
      {"d110 a=0.4nm", "h"},
      {"d_110 a=0.4nm", "h"},
      // A subscript of other than three digits is no plane.
      {"d_10 cubic a=0.4 nm", "h"},
      // Decoys: indices read, but the quantity asked is none a capability gives.
      {"hardness of cubic d110 a=0.4nm", ""},
      {"d111 fcc Cu a=0.3615 nm, what is its hardness?", ""},
      {"radius of gyration F fcc 220", ""},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ShortQuestions, ListsAndUnitsInCalculatorOrder) {
  const Answered answered[] = {
      {"hall petch d 50,12,4 um sy 140,190,290 MPa", "hall_petch", "k_MPa_sqrt_um",
       R"({"d_um":[50.0,12.0,4.0],"yield_MPa":[140.0,190.0,290.0]})"},
      {"toughness eps 0,.002,.03,.06 sig 0,180,220,200 MPa", "tensile_toughness", "toughness_MJ_m3",
       R"({"strain":[0.0,0.002,0.03,0.06],"stress":[0.0,180.0,220.0,200.0]})"},
      {"toughness sig 0,180,220,200 MPa eps 0,.002,.03,.06", "tensile_toughness", "toughness_MJ_m3",
       R"({"strain":[0.0,0.002,0.03,0.06],"stress":[0.0,180.0,220.0,200.0]})"},
      {"kappa? T = 300 K, rho = 1.7e-8 ohm m", "wiedemann_franz", "kappa", R"({"T":"300 K","rho":"1.7e-8 ohm*m"})"},
      {"wiedemann franz T 77 K rho 2e-9 Ω m", "wiedemann_franz", "kappa", R"({"T":"77 K","rho":"2e-9 Ω*m"})"},
      {"κ for T = 400 K, ρ = 2.5 µΩ cm", "wiedemann_franz", "kappa", R"({"T":"400 K","rho":"2.5 µΩ*cm"})"},
      {"arrhenius fit T (K): 900 1000 1100 D (m^2/s): 1e-16 1.5e-15 1.3e-14", "diffusion_arrhenius_fit", "Q_kJmol",
       R"({"T":[900,1000,1100],"D":[1e-16,1.5e-15,1.3e-14]})"},
      {"arrhenius fit T=[900,1000,1100] D=[1e-16,1.5e-15,1.3e-14]", "diffusion_arrhenius_fit", "Q_kJmol",
       R"({"T":[900,1000,1100],"D":[1e-16,1.5e-15,1.3e-14]})"},
      {"hall petch d (um): 50, 12, 4 yield (MPa): 140, 190, 290", "hall_petch", "k_MPa_sqrt_um",
       R"({"d_um":[50,12,4],"yield_MPa":[140,190,290]})"},
      // Lists named by the letters textbooks write for them.
      {"toughness σ vs ε: 0, 180, 220, 200 MPa vs 0, 0.002, 0.03, 0.06", "tensile_toughness", "toughness_MJ_m3",
       R"({"strain":[0.0,0.002,0.03,0.06],"stress":[0.0,180.0,220.0,200.0]})"},
      {"toughness: ε = [0, 0.002, 0.03, 0.06], σ = [0, 180, 220, 200] MPa", "tensile_toughness", "toughness_MJ_m3",
       R"({"strain":[0,0.002,0.03,0.06],"stress":[0,180,220,200]})"},
      {"youngs modulus σ vs ε: 0, 70, 140 MPa vs 0, 0.001, 0.002", "youngs_modulus_from_data", "E_GPa",
       R"({"strain":[0.0,0.001,0.002],"stress":[0.0,70.0,140.0]})"},
      // The modulus asked by its letter alone, the curve's lists by theirs.
      {"E? ε = [0, 0.0005, 0.001] σ = [0, 35, 70] MPa", "youngs_modulus_from_data", "E",
       R"({"strain":[0,0.0005,0.001],"stress":[0,35,70]})"},
      {"E? σ = 0, 105, 210 MPa at ε = 0, 0.0005, 0.001", "youngs_modulus_from_data", "E",
       R"({"strain":[0.0,0.0005,0.001],"stress":[0.0,105.0,210.0]})"},
      // True values by their subscripted letters: the Hollomon fit's lists.
      {"n, K? εT = [0.04, 0.08, 0.16], σT = [380, 430, 500] MPa", "strain_hardening_exponent", "n",
       R"({"true_strain":[0.04,0.08,0.16],"true_stress":[380,430,500]})"},
      {"K? εT = [0.05, 0.1], σT = [410, 470] MPa", "strain_hardening_exponent", "K_MPa",
       R"({"true_strain":[0.05,0.1],"true_stress":[410,470]})"},
      // Semicolons between the values alone part them as commas do.
      {"Mn=? Mi 8000; 16000; 24000; 32000 g/mol, xi .1; .4; .3; .2", "molecular_weight_averages", "Mn",
       R"({"M":[8000.0,16000.0,24000.0,32000.0],"fraction":[0.1,0.4,0.3,0.2],"basis":"number"})"},
      {"Eg? T = 250; 300; 350 K, σ = 0.01; 0.4; 6 S/m", "band_gap_from_conductivity", "Eg_eV",
       R"({"T":[250.0,300.0,350.0],"sigma":[0.01,0.4,6.0]})"},
      {"lc? σf 3.5 GPa; d 10 µm; τc 20 MPa", "critical_fiber_length", "lc",
       R"({"sigma_f":"3.5 GPa","d":"10 µm","tau_c":"20 MPa"})"},
      // One value each is no curve: the modulus of one point is Hooke's law's.
      {"E? σ = 70 MPa, ε = 0.001", "hookes_law_relation", "E", R"({"sigma":"70 MPa","eps":"0.001"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // Groups of three with no list as long beside them may be one number: unread.
      {"weibull modulus 310,325,340,352,366 MPa", "strengths"},
      // Two items may be decimal commas.
      {"hall petch d 50,12 um sy 140,190 MPa", "yield_MPa"},
      {"E 1,200,000 psi and 0,25 strain", "stress"},
      // A letter before "=" is a symbol, not the metre of a resistivity.
      {"kappa? T = 300 K, rho = 1.7e-8 Ω m = 5", "rho"},
      // One value each is no curve.
      {"toughness σ = 200 MPa, ε = 0.05", "stress"},
      // Another modulus' letter is no slope of the curve.
      {"G? ε = [0, 0.0005, 0.001] σ = [0, 35, 70] MPa", ""},
      {"G? εT = [0.05, 0.1], σT = [410, 470] MPa", ""},
      // A run of values for an input that takes one, whatever parts them.
      {"ni? Eg 1.12 eV; T 300; 400; 500 K", "T"},
      {"lc? σf 3.5 GPa; d 10; 12; 14 µm; τc 20 MPa", "d"},
      // Two values and a semicolon are two clauses, no list of a curve.
      {"Eg? T 250; 300 K; σ 0.01; 0.4 S/m", "T"},
  };
  for (const Held& c : held) expect_held(c);
}

// Units typed the short way: "A" after a length is the angstrom, and an element's atomic
// weight written bare is in g/mol. A bare value no element's atomic weight could be in
// g/mol, and a bare molecular weight of a polymer, are left unplaced.
TEST(ShortQuestions, UnitsLeftOffOrTypedInAscii) {
  const Answered answered[] = {
      {"calc LD [100] BCC a=2.866A", "linear_density", "LD", R"({"structure":"BCC","u":1,"v":0,"w":0,"a":"2.866 Å"})"},
      {"2theta(200) FCC Al: a=4.049A, lam=1.5406A", "cubic_reflection_angle", "two_theta_deg",
       R"({"a":"4.049 Å","h":2,"k":0,"l":0,"lam":"1.5406 Å"})"},
      {"HCP a=0.321 c=0.521 nm A=24.31 -> ρ", "hcp_cell_density", "rho",
       R"({"a":"0.321 nm","c":"0.521 nm","A":"24.31 g/mol"})"},
      {"BCC, rho = 7.87 g/cm3, A = 55.85 -> a", "lattice_parameter_from_density", "a",
       R"({"structure":"BCC","rho":"7.87 g/cm^3","A":"55.85 g/mol"})"},
      // The ASCII "A" spaced from its number, after a symbol with no "=": still the angstrom
      // of a length, beside the atomic weight A of the same question.
      {"θ? d 1.431 A, λ 0.7107 A", "bragg_angle", "theta_deg", R"({"d":"1.431 Å","lam":"0.7107 Å"})"},
      {"rho hcp Ti: a 2.950 A & c 4.683 A & A 47.87 g/mol", "hcp_cell_density", "rho",
       R"({"a":"2.950 Å","c":"4.683 Å","A":"47.87 g/mol"})"},
      {"Nv? rho 19.3 g/cc, A 196.97 g/mol, Qv 0.98 eV, T 1000K", "vacancy_concentration", "Nv",
       R"({"rho":"19.3 g/cc","A":"196.97 g/mol","Qv":"0.98 eV","T":"1000 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"ρ? FCC, A = 0.06355, R = 0.128 nm", "A"},
      {"ρ? FCC, A = 6355, R = 0.128 nm", "A"},
      {"DP? Mn = 100000, m = 28.05", "Mn"},
      // An angstrom is a length, never an atomic weight.
      {"ρ? FCC, A 63.55 A, R = 0.128 nm", "A"},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ShortQuestions, AResultNamedAfterTheValuesIsAsked) {
  const Answered answered[] = {
      {"zincblende ZnS rc=0.074nm ra=0.184nm Ac=65.38 g/mol Aa=32.06 g/mol density?", "ceramic_density", "rho",
       R"({"prototype":"zincblende","rc":"0.074 nm","ra":"0.184 nm","Ac":"65.38 g/mol","Aa":"32.06 g/mol"})"},
      {"rocksalt rc=0.102 nm ra=0.181 nm Ac=22.99 g/mol Aa=35.45 g/mol lattice parameter?", "ceramic_density", "a",
       R"({"prototype":"rocksalt","rc":"0.102 nm","ra":"0.181 nm","Ac":"22.99 g/mol","Aa":"35.45 g/mol"})"},
      {"Fe-C 1.2 wt%C proeutectoid fraction", "iron_carbon_microconstituents", "W_proeutectoid", R"({"C0":1.2})"},
      {"unit cell a=0.5 nm b=0.6 nm c=0.7 nm alpha=90 beta=100 gamma=90 volume?", "unit_cell_volume", "V",
       R"({"a":"0.5 nm","b":"0.6 nm","c":"0.7 nm","alpha":90.0,"beta":100.0,"gamma":90.0})"},
      {"FCC Cu R = 0.128 nm, A = 63.55 g/mol, density?", "theoretical_density", "rho",
       R"({"structure":"FCC","A":"63.55 g/mol","R":"0.128 nm"})"},
      {"BCC R=0.124 nm lattice parameter", "cubic_lattice_parameter", "a", R"({"structure":"BCC","R":"0.124 nm"})"},
      {"D0 = 2.3e-5 m^2/s, Q = 148 kJ/mol, T = 1173 K, diffusivity?", "arrhenius_diffusivity", "D",
       R"({"D0":"2.3e-5 m^2/s","Q":"148 kJ/mol","T":"1173 K"})"},
      {"σ = 250 MPa, σ0 = 350 MPa, m = 12 failure probability?", "weibull_failure_probability", "P_failure",
       R"({"sigma":"250 MPa","sigma0":"350 MPa","m":12.0})"},
      {"T = 1000 K, t_r = 500 h Larson-Miller parameter?", "larson_miller_parameter", "LMP",
       R"({"T":"1000 K","t_r":"500 h"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // Decoys: the words after the values name a quantity no capability gives.
      {"rocksalt rc=0.102 nm ra=0.181 nm Ac=22.99 g/mol Aa=35.45 g/mol hardness?", ""},
      {"FCC Cu R = 0.128 nm, A = 63.55 g/mol, thermal conductivity?", ""},
      {"E = 110 GPa, \u03BD = 0.34 yield strength?", ""},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ShortQuestions, TheCapabilityNamedBeforeAQuestionMarkAsksItsMainResult) {
  const Answered answered[] = {
      {"larson miller? 800 °C, 1000 h, C=20", "larson_miller_parameter", "LMP",
       R"({"T":"800 °C","t_r":"1000 h","C":20.0})"},
      {"space group bcc?", "space_group", "number", R"({"structure":"BCC"})"},
      // "Chain dimensions", short or whole, name the chain's size, its main result.
      {"chain dims n=1e4 l=0.154nm theta=109.47 deg", "polymer_chain_dimensions", "r_rms",
       R"({"n":10000.0,"l":"0.154 nm","theta":109.47})"},
      // A letter before the "?" is a symbol asked, never a title word (the "p" of "p-n").
      {"p? Na = 1e18 cm^-3, Nd = 1e16 cm^-3, ni = 1.5e10 cm^-3, T = 300 K", "extrinsic_carrier_concentration", "p",
       R"({"Nd":"1e16 cm^-3","Na":"1e18 cm^-3","ni":"1.5e10 cm^-3","T":"300 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // A word of no title before the "?" is no name of the capability.
      {"larson hardness? 800 °C, 1000 h, C=20", ""},
  };
  for (const Held& c : held) expect_held(c);
}

// Symbols typed before their values with no "=" and an arrow or a "?" after them state
// values and ask nothing in words: the main result, whatever result an input's symbol
// happens to share a letter with ("T" and the undercooling).
TEST(ShortQuestions, ValuesNamedBySpacedSymbolsAskTheMainResult) {
  const Answered answered[] = {
      {"γ 0.132 J/m^2, ΔHf 1.07e9 J/m^3, Tm 660 °C, T 560 °C → ?", "homogeneous_nucleation", "r_star_nm",
       R"({"gamma":"0.132 J/m^2","dHf":"1.07e9 J/m^3","Tm":"660 °C","T":"560 °C"})"},
      {"gamma = 0.132 J/m^2, dHf = 1.07e9 J/m^3, Tm = 660 °C, T = 560 °C?", "homogeneous_nucleation", "r_star_nm",
       R"({"gamma":"0.132 J/m^2","dHf":"1.07e9 J/m^3","Tm":"660 °C","T":"560 °C"})"},
      {"D0 6.2e-7 m^2/s, Q 80 kJ/mol, T 900 K → ?", "arrhenius_diffusivity", "log10_D",
       R"({"D0":"6.2e-7 m^2/s","Q":"80 kJ/mol","T":"900 K"})"},
      {"T 900 K, tr 1000 h, C 20 → ?", "larson_miller_parameter", "LMP", R"({"T":"900 K","t_r":"1000 h","C":20.0})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // A word that names no input asks something the values do not say.
      {"D0 6.2e-7 m^2/s, Q 80 kJ/mol, T 900 K, hardness?", ""},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ShortQuestions, AResultAskedByItsSymbolWhereverTheSymbolStands) {
  const Answered answered[] = {
      // After the capability's own name, the material or the structure.
      {"maxwell σ(t)? σ0 10 MPa, E 1 GPa, η 5e11 Pa*s, t 600 s", "maxwell_stress_relaxation", "sigma_t",
       R"({"sigma0":"10 MPa","E":"1 GPa","eta":"5e11 Pa*s","t":"600 s"})"},
      {"voigt ε after 100 s? σ0 = 5 MPa, E = 2 GPa, η = 1e11 Pa*s", "kelvin_voigt_creep", "strain",
       R"({"sigma0":"5 MPa","E":"2 GPa","eta":"1e11 Pa*s","t":"100 s"})"},
      {"hex Zn d(101)? a = 0.2665 nm, c = 0.4947 nm", "d_spacing_hexagonal", "d",
       R"({"a":"0.2665 nm","c":"0.4947 nm","h":1,"k":0,"l":1})"},
      {"0.2% offset σy? E = 200 GPa, ε = [0, 0.002, 0.004, 0.006, 0.01], σ = [0, 400, 520, 560, 580] MPa",
       "offset_yield_strength", "yield_MPa",
       R"({"strain":[0,0.002,0.004,0.006,0.01],"stress":[0,400,520,560,580],"E":"200 GPa","offset":0.002})"},
      // Followed by the law it is found by.
      {"κ via WF law? σ = 5.9e7 S/m, T = 400 K", "wiedemann_franz", "kappa", R"({"T":"400 K","sigma":"5.9e7 S/m"})"},
      // A quotient typed as one item is one symbol, of a result or of an input.
      {"r/R? rc = 0.053 nm, ra = 0.140 nm", "radius_ratio_coordination", "ratio", R"({"rc":"0.053 nm","ra":"0.140 nm"})"},
      {"c/a? a = 0.3209 nm, c = 0.5211 nm, A = 24.31 g/mol", "hcp_cell_density", "c_over_a",
       R"({"a":"0.3209 nm","c":"0.5211 nm","A":"24.31 g/mol"})"},
      {"Qv from T = [800, 1000] K, Nv/N = [3e-7, 1.4e-5]", "vacancy_formation_energy_fit", "Qv",
       R"({"T":[800,1000],"fraction":[3e-7,1.4e-5]})"},
      // The letter "a" where no article stands: before "?", "for", or after an arrow.
      {"a? FCC Ag, R = 0.1445 nm", "cubic_lattice_parameter", "a", R"({"structure":"FCC","R":"0.1445 nm"})"},
      {"a for bcc Fe, R = 0.124 nm?", "cubic_lattice_parameter", "a", R"({"structure":"BCC","R":"0.124 nm"})"},
      {"fcc Cu, ρ = 8.96 g/cm^3, A = 63.55 g/mol → a?", "lattice_parameter_from_density", "a",
       R"({"structure":"FCC","rho":"8.96 g/cm^3","A":"63.55 g/mol"})"},
      // A lone letter is the result it writes, never a subscript of another one's symbol
      // (the p of x_p, the depletion width on the p side of a junction).
      {"p? Nd = 1e16 cm^-3, Na = 0 cm^-3, ni = 1e10 cm^-3", "extrinsic_carrier_concentration", "p",
       R"({"Nd":"1e16 cm^-3","Na":"0 cm^-3","ni":"1e10 cm^-3"})"},
      // The word before a symbol as its subscript: true σ is σT, true ε is εT.
      {"true σ? σ=400MPa ε=0.25", "true_stress_and_strain", "true_stress", R"({"stress":"400 MPa","strain":0.25})"},
      {"true ε for σ = 300 MPa, ε = 0.1", "true_stress_and_strain", "true_strain",
       R"({"stress":"300 MPa","strain":0.1})"},
      {"true σ, ε? eng stress 300 MPa, eng strain 0.1", "true_stress_and_strain", "true_stress",
       R"({"stress":"300 MPa","strain":0.1})"},
      // A subscript written with or without its underscore.
      {"σ_th? E=200GPa α=12e-6/K ΔT=+80K", "thermal_stress", "stress",
       R"({"E":"200 GPa","alpha":"12e-6 1/K","dT":"+80 K"})"},
      {"E_L? Ef=230GPa Em=3.5GPa Vf=0.6", "composite_rule_of_mixtures", "E_long",
       R"({"Ef":"230 GPa","Em":"3.5 GPa","Vf":0.6})"},
      // A subscript typed as a word after the letter, with a space for its underscore.
      {"E long & trans? Vf .6, Ef 240 GPa, Em 3.5 GPa", "composite_rule_of_mixtures", "E_long_GPa",
       R"({"Ef":"240 GPa","Em":"3.5 GPa","Vf":0.6})"},
      {"E trans? Ef 72 GPa, Em 3 GPa, Vf 0.5", "composite_rule_of_mixtures", "E_trans_GPa",
       R"({"Ef":"72 GPa","Em":"3 GPa","Vf":0.5})"},
      // An arrow that opens the question, its names, a colon, then the values.
      {"-> El, Et: Vf 0.4, Ef 72 GPa, Em 3 GPa", "composite_rule_of_mixtures", "E_long",
       R"({"Ef":"72 GPa","Em":"3 GPa","Vf":0.4})"},
      // A ply's moduli by their axes' numbers, 1 along the fibres and 2 across them.
      {"Kevlar/epoxy, Vf 0.6, Ef 131 GPa, Em 2.4 GPa -> E1, E2?", "composite_rule_of_mixtures", "E_long",
       R"({"Ef":"131 GPa","Em":"2.4 GPa","Vf":0.6})"},
      {"E2? Ef 72 GPa, Em 3 GPa, Vf 0.5", "composite_rule_of_mixtures", "E_trans",
       R"({"Ef":"72 GPa","Em":"3 GPa","Vf":0.5})"},
      // The bare letter of the stress that remains; the ratio to the start is written apart.
      {"Maxwell: sigma after 1000 s; s0 20 MPa; E 2 GPa; eta 1e12 Pa s", "maxwell_stress_relaxation", "sigma_t_MPa",
       R"({"sigma0":"20 MPa","E":"2 GPa","eta":"1e12 Pa*s","t":"1000 s"})"},
      {"Maxwell: sigma/sigma0? s0 20 MPa; E 2 GPa; eta 1e12 Pa s; t 1000 s", "maxwell_stress_relaxation", "ratio",
       R"({"sigma0":"20 MPa","E":"2 GPa","eta":"1e12 Pa*s","t":"1000 s"})"},
      {"σ(t)/σ0 for σ0 20 MPa, E 2 GPa, η 1e12 Pa s, t 1000 s", "maxwell_stress_relaxation", "ratio",
       R"({"sigma0":"20 MPa","E":"2 GPa","eta":"1e12 Pa*s","t":"1000 s"})"},
      // The bare letter of a concentration at a depth, alone or with its arguments.
      {"C at 0.5 mm after 2 h? C0 0.1, Cs 0.9 wt%, D 4e-11 m²/s", "fick_second_law_concentration", "Cx",
       R"({"C0":0.1,"Cs":0.9,"x":"0.5 mm","D":"4e-11 m²/s","t":"2 h"})"},
      {"C(x,t)? C0=0, Cs=1.0, x=50 um, D=1e-12 m^2/s, t=1 hr", "fick_second_law_concentration", "Cx",
       R"({"C0":0.0,"Cs":1.0,"x":"50 um","D":"1e-12 m^2/s","t":"1 hr"})"},
      // The number of the capability's own name opening it is a word of its title.
      {"0.2 % offset yield: strains 0, 0.0015, 0.003, 0.0045, 0.006, 0.009; stresses 0, 310, 560, 640, 670, 690 MPa; "
       "modulus 207 GPa.",
       "offset_yield_strength", "yield_MPa",
       R"({"strain":[0.0,0.0015,0.003,0.0045,0.006,0.009],"stress":[0.0,310.0,560.0,640.0,670.0,690.0],"E":"207 GPa",)"
       R"("offset":0.002})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // Symbols of quantities no capability gives, or of one whose values are not stated.
      {"Rg? n = 5000 bonds, l = 0.154 nm", ""},
      {"FWHM? d = 0.2 nm, λ = 0.154 nm", ""},
      {"κ? Cu, α = 17e-6 1/K, ΔT = 50 K", ""},
      {"KIC? σ = [0, 300, 400] MPa, ε = [0, 0.002, 0.05]", ""},
      // A word before a symbol that makes no result's symbol of it asks nothing.
      {"shear σ? σ=400MPa ε=0.25", ""},
      // Nor does a word after a letter that makes no result's symbol with it.
      {"E flex? Ef 72 GPa, Em 3 GPa, Vf 0.5", ""},
      // No ply axis but the two in its plane is a modulus of this capability.
      {"E3? Ef 72 GPa, Em 3 GPa, Vf 0.5", ""},
      {"G long? Ef 72 GPa, Em 3 GPa, Vf 0.5", ""},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ShortQuestions, WordsTypedShortAreTheWordsTheyStandFor) {
  const Answered answered[] = {
      {"cell vol? a = 0.45 nm, b = 0.52 nm, c = 0.61 nm, α = 90°, β = 100°, γ = 90°", "unit_cell_volume", "V",
       R"({"a":"0.45 nm","b":"0.52 nm","c":"0.61 nm","alpha":90.0,"beta":100.0,"gamma":90.0})"},
      {"prob of failure at σ = 300 MPa? σ0 = 320 MPa, m = 8", "weibull_failure_probability", "P_failure",
       R"({"sigma":"300 MPa","sigma0":"320 MPa","m":8.0})"},
      {"max schmid factor fcc, load [001]?", "max_schmid_factor", "max_schmid_factor",
       R"({"structure":"FCC","load":[0,0,1]})"},
      {"strain energy per unit vol up to yield? σy 250 MPa, E 200 GPa", "modulus_of_resilience", "Ur",
       R"({"sy":"250 MPa","E":"200 GPa"})"},
      // The lattice, the plane or the percent sign typed before the asked words.
      {"tetragonal (102) spacing a=0.40 nm c=0.65 nm", "d_spacing_tetragonal", "d",
       R"({"a":"0.40 nm","c":"0.65 nm","h":1,"k":0,"l":2})"},
      {"% crystallinity? ρs = 0.925 g/cm^3, ρc = 1.000 g/cm^3, ρa = 0.870 g/cm^3", "polymer_crystallinity",
       "crystallinity_percent", R"({"rho_s":"0.925 g/cm^3","rho_c":"1.000 g/cm^3","rho_a":"0.870 g/cm^3"})"},
      // A period typed after the short word abbreviates it: the phrase goes on past it.
      {"find crit. length - fibre strength 2,100 MPa / dia 0.012 mm / bond 25 MPa", "critical_fiber_length", "lc",
       R"({"sigma_f":"2100 MPa","d":"0.012 mm","tau_c":"25 MPa"})"},
      {"lc? σf 3 GPa, dia 10 um, τc 20 MPa", "critical_fiber_length", "lc",
       R"({"sigma_f":"3 GPa","d":"10 um","tau_c":"20 MPa"})"},
      {"A polyethylene molecule has 2000 C–C bonds of length 1.54 Å. Assuming free rotation, estimate the r.m.s. "
       "end-to-end distance.",
       "polymer_chain_dimensions", "r_rms", R"({"n":2000,"l":"1.54 Å"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"tetragonal (102) hardness a=0.40 nm c=0.65 nm", ""},
      // Stored up to yield or absorbed up to fracture: the words do not say which.
      {"strain energy per unit volume? σy 250 MPa, E 200 GPa", ""},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ShortQuestions, NotationOrAnInputsOwnSymbolTellsSiblingsApart) {
  const Answered answered[] = {
      {"angle btw [100] and [111]? a = 0.3 nm, b = 0.3 nm, c = 0.5 nm, α = 90°, β = 90°, γ = 120°",
       "angle_between_directions", "angle_deg",
       R"({"a":"0.3 nm","b":"0.3 nm","c":"0.5 nm","alpha":90.0,"beta":90.0,"gamma":120.0,"u1":1,"v1":0,"w1":0,"u2":1,"v2":1,"w2":1})"},
      {"angle btw (100) and (111)? a = 0.3 nm, b = 0.3 nm, c = 0.5 nm, α = 90°, β = 90°, γ = 120°",
       "angle_between_planes", "angle_deg",
       R"({"a":"0.3 nm","b":"0.3 nm","c":"0.5 nm","alpha":90.0,"beta":90.0,"gamma":120.0,"h1":1,"k1":0,"l1":0,"h2":1,"k2":1,"l2":1})"},
      {"Cv? Cu, θD = 343 K, T = 77 K", "debye_heat_capacity", "Cv", R"({"theta_D":"343 K","T":"77 K"})"},
      {"Cv? θE = 240 K, T = 100 K", "einstein_heat_capacity", "Cv", R"({"theta_E":"240 K","T":"100 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // A characteristic temperature named by neither model.
      {"Cv? θ = 343 K, T = 77 K", ""},
  };
  for (const Held& c : held) expect_held(c);
}

// The name of the model ("Debye") beside a value says what the question is about, not that
// the value is the model's own temperature: beside the input's head word it names it.
// Values stated per material side by side stay rivals for the one input.
TEST(ShortQuestions, TheModelsNameBesideAValueNamesNoInput) {
  const Answered answered[] = {
      {"debye Cv Al 50 K, θD 428 K", "debye_heat_capacity", "Cv", R"({"theta_D":"428 K","T":"50 K"})"},
      {"Debye Cv of Si at 30 K, θD = 645 K", "debye_heat_capacity", "Cv", R"({"theta_D":"645 K","T":"30 K"})"},
      {"Debye model Cv of Cu, 20 K, θD 343 K", "debye_heat_capacity", "Cv", R"({"theta_D":"343 K","T":"20 K"})"},
      {"Cv Ni 40 K, Debye, θD 450 K", "debye_heat_capacity", "Cv", R"({"theta_D":"450 K","T":"40 K"})"},
      {"Debye temperature of lead is 105 K; Cv at 15 K?", "debye_heat_capacity", "Cv",
       R"({"theta_D":"105 K","T":"15 K"})"},
      {"Einstein Cv Cu 60 K, θE 240 K", "einstein_heat_capacity", "Cv", R"({"theta_E":"240 K","T":"60 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // No Debye temperature stated: the one temperature is not it.
      {"Debye Cv of Pb at 15 K", "theta_D"},
      // Which of the two stated is meant, the words do not say.
      {"θD is 343 K for copper and 428 K for aluminium. Debye Cv of copper at 100 K?", "theta_D"},
      {"θD is 225 K and 105 K. Debye Cv at 20 K?", "theta_D"},
  };
  for (const Held& c : held) expect_held(c);
}

// "a" before a cell edge is the edge's symbol where the next value follows another edge's
// symbol straight; an article before a size stays one.
TEST(ShortQuestions, ALetterThatIsAlsoAnArticleNamesItsInputInARunOfSymbols) {
  const Answered answered[] = {
      {"unit cell volume: a 0.3 nm b 0.4 nm c 0.5 nm, orthorhombic", "unit_cell_volume", "V",
       R"({"a":"0.3 nm","b":"0.4 nm","c":"0.5 nm","alpha":90.0,"beta":90.0,"gamma":90.0})"},
      {"unit cell vol: a 0.3 nm, b 0.4 nm, c 0.5 nm alpha 90 beta 90 gamma 90", "unit_cell_volume", "V",
       R"({"a":"0.3 nm","b":"0.4 nm","c":"0.5 nm","alpha":90.0,"beta":90.0,"gamma":90.0})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"volume of a 0.3 nm cube", "a"},
      {"unit cell volume of a 0.3 nm crystal, b = 0.4 nm", "a"},
  };
  for (const Held& c : held) expect_held(c);
}

TEST(ShortQuestions, CountsAndCompositionsWrittenTheShortWay) {
  const Answered answered[] = {
      {"LD of 100 in fcc, a = 0.36 nm", "linear_density", "LD", R"({"structure":"FCC","u":1,"v":0,"w":0,"a":"0.36 nm"})"},
      {"what fraction of pearlite forms in a 0.6 wt% C steel?", "iron_carbon_microconstituents", "W_pearlite",
       R"({"C0":0.6})"},
      {"degrees of freedom? binary system, 3 phases", "gibbs_phase_rule", "F", R"({"C":2,"P":3})"},
      {"F for a ternary alloy with 2 phases?", "gibbs_phase_rule", "F", R"({"C":3,"P":2})"},
      {"dof? 3 comp, 2 phases, const p", "gibbs_phase_rule", "F", R"({"C":3,"P":2,"pressure":"constant"})"},
      {"F? 2 comps, 1 phase, constant p", "gibbs_phase_rule", "F", R"({"C":2,"P":1,"pressure":"constant"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      // "in" before a number's unit place is an inch: no indices.
      {"LD of 100 in, fcc", "u"},
      // Two words for the components: neither is taken.
      {"degrees of freedom? binary system of three components, 2 phases", "C"},
      // "comp" before a share is the alloy's composition, no count of components.
      {"comp 40 wt% Sn, how many phases?", "C"},
  };
  for (const Held& c : held) expect_held(c);
}

// A slash spaced apart between a stated value and the next symbol parts the values as a
// comma does; a slash between symbols, or after no value, still asks for a quotient.
// "allowed hkl": the reflections a cubic lattice gives, asked by the letters of their
// indices, with the count typed anywhere.
TEST(ShortQuestions, TheAllowedReflectionsAskedByTheirIndicesLetters) {
  const Answered answered[] = {
      {"bcc: first six allowed hkl?", "allowed_reflections_cubic", "N_values", R"({"structure":"BCC","count":6})"},
      {"allowed hkl fcc, first 4", "allowed_reflections_cubic", "N_values", R"({"structure":"FCC","count":4})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

TEST(ShortQuestions, ASlashBetweenStatedValuesPartsThem) {
  const Answered answered[] = {
      {"find lc: σf=2.9 GPa / d=11 µm / τc=15 MPa", "critical_fiber_length", "lc",
       R"({"sigma_f":"2.9 GPa","d":"11 µm","tau_c":"15 MPa"})"},
      {"find lc: σf 2.9 GPa / d 11 µm / τc 15 MPa", "critical_fiber_length", "lc",
       R"({"sigma_f":"2.9 GPa","d":"11 µm","tau_c":"15 MPa"})"},
      // A slash after a unit that holds one of its own ("kJ/mol / T") still parts the values.
      {"D? D0 2e-5 m2/s / Q 140 kJ/mol / T 900 K", "arrhenius_diffusivity", "D",
       R"({"D0":"2e-5 m^2/s","Q":"140 kJ/mol","T":"900 K"})"},
      {"D? D0 = 2e-5 m2/s / Q = 140 kJ/mol / T = 900 K", "arrhenius_diffusivity", "D",
       R"({"D0":"2e-5 m^2/s","Q":"140 kJ/mol","T":"900 K"})"},
      // Three numbers or more joined by slashes are a list, never a quotient of any two.
      {"m from strengths 402/435/451/470/498 MPa", "weibull_modulus_fit", "m",
       R"({"strengths":[402.0,435.0,451.0,470.0,498.0]})"},
      {"σ0? strengths 402/435/451 MPa", "weibull_modulus_fit", "sigma0", R"({"strengths":[402.0,435.0,451.0]})"},
      {"Mn Mw PDI: Mi 10k/30k/50k g/mol, xi .5/.3/.2", "molecular_weight_averages", "Mn",
       R"({"M":[10000.0,30000.0,50000.0],"fraction":[0.5,0.3,0.2],"basis":"number"})"},
      // After the structure or the plane stated, as after a value.
      {"planar density (110) bcc / a = 0.2866 nm", "planar_density", "PD_per_nm2",
       R"({"structure":"BCC","h":1,"k":1,"l":0,"a":"0.2866 nm"})"},
      {"LD [110] fcc / a = 0.36 nm", "linear_density", "LD", R"({"structure":"FCC","u":1,"v":1,"w":0,"a":"0.36 nm"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"find lc: σf=2.9 GPa / d", ""},
      {"calc E/ρ: E = 200 GPa / ρ = 7.8 g/cm3", ""},
      {"find σf / τc: σf = 2.9 GPa, τc = 15 MPa, d = 11 µm", ""},
      // A list of slashed numbers is no one value either.
      {"fracture stress? KIC 402/435/451 MPa√m, a 2 mm", "K_IC"},
      // A date is no list, and a run left open is no list either.
      {"m from strengths tested 12/03/2020: 402, 435 MPa", ""},
      {"m from strengths 402/435/451/ MPa", ""},
      // After a symbol the slash is a quotient: the axial ratio, no lattice parameter c.
      {"hcp c / a = 1.633, a = 0.3 nm: c?", ""},
  };
  for (const Held& c : held) expect_held(c);
}

// "a?" beside a toughness and a stress asks the crack length they make critical; beside a
// crack length of its own, or as the article before one, it asks nothing of the kind.
TEST(ShortQuestions, ACrackLengthAskedByItsLetterIsTheCriticalOne) {
  const Answered answered[] = {
      {"a? KIc = 30 MPa m^1/2, σ = 260 MPa, Y = 1.15", "critical_crack_length", "a_c",
       R"j({"K_IC":"30 MPa*m^(1/2)","sigma":"260 MPa","Y":1.15})j"},
      {"a=? K_IC 40 MPa√m; σ 300 MPa", "critical_crack_length", "a_c_mm", R"({"K_IC":"40 MPa*m^0.5","sigma":"300 MPa"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"a? K_IC 40 MPa√m, a 2 mm", "sigma"},
      {"a 2 mm crack, K_IC 40 MPa√m: stress?", ""},
  };
  for (const Held& c : held) expect_held(c);
}

// A calculator line of values, each named by its symbol typed right before it with no "=",
// and a "?" asks the main result; a word that names no value asks something else.
TEST(ShortQuestions, ValuesNamedBySymbolsWithoutEqualsAndAQuestionMarkAskTheMainResult) {
  const Answered answered[] = {
      {"T 900 K, tr 1000 h, C 20 → ?", "larson_miller_parameter", "LMP", R"({"T":"900 K","t_r":"1000 h","C":20.0})"},
      {"D0 6.2e-7 m^2/s, Q 80 kJ/mol, T 900 K → ?", "arrhenius_diffusivity", "log10_D",
       R"({"D0":"6.2e-7 m^2/s","Q":"80 kJ/mol","T":"900 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"T 900 K, tr 1000 h, C 20, hardness?", ""},
      {"T 900 K, tr 1000 h, C 20, creep rate → ?", ""},
  };
  for (const Held& c : held) expect_held(c);
}

}  // namespace

// An input's whole phrase right before a value names it, whatever result the words after
// the value ask for; a phrase of a result names its value as that result's.
TEST(ShortQuestions, AnInputsWholePhraseBeforeAValueNamesIt) {
  const Answered answered[] = {
      {"fibre volume fraction 0.4: longitudinal modulus? Ef 72.5 GPa, Em 3 GPa", "composite_rule_of_mixtures",
       "E_long_GPa", R"({"Ef":"72.5 GPa","Em":"3 GPa","Vf":0.4})"},
      {"fibre content 0.4: axial modulus? fibre modulus 72.5 GPa, matrix modulus 3 GPa",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"72.5 GPa","Em":"3 GPa","Vf":0.4})"},
      {"volume fraction of fibres = 0.4; E long? fibre modulus 72.5 GPa, matrix modulus 3 GPa",
       "composite_rule_of_mixtures", "E_long_GPa", R"({"Ef":"72.5 GPa","Em":"3 GPa","Vf":0.4})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"fibre load fraction 0.9: volume fraction? Ef 72.5 GPa, Em 3 GPa", ""},
      {"fibre volume fraction for a load fraction 0.9? Ef 72.5 GPa, Em 3 GPa", ""},
      {"Vf needed for a longitudinal modulus of 0.4: Ef 72.5 GPa, Em 3 GPa", "Vf"},
  };
  for (const Held& c : held) expect_held(c);
}

// A word an input lists among its own ("d" for the rod's diameter d0, "cte") names it after
// "=" as it does before a bare value; two values for it are still none.
TEST(ShortQuestions, AnAssignedWordThatAnInputListsIsThatInputs) {
  const Answered answered[] = {
      {"rod elongation? F = 20 kN, d = 10 mm, L0 = 500 mm, E = 200 GPa, ν = 0.3", "elastic_deformation_of_a_rod",
       "elongation_mm", R"({"F":"20 kN","d0":"10 mm","l0":"500 mm","E":"200 GPa","nu":0.3})"},
      {"rod elongation? F = 20 kN, D: 10 mm, L0 = 500 mm, E = 200 GPa, ν = 0.3", "elastic_deformation_of_a_rod",
       "elongation_mm", R"({"F":"20 kN","d0":"10 mm","l0":"500 mm","E":"200 GPa","nu":0.3})"},
      {"thermal stress: cte = 12e-6 /K, E = 200 GPa, ΔT = 50 K", "thermal_stress", "stress",
       R"({"E":"200 GPa","alpha":"12e-6 1/K","dT":"50 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"rod elongation? F = 20 kN, d = 10 mm, l0 = 500 mm, E = 200 GPa, ν = 0.3, D = 12 mm", "d0"},
      {"rod elongation? F = 20 kN, d = 10 mm, l0 = 500 mm, E = 200 GPa, ν = 0.3, diameter 12 mm", "d0"},
  };
  for (const Held& c : held) expect_held(c);
}

// Two values after each symbol, the runs apart by a comma, are the paired lists as with "at";
// runs of unequal length, or two values where a capability takes one, are none.
TEST(ShortQuestions, TwoValuesAfterEachSymbolArePairedLists) {
  const Answered answered[] = {
      {"hall petch k? σy 150 & 230 MPa, d 50 & 10 µm", "hall_petch", "k_MPa_sqrt_um",
       R"({"d_um":[50,10],"yield_MPa":[150,230]})"},
      {"hall petch k? σy 150 and 230 MPa, d 50 and 10 µm", "hall_petch", "k_MPa_sqrt_um",
       R"({"d_um":[50,10],"yield_MPa":[150,230]})"},
      {"Q? D 1e-11 and 5e-10 m2/s, T 800 and 1000 K", "diffusion_arrhenius_fit", "Q",
       R"({"T":[800,1000],"D":[1e-11,5e-10]})"},
      {"true stress 300 and 380 MPa; true strain 0.04 and 0.12: n?", "strain_hardening_exponent", "n",
       R"({"true_strain":[0.04,0.12],"true_stress":[300,380]})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"hall petch k? σy 150 & 230 MPa, d 50, 10 & 4 µm", ""},
      {"rod elongation? F 10 and 20 kN, d 10 and 12 mm, l0 500 mm, E 200 GPa, ν 0.3", "F"},
  };
  for (const Held& c : held) expect_held(c);
}

// A bare Greek letter that several inputs carry with a subscript ("ρ" beside "ρc" and "ρa")
// names the one input whose textbook words write it bare, and only a value written right
// after it; a letter given twice still gives no value to two inputs.
TEST(ShortQuestions, ABareLetterBesideItsSubscriptedKinNamesItsOwnInput) {
  const Answered answered[] = {
      {"crystallinity? ρ 1.38 g/cm3, ρc 1.455 g/cm3, ρa 1.335 g/cm3", "polymer_crystallinity", "crystallinity_percent",
       R"({"rho_s":"1.38 g/cm^3","rho_c":"1.455 g/cm^3","rho_a":"1.335 g/cm^3"})"},
      {"% crystallinity: ρc 1.455 g/cm3, ρa 1.335 g/cm3, ρ 1.38 g/cm3", "polymer_crystallinity",
       "crystallinity_percent", R"({"rho_s":"1.38 g/cm^3","rho_c":"1.455 g/cm^3","rho_a":"1.335 g/cm^3"})"},
      {"crystallinity? rho 0.925, rho_c 1.00, rho_a 0.870 g/cm3", "polymer_crystallinity", "crystallinity_percent",
       R"({"rho_s":"0.925 g/cm^3","rho_c":"1.00 g/cm^3","rho_a":"0.870 g/cm^3"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"crystallinity? ρ 1.38 g/cm3, ρ 1.455 g/cm3, ρa 1.335 g/cm3", "rho_c"},
      {"crystallinity? ρa 1.335 g/cm3, ρc 1.455 g/cm3", "rho_s"},
  };
  for (const Held& c : held) expect_held(c);
}

// A dopant named by its element is a donor (phosphorus, arsenic, antimony) or an acceptor
// (boron) of a group-IV semiconductor; a dopant named by no element, or by one that is
// neither, is given to neither.
TEST(ShortQuestions, ADopantNamedByItsElementIsADonorOrAnAcceptor) {
  const Answered answered[] = {
      {"Silicon contains 2e23 m^-3 boron atoms and 5e22 m^-3 phosphorus atoms, with ni = 1.5e16 m^-3. What are n and p?",
       "extrinsic_carrier_concentration", "n", R"({"Nd":"5e22 m^-3","Na":"2e23 m^-3","ni":"1.5e16 m^-3"})"},
      {"n and p? Si doped with 1e16 cm^-3 arsenic and 2e15 cm^-3 boron, ni 1e10 cm^-3",
       "extrinsic_carrier_concentration", "n", R"({"Nd":"1e16 cm^-3","Na":"2e15 cm^-3","ni":"1e10 cm^-3"})"},
      {"Vbi? 1e17 cm^-3 boron on the p side, 1e16 cm^-3 antimony on the n side, ni = 1.5e10 cm^-3, 300 K",
       "pn_junction_built_in_potential", "V_bi",
       R"({"Na":"1e17 cm^-3","Nd":"1e16 cm^-3","ni":"1.5e10 cm^-3","T":"300 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {
      {"n and p? Si with 1e16 cm^-3 dopant atoms and 2e15 cm^-3 carbon atoms, ni 1e10 cm^-3", "Nd"},
      {"n and p? Si with 1e16 cm^-3 dopant atoms and 2e15 cm^-3 carbon atoms, ni 1e10 cm^-3", "Na"},
  };
  for (const Held& c : held) expect_held(c);
}

// "x1" is the mole fraction of the first repeat unit, written as chemists write it; an
// "x2" names no input of a capability that takes only the first one's share.
TEST(ShortQuestions, AMoleFractionWrittenXOneIsTheFirstUnitsShare) {
  const Answered answered[] = {
      {"copolymer DP: C2H4 & C3H6, x1=.8, Mn=1.2e5 g/mol", "copolymer_degree_of_polymerization", "DP",
       R"({"formula1":"C2H4","formula2":"C3H6","f1":0.8,"Mn":"1.2e5 g/mol"})"},
      {"copolymer DP: C2H4 & C3H6, x_1 0.8, Mn 120 kg/mol", "copolymer_degree_of_polymerization", "DP",
       R"({"formula1":"C2H4","formula2":"C3H6","f1":0.8,"Mn":"120 kg/mol"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const Held held[] = {{"copolymer DP: C2H4 & C3H6, x2=.2, Mn=1.2e5 g/mol", "f1"}};
  for (const Held& c : held) expect_held(c);
}
