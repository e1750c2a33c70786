// The built-in documents agree with each other and with the dispatch table.
#include "lib/documents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ask/question/asked_output.h"
#include "lib/capability_table.h"
#include "num/number_text.h"
#include "pack/model_data.h"
#include "platform/json.h"

namespace ms {
namespace {

using zy::json::Value;

Value parse(std::string_view text) {
  zy::json::ParseOptions options;
  options.reject_duplicate_keys = true;
  zy::json::ParseResult r = zy::json::parse(text, options);
  EXPECT_TRUE(r.ok()) << r.error.message << " at " << r.error.line << ":" << r.error.column;
  return r.ok() ? *r.value : Value();
}

const zy::eng::ModelData& package() {
  static const zy::eng::ModelData data = [] {
    auto loaded = zy::eng::load_model_data(builtin_package_text());
    EXPECT_TRUE(loaded.ok()) << loaded.message();
    return loaded.ok() ? std::move(loaded).value() : zy::eng::ModelData{};
  }();
  return data;
}

// The texts a meaning may use to announce a default: "default 1", "default 1.0", "default variable".
std::set<std::string> announced(const InputDefault& d) {
  switch (d.kind) {
    case InputDefault::Kind::Int: return {std::to_string(d.int_value)};
    case InputDefault::Kind::Float: {
      char g[32];
      std::snprintf(g, sizeof g, "%g", d.float_value);
      return {zy::num::float_repr(d.float_value), g};
    }
    case InputDefault::Kind::Str: return {std::string(d.str_value)};
    case InputDefault::Kind::None: break;
  }
  return {};
}

TEST(BuiltinDocuments, PackageIsWrittenInPackageStyleAndLoads) {
  std::string_view text = builtin_package_text();
  for (char c : text) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_EQ(zy::json::write_package(parse(text)), text);
  EXPECT_EQ(package().model, "materials_science");
  EXPECT_EQ(package().version, "1.0.3");
  EXPECT_GE(package().relations.size(), 30u);
  ASSERT_TRUE(package().kinds.count("length"));
  EXPECT_EQ(package().kinds.at("length").unit, "m");
}

TEST(BuiltinDocuments, EveryDispatchRowMatchesItsProcedure) {
  std::set<std::string> rows;
  for (const CapabilityRow& row : capability_table()) {
    rows.insert(std::string(row.key));
    const zy::eng::ProcedureSpec* spec = nullptr;
    for (const auto& p : package().procedures)
      if (p.key == row.key) spec = &p;
    ASSERT_NE(spec, nullptr) << row.key << " has no procedure in the package";
    EXPECT_TRUE(spec->native) << row.key;
    ASSERT_EQ(spec->inputs.size(), row.inputs().size()) << row.key;
    for (size_t i = 0; i < spec->inputs.size(); ++i) {
      const CapabilityInput& input = row.inputs()[i];
      const zy::eng::InputSpec& declared = spec->inputs[i];
      EXPECT_EQ(declared.symbol, input.symbol) << row.key << " input " << i;
      EXPECT_EQ(declared.required, input.required) << row.key << " " << declared.symbol;
      bool named = input.required || input.fallback.kind == InputDefault::Kind::None;
      for (const std::string& text : announced(input.fallback))
        named = named || declared.meaning.find("default " + text) != std::string::npos;
      EXPECT_TRUE(named) << row.key << " " << declared.symbol << ": the meaning does not announce the default";
    }
  }
  for (const auto& p : package().procedures) EXPECT_TRUE(rows.count(p.key)) << p.key << " has no dispatch row";
}

TEST(BuiltinDocuments, CatalogAndIndexCoverEveryCapabilityUnderOneTitle) {
  Value catalog = parse(builtin_catalog_text());
  Value index = parse(builtin_family_index_text());
  ASSERT_EQ(index.size(), 1u);
  const Value& model = index.items()[0];
  EXPECT_EQ(model.find("id")->text(), "materials_science");
  EXPECT_EQ(catalog.find("id")->text(), "materials_science");
  EXPECT_EQ(catalog.find("summary")->text(), model.find("summary")->text());

  std::map<std::string, std::string> index_titles;
  const Value& topics = *model.find("topics");
  for (size_t t = 0; t < topics.size(); ++t) {
    const Value& topic = topics.items()[t];
    if (t > 0) {
      EXPECT_LT(topics.items()[t - 1].find("name")->text(), topic.find("name")->text());
    }
    const Value& caps = *topic.find("caps");
    for (size_t c = 0; c < caps.size(); ++c) {
      const auto& triple = caps.items()[c].items();
      ASSERT_EQ(triple.size(), 3u);
      if (c > 0) {
        EXPECT_LT(caps.items()[c - 1].items()[1].text(), triple[1].text());
      }
      const bool formula = std::any_of(package().relations.begin(), package().relations.end(),
                                       [&](const zy::eng::RelationSpec& r) { return r.key == triple[0].text(); });
      EXPECT_EQ(triple[2].text(), formula ? "formula" : "procedure") << triple[0].text();
      EXPECT_TRUE(index_titles.emplace(triple[0].text(), triple[1].text()).second) << triple[0].text();
    }
  }

  const Value& caps = *catalog.find("caps");
  EXPECT_EQ(caps.size(), package().procedures.size() + package().relations.size());
  EXPECT_EQ(index_titles.size(), package().procedures.size() + package().relations.size());
  for (const auto& p : package().procedures) {
    const Value* record = caps.find(p.key);
    ASSERT_NE(record, nullptr) << p.key << " has no catalog record";
    EXPECT_EQ(record->find("name")->text(), p.name);
    ASSERT_TRUE(index_titles.count(p.key)) << p.key << " is not in the family index";
    EXPECT_EQ(index_titles[p.key], p.name);
    EXPECT_EQ(record->find("kind")->text(), "procedure");
  }
  for (const auto& r : package().relations) {
    const Value* record = caps.find(r.key);
    ASSERT_NE(record, nullptr) << r.key << " has no catalog record";
    EXPECT_EQ(record->find("name")->text(), r.name);
    EXPECT_EQ(record->find("kind")->text(), "formula");
    EXPECT_EQ(record->find("target")->text(), r.lhs);
    // The page starts from the worked example whichever quantity it is asked to find.
    for (const auto& s : r.symbols) EXPECT_NE(record->find("example")->find(s.name), nullptr) << r.key << " " << s.name;
    EXPECT_EQ(index_titles[r.key], r.name);
  }
}

TEST(BuiltinDocuments, TheWholeModelIn13TopicsAnd88CapabilitiesBesideItsFormulas) {
  Value catalog = parse(builtin_catalog_text());
  Value index = parse(builtin_family_index_text());
  const std::vector<std::pair<std::string, size_t>> expected = {
      {"Ceramics", 2},          {"Composites", 2},    {"Crystal structures", 16}, {"Defects", 4},
      {"Diffraction", 11},      {"Diffusion", 6},     {"Electronic properties", 5}, {"Fracture", 6},
      {"Mechanical properties", 15}, {"Phase diagrams", 6}, {"Phase transformations", 2}, {"Polymers", 8},
      {"Thermal properties", 5}};
  std::vector<std::pair<std::string, size_t>> topics;
  for (const Value& topic : index.items()[0].find("topics")->items()) {
    size_t procedures = 0;
    for (const Value& triple : topic.find("caps")->items()) procedures += triple.items()[2].text() == "procedure";
    // A topic of formulas alone (optical properties, corrosion) holds no capability.
    if (procedures > 0) topics.emplace_back(topic.find("name")->text(), procedures);
  }
  EXPECT_EQ(topics, expected);
  EXPECT_EQ(catalog.find("caps")->size(), 88u + package().relations.size());
  EXPECT_EQ(catalog.find("explain")->size(), 84u);
  EXPECT_EQ(package().procedures.size(), 88u);
}

// A formula tree is a "g" group at its root; every node is an array led by its tag.
bool is_group(const Value& node) {
  return node.is_array() && node.size() == 2 && node.items()[0].is_string() && node.items()[0].text() == "g" &&
         node.items()[1].is_array();
}

TEST(BuiltinDocuments, FormulaTreesAreGroupsAndFollowTheConditions) {
  Value catalog = parse(builtin_catalog_text());
  for (const auto& [key, record] : catalog.find("caps")->members()) {
    const Value* math = record.find("math");
    if (math != nullptr) {
      EXPECT_TRUE(is_group(*math)) << key;
    }
    const Value* cond_math = record.find("cond_math");
    if (cond_math == nullptr) continue;
    ASSERT_EQ(cond_math->size(), record.find("conditions")->size()) << key;
    for (const Value& tree : cond_math->items()) EXPECT_TRUE(tree.is_null() || is_group(tree)) << key;
  }

  // Where a condition is words rather than a formula, its tree is null.
  const std::map<std::string, std::vector<bool>> typeset = {
      {"unit_cell_volume", {false, true}},
      {"miller_bravais_to_three_index", {false, true}},
      {"radius_ratio_coordination", {true}},
      {"lever_rule", {true, false}},
  };
  for (const auto& [key, pattern] : typeset) {
    const Value* cond_math = catalog.find("caps")->find(key)->find("cond_math");
    ASSERT_NE(cond_math, nullptr) << key;
    std::vector<bool> present;
    for (const Value& tree : cond_math->items()) present.push_back(!tree.is_null());
    EXPECT_EQ(present, pattern) << key;
  }
  for (const char* key : {"unit_cell_volume", "hcp_cell_density", "cubic_lattice_parameter", "theoretical_density",
                          "lattice_parameter_from_density", "atomic_packing_factor", "polymorphic_volume_change",
                          "ceramic_density", "radius_ratio_coordination", "space_group", "planar_density",
                          "linear_density", "angle_between_planes", "angle_between_directions",
                          "angle_between_directions_cubic", "miller_indices_from_intercepts",
                          "miller_bravais_to_three_index", "miller_bravais_direction"}) {
    EXPECT_NE(catalog.find("caps")->find(key)->find("math"), nullptr) << key;
  }
}

// The question reader places values and finds the asked result by these words, so each
// phrase names one quantity of its capability; only a result and its display twin, which
// the reader takes as one, share theirs.
TEST(BuiltinDocuments, EveryInputAndResultHasWordsOfItsOwn) {
  ASSERT_EQ(package().procedures.size(), 88u);
  for (const zy::eng::ProcedureSpec& p : package().procedures) {
    std::map<std::string, std::string> owner;  // phrase -> symbol
    auto claim = [&](const std::string& symbol, const std::vector<std::string>& words) {
      EXPECT_FALSE(words.empty()) << p.key << " " << symbol;
      for (const std::string& w : words) {
        auto [it, added] = owner.emplace(w, symbol);
        if (added || it->second == symbol) continue;
        const zy::eng::OutputSpec* first = nullptr;
        const zy::eng::OutputSpec* second = nullptr;
        for (const zy::eng::OutputSpec& o : p.outputs) {
          if (o.symbol == it->second) first = &o;
          if (o.symbol == symbol) second = &o;
        }
        EXPECT_TRUE(first && second && zy::ask::one_quantity_twins(*first, *second))
            << p.key << ": '" << w << "' names both " << it->second << " and " << symbol;
      }
    };
    for (const zy::eng::InputSpec& in : p.inputs) claim(in.symbol, in.words);
    for (const zy::eng::OutputSpec& out : p.outputs) claim(out.symbol, out.words);
  }
}

}  // namespace
}  // namespace ms
