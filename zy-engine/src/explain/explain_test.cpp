#include "explain/explain.h"

#include <gtest/gtest.h>

namespace zy::eng {
namespace {

json::Value parse(std::string_view text) { return *json::parse(text).value; }

TEST(FillExplanation, AllOrNothing) {
  const json::Value context = parse(R"j({
    "inputs": {"n": {"value": 3, "unit": null}, "x": {"value": 1.5, "unit": "m"}, "one": {"value": 2, "unit": "1"},
               "odd": {"value": "a", "unit": 5}, "bare": 7, "nov": {"unit": "m"}},
    "outputs": {"E": {"value": 2.5e-19, "unit": "J"}, "x": {"value": 9, "unit": "cm"}, "z": {"value": null}}})j");
  struct Case {
    const char* templ;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"E = {out:E}", "E = 2.5e-19 J"},
      {"{val:n} steps", "3 steps"},
      {"{val:x} and {in:x}", "9 cm and 1.5 m"},  // val prefers the output
      {"{unit:E}/{unit:x}", "J/cm"},
      {"{unit:n}", std::nullopt},
      {"{unit:one}", std::nullopt},
      {"{in:one}", "2"},
      {"{in:odd}", "a 5"},
      {"{out:missing} and more", std::nullopt},
      {"{in:E}", std::nullopt},
      {"{in:bare}", std::nullopt},
      {"{in:nov}", std::nullopt},
      {"{out:z}", std::nullopt},
      {"a {b} c {in:x", "a {b} c {in:x"},
      {"{IN:x}", "{IN:x}"},
      {"{in: x}", "{in: x}"},
      {"{in:1x} {in:x}", "{in:1x} 1.5 m"},
      {"}{ {in:x}}", "}{ 1.5 m}"},
      {"no placeholders", "no placeholders"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_explanation(c.templ, context), c.expected) << c.templ;
}

TEST(FillExplanation, MissingGroupsCountAsEmpty) {
  EXPECT_EQ(fill_explanation("{val:a}", parse(R"j({"inputs": [1], "outputs": {"a": {"value": true}}})j")), "yes");
  EXPECT_EQ(fill_explanation("{in:a}", parse(R"j({"outputs": {"a": {"value": 1}}})j")), std::nullopt);
  EXPECT_EQ(fill_explanation("plain {", json::Value()), "plain {");
}

TEST(ValueText, Forms) {
  struct Case {
    const char* json;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"3", "3"},
      {"-0", "0"},
      {"0.30000000000000004", "0.3"},
      {"1234567.0", "1.23457e+06"},
      {"-0.0", "-0"},
      {"12345678901234567890", "12345678901234567890"},
      {"true", "yes"},
      {"false", "no"},
      {"null", std::nullopt},
      {R"j("text")j", "text"},
      {"[1, 2.5]", "[1, 2.5]"},
      {"[1, null]", std::nullopt},
      {R"j({"re": 1, "im": -2})j", "1 - 2i"},
      {R"j({"im": 0.5, "re": 1})j", "1 + 0.5i"},
      {R"j({"re": 1, "im": -0.0})j", "1 - 0i"},
      {R"j({"re": 1, "im": "x"})j", std::nullopt},
      {R"j({"a": 1, "b": null})j", std::nullopt},
      {R"j({"a": 1, "b": [true]})j", "{a: 1, b: [yes]}"},
      {R"j({"re": 1})j", "{re: 1}"},
  };
  for (const Case& c : cases) EXPECT_EQ(value_text(parse(c.json)), c.expected) << c.json;
}

TEST(ValueText, JsonNumberValue) {
  EXPECT_EQ(json_number_value(parse("2.5")), 2.5);
  EXPECT_EQ(json_number_value(parse(R"j("2.5")j")), std::nullopt);
}

}  // namespace
}  // namespace zy::eng
