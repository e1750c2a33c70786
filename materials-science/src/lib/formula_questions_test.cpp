// Questions that ask one of the model's formulas for any of its quantities, the way they
// are written short ("τc for lc = 1.2 mm? ...") and in words: the symbol asked, the values
// given to symbols, and the asking word that asks. Each family from both sides: what is
// answered, and what must not be.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ask/reader.h"
#include "ask/question/relation_symbols.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::Answered;
using ms::testing::expect_answered;
using ms::testing::field;

const eng::RelationSpec& relation(std::string_view key) {
  for (const eng::RelationSpec& r : ms::builtin_model().data.relations)
    if (r.key == key) return r;
  ADD_FAILURE() << "no formula " << key;
  static const eng::RelationSpec none;
  return none;
}

// The symbol a question writes, as the formula's own name, a procedure's symbol of the same
// quantity, a subscript of its description's initials, or in another case; none where two
// symbols of the formula would fit, or none.
TEST(FormulaQuestions, ASymbolIsReadAsTheFormulasQuantity) {
  struct Case {
    const char* key;
    const char* written;
    const char* symbol;  // empty: none
  } cases[] = {
      {"fracture_toughness_relation", "K_IC", "K"},
      {"fracture_toughness_relation", "KIC", "K"},
      {"fracture_toughness_relation", "a_c", "a"},
      {"weibull_probability", "Pf", "P"},
      {"weibull_probability", "P_f", "P"},
      {"weibull_probability", "σ0", "sigma0"},
      {"weibull_probability", "σ", "sigma"},
      {"griffith_relation", "σc", "sigma"},
      {"griffith_relation", "γs", "gamma_s"},
      {"larson_miller_relation", "t_r", "t"},
      {"larson_miller_relation", "T", "T"},
      {"larson_miller_relation", "t", "t"},
      {"true_strain_relation", "εT", "eps_true"},
      {"true_strain_relation", "ε", "eps"},
      {"true_stress_relation", "σT", "sigma_true"},
      {"critical_nucleus_relation", "r*", "r"},
      {"critical_nucleus_relation", "ΔHf", "dHf"},
      {"critical_nucleus_relation", "ΔT", "dT"},
      {"longitudinal_modulus_relation", "vf", "Vf"},
      {"hall_petch_equation", "σy", "sigma_y"},
      {"modulus_of_resilience_relation", "σy", "sy"},
      {"wiedemann_franz_law", "κ", "kappa"},
      // The transverse modulus has no El; the lattice parameter "c" of another procedure
      // is not the cubic a; a crack's length is no stress.
      {"transverse_modulus_relation", "El", ""},
      {"cubic_density_relation", "c", ""},
      {"fracture_toughness_relation", "σa", ""},
      {"arrhenius_diffusion", "x", ""},
  };
  const eng::ModelData& data = ms::builtin_model().data;
  for (const Case& c : cases) {
    const eng::RelationSpec& r = relation(c.key);
    const std::optional<size_t> k =
        ask::relation_symbol_written_as(r, ask::relation_symbol_spellings(data, r), c.written);
    EXPECT_EQ(k ? r.symbols[*k].name : std::string(), c.symbol) << c.key << " " << c.written;
  }
}

