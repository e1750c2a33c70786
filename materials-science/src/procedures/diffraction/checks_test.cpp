// The checks of the diffraction capabilities: what they make of a body's refusal, failure
// or result, the residual of each of their three ways of recomputing, and the lines they
// print under ZY_DEBUG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lib/capability_table.h"
#include "lib/model.h"
#include "procedures/common/literals.h"
#include "py/error.h"

namespace ms {
namespace {

using namespace zy::py;
using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;
using Case = CapabilityOutcome::Case;
namespace coerced = zy::eng::coerced;

const double kInf = std::numeric_limits<double>::infinity();

const CapabilityRow& row_of(const char* key) {
  const CapabilityRow* row = find_capability(capability_table(), key);
  EXPECT_NE(row, nullptr) << key;
  return *row;
}

struct Checked {
  CapabilityOutcome outcome;
  std::string printed;
};

// The capability's own check on a body result made here, with ZY_DEBUG set and the
// diagnostic lines captured.
Checked check_with_debug(const char* key, PyResult body_result, const InputMap& inputs) {
  const CapabilityRow& row = row_of(key);
  setenv("ZY_DEBUG", "1", 1);
  ::testing::internal::CaptureStderr();
  CapabilityOutcome outcome = row.check(row, std::move(body_result), inputs);
  std::string printed = ::testing::internal::GetCapturedStderr();
  unsetenv("ZY_DEBUG");
  return {std::move(outcome), std::move(printed)};
}

// A whole call, body and check, with ZY_DEBUG set.
Checked run_with_debug(const char* key, const InputMap& inputs) {
  setenv("ZY_DEBUG", "1", 1);
  ::testing::internal::CaptureStderr();
  CapabilityOutcome outcome = run_capability(key, inputs);
  std::string printed = ::testing::internal::GetCapturedStderr();
  unsetenv("ZY_DEBUG");
  return {std::move(outcome), std::move(printed)};
}

InputMap fcc(int64_t h, int64_t k, int64_t l) {
  return {{"structure", coerced::Text{"FCC"}}, {"h", coerced::Int{h}}, {"k", coerced::Int{k}}, {"l", coerced::Int{l}}};
}

PyValue factor_dict(double F, double F2, bool allowed) {
  return outputs({{"F_over_f", lit(F)}, {"F2_over_f2", lit(F2)}, {"allowed", PyValue::from_bool(allowed)}});
}

TEST(DiffractionChecks, ForcedResidualIsPrintedInPlainDecimal) {
  // FCC (1 0 0) is extinct: the recomputed magnitude is exactly 0.0, so a returned 2e-5
  // deviates by exactly 2e-5.
  Checked forced = check_with_debug("structure_factor_cubic", factor_dict(2e-5, 0.0, false), fcc(1, 0, 0));
  ASSERT_EQ(forced.outcome.which, Case::Computed);
  EXPECT_EQ(forced.outcome.residual, 2e-5);
  EXPECT_EQ(forced.printed, "check failed: residual 0.00002\n");

  Checked at_bound = check_with_debug("structure_factor_cubic", factor_dict(1e-9, 0.0, false), fcc(1, 0, 0));
  EXPECT_EQ(at_bound.outcome.residual, 1e-9);
  EXPECT_EQ(at_bound.printed, "");

  // The verdict is compared exactly: a wrong one costs a whole 1.0.
  Checked verdict = check_with_debug("structure_factor_cubic", factor_dict(4.0, 16.0, false), fcc(1, 1, 1));
  EXPECT_EQ(verdict.outcome.residual, 1.0);
  EXPECT_EQ(verdict.printed, "check failed: residual 1\n");

  // A missing output is an error while comparing, not a disagreement: the residual is NaN.
  Checked missing = check_with_debug("structure_factor_cubic", outputs({{"F_over_f", lit(4.0)}}), fcc(1, 1, 1));
  ASSERT_EQ(missing.outcome.which, Case::Computed);
  EXPECT_TRUE(std::isnan(missing.outcome.residual));
  EXPECT_EQ(missing.printed, "check error: Key(\"'F2_over_f2'\")\ncheck failed: residual NaN\n");
}

TEST(DiffractionChecks, RefusalsFailuresAndNonDicts) {
  // A refusal passes on its message and prints nothing.
  InputMap order_zero = {{"d", coerced::Float{2e-10}}, {"lam", coerced::Float{1e-10}}, {"n", coerced::Int{0}}};
  Checked refused = run_with_debug("bragg_angle", order_zero);
  EXPECT_EQ(refused.outcome.which, Case::Rejected);
  EXPECT_EQ(refused.outcome.message, "the order n must be a positive whole number");
  EXPECT_EQ(refused.printed, "");

  // An angle whose sine underflows to 0.0 divides by zero: past the float range, refused in
  // words and printing nothing.
  InputMap tiny_angle = {{"lam", coerced::Float{1.542e-10}},
                         {"theta", coerced::Float{std::numeric_limits<double>::denorm_min()}}};
  Checked tiny = run_with_debug("bragg_spacing", tiny_angle);
  EXPECT_EQ(tiny.outcome.which, Case::Rejected);
  EXPECT_EQ(tiny.outcome.message,
            "with these inputs, a step of the calculation divides by a value smaller than the smallest number this "
            "program can represent (about 1e-308), which is effectively zero");
  EXPECT_EQ(tiny.printed, "");

  Checked not_a_dict = check_with_debug("d_spacing_cubic", make_list({}), {{"a", coerced::Float{4e-10}}});
  EXPECT_EQ(not_a_dict.outcome.which, Case::Failed);
  EXPECT_EQ(not_a_dict.printed, "");
}

TEST(DiffractionChecks, RerunOutputsKeepTheBodysOrderAndExtrasStayListed) {
  InputMap inputs = {{"a", coerced::Float{3.615e-10}},
                     {"h", coerced::Int{1}},
                     {"k", coerced::Int{1}},
                     {"l", coerced::Int{1}},
                     {"lam", coerced::Float{1.542e-10}}};
  CapabilityOutcome body_order = run_capability("cubic_reflection_angle", inputs);
  ASSERT_EQ(body_order.which, Case::Computed);
  EXPECT_EQ(body_order.residual, 0.0);
  std::vector<std::string> names;
  for (const auto& [name, value] : body_order.outputs) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"d_nm", "theta_deg", "two_theta_deg"}));

  // A returned dict in another order with one entry more: compared by name, listed as returned.
  PyValue shuffled = outputs({{"extra", lit("kept")},
                              {"two_theta_deg", lit(43.358266227)},
                              {"theta_deg", lit(21.6791331135)},
                              {"d_nm", lit(0.208712122312)}});
  Checked extra = check_with_debug("cubic_reflection_angle", shuffled, inputs);
  ASSERT_EQ(extra.outcome.which, Case::Computed);
  EXPECT_EQ(extra.outcome.residual, 0.0);
  ASSERT_EQ(extra.outcome.outputs.size(), 4u);
  EXPECT_EQ(extra.outcome.outputs[0].first, "extra");
  EXPECT_EQ(extra.outcome.outputs[3].first, "d_nm");

  // An output of the rerun that the returned dict lacks: inf at once.
  Checked lacking = check_with_debug("cubic_reflection_angle", outputs({{"d_nm", lit(0.208712122312)}}), inputs);
  EXPECT_EQ(lacking.outcome.residual, kInf);
  EXPECT_EQ(lacking.printed, "check failed: residual inf\n");

  // Without n the check fetches the same default as the body: residual 0.0, nothing printed.
  Checked defaulted =
      run_with_debug("bragg_wavelength", {{"d", coerced::Float{2e-10}}, {"theta", coerced::Float{40.0}}});
  ASSERT_EQ(defaulted.outcome.which, Case::Computed);
  EXPECT_EQ(defaulted.outcome.residual, 0.0);
  EXPECT_EQ(defaulted.printed, "");
}

