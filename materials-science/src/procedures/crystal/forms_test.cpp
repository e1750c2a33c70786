// The documented question forms of the crystal capabilities, read as the question reader
// would hand them over, solve; their variants (one number changed) solve as well, except
// where the changed radius makes the cation larger than the anion.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"

namespace ms {
namespace {

using zy::eng::Answer;
using zy::eng::GivenInput;
using zy::json::Value;

// Selects the forms the first test runs; forms under other keys are passed over. The same ten keys
// stand in that test's table of counts, so a key added here whose forms are in the model needs a
// count there too.
const std::set<std::string> kCrystalKeys = {"unit_cell_volume",
                                            "hcp_cell_density",
                                            "cubic_lattice_parameter",
                                            "theoretical_density",
                                            "lattice_parameter_from_density",
                                            "atomic_packing_factor",
                                            "polymorphic_volume_change",
                                            "ceramic_density",
                                            "radius_ratio_coordination",
                                            "space_group"};

// Passes each member of the JSON object on as a named input and solves under the given key, so the
// question's wording plays no part in the result.
Answer solve_reading(const std::string& key, const Value& inputs) {
  std::vector<GivenInput> given;
  for (const auto& [name, value] : inputs.members()) given.emplace_back(name, zy::eng::input_value_from_json(value));
  return zy::eng::solve(builtin_model(), key, given, std::nullopt);
}

TEST(CrystalForms, SolvedFormsAndTheirVariantsSolve) {
  std::map<std::string, int> solved_forms;
  for (const Value& form : builtin_model().data.forms) {
    const Value* key = form.find("key");
    // A form may have no key, so the null test has to come before key->text(). The later lookups
    // of inputs, q and checks are dereferenced directly: a form with one of these keys must have
    // all three.
    if (key == nullptr || !kCrystalKeys.count(key->text())) continue;
    ++solved_forms[key->text()];
    Answer answer = solve_reading(key->text(), *form.find("inputs"));
    EXPECT_EQ(answer.outcome, "SOLVED") << form.find("q")->text() << ": " << answer.message;
    for (const Value& variant : form.find("checks")->items()) {
      Answer varied = solve_reading(key->text(), *variant.find("inputs"));
      const std::string q = variant.find("q")->text();
      // A changed radius may leave the cation no smaller than the anion, as with rc = 200 pm and
      // ra = 100 pm. Such a variant passes only if the message gives that reason; a refusal for
      // another reason still fails the test.
      if (key->text() == "radius_ratio_coordination" && varied.outcome != "SOLVED") {
        EXPECT_NE(varied.message.find("the cation must be smaller than the anion"), std::string::npos) << q;
        continue;
      }
      EXPECT_EQ(varied.outcome, "SOLVED") << q << ": " << varied.message;
    }
  }
  // The loop alone would pass if forms vanished from the model, since it would simply run less
  // often. Comparing the whole map catches a lost form, an extra one and a key with none; the
  // counts add up to 19.
  EXPECT_EQ(solved_forms, (std::map<std::string, int>{{"atomic_packing_factor", 3},
                                                      {"ceramic_density", 1},
                                                      {"cubic_lattice_parameter", 2},
                                                      {"hcp_cell_density", 1},
                                                      {"lattice_parameter_from_density", 2},
                                                      {"polymorphic_volume_change", 1},
                                                      {"radius_ratio_coordination", 2},
                                                      {"space_group", 3},
                                                      {"theoretical_density", 3},
                                                      {"unit_cell_volume", 1}}));
}

// Compares the outcome stored with each question in the model data; nothing is solved here.
TEST(CrystalForms, RefusedQuestionsAreDocumentedWithTheirOutcomes) {
  std::map<std::string, std::string> outcomes;
  for (const Value& form : builtin_model().data.forms) outcomes[form.find("q")->text()] = form.find("outcome")->text();
  const std::map<std::string, std::string> expected = {
      {"Atomic packing factor:", "NEEDS_INPUT"},
      {"Atomic packing factor: structure = BCT", "INVALID_INPUT"},
      {"Theoretical density: structure = FCC, A = 0 kg/mol, R = 0.128 nm", "INVALID_INPUT"},
      {"Lattice parameter from atomic radius: structure = FCC, R = 0.1278", "UNRECOGNIZED_FORMAT"},
      {"Unit cell volume: a = 0.5 nm, b = 0.6 nm, c = 0.7 nm, alpha = 150, beta = 150, gamma = 150", "INVALID_INPUT"},
      {"Radius ratio: rc = 200 pm, ra = 100 pm", "INVALID_INPUT"},
      {"Space group: structure = quasicrystal", "INVALID_INPUT"},
      {"BCC to FCC volume change: R_bcc = 0.1258 nm", "NEEDS_INPUT"},
  };
  // A question that is absent from the model gets an empty outcome from operator[], which differs
  // from the expected one, so a reworded or removed form fails here as well.
  for (const auto& [q, outcome] : expected) EXPECT_EQ(outcomes[q], outcome) << q;
}

}  // namespace
}  // namespace ms
