// Single values on two small capabilities whose inputs differ only in what a value means:
// a share in percent or a fraction, an absolute temperature or a change, an undercooling,
// and the order of a diffraction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ask/search/index_cache.h"
#include "ask/numbers/input_json.h"
#include "ask/question/procedure_reading.h"
#include "ask/testing/fixture_models.h"
#include "platform/json.h"
#include "units/unit.h"

namespace zy::ask {
namespace {

using testing::input;

// Alive for the whole process, so no later model data can take its address.
const eng::ModelData& values_model() {
  static const eng::ModelData data = [] {
    eng::ProcedureSpec undercool = testing::procedure("undercool", "Undercooled liquid");
    undercool.inputs = {
        input("Tm", "temperature", "number", true, "melting temperature"),
        input("T", "temperature", "number", false, "temperature of the liquid"),
        input("dTu", "temperature_difference", "number", false, "undercooling below the melting temperature"),
    };
    eng::ProcedureSpec shares = testing::procedure("shares", "Shares and changes");
    shares.inputs = {
        input("x", "number", "number", false, "solute content in mol%"),
        input("f", "number", "number", false, "liquid fraction (0 to 1)"),
        input("w", "number", "number", false, "solvent share in per cent"),
        input("dT", "temperature_difference", "number", false, "temperature change, positive for heating"),
        input("n", "number", "integer", false, "order of the diffraction"),
    };
    // Symbols as people write them: Greek letters, subscripts, a change, a star.
    eng::ProcedureSpec symbols = testing::procedure("symbols", "Written symbols");
    symbols.inputs = {
        input("sigma0", "number", "number", false, "characteristic strength"),
        input("theta_D", "number", "number", false, "Debye temperature"),
        input("tau_crss", "number", "number", false, "critical resolved shear stress"),
        input("P_failure", "number", "number", false, "probability of failure"),
        input("me", "number", "number", false, "electron effective mass"),
        input("nu", "number", "number", false, "Poisson's ratio"),
        input("eps_r", "number", "number", false, "relative permittivity"),
        input("K_IC", "number", "number", false, "fracture toughness"),
        input("dT", "temperature_difference", "number", false, "temperature change"),
        input("a", "number", "number", false, "first edge"),
        input("b", "number", "number", false, "second edge"),
    };
    // A choice whose words are also words of the results' names.
    eng::ProcedureSpec averages = testing::procedure("averages", "Number- and weight-average molecular weight");
    averages.inputs = {input("basis", "number", "choice", false, "whether the fractions are number or weight fractions")};
    averages.inputs[0].choices = {"number", "weight"};
    for (auto [symbol, meaning] : {std::pair{"Mn", "number-average molecular weight"},
                                   std::pair{"Mw", "weight-average molecular weight"}}) {
      eng::OutputSpec o;
      o.symbol = symbol;
      o.kind = "number";
      o.meaning = meaning;
      averages.outputs.push_back(o);
    }
    averages.outputs[1].words = {"weight average molecular weight"};
    // Inputs numbered 1 and 2 of two kinds, as a steady flux between two depths takes them.
    eng::ProcedureSpec pairs = testing::procedure("pairs", "Concentrations at two depths");
    pairs.inputs = {
        input("C1", "mass_concentration", "number", true, "first concentration"),
        input("C2", "mass_concentration", "number", true, "second concentration"),
        input("x1", "length", "number", true, "first position"),
        input("x2", "length", "number", true, "second position"),
    };
    // Two stresses named by a strength's name each: which strength a value is, its name says.
    eng::ProcedureSpec strengths = testing::procedure("strengths", "Stored elastic energy");
    strengths.inputs = {
        input("sy", "stress", "number", true, "yield strength"),
        input("s", "stress", "number", false, "applied stress"),
    };
    strengths.inputs[0].words = {"yield strength", "yield stress", "yield point"};
    eng::ModelData d = testing::model_of({undercool, shares, symbols, averages, pairs, strengths});
    d.kinds["mass_concentration"] =
        eng::QuantityKind{"mass_concentration", "kg/m^3", eng::parse_unit("kg/m^3")->dims, false};
    d.kinds["length"] = eng::QuantityKind{"length", "m", eng::parse_unit("m")->dims, false};
    const eng::Dimensions kelvin = eng::parse_unit("K")->dims;
    d.kinds["temperature"] = eng::QuantityKind{"temperature", "K", kelvin, false};
    d.kinds["temperature_difference"] = eng::QuantityKind{"temperature_difference", "K", kelvin, true};
    d.kinds["stress"] = eng::QuantityKind{"stress", "Pa", eng::parse_unit("Pa")->dims, false};
    // The names of properties that are each a quantity of their own, as the built-in
    // model's data holds them.
    d.terms = *json::parse(
        R"json({"word_records":{"records":[{"kind":"own_quantity","names":[["ultimate","tensile","strength"],["tens)json"
        R"json(ile","strength"],["ultimate","strength"],["fracture","strength"],["flexural","strength"],["bending",)json"
        R"json("strength"],["compressive","strength"],["breaking","strength"],["rupture","strength"],["fatigue","st)json"
        R"json(rength"],["impact","strength"],["yield","strength"],["yield","stress"],["yield","point"],["proof","s)json"
        R"json(tress"],["fatigue","limit"],["endurance","limit"],["elastic","limit"],["proportional","limit"],["har)json"
        R"json(dness"],["uts"],["modulus","rupture"],["volumetric","expansion","coefficient"],["volume","expansion")json"
        R"json(,"coefficient"],["cubic","expansion","coefficient"],["volumetric","cte"],["volume","cte"],["volumetr)json"
        R"json(ic","expansion"],["volume","expansion"],["cubical","expansion"],["volumetric","expansivity"]]}]}})json").value;
    return d;
  }();
  return data;
}

