#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "compute/answer_figures.h"
#include "compute/request_bridge.h"
#include "figures/figure_layer_check.h"
#include "figures/figure_text_check.h"
#include "pages/layout.h"
#include "pages/pages.h"

namespace qd {
namespace {

// A figure's texts neither cut nor crossed, no line hidden under another, labels on a backing.
std::string figure_faults(const zy::fig::Figure& figure) {
  return zy::fig::text_check::text_faults(figure.svg) + zy::fig::layer_check::overlay_faults(figure.svg) +
         zy::fig::layer_check::backing_faults(figure.svg);
}

const FormRow* find_row(const CapabilityForm& form, const std::string& name) {
  for (const FormRow& r : form.rows)
    if (r.name == name) return &r;
  return nullptr;
}

const OutputRow* find_output(const ComputeResult& result, const std::string& name) {
  for (const OutputRow& r : result.rows)
    if (r.name == name) return &r;
  return nullptr;
}

UiContext quiet_ui() {
  UiContext ui;
  ui.spawn = [](std::function<void()>) { return true; };
  return ui;
}

// A question stating a result and asking an input opens the capability solved for that
// input: the stated value in a row of its own, the answer and its figure in the question's unit.
TEST(BackwardsPage, OpensSolvedForTheAskedInputInTheQuestionsUnit) {
  App app;
  UiContext ui = quiet_ui();
  app.ask_text = "The Burgers vector of a BCC metal is 0.2725 nm. What lattice parameter is that?";
  submit_question(app, ui);
  CapabilityPage* page = capability_page(app);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->key, "burgers_vector");
  ASSERT_TRUE(page->form.backwards);
  EXPECT_EQ(page->form.backwards->input, "a");
  EXPECT_EQ(page->form.backwards->output, "b");
  EXPECT_EQ(page->form.target, std::optional<std::string>("a"));
  EXPECT_EQ(app.run_generation, 1u);
  const FormRow* b = find_row(page->form, "b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->value, "0.2725");
  EXPECT_EQ(b->unit, "nm");
  EXPECT_EQ(find_row(page->form, "a")->unit, "nm");
  EXPECT_EQ(find_row(page->form, "structure")->value, "BCC");

  const auto [result, request] = run_request(*page->model, page->form);
  ASSERT_TRUE(result.solved) << result.message;
  EXPECT_EQ(result.solved_how, "Solved backwards: b = 0.2725 nm is reached at a = 0.3147 nm.");
  ASSERT_FALSE(result.rows.empty());
  // a = 2b/√3 = 0.314655896709 nm, the asked input first, and Copy keeps its unit.
  EXPECT_EQ(result.rows[0].name, "a");
  EXPECT_EQ(result.rows[0].unit, "nm");
  EXPECT_NEAR(std::stod(result.rows[0].full), 2 * 0.2725 / std::sqrt(3.0), 1e-12);
  EXPECT_EQ(copied_value(result.rows[0].full, result.rows[0].copy_unit).substr(0, 7), "0.31465");
  EXPECT_TRUE(copied_value(result.rows[0].full, result.rows[0].copy_unit).ends_with(" nm"));
  // The stated value as it was given.
  const OutputRow* stated = find_output(result, "b");
  ASSERT_NE(stated, nullptr);
  EXPECT_EQ(stated->unit, "nm");
  EXPECT_EQ(std::stod(stated->full), 0.2725);

  ASSERT_TRUE(result.backwards);
  ASSERT_EQ(result.backwards->roots.size(), 1u);
  const std::optional<zy::fig::Figure> drawn = zy::fig::figure_backwards(page->model->model(), *result.backwards);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(figure_faults(*drawn), "");
  const std::vector<FigureItem> figures =
      draw_backwards_figures(page->model->model, *result.backwards, false, 1.0f);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_NE(figures[0].raster, nullptr);
  const std::string& svg = figures[0].svg;
  EXPECT_NE(svg.find("a = 0.3147 nm"), std::string::npos) << svg;
  EXPECT_NE(svg.find("b = 0.2725 nm"), std::string::npos);
  EXPECT_NE(svg.find("(nm)"), std::string::npos);  // both axes in the page's unit
  EXPECT_EQ(svg.find("e-10"), std::string::npos);
  EXPECT_EQ(svg.find("10⁻¹⁰"), std::string::npos);
  EXPECT_NE(figures[0].caption.find("reached at a = 0.3147 nm"), std::string::npos) << figures[0].caption;

  // Reset is the worked example, solved forwards.
  reset_to_worked_example(*page);
  EXPECT_FALSE(page->form.backwards);
  EXPECT_EQ(find_row(page->form, "b"), nullptr);
  EXPECT_FALSE(page->form.target);
}

// Several values of the input give the stated value: no answer is chosen, and the figure
// marks every one of them.
TEST(BackwardsPage, SeveralRootsAreEachMarked) {
  std::optional<CapabilityForm> form = capability_form("unit_cell_volume");
  ASSERT_TRUE(form);
  ASSERT_TRUE(solve_backwards(*form, "beta", "V"));
  for (FormRow& row : form->rows) {
    const std::map<std::string, std::pair<std::string, std::string>> values = {
        {"a", {"0.5", "nm"}}, {"b", {"0.6", "nm"}}, {"c", {"0.7", "nm"}}, {"alpha", {"90", ""}},
        {"gamma", {"90", ""}}, {"V", {"2.06809628133e-28", "m^3"}}};
    if (const auto v = values.find(row.name); v != values.end()) {
      row.value = v->second.first;
      row.unit = v->second.second;
    }
  }
  const auto [result, request] = run_request(model_table()[0], *form);
  EXPECT_EQ(result.outcome, "AMBIGUOUS") << result.message;
  ASSERT_TRUE(result.backwards);
  ASSERT_EQ(result.backwards->roots.size(), 2u);
  EXPECT_NEAR(result.backwards->roots[0], 80, 1e-6);
  EXPECT_NEAR(result.backwards->roots[1], 100, 1e-6);
  const std::optional<zy::fig::Figure> drawn = zy::fig::figure_backwards(model_table()[0].model(), *result.backwards);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(figure_faults(*drawn), "");
  const std::vector<FigureItem> figures = draw_backwards_figures(model_table()[0].model, *result.backwards, true, 1.0f);
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_NE(figures[0].svg.find("= 80, 100"), std::string::npos) << figures[0].svg;
  EXPECT_NE(figures[0].caption.find("80 and 100"), std::string::npos) << figures[0].caption;
}

// Not solved backwards where the capability has no such number input or output.
TEST(BackwardsPage, OnlyANumberInputFromAnOutput) {
  std::optional<CapabilityForm> form = capability_form("burgers_vector");
  ASSERT_TRUE(form);
  EXPECT_FALSE(solve_backwards(*form, "structure", "b"));  // a choice is not typed in
  EXPECT_FALSE(solve_backwards(*form, "a", "no_such_output"));
  EXPECT_FALSE(form->backwards);
  std::optional<CapabilityForm> formula = capability_form("hookes_law_relation");
  ASSERT_TRUE(formula);
  EXPECT_FALSE(solve_backwards(*formula, "E", "sigma"));  // a formula is solved for any symbol already
}

zy::json::Value steps_fixture() {
  std::ifstream file(std::string(QUORLEN_DESKTOP_TESTS_DIR) + "/steps_reply.json");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  zy::json::ParseResult parsed = zy::json::parse(text);
  EXPECT_TRUE(parsed.ok());
  return parsed.ok() ? *parsed.value : zy::json::Value();
}

constexpr const char* kStepsQuestion =
    "A round bar 10 mm across and 250 mm long, E = 110 GPa, carries 10 kN in tension. How long is it under load?";

// A reply in steps opens the last step's page with its answer, lists each step with what it
// gave in the pages' units, and each step opens its own page with that step's inputs.
TEST(StepsPage, LastStepAnswersAndEachStepOpensItsPage) {
  App app;
  UiContext ui = quiet_ui();
  app.ask_text = kStepsQuestion;
  app.given_reply = steps_fixture();
  submit_question(app, ui);
  ASSERT_TRUE(app.question_reading);
  const QuestionReading& reading = *app.question_reading;
  ASSERT_EQ(reading.steps.size(), 3u);
  const std::vector<std::string> gave = {"σ = 127.3 MPa", "ε = 0.001157", "lᵢ = 250.3 mm"};
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(reading.steps[k].gives_shown, gave[k]) << k;
  EXPECT_EQ(reading.steps[0].name, "Engineering stress in a round bar");
  EXPECT_TRUE(reading.answered);
  EXPECT_FALSE(app.given_reply);  // given once, for this question only
  ASSERT_EQ(app.open_step, std::optional<std::size_t>(2));

  CapabilityPage* page = capability_page(app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, "engineering_strain_relation");
  EXPECT_EQ(page->form.target, std::optional<std::string>("li"));
  EXPECT_EQ(find_row(page->form, "l0")->value, "250");
  EXPECT_EQ(find_row(page->form, "l0")->unit, "mm");
  // What the earlier step gave, to the ten digits a box can show, not the double's seventeen.
  EXPECT_EQ(find_row(page->form, "eps")->value, "0.001157490495");
  EXPECT_EQ(app.run_generation, 1u);
  const auto [last, last_request] = run_request(*page->model, page->form);
  ASSERT_TRUE(last.solved) << last.message;
  ASSERT_FALSE(last.rows.empty());
  EXPECT_EQ(last.rows[0].name, "li");
  EXPECT_EQ(last.rows[0].unit, "mm");
  EXPECT_NEAR(std::stod(last.rows[0].full), 250.28937262380346, 1e-9);

  // The first step: its own page, its own inputs, what it gave as its answer.
  open_step(app, ui, 0);
  page = capability_page(app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, "engineering_stress_round_relation");
  EXPECT_EQ(app.open_step, std::optional<std::size_t>(0));
  ASSERT_TRUE(app.read_as);
  EXPECT_EQ(page->form.target, std::optional<std::string>("sigma"));
  EXPECT_EQ(find_row(page->form, "F")->value, "10");
  EXPECT_EQ(find_row(page->form, "F")->unit, "kN");
  EXPECT_EQ(find_row(page->form, "d0")->value, "10");
  EXPECT_EQ(app.run_generation, 2u);
  const auto [first, first_request] = run_request(*page->model, page->form);
  ASSERT_TRUE(first.solved) << first.message;
  EXPECT_EQ(first.rows[0].name, "sigma");
  EXPECT_NEAR(std::stod(first.rows[0].full), 127.32395447351627, 1e-9);
  EXPECT_EQ(first.rows[0].unit, "MPa");
  // The reading stays: every step can still be opened.
  ASSERT_TRUE(app.question_reading);
  EXPECT_EQ(app.question_reading->steps.size(), 3u);

  // Another capability opened from elsewhere is no step.
  open_capability(app, ui.repaint, "materials_science", "hookes_law_relation", false, ui.spawn);
  ASSERT_NE(capability_page(app), nullptr);
  EXPECT_EQ(capability_page(app)->key, "hookes_law_relation");
  EXPECT_FALSE(app.open_step);
}

// A reply in steps that failed says why on the last step's page, which waits for its inputs.
TEST(StepsPage, AnUnsolvedPlanIsNotAnAnswer) {
  zy::json::Value reply = steps_fixture();
  reply.set("outcome", zy::json::Value::string("NEEDS_INPUT"));
  reply.set("message", zy::json::Value::string("The plan needs the original length l0."));
  App app;
  UiContext ui = quiet_ui();
  app.ask_text = kStepsQuestion;
  app.given_reply = std::move(reply);
  submit_question(app, ui);
  ASSERT_TRUE(app.question_reading);
  EXPECT_FALSE(app.question_reading->answered);
  EXPECT_EQ(app.question_reading->message, "The plan needs the original length l0.");
  EXPECT_EQ(app.run_generation, 0u);
}

}  // namespace
}  // namespace qd
