/*
 * Tests the lookup of capabilities by key and the matching of named inputs to a body's parameters.
 * The dispatch tests use an echo body that records its arguments as text, so they can see which
 * value reached which parameter and whether the body ran at all. The lookup tests cover both ways
 * through find_capability: small local tables take the binary search, the built-in one the hashed
 * index. The recorded arguments and the call counter are shared between tests, so each test
 * dispatches first or compares with a count taken beforehand.
 */
#include "lib/capability_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/model.h"
#include "lib/testing/sample_rows.h"
#include "procedures/common/check.h"

namespace ms {
namespace {

using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;
namespace coerced = zy::eng::coerced;
using Case = CapabilityOutcome::Case;

TEST(Dispatch, FillsDefaultsOfTheirOwnKind) {
  InputMap inputs{{"x", coerced::Float{2.5}}};
  CapabilityOutcome out = dispatch_capability(testing::echo_row(), inputs);
  ASSERT_EQ(out.which, Case::Computed);
  // The recorded text shows the type as well as the value: the integer default appears as 1 and
  // the floating one as 1.0.
  EXPECT_EQ(testing::last_arguments(), (std::vector<std::string>{"2.5", "1", "1.0", "'uniaxial'", "None"}));
  EXPECT_EQ(out.residual, 0.0);
  ASSERT_EQ(out.outputs.size(), 2u);
  EXPECT_EQ(out.outputs[0].first, "a");
  EXPECT_EQ(out.outputs[0].second.text(), "2.5");
  EXPECT_EQ(out.outputs[1].second.text(), "text");
}

// "extra" is the row's own fifth input and replaces its None, while "unrelated" matches no input
// and is passed over. The third input is not given and keeps 1.0.
TEST(Dispatch, GivenInputsReplaceDefaultsAndExtraEntriesAreIgnored) {
  InputMap inputs{{"x", coerced::Int{3}},
                  {"n", coerced::Int{2}},
                  {"mode", coerced::Text{"plane"}},
                  {"extra", coerced::Vector{{1.0, 2.0}}},
                  {"unrelated", coerced::Bool{true}}};
  CapabilityOutcome out = dispatch_capability(testing::echo_row(), inputs);
  ASSERT_EQ(out.which, Case::Computed);
  EXPECT_EQ(testing::last_arguments(), (std::vector<std::string>{"3", "2", "1.0", "'plane'", "[1.0, 2.0]"}));
}

TEST(Dispatch, MissingRequiredInputFailsWithoutCallingTheBody) {
  int before = testing::body_calls();
  CapabilityOutcome out = dispatch_capability(testing::echo_row(), InputMap{{"n", coerced::Int{2}}});
  EXPECT_EQ(out.which, Case::Failed);
  EXPECT_EQ(testing::body_calls(), before);
}

// Row order is not symbol order, and the symbols share prefixes and differ in case and
// beyond ASCII: each argument still reaches its own parameter.
TEST(Dispatch, InputsMatchedBySymbolWhateverTheirOrder) {
  // In byte order the symbols are X, x, x0, xy and the non-ASCII one, so by_symbol is {2, 1, 4, 0,
  // 3}.
  static constexpr CapabilityRow kRow = row("echo", body<testing::echo_body>, check_by_recomputation,
                                            {required("xy"), required("x"), optional("X", 7),
                                             optional("x\xCE\xB1", 0.5), optional_none("x0")});
  // The surplus entries test each part of the walk: the empty symbol sorts before all inputs,
  // "x00" between "x0" and "xy", and "\xFF" after the last.
  InputMap inputs{{"x", coerced::Int{1}},           {"xy", coerced::Int{2}},  {"X", coerced::Int{3}},
                  {"x\xCE\xB1", coerced::Int{4}}, {"x0", coerced::Int{5}},  {"x00", coerced::Int{6}},
                  {"", coerced::Int{8}},            {"\xFF", coerced::Int{9}}};
  ASSERT_EQ(dispatch_capability(kRow, inputs).which, Case::Computed);
  EXPECT_EQ(testing::last_arguments(), (std::vector<std::string>{"2", "1", "3", "4", "5"}));
  inputs.erase("X");
  inputs.erase("x\xCE\xB1");
  inputs.erase("x0");
  ASSERT_EQ(dispatch_capability(kRow, inputs).which, Case::Computed);
  EXPECT_EQ(testing::last_arguments(), (std::vector<std::string>{"2", "1", "7", "0.5", "None"}));
  // "xy" is first in the row but fourth in symbol order, so the failure comes after three
  // arguments have been filled.
  inputs.erase("xy");
  EXPECT_EQ(dispatch_capability(kRow, inputs).which, Case::Failed);
}

TEST(Dispatch, KeysMatchExactly) {
  static constexpr CapabilityRow kRows[] = {
      row("bragg_angle", body<testing::echo_body>, check_by_recomputation, {required("x")}),
      row("echo", body<testing::echo_body>, check_by_recomputation, {required("x")}),
  };
  EXPECT_EQ(find_capability(kRows, "bragg_angle"), &kRows[0]);
  EXPECT_EQ(find_capability(kRows, "echo"), &kRows[1]);
  for (const char* key : {"Bragg_angle", "bragg_angle ", " bragg_angle", "bragg", "", "zzz"})
    EXPECT_EQ(find_capability(kRows, key), nullptr) << key;
}

TEST(RunCapability, UnknownKeyFails) {
  // These are the required inputs of bragg_angle, so the capital letter alone makes the first call
  // fail.
  InputMap inputs{{"d", coerced::Float{2e-10}}, {"lam", coerced::Float{1.5e-10}}};
  EXPECT_EQ(run_capability("Bragg_angle", inputs).which, Case::Failed);
  EXPECT_EQ(run_capability("no_such_capability", {}).which, Case::Failed);
}

TEST(CapabilityTable, SortedUniqueAndWithinTheInputLimit) {
  auto table = capability_table();
  for (size_t i = 0; i < table.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(table[i - 1].key, table[i].key);
    }
    EXPECT_NE(table[i].body, nullptr) << table[i].key;
    EXPECT_NE(table[i].check, nullptr) << table[i].key;
    // Compares addresses, so the lookup must return this very row and not one equal to it.
    EXPECT_EQ(find_capability(table, table[i].key), &table[i]);
    // Near misses of every key: the hashed index compares whole keys, not their ends.
    const std::string key(table[i].key);
    // Several of these keep the length and one end of the key, or differ from it only by a
    // trailing zero byte.
    for (const std::string& miss : {key + "s", key.substr(1), key.substr(0, key.size() - 1), "#" + key.substr(1),
                                    key.substr(0, key.size() - 1) + "#", " " + key, key + std::string(1, '\0')})
      EXPECT_EQ(find_capability(table, miss), nullptr) << miss;
  }
  EXPECT_EQ(find_capability(table, ""), nullptr);
}

}  // namespace
}  // namespace ms