CandidateReading read_as(std::string_view key, std::string_view question) {
  const eng::ModelData& data = values_model();
  const auto index = shared_search_index(data);
  for (const eng::ProcedureSpec& spec : data.procedures)
    if (spec.key == key) return read_procedure_capability(data, *index, spec, tokenize(question));
  throw std::runtime_error("no procedure " + std::string(key));
}

std::string inputs_of(const CandidateReading& r) {
  json::Value object = json::Value::object();
  for (const auto& [name, value] : r.inputs) object.set(name, input_value_to_json(value));
  return json::write_compact(object);
}

struct Case {
  const char* key;
  const char* question;
  const char* inputs;
  uint32_t unplaced;
};

void expect_readings(std::span<const Case> cases) {
  for (const Case& c : cases) {
    const CandidateReading r = read_as(c.key, c.question);
    EXPECT_EQ(inputs_of(r), c.inputs) << c.question;
    EXPECT_EQ(r.unplaced, c.unplaced) << c.question;
  }
}

TEST(StatedValues, APercentTakesTheInputsScaleAndKind) {
  const Case cases[] = {
      // "mol" is a unit too: the percent after it makes the pair a share.
      {"shares", "solute content 2 mol%", R"({"x":2.0})", 0},
      {"shares", "solute content 2 mol %", R"({"x":2.0})", 0},
      {"shares", "solute content 2 %", R"({"x":2.0})", 0},
      {"shares", "solute content 2 wt%", "{}", 1},
      {"shares", "x = 2 at.%", "{}", 0},
      {"shares", "liquid fraction 35 %", R"({"f":0.35})", 0},
      {"shares", "liquid fraction 35 vol%", R"({"f":0.35})", 0},
      {"shares", "f = 35 %", R"({"f":0.35})", 0},
      {"shares", "solvent share 12 %", R"({"w":12.0})", 0},
      {"shares", "w = 12 %", R"({"w":12.0})", 0},
      // A percent is never an order.
      {"shares", "diffraction order 2 %", "{}", 1},
  };
  expect_readings(cases);
}

