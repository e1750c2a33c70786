#include "data/phase_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "compute/answer_figures.h"
#include "compute/request_bridge.h"
#include "data/capability_form.h"
#include "data/catalog.h"
#include "lib/model.h"
#include "pages/material_box.h"
#include "pages/pages.h"
#include "search/question_bridge.h"
#include "selftest/display_texts.h"

namespace qd {
namespace {

const FormRow& row(const CapabilityForm& form, const std::string& name) {
  for (const FormRow& r : form.rows)
    if (r.name == name) return r;
  throw std::runtime_error("no row " + name);
}

// Symbols numbered by a named phase take its letter; other numbers, longer names and
// subscripts that go on stay as they are.
TEST(PhaseNames, SymbolsAndWordsOfTheNamedPhases) {
  const std::vector<PhaseName> phases = {{'1', "the liquid", "L"}, {'2', "the \u03B1 phase", "\u03B1"}};
  const std::pair<const char*, const char*> cases[] = {
      {"W_1", "W_L"},
      {"C\u2082", "C_\u03B1"},
      {"C\u2080 = 35, C\u2081 = 31.5, C\u2082 = 42.5", "C\u2080 = 35, C_L = 31.5, C_\u03B1 = 42.5"},
      {"mass fraction of phase 2", "mass fraction of the \u03B1 phase"},
      {"Phase 1 and phase 2", "The liquid and the \u03B1 phase"},
      {"phase 12, CW_1, W_12, x_1_2", "phase 12, CW_1, W_12, x_1_2"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(with_phase_names(text, phases), shown) << text;
  EXPECT_EQ(with_phase_words("W\u2081 of phase 1", phases), "W\u2081 of the liquid");
  // In a figure, only what its texts draw, the subscript set as SVG sets it.
  EXPECT_EQ(svg_with_phase_names("<desc>W\u2081 of phase 1</desc><text x=\"1\">W\u2081 of phase 1</text>", phases),
            "<desc>W\u2081 of phase 1</desc><text x=\"1\">W<tspan baseline-shift=\"sub\" font-size=\"75%\">L</tspan> of "
            "the liquid</text>");
  EXPECT_EQ(with_phase_names("W_1", {}), "W_1");
  // A formula's flat symbols too, and no number that is no symbol's subscript.
  EXPECT_EQ(formula_with_phase_names("W1 = (C2 - C0)/(C2 - C1), 10 C12 C1a", phases),
            "W_L = (C_\u03B1 - C0)/(C_\u03B1 - C_L), 10 C12 C1a");
  // A typeset tree: a letter's phase number becomes the letter, another number stays, and a
  // two-letter symbol or a sum is no numbered symbol.
  const auto tree = [](std::string_view json) { return *zy::json::parse(json).value; };
  EXPECT_EQ(zy::json::write_compact(math_with_phase_names(
                tree(R"(["g",[["_",["i","W"],["n","1"]],["o","="],["_",["i","C"],["n","0"]],["_",["i","CE"],["n","2"]],)"
                     R"(["_",["i","C"],["n","12"]],["_",["i","C"],["g",[["n","2"]]]]]])"),
                phases)),
            R"(["g",[["_",["i","W"],["i","L"]],["o","="],["_",["i","C"],["n","0"]],["_",["i","CE"],["n","2"]],)"
            R"(["_",["i","C"],["n","12"]],["_",["i","C"],["g",[["n","2"]]]]]])");
  EXPECT_EQ(zy::json::write_compact(math_with_phase_names(tree(R"(["_",["i","C"],["n","2"]])"), {})),
            R"(["_",["i","C"],["n","2"]])");
}

// A question that names the lever rule's phases L and α: the page, its answer, the
// explanation and the figures name them so, never "phase 1"; Reset brings the capability's
// own numbering back with the worked example.
TEST(PhaseNames, TheLeverRuleNamesThePhasesAQuestionNamed) {
  App app;
  UiContext ui;
  ui.spawn = [](std::function<void()>) { return true; };
  app.ask_text =
      "A Cu-Ni alloy of 35 wt% Ni is at 1250 \u00B0C, where the liquid has 31.5 wt% Ni and the \u03B1 phase has "
      "42.5 wt% Ni. What are the mass fractions of the two phases?";
  const QuestionAnswer answer = read_question(app.ask_text);
  ASSERT_TRUE(std::holds_alternative<QuestionReading>(answer));
  const QuestionReading& reading = std::get<QuestionReading>(answer);
  ASSERT_EQ(reading.hit.key, "lever_rule");
  EXPECT_EQ(reading.phases,
            (std::vector<std::pair<std::string, std::string>>{{"C1", "liquid"}, {"C2", "alpha"}}));
  // What was read is said in the unit the compositions are in.
  EXPECT_NE(read_from_question_line(reading.inputs).find(" = 35 wt%, "), std::string::npos)
      << read_from_question_line(reading.inputs);
  app.question_reading = reading;
  open_read_capability(app, ui, "materials_science", "lever_rule");
  CapabilityPage* page = capability_page(app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(row(page->form, "C1").symbol, "C_L");
  EXPECT_EQ(row(page->form, "C1").label, "composition of the liquid (wt%)");
  EXPECT_EQ(row(page->form, "C2").symbol, "C_\u03B1");
  EXPECT_EQ(row(page->form, "C0").symbol, "C_0");

  const ComputeResult result = run_request(model_table()[0], page->form).first;
  ASSERT_TRUE(result.solved) << result.message;
  ASSERT_GE(result.rows.size(), 2u);
  EXPECT_EQ(result.rows[0].symbol, "W_L");
  EXPECT_EQ(result.rows[0].label, "mass fraction of the liquid");
  EXPECT_EQ(result.rows[1].symbol, "W_\u03B1");
  EXPECT_EQ(result.equation, "W_L = (C_\u03B1 - C_0)/(C_\u03B1 - C_L), W_\u03B1 = (C_0 - C_L)/(C_\u03B1 - C_L)");
  ASSERT_TRUE(result.explanation);
  EXPECT_EQ(result.explanation->find("phase 1"), std::string::npos) << *result.explanation;
  EXPECT_NE(result.explanation->find("the liquid makes up 0.681818 of the mass and the \u03B1 phase 0.318182"),
            std::string::npos)
      << *result.explanation;

  const std::vector<FigureItem> figures =
      figure_items(figure_array_text(ms::builtin_model(), write_request(page->form).text), true, 1.0f,
                   named_phases(page->form));
  ASSERT_FALSE(figures.empty());
  EXPECT_EQ(figures[0].title, "Mass fraction of the liquid against alloy composition");
  for (const FigureItem& f : figures) {
    EXPECT_EQ((f.title + f.caption).find("phase 1"), std::string::npos) << f.title << " " << f.caption;
    EXPECT_NE(f.raster, nullptr) << f.title;
    // The compositions are listed in the unit they are in.
    EXPECT_NE(f.caption.find("Your inputs: C\u2080 = 35 wt%, C_L = 31.5 wt%, C_\u03B1 = 42.5 wt%."), std::string::npos)
        << f.caption;
  }
  EXPECT_NE(figures[0].svg.find(">W<tspan baseline-shift=\"sub\" font-size=\"75%\">L</tspan> = 0.6818"),
            std::string::npos);

  // The page's general formula above the inputs names them as the answer's equation does.
  const CapData* cap = catalog_for(0).find_cap("lever_rule");
  ASSERT_TRUE(cap != nullptr && cap->math);
  const std::string named = zy::json::write_compact(math_with_phase_names(*cap->math, named_phases(page->form)));
  EXPECT_NE(named.find("[\"_\",[\"i\",\"W\"],[\"i\",\"L\"]]"), std::string::npos) << named;
  EXPECT_NE(named.find("[\"_\",[\"i\",\"C\"],[\"i\",\"\u03B1\"]]"), std::string::npos) << named;
  EXPECT_NE(named.find("[\"_\",[\"i\",\"C\"],[\"n\",\"0\"]]"), std::string::npos) << named;
  EXPECT_EQ(named.find("[\"n\",\"1\"]"), std::string::npos) << named;
  EXPECT_EQ(named.find("[\"n\",\"2\"]"), std::string::npos) << named;
  // So do the conditions under it, as the answer's assumptions do.
  std::string conditions;
  for (const ShownPageText& t : shown_page_texts(page->form, result, {}, cap))
    if (t.where == "condition") conditions += t.text + "; ";
  EXPECT_NE(conditions.find("C L"), std::string::npos) << conditions;
  EXPECT_NE(conditions.find("C \u03B1"), std::string::npos) << conditions;
  EXPECT_EQ(conditions.find("C 1"), std::string::npos) << conditions;

  reset_to_worked_example(*page);
  EXPECT_EQ(row(page->form, "C1").symbol, "C_1");
  EXPECT_EQ(row(page->form, "C1").label, "composition of phase 1 (wt%)");
  EXPECT_TRUE(named_phases(page->form).empty());
}

}  // namespace
}  // namespace qd