TEST(FormulaQuestions, AQuantityAskedByItsSymbol) {
  const Answered answered[] = {
      {"τc for lc = 1.2 mm? σf = 2.4 GPa, d = 8 µm", "critical_fiber_length_relation", "tau_c",
       R"({"lc":"1.2 mm","sigma_f":"2.4 GPa","d":"8 µm"})"},
      {"d so that lc = 0.8 mm, σf = 3 GPa, τc = 40 MPa?", "critical_fiber_length_relation", "d",
       R"({"lc":"0.8 mm","sigma_f":"3 GPa","tau_c":"40 MPa"})"},
      {"Vf? El = 140 GPa, Ef = 230 GPa, Em = 3 GPa", "longitudinal_modulus_relation", "Vf",
       R"({"El":"140 GPa","Ef":"230 GPa","Em":"3 GPa"})"},
      {"T for LMP = 24000, t = 1000 h, C = 20?", "larson_miller_relation", "T",
       R"({"LMP":"24000","t":"1000 h","C":"20"})"},
      {"t for LMP = 24000, T = 1000 K, C = 20?", "larson_miller_relation", "t",
       R"({"LMP":"24000","T":"1000 K","C":"20"})"},
      {"E for σc = 30 MPa? γs = 0.35 J/m2, a = 10 µm", "griffith_relation", "E",
       R"({"sigma":"30 MPa","gamma_s":"0.35 J/m^2","a":"10 µm"})"},
      {"σ0 for P = 0.1 at σ = 220 MPa, m = 9?", "weibull_probability", "sigma0",
       R"({"P":"0.1","sigma":"220 MPa","m":"9"})"},
      // Found by its symbol where its words rank no formula at all.
      {"ε for εT = 0.4?", "true_strain_relation", "eps", R"({"eps_true":"0.4"})"},
      {"ε for σT = 600 MPa, σ = 500 MPa?", "true_stress_relation", "eps",
       R"({"sigma_true":"600 MPa","sigma":"500 MPa"})"},
      {"Tm for r* = 2 nm? ΔT = 150 K, γ = 0.2 J/m2, ΔHf = 1.5e9 J/m3", "critical_nucleus_relation", "Tm",
       R"({"r":"2 nm","gamma":"0.2 J/m^2","dHf":"1.5e9 J/m^3","dT":"150 K"})"},
      {"K_IC? σ = 800 MPa, a = 2 mm, Y = 1.1", "fracture_toughness_relation", "K",
       R"({"sigma":"800 MPa","a":"2 mm","Y":"1.1"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// Not answered: a value given to a symbol the formula lacks ("El" beside the transverse
// modulus), the asked quantity stated, a word asked as if a symbol.
TEST(FormulaQuestions, AValueGivenToAnotherFormulasSymbolIsNotPlaced) {
  for (const char* question : {"Et? El = 140 GPa, Ef = 230 GPa, Em = 3 GPa", "Vf? Vf = 0.4, Ef = 230 GPa, Em = 3 GPa",
                               "What is it? 3 x 10^5 Pa"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// "What tensile stress must be applied to give a resolved shear stress of 6.2 MPa": the
// clause after the purpose verb "give" is no asked phrase. The formula is not read from it,
// which would take 6.2 MPa for the applied stress and answer the shear stress.
TEST(FormulaQuestions, NoFormulaIsReadFromTheClauseOfAPurposeVerb) {
  for (const char* question :
       {"What tensile stress must be applied to give a resolved shear stress of 6.2 MPa with φ = 48° and λ = 42°?",
        "What stress will give a resolved shear stress of 6.2 MPa with φ = 48° and λ = 42°?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_FALSE(field(reply, "outcome") == "SOLVED" && field(reply, "target") == "tau")
        << question << "\n  " << json::write_compact(reply);
  }
}

// The asked value's role: a bound a design puts on it ("minimum", "largest ... allowed",
// "maximum allowable") and a bound on a stated value ("no more than 3 mm") give the value
// at the bound; a symbol beside a bound word asks as alone; the verb of the asked
// quantity names none of the values after it.
TEST(FormulaQuestions, ABoundOnTheAskedOrAStatedValueIsTheValueAtTheBound) {
  const Answered answered[] = {
      {"What is the largest grain diameter allowed if the yield strength must reach 350 MPa, with σ0 = 100 MPa and "
       "k = 0.75 MPa·m^0.5?",
       "hall_petch_equation", "d", R"({"sigma_y":"350 MPa","sigma0":"100 MPa","k":"0.75 MPa*m^0.5"})"},
      {"What minimum yield strength must a spring steel with E = 200 GPa have for a modulus of resilience of 1.5 MJ/m³?",
       "modulus_of_resilience_relation", "sy", R"({"Ur":"1.5 MJ/m³","E":"200 GPa"})"},
      {"What minimum K_IC must the alloy have to tolerate a 1.5 mm crack at 350 MPa (Y = 1.12)?",
       "fracture_toughness_relation", "K", R"({"sigma":"350 MPa","a":"1.5 mm","Y":"1.12"})"},
      {"What is the minimum diameter of a 2 m steel rod (E = 200 GPa) so that it stretches no more than 3 mm under a "
       "load of 25 kN?",
       "rod_elongation", "d0", R"({"dL":"3 mm","F":"25 kN","L0":"2 m","E":"200 GPa"})"},
      {"What load stretches a copper rod of diameter 10 mm and length 300 mm (E = 110 GPa) by an elongation of 0.5 mm?",
       "rod_elongation", "F", R"({"dL":"0.5 mm","L0":"300 mm","d0":"10 mm","E":"110 GPa"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  // A bound word with nothing to solve for, and a bound on the asked quantity itself, are
  // no inverse.
  for (const char* question : {"What is the minimum yield strength of a steel with E = 200 GPa?",
                               "Find the load that must not exceed 25 kN in a steel rod 2 m long and 10 mm in diameter "
                               "with E = 200 GPa."}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// "How long can ... be" asks the size of the thing named, not a time: a crack's length from
// the formula that has it, and never the length the question bounds the stretch by read as
// the rod's own length.
TEST(FormulaQuestions, HowLongCanItBeAsksTheLengthOfTheThingNamed) {
  const Answered answered[] = {
      {"How long could a crack in a glass plate be (E = 70 GPa, surface energy 0.5 J/m^2) before it fails at "
       "50 MPa?",
       "griffith_relation", "a", R"({"sigma":"50 MPa","E":"70 GPa","gamma_s":"0.5 J/m^2"})"},
      // The wire's own length, with the elongation as the change it bounds.
      {"A copper wire 3 mm in diameter carries 2 kN. E = 110 GPa. How long can the wire be if its elongation must "
       "not exceed 1.5 mm?",
       "rod_elongation", "L0", R"({"dL":"1.5 mm","F":"2 kN","d0":"3 mm","E":"110 GPa"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  for (const char* question :
       {// An internal crack's length is 2a, which the formula's a is half of: not answered with a.
        "How long may an internal crack be in glass with E = 69 GPa and a surface energy of 0.3 J/m^2 loaded to "
        "40 MPa?",
        "How long can a 5 mm diameter copper wire (E = 110 GPa) be if it may stretch at most 2 mm under 1.5 kN?",
        "How long might an aluminium rod of 8 mm diameter be, loaded by 3 kN with E = 70 GPa, so it lengthens "
        "0.4 mm?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// A volume percent is the fraction it writes ("40 vol%" is 40 %, never 40); a length
// written before fibres is their diameter, never the length a name before it asks for; a
// value "along the fibres" is the longitudinal modulus, one in a resin the matrix's.
TEST(FormulaQuestions, CompositeSharesSizesAndDirections) {
  const Answered answered[] = {
      {"What matrix modulus gives a longitudinal modulus of 100 GPa with 40 vol% fibres of 230 GPa?",
       "longitudinal_modulus_relation", "Em", R"({"El":"100 GPa","Ef":"230 GPa","Vf":"40 %"})"},
      {"A carbon fibre ply with 55 vol% fibres (230 GPa) has a transverse modulus of 7.5 GPa. What modulus must the "
       "matrix have?",
       "transverse_modulus_relation", "Em", R"({"Et":"7.5 GPa","Ef":"230 GPa","Vf":"55 %"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  struct Unread {
    const char* question;
    const char* symbol;
    const char* never;
  };
  const Unread unread[] = {
      {"What interfacial shear strength would bring the critical length of 12 µm aramid fibres (tensile strength "
       "3.6 GPa) down to 0.25 mm?",
       "lc", "12 µm"},
      {"What modulus must the fibres have so that a 50 vol% composite in a 2.8 GPa resin reaches 95 GPa along the "
       "fibres?",
       "El", "2.8 GPa"},
  };
  for (const Unread& c : unread) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    const json::Value* inputs = reply.find("inputs");
    const json::Value* v = inputs ? inputs->find(c.symbol) : nullptr;
    EXPECT_FALSE(v && v->is_string() && v->text() == c.never) << c.question << "\n  " << json::write_compact(reply);
  }
}

// The direction the question says decides between formulas whose quantities differ only by
// it: a modulus said to be transverse, though the asked fraction stands between the word and
// the value, is never the longitudinal one, nor the other way round.
TEST(FormulaQuestions, TheDirectionSaidDecidesTheFormula) {
  const Answered answered[] = {
      {"At what fibre volume fraction does the transverse modulus of a glass/polyester laminate reach 8 GPa, if "
       "Ef = 72 GPa and Em = 3 GPa?",
       "transverse_modulus_relation", "Vf", R"({"Et":"8 GPa","Ef":"72 GPa","Em":"3 GPa"})"},
      {"At what fibre volume fraction does the transverse modulus reach 8 GPa with 69 GPa fibres in a 3.4 GPa matrix?",
       "transverse_modulus_relation", "Vf", R"({"Et":"8 GPa","Ef":"69 GPa","Em":"3.4 GPa"})"},
      {"At what fibre volume fraction does the longitudinal modulus reach 30 GPa with 69 GPa fibres in a 3.4 GPa "
       "matrix?",
       "longitudinal_modulus_relation", "Vf", R"({"El":"30 GPa","Ef":"69 GPa","Em":"3.4 GPa"})"},
      {"transverse modulus 6 GPa, Ef = 230 GPa, Em = 3.5 GPa, at what Vf?", "transverse_modulus_relation", "Vf",
       R"({"Et":"6 GPa","Ef":"230 GPa","Em":"3.5 GPa"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
}

// A named material gives a formula what it gives the procedure whose equation the formula
// is: copper's expansion coefficient for the expansion solved for the heating, never the
// asked quantity itself, nor a value two sources dispute (magnesium's coefficient).
TEST(FormulaQuestions, ANamedMaterialFillsTheFormulaAsItsProcedure) {
  const Answered answered[] = {
      {"How much must a 3 m copper pipe be heated to expand by 5 mm?", "linear_expansion_relation", "dT",
       R"({"dL":"5 mm","L0":"3 m","alpha":"1.7e-05 1/K"})"},
      {"What length of aluminium bar grows by 1 mm when heated by 40 °C?", "linear_expansion_relation", "L0",
       R"({"dL":"1 mm","dT":"40 °C","alpha":"2.36e-05 1/K"})"},
      {"What expansion coefficient makes a 2 m copper rail grow by 1.2 mm when heated by 50 K?",
       "linear_expansion_relation", "alpha", R"({"dL":"1.2 mm","L0":"2 m","dT":"50 K"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  const json::Value reply =
      ask::ask_question(ms::builtin_model(), "How much must a 3 m magnesium pipe be heated to expand by 5 mm?");
  EXPECT_NE(field(reply, "outcome"), "SOLVED") << json::write_compact(reply);
}

}  // namespace

// A cubic plane written by its indices gives the formula of a cubic spacing the sum of their
// squares, however the spacing is written beside it; a plane beside any other formula, or
// planes of two sums, are a list no formula reads.
TEST(FormulaQuestions, APlaneWrittenByItsIndicesGivesTheSumOfTheirSquares) {
  const Answered answered[] = {
      {"The interplanar spacing d(110) of BCC iron is 0.2027 nm. What is the lattice parameter?",
       "cubic_interplanar_spacing", "a", R"({"d":"0.2027 nm","N":"2"})"},
      {"The (111) planes of a cubic metal are 0.2338 nm apart. Calculate its lattice constant.",
       "cubic_interplanar_spacing", "a", R"({"d":"0.2338 nm","N":"3"})"},
      {"a? d(200) = 0.1807 nm", "cubic_interplanar_spacing", "a", R"({"d":"0.1807 nm","N":"4"})"},
      {"What is the lattice parameter of a cubic crystal whose (220) planes are spaced 0.1278 nm apart?",
       "cubic_interplanar_spacing", "a", R"({"d":"0.1278 nm","N":"8"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  for (const char* question : {"The (111) and (200) planes of a cubic metal are 0.2338 nm apart. Lattice parameter?",
                               "Along <111> the spacing is 0.2338 nm. What is the lattice parameter?",
                               "The (11-20) planes are 0.2338 nm apart. What is the lattice parameter?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// "h²+k²+l²?": the sum of the squared indices asked by its formula, in every way the
// squares are typed; one index or a part of the sum asks for no such quantity.
TEST(FormulaQuestions, TheSumOfTheSquaredIndicesAskedByItsFormula) {
  const Answered answered[] = {
      {"h²+k²+l²? a = 0.3524 nm, d = 0.1246 nm", "cubic_interplanar_spacing", "N",
       R"({"d":"0.1246 nm","a":"0.3524 nm"})"},
      {"h2+k2+l2=? d .2087 nm, a .3615 nm", "cubic_interplanar_spacing", "N", R"({"d":".2087 nm","a":".3615 nm"})"},
      {"h^2+k^2+l^2 = ? for d = 0.2238 nm, a = 0.3165 nm", "cubic_interplanar_spacing", "N",
       R"({"d":"0.2238 nm","a":"0.3165 nm"})"},
      {"The (hkl) planes of a cubic crystal with a = 0.3524 nm are spaced 0.1246 nm apart. What is h² + k² + l²?",
       "cubic_interplanar_spacing", "N", R"({"d":"0.1246 nm","a":"0.3524 nm"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  for (const char* question : {"h? a = 0.3524 nm, d = 0.1246 nm", "h²? a = 0.3524 nm, d = 0.1246 nm",
                               "h²+k²? a = 0.3524 nm, d = 0.1246 nm", "h+k+l? a = 0.3524 nm, d = 0.1246 nm"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// Values offered as alternatives ("0.144 or 0.145 nm") name one quantity twice: no formula
// places either, nor the bare first of them as a count.
TEST(FormulaQuestions, ValuesOfferedAsAlternativesAreNotPlaced) {
  for (const char* question :
       {"Silver is FCC with A = 107.87 g/mol; its atomic radius is 0.144 or 0.145 nm depending on the table. "
        "Compute its density.",
        "A cubic metal with A = 63.55 g/mol and a = 0.3615 nm has either 2 or 4 atoms per cell. What is its density?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// A symbol given its value ("Ef = 230 GPa", tersely "Et 6 GPa" after the asked "Vf?") takes
// no other value, so the one value left of its kind is the formula's other quantity of that
// kind, whatever words it shares with the symbol given. The crack's half-length and a
// tensile load are asked by the words students use for them. Two values left for the one
// symbol still say neither is it.
TEST(FormulaQuestions, ASymbolGivenItsValueTakesNoOther) {
  const Answered answered[] = {
      {"At what fibre fraction does the longitudinal modulus of a glass–polyester laminate reach 40 GPa? Ef = 72 GPa, "
       "Em = 3 GPa.",
       "longitudinal_modulus_relation", "Vf", R"({"El":"40 GPa","Ef":"72 GPa","Em":"3 GPa"})"},
      {"What fibre modulus gives a longitudinal modulus of 120 GPa? Em = 3 GPa, Vf = 0.5", "longitudinal_modulus_relation",
       "Ef", R"({"El":"120 GPa","Em":"3 GPa","Vf":"0.5"})"},
      {"Vf? Et 8 GPa, Ef 230 GPa, Em 3.5 GPa", "transverse_modulus_relation", "Vf",
       R"({"Et":"8 GPa","Ef":"230 GPa","Em":"3.5 GPa"})"},
      {"What crack half-length makes a glass plate fail at 60 MPa? E = 70 GPa, γs = 0.4 J/m²", "griffith_relation", "a",
       R"({"sigma":"60 MPa","E":"70 GPa","gamma_s":"0.4 J/m²"})"},
      {"What tensile load stretches a steel rod by 0.5 mm? L0 = 2 m, d0 = 10 mm, E = 200 GPa", "rod_elongation", "F",
       R"({"dL":"0.5 mm","L0":"2 m","d0":"10 mm","E":"200 GPa"})"},
  };
  for (const Answered& c : answered) expect_answered(c);
  for (const char* question :
       {"What fibre fraction gives a longitudinal modulus of 100 GPa? Ef = 230 GPa, fibres of 200 GPa, Em = 3.5 GPa",
        "Vf? El 6 GPa, Et 5 GPa, Ef 230 GPa, Em 3.5 GPa", "What half-length does the crack have?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}