TEST(StatedValues, AChangeFillsOnlyAChangeWithTheSignOfItsWords) {
  const Case cases[] = {
      {"shares", "the temperature falls by 45 \u00B0C", R"({"dT":"-45 °C"})", 0},
      {"shares", "the temperature rises by 45 K", R"({"dT":"45 K"})", 0},
      {"shares", "it is cooled slowly by 45 K", R"({"dT":"-45 K"})", 0},
      {"shares", "it is heated by 45 K", R"({"dT":"45 K"})", 0},
      {"shares", "it ends 45 K below where it began", R"({"dT":"-45 K"})", 0},
      {"shares", "it is cooled by -45 K", R"({"dT":"45 K"})", 0},
      // An undercooling is a magnitude; an absolute temperature takes no change.
      {"undercool", "Tm = 1728 K, the liquid is undercooled by 180 K", R"({"Tm":"1728 K","dTu":"180 K"})", 0},
      {"undercool", "Tm = 1728 K, an undercooling of 180 K", R"({"Tm":"1728 K","dTu":"180 K"})", 0},
      {"undercool", "Tm = 1728 K, the liquid is 180 K below the melting temperature", R"({"Tm":"1728 K","dTu":"180 K"})",
       0},
      {"undercool", "Tm = 1728 K, the liquid is at 1548 K", R"({"Tm":"1728 K","T":"1548 K"})", 0},
      // A value "by" or "below" something that is no temperature is a value.
      {"shares", "liquid fraction by 0.3", R"({"f":0.3})", 0},
  };
  expect_readings(cases);
}

// A ratio of two parts is relative to one of them: it is the value only of an input that
// is a ratio itself, never of a fraction or a share, however near its words are.
TEST(StatedValues, AValueNamedARatioFillsOnlyARatio) {
  const Case cases[] = {
      {"shares", "a liquid-to-solid ratio of 0.4", "{}", 1},
      {"shares", "a liquid to solid volume ratio of 0.4", "{}", 1},
      {"shares", "a 0.4 liquid ratio", "{}", 1},
      {"shares", "solvent ratio 12 %", "{}", 1},
      {"shares", "liquid fraction 0.4", R"({"f":0.4})", 0},
  };
  expect_readings(cases);
}

// A strength or limit named by its name is that quantity: it fills only an input that
// bears the whole name, never another strength or a stress, whatever their kinds share.
TEST(StatedValues, AValueNamedByAStrengthsNameFillsOnlyThatStrength) {
  const Case cases[] = {
      {"strengths", "a yield strength of 350 MPa", R"({"sy":"350 MPa"})", 0},
      {"strengths", "the yield point is 350 MPa", R"({"sy":"350 MPa"})", 0},
      {"strengths", "a tensile strength of 520 MPa", "{}", 1},
      {"strengths", "its ultimate tensile strength is 520 MPa", "{}", 1},
      {"strengths", "a fracture strength of 520 MPa", "{}", 1},
      {"strengths", "a hardness of 520 MPa", "{}", 1},
      {"strengths", "a proof stress of 520 MPa", "{}", 1},
      {"strengths", "a yield strength of 350 MPa and a tensile strength of 520 MPa", R"({"sy":"350 MPa"})", 1},
      {"strengths", "a tensile strength of 520 MPa and a yield strength of 350 MPa", R"({"sy":"350 MPa"})", 1},
  };
  expect_readings(cases);
}

TEST(StatedValues, AnOrderWordFillsTheDiffractionOrder) {
  const Case cases[] = {
      {"shares", "a second-order diffraction", R"({"n":2})", 0},
      {"shares", "a second order diffraction", R"({"n":2})", 0},
      {"shares", "the 2nd order diffraction", R"({"n":2})", 0},
      {"shares", "the 3rd-order diffraction", R"({"n":3})", 0},
      {"shares", "the first order", R"({"n":1})", 0},
      // An ordinal without "order" is no order, and its number no value of its own.
      {"shares", "the 2nd diffraction", "{}", 1},
      {"shares", "a first diffraction", "{}", 0},
      // "2θ" is twice θ: never an order.
      {"shares", "diffraction at 2\u03B8", "{}", 1},
  };
  expect_readings(cases);
}

// "A" after a length is the ASCII spelling of the angstrom, glued or spaced; after any
// other quantity it stays the unit it is, and fills nothing of another kind.
TEST(StatedValues, ALengthWrittenInAIsInAngstroms) {
  const Case cases[] = {
      {"pairs", "x1 = 2.5A and x2 = 4 A", R"({"x1":"2.5 Å","x2":"4 Å"})", 0},
      {"pairs", "x1 = .5A", R"({"x1":".5 Å"})", 0},
      {"undercool", "Tm = 300 A", "{}", 0},
  };
  expect_readings(cases);
}

