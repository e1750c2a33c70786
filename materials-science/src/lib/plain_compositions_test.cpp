// Compositions stated in weight percent: each fills the input its words name, and one
// whose words name none is left unplaced rather than guessed.
#include <gtest/gtest.h>

#include <string>
#include <span>
#include <utility>
#include <string_view>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/replies.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::field;

TEST(PlainCompositions, EachFillsTheInputItsWordsName) {
  const ms::testing::Reply cases[] = {
      // "to reach" names the concentration aimed at.
      {"A steel with an initial carbon concentration of 0.15 wt% is carburized with a surface concentration of 1.0 "
       "wt% carbon. The diffusion coefficient of carbon is 2.5e-11 m^2/s. How long will it take for the carbon "
       "content to reach 0.45 wt% at a depth of 0.75 mm?",
       "diffusion_time_to_concentration", "SOLVED",
       R"({"C0":0.15,"Cs":1.0,"Cx":0.45,"x":"0.75 mm","D":"2.5e-11 m^2/s"})"},
      // "a steel with 0.15 wt% carbon" names no role of its own, but once the surface and the
      // aimed-at values have theirs, the steel's own content is the one left: where it starts.
      {"A steel with 0.15 wt% carbon is carburized with a surface concentration of 1.0 wt% carbon. The diffusion "
       "coefficient of carbon is 2.5e-11 m^2/s. How long will it take for the carbon content to reach 0.45 wt% at a "
       "depth of 0.75 mm?",
       "diffusion_time_to_concentration", "SOLVED",
       R"({"C0":0.15,"Cs":1.0,"Cx":0.45,"x":"0.75 mm","D":"2.5e-11 m^2/s"})"},
      // The steel's own content is where it starts; the content asked about at a depth is
      // the one aimed at, and the time to reach it is stated: the time's capability, solved
      // backwards for the depth, leaves the carburizing value as the surface's.
      {"A steel with 0.2 wt% carbon is carburized at 1.1 wt% carbon. The diffusion coefficient of carbon is 2e-11 "
       "m^2/s. At what depth is the carbon content 0.6 wt% after 10 h?",
       "diffusion_time_to_concentration", "SOLVED",
       R"({"C0":0.2,"Cs":1.1,"Cx":0.6,"D":"2e-11 m^2/s","t":"10 h"})"},
      // The steel "containing" a share starts with it; the one "raised to" is aimed at. The
      // surface value, placed where it scores higher, is no rival for either.
      {"A steel shaft containing 0.18 wt% carbon is carburized at a surface concentration of 1.1 wt% carbon. If the "
       "diffusion coefficient of carbon is 3e-11 m^2/s, how long does it take to raise the carbon content to 0.5 wt% "
       "at a depth of 1 mm?",
       "diffusion_time_to_concentration", "SOLVED",
       R"({"C0":0.18,"Cs":1.1,"Cx":0.5,"x":"1 mm","D":"3e-11 m^2/s"})"},
  };
  ms::testing::expect_replies(cases);
}

using Case = ms::testing::Reply;
using ms::testing::expect_replies;

TEST(PlainCompositions, ARoleNamedByItsOwnWordsTellsTheCarburizingValuesApart) {
  const Case cases[] = {
      // The steel "containing" a share starts with it; "its surface held at" is the surface's;
      // the content asked about at a depth is the one aimed at, once the others have roles.
      {"A steel gear containing 0.25 wt% C is carburized with its surface held at 1.2 wt% C. The diffusion "
       "coefficient of carbon is 1.6e-11 m^2/s. At what depth is the carbon content 0.8 wt% after 7 h?",
       "diffusion_depth_of_concentration", "SOLVED",
       R"({"C0":0.25,"Cs":1.2,"Cx":0.8,"D":"1.6e-11 m^2/s","t":"7 h"})"},
      // "below the surface" is where the value is, not a surface concentration.
      {"A steel gear with an initial carbon content of 0.15 wt% is carburized for 6 h at a surface concentration of "
       "1.2 wt% carbon. If the diffusion coefficient of carbon is 3e-11 m^2/s, how deep below the surface is the "
       "carbon content 0.45 wt%?",
       "diffusion_depth_of_concentration", "SOLVED",
       R"({"C0":0.15,"Cs":1.2,"Cx":0.45,"D":"3e-11 m^2/s","t":"6 h"})"},
      {"A steel part containing 0.3 wt% carbon has its surface held at 1.1 wt% carbon for 3 h. Taking a diffusion "
       "coefficient of 2e-11 m^2/s, calculate the carbon content at a depth of 0.4 mm below the surface.",
       "fick_second_law_concentration", "SOLVED",
       R"({"C0":0.3,"Cs":1.1,"x":"0.4 mm","D":"2e-11 m^2/s","t":"3 h"})"},
      // "the surface contains" names two roles: that value is not placed by them.
      {"The surface contains 1.0 wt% carbon and a steel containing 0.2 wt% carbon is carburized. At what depth is "
       "the carbon content 0.6 wt% after 10 h, with a diffusion coefficient of 2e-11 m^2/s?",
       "diffusion_depth_of_concentration", "SOLVED",
       R"({"C0":0.2,"Cs":1.0,"Cx":0.6,"D":"2e-11 m^2/s","t":"10 h"})"},
  };
  expect_replies(cases);
}