TEST(DiffractionChecks, CrystalFamilyRecomputation) {
  struct Family {
    const char* key;
    InputMap inputs;
  };
  auto cell = [](std::vector<std::pair<const char*, double>> lengths, int64_t h, int64_t k, int64_t l) {
    InputMap m{{"h", coerced::Int{h}}, {"k", coerced::Int{k}}, {"l", coerced::Int{l}}};
    for (const auto& [name, x] : lengths) m.emplace(name, coerced::Float{x});
    return m;
  };
  std::vector<Family> families = {
      {"d_spacing_cubic", cell({{"a", 3.615e-10}}, 1, 1, 1)},
      {"d_spacing_cubic", cell({{"a", 2.866e-10}}, 2, 1, 1)},
      {"d_spacing_tetragonal", cell({{"a", 3e-10}, {"c", 5e-10}}, 1, 0, 1)},
      {"d_spacing_orthorhombic", cell({{"a", 4e-10}, {"b", 5e-10}, {"c", 6e-10}}, 1, 1, 0)},
      {"d_spacing_hexagonal", cell({{"a", 3.209e-10}, {"c", 5.211e-10}}, 1, 0, 1)},
      {"d_spacing_hexagonal", cell({{"a", 3.209e-10}, {"c", 5.211e-10}}, 2, -1, 3)},
      {"d_spacing_triclinic",
       cell({{"a", 5e-10}, {"b", 6e-10}, {"c", 7e-10}, {"alpha", 80.0}, {"beta", 95.0}, {"gamma", 105.0}}, 1, 1, 0)},
  };
  for (const Family& f : families) {
    CapabilityOutcome o = run_capability(f.key, f.inputs);
    ASSERT_EQ(o.which, Case::Computed) << f.key;
    // The two routes differ by rounding only.
    EXPECT_LE(o.residual, 1e-11) << f.key;
  }

  // A returned dict without d: get() gives None, which no number matches.
  Checked no_d =
      check_with_debug("d_spacing_cubic", outputs({{"d_nm", lit(0.208712122312)}}), cell({{"a", 3.615e-10}}, 1, 1, 1));
  EXPECT_EQ(no_d.outcome.residual, kInf);
  // A recomputation that fails (here: a request without its lattice parameter) gives inf.
  Checked no_cell =
      check_with_debug("d_spacing_cubic", outputs({{"d", lit(1.0)}, {"d_nm", lit(1.0)}}), cell({}, 1, 1, 1));
  EXPECT_EQ(no_cell.outcome.residual, kInf);
  // The family route never reads i, so a wrong i given to the check alone changes nothing.
  InputMap with_i = cell({{"a", 3.209e-10}, {"c", 5.211e-10}}, 1, 0, 1);
  with_i.emplace("i", coerced::Int{7});
  Checked hexagonal = check_with_debug("d_spacing_hexagonal",
                                       outputs({{"d", lit(2.45214978145e-10)}, {"d_nm", lit(0.245214978145)}}), with_i);
  EXPECT_LE(hexagonal.outcome.residual, 1e-11);
}

