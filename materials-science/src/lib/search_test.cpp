// The capability search over the built-in model.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "ask/search/documented_questions.h"
#include "ask/search/form_matching.h"
#include "ask/search/index_cache.h"
#include "ask/numbers/input_json.h"
#include "ask/search/search.h"
#include "lib/model.h"
#include "platform/json.h"

namespace ms {
namespace {

using namespace zy::ask;

const zy::eng::ModelData& data() { return builtin_model().data; }

std::vector<std::string> keys_of(const std::string& reply) {
  std::vector<std::string> out;
  const zy::json::ParseResult parsed = zy::json::parse(reply);
  for (const zy::json::Value& hit : parsed.value->items()) out.push_back(hit.find("key")->text());
  return out;
}

float score_of(const std::vector<RankedHit>& hits, const SearchIndex& index, std::string_view key) {
  for (const RankedHit& h : hits)
    if (index.docs[h.doc].key == key) return h.score;
  ADD_FAILURE() << "no hit " << key;
  return 0.0f;
}

// Each query's first hit is the key beside it.
void expect_first(std::span<const std::pair<const char*, const char*>> cases) {
  for (const auto& [query, key] : cases) {
    const std::vector<std::string> keys = keys_of(search_capabilities(data(), query, 6));
    ASSERT_FALSE(keys.empty()) << query;
    EXPECT_EQ(keys[0], key) << query;
  }
}

TEST(BuiltinSearch, RanksTheNamedCapabilityFirst) {
  const std::pair<const char*, const char*> cases[] = {
      {"theoretical density", "theoretical_density"},
      {"angle between planes", "angle_between_planes"},
      {"Angle Between PLANES", "angle_between_planes"},
      {"atomic packing fac", "atomic_packing_factor"},
      {"miller bravais", "miller_bravais_direction"},
      {"theoretcal densty", "theoretical_density"},
  };
  expect_first(cases);
  EXPECT_EQ(search_capabilities(data(), "the ", 5), "[]");
}

// A capability's own name still finds it before the formula it restates, and the
// equation's name finds the formula.
TEST(BuiltinSearch, FormulasRankBesideTheCapabilitiesTheyRestate) {
  const std::pair<const char*, const char*> cases[] = {
      {"Bragg angle", "bragg_angle"},
      {"bragg spacing", "bragg_spacing"},
      {"Bragg's law", "braggs_law"},
      {"hall-petch equation", "hall_petch_equation"},
      {"Schmid's law", "schmids_law"},
      {"Wiedemann-Franz law", "wiedemann_franz_law"},
      {"wiedemann franz", "wiedemann_franz"},
      {"critical fibre length", "critical_fiber_length"},
      {"lever rule", "lever_rule"},
      {"Griffith criterion", "griffith_relation"},
      {"Arrhenius equation of diffusion", "arrhenius_diffusion"},
  };
  expect_first(cases);
  const zy::json::ParseResult hit = zy::json::parse(search_capabilities(data(), "Bragg's law", 1));
  EXPECT_EQ(hit.value->items()[0].find("kind")->text(), "formula");
}

// A quantity that only a formula gives finds that formula first, before the capabilities
// whose words name it as an input; a quantity a capability gives still finds the
// capability, and a capability's own name its capability.
TEST(BuiltinSearch, AQuantityOnlyAFormulaGivesFindsTheFormula) {
  const std::pair<const char*, const char*> cases[] = {
      // Only the formulas give these.
      {"order of reflection", "braggs_law"},
      {"diffraction order", "braggs_law"},
      {"geometry factor", "fracture_toughness_relation"},
      {"sum of the squared Miller indices", "cubic_interplanar_spacing"},
      {"ASTM grain size number", "astm_grain_size_relation"},
      // Capabilities give these: the formula that also does stays behind them.
      {"diffusion coefficient", "arrhenius_diffusivity"},
      {"pre-exponential factor", "diffusion_arrhenius_fit"},
      {"grain-size strengthening", "hall_petch"},
      {"theoretical density", "theoretical_density"},
      {"Bragg angle", "bragg_angle"},
  };
  expect_first(cases);
  // Formulas give Poisson's ratio alone (the lateral strain, the shear modulus, a rod's change
  // of diameter), scored alike within a float's rounding, which any formula added to the model
  // may tip: the first two are such formulas, never a capability.
  const std::vector<std::string> poisson = keys_of(search_capabilities(data(), "Poisson's ratio", 6));
  ASSERT_GE(poisson.size(), 2u);
  const std::set<std::string> giving_nu{"lateral_strain_relation", "shear_modulus_relation", "diameter_change_round_relation"};
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(giving_nu.contains(poisson[i])) << poisson[i];
}

TEST(BuiltinSearch, TypedKeyWithSpacesGetsTheKeyBonus) {
  const std::shared_ptr<const SearchIndex> index = shared_search_index(data());
  // Two spaces read the same words but are no key: the difference is the bonus alone.
  const std::vector<RankedHit> typed = search_hits(*index, "angle between planes");
  const std::vector<RankedHit> not_key = search_hits(*index, "angle  between planes");
  EXPECT_EQ(index->docs[typed[0].doc].key, "angle_between_planes");
  EXPECT_EQ(score_of(typed, *index, "angle_between_planes"), score_of(not_key, *index, "angle_between_planes") + 10.0f);
  EXPECT_EQ(score_of(typed, *index, "angle_between_directions"), score_of(not_key, *index, "angle_between_directions"));
}

TEST(BuiltinSearch, EveryDocumentedQuestionCompilesAndReadsItsOwnValues) {
  const std::shared_ptr<const SearchIndex> index = shared_search_index(data());
  ASSERT_EQ(index->documented_questions.size(), data().forms.size());
  size_t slots = 0;
  size_t checks_read = 0;
  for (size_t i = 0; i < data().forms.size(); ++i) {
    const zy::json::Value& form = data().forms[i];
    const DocumentedQuestion& q = index->documented_questions[i];
    SCOPED_TRACE(form.find("q")->text());
    EXPECT_EQ(q.outcome, form.find("outcome")->text());
    if (q.outcome != "SOLVED") continue;
    EXPECT_EQ(q.key, form.find("key")->text());
    for (const auto& [name, value] : q.inputs) slots += std::holds_alternative<Slot>(value);

    // The form's own question and every variant that the slots can read give the documented values.
    std::vector<std::pair<std::string, const zy::json::Value*>> questions = {{form.find("q")->text(), form.find("inputs")}};
    if (const zy::json::Value* checks = form.find("checks"))
      for (const zy::json::Value& c : checks->items()) questions.emplace_back(c.find("q")->text(), c.find("inputs"));
    for (size_t k = 0; k < questions.size(); ++k) {
      const std::vector<Token> tokens = tokenize(questions[k].first);
      const TokenRange r = trim_question_tokens(tokens);
      const std::optional<FormMatch> m = match_documented_question(q, std::span(tokens).subspan(r.start, r.end - r.start));
      if (k == 0) {
        ASSERT_TRUE(m.has_value());
      }
      if (!m) continue;
      checks_read += k > 0;
      for (const auto& [name, value] : m->inputs) {
        const zy::json::Value* documented = questions[k].second->find(name);
        ASSERT_NE(documented, nullptr) << name;
        EXPECT_TRUE(form_values_agree(input_value_to_json(value), *documented, false))
            << questions[k].first << ": " << name;
      }
    }
  }
  EXPECT_GT(slots, 0u);
  EXPECT_GT(checks_read, 0u);
}

struct GroupFigures {
  size_t groups = 0;
  size_t required_only = 0;
  size_t all_inputs = 0;
  size_t shared = 0;
};

// Counted straight from the package: each procedure's (type, kind) texts joined in
// sorted order, once with the required inputs only and once with all of them.
GroupFigures independent_count(const zy::eng::ModelData& model) {
  std::map<std::string, std::set<std::string>> groups;
  for (const zy::eng::ProcedureSpec& p : model.procedures) {
    std::multiset<std::string> required;
    std::multiset<std::string> all;
    for (const zy::eng::InputSpec& in : p.inputs) {
      const std::string pair = (in.type.empty() ? "number" : in.type) + "\x1f" + in.kind;
      all.insert(pair);
      if (in.required) required.insert(pair);
    }
    std::string r = "required:";
    for (const std::string& s : required) r += s + "\x1e";
    std::string a = "all:";
    for (const std::string& s : all) a += s + "\x1e";
    groups[r].insert(p.key);
    groups[a].insert(p.key);
  }
  GroupFigures f;
  for (const auto& [sig, keys] : groups) {
    ++f.groups;
    (sig.starts_with("required:") ? f.required_only : f.all_inputs) += 1;
    f.shared += keys.size() > 1;
  }
  return f;
}

TEST(BuiltinSearch, SignatureGroupFigures) {
  const std::shared_ptr<const SearchIndex> index = shared_search_index(data());
  GroupFigures built;
  for (const auto& [sig, keys] : index->signature_groups) {
    ++built.groups;
    const bool all = !sig.empty() && sig.back() == std::pair<std::string, std::string>{"*", "all"};
    (all ? built.all_inputs : built.required_only) += 1;
    built.shared += keys.size() > 1;
  }
  // The figures of the complete model, and the same figures counted straight from the package.
  for (const GroupFigures& expected : {GroupFigures{136, 65, 71, 26}, independent_count(data())}) {
    EXPECT_EQ(built.groups, expected.groups);
    EXPECT_EQ(built.required_only, expected.required_only);
    EXPECT_EQ(built.all_inputs, expected.all_inputs);
    EXPECT_EQ(built.shared, expected.shared);
  }

  const auto group_of = [&](const std::vector<zy::eng::InputSpec>& inputs, bool required_only) {
    InputSignature sig = input_signature(inputs, required_only);
    if (!required_only) sig.emplace_back("*", "all");
    const std::vector<std::string>* g = signature_group(*index, sig);
    return g ? *g : std::vector<std::string>{};
  };
  const zy::eng::ProcedureSpec* planes = nullptr;
  const zy::eng::ProcedureSpec* volume = nullptr;
  for (const zy::eng::ProcedureSpec& p : data().procedures) {
    if (p.key == "angle_between_planes") planes = &p;
    if (p.key == "polymorphic_volume_change") volume = &p;
  }
  ASSERT_NE(planes, nullptr);
  ASSERT_NE(volume, nullptr);
  for (bool required_only : {true, false}) {
    const std::vector<std::string> g = group_of(planes->inputs, required_only);
    EXPECT_NE(std::find(g.begin(), g.end(), "angle_between_directions"), g.end());
  }
  const std::vector<std::string> lengths = group_of(volume->inputs, true);
  EXPECT_NE(std::find(lengths.begin(), lengths.end(), "radius_ratio_coordination"), lengths.end());
}

TEST(BuiltinSearch, ThreadsSearchingAtOnceGetTheSameReplies) {
  const char* queries[] = {"theoretical density", "angle between planes", "latt", "cubic x-ray", "miller"};
  std::vector<std::string> expected;
  for (const char* q : queries) expected.push_back(search_capabilities(data(), q, 10));
  std::vector<std::vector<std::string>> seen(8);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round)
        for (const char* q : queries) seen[t].push_back(search_capabilities(data(), q, 10));
    });
  for (std::thread& t : threads) t.join();
  for (const std::vector<std::string>& replies : seen)
    for (size_t i = 0; i < replies.size(); ++i) EXPECT_EQ(replies[i], expected[i % std::size(queries)]);
}

