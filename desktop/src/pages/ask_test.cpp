#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pages/layout.h"
#include "pages/pages.h"

namespace qd {
namespace {

Hit hit(const std::string& key) { return Hit{key, key, "Crystal structures", "Materials Science", "materials_science", 1.0f}; }

const FormRow& row(const App& app, const std::string& name) {
  const CapabilityPage* page = capability_page(const_cast<App&>(app));
  for (const FormRow& r : page->form.rows) {
    if (r.name == name) return r;
  }
  throw std::runtime_error("no row " + name);
}

// Opening the capability a question was read as: what is filled, what runs, what waits.
TEST(OpenReadCapability, FillsRunsOrNamesTheMissingInput) {
  struct Case {
    const char* what;
    std::string read_as;  // the reading's own capability
    std::string open;     // the capability opened
    std::vector<ReadInput> inputs;
    bool answered;
    std::vector<std::string> needs;
    std::uint64_t generation;  // 1: a run started
    std::optional<std::string> missing;
    std::string a_value, a_unit, b_value, h1_value, h1_unit;
  };
  const std::vector<Case> cases = {
      {"own and answered: stated inputs filled, the others emptied, run",
       "angle_between_planes", "angle_between_planes",
       {{"a", "0.5", "nm"}, {"h1", "2", "x"}}, true, {}, 1, std::nullopt, "0.5", "nm", "", "2", ""},
      {"own, not answered: the reader's first needed input takes the focus",
       "angle_between_planes", "angle_between_planes",
       {{"a", "0.5", "nm"}}, false, {"k1", "b"}, 0, "k1", "0.5", "nm", "", "", ""},
      {"own, not answered, nothing named: the first required input left empty",
       "angle_between_planes", "angle_between_planes",
       {{"a", "0.5", ""}}, false, {}, 0, "b", "0.5", "", "", "", ""},
      {"an alternative sharing no input: its worked example runs unchanged",
       "planar_density", "angle_between_planes",
       {{"structure", "FCC", ""}}, true, {}, 1, std::nullopt, "0.4", "nm", "0.4", "1", ""},
      {"an alternative sharing some inputs: filled, and it waits for the rest",
       "planar_density", "angle_between_planes",
       {{"a", "0.4", "nm"}}, true, {}, 0, "b", "0.4", "nm", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App app;
    UiContext ui;
    ui.spawn = [](std::function<void()>) { return true; };
    QuestionReading reading;
    reading.hit = hit(c.read_as);
    reading.alternatives = {hit("angle_between_planes")};
    reading.inputs = c.inputs;
    reading.answered = c.answered;
    reading.needs = c.needs;
    app.question_reading = reading;
    open_read_capability(app, ui, "materials_science", c.open);
    ASSERT_NE(capability_page(app), nullptr);
    EXPECT_EQ(app.run_generation, c.generation);
    EXPECT_EQ(app.missing_input, c.missing);
    ASSERT_TRUE(app.read_as);
    EXPECT_EQ(app.read_as->second, c.open);
    EXPECT_EQ(row(app, "a").value, c.a_value);
    EXPECT_EQ(row(app, "a").unit, c.a_unit);
    EXPECT_EQ(row(app, "b").value, c.b_value);
    EXPECT_EQ(row(app, "h1").value, c.h1_value);
    EXPECT_EQ(row(app, "h1").unit, c.h1_unit);  // a pure number keeps its unit text
  }
}

// A stated value the reader could not place leaves its row empty, but the unit box takes
// the unit the question wrote, so that the number typed next is read in it.
TEST(OpenReadCapability, AnUnplacedValueLeavesItsUnit) {
  App app;
  UiContext ui;
  ui.spawn = [](std::function<void()>) { return true; };
  app.ask_text = "theoretical density of copper: FCC, R = 1.278(2) \u00C5, A = 63.55 g/mol";
  QuestionReading reading;
  reading.hit = hit("theoretical_density");
  reading.inputs = {{"structure", "FCC", ""}, {"A", "63.55", "g/mol"}};
  reading.needs = {"R"};
  app.question_reading = reading;
  open_read_capability(app, ui, "materials_science", "theoretical_density");
  EXPECT_EQ(row(app, "R").value, "");
  EXPECT_EQ(row(app, "R").unit, "\u00C5");
  EXPECT_EQ(row(app, "A").unit, "g/mol");
  EXPECT_EQ(app.missing_input, "R");
  EXPECT_EQ(app.run_generation, 0u);
}

TEST(OpenReadCapability, WithoutAReadingItOpensAndRuns) {
  App app;
  UiContext ui;
  ui.spawn = [](std::function<void()>) { return true; };
  open_read_capability(app, ui, "materials_science", "angle_between_planes");
  EXPECT_EQ(app.run_generation, 1u);
  EXPECT_FALSE(app.read_as);
}

// An empty question (blank, or marks alone) says what to type and reads nothing; a read
// one fills its page "from your question"; an unread one gives the closest capabilities.
TEST(SubmitQuestion, AnEmptyQuestionSaysWhatToTypeAndAnUnreadOneListsClosest) {
  App app;
  UiContext ui;
  ui.spawn = [](std::function<void()>) { return true; };
  for (const char* empty : {" \u3000 ", "", "?"}) {
    app.ask_text = empty;
    submit_question(app, ui);
    ASSERT_TRUE(app.not_read) << empty;
    EXPECT_EQ(app.not_read->message,
              "Type a question in the box above, e.g. What is the density of FCC copper with R = 0.128 nm and A = "
              "63.55 g/mol?");
    EXPECT_TRUE(app.not_read->closest.empty());
    EXPECT_FALSE(app.question_reading);
    EXPECT_EQ(app.run_generation, 0u);
  }

  app.ask_text = "Planar density: structure = FCC, h = 1, k = 1, l = 1, a = 0.4 nm";
  submit_question(app, ui);
  ASSERT_TRUE(app.question_reading);
  EXPECT_FALSE(app.not_read);
  EXPECT_EQ(capability_page(app)->key, "planar_density");
  EXPECT_EQ(app.run_generation, 1u);
  EXPECT_EQ(app.ask_text, "Planar density: structure = FCC, h = 1, k = 1, l = 1, a = 0.4 nm");
  EXPECT_EQ(capability_page(app)->source, FormSource::Question);
  EXPECT_FALSE(hidden_by_not_read(app));

  // Unread, the question's card stands in place of the page of the one before.
  app.ask_text = "zzzz qqqq wwww";
  submit_question(app, ui);
  EXPECT_FALSE(app.question_reading);
  EXPECT_TRUE(hidden_by_not_read(app));
  ASSERT_TRUE(app.not_read);
  EXPECT_EQ(app.not_read->message,
            "No model reads this question. Try other words, use a worked example's wording, or search on the left.");
}

// The line over the inputs says where their values came from, and no more than is true.
TEST(InputsInstruction, NamesTheWorkedExampleOrTheQuestion) {
  EXPECT_STREQ(inputs_instruction(false, FormSource::WorkedExample),
               "Fill in the inputs (prefilled with a worked example), then press Compute.");
  EXPECT_STREQ(inputs_instruction(false, FormSource::Question),
               "Fill in the inputs (filled from your question), then press Compute.");
  EXPECT_STREQ(inputs_instruction(false, FormSource::EmptyQuestion), "Fill in the inputs, then press Compute.");
  EXPECT_STREQ(inputs_instruction(true, FormSource::Question),
               "Choose the quantity to find, fill in the others (any unit of the right kind), then press Compute.");

  // Opened from the list, or read as an alternative sharing no input, the page shows the
  // worked example.
  App app;
  UiContext ui;
  ui.spawn = [](std::function<void()>) { return true; };
  open_read_capability(app, ui, "materials_science", "angle_between_planes");
  EXPECT_EQ(capability_page(app)->source, FormSource::WorkedExample);
  QuestionReading reading;
  reading.hit = hit("planar_density");
  reading.inputs = {{"structure", "FCC", ""}};
  reading.answered = true;
  app.question_reading = reading;
  open_read_capability(app, ui, "materials_science", "angle_between_planes");
  EXPECT_EQ(capability_page(app)->source, FormSource::WorkedExample);
  reading.inputs = {{"a", "0.4", "nm"}};
  app.question_reading = reading;
  open_read_capability(app, ui, "materials_science", "angle_between_planes");
  EXPECT_EQ(capability_page(app)->source, FormSource::Question);

  // A question that states none of the values, and names no material whose data would
  // give them, empties the form: nothing was filled.
  app.ask_text = "What is the theoretical density of a metal?";
  submit_question(app, ui);
  ASSERT_NE(capability_page(app), nullptr);
  EXPECT_EQ(capability_page(app)->key, "theoretical_density");
  EXPECT_EQ(capability_page(app)->source, FormSource::EmptyQuestion);
}

// The ask box's example, in full and in fewer words, is a question this model answers whole.
TEST(SubmitQuestion, TheHintsQuestionIsAnswered) {
  for (const char* question : {kExampleQuestion, kShortExampleQuestion}) {
    SCOPED_TRACE(question);
    App app;
    UiContext ui;
    ui.spawn = [](std::function<void()>) { return true; };
    app.ask_text = question;
    submit_question(app, ui);
    ASSERT_TRUE(app.question_reading);
    EXPECT_TRUE(app.question_reading->answered) << app.question_reading->message;
    CapabilityPage* page = capability_page(app);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->key, "theoretical_density");
    EXPECT_EQ(app.run_generation, 1u);
    const ComputeResult answer = run_request(model_table()[0], page->form).first;
    EXPECT_EQ(answer.outcome, "SOLVED") << answer.message;
  }
}

}  // namespace
}  // namespace qd
