// Compositions in wt% and at% on small capabilities whose composition inputs share most of
// their words: each value fills the input its role names, phases in the order written, an
// element with the balance; a role that is not plain leaves the value unplaced.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>

#include "ask/search/index_cache.h"
#include "ask/numbers/input_json.h"
#include "ask/question/procedure_reading.h"
#include "ask/testing/fixture_models.h"
#include "platform/json.h"

namespace zy::ask {
namespace {

using testing::input;
using testing::with_words;

// Alive for the whole process, so no later model data can take its address.
const eng::ModelData& compositions_model() {
  static const eng::ModelData data = [] {
    eng::ProcedureSpec soak = testing::procedure("soak", "Nitriding profile");
    soak.inputs = {
        with_words(input("S0", "number", "number", true, "starting nitrogen concentration"),
               {"starting concentration", "initial concentration", "containing"}),
        with_words(input("Ss", "number", "number", true, "surface concentration"), {"surface concentration"}),
        with_words(input("Sx", "number", "number", true, "desired concentration"), {"desired concentration", "reach"}),
    };
    eng::ProcedureSpec split = testing::procedure("split", "Tie line split");
    split.inputs = {
        with_words(input("Xa", "number", "number", true, "overall composition (wt%)"), {"overall composition", "alloy"}),
        with_words(input("X1", "number", "number", true, "composition of phase 1 (wt%)"), {"first phase composition"}),
        with_words(input("X2", "number", "number", true, "composition of phase 2 (wt%)"), {"second phase composition"}),
    };
    eng::ProcedureSpec pair = testing::procedure("pair", "Atomic share to mass share");
    pair.inputs = {
        input("el1", "number", "text", true, "symbol of element 1"),
        input("el2", "number", "text", true, "symbol of element 2"),
        input("a1", "number", "number", true, "atomic percent of element 1"),
    };
    eng::ProcedureSpec single = testing::procedure("single", "Steel constituents");
    single.inputs = {with_words(input("Cc", "number", "number", true, "carbon content in wt%"), {"alloy composition"})};
    eng::ModelData model = testing::model_of({soak, split, pair, single});
    // The phases by the model's own record of their names and letters.
    model.terms = *json::parse(R"({"diagram_names": {"records": [
        {"id": "liquid", "names": ["liquid"], "letters": ["L"]}, {"id": "solid", "names": ["solid"]},
        {"id": "alpha", "names": ["alpha"], "letters": ["\u03b1"]}, {"id": "beta", "names": ["beta"], "letters": ["\u03b2"]},
        {"id": "gamma", "names": ["gamma"], "letters": ["\u03b3"]}, {"id": "delta", "names": ["delta"], "letters": ["\u03b4"]},
        {"id": "epsilon", "names": ["epsilon"], "letters": ["\u03b5"]}],
      "symbols": {"letters": ["C", "W", "m"]}}})").value;
    return model;
  }();
  return data;
}

CandidateReading read_as(std::string_view key, std::string_view question) {
  const eng::ModelData& data = compositions_model();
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
};

void expect_readings(std::span<const Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(inputs_of(read_as(c.key, c.question)), c.inputs) << c.question;
}