TEST(PlainCompositions, PhaseCompositionsFillTheirPhaseOrAreLeftUnplaced) {
  const Case cases[] = {
      // Each phase by its name; the alloy by "alloy", before or after the value.
      {"A Cu–Ag alloy contains 30 wt% Ag. At the eutectic temperature the β phase holds 91.2 wt% Ag, the α phase "
       "holds 7.9 wt% Ag and the eutectic composition is 71.9 wt% Ag. What is the fraction of eutectic?",
       "eutectic_microconstituents", "SOLVED", R"({"C0":30.0,"C_alpha":7.9,"C_E":71.9,"C_beta":91.2})"},
      // The words of the asking clause before "a Cu-50 wt% Ag alloy" are not its role.
      // Each phase composition right after its name, the percent after the last serving all.
      {"What fraction of eutectic forms in a Cu–50 wt% Ag alloy? (α 7.9, eutectic 71.9, β 91.2 wt% Ag)",
       "eutectic_microconstituents", "SOLVED", R"({"C0":50.0,"C_alpha":7.9,"C_E":71.9,"C_beta":91.2})"},
      // An alloy's percent of the other element than its phases' is never taken as theirs:
      // on the same basis, of a two-element alloy, it is the rest (100 − 60 wt% Ag); a basis
      // not written as theirs is held.
      {"A Cu-Ag alloy of 60 wt% Cu is cooled below the eutectic (α 7.9, eutectic 71.9, β 91.2 wt% Ag). Fraction of primary α?",
       "eutectic_microconstituents", "SOLVED", R"({"C0":40.0,"C_alpha":7.9,"C_E":71.9,"C_beta":91.2})"},
      {"A Cu-Ag alloy of 60 at% Cu is cooled below the eutectic (α 7.9, eutectic 71.9, β 91.2 wt% Ag). Fraction of primary α?",
       "eutectic_microconstituents", "NEEDS_INPUT", R"({"C_alpha":7.9,"C_E":71.9,"C_beta":91.2})"},
      // Two phases named by their names are phase 1 and phase 2 in the order written.
      {"In a silver–copper alloy of 30 wt% Cu, the α phase contains 8 wt% Cu and the liquid 60 wt% Cu. What are "
       "the mass fractions of the two phases?",
       "lever_rule", "SOLVED", R"({"C0":30.0,"C1":8.0,"C2":60.0})"},
      {"A 5 kg copper–nickel alloy with 35 wt% Ni consists of a liquid of 31.5 wt% Ni and an α phase of 42.5 wt% "
       "Ni. What mass of each phase is present?",
       "lever_rule", "SOLVED", R"({"C0":35.0,"C1":31.5,"C2":42.5,"mass":"5 kg"})"},
      // One phase named twice, or phases not named: their order says nothing.
      {"In a copper–nickel alloy of 40 wt% Ni, the α phase contains 32 wt% Ni and the α phase 43 wt% Ni. What are "
       "the mass fractions of the two phases?",
       "lever_rule", "NEEDS_INPUT", R"({"C0":40.0})"},
      {"In a copper–nickel alloy of 40 wt% Ni, one phase contains 32 wt% Ni and another 43 wt% Ni. What are the "
       "mass fractions of the two phases?",
       "lever_rule", "NEEDS_INPUT", R"({"C0":40.0})"},
  };
  expect_replies(cases);
}

