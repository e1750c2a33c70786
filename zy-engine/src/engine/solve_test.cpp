#include "engine/solve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/request.h"
#include "engine/testing/solve_fixture.h"

namespace zy::eng {
namespace {

using testing::fixture_model;

std::vector<GivenInput> given(std::initializer_list<std::pair<const char*, InputValue>> items) {
  std::vector<GivenInput> out;
  for (const auto& [name, value] : items) out.emplace_back(name, value);
  return out;
}

Answer run(std::string_view key, std::vector<GivenInput> inputs, std::optional<std::string> target = std::nullopt) {
  return solve(fixture_model(), key, inputs, target);
}

const std::string kDefect =
    "Internal error: this is a defect in the engine, not a property of your question. Please report it with the "
    "question.";

TEST(Solve, BraggAngleSampleGivesTheAnswerJson) {
  Answer a = run("bragg_angle", given({{"d", input_str("2.087e-10 m")}, {"lam", input_str("1.542e-10 m")}}));
  EXPECT_EQ(answer_json_text(a),
            R"j({"outcome":"SOLVED","message":"","value":43.3609121898,"unit":"","solved_for":"two_theta_deg",)j"
            R"j("si":[["d",2.087e-10],["lam",1.542e-10]],)j"
            R"j("values":[["theta_deg",21.6804560949,""],["two_theta_deg",43.3609121898,""]],)j"
            R"j("target":"two_theta_deg","phrase":"diffraction angle 2-theta in degrees",)j"
            R"j("assumptions":["d, lambda > 0","n lambda < 2 d"],"name":"Bragg angle of a reflection",)j"
            R"j("equation":"theta = asin(n lambda / (2 d))"})j");
  ASSERT_EQ(a.notes.size(), 2u);
  EXPECT_EQ(a.notes[0].name, "d");
  EXPECT_EQ(a.notes[0].unit, "m");
  EXPECT_EQ(a.notes[0].value, 2.087e-10);
  // The optional order was not given, so the capability function supplies it.
  EXPECT_FALSE(testing::last_capability_inputs().contains("n"));
}

TEST(Solve, TargetIsIgnoredOnTheProcedurePath) {
  Answer a = run("bragg_angle", given({{"d", input_str("2.087e-10 m")}, {"lam", input_str("1.542e-10 m")}}), "d");
  EXPECT_EQ(a.target, "two_theta_deg");
  EXPECT_EQ(a.solved_for, "two_theta_deg");
}

struct FailureCase {
  const char* label;
  const char* key;
  std::vector<GivenInput> inputs;
  std::string_view outcome;
  std::string message;
};

TEST(Solve, FailureTable) {
  // floor(-1e300 / ln 10) in full digits, as the reference interpreter writes int(math.floor(...)).
  const std::string huge_exponent =
      "-434294481903251811437894006973094490973661063588424472738519120007781536436056416705166276703860515"
      "3685938756959596866188303228116395137582606189861534649939886008526736926620443468737043102183700784"
      "82472338581523758835037290072713334571960143464094043188137284206430493687739598200825586153806626816";
  const std::vector<FailureCase> cases = {
      {"unknown key (case differs)", "Bragg_angle", {}, kInvalidInput, "unknown capability 'Bragg_angle'"},
      {"foreign input before the required check", "needs_two", given({{"a", input_int(1)}, {"zz", input_int(2)}}),
       kInvalidInput, "'zz' is not an input of needs_two. It takes: a (first), o (optional), b (second)."},
      {"non-number type without the capability function", "formula", given({{"s", input_str("hi")}}), kInvalidInput,
       "s: a text input is not supported by this build."},
      {"unitless fraction with zero denominator", "probe", given({{"x", input_str("1/0")}}), kInvalidInput,
       "x='1/0' is not a number."},
      {"unitless number with a letter", "probe", given({{"x", input_str("2 m")}}), kInvalidInput,
       "x='2 m' is not a number."},
      {"unitless JSON array", "probe", given({{"x", input_json(json::Value::array({json::Value::number(1)}))}}),
       kInvalidInput, "x=[1] is not a number."},
      {"unit without number", "probe", given({{"L", input_str("cm")}}), kInvalidInput,
       "cannot read L='cm': give a number and a unit of length (e.g. '3 m')."},
      {"number in words", "probe", given({{"L", input_str("three metres")}}), kInvalidInput,
       "cannot read L='three metres': give a number and a unit of length (e.g. '3 m')."},
      {"unknown unit", "probe", given({{"L", input_str("3 furlongs")}}), kInvalidInput,
       "cannot read L='3 furlongs': give a number and a unit of length (e.g. '3 m')."},
      {"JSON null for a quantity", "probe", given({{"L", input_json(json::Value::null())}}), kInvalidInput,
       "cannot read L=None: give a number and a unit of length (e.g. '3 m')."},
      {"unit of the wrong dimension", "probe", given({{"L", input_str("3 kg")}}), kInvalidInput,
       "L is a length: its unit must be like m, not 'kg'."},
      {"kind name with underscores", "probe", given({{"K", input_str("3 m")}}), kInvalidInput,
       "K is a fracture toughness: its unit must be like Pa*m^0.5, not 'm'."},
      {"coercion message", "probe", given({{"structure", input_str("hcp")}}), kInvalidInput,
       "structure: one of SC, BCC, FCC; got 'hcp'."},
      {"coercion bound", "bragg_angle", given({{"n", input_int(0)}}), kInvalidInput, "n: must be at least 1, got 0."},
      {"coercion without a message", "probe", given({{"t", input_int(5)}}), kInvalidInput,
       "t: expected a vector, got 5."},
      {"unknown declared type", "probe", given({{"mystery", input_int(5)}}), kInvalidInput,
       "mystery: unknown input type 'tensor'."},
      {"required inputs missing", "needs_two", {}, kNeedsInput,
       "needs_two needs a, b (first; second). Example: solve('needs_two', a=1, b=2)."},
      {"one required input missing", "bragg_angle", given({{"d", input_str("2.087e-10 m")}}), kNeedsInput,
       "bragg_angle needs lam (X-ray wavelength). Example: solve('bragg_angle', d='2.087e-10 m', "
       "lam='1.542e-10 m')."},
      {"whole number", "probe", given({{"L", input_int(1)}, {"w", input_float(2.5)}}), kInvalidInput,
       "Probe: w must be a whole number."},
      {"whole number NaN", "probe", given({{"L", input_int(1)}, {"w", input_float(std::nan(""))}}), kInvalidInput,
       "Probe: w must be a whole number."},
      {"condition", "formula", given({{"x", input_str("-1 m")}}), kInvalidInput,
       "Doubling: the condition x > 0 does not hold for these inputs."},
      {"condition !=", "formula", given({{"x", input_str("300 cm")}}), kInvalidInput,
       "Doubling: the condition x != 3 m does not hold for these inputs."},
      {"calculation refuses", "bragg_angle", given({{"d", input_str("1e-10 m")}, {"lam", input_str("3e-10 m")}}),
       kInvalidInput, "Bragg angle of a reflection: n lambda must be smaller than 2d (no reflection otherwise)."},
      {"calculation fails", "probe", given({{"L", input_int(1)}, {"label", input_str("fail")}}), kInternalError,
       kDefect},
      {"output without a real value", "roots", given({{"x", input_int(-4)}}), kInvalidInput,
       "Square root: y has no real value for these inputs."},
      {"output underflows", "tiny", given({{"x", input_int(1000)}}), kInvalidInput,
       "Decay: with these inputs, y comes out at about 1e-435, smaller than the smallest number this program "
       "can represent (about 1e-308): it is effectively zero.."},  // the refusal adds its own full stop
      {"output underflows far below any whole 64-bit number", "tiny", given({{"x", input_float(1e300)}}),
       kInvalidInput,
       "Decay: with these inputs, y comes out at about 1e" + huge_exponent +
           ", smaller than the smallest number this program can represent (about 1e-308): it is effectively zero.."},
      {"output expression missing", "no_expr", given({{"x", input_int(1)}}), kInternalError, kDefect},
      {"check fails", "bad_check", given({{"x", input_int(1)}}), kInternalError,
       "I computed a value but it did not pass the checks, so I am not showing it."},
      {"check fails in the capability", "probe", given({{"L", input_int(1)}, {"label", input_str("residual")}}),
       kInternalError, "I computed a value but it did not pass the checks, so I am not showing it."},
      {"relation path", "ohm", {}, kInvalidInput,
       "Ohm's law: with these inputs, no real value of voltage (V) satisfies the formula (it would need, for "
       "example, the square root or logarithm of a negative number, or a division by zero). These inputs cannot "
       "all hold at once: check each value and its unit."},
  };
  for (const FailureCase& c : cases) {
    Answer a = run(c.key, c.inputs);
    EXPECT_EQ(a.outcome, c.outcome) << c.label;
    EXPECT_EQ(a.message, c.message) << c.label;
    EXPECT_FALSE(a.value.has_value()) << c.label;
    EXPECT_TRUE(a.values.empty()) << c.label;
  }
}

TEST(Solve, RefusalsKeepTheInputsReadSoFar) {
  Answer a = run("bragg_angle", given({{"d", input_str("1e-10 m")}, {"lam", input_str("3e-10 m")}}));
  EXPECT_EQ(a.solved_for, "two_theta_deg");
  EXPECT_EQ(a.si, (SiPairs{{"d", 1e-10}, {"lam", 3e-10}}));
  EXPECT_EQ(answer_json_text(a),
            R"j({"outcome":"INVALID_INPUT","message":"Bragg angle of a reflection: n lambda must be smaller than 2d )j"
            R"j((no reflection otherwise).","value":null,"unit":null,"solved_for":"two_theta_deg",)j"
            R"j("si":[["d",1e-10],["lam",3e-10]]})j");
}