TEST(StatedCompositions, EachRoleNamedByItsOwnWordsTakesItsValue) {
  const Case cases[] = {
      {"soak", "A gear containing 0.1 wt% N is held with a surface concentration of 0.8 wt% N; when does it reach 0.4 wt% N?",
       R"({"S0":0.1,"Ss":0.8,"Sx":0.4})"},
      // Any order, "at.%" as well as "wt%".
      {"soak", "To reach 0.4 at.% N, a part with a starting concentration of 0.1 at.% N is held at a surface "
               "concentration of 0.8 at.% N.",
       R"({"S0":0.1,"Ss":0.8,"Sx":0.4})"},
      // "the nitrogen content 0.4" has its own noun phrase, not "surface" before it; with the
      // two others named, a value whose words name no role is the one input left.
      {"soak", "A part containing 0.1 wt% N is held at a surface concentration of 0.8 wt% N. How far below the "
               "surface is the nitrogen content 0.4 wt%?",
       R"({"S0":0.1,"Ss":0.8,"Sx":0.4})"},
      // The composition the part is given ("a part with", "a 0.1 wt% N steel", "steel (0.1 wt%
      // N)", "a part that initially contains") is what it starts with; once two roles are
      // placed, the one value left is the role left.
      {"soak", "A part with 0.1 wt% N is held at a surface concentration of 0.8 wt% N; when does it reach 0.4 wt% N?",
       R"({"S0":0.1,"Ss":0.8,"Sx":0.4})"},
      {"soak", "A 0.1 wt% N steel is held at a surface concentration of 0.8 wt% N; when does it reach 0.4 wt% N?",
       R"({"S0":0.1,"Ss":0.8,"Sx":0.4})"},
      {"soak", "A 1020 steel (0.1 wt% N) is held at a surface concentration of 0.8 wt% N; when does it reach 0.4 wt% N?",
       R"({"S0":0.1,"Ss":0.8,"Sx":0.4})"},
      {"soak", "A steel that initially contains 0.1 wt% N is held at a surface concentration of 0.8 wt% N; when "
               "does it reach 0.4 wt% N?",
       R"({"S0":0.1,"Ss":0.8,"Sx":0.4})"},
      // Two values with no role: which is which is not said, and the last value is no one's.
      {"soak", "The nitrogen contents are 0.1 wt% N and 0.8 wt% N. How far below the surface is the nitrogen "
               "content 0.4 wt%?",
       "{}"},
      // "the surface contains" names two roles: no role places it, and the words at large
      // give it to the surface, never to the start.
      {"soak", "The surface contains 0.8 wt% N; when does the part reach 0.4 wt% N?", R"({"Ss":0.8,"Sx":0.4})"},
      // The place a depth is measured from ("below the surface") names no role of the value
      // after it; the role's own word there ("reaches") does.
      {"soak", "A part containing 0.1 wt% N is held at a surface concentration of 0.8 wt% N. When does the nitrogen "
               "content 1 mm below the surface reach 0.4 wt% N?",
       R"({"S0":0.1,"Ss":0.8,"Sx":0.4})"},
      {"soak", "A part containing 0.1 wt% N is held at a surface concentration of 0.8 wt% N. How long until the "
               "content 1 mm beneath the surface reaches 0.4 wt% N?",
       R"({"S0":0.1,"Ss":0.8,"Sx":0.4})"},
      // With no role word of its own, the value is the one role left, never the surface's.
      {"soak", "A part containing 0.1 wt% N is held at a surface concentration of 0.8 wt% N. The content 1 mm below "
               "the surface is 0.4 wt% N.",
       R"({"S0":0.1,"Ss":0.8,"Sx":0.4})"},
      // A role named by two values is neither's.
      {"soak", "A surface concentration of 0.8 wt% N, or a surface concentration of 0.9 wt% N.", "{}"},
  };
  expect_readings(cases);
}