TEST(BuiltinSearch, FuzzedQueriesGiveValidReplies) {
  std::set<std::string> known;
  for (const zy::eng::ProcedureSpec& p : data().procedures) known.insert(p.key);
  for (const zy::eng::RelationSpec& r : data().relations) known.insert(r.key);
  std::mt19937 rng(87);
  const char* words[] = {"density", "angle", "plane", "the", "of", "x-ray", "miller", "cubic", "latt", "young's",
                         "5", "nm", "(1,0,0)", "[1 1 0]", "σ", "é", "-", "'", "  ", "\t", "\xff", "\xc3"};
  std::vector<std::string> queries = {std::string(1 << 20, 'x'), std::string(10000, '-'), std::string(2000, '\x01'),
                                      std::string("dens\0ity", 8)};
  for (int i = 0; i < 400; ++i) {
    std::string q;
    const size_t n = rng() % 20;
    for (size_t k = 0; k < n; ++k) q += std::string(words[rng() % std::size(words)]) + (rng() % 3 ? " " : "");
    queries.push_back(q);
  }
  for (const std::string& q : queries) {
    const zy::json::ParseResult reply = zy::json::parse(search_capabilities(data(), q, 6));
    ASSERT_TRUE(reply.ok()) << q;
    ASSERT_TRUE(reply.value->is_array());
    EXPECT_LE(reply.value->size(), 6u);
    for (const zy::json::Value& hit : reply.value->items()) EXPECT_TRUE(known.contains(hit.find("key")->text())) << q;
  }
}

}  // namespace
}  // namespace ms