TEST(Solve, FailedCheckStillDescribesTheProcedure) {
  Answer a = run("bad_check", given({{"x", input_int(1)}}));
  EXPECT_EQ(a.unit, "");
  EXPECT_EQ(a.target, "y");
  EXPECT_EQ(a.name, "Tripled");
  EXPECT_EQ(a.equation, "y = 2 x");
  EXPECT_EQ(a.phrase, "y");
  EXPECT_EQ(a.si, (SiPairs{{"x", 1.0}}));
}

TEST(Solve, NoCapabilityFunctionIsADefect) {
  Answer a = solve(testing::fixture_model_without_capability(), "needs_two",
                   given({{"a", input_int(1)}, {"b", input_int(2)}}), std::nullopt);
  EXPECT_EQ(a.outcome, kInternalError);
  EXPECT_EQ(a.message, kDefect);
}

TEST(Solve, CapabilityRefusalIsPrefixedWithTheName) {
  Answer a = run("probe", given({{"L", input_int(1)}, {"label", input_str("reject")}}));
  EXPECT_EQ(a.outcome, kInvalidInput);
  EXPECT_EQ(a.message, "Probe: label refused.");
}

TEST(Solve, NumbersAreConvertedToSi) {
  struct Case {
    const char* name;
    InputValue value;
    double si;
  };
  const std::vector<Case> cases = {
      {"L", input_str("3 cm"), 0.03},
      {"L", input_int(3), 3.0},
      {"L", input_str("  2.5e3mm"), 2.5},
      {"T", input_str("25 degC"), 298.15},
      {"dT", input_str("25 degC"), 25.0},
      {"r", input_str("0.5"), 0.5},
      {"x", input_str("1 / 4"), 0.25},
      {"x", input_str(" -2.5E-1 "), -0.25},
      {"x", input_json(json::Value::boolean(true)), 1.0},
      {"x", input_float(1.5), 1.5},
      // Out-of-range decimals read as float() reads them.
      {"x", input_str("1e999"), INFINITY},
      {"x", input_str("-1e-400"), -0.0},
      {"L", input_str("1e-400 m"), 0.0},
  };
  for (const Case& c : cases) {
    std::vector<GivenInput> inputs = given({{"L", input_int(1)}});
    inputs.emplace_back(c.name, c.value);
    Answer a = run("probe", inputs);
    ASSERT_EQ(a.outcome, kSolved) << c.name << " " << a.message;
    double found = std::nan("");
    for (const auto& [name, v] : a.si)
      if (name == c.name) found = v;
    EXPECT_EQ(found, c.si) << c.name << " " << input_value_text(c.value);
  }
}