TEST(StatedCompositions, TwoPhasesNamedByNameFollowTheOrderWritten) {
  const Case cases[] = {
      {"split", "An alloy of 40 wt% B: the liquid holds 30 wt% B and the α phase 45 wt% B.",
       R"({"Xa":40.0,"X1":30.0,"X2":45.0})"},
      {"split", "A 40 wt% B alloy, with an α phase of 45 wt% B and a liquid of 30 wt% B.",
       R"({"Xa":40.0,"X1":45.0,"X2":30.0})"},
      {"split", "An alloy of 40 wt% B: the γ phase holds 30 wt% B and the δ phase 45 wt% B.",
       R"({"Xa":40.0,"X1":30.0,"X2":45.0})"},
      // One phase named twice, or phases by no name: the order is not theirs to give.
      {"split", "An alloy of 40 wt% B: the liquid holds 30 wt% B and the liquid 45 wt% B.", R"({"Xa":40.0})"},
      {"split", "An alloy of 40 wt% B: one phase holds 30 wt% B and the other 45 wt% B.", R"({"Xa":40.0})"},
      // The phase named after its value ("for the liquid", "in the α phase"); the alloy's
      // value, with no role of its own, is the one left once both phases have theirs.
      {"split", "At 1250 °C a 40 wt% B alloy has 30 wt% B for the liquid and 45 wt% B for α.",
       R"({"Xa":40.0,"X1":30.0,"X2":45.0})"},
      {"split", "A 40 wt% B casting with 45 wt% B in the α phase and 30 wt% B in the liquid, respectively.",
       R"({"Xa":40.0,"X1":45.0,"X2":30.0})"},
      {"split", "Its 40 wt% B lies in the L + α field, with 30 wt% B for the liquid and 45 wt% B for α.",
       R"({"Xa":40.0,"X1":30.0,"X2":45.0})"},
      // A region of the diagram after a value is no phase, and one phase twice no order.
      {"split", "A 40 wt% B alloy: 30 wt% B in the α + β field and 45 wt% B for β.", "{}"},
      {"split", "A 40 wt% B alloy: 30 wt% B for the liquid and 45 wt% B for the liquid.", "{}"},
  };
  expect_readings(cases);
}

TEST(StatedCompositions, AnElementWithTheBalanceIsAnElementPair) {
  const Case cases[] = {
      {"pair", "An alloy of 30 at% Zn, the balance being Cu.", R"({"el1":"Zn","el2":"Cu","a1":30.0})"},
      {"pair", "25 at% Al with the rest Ni", R"({"el1":"Al","el2":"Ni","a1":25.0})"},
      // The other of the two elements named, wherever it stands.
      {"pair", "The remainder is Fe in an alloy of 9 at% Cr.", R"({"el1":"Cr","el2":"Fe","a1":9.0})"},
      {"pair", "An alloy of 9 at% Cr, remainder Fe.", R"({"el1":"Cr","el2":"Fe","a1":9.0})"},
      {"pair", "a Cu-40 at% Ni alloy", R"({"el1":"Ni","el2":"Cu","a1":40.0})"},
      // A weight percent is no atomic percent: nothing of the pair is placed.
      {"pair", "An alloy of 30 wt% Zn, the balance being Cu.", "{}"},
      // One alloy by both its shares; the balance by name.
      {"pair", "An alloy of 30 at% Zn and 70 at% Cu.", R"({"el1":"Zn","el2":"Cu","a1":30.0})"},
      {"pair", "An alloy of 30 at% Zn, the balance being copper.", R"({"el1":"Zn","el2":"Cu","a1":30.0})"},
      // No kind of percent, shares of no one alloy, three elements, two alloys: nothing is placed.
      {"pair", "An alloy of 30 % Zn, the balance being Cu.", "{}"},
      {"pair", "An alloy of 30 at% Zn and 60 at% Cu.", "{}"},
      {"pair", "An alloy of 30 at% Zn with Cu and Sn.", "{}"},
      {"pair", "An alloy of 30 at% Zn, the balance Cu, or of 20 at% Sn, the balance Cu.", "{}"},
  };
  expect_readings(cases);
}

TEST(StatedCompositions, OneCompositionInputIsLeftToItsWords) {
  const Case cases[] = {
      {"single", "An alloy of 0.4 wt% C.", R"({"Cc":0.4})"},
      // Two steels: which one is meant is not for a role to say.
      {"single", "Compare a 0.35 wt% C steel with a 0.6 wt% C steel.", "{}"},
  };
  expect_readings(cases);
}

}  // namespace
}  // namespace zy::ask
