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

// The figures of a request as the window has them (at a small scale: their pictures are
// not what this reads).
std::vector<FigureItem> figure_texts(const std::string& request, const std::string& key) {
  return figure_items(figure_array_text(ours().model(), request), false, 0.25f, {}, key);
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
          shown_page_texts(asked, result, result.solved ? figure_texts(request, key) : std::vector<FigureItem>{}, cap);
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

// A formula solves in SI; its figures write the answer as its row does, in the unit of the
// row's box, wherever they mark or name it.
TEST(DisplayRule, AFormulasFiguresWriteItsAnswerInItsRowsUnit) {
  const struct {
    const char* target;
    const char* marked;
  } cases[] = {
      {"theta", "gives \u03B8 = 21.68\u00B0."},
      {"d", "gives d = 0.2087 nm."},
      {"lam", "gives \u03BB = 0.1542 nm."},
  };
  for (const auto& c : cases) {
    std::optional<CapabilityForm> form = capability_form("braggs_law");
    ASSERT_TRUE(form && form->is_relation);
    form->target = c.target;
    auto [result, request] = run_request(ours(), *form);
    ASSERT_TRUE(result.solved) << c.target << ": " << result.message;
    const std::vector<FigureItem> figures = figure_texts(request, "braggs_law");
    ASSERT_FALSE(figures.empty()) << c.target;
    EXPECT_NE(figures[0].caption.find(c.marked), std::string::npos) << figures[0].caption;
    for (const FigureItem& f : figures)
      for (const std::string& text : svg_texts(f.svg)) {
        EXPECT_EQ(text.find(" rad"), std::string::npos) << c.target << ": " << text;
        EXPECT_EQ(text.find("10\u207B\u00B9\u2070 m"), std::string::npos) << c.target << ": " << text;
      }
  }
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

// A value of a figure or the explanation is written in a unit the page writes values of
// its kind in: Bragg's law shown in nm and degrees must not be drawn in m and radians.
// Units of other kinds, pure numbers and counts are no such fault.
TEST(DisplayRule, FiguresSpeakThePagesUnits) {
  using Kind = ShownPageText::Kind;
  const std::vector<ShownPageText> page = {
      {"unit box of lam", "nm", Kind::Unit},
      {"unit box of theta", "deg", Kind::Unit},
      {"unit of sigma", "MPa", Kind::Unit},
      {"unit of E", "GPa", Kind::Unit},
      {"unit of T", "K", Kind::Unit},
      {"other scale of T", "499.85 \u00B0C", Kind::Prose},
  };
  const std::pair<const char*, int> cases[] = {
      {"Marked: your d = 0.2087 nm gives \u03B8 = 0.3784 rad.", 1},
      {"\u03BB = 1.542 \u00D7 10\u207B\u00B9\u2070 m", 1},
      {"Bragg angle (rad)", 1},
      {"gives \u03C3f = 3.5 \u00D7 10\u2079 Pa.", 1},
      {"d = 2.087 \u00C5", 1},
      {"\u03B8 = 21.68\u00B0 at \u03BB = 0.1542 nm", 0},
      {"Bragg angle (\u00B0)", 0},
      {"\u03C3 = 200 MPa and E = 70 GPa at 773 K (499.85 \u00B0C)", 0},
      {"45.74 % of 2 of them, r\u00B2 = 1, y = 0.5 at t = 74.41", 0},
      {"D = 2.296 \u00D7 10\u207B\u00B9\u2075 m\u00B2/s", 0},  // no diffusivity on the page
      {"Interplanar spacing (nm)", 0},
      {"Wavelength (10\u207B\u00B3 nm)", 0},
      {"Wavelength (10\u207B\u00B9\u2070 m)", 1},
  };
  for (const auto& [text, faults] : cases) {
    for (const char* where : {"figure text", "figure caption", "explanation"}) {
      std::vector<ShownPageText> texts = page;
      texts.push_back({where, text, Kind::Prose});
      DisplayCounts counts;
      check_shown_texts("braggs_law", texts, counts);
      EXPECT_EQ(counts.other_units, static_cast<std::size_t>(faults)) << where << ": " << text;
    }
  }
  // The answer rows themselves choose their units: only what figures and explanations quote
  // is held to them.
  DisplayCounts counts;
  check_shown_texts("braggs_law", {{"unit of d", "m", Kind::Unit}, {"message", "d = 2 \u00C5", Kind::Prose}}, counts);
  EXPECT_EQ(counts.other_units, 0u);
}

// What a figure draws is read from its SVG: each text element's characters, its tspans'
// markup gone and its entities read.
TEST(DisplayRule, FigureTextsAreReadFromTheSvg) {
  const std::string svg =
      "<svg><title>no drawn text</title><text x=\"1\">Bragg angle (rad)</text><g><text class=\"t\">"
      "\u03B8<tspan baseline-shift=\"sub\">B</tspan> = 0.3784 rad &amp; &lt;1&gt;</text></g><text></text>"
      "<text y=\"2\">D = 2.3e-05</text></svg>";
  EXPECT_EQ(svg_texts(svg),
            (std::vector<std::string>{"Bragg angle (rad)", "\u03B8\u200BB\u200B = 0.3784 rad & <1>", "D = 2.3e-05"}));
  FigureItem figure;
  figure.svg = svg;
  const std::vector<ShownPageText> texts = shown_page_texts(CapabilityForm{}, ComputeResult{}, {figure}, nullptr);
  DisplayCounts counts;
  check_shown_texts("braggs_law", texts, counts);
  EXPECT_EQ(counts.texts, 3u);
  EXPECT_EQ(counts.e_notation, 1u);
  EXPECT_EQ(counts.program_names, 0u);
  // An underscore is drawn as one in a picture; in a caption the page lowers what follows.
  counts = DisplayCounts{};
  check_shown_texts("braggs_law", {{"figure text", "N_c = 2.8 \u00D7 10\u00B2\u2075 m\u207B\u00B3"},
                                   {"figure caption", "N_c = 2.8 \u00D7 10\u00B2\u2075 m\u207B\u00B3"}},
                    counts);
  EXPECT_EQ(counts.program_names, 1u);
  counts = DisplayCounts{};
  check_shown_texts("braggs_law", {{"figure text", "Nc = 2.8 \u00D7 10\u00B2\u2075 1/m\u00B3"},
                                   {"figure text", "Hole concentration (1/m\u00B3)"},
                                   {"figure text", "a ratio of 1/2, K\u207B\u00B9"}},
                    counts);
  EXPECT_EQ(counts.unit_spellings, 2u);
}

}  // namespace
}  // namespace qd
