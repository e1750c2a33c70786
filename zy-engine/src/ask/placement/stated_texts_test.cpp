// Text inputs written in words: the formula of a repeat unit, stated as one, and the
// intercepts of a plane, each beside the axis it is on.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>

#include "ask/search/index_cache.h"
#include "ask/numbers/input_json.h"
#include "ask/numbers/number_forms.h"
#include "ask/question/procedure_reading.h"
#include "ask/testing/fixture_models.h"
#include "platform/json.h"
#include "units/unit.h"

namespace zy::ask {
namespace {

using testing::input;
using testing::with_words;

// Alive for the whole process, so no later model data can take its address.
const eng::ModelData& texts_model() {
  static const eng::ModelData data = [] {
    eng::ProcedureSpec dp = testing::procedure("dp", "Degree of polymerization");
    dp.inputs = {
        with_words(input("formula", "number", "text", true, "repeat-unit formula, e.g. C2H3Cl"),
                   {"repeat unit", "monomer"}),
        input("Mn", "molar_mass", "number", true, "number-average molecular weight"),
    };
    eng::ProcedureSpec co = testing::procedure("co", "Copolymer degree of polymerization");
    co.inputs = {
        input("formula1", "number", "text", true, "formula of repeat unit 1"),
        input("formula2", "number", "text", true, "formula of repeat unit 2"),
        input("f1", "number", "number", true, "mole fraction of repeat unit 1 (0 to 1)"),
        input("Mn", "molar_mass", "number", true, "number-average molecular weight"),
    };
    eng::ProcedureSpec miller = testing::procedure("miller", "Miller indices from intercepts");
    miller.inputs = {
        with_words(input("x", "number", "text", true, "intercept on the a axis (number, fraction or inf)"),
                   {"intercept on the a axis", "intercept on the x axis"}),
        with_words(input("y", "number", "text", true, "intercept on the b axis"),
                   {"intercept on the b axis", "intercept on the y axis"}),
        with_words(input("z", "number", "text", true, "intercept on the c axis"),
                   {"intercept on the c axis", "intercept on the z axis"}),
    };
    eng::ModelData d = testing::model_of({dp, co, miller});
    d.kinds["molar_mass"] = eng::QuantityKind{"molar_mass", "kg/mol", eng::parse_unit("g/mol")->dims, false};
    return d;
  }();
  return data;
}

CandidateReading read_as(std::string_view key, std::string_view question) {
  const eng::ModelData& data = texts_model();
  const auto index = shared_search_index(data);
  for (const eng::ProcedureSpec& spec : data.procedures)
    if (spec.key == key)
      return read_procedure_capability(data, *index, spec, read_stated_forms(tokenize(question), question, index->form_words).tokens);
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

TEST(StatedTexts, AFormulaStatedAsTheRepeatUnitFillsTheFormula) {
  const Case cases[] = {
      {"dp", "a polystyrene whose repeat unit is C8H8, Mn = 250000 g/mol",
       R"({"formula":"C8H8","Mn":"250000 g/mol"})", 0},
      {"dp", "a polypropylene (repeat unit C3H6) of 500000 g/mol", R"({"formula":"C3H6","Mn":"500000 g/mol"})", 0},
      {"dp", "PVC (C2H3Cl) with a number-average molecular weight of 90000 g/mol",
       R"({"formula":"C2H3Cl","Mn":"90000 g/mol"})", 0},
      {"dp", "the mer formula: C2H4", R"({"formula":"C2H4"})", 0},
      {"dp", "the monomer is C2F4", R"({"formula":"C2F4"})", 0},
      // The same formula twice is one formula.
      {"dp", "repeat unit C8H8; each repeat unit C8H8 weighs more", R"({"formula":"C8H8"})", 0},
      // A carbon chain with its hydrogen or fluorine is only ever a repeat unit or its
      // monomer, wherever it stands; any other formula is what the question is about
      // unless it is stated as the repeat unit.
      {"dp", "a C8H8 polymer", R"({"formula":"C8H8"})", 0},
      {"dp", "DP? C2H3Cl, Mn=75000 g/mol", R"({"formula":"C2H3Cl","Mn":"75000 g/mol"})", 0},
      {"dp", "n for (C3H6)n with Mn 2.1e5 g/mol", R"({"formula":"C3H6","Mn":"2.1e5 g/mol"})", 0},
      {"dp", "an Al2O3 plate", "{}", 0},
      {"dp", "a CO2 atmosphere", "{}", 0},
      // Written in lower case it is no formula as chemists write it.
      {"dp", "repeat unit c8h8", "{}", 0},
      // Two formulas for one: which one is not said.
      {"dp", "repeat units C2H4 and C3H6", "{}", 0},
      // An explicit value stays.
      {"dp", "formula = C2H3Cl, repeat unit C2H4", R"({"formula":"C2H3Cl"})", 0},
  };
  expect_readings(cases);
}

TEST(StatedTexts, TwoFormulasGoInTheOrderOfTheUnitTheFractionIsOf) {
  const Case cases[] = {
      {"co", "a copolymer of butadiene (C4H6) and styrene (C8H8) contains butadiene at a mole fraction of 0.6",
       R"({"formula1":"C4H6","formula2":"C8H8","f1":0.6})", 0},
      // The fraction is of the unit named second: it is unit 1.
      {"co", "a copolymer of butadiene (C4H6) and styrene (C8H8) with a styrene mole fraction of 0.4",
       R"({"formula1":"C8H8","formula2":"C4H6","f1":0.4})", 0},
      {"co", "an ethylene-propylene copolymer with repeat units C2H4 and C3H6 contains ethylene at a mole fraction of 0.55",
       R"({"formula1":"C2H4","formula2":"C3H6","f1":0.55})", 0},
      {"co", "a styrene-butadiene copolymer, repeat units C8H8 and C4H6, has butadiene at a mole fraction of 0.3",
       R"({"formula1":"C4H6","formula2":"C8H8","f1":0.3})", 0},
      // No fraction written: unit 1 is the one named first.
      {"co", "repeat units C2H4 and C3H6", R"({"formula1":"C2H4","formula2":"C3H6"})", 0},
      // Which formula the fraction is of is not said: neither formula is placed.
      {"co", "a copolymer with repeat units C2H4 and C3H6 contains ethylene at a mole fraction of 0.55",
       R"({"f1":0.55})", 0},
      {"co", "repeat units C2H4 and C3H6, mole fraction of ethylene 0.5 and mole fraction of propylene 0.5", "{}", 2},
      // One formula for two units.
      {"co", "a copolymer of butadiene (C4H6) and styrene", "{}", 0},
  };
  expect_readings(cases);
}

TEST(StatedTexts, AShareWrittenAsALetterOrAMolarRatioIsOfTheUnitWrittenFirst) {
  const Case cases[] = {
      {"co", "DP? C8H8 f=0.7 / C3H3N, Mn 150000 g/mol",
       R"({"formula1":"C8H8","formula2":"C3H3N","f1":0.7,"Mn":"150000 g/mol"})", 0},
      {"co", "DP? C8H8 (f = 0.4) + C3H3N, Mn 90000 g/mol",
       R"({"formula1":"C8H8","formula2":"C3H3N","f1":0.4,"Mn":"90000 g/mol"})", 0},
      {"co", "DP? units C2H4 (x=0.6) and C3H6, Mn 2e5 g/mol",
       R"({"formula1":"C2H4","formula2":"C3H6","f1":0.6,"Mn":"2e5 g/mol"})", 0},
      {"co", "DP? C2H4 / C3H6, f = 0.65, Mn = 120000 g/mol",
       R"({"formula1":"C2H4","formula2":"C3H6","f1":0.65,"Mn":"120000 g/mol"})", 0},
      {"co", "C2F4:C2H4 25:75 mol, Mn 90000 g/mol",
       R"({"formula1":"C2F4","formula2":"C2H4","f1":0.25,"Mn":"90000 g/mol"})", 0},
      {"co", "copolymer C2H3Cl and C4H6O2, 50:50 mol, Mn 60000 g/mol",
       R"({"formula1":"C2H3Cl","formula2":"C4H6O2","f1":0.5,"Mn":"60000 g/mol"})", 0},
      {"co", "DP of a 70/30 C8H8/C4H6 copolymer (mol), Mn 200 kg/mol",
       R"({"formula1":"C8H8","formula2":"C4H6","f1":0.7,"Mn":"200 kg/mol"})", 0},
      {"co", "C8H8/C4H6 0.8/0.2 mol, Mn 200 kg/mol",
       R"({"formula1":"C8H8","formula2":"C4H6","f1":0.8,"Mn":"200 kg/mol"})", 0},
      {"co", "C2H4:C3H6 0.35:0.65 mole", R"({"formula1":"C2H4","formula2":"C3H6","f1":0.35})", 0},
      // Written after the second unit, the share is that unit's.
      {"co", "C2H4 and C3H6 (f = 0.3), Mn 90000 g/mol", R"({"formula1":"C2H4","formula2":"C3H6","Mn":"90000 g/mol"})", 1},
      // A share by weight, or a ratio with no word of moles, is no mole fraction.
      {"co", "C8H8 f = 0.25 by weight with C4H6", R"({"formula1":"C8H8","formula2":"C4H6"})", 1},
      {"co", "C8H8:C4H6 50:50 by weight", R"({"formula1":"C8H8","formula2":"C4H6"})", 1},
      {"co", "C8H8:C4H6 50:50, Mn 200 kg/mol", R"({"formula1":"C8H8","formula2":"C4H6","Mn":"200 kg/mol"})", 1},
      {"co", "C8H8/C4H6 0.8/0.2, Mn 200 kg/mol", R"({"formula1":"C8H8","formula2":"C4H6","Mn":"200 kg/mol"})", 1},
      {"co", "C8H8/C4H6 70/30 wt, Mn 200 kg/mol (mol)", R"({"formula1":"C8H8","formula2":"C4H6","Mn":"200 kg/mol"})", 1},
      // A ratio spaced from its mark is two values, not two shares.
      {"co", "C2H4/C3H6 70 / 30 mol", R"({"formula1":"C2H4","formula2":"C3H6"})", 2},
      // Shares that do not make up the whole, a share that is no fraction, or two of them.
      {"co", "C2H4/C3H6 60:30 mol", R"({"formula1":"C2H4","formula2":"C3H6"})", 1},
      {"co", "C2H4 f=1.5 / C3H6", R"({"formula1":"C2H4","formula2":"C3H6"})", 1},
      {"co", "C2H4 f=0.6, C3H6 f=0.4", R"({"formula1":"C2H4","formula2":"C3H6"})", 2},
      // With no order of units to follow, a share is of no unit.
      {"co", "a copolymer of ethylene and propylene, f = 0.6", "{}", 1},
  };
  expect_readings(cases);
}

TEST(StatedTexts, AnInterceptBesideItsAxisFillsThatAxis) {
  const Case cases[] = {
      {"miller", "a plane that intercepts the x axis at 1/2, the y axis at 1 and the z axis at 2/3",
       R"({"x":"1/2","y":"1","z":"2/3"})", 0},
      {"miller", "intercepts are 2 on the x axis, 3 on the y axis and infinity on the z axis",
       R"({"x":"2","y":"3","z":"inf"})", 0},
      {"miller", "it meets the z-axis at 3/4, the y-axis at -1 and the x-axis at 1",
       R"({"x":"1","y":"-1","z":"3/4"})", 0},
      {"miller", "an intercept of 1/3 along the b axis, \u221E on the a axis and 2 on the c axis",
       R"({"x":"inf","y":"1/3","z":"2"})", 0},
      // Axes listed apart from their values: which value is on which axis is not read (the
      // run of values is one unplaced list).
      {"miller", "intercepts of 1/2, 1 and 2/3 on the x, y and z axes", "{}", 1},
      // A length is no intercept in cell edges; two axes beside one value name neither.
      {"miller", "the x axis at 2 mm", "{}", 1},
      {"miller", "the x axis at 1 on the y axis", "{}", 1},
  };
  expect_readings(cases);
}

}  // namespace
}  // namespace zy::ask