TEST(DiffractionChecks, AtomBasisRecomputation) {
  // Diamond with all indices odd is where rounding to 12 digits shows most.
  CapabilityOutcome diamond = run_capability("structure_factor_cubic", {{"structure", coerced::Text{"diamond"}},
                                                                        {"h", coerced::Int{1}},
                                                                        {"k", coerced::Int{1}},
                                                                        {"l", coerced::Int{1}}});
  ASSERT_EQ(diamond.which, Case::Computed);
  EXPECT_GT(diamond.residual, 1e-12);
  EXPECT_LT(diamond.residual, 1e-11);
  // Every extinct reflection recomputes to exactly 0.0.
  for (const auto& [structure, h, k, l] : std::vector<std::tuple<const char*, int64_t, int64_t, int64_t>>{
           {"FCC", 1, 0, 0}, {"FCC", 2, 1, 0}, {"BCC", 1, 0, 0}, {"diamond", 2, 0, 0}, {"diamond", 2, 2, 2}}) {
    CapabilityOutcome o = run_capability("structure_factor_cubic", {{"structure", coerced::Text{structure}},
                                                                    {"h", coerced::Int{h}},
                                                                    {"k", coerced::Int{k}},
                                                                    {"l", coerced::Int{l}}});
    ASSERT_EQ(o.which, Case::Computed) << structure;
    EXPECT_EQ(o.residual, 0.0) << structure << h << k << l;
  }
  // Called directly with a structure outside the table: the body takes the diamond
  // rules, the check's lookup fails, and the answer is withheld.
  CapabilityOutcome unknown = run_capability(
      "structure_factor_cubic",
      {{"structure", coerced::Text{"BCT"}}, {"h", coerced::Int{2}}, {"k", coerced::Int{2}}, {"l", coerced::Int{0}}});
  ASSERT_EQ(unknown.which, Case::Computed);
  EXPECT_EQ(unknown.residual, kInf);
  // Huge indices: the phases are taken from the indices modulo 4, so an extinct reflection
  // still cancels exactly and an allowed one adds up to its closed form, to the ends of a
  // 64-bit index.
  const int64_t big = 1000000000000001;
  const int64_t most = std::numeric_limits<int64_t>::max();
  for (const auto& [structure, h, k, l, F] : std::vector<std::tuple<const char*, int64_t, int64_t, int64_t, const char*>>{
           {"FCC", big, 2, 2, "0.0"},
           {"FCC", big, 3, 5, "4.0"},
           {"BCC", 3, 2, 4194304, "0.0"},
           {"BCC", 3, 2, 4194305, "2.0"},
           {"diamond", most, most, most, "5.65685424949"},
           {"diamond", most - 1, most - 1, 4, "8.0"},
           {"SC", std::numeric_limits<int64_t>::min(), most, 1, "1.0"},
       }) {
    CapabilityOutcome o = run_capability("structure_factor_cubic", {{"structure", coerced::Text{structure}},
                                                                    {"h", coerced::Int{h}},
                                                                    {"k", coerced::Int{k}},
                                                                    {"l", coerced::Int{l}}});
    ASSERT_EQ(o.which, Case::Computed) << structure << " " << h << " " << k << " " << l;
    EXPECT_LE(o.residual, 1e-11) << structure << " " << h << " " << k << " " << l;
    EXPECT_EQ(o.outputs[0].second.text(), F) << structure << " " << h << " " << k << " " << l;
  }
}

