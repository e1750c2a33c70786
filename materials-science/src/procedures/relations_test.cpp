// The model's formulas (relations) held against themselves and against the procedures
// they restate: every closed form, solved and put back, satisfies its equation, and a
// formula solved forward gives what its procedure gives, on the procedure's worked
// example and on inputs drawn around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "expr/bound.h"
#include "expr/evaluate.h"
#include "expr/node.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "num/number_text.h"
#include "platform/json.h"
#include "relation/formula_text.h"
#include "procedures/testing/shown_digits.h"
#include "relation/rules.h"
#include "relation/solver.h"
#include "units/unit.h"

namespace ms {
namespace {

namespace fs = std::filesystem;
using zy::eng::GivenInput;
using zy::eng::NamedValues;
using zy::json::Value;

struct RelationFile {
  std::string key;
  Value doc;
};

Value read_json(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  zy::json::ParseResult parsed = zy::json::parse(text.str());
  EXPECT_TRUE(parsed.ok()) << path;
  return parsed.ok() ? *parsed.value : Value();
}

const std::vector<RelationFile>& relation_files() {
  static const std::vector<RelationFile> files = [] {
    std::vector<RelationFile> out;
    const fs::path root = fs::path(QUORLEN_SOURCE_DIR) / "materials-science" / "src" / "procedures";
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && it->path().filename() == "testdata") {
        it.disable_recursion_pending();
        continue;
      }
      if (!it->is_regular_file() || it->path().extension() != ".json") continue;
      Value doc = read_json(it->path());
      if (doc.find("relation") != nullptr) out.push_back({doc.find("key")->text(), std::move(doc)});
    }
    std::sort(out.begin(), out.end(), [](const RelationFile& a, const RelationFile& b) { return a.key < b.key; });
    return out;
  }();
  return files;
}

const Value& catalog() {
  static const Value doc = *zy::json::parse(builtin_catalog_text()).value;
  return doc;
}

const zy::eng::RelationSpec& relation_spec(const std::string& key) {
  for (const zy::eng::RelationSpec& r : builtin_model().data.relations)
    if (r.key == key) return r;
  throw std::runtime_error("no relation " + key);
}

const zy::eng::ProcedureSpec& procedure_spec(const std::string& key) {
  for (const zy::eng::ProcedureSpec& p : builtin_model().data.procedures)
    if (p.key == key) return p;
  throw std::runtime_error("no procedure " + key);
}

// A formula over named values, or nothing when it names a value that is not there (an
// optional input the example leaves out).
std::optional<double> evaluate(const std::string& text, const NamedValues& values) {
  auto node_json = zy::eng::formula_node(text, {});
  if (!node_json.ok()) {
    ADD_FAILURE() << node_json.message();
    return std::nullopt;
  }
  auto node = zy::eng::decode_expression_node(*node_json);
  if (!node.ok()) {
    ADD_FAILURE() << node.message();
    return std::nullopt;
  }
  auto v = zy::eng::evaluate_expression(*node, values);
  if (!v.ok()) return std::nullopt;
  return v->re;
}

zy::eng::Answer solve_relation_at(const std::string& key, const NamedValues& given, const std::string& target) {
  std::vector<GivenInput> inputs;
  for (const auto& [name, value] : given) inputs.push_back({name, zy::eng::input_float(value)});
  return zy::eng::solve(builtin_model(), key, inputs, target);
}

double relative_difference(double a, double b) {
  const double scale = std::max(std::fabs(a), std::fabs(b));
  return scale == 0.0 ? 0.0 : std::fabs(a - b) / scale;
}

bool is_number_text(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value);
}

// The catalog's worked example of a procedure as SI numbers where it holds numbers; the
// other inputs (choices, lists, formulas) stay as written.
struct ProcedurePoint {
  std::vector<std::pair<std::string, std::string>> texts;  // input order of the example
  NamedValues numbers;
};

