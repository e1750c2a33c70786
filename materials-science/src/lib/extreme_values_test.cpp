// Every capability given values at the ends of what its inputs take, one input at a time
// from the worked example: each element of a list in turn at the smallest subnormal, near
// the ends of a float's range and negated; a whole-number input (and an element of an
// index list) as large as a 64-bit integer; and every input scaled over twenty-five decades,
// 1e-12 to 1e12 times the example's value. Where a structure or a basis is chosen, every
// choice is swept. The answer is a result whose every shown value is a finite number, or a
// refusal in a sentence; never the engine's defect, never SOLVED without a value, and never
// SOLVED with 0 (or a number below the smallest normal float) for an output the example
// gives as a value, which only a float's range left behind can make.
// QUORLEN_EXTREME_VALUES_VERBOSE=1 prints every case that is not SOLVED.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ask/reader.h"
#include "engine/answer.h"
#include "engine/solve.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/catalog_examples.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace ms {
namespace {

using zy::eng::GivenInput;

// Elements of a list, and values of a single number, near the ends of a float's range.
const char* const kFloatExtremes[] = {"5e-324", "1e-320", "1e-300", "1e300", "1.7e308",
                                      "-5e-324", "-1e-300", "-1e300", "-1.7e308"};
// Whole numbers up to the 64-bit range an integer input takes: past the 2^22 where a float
// phase of a half-index first loses its last bit of angle, past 2^53, and at the ends.
const char* const kIntegerExtremes[] = {"4194304", "2700000", "9007199254740993", "-9007199254740993",
                                        "9223372036854775807", "-9223372036854775808"};

bool is_list_input(const zy::eng::InputSpec& in) { return in.type == "vector" || in.type == "matrix"; }

// The elements of a list as the worked example writes it, "[100, 4]" or "800, 1000".
std::vector<std::string> list_elements(const std::string& list) {
  std::vector<std::string> out;
  std::string current;
  for (char c : list) {
    if (c == '[' || c == ']' || c == ' ') continue;
    if (c == ',') {
      out.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

std::string list_text(const std::vector<std::string>& elements) {
  std::string out = "[";
  for (size_t i = 0; i < elements.size(); ++i) out += (i ? ", " : "") + elements[i];
  return out + "]";
}

// A decimal number's text times 10^decades, exactly: the exponent moves, the digits stay.
// A text that is not a plain number ("1/2", "inf") stays as it is.
std::string scaled(const std::string& number, int decades) {
  char* end = nullptr;
  std::strtod(number.c_str(), &end);
  if (number.empty() || *end != '\0' || number == "inf") return number;
  const size_t e = number.find_first_of("eE");
  const std::string mantissa = number.substr(0, e);
  const long exponent = e == std::string::npos ? 0 : std::strtol(number.c_str() + e + 1, nullptr, 10);
  return mantissa + "e" + std::to_string(exponent + decades);
}

using ms::testing::ExampleValue;
using ms::testing::example_values;

// Why a refusal is not a sentence the user can read.
std::string unclear_because(const std::string& message) {
  if (message.empty()) return "no message";
  if (message.back() != '.') return "no full stop";
  for (std::string_view leak : {"None", "Traceback", "ZeroDivision", "OverflowError", "math domain", "math range",
                                "Numerical result out of range", "float division"})
    if (message.find(leak) != std::string::npos) return "runtime wording '" + std::string(leak) + "'";
  return {};
}

// A shown value that is no finite number: null where the runtime's infinity or NaN was,
// anywhere inside a list too.
bool holds_no_number(const zy::json::Value& v) {
  if (v.is_null()) return true;
  if (v.is_number()) return !std::isfinite(v.as_double());
  if (v.is_array())
    for (const zy::json::Value& item : v.items())
      if (holds_no_number(item)) return true;
  return false;
}

// A shown number that is 0, anywhere inside a list too.
bool holds_a_vanished_number(const zy::json::Value& v) {
  if (v.is_number()) return v.as_double() == 0.0;
  if (v.is_array())
    for (const zy::json::Value& item : v.items())
      if (holds_a_vanished_number(item)) return true;
  return false;
}

// Whether a shown number is a normal float other than 0, every element of a list too.
bool holds_only_values(const zy::json::Value& v) {
  if (v.is_number()) return std::fpclassify(v.as_double()) == FP_NORMAL;
  if (v.is_array()) {
    for (const zy::json::Value& item : v.items())
      if (!holds_only_values(item)) return false;
    return !v.items().empty();
  }
  return false;
}

// The outputs of the worked example (or of one of its choices) whose every number is a
// value, not 0: moving one measured value by decades or to an end of a float's range moves
// such an output, and makes it 0 only where a float's range or its digits run out.
using NonZeroOutputs = std::set<std::string>;

NonZeroOutputs nonzero_outputs(const zy::eng::Answer& example) {
  NonZeroOutputs names;
  if (example.outcome != zy::eng::kSolved) return names;
  for (const zy::eng::OutputValue& out : example.values)
    if (holds_only_values(out.value)) names.insert(out.name);
  return names;
}

// The outputs that do come out 0 from such a move, each for its reason: a true 0 the move
// lands on, and the digits of a formula that loses its value before a float's range does
// (faults of their own, not a range left behind).
bool vanishes_for_a_known_reason(const std::string& key, const std::string& output) {
  static const std::set<std::pair<std::string, std::string>> known = {
      // 1e-3 of the example's 1000 h is exactly 1 h: log10 of it is 0.
      {"larson_miller_parameter", "log10_t_hours"},
      // Past z = 26.5, far beyond the diffusion length, the point is at the bulk
      // concentration and its share of the way to the surface value, erfc(z), is below 1e-306.
      {"fick_second_law_concentration", "ratio"},
  };
  return known.count({key, output}) != 0;
}

struct Tally {
  size_t cases = 0, solved = 0, refused = 0, defects = 0, without_value = 0, vanished = 0, other = 0;
  void add(const Tally& t) {
    cases += t.cases, solved += t.solved, refused += t.refused, defects += t.defects;
    without_value += t.without_value, vanished += t.vanished, other += t.other;
  }
};

// One request: the example with `symbol` replaced by `text`; the outcome is tallied and
// judged. `nonzero` names the outputs the example gives as values other than 0.
void judge(const zy::eng::ProcedureSpec& spec, const std::vector<GivenInput>& base, const NonZeroOutputs& nonzero,
           const std::string& symbol, const std::string& text, const std::string& where, Tally& t) {
  std::vector<GivenInput> inputs;
  for (const GivenInput& g : base)
    if (g.first != symbol) inputs.push_back(g);
  inputs.push_back({symbol, zy::eng::input_str(text)});
  const zy::eng::Answer a = zy::eng::solve(builtin_model(), spec.key, inputs, std::nullopt);
  ++t.cases;
  const bool verbose = std::getenv("QUORLEN_EXTREME_VALUES_VERBOSE") != nullptr;
  if (verbose && a.outcome != zy::eng::kSolved)
    std::printf("%s: %s %s\n", where.c_str(), a.outcome.c_str(), a.message.substr(0, 300).c_str());
  if (a.outcome == zy::eng::kSolved) {
    ++t.solved;
    bool empty = false;
    for (const zy::eng::OutputValue& out : a.values)
      if (holds_no_number(out.value)) {
        empty = true;
        ADD_FAILURE() << where << ": SOLVED, but " << out.name << " has no finite value";
      }
    if (empty) {
      ++t.without_value;
      if (verbose) std::printf("%s: SOLVED without a value\n", where.c_str());
    }
    for (const zy::eng::OutputValue& out : a.values)
      if (nonzero.count(out.name) != 0 && holds_a_vanished_number(out.value) &&
          !vanishes_for_a_known_reason(spec.key, out.name)) {
        ++t.vanished;
        ADD_FAILURE() << where << ": SOLVED, but " << out.name << " = " << out.value.text()
                      << " where the example gives a value: a float's range was left";
      }
  } else if (a.outcome == zy::eng::kInvalidInput) {
    ++t.refused;
    const std::string why = unclear_because(a.message);
    EXPECT_TRUE(why.empty()) << where << ": " << why << ": " << a.message;
  } else if (a.outcome == zy::eng::kInternalError) {
    ++t.defects;
    ADD_FAILURE() << where << ": " << a.message;
  } else {
    ++t.other;
    ADD_FAILURE() << where << ": " << a.outcome << " " << a.message;
  }
}

// The worked example, and beside it the example with each choice input set to each of its
// other choices in turn: the structures and bases that take other roads through a body.
std::vector<std::pair<std::string, std::vector<GivenInput>>> bases_of(const zy::eng::ProcedureSpec& spec,
                                                                      const std::vector<GivenInput>& example) {
  std::vector<std::pair<std::string, std::vector<GivenInput>>> bases = {{"", example}};
  for (const zy::eng::InputSpec& in : spec.inputs) {
    if (in.type != "choice") continue;
    for (const std::string& choice : in.choices) {
      std::vector<GivenInput> inputs;
      bool same = false;
      for (const GivenInput& g : example) {
        if (g.first == in.symbol && std::get<zy::eng::given::Str>(g.second).text == choice) same = true;
        if (g.first != in.symbol) inputs.push_back(g);
      }
      if (same) continue;
      inputs.push_back({in.symbol, zy::eng::input_str(choice)});
      bases.push_back({" " + in.symbol + "=" + choice, std::move(inputs)});
    }
  }
  return bases;
}

// Every capability, every choice, every input, under the cases `each` makes of an input.
template <typename Each>
void sweep(const char* title, Each&& each) {
  auto catalog = zy::json::parse(builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  const zy::json::Value* caps = catalog.value->find("caps");
  ASSERT_NE(caps, nullptr);
  std::map<std::string, Tally> by_kind;
  size_t capabilities = 0;
  for (const zy::eng::ProcedureSpec& spec : builtin_model().data.procedures) {
    const zy::json::Value* record = caps->find(spec.key);
    ASSERT_NE(record, nullptr) << spec.key;
    ++capabilities;
    const std::map<std::string, ExampleValue> values = example_values(*record);
    for (const auto& [label, base] : bases_of(spec, testing::catalog_prefill(*record))) {
      const NonZeroOutputs nonzero = nonzero_outputs(zy::eng::solve(builtin_model(), spec.key, base, std::nullopt));
      for (const zy::eng::InputSpec& in : spec.inputs) {
        if (in.type == "choice") continue;
        const auto given = values.find(in.symbol);
        const ExampleValue shown = given == values.end() ? ExampleValue{"1", ""} : given->second;
        each(spec, base, nonzero, in, shown, spec.key + label + " " + in.symbol, by_kind);
      }
    }
  }
  EXPECT_EQ(capabilities, 88u);
  std::printf("%s\n  %-14s %7s %7s %14s %15s %16s %15s\n", title, "input", "cases", "SOLVED", "INVALID_INPUT",
              "INTERNAL_ERROR", "SOLVED no value", "SOLVED with 0");
  Tally all;
  for (const auto& [kind, t] : by_kind) {
    std::printf("  %-14s %7zu %7zu %14zu %15zu %16zu %15zu\n", kind.c_str(), t.cases, t.solved, t.refused, t.defects,
                t.without_value, t.vanished);
    all.add(t);
  }
  std::printf("  %-14s %7zu %7zu %14zu %15zu %16zu %15zu\n", "all", all.cases, all.solved, all.refused, all.defects,
              all.without_value, all.vanished);
}

std::string with_unit(const std::string& text, const ExampleValue& shown) {
  return shown.unit.empty() ? text : text + " " + shown.unit;
}

TEST(ExtremeValues, EachListElementAndEachWholeNumberAtTheEndsOfItsRange) {
  sweep("list elements and whole numbers at the ends of their range",
        [](const zy::eng::ProcedureSpec& spec, const std::vector<GivenInput>& base, const NonZeroOutputs& nonzero,
           const zy::eng::InputSpec& in, const ExampleValue& shown, const std::string& where,
           std::map<std::string, Tally>& by_kind) {
          if (is_list_input(in)) {
            const std::vector<std::string> elements = list_elements(shown.number);
            for (size_t i = 0; i < elements.size(); ++i) {
              std::vector<std::string> extremes(std::begin(kFloatExtremes), std::end(kFloatExtremes));
              extremes.insert(extremes.end(), std::begin(kIntegerExtremes), std::end(kIntegerExtremes));
              for (const std::string& x : extremes) {
                std::vector<std::string> changed = elements;
                changed[i] = x;
                // From a positive measured value only: a whole number can land on a true 0, and
                // a negated one on a true crossing.
                const bool measured = x.find_first_of(".e") != std::string::npos && x[0] != '-';
                judge(spec, base, measured ? nonzero : NonZeroOutputs{}, in.symbol, with_unit(list_text(changed), shown),
                      where + "[" + std::to_string(i) + "]=" + x, by_kind["list element"]);
              }
            }
          } else if (in.type == "integer") {
            // A whole number moved far can land on a true 0 (an extinct reflection).
            for (const char* x : kIntegerExtremes) judge(spec, base, {}, in.symbol, x, where + "=" + x, by_kind["integer"]);
          } else if (in.type == "number") {
            for (const char* x : kFloatExtremes)
              judge(spec, base, x[0] == '-' ? NonZeroOutputs{} : nonzero, in.symbol, with_unit(x, shown),
                    where + "=" + x, by_kind["number"]);
          }
        });
}

TEST(ExtremeValues, EveryInputOverTwentyFiveDecadesOfItsExample) {
  sweep("every input at 1e-12 ... 1e12 times its worked example",
        [](const zy::eng::ProcedureSpec& spec, const std::vector<GivenInput>& base, const NonZeroOutputs& nonzero,
           const zy::eng::InputSpec& in, const ExampleValue& shown, const std::string& where,
           std::map<std::string, Tally>& by_kind) {
          const std::string kind = is_list_input(in) ? "list" : in.type;
          for (int decades = -12; decades <= 12; ++decades) {
            if (decades == 0) continue;
            std::string text;
            if (is_list_input(in)) {
              std::vector<std::string> elements = list_elements(shown.number);
              for (std::string& e : elements) e = scaled(e, decades);
              text = list_text(elements);
            } else {
              text = scaled(shown.number, decades);
              if (text == shown.number) continue;  // a fraction, inf or a formula
            }
            judge(spec, base, in.type == "integer" ? NonZeroOutputs{} : nonzero, in.symbol, with_unit(text, shown),
                  where + " x1e" + std::to_string(decades), by_kind[kind]);
          }
        });
}

// The cases first found by hand, each with the whole refusal: the step past the range is
// named, and so is an output that would have had no value.
TEST(ExtremeValues, TheCasesFoundByHandAreRefusedInWords) {
  const std::string over =
      "with these inputs, a step of the calculation exceeds about 1.8e308, the largest number this program can "
      "represent.";
  const std::string zero =
      "with these inputs, a step of the calculation divides by a value smaller than the smallest number this program "
      "can represent (about 1e-308), which is effectively zero.";
  const auto larger = [](const std::string& output) {
    return "with these inputs, " + output +
           " comes out larger in size than about 1.8e308, the largest number this program can represent.";
  };
  const auto none = [](const std::string& output) {
    return "with these inputs, " + output +
           " cannot be computed: a step of the calculation passes the range of numbers this program can represent "
           "(about 1e-308 to 1.8e308).";
  };
  struct Row {
    std::string key;
    std::vector<GivenInput> inputs;
    std::string message;
  };
  auto s = [](const std::string& text) { return zy::eng::input_str(text); };
  const std::vector<Row> rows = {
      {"avrami_kinetics", {{"t", s("50, 100")}, {"y", s("1e-300, 0.8")}},
       "Avrami (JMAK) transformation kinetics: " + zero},
      {"band_gap_from_conductivity", {{"T", s("1e-300, 401")}, {"sigma", s("2.2, 63")}},
       "Band gap from intrinsic conductivities at several temperatures: " + over},
      {"creep_parameters_fit",
       {{"stress_MPa", s("[100, 200, 100]")}, {"T", s("[1e-300, 900, 1000]")}, {"rate", s("[1e-7, 1.6e-6, 2.5e-6]")}},
       "Stress exponent and activation energy of steady-state creep: " + over},
      {"hall_petch", {{"d_um", s("[5e-324, 25, 4]")}, {"yield_MPa", s("[150, 250, 350]")}},
       "Hall-Petch grain-size strengthening: " + over},
      {"max_schmid_factor", {{"structure", s("BCC")}, {"load", s("[1e300, 2, 4]")}},
       "Most favourable slip system of an FCC or BCC crystal: " + none("max_schmid_factor")},
      {"molecular_weight_averages",
       {{"M", s("5e-324, 20000, 30000")}, {"fraction", s("0.2, 0.5, 0.3")}, {"basis", s("weight")}},
       "Number- and weight-average molecular weight and dispersity: " + zero},
      {"strain_hardening_exponent", {{"true_strain", s("[0.1, 0.2]")}, {"true_stress", s("[1e-300, 470]")}},
       "Strain-hardening exponent and strength coefficient (Hollomon): " + over},
      {"vacancy_formation_energy_fit", {{"T", s("1e-300, 1000")}, {"fraction", s("1.2e-06, 3.4e-05")}},
       "Vacancy formation energy from vacancy fractions: " + over},
      {"youngs_modulus_from_data", {{"strain", s("[1e300, 0.001, 0.002]")}, {"stress", s("[0, 200, 400]")}},
       "Young's modulus from elastic stress-strain data: " + over},
      // D = D0 exp(-Q/RT) with Q/RT past the largest float: D would show 0.
      {"arrhenius_diffusivity", {{"D0", s("2e-5 m^2/s")}, {"Q", s("142000 J/mol")}, {"T", s("1e-320 K")}},
       "Diffusion coefficient at a temperature (Arrhenius): " + none("D")},
      {"arrhenius_diffusivity", {{"D0", s("2e-5 m^2/s")}, {"Q", s("142000 J/mol")}, {"T", s("1e-10 K")}},
       "Diffusion coefficient at a temperature (Arrhenius): " + none("D")},
      {"bragg_spacing", {{"lam", s("1e300 m")}, {"theta", s("30")}},
       "Interplanar spacing from Bragg's law: " + larger("d_nm")},
  };
  for (const Row& row : rows) {
    const zy::eng::Answer a = zy::eng::solve(builtin_model(), row.key, row.inputs, std::nullopt);
    EXPECT_EQ(a.outcome, zy::eng::kInvalidInput) << row.key << ": " << a.message;
    EXPECT_EQ(a.message, row.message) << row.key;
  }

  // An index far past where a float phase keeps its angle is answered exactly.
  const auto bcc = [&s](const std::string& l) {
    const std::vector<GivenInput> inputs = {{"structure", s("BCC")}, {"h", s("3")}, {"k", s("2")}, {"l", s(l)}};
    return zy::eng::solve(builtin_model(), "structure_factor_cubic", inputs, std::nullopt);
  };
  const zy::eng::Answer extinct = bcc("4194304");
  ASSERT_EQ(extinct.outcome, zy::eng::kSolved) << extinct.message;
  EXPECT_EQ(extinct.value, 0.0);
  const zy::eng::Answer allowed = bcc("9223372036854775807");
  ASSERT_EQ(allowed.outcome, zy::eng::kSolved) << allowed.message;
  EXPECT_EQ(allowed.value, 2.0);
}

// Ordinary questions whose values take a step of a calculation past a float's range: each is
// answered with its value where that value is a float, and refused in a sentence naming the
// output where it is not (or where the step would have shown 0 for it).
TEST(ExtremeValues, QuestionsAtTheEdgesOfAFloatAnswerWithTheirValueOrInWords) {
  const auto cannot = [](const std::string& name, const std::string& output) {
    return name + ": with these inputs, " + output +
           " cannot be computed: a step of the calculation passes the range of numbers this program can represent "
           "(about 1e-308 to 1.8e308).";
  };
  struct Row {
    std::string question;
    std::string outcome;
    std::string message_or_value;  // the refusal, or the primary output's value
  };
  const std::vector<Row> rows = {
      // Spacings whose edges differ by 1e160 or lie near the ends of a float's range.
      {"Tetragonal interplanar spacing: a = 1e160 nm, c = 0.5 nm, h = 1, k = 0, l = 1", "SOLVED", "0.5"},
      {"Tetragonal interplanar spacing: a = 1e-300 m, c = 0.5 nm, h = 1, k = 0, l = 1", "SOLVED", "1e-291"},
      {"Orthorhombic interplanar spacing: a = 1e160 nm, b = 0.5 nm, c = 0.6 nm, h = 1, k = 1, l = 0", "SOLVED",
       "0.5"},
      {"Orthorhombic interplanar spacing: a = 0.4 nm, b = 1e-200 m, c = 1e200 m, h = 1, k = 0, l = 1", "SOLVED",
       "0.4"},
      {"Hexagonal interplanar spacing: a = 0.3209 nm, c = 1e160 nm, h = 1, k = 0, l = 1", "SOLVED",
       "0.277907552074"},
      {"Hexagonal interplanar spacing: a = 1e200 m, c = 0.5211 nm, h = 0, k = 0, l = 2", "SOLVED", "0.26055"},
      // A value past a float's range is refused, naming the step.
      {"Diffusion arrhenius fit: T = [773, 873], D = [5.8e-143, 5.3e-12]", "INVALID_INPUT",
       "Activation energy and pre-exponential factor of diffusion: with these inputs, a step of the calculation "
       "exceeds about 1.8e308, the largest number this program can represent."},
      // Below the smallest float, or through a step past the largest, an output would show 0.
      {"Unit cell volume: a = 1e-320 m, b = 0.6 nm, c = 0.7 nm, alpha = 90, beta = 100, gamma = 90", "INVALID_INPUT",
       cannot("Volume of a general (triclinic) unit cell", "V")},
      {"Lattice parameter from density: structure = FCC, rho = 1e308 kg/m^3, A = 63.55 g/mol", "INVALID_INPUT",
       cannot("Lattice parameter and atomic radius from the density", "a")},
      // A composition in percent lies within 0 to 100.
      {"Lever rule: C0 = 35 wt%, C1 = 31.5 wt%, C2 = 420 wt%", "INVALID_INPUT",
       "Phase fractions by the lever rule: the composition C2 must lie between 0 and 100 percent."},
      {"Eutectic microconstituents: C0 = 25 wt%, C_alpha = 18.3 wt%, C_E = 61.9 wt%, C_beta = 134.09 wt%",
       "INVALID_INPUT",
       "Primary and eutectic microconstituent fractions: the composition C_beta must lie between 0 and 100 percent."},
  };
  for (const Row& row : rows) {
    const zy::json::Value reply = zy::ask::ask_question(builtin_model(), row.question);
    EXPECT_EQ(testing::field(reply, "outcome"), row.outcome)
        << row.question << "\n  " << testing::field(reply, "message");
    if (row.outcome == "SOLVED") {
      const zy::json::Value* answer = reply.find("answer");
      const zy::json::Value* value = answer ? answer->find("value") : nullptr;
      EXPECT_EQ(value ? value->text() : "", row.message_or_value) << row.question;
    } else {
      EXPECT_EQ(testing::field(reply, "message"), row.message_or_value) << row.question;
    }
  }
}

}  // namespace
}  // namespace ms