TEST(PlainCompositions, AnElementAndTheBalanceGiveTheElementPairAndTheKindPicksTheWay) {
  const Case cases[] = {
      {"A bronze contains 8 at% Sn, the balance being Cu. What is its tin content in weight percent?",
       "atomic_to_weight_percent", "SOLVED", R"({"element1":"Sn","element2":"Cu","at1":8.0})"},
      {"An alloy of 12 wt% Cr with the remainder Fe. What is its chromium content in atomic percent?",
       "weight_to_atomic_percent", "SOLVED", R"({"element1":"Cr","element2":"Fe","wt1":12.0})"},
      {"A nickel alloy contains 20 weight percent Cr, the rest being Ni. What is its chromium content in atomic "
       "percent?",
       "weight_to_atomic_percent", "SOLVED", R"({"element1":"Cr","element2":"Ni","wt1":20.0})"},
      // "Cu-40 wt% Ni": the element before the dash is the rest.
      {"For a Cu-40 wt% Ni alloy, what is its nickel content in atomic percent?", "weight_to_atomic_percent",
       "SOLVED", R"({"element1":"Ni","element2":"Cu","wt1":40.0})"},
      {"For a Cu-40 at% Ni alloy, what is its nickel content in weight percent?", "atomic_to_weight_percent",
       "SOLVED", R"({"element1":"Ni","element2":"Cu","at1":40.0})"},
      // The balance written by name, and one alloy stated by both its shares.
      {"A brass contains 30 at% Zn, the balance being copper. What is its zinc content in weight percent?",
       "atomic_to_weight_percent", "SOLVED", R"({"element1":"Zn","element2":"Cu","at1":30.0})"},
      {"A brass contains 30 at% Zn and 70 at% Cu. What is its zinc content in weight percent?",
       "atomic_to_weight_percent", "SOLVED", R"({"element1":"Zn","element2":"Cu","at1":30.0})"},
      // A percent of no stated kind, a balance of the same element, and two shares that are
      // not of one alloy: nothing is placed.
      {"A brass contains 30 % Zn, the balance being Cu. What is its zinc content in weight percent?",
       "atomic_to_weight_percent", "NEEDS_INPUT", "{}"},
      {"A brass contains 30 at% Zn, the balance being Zn. What is its zinc content in weight percent?",
       "atomic_to_weight_percent", "NEEDS_INPUT", "{}"},
      {"A brass contains 30 at% Zn and 60 at% Cu. What is its zinc content in weight percent?",
       "atomic_to_weight_percent", "NEEDS_INPUT", "{}"},
  };
  expect_replies(cases);
}

TEST(PlainCompositions, TheElementAskedAboutPicksItsResult) {
  const Case cases[] = {
      {"What is the weight percent of aluminium in an alloy of 25 at% Al with the rest Ni?",
       "atomic_to_weight_percent", "SOLVED", R"({"element1":"Al","element2":"Ni","at1":25.0})"},
      {"Calculate the atomic percent of tin in a solder of 60 wt% Sn, the balance being Pb.",
       "weight_to_atomic_percent", "SOLVED", R"({"element1":"Sn","element2":"Pb","wt1":60.0})"},
      // The element of the balance is asked about: its own result.
      {"What is the weight percent of nickel in an alloy of 25 at% Al with the rest Ni?",
       "atomic_to_weight_percent", "SOLVED", R"({"element1":"Al","element2":"Ni","at1":25.0})"},
      // An element the alloy does not have, or a result of the balance's element that its
      // words do not name: no result is chosen.
      {"What is the weight percent of copper in an alloy of 25 at% Al with the rest Ni?",
       "atomic_to_weight_percent", "NEEDS_INPUT", R"({"element1":"Al","element2":"Ni","at1":25.0})"},
      {"A brass contains 30 at% Zn, the balance being Cu. What is its copper content in weight percent?",
       "atomic_to_weight_percent", "NEEDS_INPUT", R"({"element1":"Zn","element2":"Cu","at1":30.0})"},
  };
  expect_replies(cases);
  // The element asked about is the result's: element 1's, or the balance's.
  const std::pair<const char*, const char*> targets[] = {
      {"What is the weight percent of aluminium in an alloy of 25 at% Al with the rest Ni?", "wt1"},
      {"What is the weight percent of nickel in an alloy of 25 at% Al with the rest Ni?", "wt2"},
      {"What is the atomic percent of lead in a solder of 60 wt% Sn, the balance being Pb?", "at2"},
      {"Calculate the atomic percent of tin in a solder of 60 wt% Sn, the balance being Pb.", "at1"},
      // Both elements asked: the first named leads, and the reply gives both.
      {"A brass contains 30 at% Zn, the balance being Cu. What are its zinc and copper contents in weight percent?",
       "wt1"},
  };
  for (const auto& [question, target] : targets)
    EXPECT_EQ(field(ask::ask_question(ms::builtin_model(), question), "target"), target) << question;
}

}  // namespace