ProcedurePoint procedure_example(const std::string& key) {
  ProcedurePoint point;
  const Value* record = catalog().find("caps")->find(key);
  EXPECT_NE(record, nullptr) << key;
  if (record == nullptr) return point;
  for (const auto& [name, value_unit] : record->find("example")->members()) {
    const std::string& text = value_unit.items()[0].text();
    point.texts.push_back({name, text});
    double v = 0.0;
    if (is_number_text(text, v)) point.numbers[name] = v;
  }
  return point;
}

// Each formula draws from its own stream, so a formula added to the model leaves the points
// every other formula is tried at as they were.
std::mt19937_64 stream_of(std::uint64_t seed, const std::string& key) {
  std::uint64_t h = 1469598103934665603ull;
  for (const unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  return std::mt19937_64(seed ^ h);
}

// The same point with every real-valued number scaled by a factor within e^±0.25; whole
// numbers (indices, counts) stay.
ProcedurePoint scattered(const ProcedurePoint& base, const zy::eng::ProcedureSpec& spec, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> spread(-0.25, 0.25);
  ProcedurePoint point = base;
  for (auto& [name, text] : point.texts) {
    auto input = std::find_if(spec.inputs.begin(), spec.inputs.end(),
                              [&, name = name](const zy::eng::InputSpec& i) { return i.symbol == name; });
    if (input == spec.inputs.end() || input->type != "number" || !point.numbers.contains(name)) continue;
    const double v = point.numbers[name] * std::exp(spread(rng));
    point.numbers[name] = v;
    text = zy::num::float_repr(v);
  }
  return point;
}

// Where x's shortest text has 5 to 11 significant digits, as a formula's value shown to
// the digits that hold has, the size of a unit in its last one; else 0 (a full double, or
// a short exact value such as 6.0).
double rounded_unit(double x) {
  const ms::testing::ShownDigits shown = ms::testing::shown_digits(x);
  return shown.count >= 5 && shown.count < 12 ? shown.last_unit : 0.0;
}

// A procedure reports its results to 12 significant digits, which moves a value by up to
// 5e-12 of itself (half a unit in the 12th digit of a mantissa near 1); a formula given one
// of those results (a stress the procedure reports) and compared with another carries both
// roundings. Beyond them, the formula and the procedure agree to 1e-12, or to the last digit
// the formula shows where fewer hold.
constexpr double kAgreement = 2 * 5e-12 + 1e-12;

struct Agreement {
  bool compared = false;
  std::string failure;
};

Agreement agree_at(const std::string& relation_key, const Value& agreement, const ProcedurePoint& point) {
  const std::string& procedure = agreement.find("procedure")->text();
  std::vector<GivenInput> inputs;
  for (const auto& [name, text] : point.texts) inputs.push_back({name, zy::eng::input_str(text)});
  zy::eng::Answer by_procedure = zy::eng::solve(builtin_model(), procedure, inputs, std::nullopt);
  if (by_procedure.outcome != "SOLVED") return {};
  NamedValues known = point.numbers;
  for (const zy::eng::OutputValue& out : by_procedure.values)
    if (out.value.is_number()) known[out.name] = out.value.as_double();
  NamedValues given;
  for (const auto& [symbol, formula] : agreement.find("given")->members())
    if (std::optional<double> v = evaluate(formula.text(), known)) given[symbol] = *v;
  const std::optional<double> expected = evaluate(agreement.find("expect")->text(), known);
  if (!expected) return {};  // the procedure did not give this result for this example
  const std::string& target = agreement.find("find")->text();
  zy::eng::Answer by_relation = solve_relation_at(relation_key, given, target);
  Agreement result{true, {}};
  std::ostringstream why;
  if (by_relation.outcome != "SOLVED" || !by_relation.value) {
    why << relation_key << " for " << target << " against " << procedure << ": " << by_relation.outcome << " "
        << by_relation.message;
  } else if (relative_difference(*by_relation.value, *expected) >
             std::max(kAgreement, rounded_unit(*by_relation.value) / std::fabs(*by_relation.value))) {
    why.precision(17);
    why << relation_key << " for " << target << " against " << procedure << ": " << *by_relation.value
        << " != " << *expected;
  }
  result.failure = why.str();
  return result;
}

TEST(Relations, TheModelHoldsAFormulaForEveryTextbookEquationItNames) {
  EXPECT_GE(relation_files().size(), 30u);
  EXPECT_EQ(builtin_model().data.relations.size(), relation_files().size());
  for (const RelationFile& f : relation_files()) {
    const zy::eng::RelationSpec& r = relation_spec(f.key);
    EXPECT_FALSE(r.examples.empty()) << f.key;
    EXPECT_TRUE(r.dimensions_consistent) << f.key;
    for (const zy::eng::RelationSymbol& s : r.symbols) {
      EXPECT_TRUE(builtin_model().data.kinds.contains(s.kind)) << f.key << " " << s.name;
      EXPECT_FALSE(s.desc.empty()) << f.key << " " << s.name;
      // A quantity without a closed form could only be reached by a search the path
      // does not make: every symbol of these equations has one.
      EXPECT_TRUE(r.forms.contains(s.name)) << f.key << " has no form for " << s.name;
    }
    EXPECT_NE(f.doc.find("agrees"), nullptr) << f.key << " names no procedure it restates";
  }
}

TEST(Relations, FormulaSolvedForwardGivesTheProcedureResult) {
  for (const RelationFile& f : relation_files()) {
    std::mt19937_64 rng = stream_of(20261213, f.key);
    for (const Value& agreement : f.doc.find("agrees")->items()) {
      const std::string& procedure = agreement.find("procedure")->text();
      const ProcedurePoint example = procedure_example(procedure);
      const Agreement at_example = agree_at(f.key, agreement, example);
      EXPECT_TRUE(at_example.compared) << f.key << ": " << procedure << "'s worked example gives nothing to compare";
      EXPECT_EQ(at_example.failure, "");
      int compared = 0;
      for (int trial = 0; trial < 40; ++trial) {
        const Agreement a = agree_at(f.key, agreement, scattered(example, procedure_spec(procedure), rng));
        if (!a.compared) continue;
        ++compared;
        EXPECT_EQ(a.failure, "");
      }
      EXPECT_GE(compared, 20) << f.key << " against " << procedure;
    }
  }
}

// Every symbol of the worked example, the one found by default solved from the others;
// the value the catalog shows for it must be that one to the digits it writes.
NamedValues full_point(const RelationFile& f) {
  const zy::eng::RelationSpec& r = relation_spec(f.key);
  NamedValues point;
  std::optional<double> shown_lhs;
  for (const auto& [name, value_unit] : catalog().find("caps")->find(f.key)->find("example")->members()) {
    double v = 0.0;
    EXPECT_TRUE(is_number_text(value_unit.items()[0].text(), v)) << f.key << " " << name;
    const std::string& unit = value_unit.items()[1].text();
    if (!unit.empty()) {
      auto u = zy::eng::parse_unit(unit);
      EXPECT_TRUE(u.ok()) << f.key << " " << unit;
      if (u.ok()) v = v * u->factor + u->offset;
    }
    if (name == r.lhs) shown_lhs = v;
    else point[name] = v;
  }
  for (const zy::eng::RelationSymbol& s : r.symbols)
    if (!point.contains(s.name) && s.name != r.lhs && s.default_value) point[s.name] = s.default_value->value;
  zy::eng::Answer a = solve_relation_at(f.key, point, r.lhs);
  EXPECT_EQ(a.outcome, "SOLVED") << f.key << ": " << a.message;
  point[r.lhs] = a.value.value_or(std::nan(""));
  EXPECT_TRUE(shown_lhs.has_value()) << f.key << " shows no value of " << r.lhs;
  if (shown_lhs) {
    EXPECT_LE(relative_difference(*shown_lhs, point[r.lhs]), 1e-5) << f.key;
  }
  return point;
}

TEST(Relations, WorkedExampleSolvesForEveryQuantityBackToItself) {
  for (const RelationFile& f : relation_files()) {
    const zy::eng::RelationSpec& r = relation_spec(f.key);
    const NamedValues point = full_point(f);
    for (const zy::eng::RelationSymbol& s : r.symbols) {
      NamedValues given = point;
      given.erase(s.name);
      zy::eng::Answer a = solve_relation_at(f.key, given, s.name);
      ASSERT_EQ(a.outcome, "SOLVED") << f.key << " for " << s.name << ": " << a.message;
      EXPECT_LE(relative_difference(*a.value, point.at(s.name)), 1e-9) << f.key << " for " << s.name;
    }
  }
}

TEST(Relations, ValueSolvedAtRandomPointsSatisfiesTheRelation) {
  std::uniform_real_distribution<double> spread(-0.2, 0.2);
  for (const RelationFile& f : relation_files()) {
    std::mt19937_64 rng = stream_of(5813, f.key);
    const zy::eng::RelationSpec& r = relation_spec(f.key);
    const NamedValues point = full_point(f);
    for (const zy::eng::RelationSymbol& s : r.symbols) {
      int solved = 0;
      for (int trial = 0; trial < 30; ++trial) {
        NamedValues given;
        for (const auto& [name, value] : point)
          if (name != s.name) given[name] = value * std::exp(spread(rng));
        zy::eng::Answer a = solve_relation_at(f.key, given, s.name);
        if (a.outcome != "SOLVED") continue;
        ++solved;
        NamedValues all = given;
        all[s.name] = *a.value;
        std::optional<zy::eng::RelativeResidual> residual = zy::eng::relation_residual(r, all);
        ASSERT_TRUE(residual.has_value()) << f.key << " for " << s.name;
        const double unit = rounded_unit(*a.value);
        if (unit == 0.0) {
          EXPECT_LT(residual->residual, 1e-9) << f.key << " for " << s.name;
        } else {
          // Shown to the digits that hold: a root lies within a unit of the last one.
          auto below = zy::eng::sum_terms_at(r.residual_terms, given, s.name, *a.value - unit);
          auto above = zy::eng::sum_terms_at(r.residual_terms, given, s.name, *a.value + unit);
          ASSERT_TRUE(below && above) << f.key << " for " << s.name;
          EXPECT_TRUE(below->first * above->first <= 0.0 || std::fabs(below->first) <= below->second ||
                      std::fabs(above->first) <= above->second)
              << f.key << " for " << s.name << " at " << zy::num::float_repr(*a.value);
        }
        const zy::eng::RelationSymbol& rule = s;
        if (rule.sign == "positive") {
          EXPECT_GT(*a.value, 0.0) << f.key << " " << s.name;
        }
        if (rule.sign == "nonnegative") {
          EXPECT_GE(*a.value, 0.0) << f.key << " " << s.name;
        }
      }
      EXPECT_GE(solved, 10) << f.key << " for " << s.name << ": too few random points solved";
    }
  }
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

zy::eng::Answer solve_with_texts(const std::string& key, const std::vector<std::pair<std::string, std::string>>& texts,
                                 const std::string& target) {
  std::vector<GivenInput> inputs;
  for (const auto& [name, text] : texts) inputs.push_back({name, zy::eng::input_str(text)});
  return zy::eng::solve(builtin_model(), key, inputs, target);
}

struct RuleRow {
  const char* what;
  std::string key;
  std::vector<std::pair<std::string, std::string>> given;
  std::string target;
  std::string outcome;
  std::string message;  // for a refusal; empty for an answer
};

// A formula's answer keeps its symbol's sign and range, as the procedures' answers do, or
// is refused in words: a value that underflowed to 0 (or to a subnormal) is no answer, nor
// is one outside the range the symbol declares; a true zero and a value at a closed end
// of the range are answers.
TEST(Relations, AnswersKeepTheirSymbolsSignAndRangeOrAreRefused) {
  const std::string closing = " These inputs cannot all hold at once: check each value and its unit.";
  const std::vector<RuleRow> rows = {
      {"a flux of 5e-324 puts the concentration difference below doubles", "fick_first_law",
       {{"J", "5e-324"}, {"D", "3e-11"}, {"dx", "0.005"}}, "dC", "INVALID_INPUT",
       "Fick's first law: with these inputs, concentration difference across the layer (dC) comes out at about "
       "1e-316 kg/m^3, smaller than the smallest number this program can represent (about 1e-308): it is "
       "effectively zero."},
      {"a product that underflows on the way to a normal value", "fick_first_law",
       {{"J", "5e-324"}, {"D", "1e-310"}, {"dx", "1e-10"}}, "dC", "INVALID_INPUT",
       "Fick's first law: with these inputs, concentration difference across the layer (dC) cannot be computed: a "
       "step of the calculation passes the range of numbers this program can represent (about 1e-308 to "
       "1.8e308)."},
      {"linear expansion from a coefficient of 5e-324", "linear_expansion_relation",
       {{"alpha", "5e-324"}, {"L0", "0.5"}, {"dT", "100"}}, "dL", "INVALID_INPUT",
       "Linear expansion equation: with these inputs, change in length (dL) comes out at about 1e-322 m, smaller "
       "than the smallest number this program can represent (about 1e-308): it is effectively zero."},
      {"volume expansion from a coefficient of 5e-324", "volume_expansion_relation",
       {{"alpha", "5e-324"}, {"V0", "1e-6"}, {"dT", "50"}}, "dV", "INVALID_INPUT", ""},
      {"the temperature change of a thermal stress of 5e-324 Pa", "thermal_stress_relation",
       {{"sigma", "5e-324"}, {"E", "2e11"}, {"alpha", "1.2e-5"}}, "dT", "INVALID_INPUT", ""},
      {"an angle of 2 rad is past Schmid's 90 degrees", "schmids_law",
       {{"tau", "15e6"}, {"sigma", "52e6"}, {"phi", "2 rad"}}, "lam", "INVALID_INPUT",
       "Schmid's law: angle between the load and the slip-plane normal (phi) must be at least 0 deg and at most 90 "
       "deg, but it was given as 2 rad. Check this input."},
      {"and so is one of 1e300 rad", "schmids_law", {{"tau", "15e6"}, {"sigma", "52e6"}, {"phi", "1e300 rad"}},
       "lam", "INVALID_INPUT",
       "Schmid's law: angle between the load and the slip-plane normal (phi) must be at least 0 deg and at most 90 "
       "deg, but it was given as 1e+300 rad. Check this input."},
      {"a phase fraction past 1 (the overall composition outside the tie line)", "lever_rule_relation",
       {{"C0", "0.1"}, {"C1", "0.2"}, {"C2", "0.5"}}, "W1", "INVALID_INPUT",
       "Lever rule: with these inputs, mass fraction of the first phase (W1) would come out as 1.333, which is "
       "impossible: it must be at least 0 and at most 1." + closing},
      {"a Poisson's ratio of 1", "shear_modulus_relation", {{"E", "200e9"}, {"G", "50e9"}}, "nu", "INVALID_INPUT",
       "Shear modulus of an isotropic solid: with these inputs, Poisson's ratio (nu) would come out as 1, which is "
       "impossible: it must be greater than -1 and at most 0.5." + closing},
      {"an ordinary flux", "fick_first_law", {{"J", "2.4e-9"}, {"D", "3e-11"}, {"dx", "0.005"}}, "dC", "SOLVED", ""},
      {"no temperature change: a stress of exactly zero", "thermal_stress_relation",
       {{"E", "2e11"}, {"alpha", "1.2e-5"}, {"dT", "0"}}, "sigma", "SOLVED", ""},
      {"an angle inside Schmid's range", "schmids_law", {{"tau", "15e6"}, {"sigma", "52e6"}, {"phi", "45 deg"}},
       "lam", "SOLVED", ""},
      {"a Bragg angle of exactly 90 degrees, the range's closed end", "braggs_law",
       {{"lam", "2e-10"}, {"d", "1e-10"}}, "theta", "SOLVED", ""},
      {"all fibre", "longitudinal_modulus_relation", {{"Ef", "400e9"}, {"Em", "3e9"}, {"Vf", "1"}}, "El", "SOLVED",
       ""},
  };
  for (const RuleRow& row : rows) {
    SCOPED_TRACE(row.what);
    const zy::eng::Answer a = solve_with_texts(row.key, row.given, row.target);
    EXPECT_EQ(a.outcome, row.outcome) << a.message;
    if (!row.message.empty()) {
      EXPECT_EQ(a.message, row.message);
    }
    if (a.outcome != "SOLVED") continue;
    ASSERT_TRUE(a.value.has_value());
    const zy::eng::RelationSpec& r = relation_spec(row.key);
    for (const zy::eng::RelationSymbol& s : r.symbols) {
      if (s.name == row.target) {
        EXPECT_FALSE(zy::eng::breaks_rule(zy::eng::rule_of(s), *a.value)) << *a.value;
      }
    }
  }
}

struct DigitsRow {
  std::string eps;
  std::string target;  // "t" (tau = 200 s given) or "tau" (t = 4000 s given)
  double truth;        // from the decimal inputs, by mpmath at 50 digits
  bool rounded;        // whether fewer than 12 digits hold
};

// Kelvin-Voigt creep deep in its saturation (t about 20 tau): the time and the retardation
// time come from log(1 - eps E / sigma0), where eps E / sigma0 is within 1e-9 of 1, and
// hold only some of their digits. Those are shown, and they are right; further from
// saturation every digit a procedure would show holds.
TEST(Relations, FormulaValuesShowOnlyTheDigitsThatHold) {
  const std::vector<DigitsRow> rows = {
      {"0.0099999999794", "t", 4000.1119708289842888, true},
      {"0.0099999999794", "tau", 199.99440161526473051, true},
      {"0.00999999999", "t", 4144.6531673892822312, true},
      {"0.00999999999", "tau", 193.01976973477859007, true},
      {"0.0099999", "t", 2302.585092994045684, true},
      {"0.0099999", "tau", 347.43558552260146212, true},
      {"0.009932620530009145", "t", 999.99999999999902334, false},
      {"0.009932620530009145", "tau", 800.00000000000078133, false},
  };
  for (const DigitsRow& row : rows) {
    SCOPED_TRACE(row.eps + " for " + row.target);
    std::vector<std::pair<std::string, std::string>> given = {{"eps", row.eps}, {"sigma0", "5e6"}, {"E", "5e8"}};
    given.push_back(row.target == "t" ? std::pair<std::string, std::string>{"tau", "200"}
                                      : std::pair<std::string, std::string>{"t", "4000"});
    const zy::eng::Answer a = solve_with_texts("kelvin_voigt_relation", given, row.target);
    ASSERT_EQ(a.outcome, "SOLVED") << a.message;
    const double unit = rounded_unit(*a.value);
    EXPECT_LE(std::fabs(*a.value - row.truth), std::max(unit, 1e-12 * row.truth)) << zy::num::float_repr(*a.value);
    EXPECT_EQ(unit > 0.0, row.rounded) << zy::num::float_repr(*a.value);
  }
}

}  // namespace
}  // namespace ms
