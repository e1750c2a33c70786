#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
       {{"structure", "FCC", ""}}, true, {}, 1, std::nullopt, "4e-10", "m", "4e-10", "1", ""},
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

TEST(OpenReadCapability, WithoutAReadingItOpensAndRuns) {
  App app;
  UiContext ui;
  ui.spawn = [](std::function<void()>) { return true; };
  open_read_capability(app, ui, "materials_science", "angle_between_planes");
  EXPECT_EQ(app.run_generation, 1u);
  EXPECT_FALSE(app.read_as);
}

TEST(SubmitQuestion, AnEmptyQuestionChangesNothingAndAnUnreadOneListsClosest) {
  App app;
  UiContext ui;
  ui.spawn = [](std::function<void()>) { return true; };
  app.ask_text = " \u3000 ";
  submit_question(app, ui);
  EXPECT_FALSE(app.not_read);
  EXPECT_FALSE(app.question_reading);
  EXPECT_EQ(app.run_generation, 0u);

  app.ask_text = "Planar density: structure = FCC, h = 1, k = 1, l = 1, a = 0.4 nm";
  submit_question(app, ui);
  ASSERT_TRUE(app.question_reading);
  EXPECT_EQ(capability_page(app)->key, "planar_density");
  EXPECT_EQ(app.run_generation, 1u);
  EXPECT_EQ(app.ask_text, "Planar density: structure = FCC, h = 1, k = 1, l = 1, a = 0.4 nm");

  app.ask_text = "zzzz qqqq wwww";
  submit_question(app, ui);
  EXPECT_FALSE(app.question_reading);
  ASSERT_TRUE(app.not_read);
  EXPECT_FALSE(app.not_read->message.empty());
}

}  // namespace
}  // namespace qd
