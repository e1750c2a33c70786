// The documented question forms of the mechanical-property, fracture and composite
// capabilities, read as the question reader would hand them over, give their documented
// outcomes; the variants of a solved form (one number changed) solve as well.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "explain/explain.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/catalog_examples.h"
#include "platform/json.h"

namespace ms {
namespace {

using zy::eng::Answer;
using zy::eng::GivenInput;
using zy::json::Value;

// The capabilities of these topics, as the package files them.
std::map<std::string, std::string> capability_names() {
  std::map<std::string, std::string> names;
  for (const auto& p : builtin_model().data.procedures) {
    // rfind with position 0 can match at the start of the topic alone, so this is a prefix test: a
    // topic that merely contains one of these words further on is left out.
    if (p.topic.rfind("mechanical properties", 0) == 0 || p.topic.rfind("fracture", 0) == 0 ||
        p.topic.rfind("composites", 0) == 0) {
      names[p.key] = p.name;
    }
  }
  return names;
}

// Solves from inputs already held as a JSON object, with no question text involved; read_question
// covers the route through the text.
Answer solve_reading(const std::string& key, const Value& inputs) {
  std::vector<GivenInput> given;
  for (const auto& [name, value] : inputs.members()) given.emplace_back(name, zy::eng::input_value_from_json(value));
  return zy::eng::solve(builtin_model(), key, given, std::nullopt);
}

// "Title: a = 1 unit, b = [1, 2]" read into its inputs, a bracketed list kept whole.
std::vector<GivenInput> read_question(const std::string& q) {
  std::vector<GivenInput> inputs;
  const size_t colon = q.find(':');
  // Without a colon, find returns npos and npos + 1 wraps to 0, so the whole text is read as
  // inputs.
  std::string rest = q.substr(colon + 1);
  std::vector<std::string> parts;
  std::string current;
  int depth = 0;
  for (char c : rest) {
    if (c == '[') ++depth;
    if (c == ']') --depth;
    // A comma splits at depth 0 alone: "strain = [0, 0.1], E = 2 GPa" becomes two parts, and the
    // comma inside the brackets stays in the first.
    if (c == ',' && depth == 0) {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // No comma follows the last part, so the loop leaves it in current and it has to be added here.
  parts.push_back(current);
  for (const std::string& part : parts) {
    const size_t eq = part.find(" = ");
    // Drops remarks that assign nothing, such as "only two" after "strengths = [310, 342]".
    if (eq == std::string::npos) continue;
    const size_t start = part.find_first_not_of(' ');
    // The name runs from the first non-blank character up to " = ", and the value starts three
    // characters later, with its unit still attached.
    inputs.emplace_back(part.substr(start, eq - start), zy::eng::input_str(part.substr(eq + 3)));
  }
  return inputs;
}

// Solves each keyed form of these topics and its variants from their stored inputs, and solves the
// variants a second time from their question text, so that the wording and the stored inputs
// cannot drift apart unnoticed.
TEST(MechanicalForms, SolvedFormsAndTheirVariantsSolve) {
  const std::map<std::string, std::string> names = capability_names();
  // A hard stop, because with no names the loop would skip every form and the closing comparison
  // of 0 with 0 would pass. The number has to be updated when a capability is added to or removed
  // from these topics.
  ASSERT_EQ(names.size(), 23u);
  std::set<std::string> with_forms;
  for (const Value& form : builtin_model().data.forms) {
    const Value* key = form.find("key");
    // Forms without a key are the refused or incomplete questions, which the next test handles.
    if (key == nullptr || !names.count(key->text())) continue;
    with_forms.insert(key->text());
    Answer answer = solve_reading(key->text(), *form.find("inputs"));
    EXPECT_EQ(answer.outcome, "SOLVED") << form.find("q")->text() << ": " << answer.message;
    EXPECT_FALSE(form.find("checks")->items().empty()) << form.find("q")->text();
    for (const Value& variant : form.find("checks")->items()) {
      Answer varied = solve_reading(key->text(), *variant.find("inputs"));
      EXPECT_EQ(varied.outcome, "SOLVED") << variant.find("q")->text() << ": " << varied.message;
      // The variant's question states the inputs it solves.
      std::vector<GivenInput> read = read_question(variant.find("q")->text());
      Answer reread = zy::eng::solve(builtin_model(), key->text(), read, std::nullopt);
      EXPECT_EQ(reread.outcome, "SOLVED") << variant.find("q")->text();
    }
  }
  // Only keys found in names enter the set, so equal sizes mean that no capability is left without
  // a solved form.
  EXPECT_EQ(with_forms.size(), names.size());
}

// A refused or incomplete question names the capability by its words; read with its
// inputs, it gives the outcome it documents.
TEST(MechanicalForms, RefusedQuestionsGiveTheirOutcomes) {
  const std::map<std::string, std::string> names = capability_names();
  std::map<std::string, std::string> key_of_title;
  for (const Value& form : builtin_model().data.forms) {
    const Value* key = form.find("key");
    if (key == nullptr || !names.count(key->text())) continue;
    const std::string& q = form.find("q")->text();
    // Refused forms carry no key, so the words before the colon in a solved form serve as the link
    // back to its capability.
    key_of_title[q.substr(0, q.find(':'))] = key->text();
  }
  int refused = 0;
  for (const Value& form : builtin_model().data.forms) {
    if (form.find("key") != nullptr) continue;
    const std::string& q = form.find("q")->text();
    auto it = key_of_title.find(q.substr(0, q.find(':')));
    // An unknown title is taken to belong to another topic and skipped without a failure, which is
    // why the total is checked at the end.
    if (it == key_of_title.end()) continue;
    ++refused;
    Answer answer = zy::eng::solve(builtin_model(), it->second, read_question(q), std::nullopt);
    EXPECT_EQ(answer.outcome, form.find("outcome")->text()) << q << ": " << answer.message;
  }
  // The exact count catches a refused question whose title has stopped matching any solved form.
  EXPECT_EQ(refused, 34);
}

TEST(MechanicalForms, QuestionsNamedInTheDescriptionsAreDocumented) {
  std::map<std::string, std::string> outcomes;
  // Keyed by the full question text, so a change of wording, unit or input order in a form also
  // has to be made in the expected list.
  for (const Value& form : builtin_model().data.forms) outcomes[form.find("q")->text()] = form.find("outcome")->text();
  const std::map<std::string, std::string> expected = {
      {"Young's modulus from data: stress = [0, 200], strain = [0, 0.001, 0.002]", "INVALID_INPUT"},
      {"Elastic constants: E = 200000 MPa, nu = 0.5", "INVALID_INPUT"},
      {"Elastic deformation: F = 15 kN, d0 = 10 mm, l0 = 30 cm, E = 110 GPa, nu = 0.7", "INVALID_INPUT"},
      {"True stress and strain: stress = 0.4 GPa, strain = -2", "INVALID_INPUT"},
      {"Thermal stress: E = 70 GPa, alpha = 23e-6 1/K, dT = -100 K, constraint = biaxial", "INVALID_INPUT"},
      {"Modulus of resilience: sy = 415 MPa", "NEEDS_INPUT"},
      {"Toughness: stress = [0, 400, 500], strain = [0, 0.1, 0.05]", "INVALID_INPUT"},
      {"Offset yield strength: strain = [0, 0.001, 0.002], stress = [0, 200, 400], E = 200 GPa", "INVALID_INPUT"},
      {"Larson-Miller parameter: T = 1073 K", "NEEDS_INPUT"},
      {"Fracture stress: K_IC = 26 MPa*m^0.5", "NEEDS_INPUT"},
      {"Griffith critical stress: E = 69 GPa, gamma_s = 0.3 J/m^2", "NEEDS_INPUT"},
      {"Critical crack length: K_IC = 55 MPa*m^0.5, sigma = -0.01 GPa", "INVALID_INPUT"},
      {"Weibull modulus: strengths = [310, 342], only two", "INVALID_INPUT"},
      {"Average and standard deviation: measurements = [250], only one", "INVALID_INPUT"},
      {"Weibull failure probability: sigma = 0.3 GPa, sigma0 = 0.4 GPa, m = -2", "INVALID_INPUT"},
      {"Weibull design stress: P_failure = 1.5, sigma0 = 0.4 GPa, m = 10", "INVALID_INPUT"},
  };
  // Indexing a question that is not documented yields an empty outcome, which differs from the
  // expected one and so fails with the question as its message.
  for (const auto& [q, outcome] : expected) EXPECT_EQ(outcomes[q], outcome) << q;
}

// The first fault of a formula tree by the tree grammar (tags and their arguments), or "".
std::string tree_fault(const Value& node) {
  // A node is an array whose first item is its tag. The function checks the arguments that the tag
  // calls for and descends into child nodes, returning the first fault met from left to right.
  if (!node.is_array() || node.size() == 0 || !node.items()[0].is_string()) return "not a node";
  const std::string& tag = node.items()[0].text();
  const auto& args = node.items();
  // Counts the arguments without the tag, so args[1] to args[n] are the valid ones.
  const size_t n = args.size() - 1;
  auto text_at = [&](size_t i) { return i <= n && args[i].is_string(); };
  // Has no bounds check of its own, unlike text_at, so each use has to test n first.
  auto sub = [&](size_t i) { return tree_fault(args[i]); };
  if (tag == "i" || tag == "k" || tag == "n" || tag == "o" || tag == "p" || tag == "r" || tag == "t")
    return text_at(1) ? "" : tag + ": text";
  if (tag == "s") return n >= 1 && args[1].is_number() ? "" : "s: em";
  if (tag == "g") {
    if (n < 1 || !args[1].is_array()) return "g: row";
    for (const Value& child : args[1].items())
      if (std::string f = tree_fault(child); !f.empty()) return f;
    return "";
  }
  // The second child's fault shows only if the first child has none: in ["f", ["n", "1"], ["zz"]]
  // the first is sound and the result is "unknown node zz".
  if (tag == "f") return n >= 2 ? (sub(1).empty() ? sub(2) : sub(1)) : "f arguments";
  if (tag == "^" || tag == "_") return n == 2 ? (sub(1).empty() ? sub(2) : sub(1)) : tag + " arguments";
  if (tag == "q") return n >= 1 ? sub(1) : "q arguments";
  if (tag == "d") return n == 3 && text_at(1) && text_at(2) ? sub(3) : "d arguments";
  if (tag == "a") return n == 2 && text_at(1) ? sub(2) : "a arguments";
  if (tag == "L") {
    if (n != 3 || !text_at(1)) return "L arguments";
    // Arguments 2 and 3 must be present but may be null; a null one is skipped, not read as a
    // node.
    for (size_t i = 2; i <= 3; ++i)
      if (!args[i].is_null())
        if (std::string f = sub(i); !f.empty()) return f;
    return "";
  }
  return "unknown node " + tag;
}

// Every catalog record of these topics carries its typeset equation, in the tree grammar,
// and its condition trees line up with its conditions.
TEST(MechanicalForms, CatalogRecordsCarryFormulaTrees) {
  auto catalog = zy::json::parse(builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  const Value* caps = catalog.value->find("caps");
  ASSERT_NE(caps, nullptr);
  for (const auto& [key, name] : capability_names()) {
    const Value* record = caps->find(key);
    ASSERT_NE(record, nullptr) << key;
    const Value* math = record->find("math");
    ASSERT_NE(math, nullptr) << key;
    EXPECT_EQ(tree_fault(*math), "") << key;
    EXPECT_FALSE(record->find("eq")->items().empty()) << key;
    // Condition trees are optional, but where they exist there is one entry per condition, matched
    // by position. A null entry holds the place of a condition that has no tree.
    if (const Value* cond_math = record->find("cond_math")) {
      EXPECT_EQ(cond_math->size(), record->find("conditions")->size()) << key;
      for (const Value& tree : cond_math->items()) {
        if (!tree.is_null()) {
          EXPECT_EQ(tree_fault(tree), "") << key;
        }
      }
    }
  }
}

// Both explanation texts fill from the worked example given with its required inputs
// only: a template never waits on an optional input or an output that may be absent.
TEST(MechanicalForms, ExplanationsFillWithoutOptionalInputs) {
  auto catalog = zy::json::parse(builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  const Value* caps = catalog.value->find("caps");
  const Value* explain = catalog.value->find("explain");
  ASSERT_NE(explain, nullptr);
  for (const auto& p : builtin_model().data.procedures) {
    if (!capability_names().count(p.key)) continue;
    std::vector<GivenInput> required;
    for (GivenInput& given : testing::catalog_prefill(*caps->find(p.key))) {
      // Keeps a prefilled input only if the procedure declares its symbol as required, which
      // leaves optional inputs out of both the solve and the template context.
      for (const auto& spec : p.inputs)
        if (spec.symbol == given.first && spec.required) required.push_back(std::move(given));
    }
    const Answer a = zy::eng::solve(builtin_model(), p.key, required, std::nullopt);
    ASSERT_EQ(a.outcome, "SOLVED") << p.key << ": " << a.message;
    Value inputs = Value::object();
    for (const GivenInput& given : required) {
      Value entry = Value::object();
      // Expects the prefilled value to be held as text; std::get throws if it holds another
      // alternative.
      entry.set("value", Value::string(std::get<zy::eng::given::Str>(given.second).text));
      inputs.set(given.first, std::move(entry));
    }
    Value outputs = Value::object();
    for (const auto& out : a.values) {
      Value entry = Value::object();
      entry.set("value", out.value);
      entry.set("unit", Value::string(out.unit));
      outputs.set(out.name, std::move(entry));
    }
    // Mirrors what the templates read: each input symbol with a value, and each output name with a
    // value and a unit.
    Value context = Value::object();
    context.set("inputs", std::move(inputs));
    context.set("outputs", std::move(outputs));
    const Value* texts = explain->find(p.key);
    ASSERT_NE(texts, nullptr) << p.key;
    for (const char* field : {"short", "standard"}) {
      const Value* templ = texts->find(field);
      ASSERT_NE(templ, nullptr) << p.key << " " << field;
      // An empty result means that the template asks for something this context lacks.
      EXPECT_TRUE(zy::eng::fill_explanation(templ->text(), context).has_value()) << p.key << " " << field;
    }
  }
}

}  // namespace
}  // namespace ms