TEST(DiffractionChecks, WorkLimitInTheRecomputationGivesNaN) {
  // Enough work for the body, not for the check's second route.
  InputMap inputs = {{"a", coerced::Float{5e-10}},    {"b", coerced::Float{6e-10}},   {"c", coerced::Float{7e-10}},
                     {"alpha", coerced::Float{80.0}}, {"beta", coerced::Float{95.0}}, {"gamma", coerced::Float{105.0}},
                     {"h", coerced::Int{1}},          {"k", coerced::Int{1}},         {"l", coerced::Int{0}}};
  const uint64_t before = work_counter();
  CapabilityOutcome full = run_capability("d_spacing_triclinic", inputs);
  const uint64_t steps = work_counter() - before;
  ASSERT_EQ(full.which, Case::Computed);
  set_work_limit(work_counter() + steps - 5);
  setenv("ZY_DEBUG", "1", 1);
  ::testing::internal::CaptureStderr();
  CapabilityOutcome cut = run_capability("d_spacing_triclinic", inputs);
  std::string printed = ::testing::internal::GetCapturedStderr();
  unsetenv("ZY_DEBUG");
  set_work_limit(kNoWorkLimit);
  clear_work_tripped();
  ASSERT_EQ(cut.which, Case::Computed);
  EXPECT_TRUE(std::isnan(cut.residual));
  EXPECT_EQ(printed, "check error: Unsupported(\"work limit\")\ncheck failed: residual NaN\n");
}

}  // namespace
}  // namespace ms
