// The density, angle, Miller-index and Miller-Bravais capabilities as a request reaches
// them: through solve with the built-in model, through the capability function (for the
// exact residual), and their documented forms.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "procedures/testing/solve_helpers.h"

namespace ms {
namespace {

using zy::eng::Answer;
using zy::eng::CapabilityOutcome;
using zy::eng::GivenInput;
using zy::eng::InputMap;

// Selects the forms that the documented-forms test runs. Its table of counts lists the same eight
// keys, so the two have to change together.
const std::set<std::string> kKeys = {"planar_density",
                                     "linear_density",
                                     "angle_between_planes",
                                     "angle_between_directions",
                                     "angle_between_directions_cubic",
                                     "miller_indices_from_intercepts",
                                     "miller_bravais_direction",
                                     "miller_bravais_to_three_index"};

using testing::answer_text;
using testing::in;
using Case = testing::SolveCase;

// The structured examples and the Parts' worked values.
TEST(IndexCapabilitiesSolve, WorkedExamples) {
  // The whole answer text is compared, so the order of the outputs and the printed digits count
  // too. The values can be checked by hand. FCC (1 0 0) holds 2 atoms per a^2, and 2 / 0.16 nm^2 =
  // 12.5. Along FCC [1 1 0] the repeat is 0.3615 / sqrt 2 = 0.2556 nm with one atom each, hence
  // 3.912 per nm. The planes (1 1 1) and (1 1 -1) have cos = 1/3, which is 70.53 degrees.
  // Intercepts 1, 1/2 and inf have the reciprocals 1, 2 and 0.
  const Case cases[] = {
      {"planar_density",
       {in("structure", "FCC"), in("h", 1), in("k", 0), in("l", 0), in("a", "4e-10 m")},
       "PD_per_nm2=12.5, PD=1.25e+19 1/m^2, PPF=0.785398163397"},
      {"planar_density",
       {in("structure", "fcc"), in("h", 1), in("k", 1), in("l", 1), in("a", "4e-10 m")},
       "PD_per_nm2=14.4337567297, PD=1.44337567297e+19 1/m^2, PPF=0.906899682117"},
      {"linear_density",
       {in("structure", "FCC"), in("u", 1), in("v", 1), in("w", 0), in("a", "3.615e-10 m")},
       "LD_per_nm=3.91207071196, LD=3912070711.96 1/m, repeat_nm=0.255619101399, LPF=1.0"},
      {"angle_between_planes",
       {in("a", "4e-10 m"), in("b", "4e-10 m"), in("c", "4e-10 m"), in("alpha", 90), in("beta", 90), in("gamma", 90),
        in("h1", 1), in("k1", 1), in("l1", 1), in("h2", 1), in("k2", 1), in("l2", -1)},
       "angle_deg=70.5287793655"},
      {"angle_between_directions",
       {in("a", "3e-10 m"), in("b", "3e-10 m"), in("c", "5e-10 m"), in("alpha", 90), in("beta", 90), in("gamma", 120),
        in("u1", 1), in("v1", 0), in("w1", 0), in("u2", 0), in("v2", 1), in("w2", 0)},
       "angle_deg=120.0"},
      {"angle_between_directions_cubic",
       {in("u1", 1), in("v1", 0), in("w1", 0), in("u2", 1), in("v2", 1), in("w2", 1)},
       "angle_deg=54.7356103172"},
      {"miller_indices_from_intercepts",
       {in("x", "1"), in("y", "1/2"), in("z", "inf")},
       "h=1, k=2, l=0, indices='(1 2 0)'"},
      {"miller_bravais_to_three_index",
       {in("u", 2), in("v", -1), in("t", -1), in("w", 0)},
       "U=1, V=0, W=0, indices='[1 0 0]'"},
      {"miller_bravais_direction", {in("U", 1), in("V", 0), in("W", 0)}, "u=2, v=-1, t=-1, w=0, indices='[2 -1 -1 0]'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(answer_text(zy::eng::solve(builtin_model(), c.key, c.inputs, std::nullopt)), c.want) << c.key;
}

// The checks agree exactly with the bodies: the residual is 0.0, not merely within bound.
TEST(IndexCapabilitiesSolve, ResidualIsExactlyZero) {
  using zy::eng::coerced::Float;
  using zy::eng::coerced::Int;
  using zy::eng::coerced::Text;
  // These inputs go straight to the capability, so they are already in coerced form: lengths are
  // plain floats, and the structure is spelled "BCC", where the examples above can pass "fcc"
  // through solve. They must also meet the capabilities' own rules: the four-index direction has t
  // = -2 = -(2 + 0). The intercepts -1/2, -1/3 and -1 have the reciprocals -2, -3 and -1, so
  // negative fractions are covered as well.
  const std::vector<std::pair<const char*, InputMap>> cases = {
      {"planar_density",
       {{"structure", Text{"BCC"}}, {"h", Int{1}}, {"k", Int{0}}, {"l", Int{0}}, {"a", Float{2.866e-10}}}},
      {"linear_density",
       {{"structure", Text{"BCC"}}, {"u", Int{1}}, {"v", Int{1}}, {"w", Int{1}}, {"a", Float{2.866e-10}}}},
      {"angle_between_planes",
       {{"a", Float{3.2e-10}},
        {"b", Float{3.2e-10}},
        {"c", Float{5.2e-10}},
        {"alpha", Float{90}},
        {"beta", Float{90}},
        {"gamma", Float{120}},
        {"h1", Int{1}},
        {"k1", Int{0}},
        {"l1", Int{1}},
        {"h2", Int{0}},
        {"k2", Int{0}},
        {"l2", Int{1}}}},
      {"angle_between_directions",
       {{"a", Float{3.2e-10}},
        {"b", Float{3.2e-10}},
        {"c", Float{5.2e-10}},
        {"alpha", Float{90}},
        {"beta", Float{90}},
        {"gamma", Float{120}},
        {"u1", Int{1}},
        {"v1", Int{0}},
        {"w1", Int{1}},
        {"u2", Int{0}},
        {"v2", Int{0}},
        {"w2", Int{1}}}},
      {"angle_between_directions_cubic",
       {{"u1", Int{1}}, {"v1", Int{2}}, {"w1", Int{3}}, {"u2", Int{-3}}, {"v2", Int{2}}, {"w2", Int{1}}}},
      {"miller_indices_from_intercepts", {{"x", Text{"-1/2"}}, {"y", Text{"-1/3"}}, {"z", Text{"-1"}}}},
      {"miller_bravais_direction", {{"U", Int{2}}, {"V", Int{1}}, {"W", Int{1}}}},
      {"miller_bravais_to_three_index", {{"u", Int{2}}, {"v", Int{0}}, {"t", Int{-2}}, {"w", Int{0}}}},
  };
  for (const auto& [key, inputs] : cases) {
    CapabilityOutcome outcome = run_capability(key, inputs);
    // ASSERT rather than EXPECT, because the residual is only worth comparing once the outcome is
    // Computed. A failure here ends the test, so the cases after it are not run.
    ASSERT_EQ(outcome.which, CapabilityOutcome::Case::Computed) << key << ": " << outcome.message;
    // The comparison has no tolerance. Reordering floating-point steps in a capability or in its
    // check can change the last digit and fail here, even where the result is still well within
    // bound.
    EXPECT_EQ(outcome.residual, 0.0) << key;
  }
}

// Pins the complete refusal text that a caller sees. Most of these messages start with the
// capability's title, while the range refusal for h starts with the input's name, so both ways of
// labelling are covered. In the four-index case u = v = 1 would need t = -2, and the given t = 1
// breaks that rule.
TEST(IndexCapabilitiesSolve, RefusalsReachTheAnswer) {
  const Case cases[] = {
      {"linear_density",
       {in("structure", "FCC"), in("u", 0), in("v", 0), in("w", 0), in("a", "3.615e-10 m")},
       "INVALID_INPUT: Linear density along a crystal direction: the direction indices must not all be zero."},
      {"planar_density",
       {in("structure", "FCC"), in("h", 4), in("k", 0), in("l", 0), in("a", "4e-10 m")},
       "INVALID_INPUT: h: must be at most 3, got 4."},
      {"miller_bravais_to_three_index",
       {in("u", 1), in("v", 1), in("t", 1), in("w", 0)},
       "INVALID_INPUT: Four-index (Miller-Bravais) to three-index direction: in [u v t w] the index t must equal "
       "-(u + v)."},
      {"miller_indices_from_intercepts",
       {in("x", "0"), in("y", "1"), in("z", "1")},
       "INVALID_INPUT: Miller indices of a plane from its intercepts: an intercept of 0 means the plane passes "
       "through the origin: move the origin first."},
      {"angle_between_directions_cubic",
       {in("u1", 0), in("v1", 0), in("w1", 0), in("u2", 1), in("v2", 1), in("w2", 1)},
       "INVALID_INPUT: Angle between two directions in a cubic crystal: the first direction must not all be zero."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(answer_text(zy::eng::solve(builtin_model(), c.key, c.inputs, std::nullopt)), c.want) << c.key;
}

// Solves a documented reading under its key. The inputs come from the form's JSON object, not from
// parsing the question, so a failure here does not point at the wording.
Answer solve_reading(const std::string& key, const zy::json::Value& inputs) {
  std::vector<GivenInput> given;
  for (const auto& [name, value] : inputs.members()) given.emplace_back(name, zy::eng::input_value_from_json(value));
  return zy::eng::solve(builtin_model(), key, given, std::nullopt);
}

// Every documented form of these capabilities solves; variants that state a direction
// whose t is not -(u + v) are refused for it.
TEST(IndexCapabilitiesSolve, DocumentedFormsAndVariants) {
  std::map<std::string, int> forms_per_key;
  // Counts the variants that are refused as well, because it is raised before the variant is
  // solved. The expected sum is 48 + 6 + 28 + 18 = 100: four angle forms with a cell, the cubic
  // one, seven density forms and the five forms of the index conversions.
  int variants = 0;
  for (const zy::json::Value& form : builtin_model().data.forms) {
    const zy::json::Value* key = form.find("key");
    // The null test must come first, since a form may have no key to read.
    if (key == nullptr || !kKeys.count(key->text())) continue;
    ++forms_per_key[key->text()];
    // Each form under one of these keys has to solve. A question documented as refused therefore
    // cannot carry such a key in the model data, or it would fail here.
    EXPECT_EQ(solve_reading(key->text(), *form.find("inputs")).outcome, "SOLVED") << form.find("q")->text();
    for (const zy::json::Value& variant : form.find("checks")->items()) {
      ++variants;
      Answer varied = solve_reading(key->text(), *variant.find("inputs"));
      const std::string q = variant.find("q")->text();
      // The question text decides which result is due. A variant that contains "w = 1" must solve,
      // since w has no part in the rule for t. The others must be refused with the rule's message,
      // and a solved one fails. For example, raising u from 2 to 3 in [2 -1 -1 0] would need t =
      // -2 while t is still -1.
      if (key->text() == "miller_bravais_to_three_index" && q.find("w = 1") == std::string::npos) {
        EXPECT_NE(varied.message.find("the index t must equal -(u + v)"), std::string::npos) << q;
        continue;
      }
      EXPECT_EQ(varied.outcome, "SOLVED") << q << ": " << varied.message;
    }
  }
  // An exact comparison, because a form missing from the model would only shorten the loop and go
  // unnoticed. The counts add up to 17 forms.
  EXPECT_EQ(forms_per_key, (std::map<std::string, int>{{"angle_between_directions", 2},
                                                       {"angle_between_directions_cubic", 1},
                                                       {"angle_between_planes", 2},
                                                       {"linear_density", 3},
                                                       {"miller_bravais_direction", 2},
                                                       {"miller_bravais_to_three_index", 1},
                                                       {"miller_indices_from_intercepts", 2},
                                                       {"planar_density", 4}}));
  // 12 variants per angle form with cell, 6 for the cubic one, 4 per density form, the
  // listed ones for the index conversions.
  EXPECT_EQ(variants, 4 * 12 + 6 + 7 * 4 + 3 + 5 + 3 + 3 + 4);
}

// Reads the outcomes recorded in the model data without solving anything. The first question has a
// direction of three zeros, which the refusal test above sends through solve; the second leaves
// out the lattice parameter a.
TEST(IndexCapabilitiesSolve, QuestionsWithoutAFormOutcome) {
  std::map<std::string, std::string> outcomes;
  for (const zy::json::Value& form : builtin_model().data.forms)
    outcomes[form.find("q")->text()] = form.find("outcome")->text();
  // A question that is not in the model yields an empty outcome through operator[] and so fails
  // the comparison.
  EXPECT_EQ(outcomes["Linear density: structure = FCC, u = 0, v = 0, w = 0, a = 0.3615 nm"], "INVALID_INPUT");
  EXPECT_EQ(outcomes["Planar density: structure = FCC, h = 1, k = 1, l = 1"], "NEEDS_INPUT");
}

}  // namespace
}  // namespace ms
