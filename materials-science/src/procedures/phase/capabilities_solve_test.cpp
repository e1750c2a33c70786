// The phase-diagram capabilities as a request reaches them: through solve with the built-in
// model (coercion, dispatch, check, answer), and through the capability function itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "procedures/testing/solve_helpers.h"

namespace ms {
namespace {

using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;

using testing::in;
using Case = testing::SolveCase;
using testing::expect_answers;

// Both directions run through the same convert_binary_percent, so the two groups of rows mirror
// each other: ordinary values, the ends 0 and 100, then the refusals. The ends are accepted
// because the range test is inclusive, and they print as 0.0 and 100.0 because the division yields
// floats even for int input.
TEST(PhaseSolve, CompositionConversions) {
  // The conversion's own messages carry neither a title nor a full stop. The answer puts the
  // outcome and the capability's title in front and ends the sentence, so the expected texts add
  // both.
  const std::string w2a = "INVALID_INPUT: Weight percent to atomic percent (binary alloy): ";
  const std::string a2w = "INVALID_INPUT: Atomic percent to weight percent (binary alloy): ";
  // Copper at 60 percent by weight falls to 58.08 by atoms because its atoms are the heavier of
  // the pair; aluminium at 90 percent by atoms falls to 79.26 by weight because its atoms are the
  // lighter. Swapping the two masses would push both results the other way. The rows with equal
  // elements and 150 percent pin that equality is refused before the range.
  expect_answers({
      {"weight_to_atomic_percent", {in("element1", "Cu"), in("element2", "Ni"), in("wt1", 60)},
       "at1=58.0792698011, at2=41.9207301989"},
      {"weight_to_atomic_percent", {in("element1", "Cu"), in("element2", "Ni"), in("wt1", 61)},
       "at1=59.0945512516, at2=40.9054487484"},
      {"weight_to_atomic_percent", {in("element1", "Cu"), in("element2", "Ni"), in("wt1", 0)}, "at1=0.0, at2=100.0"},
      {"weight_to_atomic_percent", {in("element1", "Cu"), in("element2", "Ni"), in("wt1", 100)}, "at1=100.0, at2=0.0"},
      {"weight_to_atomic_percent", {in("element1", "Cu"), in("element2", "Ni"), in("wt1", "100.5")},
       w2a + "the weight percent must lie between 0 and 100."},
      {"weight_to_atomic_percent", {in("element1", "Cu"), in("element2", "Ni"), in("wt1", -1)},
       w2a + "the weight percent must lie between 0 and 100."},
      {"weight_to_atomic_percent", {in("element1", "Cu"), in("element2", "Xx"), in("wt1", 60)},
       w2a + "unknown element Xx."},
      {"weight_to_atomic_percent", {in("element1", "cu"), in("element2", "Ni"), in("wt1", 60)},
       w2a + "unknown element cu."},
      // The table is looked at first, element1 first; only then whether the two differ.
      {"weight_to_atomic_percent", {in("element1", "Yy"), in("element2", "Xx"), in("wt1", 60)},
       w2a + "unknown element Yy."},
      {"weight_to_atomic_percent", {in("element1", "Xx"), in("element2", "Xx"), in("wt1", 60)},
       w2a + "unknown element Xx."},
      {"weight_to_atomic_percent", {in("element1", "Cu"), in("element2", "Cu"), in("wt1", 150)},
       w2a + "the two elements must differ."},
      {"weight_to_atomic_percent", {in("element1", "Cu"), in("element2", "Ni")}, "NEEDS_INPUT"},
      {"atomic_to_weight_percent", {in("element1", "Al"), in("element2", "Cu"), in("at1", 90)},
       "wt1=79.2590796884, wt2=20.7409203116"},
      {"atomic_to_weight_percent", {in("element1", "Al"), in("element2", "Cu"), in("at1", 91)},
       "wt1=81.1077043394, wt2=18.8922956606"},
      {"atomic_to_weight_percent", {in("element1", "Al"), in("element2", "Cu"), in("at1", 0)}, "wt1=0.0, wt2=100.0"},
      {"atomic_to_weight_percent", {in("element1", "Al"), in("element2", "Cu"), in("at1", 100)}, "wt1=100.0, wt2=0.0"},
      {"atomic_to_weight_percent", {in("element1", "Al"), in("element2", "Cu"), in("at1", "-0.5")},
       a2w + "the atomic percent must lie between 0 and 100."},
      {"atomic_to_weight_percent", {in("element1", "Al"), in("element2", "Cu"), in("at1", "100.5")},
       a2w + "the atomic percent must lie between 0 and 100."},
      {"atomic_to_weight_percent", {in("element1", "Al"), in("element2", "Xx"), in("at1", 90)},
       a2w + "unknown element Xx."},
      {"atomic_to_weight_percent", {in("element1", "al"), in("element2", "CU"), in("at1", 90)},
       a2w + "unknown element al."},
      {"atomic_to_weight_percent", {in("element1", "Fe"), in("element2", "Fe"), in("at1", 150)},
       a2w + "the two elements must differ."},
  });
}

// The fraction of a phase is the distance from C0 to the opposite composition over the whole tie
// line: W1 = (42.5 - 35) / (42.5 - 31.5) = 7.5 / 11 = 0.6818. Exchanging C1 and C2 exchanges the
// fractions, so the compositions may come in either order, and C0 may sit on either end.
TEST(PhaseSolve, LeverRule) {
  const std::string lever = "INVALID_INPUT: Phase fractions by the lever rule: ";
  // Rows with two wrong inputs fix the order of the refusals: equal phase compositions come before
  // a bad mass, and so does a C0 off the tie line. With C0 = -1 and C1 = -2 both out of range, C0
  // is the one named. The mass is optional, and m1 and m2 appear only when it is given: 2 kg x
  // 0.6818 = 1.3636 kg.
  expect_answers({
      {"lever_rule", {in("C0", 35), in("C1", "31.5"), in("C2", "42.5")}, "W1=0.681818181818, W2=0.318181818182"},
      {"lever_rule", {in("C0", 35), in("C1", "31.5"), in("C2", "42.5"), in("mass", "2 kg")},
       "W1=0.681818181818, W2=0.318181818182, m1=1.36363636364 kg, m2=0.636363636364 kg"},
      {"lever_rule", {in("C0", 35), in("C1", "42.5"), in("C2", "31.5")}, "W1=0.318181818182, W2=0.681818181818"},
      {"lever_rule", {in("C0", "31.5"), in("C1", "31.5"), in("C2", "42.5")}, "W1=1.0, W2=0.0"},
      {"lever_rule", {in("C0", "42.5"), in("C1", "31.5"), in("C2", "42.5")}, "W1=0.0, W2=1.0"},
      {"lever_rule", {in("C0", 50), in("C1", "31.5"), in("C2", "42.5")},
       lever + "the overall composition C0 must lie between the two phase compositions."},
      {"lever_rule", {in("C0", 50), in("C1", "31.5"), in("C2", "31.5"), in("mass", "-1 kg")},
       lever + "the two phase compositions must differ."},
      {"lever_rule", {in("C0", 35), in("C1", "31.5"), in("C2", "42.5"), in("mass", "0 kg")},
       lever + "the mass must be a positive number."},
      {"lever_rule", {in("C0", 50), in("C1", "31.5"), in("C2", "42.5"), in("mass", "0 kg")},
       lever + "the overall composition C0 must lie between the two phase compositions."},
      {"lever_rule", {in("C0", 35), in("C1", "31.5")}, "NEEDS_INPUT"},
      // A composition in percent lies within 0 to 100, even where C0 lies on the tie line.
      {"lever_rule", {in("C0", 35), in("C1", "31.5"), in("C2", "420")},
       lever + "the composition C2 must lie between 0 and 100 percent."},
      {"lever_rule", {in("C0", "-1"), in("C1", "-2"), in("C2", "42.5")},
       lever + "the composition C0 must lie between 0 and 100 percent."},
      {"lever_rule", {in("C0", "100"), in("C1", "31.5"), in("C2", "100.5")},
       lever + "the composition C2 must lie between 0 and 100 percent."},
      {"lever_rule", {in("C0", "100"), in("C1", "0"), in("C2", "100")}, "W1=0.0, W2=1.0"},
  });
}

// Both capabilities split an alloy into a primary part and a two-phase mixture by the lever rule,
// then give the totals of each phase across both parts. The sides of the dividing composition use
// different ends of the tie line, so each side has its own rows, as does the dividing composition
// itself.
TEST(PhaseSolve, IronCarbonAndEutecticMicroconstituents) {
  // This holds the whole refusal, not a prefix, because the three rows at and beyond the limits
  // expect the same text. Both limits are themselves refused. The row with a zero mass has another
  // message and spells it out.
  const std::string steel = "INVALID_INPUT: Proeutectoid phase and pearlite in a plain-carbon steel: a steel: the "
                            "carbon content must lie between 0.022 and 2.14 wt%.";
  const std::string eutectic = "INVALID_INPUT: Primary and eutectic microconstituent fractions: ";
  // The arguments run in the order C0, C_alpha, C_E, C_beta. All four are needed here, so rows
  // that leave out one end of the tie line list their inputs by hand.
  auto tie = [](const char* c0, const char* ca, const char* ce, const char* cb) {
    return std::vector<zy::eng::GivenInput>{in("C0", c0), in("C_alpha", ca), in("C_E", ce), in("C_beta", cb)};
  };
  // For steel at 0.35, the proeutectoid share is (0.76 - 0.35) / (0.76 - 0.022) = 0.5556; at 0.76
  // it is 0 and the phase is still named ferrite. For the eutectic at 25, the primary share is
  // (61.9 - 25) / (61.9 - 18.3) = 0.8463, and at 61.9 the phase is still alpha. The row with C0 =
  // 500 and its last two compositions exchanged shows that their order is tested before C0.
  expect_answers({
      {"iron_carbon_microconstituents", {in("C0", "0.35")},
       "W_proeutectoid=0.555555555556, W_pearlite=0.444444444444, W_ferrite_total=0.950883498053, "
       "W_cementite_total=0.0491165019467, proeutectoid_phase='ferrite'"},
      {"iron_carbon_microconstituents", {in("C0", "1.2")},
       "W_proeutectoid=0.0740740740741, W_pearlite=0.925925925926, W_ferrite_total=0.823599880204, "
       "W_cementite_total=0.176400119796, proeutectoid_phase='cementite'"},
      {"iron_carbon_microconstituents", {in("C0", "0.76")},
       "W_proeutectoid=0.0, W_pearlite=1.0, W_ferrite_total=0.88948787062, W_cementite_total=0.11051212938, "
       "proeutectoid_phase='ferrite'"},
      // With the steel's mass, each constituent's mass is its fraction of it.
      {"iron_carbon_microconstituents", {in("C0", "0.60"), in("mass", "2 kg")},
       "W_proeutectoid=0.216802168022, W_pearlite=0.783197831978, W_ferrite_total=0.913447139862, "
       "W_cementite_total=0.0865528601378, m_proeutectoid=0.433604336043 kg, m_pearlite=1.56639566396 kg, "
       "m_ferrite_total=1.82689427972 kg, m_cementite_total=0.173105720276 kg, proeutectoid_phase='ferrite'"},
      {"iron_carbon_microconstituents", {in("C0", "0.60"), in("mass", "0 kg")},
       "INVALID_INPUT: Proeutectoid phase and pearlite in a plain-carbon steel: the mass must be a positive number."},
      {"iron_carbon_microconstituents", {in("C0", "0.022")}, steel},
      {"iron_carbon_microconstituents", {in("C0", "2.14")}, steel},
      {"iron_carbon_microconstituents", {in("C0", 3)}, steel},
      {"eutectic_microconstituents", tie("25", "18.3", "61.9", "97.8"),
       "W_primary=0.846330275229, W_eutectic=0.153669724771, W_alpha_total=0.91572327044, "
       "W_beta_total=0.0842767295597, primary_phase='alpha'"},
      {"eutectic_microconstituents", tie("61.9", "18.3", "61.9", "97.8"),
       "W_primary=0.0, W_eutectic=1.0, W_alpha_total=0.451572327044, W_beta_total=0.548427672956, "
       "primary_phase='alpha'"},
      {"eutectic_microconstituents", tie("80", "18.3", "61.9", "97.8"),
       "W_primary=0.504178272981, W_eutectic=0.495821727019, W_alpha_total=0.223899371069, "
       "W_beta_total=0.776100628931, primary_phase='beta'"},
      {"eutectic_microconstituents", tie("10", "18.3", "61.9", "97.8"),
       eutectic + "C0 must lie between the two phase compositions."},
      {"eutectic_microconstituents", tie("18.3", "18.3", "61.9", "97.8"),
       eutectic + "C0 must lie between the two phase compositions."},
      {"eutectic_microconstituents", tie("25", "61.9", "61.9", "97.8"),
       eutectic + "compositions must satisfy C_alpha < C_E < C_beta."},
      {"eutectic_microconstituents", tie("500", "18.3", "97.8", "61.9"),
       eutectic + "compositions must satisfy C_alpha < C_E < C_beta."},
      {"eutectic_microconstituents", tie("25", "18.3", "61.9", "134.09"),
       eutectic + "the composition C_beta must lie between 0 and 100 percent."},
      {"eutectic_microconstituents", tie("25", "-18.3", "61.9", "97.8"),
       eutectic + "the composition C_alpha must lie between 0 and 100 percent."},
      {"eutectic_microconstituents", tie("50", "0", "61.9", "100"),
       "W_primary=0.192245557351, W_eutectic=0.807754442649, W_alpha_total=0.5, W_beta_total=0.5, "
       "primary_phase='alpha'"},
      // The primary phase and the eutectic take only the end of the tie line on the alloy's
      // side; the totals of alpha and beta, which need both ends, are then not given.
      {"eutectic_microconstituents", {in("C0", "40"), in("C_alpha", "18.3"), in("C_E", "61.9")},
       "W_primary=0.502293577982, W_eutectic=0.497706422018, primary_phase='alpha'"},
      {"eutectic_microconstituents", {in("C0", "75"), in("C_E", "61.9"), in("C_beta", "97.8")},
       "W_primary=0.364902506964, W_eutectic=0.635097493036, primary_phase='beta'"},
      {"eutectic_microconstituents", {in("C0", "75"), in("C_alpha", "18.3"), in("C_E", "61.9")},
       eutectic + "a hypereutectic alloy needs the composition of beta."},
      {"eutectic_microconstituents", {in("C0", "40"), in("C_E", "61.9"), in("C_beta", "97.8")},
       eutectic + "a hypoeutectic alloy needs the composition of alpha."},
      {"eutectic_microconstituents", {in("C0", "10"), in("C_alpha", "18.3"), in("C_E", "61.9")},
       eutectic + "C0 must lie between the two phase compositions."},
  });
}

// The expected values follow F = C - P + 2, or + 1 when the pressure is constant: 2 components and
// 3 phases give 1, and 0 at constant pressure. A negative result is refused, as for 1 component
// and 4 phases, where F would be -1.
TEST(PhaseSolve, GibbsPhaseRule) {
  const std::string rule = "INVALID_INPUT: Degrees of freedom by Gibbs' phase rule: ";
  // Limits on C and P, and the choice of pressure, are refused under the input's name and without
  // the capability's title, unlike the two refusals for too many phases. The text " Constant "
  // still counts as constant, so on this path blanks around the word and its case do not matter.
  expect_answers({
      {"gibbs_phase_rule", {in("C", 1), in("P", 3)}, "F=0"},
      {"gibbs_phase_rule", {in("C", 2), in("P", 3), in("pressure", "constant")}, "F=0"},
      {"gibbs_phase_rule", {in("C", 2), in("P", 3)}, "F=1"},
      {"gibbs_phase_rule", {in("C", 3), in("P", 3), in("pressure", " Constant ")}, "F=1"},
      {"gibbs_phase_rule", {in("C", 20), in("P", 1)}, "F=21"},
      {"gibbs_phase_rule", {in("C", 1), in("P", 4)}, rule + "more phases than the phase rule allows in equilibrium."},
      {"gibbs_phase_rule", {in("C", 2), in("P", 4), in("pressure", "constant")},
       rule + "more phases than the phase rule allows in equilibrium."},
      {"gibbs_phase_rule", {in("C", 0), in("P", 1)}, "INVALID_INPUT: C: must be at least 1, got 0."},
      {"gibbs_phase_rule", {in("C", 21), in("P", 1)}, "INVALID_INPUT: C: must be at most 20, got 21."},
      {"gibbs_phase_rule", {in("C", 1), in("P", 26)}, "INVALID_INPUT: P: must be at most 25, got 26."},
      {"gibbs_phase_rule", {in("C", 2), in("P", 1), in("pressure", "fixed")},
       "INVALID_INPUT: pressure: one of variable, constant; got 'fixed'."},
  });
}

// F is the answer's JSON integer, not a float.
TEST(PhaseSolve, DegreesOfFreedomAreAJsonInteger) {
  // The largest C with a single phase gives 20 - 1 + 2 = 21.
  const zy::eng::Answer a = testing::ask("gibbs_phase_rule", {in("C", 20), in("P", 1)});
  ASSERT_EQ(a.outcome, "SOLVED");
  // An ASSERT ends the test at once, so the first value is not read from an empty list.
  ASSERT_EQ(a.values.size(), 1u);
  EXPECT_TRUE(a.values[0].value.is_number());
  // A float would print with a decimal point, so the exact text tells the two apart.
  EXPECT_EQ(a.values[0].value.text(), "21");
}

// Handed values the engine would have refused, the bodies refuse or convert them themselves.
TEST(PhaseSolve, CapabilityFunctionRefusesWhatTheEngineWouldStop) {
  // One direct call and its expected outcome. The inputs are already typed values, since nothing
  // on this path coerces them from a request.
  struct Direct {
    const char* key;
    InputMap inputs;
    CapabilityOutcome::Case which;
    std::string message;  // of a refusal; of a computation, the text of its one output
  };
  using zy::eng::coerced::Float;
  using zy::eng::coerced::Int;
  using zy::eng::coerced::Text;
  // The row with "Variable" gives 2 - 3 + 1 = 0, where the exact word would give 1, so the
  // tolerance for case seen through solve is not in the body. The floats give 2 - 1 + 2 = 3, while
  // untruncated they would give 3.4. The lever_rule row lacks C1 and C2 and ends as Failed, not
  // Rejected; through solve a missing composition asks for input instead.
  const std::vector<Direct> cases = {
      {"gibbs_phase_rule", {{"C", Int{0}}, {"P", Int{1}}}, CapabilityOutcome::Case::Rejected,
       "the numbers of components and phases must be at least 1"},
      {"gibbs_phase_rule", {{"C", Int{2}}, {"P", Int{0}}}, CapabilityOutcome::Case::Rejected,
       "the numbers of components and phases must be at least 1"},
      // Any pressure text but exactly "variable" counts as constant.
      {"gibbs_phase_rule", {{"C", Int{2}}, {"P", Int{3}}, {"pressure", Text{"Variable"}}},
       CapabilityOutcome::Case::Computed, "0"},
      // Floats are truncated toward zero: 2.9 and 1.5 count as 2 components and 1 phase.
      {"gibbs_phase_rule", {{"C", Float{2.9}}, {"P", Float{1.5}}}, CapabilityOutcome::Case::Computed, "3"},
      {"lever_rule", {{"C0", Float{35}}}, CapabilityOutcome::Case::Failed, ""},
  };
  for (const Direct& d : cases) {
    // The key picks the capability directly, so its messages arrive bare, without the outcome,
    // title or full stop that solve adds.
    const CapabilityOutcome o = run_capability(d.key, d.inputs);
    EXPECT_EQ(o.which, d.which) << d.key;
    // The branch follows the outcome that came back, not the expected one; a mismatch has already
    // been recorded with the row's key, and the loop goes on.
    if (o.which == CapabilityOutcome::Case::Computed) {
      EXPECT_EQ(o.residual, 0.0);
      // Guards the index below. A failure here leaves the whole test, so the rows after it are not
      // run.
      ASSERT_EQ(o.outputs.size(), 1u);
      EXPECT_EQ(o.outputs[0].second.text(), d.message);
    } else {
      EXPECT_EQ(o.message, d.message) << d.key;
    }
  }
}

}  // namespace
}  // namespace ms