// A range is one stated quantity that is not one value: "from ... to" fills an input
// that holds a change with the change, exactly as written; no end fills an input of one
// value, and no range is a list of two.
TEST(StatedValues, ARangeFillsOnlyAChange) {
  const Case cases[] = {
      {"shares", "it is heated from 20 \u00B0C to 120 \u00B0C", R"({"dT":"100 K"})", 0},
      {"shares", "it is cooled from 120 \u00B0C to 20 \u00B0C", R"({"dT":"-100 K"})", 0},
      {"shares", "it is heated from 20 to 120 \u00B0C", R"({"dT":"100 K"})", 0},
      {"shares", "it is heated from 300 K to 350.5 K", R"({"dT":"50.5 K"})", 0},
      {"shares", "it is heated from 0.25 K to 0.5 K", R"({"dT":"0.25 K"})", 0},
      // An arrow points the way: "20 → 60 °C" is a rise, "60 → 20 °C" a fall.
      {"shares", "heated 20 \u00B0C \u2192 60 \u00B0C", R"({"dT":"40 K"})", 0},
      {"shares", "T: 20\u219260 \u00B0C", R"({"dT":"40 K"})", 0},
      {"shares", "cooled 60 -> 20 \u00B0C", R"({"dT":"-40 K"})", 0},
      // A span the value moves across is a change as large as the span, with the sign of
      // its verb where one says which way.
      {"shares", "the temperature varies between -10 \u00B0C and 40 \u00B0C", R"({"dT":"50 K"})", 0},
      {"shares", "it cycles between 40 and -10 \u00B0C", R"({"dT":"50 K"})", 0},
      {"shares", "it is cooled between 400 and 300 K", R"({"dT":"-100 K"})", 0},
      // No direction, or no "from": a range that no input takes.
      {"shares", "it is held between 300 and 400 K", "{}", 1},
      {"shares", "sizes between 300 and 400 K", "{}", 1},
      {"shares", "it is held at 300 - 400 K", "{}", 1},
      {"shares", "liquid fraction 0.2 to 0.4", "{}", 1},
      // An absolute temperature takes neither end, nor does an undercooling.
      {"undercool", "Tm = 1728 K, the liquid is at 1500 K to 1600 K", R"({"Tm":"1728 K"})", 1},
      {"undercool", "Tm = 1728 K, it is cooled from 1600 K to 1500 K", R"({"Tm":"1728 K"})", 1},
  };
  expect_readings(cases);
}

// Two values written as a pair ("at 5 and 10 mm") go to the inputs numbered 1 and 2 of
// their kind in the order written, only where every numbered pair is written so and no
// other value of the kind is stated.
TEST(StatedValues, PairsOfValuesFillInputsNumberedOneAndTwo) {
  const Case cases[] = {
      {"pairs", "the concentrations at 5 and 10 mm are 1.2 and 0.8 kg/m^3, respectively",
       R"({"C1":"1.2 kg/m^3","C2":"0.8 kg/m^3","x1":"5 mm","x2":"10 mm"})", 0},
      {"pairs", "at 5 mm and 10 mm the concentrations are 1.2 and 0.8 kg/m^3",
       R"({"C1":"1.2 kg/m^3","C2":"0.8 kg/m^3","x1":"5 mm","x2":"10 mm"})", 0},
      // Written the other way round, the first is still the first.
      {"pairs", "1.2 and 0.8 kg/m^3 at 10 and 5 mm respectively",
       R"({"C1":"1.2 kg/m^3","C2":"0.8 kg/m^3","x1":"10 mm","x2":"5 mm"})", 0},
      // A third length, or one pair not written as a pair: no pair is read by order.
      {"pairs", "at 5 and 10 mm of a 20 mm plate the concentrations are 1.2 and 0.8 kg/m^3", "{}", 5},
      {"pairs", "at 5 and 10 mm the concentrations are 1.2 kg/m^3 and, lower, 0.8 kg/m^3", "{}", 4},
  };
  expect_readings(cases);
}

