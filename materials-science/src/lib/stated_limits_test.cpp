// Every input of every capability given a value past what the number readers take: a
// decimal exponent beyond 100000 either way, more digits than the 4300 of an integer's
// text or than a float's range holds, such a number under a fraction bar, inside a list or
// within a text that a procedure reads (a formula's count, a group's multiplier). The user
// typed the value, so the answer is never the engine's defect nor a result without a value,
// and a refusal is a sentence in the program's own words. QUORLEN_STATED_LIMITS_VERBOSE=1
// prints every outcome.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/solve.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/catalog_examples.h"
#include "platform/json.h"

namespace ms {
namespace {

using zy::eng::GivenInput;

const std::string kManyDigits(5000, '7');      // past the 4300 digits of an integer's text
const std::string kFloatRangeDigits(400, '7');  // past a float's range, within an integer's text

// One value past a limit, made from the worked example's value of the input (its number,
// a list's last element or a text) or standing in its place.
struct Form {
  const char* name;
  std::string (*make)(const std::string& example);
};

const Form kForms[] = {
    {"1e100001", [](const std::string&) { return std::string("1e100001"); }},
    {"1e-100001", [](const std::string&) { return std::string("1e-100001"); }},
    {"-1E+100001", [](const std::string&) { return std::string("-1E+100001"); }},
    {"0.00001e-99996", [](const std::string&) { return std::string("0.00001e-99996"); }},
    {"1 e100001", [](const std::string&) { return std::string("1 e100001"); }},
    {"1e99999", [](const std::string&) { return std::string("1e99999"); }},
    {"1e-99999", [](const std::string&) { return std::string("1e-99999"); }},
    {"5000 digits", [](const std::string&) { return kManyDigits; }},
    {"-5000 digits", [](const std::string&) { return "-" + kManyDigits; }},
    {"400 digits", [](const std::string&) { return kFloatRangeDigits; }},
    {"1/1e100001", [](const std::string&) { return std::string("1/1e100001"); }},
    {"1e100001/3", [](const std::string&) { return std::string("1e100001/3"); }},
    {"1/5000 digits", [](const std::string&) { return "1/" + kManyDigits; }},
    {"5000 digits/3", [](const std::string&) { return kManyDigits + "/3"; }},
    // The example's own value written with 5000 more digits: in range, only long.
    {"example.000...1",
     [](const std::string& v) {
       const size_t e = v.find_first_of("eE");
       const std::string mantissa = v.substr(0, e);
       const std::string exponent = e == std::string::npos ? "" : v.substr(e);
       return mantissa + (mantissa.find('.') == std::string::npos ? "." : "") + std::string(4999, '0') + "1" +
              exponent;
     }},
    {"example + 5000 digits", [](const std::string& v) { return v + kManyDigits; }},
    {"(example) + 400 digits", [](const std::string& v) { return "(" + v + ")" + kFloatRangeDigits; }},
    {"(example) + 5000 digits", [](const std::string& v) { return "(" + v + ")" + kManyDigits; }},
};

bool is_list_input(const zy::eng::InputSpec& in) { return in.type == "vector" || in.type == "matrix"; }

// The example's list with its last element made by `form`, brackets kept: "[100, 4]" gives
// "[100, F(4)]", "800, 1000" gives "800, F(1000)".
std::string with_last_element(const std::string& list, const Form& form) {
  const bool bracketed = !list.empty() && list.back() == ']';
  const std::string body = bracketed ? list.substr(0, list.size() - 1) : list;
  const size_t cut = body.find_last_of(", [");
  const std::string last = cut == std::string::npos ? body : body.substr(cut + 1);
  const std::string head = cut == std::string::npos ? "" : body.substr(0, cut + 1);
  return head + form.make(last) + (bracketed ? "]" : "");
}

using ms::testing::ExampleValue;
using ms::testing::example_values;

// Why a refusal is not one the user can read: it needs its full stop, and the program's
// own words rather than the runtime's (which speak of Python functions and settings).
std::string unclear_because(const std::string& message) {
  if (message.empty()) return "no message";
  if (message.back() != '.') return "no full stop";
  for (std::string_view leak : {"sys.", "set_int_max_str_digits", "for integer string conversion", "Fraction(",
                                "Invalid literal", "int()", "float()", "beyond 64 bits", "work limit"})
    if (message.find(leak) != std::string::npos) return "runtime wording '" + std::string(leak) + "'";
  return {};
}

struct Tally {
  size_t solved = 0, refused = 0, defects = 0, other = 0;
};

TEST(StatedLimits, AValuePastAReaderLimitIsNeverADefectAndIsRefusedInWords) {
  auto catalog = zy::json::parse(builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  const zy::json::Value* caps = catalog.value->find("caps");
  ASSERT_NE(caps, nullptr);
  const zy::eng::Model& model = builtin_model();
  const bool verbose = std::getenv("QUORLEN_STATED_LIMITS_VERBOSE") != nullptr;

  std::map<std::string, Tally> by_form;
  size_t capabilities = 0, inputs_tried = 0;
  for (const zy::eng::ProcedureSpec& spec : model.data.procedures) {
    const zy::json::Value* record = caps->find(spec.key);
    ASSERT_NE(record, nullptr) << spec.key;
    ++capabilities;
    const std::vector<GivenInput> example = testing::catalog_prefill(*record);
    const std::map<std::string, ExampleValue> values = example_values(*record);
    // Every input, an optional one the example leaves out among them.
    for (const zy::eng::InputSpec& in : spec.inputs) {
      ++inputs_tried;
      const auto given = values.find(in.symbol);
      const ExampleValue shown = given == values.end() ? ExampleValue{"1", ""} : given->second;
      for (const Form& form : kForms) {
        std::string text = is_list_input(in) ? with_last_element(shown.number, form) : form.make(shown.number);
        if (!shown.unit.empty()) text += " " + shown.unit;
        std::vector<GivenInput> inputs;
        for (const GivenInput& g : example)
          if (g.first != in.symbol) inputs.push_back(g);
        inputs.push_back({in.symbol, zy::eng::input_str(text)});

        const zy::eng::Answer a = zy::eng::solve(model, spec.key, inputs, std::nullopt);
        Tally& t = by_form[form.name];
        const std::string where = spec.key + " " + in.symbol + "=" + form.name;
        if (verbose) std::printf("%s: %s %s\n", where.c_str(), a.outcome.c_str(), a.message.substr(0, 300).c_str());
        if (a.outcome == zy::eng::kSolved) {
          ++t.solved;
          // A value past a float's range must not come back as a result that has none.
          for (const zy::eng::OutputValue& out : a.values)
            EXPECT_FALSE(out.value.is_null()) << where << ": " << out.name << " has no value";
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
    }
  }
  EXPECT_EQ(capabilities, 88u);

  std::printf("%zu inputs of %zu capabilities   SOLVED  INVALID_INPUT  INTERNAL_ERROR  other\n", inputs_tried,
              capabilities);
  Tally all;
  for (const Form& form : kForms) {
    const Tally& t = by_form[form.name];
    std::printf("  %-26s %10zu %14zu %15zu %6zu\n", form.name, t.solved, t.refused, t.defects, t.other);
    all.solved += t.solved, all.refused += t.refused, all.defects += t.defects, all.other += t.other;
  }
  std::printf("  %-26s %10zu %14zu %15zu %6zu\n", "all", all.solved, all.refused, all.defects, all.other);
}

// The refusals themselves: a limit that stops a reading, or a number read past a float's
// range as infinite, which the procedure then refuses.
TEST(StatedLimits, TheRefusalNamesTheLimit) {
  const std::string exponent =
      "a number written with a decimal exponent beyond 100000 (or below -100000) is past what this program reads "
      "exactly.";
  const std::string unchecked = "the Miller indices would exceed about 1.8e308, past what this program can check.";
  const std::string read = "a whole number of more than 4300 digits is past what this program reads.";
  const std::string formula =
      "the counts in the formula are too large: the molar mass would exceed about 1.8e308 g/mol.";
  const std::string miller = "Miller indices of a plane from its intercepts: ";
  const std::string dp = "Repeat-unit molecular weight and degree of polymerization: ";
  struct Row {
    std::string key;
    std::vector<GivenInput> inputs;
    std::string message;
  };
  auto s = [](const std::string& text) { return zy::eng::input_str(text); };
  const std::vector<Row> rows = {
      {"miller_indices_from_intercepts", {{"x", s("1e100001")}, {"y", s("1")}, {"z", s("1")}}, miller + exponent},
      {"miller_indices_from_intercepts", {{"x", s("1")}, {"y", s("-1E-100001")}, {"z", s("inf")}}, miller + exponent},
      {"miller_indices_from_intercepts", {{"x", s("1")}, {"y", s("1")}, {"z", s("1 e 100001")}}, miller + exponent},
      {"miller_indices_from_intercepts", {{"x", s("1e99999")}, {"y", s("1")}, {"z", s("1")}}, miller + unchecked},
      {"miller_indices_from_intercepts", {{"x", s(kFloatRangeDigits)}, {"y", s("1")}, {"z", s("1")}},
       miller + unchecked},
      {"miller_indices_from_intercepts", {{"x", s("1")}, {"y", s("0." + kManyDigits)}, {"z", s("1")}},
       miller + unchecked},
      // A fraction is digits over digits: an exponent under the bar is no fraction at all.
      {"miller_indices_from_intercepts", {{"x", s("1/1e100001")}, {"y", s("1")}, {"z", s("1")}},
       miller + "x: write a number, a fraction such as 1/2, or inf."},
      {"degree_of_polymerization", {{"formula", s("(C2H3Cl)" + kManyDigits)}, {"Mn", s("106")}}, dp + read},
      {"degree_of_polymerization", {{"formula", s("(C2H3Cl)" + kFloatRangeDigits)}, {"Mn", s("106")}}, dp + formula},
      {"degree_of_polymerization", {{"formula", s("(C)" + kFloatRangeDigits)}, {"Mn", s("106")}}, dp + formula},
      {"degree_of_polymerization", {{"formula", s("C2H3Cl" + kManyDigits)}, {"Mn", s("106")}}, dp + formula},
      {"copolymer_degree_of_polymerization",
       {{"formula1", s("C4H6")}, {"formula2", s("C8H" + kFloatRangeDigits)}, {"f1", s("0.5")}, {"Mn", s("106")}},
       "Average repeat-unit weight and degree of polymerization of a copolymer: " + formula},
      {"lever_rule", {{"C0", s("35")}, {"C1", s("31.5")}, {"C2", s("1e100001")}},
       "Phase fractions by the lever rule: the compositions must be finite."},
      {"eutectic_microconstituents",
       {{"C0", s("25")}, {"C_alpha", s("18.3")}, {"C_E", s("61.9")}, {"C_beta", s("1e400")}},
       "Primary and eutectic microconstituent fractions: the compositions must be finite."},
      {"fick_second_law_concentration",
       {{"C0", s("1e100001")}, {"Cs", s("1.2")}, {"x", s("0.0005")}, {"D", s("1.6e-11")}, {"t", s("25200")}},
       "Concentration in a semi-infinite solid (Fick's second law): C0 and Cs must be finite."},
      {"fick_first_law_flux",
       {{"D", s("3e-11")}, {"C1", s(kManyDigits)}, {"C2", s("0.8")}, {"x1", s("0.005")}, {"x2", s("0.01")}},
       "Steady-state diffusion flux (Fick's first law): C1 and C2 must be finite."},
      {"thermal_stress", {{"E", s("9.7e10")}, {"alpha", s("2e-5")}, {"dT", s("-1e99999")}},
       "Thermal stress in a constrained body: the temperature change must be finite."},
      {"true_stress_and_strain", {{"stress", s("4e8")}, {"strain", s(kFloatRangeDigits)}},
       "True stress and true strain from engineering values: the stress and strain must be finite."},
      {"schmid_factor",
       {{"load", s("[0, 1, 0]")}, {"plane", s("[1, 1, 0]")}, {"direction", s("[-1, 1, 1]")}, {"sigma", s("5e100001")}},
       "Resolved shear stress and Schmid factor of a slip system: the applied stress must be finite."},
  };
  for (const Row& row : rows) {
    const zy::eng::Answer a = zy::eng::solve(builtin_model(), row.key, row.inputs, std::nullopt);
    EXPECT_EQ(a.outcome, zy::eng::kInvalidInput) << row.key << " " << row.message;
    EXPECT_EQ(a.message, row.message) << row.key;
  }
}

}  // namespace
}  // namespace ms
