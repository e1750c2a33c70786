// The model's formulas (relations) held against themselves and against the procedures
// they restate: every closed form, solved and put back, satisfies its equation, and a
// formula solved forward gives what its procedure gives, on the procedure's worked
// example and on inputs drawn around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "expr/evaluate.h"
#include "expr/node.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "num/number_text.h"
#include "platform/json.h"
#include "relation/formula_text.h"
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

// The same point with every real-valued number scaled by a factor within e^±0.25; whole
// numbers (indices, counts) stay.
ProcedurePoint scattered(const ProcedurePoint& base, const zy::eng::ProcedureSpec& spec, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> spread(-0.25, 0.25);
  ProcedurePoint point = base;
  for (auto& [name, text] : point.texts) {
    auto input = std::find_if(spec.inputs.begin(), spec.inputs.end(),
                              [&](const zy::eng::InputSpec& i) { return i.symbol == name; });
    if (input == spec.inputs.end() || input->type != "number" || !point.numbers.contains(name)) continue;
    const double v = point.numbers[name] * std::exp(spread(rng));
    point.numbers[name] = v;
    text = zy::num::float_repr(v);
  }
  return point;
}

// A procedure reports its results to 12 significant digits, which moves a value by up to
// 5e-12 of itself (half a unit in the 12th digit of a mantissa near 1); beyond that
// rounding, the formula and the procedure agree to 1e-12.
constexpr double kAgreement = 5e-12 + 1e-12;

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
  } else if (relative_difference(*by_relation.value, *expected) > kAgreement) {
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
  std::mt19937_64 rng(20261213);
  for (const RelationFile& f : relation_files()) {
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
  std::mt19937_64 rng(5813);
  std::uniform_real_distribution<double> spread(-0.2, 0.2);
  for (const RelationFile& f : relation_files()) {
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
        EXPECT_LT(residual->residual, 1e-9) << f.key << " for " << s.name;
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
