// The display rule over every page of the model: each capability's and formula's worked
// example answered, and each formula solved for every one of its quantities, shows no text
// as a program writes it.
#include "selftest/display_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "compute/answer_figures.h"
#include "data/shown_text.h"
#include "math/text_formula.h"

namespace qd {
namespace {

const ModelEntry& ours() { return model_table()[0]; }

// The figures' titles and captions of a request, without drawing them.
std::vector<FigureItem> figure_texts(const std::string& request) {
  std::vector<FigureItem> out;
  zy::json::ParseResult parsed = zy::json::parse(figure_array_text(ours().model(), request));
  if (!parsed.ok() || !parsed.value->is_array()) return out;
  for (const zy::json::Value& f : parsed.value->items()) {
    FigureItem item;
    item.title = f.find("title")->text();
    item.caption = f.find("caption")->text();
    out.push_back(std::move(item));
  }
  return out;
}

TEST(DisplayRule, EveryPageReadsAsATextbookWritesIt) {
  const bool verbose = std::getenv("QUORLEN_DISPLAY_VERBOSE") != nullptr;
  std::vector<std::string> keys;
  for (const auto& [key, cap] : catalog_for(0).caps) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  DisplayCounts counts;
  std::size_t pages = 0, formulas = 0, solved = 0;
  for (const std::string& key : keys) {
    std::optional<CapabilityForm> form = capability_form(key);
    ASSERT_TRUE(form) << key;
    const CapData* cap = catalog_for(0).find_cap(key);
    ++pages;
    // A formula is also solved for each of its other quantities, from the worked example.
    std::vector<std::optional<std::string>> targets{form->target};
    if (form->is_relation) {
      ++formulas;
      for (const FormRow& row : form->rows)
        if (row.name != form->target) targets.emplace_back(row.name);
    }
    for (const std::optional<std::string>& target : targets) {
      CapabilityForm asked = *form;
      asked.target = target;
      auto [result, request] = run_request(ours(), asked);
      solved += result.solved;
      EXPECT_TRUE(result.solved) << key << " for " << target.value_or("its result") << ": " << result.message;
      const std::vector<ShownPageText> texts =
          shown_page_texts(asked, result, result.solved ? figure_texts(request) : std::vector<FigureItem>{}, cap);
      if (verbose)
        for (const ShownPageText& t : texts) std::printf("%s | %s | %s\n", key.c_str(), t.where.c_str(), t.text.c_str());
      check_shown_texts(key, texts, counts);
    }
  }
  for (const std::string& fault : counts.faults) ADD_FAILURE() << fault;
  // Every capability and every formula of the model has its page here.
  const zy::eng::ModelData& data = ours().model().data;
  EXPECT_EQ(pages, data.procedures.size() + data.relations.size());
  EXPECT_EQ(formulas, data.relations.size());
  std::printf("%zu pages (%zu formulas), %zu answers: %s", pages, formulas, solved, display_line(counts).c_str());
}

// The rule finds what it is for, and passes what a textbook writes.
TEST(DisplayRule, ChecksFindTheProgramsSpellings) {
  struct Case {
    const char* text;
    ShownPageText::Kind kind;
    int names, units, exponents;
  } cases[] = {
      {"HOLDS WHEN: alpha constant", ShownPageText::Kind::Prose, 1, 0, 0},
      {"Filled from built-in data for Cu K\u03b1: lam.", ShownPageText::Kind::Prose, 1, 0, 0},
      {"\u03b8 = asin(n\u03bb/(2d))", ShownPageText::Kind::Prose, 1, 0, 0},
      {"MPa*m^0.5", ShownPageText::Kind::Unit, 0, 1, 0},
      {"1/m\u00b3", ShownPageText::Kind::Unit, 0, 1, 0},
      {"14.4775121859 deg", ShownPageText::Kind::Copy, 0, 1, 0},
      {"a = 2.087e-10 m", ShownPageText::Kind::Prose, 0, 0, 1},
      {"4.8e8 m\u207b\u00b3", ShownPageText::Kind::Copy, 0, 0, 0},
      {"\u03b8 = arcsin(n\u03bb/(2d)), 14.48\u00b0, 2.087 \u00d7 10\u207b\u00b9\u2070 m, X-rays", ShownPageText::Kind::Prose, 0, 0, 0},
      {"MPa\u00b7\u221am", ShownPageText::Kind::Unit, 0, 0, 0},
      {"the alphabet of a Hall-Petch fit in Pa", ShownPageText::Kind::Prose, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DisplayCounts counts;
    check_shown_texts("braggs_law", {{"case", c.text, c.kind}}, counts);
    EXPECT_EQ(counts.program_names, static_cast<std::size_t>(c.names)) << c.text;
    EXPECT_EQ(counts.unit_spellings, static_cast<std::size_t>(c.units)) << c.text;
    EXPECT_EQ(counts.e_notation, static_cast<std::size_t>(c.exponents)) << c.text;
  }
}

}  // namespace
}  // namespace qd