TEST(StatedValues, ASymbolAsPeopleWriteItNamesItsInput) {
  const Case cases[] = {
      {"symbols", "\u03C30 = 2", R"({"sigma0":2.0})", 0},
      {"symbols", "\u03B8_D = 3", R"({"theta_D":3.0})", 0},
      {"symbols", "\u03C4_crss = 4", R"({"tau_crss":4.0})", 0},
      {"symbols", "P_f = 0.01", R"({"P_failure":0.01})", 0},
      {"symbols", "me* = 0.26", R"({"me":0.26})", 0},
      {"symbols", "\u03BD = 0.3", R"({"nu":0.3})", 0},
      {"symbols", "\u03B5r = 11.7", R"({"eps_r":11.7})", 0},
      {"symbols", "\u0394T = 5 K", R"({"dT":"5 K"})", 0},
      // A subscript shortened from a capital abbreviation names nothing.
      {"symbols", "K_I = 5", "{}", 1},
      // A chain gives every symbol of it the value.
      {"symbols", "a = b = 0.3", R"({"a":0.3,"b":0.3})", 0},
      // A name that is no symbol of the model is no refusal: the words place the value.
      {"shares", "solvent share: 12 %", R"({"w":12.0})", 0},
  };
  expect_readings(cases);
}

// A word written as part of a result's name ("number-average") is no written choice; the
// same word beside an input's words ("number fractions") is.
TEST(StatedValues, AChoiceIsNotReadFromAResultsName) {
  const Case cases[] = {
      {"averages", "number fractions; find the number-average and weight-average molecular weights",
       R"({"basis":"number"})", 0},
      {"averages", "Find the number-average molecular weight from weight fractions", R"({"basis":"weight"})", 0},
      {"averages", "Find the number-average and weight-average molecular weights", "{}", 0},
      {"averages", "Find the weight average molecular weight", "{}", 0},
      {"averages", "What is the molecular weight in number fractions?", R"({"basis":"number"})", 0},
      // Both bases stated: neither is chosen.
      {"averages", "number fractions and weight fractions; find the number-average molecular weight", "{}", 0},
  };
  expect_readings(cases);
  const std::vector<std::string> doubts = read_as("averages", "number fractions and weight fractions").doubts;
  EXPECT_NE(std::find(doubts.begin(), doubts.end(), "several values of basis are written"), doubts.end());
}

// Inputs that a number's words alone leave tied: a count of things beside an angle that
// shares their word, two radii told apart by the structure, an applied stress beside a
// critical one.
const eng::ModelData& named_model() {
  static const eng::ModelData data = [] {
    const auto words = testing::with_words;
    eng::ProcedureSpec chain = testing::procedure("chain", "Chain dimensions");
    chain.inputs = {
        words(input("n", "number", "integer", true, "number of backbone bonds"), {"number of bonds", "bonds"}),
        words(input("l", "length", "number", true, "bond length"), {"bond length"}),
        words(input("theta", "number", "number", false, "bond angle in degrees"), {"bond angle"}),
    };
    eng::ProcedureSpec phases = testing::procedure("phases", "Phase rule");
    phases.inputs = {
        input("C", "number", "integer", true, "number of components"),
        input("P", "number", "integer", true, "number of phases"),
    };
    eng::ProcedureSpec polymorph = testing::procedure("polymorph", "Volume change of a transformation");
    polymorph.inputs = {
        words(input("R_bcc", "length", "number", true, "atomic radius in the BCC form"), {"bcc atomic radius"}),
        words(input("R_fcc", "length", "number", true, "atomic radius in the FCC form"), {"fcc atomic radius"}),
    };
    eng::ProcedureSpec slip = testing::procedure("slip", "Resolved shear stress");
    slip.inputs = {
        words(input("sigma", "stress", "number", false, "applied tensile stress"), {"applied stress", "stress"}),
        words(input("tau_crss", "stress", "number", false, "critical resolved shear stress"),
              {"critical resolved shear stress"}),
    };
    eng::ProcedureSpec ionic = testing::procedure("ionic", "Density of an ionic crystal");
    ionic.inputs = {
        input("Ac", "molar_mass", "number", true, "molar mass of the cation element"),
        input("Aa", "molar_mass", "number", true, "molar mass of the anion element"),
    };
    eng::ModelData d = testing::model_of({chain, phases, polymorph, slip, ionic});
    d.kinds["molar_mass"] = eng::QuantityKind{"molar_mass", "kg/mol", eng::parse_unit("g/mol")->dims, false};
    d.kinds["length"] = eng::QuantityKind{"length", "m", eng::parse_unit("m")->dims, false};
    d.kinds["stress"] = eng::QuantityKind{"stress", "Pa", eng::parse_unit("Pa")->dims, false};
    // The records of the field this fixture's capabilities read by: the anion formers and
    // the two forms of iron, as the built-in model's data holds them.
    d.terms = *json::parse(
        R"json({"compounds":{"records":[{"kind":"compound_word","formers":[{"element":"oxygen","symbol":"O","co)json"
        R"json(mpound":"oxide"},{"element":"fluorine","symbol":"F","compound":"fluoride"},{"element":"chlorine")json"
        R"json(,"symbol":"Cl","compound":"chloride"},{"element":"bromine","symbol":"Br","compound":"bromide"},{)json"
        R"json("element":"iodine","symbol":"I","compound":"iodide"},{"element":"sulfur","symbol":"S","compound")json"
        R"json(:"sulfide"},{"element":"sulphur","symbol":"S","compound":"sulphide"},{"element":"selenium","symb)json"
        R"json(ol":"Se","compound":"selenide"},{"element":"tellurium","symbol":"Te","compound":"telluride"},{"e)json"
        R"json(lement":"nitrogen","symbol":"N","compound":"nitride"}]}]},"structure_names":{"records":[{"kind":)json"
        R"json("two_forms","structures":["bcc","fcc"],"element":["iron","fe"],"letters":{"α":"bcc","alpha":"bcc)json"
        R"json(","δ":"bcc","delta":"bcc","γ":"fcc","gamma":"fcc"},"names":{"ferrite":"bcc","austenite":"fcc"},")json"
        R"json(joining":["radius","radii","atomic","r","form","phase","structure","iron"],"after":["form","phas)json"
        R"json(e","structure","iron","fe"]}]}})json").value;
    return d;
  }();
  return data;
}

