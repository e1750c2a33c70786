#include "pages/material_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pages/pages.h"
#include "search/question_bridge.h"

namespace qd {
namespace {

FormRow& row(CapabilityForm& form, const std::string& name) {
  for (FormRow& r : form.rows)
    if (r.name == name) return r;
  throw std::runtime_error("no row " + name);
}

// The box fills what the data holds, in the row's own unit box, and marks each value; a
// name that is no one material, or one of another kind, fills nothing and says why.
TEST(MaterialBox, FillsAndMarksWhatTheDataHolds) {
  std::optional<CapabilityForm> form = capability_form("theoretical_density");
  ASSERT_TRUE(form);
  const MaterialFill copper = fill_from_material(*form, " copper ");
  EXPECT_EQ(copper.filled, 3u);
  EXPECT_EQ(copper.message, "Filled from built-in data for copper: structure, A, R.");
  EXPECT_EQ(row(*form, "structure").value, "FCC");
  EXPECT_EQ(row(*form, "A").value, "63.546");
  EXPECT_EQ(row(*form, "A").unit, "g/mol");
  EXPECT_EQ(row(*form, "R").value, "1.2763277400417183");
  EXPECT_EQ(row(*form, "R").unit, "\u00C5");
  EXPECT_TRUE(shows_from_data(row(*form, "R")));
  EXPECT_EQ(row(*form, "R").from_data.rfind("from built-in data for copper (", 0), 0u) << row(*form, "R").from_data;

  const std::pair<const char*, const char*> refused[] = {
      {"steel", "No built-in data for \u201csteel\u201d here: enter its values."},
      {"NaCl", "NaCl is a ceramic, which this calculation is not for."},
  };
  for (const auto& [name, message] : refused) {
    std::optional<CapabilityForm> fresh = capability_form("theoretical_density");
    const std::string before = row(*fresh, "R").value;
    const MaterialFill fill = fill_from_material(*fresh, name);
    EXPECT_EQ(fill.filled, 0u) << name;
    EXPECT_EQ(fill.message, message) << name;
    EXPECT_EQ(row(*fresh, "R").value, before) << name;
    EXPECT_FALSE(shows_from_data(row(*fresh, "R"))) << name;
  }
  EXPECT_TRUE(takes_material("theoretical_density"));
  EXPECT_FALSE(takes_material("space_group"));
}

// Editing a filled value drops its mark; filling again brings it back.
TEST(MaterialBox, AnEditedValueLosesItsMark) {
  std::optional<CapabilityForm> form = capability_form("d_spacing_cubic");
  ASSERT_TRUE(form);
  fill_from_material(*form, "gold");
  FormRow& a = row(*form, "a");
  EXPECT_TRUE(shows_from_data(a));
  a.value = "4.07";
  EXPECT_FALSE(shows_from_data(a));
  fill_from_material(*form, "gold");
  EXPECT_TRUE(shows_from_data(a));
  EXPECT_EQ(a.value, "4.08");
}

// A question answered from data opens its page with those rows marked, and only those.
TEST(MaterialBox, TheQuestionBridgeMarksDataFilledInputs) {
  App app;
  UiContext ui;
  ui.spawn = [](std::function<void()>) { return true; };
  app.ask_text = "Compute the theoretical density of copper.";
  const QuestionAnswer answer = read_question(app.ask_text);
  ASSERT_TRUE(std::holds_alternative<QuestionReading>(answer));
  const QuestionReading& reading = std::get<QuestionReading>(answer);
  EXPECT_EQ(reading.hit.key, "theoretical_density");
  for (const ReadInput& in : reading.inputs)
    EXPECT_EQ(in.from_data.rfind("from built-in data for copper (", 0), 0u) << in.name << ": " << in.from_data;
  const std::vector<std::string> lines = from_data_lines(reading.inputs);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].rfind("R = 1.27633 \u00C5 from built-in data for copper (half the nearest-neighbour", 0), 0u) << lines[2];
  app.question_reading = reading;
  open_read_capability(app, ui, "materials_science", "theoretical_density");
  CapabilityPage* page = capability_page(app);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(shows_from_data(row(page->form, "R")));
  EXPECT_EQ(row(page->form, "R").unit, "\u00C5");

  app.question_reading.reset();
  app.ask_text = "What is the density of FCC copper with R = 0.128 nm and A = 63.55 g/mol?";
  const QuestionAnswer stated = read_question(app.ask_text);
  ASSERT_TRUE(std::holds_alternative<QuestionReading>(stated));
  for (const ReadInput& in : std::get<QuestionReading>(stated).inputs) EXPECT_TRUE(in.from_data.empty()) << in.name;
  app.question_reading = std::get<QuestionReading>(stated);
  open_read_capability(app, ui, "materials_science", "theoretical_density");
  page = capability_page(app);
  ASSERT_NE(page, nullptr);
  for (const FormRow& r : page->form.rows) EXPECT_FALSE(shows_from_data(r)) << r.name;
}

}  // namespace
}  // namespace qd
