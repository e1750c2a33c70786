#include "relation/path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/solve.h"

namespace zy::eng {
namespace {

const Model& relation_model() {
  static const Model model = [] {
    std::ifstream in(std::string(QUORLEN_SOURCE_DIR) + "/zy-engine/src/relation/testdata/relations.json");
    std::stringstream text;
    text << in.rdbuf();
    auto data = load_model_data(text.str());
    if (!data.ok()) throw std::runtime_error(data.message());
    return Model{std::move(*data), {}};
  }();
  return model;
}

Answer ask(std::string_view key, std::vector<GivenInput> inputs, std::optional<std::string> target = std::nullopt) {
  return solve(relation_model(), key, inputs, target);
}

GivenInput text_input(std::string name, std::string text) { return {std::move(name), input_str(std::move(text))}; }

struct MessageCase {
  const char* what;
  std::string key;
  std::vector<GivenInput> inputs;
  std::optional<std::string> target;
  std::string outcome;
  std::string message;
};

TEST(RelationPath, RefusalsAndFailureMessages) {
  const std::string closing = "These inputs cannot all hold at once: check each value and its unit.";
  std::vector<MessageCase> cases = {
      {"two unknowns, neither the lhs: no target, the example leaves out the lhs", "newton2", {text_input("F", "10 N")},
       std::nullopt, "NEEDS_INPUT",
       "newton2 needs m (mass, kg), a (acceleration, m/s^2). Example: solve('newton2', m='... kg', a='... m/s^2')."},
      {"two unknowns, one the lhs: the lhs is the target", "newton2", {text_input("a", "2")}, std::nullopt,
       "NEEDS_INPUT", "newton2 needs m (mass, kg). Example: solve('newton2', m='... kg', a='... m/s^2')."},
      {"with a target the example leaves the target out", "newton2", {}, "m", "NEEDS_INPUT",
       "newton2 needs F (force, N), a (acceleration, m/s^2). Example: solve('newton2', F='... N', a='... m/s^2')."},
      {"foreign input", "newton2", {text_input("v", "1")}, std::nullopt, "INVALID_INPUT",
       "'v' is not an input of newton2. It takes: F (force, N), m (mass, kg), a (acceleration, m/s^2)."},
      {"roles show in the symbol list", "displacement", {text_input("speed/final", "1")}, std::nullopt,
       "INVALID_INPUT",
       "'speed/final' is not an input of displacement. It takes: s (length, m), u (speed/initial, m/s), "
       "a (acceleration, m/s^2), t (time, s)."},
      {"foreign target", "newton2", {}, "power", "INVALID_INPUT",
       "target 'power' is not a quantity of newton2. It has: F (force, N), m (mass, kg), a (acceleration, m/s^2)."},
      {"target given as an input names the symbol", "newton2", {text_input("mass", "2 kg")}, "m", "INVALID_INPUT",
       "m is given as an input and asked for as the target."},
      {"the target named in other words still names the symbol", "newton2", {text_input("m", "2 kg")}, "mass",
       "INVALID_INPUT", "m is given as an input and asked for as the target."},
      {"kinds read as words in the symbol list", "warming", {text_input("rise", "1")}, std::nullopt,
       "INVALID_INPUT",
       "'rise' is not an input of warming. It takes: dT (temperature difference, K), T1 (temperature/final, K), "
       "T0 (temperature/initial, K)."},
      {"and in the unit complaint", "warming", {text_input("dT", "3 m")}, std::nullopt, "INVALID_INPUT",
       "dT is a temperature difference: its unit must be like K, not 'm'."},
      {"unreadable quantity", "newton2", {text_input("m", "heavy")}, std::nullopt, "INVALID_INPUT",
       "cannot read m='heavy': give a number and a unit of mass (e.g. '3 kg')."},
      {"unknown unit", "newton2", {text_input("m", "3 stone")}, std::nullopt, "INVALID_INPUT",
       "cannot read m='3 stone': give a number and a unit of mass (e.g. '3 kg')."},
      {"unit of another kind", "newton2", {text_input("acceleration", "3 m/s")}, std::nullopt, "INVALID_INPUT",
       "acceleration is a acceleration: its unit must be like m/s^2, not 'm/s'."},
      {"every quantity given", "newton2",
       {text_input("F", "6 N"), text_input("m", "2 kg"), text_input("a", "3 m/s^2")}, std::nullopt,
       "INVALID_INPUT", "every quantity of newton2 is given; leave out the one to compute (or pass target=)."},
      {"a default fills the last gap", "warming", {text_input("dT", "5"), text_input("T1", "300")}, std::nullopt,
       "INVALID_INPUT", "every quantity of warming is given; leave out the one to compute (or pass target=)."},
      {"the default is applied before the needs message", "warming", {}, std::nullopt, "NEEDS_INPUT",
       "warming needs T1 (temperature, K). Example: solve('warming', T1='... K', T0='... K')."},
      {"an unreadable default leaves the symbol missing", "growth", {text_input("k", "1")}, "N", "NEEDS_INPUT",
       "growth needs t (time, s). Example: solve('growth', N0='... 1', k='... 1/s', t='... s')."},
      {"a given value of the wrong sign", "newton2", {text_input("F", "1 N"), text_input("m", "-1 kg")},
       std::nullopt, "INVALID_INPUT",
       "Newton's second law: mass (m) must be greater than zero, but it was given as -1 kg. Check this input."},
      {"two roots", "displacement",
       {text_input("s", "16 m"), text_input("u", "10 m/s"), text_input("a", "-2 m/s^2")}, std::nullopt, "AMBIGUOUS",
       "Uniform acceleration: these inputs allow 2 values of elapsed time (t): 2 s, 8 s. The formula alone cannot "
       "choose between them; use a capability or a condition that tells them apart."},
      {"both roots negative", "displacement",
       {text_input("s", "-5 m"), text_input("u", "10 m/s"), text_input("a", "2 m/s^2")}, std::nullopt,
       "INVALID_INPUT",
       "Uniform acceleration: with these inputs, elapsed time (t) would come out as -0.5279 s, which is impossible: "
       "it must be zero or more. " + closing},
      {"no real root", "displacement", {text_input("s", "10 m"), text_input("u", "1 m/s"), text_input("a", "-2")},
       std::nullopt, "INVALID_INPUT",
       "Uniform acceleration: with these inputs, no real value of elapsed time (t) satisfies the formula (it would "
       "need, for example, the square root or logarithm of a negative number, or a division by zero). " + closing},
      // Past doubles' range is the inputs' doing, refused as the procedures refuse it.
      {"too large", "growth", {text_input("k", "1000"), text_input("t", "1 s")}, std::nullopt, "INVALID_INPUT",
       "Growth: with these inputs, count (N) comes out at about 1e434, larger than the largest number this program "
       "can represent (about 1e308)."},
      {"too small", "growth", {text_input("k", "-1000"), text_input("t", "1 s")}, std::nullopt, "INVALID_INPUT",
       "Growth: with these inputs, count (N) comes out at about 1e-435, smaller than the smallest number this "
       "program can represent (about 1e-308): it is effectively zero."},
      {"too large and negative", "growth",
       {text_input("k", "1000"), text_input("t", "1 s"), text_input("N0", "-2")}, std::nullopt, "INVALID_INPUT",
       "Growth: with these inputs, count (N) would come out at about -1e434, which is impossible: it must be "
       "greater than zero. " + closing},
      {"a key of a procedure and a relation is a procedure", "twice", {{"x", input_int(1)}}, std::nullopt,
       "INTERNAL_ERROR",
       "Internal error: this is a defect in the engine, not a property of your question. Please report it with "
       "the question."},
      {"a key of neither", "Newton2", {}, std::nullopt, "INVALID_INPUT", "unknown capability 'Newton2'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Answer a = ask(c.key, c.inputs, c.target);
    EXPECT_EQ(a.outcome, c.outcome);
    EXPECT_EQ(a.message, c.message);
  }
}

TEST(RelationPath, SolvedAnswerCarriesTheRelation) {
  Answer a = ask("newton2", {text_input("m", "2000 g"), {"a", input_int(3)}});
  EXPECT_EQ(a.outcome, "SOLVED");
  EXPECT_EQ(a.message, "");
  ASSERT_TRUE(a.value);
  EXPECT_EQ(*a.value, 6.0);
  EXPECT_EQ(a.unit, "N");
  EXPECT_EQ(a.solved_for, "F");
  EXPECT_EQ(a.target, "F");
  EXPECT_EQ(a.si, (SiPairs{{"m", 2.0}, {"a", 3.0}}));
  EXPECT_TRUE(a.values.empty());
  EXPECT_EQ(a.phrase, "force");
  EXPECT_EQ(a.assumptions, (std::vector<std::string>{"point mass", "the situation is: constant mass, inertial frame"}));
  EXPECT_EQ(a.name, "Newton's second law");
  EXPECT_EQ(a.equation, "F = m a");
  ASSERT_EQ(a.notes.size(), 2u);
  EXPECT_EQ(a.notes[0].name, "m");
  EXPECT_EQ(a.notes[0].unit, "kg");
  EXPECT_EQ(a.notes[0].value, 2.0);
  EXPECT_EQ(a.notes[0].text, "2000 g");
  EXPECT_EQ(a.notes[1].text, "3 m/s^2");
}

TEST(RelationPath, RepeatedInputKeepsItsPlace) {
  Answer a = ask("newton2", {text_input("m", "1 kg"), text_input("a", "3"), text_input("mass", "4 kg")});
  EXPECT_EQ(a.outcome, "SOLVED");
  EXPECT_EQ(a.value, 12.0);
  EXPECT_EQ(a.si, (SiPairs{{"m", 4.0}, {"a", 3.0}}));
  EXPECT_EQ(a.notes[0].text, "4 kg");
}

TEST(RelationPath, TemperaturesAndDefaults) {
  // A difference takes no offset; a default does, whatever its kind.
  Answer a = ask("warming", {text_input("dT", "25 degC")}, "T1");
  EXPECT_EQ(a.outcome, "SOLVED");
  EXPECT_EQ(a.value, 25.0 + 298.15);
  EXPECT_EQ(a.si, (SiPairs{{"dT", 25.0}, {"T0", 298.15}}));
  EXPECT_EQ(a.assumptions, std::vector<std::string>{"starts at room temperature"});
  ASSERT_EQ(a.notes.size(), 2u);
  EXPECT_EQ(a.notes[1].text, "default: starts at room temperature");
  EXPECT_EQ(a.notes[1].unit, "K");
  EXPECT_EQ(a.phrase, "temperature");

  // With the defaulted symbol named as the target it is computed instead.
  Answer t0 = ask("warming", {text_input("dT", "5"), text_input("T1", "300")}, "start temperature");
  EXPECT_EQ(t0.outcome, "SOLVED");
  EXPECT_EQ(t0.value, 295.0);
  EXPECT_TRUE(t0.assumptions.empty());

  // A default without an assumption text is noted by name.
  Answer n = ask("growth", {text_input("k", "0"), text_input("t", "1 s")});
  EXPECT_EQ(n.outcome, "SOLVED");
  EXPECT_EQ(n.value, 1.0);
  EXPECT_EQ(n.assumptions, std::vector<std::string>{"default N0"});
  EXPECT_EQ(n.unit, "1");
  ASSERT_EQ(n.notes.size(), 3u);
  EXPECT_EQ(n.notes[2].name, "N0");
  EXPECT_EQ(n.notes[2].text, "");
}

TEST(RelationPath, ADefaultTakesItsOffsetEvenForADifference) {
  Model model{relation_model().data, {}};
  for (RelationSpec& r : model.data.relations) {
    if (r.key == "warming") r.symbols[0].default_value = SymbolDefault{25, "degC", std::string(), {}};
  }
  std::vector<GivenInput> inputs = {text_input("T1", "400 K")};
  Answer a = solve(model, "warming", inputs, std::string("T0"));
  EXPECT_EQ(a.outcome, "SOLVED");
  EXPECT_EQ(a.si, (SiPairs{{"T1", 400.0}, {"dT", 298.15}}));
  // An assumption that is present but empty is kept as it is.
  EXPECT_EQ(a.assumptions, std::vector<std::string>{""});
  ASSERT_EQ(a.notes.size(), 2u);
  EXPECT_EQ(a.notes[1].text, "default: ");
}

TEST(RelationPath, OneRootOfSeveralBySign) {
  Answer a = ask("displacement", {text_input("s", "24 m"), text_input("u", "10 m/s"), text_input("a", "2 m/s^2")});
  EXPECT_EQ(a.outcome, "SOLVED");
  EXPECT_EQ(a.value, 2.0);
  EXPECT_EQ(a.solved_for, "t");
  EXPECT_EQ(a.phrase, "elapsed time");
  // Without acceleration the first form divides zero by zero; its other branch still
  // gives the time, and the second form gives nothing.
  Answer coast = ask("displacement", {text_input("s", "20 m"), text_input("initial speed", "10"), text_input("a", "0")});
  EXPECT_EQ(coast.outcome, "SOLVED");
  EXPECT_EQ(coast.value, 2.0);
}

TEST(RelationPath, FailuresCarryTargetAndSi) {
  Answer a = ask("displacement", {text_input("s", "16 m"), text_input("u", "10 m/s"), text_input("a", "-2 m/s^2")});
  EXPECT_EQ(a.outcome, "AMBIGUOUS");
  EXPECT_EQ(a.solved_for, "t");
  EXPECT_EQ(a.si, (SiPairs{{"s", 16.0}, {"u", 10.0}, {"a", -2.0}}));
  EXPECT_FALSE(a.target);
  EXPECT_FALSE(a.unit);
  EXPECT_TRUE(a.name.empty());
  EXPECT_TRUE(a.notes.empty());
  // Refusals before solving carry nothing but outcome and message.
  Answer early = ask("newton2", {text_input("F", "10 N")});
  EXPECT_FALSE(early.solved_for);
  EXPECT_TRUE(early.si.empty());
}

TEST(RelationPath, InconsistentDimensionsAreADefect) {
  Answer a = ask("loose", {text_input("x", "2 s")});
  EXPECT_EQ(a.outcome, "INTERNAL_ERROR");
  EXPECT_EQ(a.message, "");
  EXPECT_FALSE(a.value);
  EXPECT_EQ(a.unit, "m");
  EXPECT_EQ(a.solved_for, "y");
  EXPECT_EQ(a.target, "y");
  EXPECT_EQ(a.phrase, "length");
  EXPECT_EQ(a.name, "Loose units");
  EXPECT_EQ(a.equation, "y = x");
  EXPECT_EQ(a.si, (SiPairs{{"x", 2.0}}));
  ASSERT_EQ(a.notes.size(), 1u);
  EXPECT_EQ(a.notes[0].unit, "s");
}

TEST(RelationPath, Cancellation) {
  Answer three = ask("warming", {text_input("T1", "300.000000001 K"), text_input("T0", "300 K")});
  EXPECT_EQ(three.outcome, "OUT_OF_SCOPE");
  EXPECT_EQ(three.message,
            "Temperature rise: with these inputs only about 3 significant digits of temperature rise (dT) are "
            "certain (nearly equal quantities cancel in the formula): temperature rise \u2248 1e-09 K. Give the "
            "inputs with more significant digits, or check that they are not almost equal by mistake.");
  EXPECT_EQ(three.si, (SiPairs{{"T1", 300.000000001}, {"T0", 300.0}}));
  EXPECT_FALSE(three.value);
  EXPECT_EQ(three.solved_for, "dT");
  Answer none = ask("warming", {text_input("T1", "300.00000000001 K"), text_input("T0", "300 K")});
  EXPECT_EQ(none.outcome, "OUT_OF_SCOPE");
  EXPECT_EQ(none.message,
            "Temperature rise: with these inputs temperature rise (dT) cannot be computed reliably: nearly equal "
            "quantities cancel in the formula. Give the inputs with more significant digits, or check that they are "
            "not almost equal by mistake.");
  // A value of exactly zero is never cancellation.
  Answer zero = ask("warming", {text_input("T1", "300 K"), text_input("T0", "300 K")});
  EXPECT_EQ(zero.outcome, "SOLVED");
  EXPECT_EQ(zero.value, 0.0);
}

TEST(RelationPath, CancellationDigits) {
  const std::string advice =
      " Give the inputs with more significant digits, or check that they are not almost equal by mistake.";
  auto some_digits = [&](std::string digits, std::string shown) {
    return "R: with these inputs only about " + digits +
           " significant digits of launch speed (u0) are certain (nearly equal quantities cancel in the formula): "
           "launch speed \u2248 " + shown + "." + advice;
  };
  const std::string unreliable =
      "R: with these inputs launch speed (u0) cannot be computed reliably: nearly equal quantities cancel in the "
      "formula." + advice;
  EXPECT_EQ(cancellation_message("R", "launch speed", "u0", "m/s", 12.3456, 2e-4), some_digits("3", "12.3 m/s"));
  EXPECT_EQ(cancellation_message("R", "launch speed", "u0", "m/s", 12.3456, 1e-3), some_digits("3", "12.3 m/s"));
  EXPECT_EQ(cancellation_message("R", "launch speed", "u0", "m/s", 12.3456, 2e-5), some_digits("4", "12.35 m/s"));
  EXPECT_EQ(cancellation_message("R", "launch speed", "u0", "1", 12.3456, 0.005), some_digits("2", "12"));
  EXPECT_EQ(cancellation_message("R", "launch speed", "u0", "", 12.3456, 0.005), some_digits("2", "12"));
  EXPECT_EQ(cancellation_message("R", "launch speed", "u0", "m/s", 12.3456, 0.05), unreliable);
  EXPECT_EQ(cancellation_message("R", "launch speed", "u0", "m/s", 12.3456, 3.0), unreliable);
  EXPECT_EQ(cancellation_message("R", "launch speed", "u0", "m/s", 12.3456, INFINITY), unreliable);
  EXPECT_FALSE(cancellation_message("R", "launch speed", "u0", "m/s", 12.3456, 1e-5));
  EXPECT_FALSE(cancellation_message("R", "launch speed", "u0", "m/s", 12.3456, NAN));
  EXPECT_FALSE(cancellation_message("R", "launch speed", "u0", "m/s", 0.0, 0.0));
}

// A value shows the digits its uncertainty leaves certain when that is fewer than the 12
// a procedure shows; below the note's threshold of 1e-5 nothing else is said.
TEST(RelationPath, ValueToCertainDigits) {
  EXPECT_EQ(value_to_certain_digits(4000.1119717448, 2.5e-9), 4000.112);
  EXPECT_EQ(value_to_certain_digits(4000.1119717448, 1e-9), 4000.11197);
  EXPECT_EQ(value_to_certain_digits(199.994401615, 3e-8), 199.9944);
  EXPECT_EQ(value_to_certain_digits(-0.123456789012345, 4e-6), -0.12346);
  // Twelve digits or more hold: the value is left as it is.
  EXPECT_EQ(value_to_certain_digits(0.1 + 0.2, 1e-12), 0.1 + 0.2);
  EXPECT_EQ(value_to_certain_digits(0.1 + 0.2, 2e-16), 0.1 + 0.2);
  EXPECT_EQ(value_to_certain_digits(0.0, 1e-3), 0.0);
  EXPECT_EQ(value_to_certain_digits(2.5, std::nan("")), 2.5);
  EXPECT_EQ(value_to_certain_digits(2.5, INFINITY), 2.5);
}

TEST(RelationNotes, UnitsFromTheSymbolsKinds) {
  const RelationSpec& newton = relation_model().data.relations[0];
  auto notes = relation_notes({"a", "zz"}, newton, relation_model().data, {{"a", 2.5}}, {{"a", "2.5 m/s^2"}});
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].unit, "m/s^2");
  EXPECT_EQ(notes[0].value, 2.5);
  EXPECT_EQ(notes[0].text, "2.5 m/s^2");
  EXPECT_EQ(notes[1].unit, "");
  EXPECT_EQ(notes[1].text, "");
}

}  // namespace
}  // namespace zy::eng