void expect_named_readings(std::span<const Case> cases) {
  const eng::ModelData& data = named_model();
  const auto index = shared_search_index(data);
  for (const Case& c : cases) {
    const eng::ProcedureSpec* spec = nullptr;
    for (const eng::ProcedureSpec& p : data.procedures)
      if (p.key == c.key) spec = &p;
    ASSERT_NE(spec, nullptr) << c.key;
    const CandidateReading r = read_procedure_capability(data, *index, *spec, tokenize(c.question));
    EXPECT_EQ(inputs_of(r), c.inputs) << c.question;
    EXPECT_EQ(r.unplaced, c.unplaced) << c.question;
  }
}

TEST(StatedValues, ANumberOfThingsFillsTheInputThatCountsThem) {
  const Case cases[] = {
      {"chain", "a freely rotating chain of 2000 bonds with a bond length of 0.154 nm",
       R"({"n":2000,"l":"0.154 nm"})", 0},
      {"chain", "a bond length of 0.15 nm and 500 bonds", R"({"n":500,"l":"0.15 nm"})", 0},
      {"chain", "a chain of 12000 bonds at a bond angle of 112", R"({"n":12000,"theta":112.0})", 0},
      {"phases", "a system of 2 components in which 3 phases coexist", R"({"C":2,"P":3})", 0},
      {"phases", "3 phases of 1 component", R"({"C":1,"P":3})", 0},
      // Half a bond is no count; a noun that no input counts names none.
      {"chain", "a chain of 2000.5 bonds", "{}", 1},
      {"phases", "3 grains", "{}", 1},
  };
  expect_named_readings(cases);
}

TEST(StatedValues, AWordRightAfterAValueTellsTwoInputsOfOneKindApart) {
  const Case cases[] = {
      {"polymorph", "the atomic radius of iron is 0.1258 nm in its BCC form and 0.1292 nm in its FCC form",
       R"({"R_bcc":"0.1258 nm","R_fcc":"0.1292 nm"})", 0},
      {"polymorph", "an atomic radius of 0.127 nm for FCC cobalt and 0.125 nm for BCC cobalt",
       R"({"R_bcc":"0.125 nm","R_fcc":"0.127 nm"})", 0},
      {"polymorph", "radii of 0.144 nm (bcc) and 0.147 nm (fcc)", R"({"R_bcc":"0.144 nm","R_fcc":"0.147 nm"})", 0},
      // Names listed before their values take them in order; which value is which is not
      // said where the qualifiers are listed after them, or apart.
      {"polymorph", "the BCC and FCC radii are 0.124 nm and 0.127 nm", R"({"R_bcc":"0.124 nm","R_fcc":"0.127 nm"})", 0},
      {"polymorph", "the FCC and BCC radii are 0.127 nm and 0.124 nm", R"({"R_bcc":"0.124 nm","R_fcc":"0.127 nm"})", 0},
      {"polymorph", "radii of 0.124 nm and 0.127 nm for BCC and FCC iron", "{}", 2},
      {"polymorph", "radii of 0.124 nm and 0.127 nm, BCC and FCC", "{}", 2},
  };
  expect_named_readings(cases);
}

