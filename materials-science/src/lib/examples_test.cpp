// Each capability's worked example is written twice in the documents: as the package's
// structured example (a solve(...) call with units) and as the catalog's prefill (SI values,
// no units). Both must solve, to the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/request.h"
#include "engine/solve.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/catalog_examples.h"
#include "platform/json.h"

namespace ms {
namespace {

using zy::eng::GivenInput;

// solve('key', name='text', name=42, name=[1, 2], ...) read into its key and inputs.
bool read_structured_example(const std::string& call, std::string& key, std::vector<GivenInput>& inputs) {
  static const std::regex kCall(R"(^solve\('([a-z0-9_]+)'(.*)\)$)");
  static const std::regex kArg(R"(,\s*([A-Za-z_][A-Za-z0-9_]*)=('([^']*)'|(\[[^\]]*\])|-?[0-9.eE+-]+))");
  std::smatch m;
  if (!std::regex_match(call, m, kCall)) return false;
  key = m[1];
  const std::string rest = m[2];
  size_t consumed = 0;
  for (std::sregex_iterator it(rest.begin(), rest.end(), kArg), end; it != end; ++it) {
    const std::smatch& a = *it;
    if (size_t(a.position(0)) != consumed) return false;
    consumed += size_t(a.length(0));
    if (a[3].matched) {
      inputs.push_back({a[1], zy::eng::input_str(a[3])});
    } else if (a[4].matched) {
      inputs.push_back({a[1], zy::eng::input_str(a[4])});
    } else if (a[2].str().find_first_of(".eE") == std::string::npos) {
      inputs.push_back({a[1], zy::eng::input_int(std::stoll(a[2]))});
    } else {
      inputs.push_back({a[1], zy::eng::input_float(std::stod(a[2]))});
    }
  }
  return consumed == rest.size();
}

std::string solved_values(const std::string& key, const std::vector<GivenInput>& inputs) {
  zy::eng::Answer a = zy::eng::solve(builtin_model(), key, inputs, std::nullopt);
  zy::json::Value j = zy::eng::answer_to_json(a);
  const zy::json::Value* outcome = j.find("outcome");
  const zy::json::Value* values = j.find("values");
  return (outcome ? outcome->text() : "?") + " " + (values ? zy::json::write_compact(*values) : "");
}

// Capabilities whose catalog prefill is not their structured example: it gives a value to
// more digits (the eV of the formation energy or band gap, the erf of 0.5), so both
// solve but to other values.
const std::set<std::string> kPrefillDiffers = {"diffusion_depth_of_concentration", "diffusion_time_to_concentration",
                                               "intrinsic_carrier_concentration", "vacancy_concentration"};

TEST(WorkedExamples, StructuredExampleAndCatalogPrefillAgree) {
  auto catalog = zy::json::parse(builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  const zy::json::Value* caps = catalog.value->find("caps");
  ASSERT_NE(caps, nullptr);

  const auto& procedures = builtin_model().data.procedures;
  ASSERT_FALSE(procedures.empty());
  for (const auto& spec : procedures) {
    SCOPED_TRACE(spec.key);
    std::string key;
    std::vector<GivenInput> structured;
    ASSERT_TRUE(read_structured_example(spec.structured_example, key, structured)) << spec.structured_example;
    EXPECT_EQ(key, spec.key);
    const std::string from_package = solved_values(key, structured);
    EXPECT_EQ(from_package.rfind("SOLVED ", 0), 0u) << from_package;

    const zy::json::Value* record = caps->find(spec.key);
    ASSERT_NE(record, nullptr);
    const std::string from_catalog = solved_values(spec.key, testing::catalog_prefill(*record));
    if (kPrefillDiffers.count(spec.key)) {
      EXPECT_EQ(from_catalog.rfind("SOLVED ", 0), 0u) << from_catalog;
      EXPECT_NE(from_catalog, from_package);
    } else {
      EXPECT_EQ(from_catalog, from_package);
    }
  }
}

// The answer's label is the meaning of the output it is the value of, the primary one,
// whichever output comes first in the capability's list (the repeat unit's weight before the
// degree of polymerization, the undercooling before the critical radius).
TEST(WorkedExamples, TheAnswerIsLabelledByTheOutputItGives) {
  size_t first_differs = 0;
  for (const auto& spec : builtin_model().data.procedures) {
    SCOPED_TRACE(spec.key);
    std::string key;
    std::vector<GivenInput> inputs;
    ASSERT_TRUE(read_structured_example(spec.structured_example, key, inputs));
    const zy::eng::Answer a = zy::eng::solve(builtin_model(), key, inputs, std::nullopt);
    ASSERT_EQ(a.outcome, "SOLVED");
    ASSERT_EQ(a.solved_for, spec.primary);
    const auto primary = std::find_if(spec.outputs.begin(), spec.outputs.end(),
                                      [&](const zy::eng::OutputSpec& o) { return o.symbol == spec.primary; });
    ASSERT_NE(primary, spec.outputs.end());
    EXPECT_EQ(a.phrase, primary->meaning);
    first_differs += spec.outputs.front().symbol != spec.primary ? 1 : 0;
  }
  // The rule is seen to matter: many capabilities list another output first.
  EXPECT_GT(first_differs, 10u);
}

}  // namespace
}  // namespace ms