TEST(Solve, RepeatedInputKeepsItsFirstPlace) {
  Answer a = run("probe", given({{"L", input_str("1 m")}, {"x", input_int(1)}, {"L", input_str("2 m")}}));
  ASSERT_EQ(a.outcome, kSolved);
  EXPECT_EQ(a.si, (SiPairs{{"L", 2.0}, {"x", 1.0}}));
  EXPECT_EQ(a.value, 2.0);
  EXPECT_EQ(a.unit, "m");
}

TEST(Solve, CoercedInputsReachTheCapabilityFunction) {
  Answer a = run("probe", given({{"L", input_str("5 mm")},
                                 {"structure", input_str(" bcc ")},
                                 {"label", input_str("hello")},
                                 {"t", input_str("[1; 2, 3]")},
                                 {"count", input_str("1,0")}}));
  ASSERT_EQ(a.outcome, kSolved) << a.message;
  const InputMap& m = testing::last_capability_inputs();
  EXPECT_EQ(std::get<coerced::Float>(m.at("L")).value, 0.005);
  EXPECT_EQ(std::get<coerced::Text>(m.at("structure")).value, "BCC");
  EXPECT_EQ(std::get<coerced::Vector>(m.at("t")).values, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(std::get<coerced::Int>(m.at("count")).value, 10);
  EXPECT_EQ(m.size(), 5u);
  // Numeric notes first, then one note per text input.
  ASSERT_EQ(a.notes.size(), 3u);
  EXPECT_EQ(a.notes[0].name, "L");
  EXPECT_EQ(a.notes[0].unit, "m");
  EXPECT_TRUE(std::isnan(a.notes[1].value));
  EXPECT_TRUE(a.notes[1].unit.empty());
  EXPECT_EQ(a.notes[1].name + "=" + a.notes[1].text, "label=hello");
  EXPECT_EQ(a.notes[2].name + "=" + a.notes[2].text, "structure=BCC");
  // Output units come from the procedure's outputs; a "text" kind has none.
  ASSERT_EQ(a.values.size(), 2u);
  EXPECT_EQ(a.values[0].unit, "m");
  EXPECT_EQ(a.values[1].unit, "");
}

TEST(Solve, ExpressionsComputeOutputsAndResidual) {
  Answer a = run("formula", given({{"x", input_str("2 m")}, {"c", input_str("B")}}));
  ASSERT_EQ(a.outcome, kSolved) << a.message;
  EXPECT_EQ(answer_json_text(a),
            R"j({"outcome":"SOLVED","message":"","value":4.0,"unit":"m","solved_for":"y","si":[["x",2.0]],)j"
            R"j("values":[["y",4.0,"m"]],"target":"y","phrase":"twice x","assumptions":["x > 0"],)j"
            R"j("name":"Doubling","equation":"y = 2 x"})j");
  Answer b = run("roots", given({{"x", input_int(-0)}}));
  ASSERT_EQ(b.outcome, kSolved);
  EXPECT_EQ(json::write_compact(b.values[0].value), "0.0");
}

TEST(Solve, KeyNamingProcedureAndRelationIsAProcedure) {
  Answer a = run("probe", given({{"L", input_int(1)}}));
  EXPECT_EQ(a.outcome, kSolved);
  // The first spec with the key wins over a later duplicate.
  Answer b = run("bragg_angle", {});
  EXPECT_EQ(b.outcome, kNeedsInput);
}

TEST(ReadQuantity, SplitsNumberAndUnit) {
  auto q = [](const char* text) { return read_quantity(input_str(text), "m"); };
  EXPECT_EQ(q("3 cm")->number, 3.0);
  EXPECT_EQ(q("3 cm")->unit, "cm");
  EXPECT_EQ(q("  -.5")->unit, "m");
  EXPECT_EQ(q("  -.5")->number, -0.5);
  EXPECT_EQ(q("2e3 m")->number, 2000.0);
  EXPECT_EQ(q("2e m")->number, 2.0);  // the "e" begins the unit
  EXPECT_EQ(q("2e m")->unit, "e m");
  EXPECT_EQ(q("1.e-3K")->number, 0.001);
  EXPECT_EQ(q("1.e-3K")->unit, "K");
  EXPECT_FALSE(q("   ").has_value());
  EXPECT_FALSE(q(". m").has_value());
  EXPECT_FALSE(q("m").has_value());
  EXPECT_FALSE(read_quantity(input_json(json::Value::boolean(true)), "m").has_value());
  EXPECT_EQ(read_quantity(input_int(7), "K")->unit, "K");
}

}  // namespace
}  // namespace zy::eng