TEST(StatedValues, AValueNamedByOneInputsOwnNameIsThatInputs) {
  const Case cases[] = {
      {"slip", "loaded in tension with a stress of 52 MPa", R"({"sigma":"52 MPa"})", 0},
      {"slip", "the stress is 30 MPa", R"({"sigma":"30 MPa"})", 0},
      {"slip", "a stress of 52 MPa; the critical resolved shear stress is 1 MPa",
       R"({"sigma":"52 MPa","tau_crss":"1 MPa"})", 0},
      // Two values for the name, or a name neither input has.
      {"slip", "a stress of 52 MPa and 60 MPa", "{}", 2},
      {"slip", "a yield stress of 52 MPa", "{}", 1},
  };
  expect_named_readings(cases);
}

// Two values listed after the names of two elements go with the names in order; the
// names say which is the cation and which the anion only where the question names the
// compound of that anion and the other name is a metal.
TEST(StatedValues, ValuesListedAfterACationAndAnAnionGoToTheirRoles) {
  const Case cases[] = {
      {"ionic", "Magnesium oxide: the atomic weights of magnesium and oxygen are 24.31 g/mol and 16.00 g/mol",
       R"({"Ac":"24.31 g/mol","Aa":"16.00 g/mol"})", 0},
      {"ionic", "for NaCl the molar masses of chlorine and sodium are 35.45 g/mol and 22.99 g/mol",
       R"({"Ac":"22.99 g/mol","Aa":"35.45 g/mol"})", 0},
      {"ionic", "zinc sulfide, with zinc and sulfur: 65.38 g/mol and 32.06 g/mol",
       R"({"Ac":"65.38 g/mol","Aa":"32.06 g/mol"})", 0},
      // The elements written by their symbols, in either order.
      {"ionic", "MgO: the atomic weights of Mg and O are 24.31 g/mol and 16.00 g/mol",
       R"({"Ac":"24.31 g/mol","Aa":"16.00 g/mol"})", 0},
      {"ionic", "for NaCl the molar masses of Cl and Na are 35.45 g/mol and 22.99 g/mol",
       R"({"Ac":"22.99 g/mol","Aa":"35.45 g/mol"})", 0},
      // No compound named, two metals, or the values not listed after the names.
      {"ionic", "the atomic weights of magnesium and oxygen are 24.31 g/mol and 16.00 g/mol", "{}", 2},
      {"ionic", "magnesium oxide: the atomic weights of magnesium and zinc are 24.31 g/mol and 65.38 g/mol", "{}", 2},
      {"ionic", "MgO: the atomic weights of Mg and Zn are 24.31 g/mol and 65.38 g/mol", "{}", 2},
      {"ionic", "the atomic weights of Mg and O are 24.31 g/mol and 16.00 g/mol", "{}", 2},
      // Each value named by its element takes that element's role in the compound.
      {"ionic", "magnesium oxide: magnesium 24.31 g/mol and oxygen 16.00 g/mol",
       R"({"Ac":"24.31 g/mol","Aa":"16.00 g/mol"})", 0},
      {"ionic", "magnesium oxide: oxygen 16.00 g/mol and magnesium 24.31 g/mol",
       R"({"Ac":"24.31 g/mol","Aa":"16.00 g/mol"})", 0},
      {"ionic", "magnesium sulfide: magnesium 24.31 g/mol and oxygen 16.00 g/mol", "{}", 2},
  };
  expect_named_readings(cases);
}

}  // namespace
}  // namespace zy::ask
