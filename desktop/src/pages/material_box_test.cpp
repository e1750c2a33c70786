#include "pages/material_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "compute/answer_figures.h"
#include "compute/request_bridge.h"
#include "lib/model.h"
#include "pages/layout.h"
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
  // The box shows the data's number as the reader does; the computation takes its digits.
  EXPECT_EQ(row(*form, "R").value, "1.27633");
  EXPECT_EQ(row(*form, "R").unit, "\u00C5");
  EXPECT_TRUE(shows_from_data(row(*form, "R")));
  EXPECT_EQ(row(*form, "R").from_data.rfind("from built-in data for copper (", 0), 0u) << row(*form, "R").from_data;
  EXPECT_NE(write_request(*form).text.find("\"R\":\"1.2763277400417183 \u00C5\""), std::string::npos)
      << write_request(*form).text;
  EXPECT_EQ(inputs_instruction(*form),
            "Fill in the inputs, then press Compute. Filled from built-in data for copper: structure, A and R "
            "(sources: experimental crystal structure, ASE reference data; molar mass, pymatgen element data; "
            "half the nearest-neighbour distance, a\u221a2/4; a: experimental value, ASE reference data).");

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
  EXPECT_EQ(inputs_instruction(*form),
            "Fill in the inputs, then press Compute. Filled from built-in data for gold: a (sources: experimental "
            "lattice parameter, ASE reference data). The others are prefilled with a worked example.");
  // The edited value is the user's: neither the data's nor the worked example's.
  a.value = "4.07";
  EXPECT_FALSE(shows_from_data(a));
  EXPECT_EQ(row_origin(a), RowOrigin::Typed);
  EXPECT_EQ(inputs_instruction(*form),
            "Fill in the inputs, then press Compute. Prefilled with a worked example: h, k and l.");
  fill_from_material(*form, "gold");
  EXPECT_TRUE(shows_from_data(a));
  EXPECT_EQ(a.value, "4.08");
}

// Reset brings the worked example back with no value marked as data, even one that
// equals the data's (the structure FCC).
TEST(MaterialBox, ResetDropsEveryMark) {
  CapabilityPage page;
  page.form = *capability_form("theoretical_density");
  ASSERT_EQ(row(page.form, "structure").example_value, "FCC");
  page.material = "copper";
  page.material_message = fill_from_material(page.form, page.material).message;
  reset_to_worked_example(page);
  for (const FormRow& r : page.form.rows) EXPECT_FALSE(shows_from_data(r)) << r.name;
  EXPECT_TRUE(page.material_message.empty());
  EXPECT_EQ(inputs_instruction(page.form),
            "Fill in the inputs (prefilled with a worked example), then press Compute.");
}

// Every text about where the values came from is read from the rows as they are: an edit of
// a value the Material box filled drops it from both lines at once, and Reset brings the
// worked example back with an empty box, so no line names the material any more.
TEST(MaterialBox, TextsFollowAnEditAndReset) {
  CapabilityPage page;
  page.form = *capability_form("theoretical_density");
  page.material = "nickel";
  const MaterialFill fill = fill_from_material(page.form, page.material);
  page.material_message = fill.filled == 0 ? fill.message : std::string();
  page.material_message_for = page.material;
  EXPECT_EQ(material_line(page), "Filled from built-in data for nickel: structure, A, R.");

  row(page.form, "R").value = "1.25";
  EXPECT_EQ(material_line(page), "Filled from built-in data for nickel: structure, A.");
  const std::string edited = inputs_instruction(page.form);
  EXPECT_EQ(edited.find("worked example"), std::string::npos) << edited;
  EXPECT_EQ(edited.rfind("Fill in the inputs, then press Compute. Filled from built-in data for nickel: structure and A (", 0),
            0u)
      << edited;

  // Every filled value edited: no line says anything was filled.
  row(page.form, "structure").value = "BCC";
  row(page.form, "A").value = "60";
  EXPECT_EQ(material_line(page), "");
  EXPECT_EQ(inputs_instruction(page.form), "Fill in the inputs, then press Compute.");

  reset_to_worked_example(page);
  EXPECT_EQ(page.material, "");
  EXPECT_EQ(material_line(page), "");
  EXPECT_EQ(inputs_instruction(page.form), "Fill in the inputs (prefilled with a worked example), then press Compute.");
  // One value of the example edited: the others are still said to be the example's.
  row(page.form, "R").value = "0.13";
  EXPECT_EQ(inputs_instruction(page.form),
            "Fill in the inputs, then press Compute. Prefilled with a worked example: structure and A.");

  // A fill that filled nothing is said while the box names that material, and no longer.
  page.material = "steel";
  page.material_message = fill_from_material(page.form, page.material).message;
  page.material_message_for = page.material;
  EXPECT_EQ(material_line(page), "No built-in data for \u201csteel\u201d here: enter its values.");
  page.material = "stee";
  EXPECT_EQ(material_line(page), "");
}

// A question's values are said to be the question's until edited; a value it left out and
// the user typed is nobody else's.
TEST(MaterialBox, QuestionValuesAreSaidToBeTheQuestionsUntilEdited) {
  App app;
  UiContext ui;
  ui.spawn = [](std::function<void()>) { return true; };
  app.ask_text = "What is the density of FCC copper with R = 0.128 nm and A = 63.55 g/mol?";
  const QuestionAnswer stated = read_question(app.ask_text);
  ASSERT_TRUE(std::holds_alternative<QuestionReading>(stated));
  app.question_reading = std::get<QuestionReading>(stated);
  open_read_capability(app, ui, "materials_science", "theoretical_density");
  CapabilityPage* page = capability_page(app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(inputs_instruction(page->form), "Fill in the inputs (filled from your question), then press Compute.");
  row(page->form, "R").value = "0.13";
  EXPECT_EQ(inputs_instruction(page->form),
            "Fill in the inputs, then press Compute. Filled from your question: structure and A.");
  reset_to_worked_example(*page);
  EXPECT_EQ(inputs_instruction(page->form), "Fill in the inputs (prefilled with a worked example), then press Compute.");
}

// A shortened value computes with the data's digits only while the box shows it in the
// unit it was filled in; an edited number or unit is computed as the user wrote it.
TEST(MaterialBox, TheDataDigitsAreComputedUntilTheValueOrUnitIsEdited) {
  std::optional<CapabilityForm> form = capability_form("theoretical_density");
  ASSERT_TRUE(form);
  fill_from_material(*form, "nickel");
  FormRow& r = row(*form, "R");
  EXPECT_EQ(r.value, "1.24451");
  EXPECT_NE(write_request(*form).text.find("\"R\":\"" + r.data_value + " \u00C5\""), std::string::npos);
  EXPECT_EQ(r.data_value.rfind("1.24450", 0), 0u) << r.data_value;
  // Captions list the value as the box shows it; the figures are drawn from every digit.
  const std::string figures = figure_array_text(ms::builtin_model(), write_request(*form).text);
  EXPECT_NE(figures.find("R = 1.24451 \u00C5"), std::string::npos);
  EXPECT_EQ(figures.find(r.data_value), std::string::npos);

  r.unit = "nm";
  EXPECT_FALSE(shows_from_data(r));
  EXPECT_NE(write_request(*form).text.find("\"R\":\"1.24451 nm\""), std::string::npos) << write_request(*form).text;
  r.unit = "\u00C5";
  r.value = "1.25";
  EXPECT_NE(write_request(*form).text.find("\"R\":\"1.25 \u00C5\""), std::string::npos) << write_request(*form).text;
  EXPECT_EQ(inputs_instruction(*form),
            "Fill in the inputs, then press Compute. Filled from built-in data for nickel: structure and A (sources: "
            "experimental crystal structure, ASE reference data; molar mass, pymatgen element data).");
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
  EXPECT_EQ(row(page->form, "R").value, "1.27633");
  EXPECT_EQ(row(page->form, "R").unit, "\u00C5");
  EXPECT_NE(write_request(page->form).text.find("1.2763277400417183"), std::string::npos);
  EXPECT_EQ(inputs_instruction(page->form).find("Fill in the inputs, then press Compute. Filled from "
                                                               "built-in data for copper: structure, A and R (sources: "),
            0u)
      << inputs_instruction(page->form);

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

// The reader's missing inputs are named as the form's rows name them, the rest of its
// message kept; a message naming none is shown as it is.
TEST(MaterialBox, AMissingInputIsNamedAsItsRowNamesIt) {
  std::optional<CapabilityForm> form = capability_form("theoretical_density");
  ASSERT_TRUE(form);
  const std::string lead = "This looks like Theoretical density of a metal, but the question could not be read completely (";
  EXPECT_EQ(shown_reading_message(lead + "it needs: structure, A, R). Check the inputs.", {"structure", "A", "R"}, *form),
            lead + "it needs: the crystal structure, molar mass A, atomic radius R). Check the inputs.");
  EXPECT_EQ(shown_reading_message(lead + "it needs: R; 1 stated value(s) could not be placed).", {"R"}, *form),
            lead + "it needs: atomic radius R; 1 stated value(s) could not be placed).");
  EXPECT_EQ(shown_reading_message("Read as X.", {}, *form), "Read as X.");
  row(*form, "R").label = "atomic radius R";
  EXPECT_EQ(shown_reading_message("(it needs: R)", {"R"}, *form), "(it needs: atomic radius R)");
  // A question that leaves inputs out: the window's line names them as the rows do.
  const QuestionAnswer answer = read_question("theoretical density of an FCC metal with R = 0.128 nm");
  ASSERT_TRUE(std::holds_alternative<QuestionReading>(answer));
  const QuestionReading& reading = std::get<QuestionReading>(answer);
  ASSERT_FALSE(reading.needs.empty()) << reading.message;
  const std::string shown = shown_reading_message(reading.message, reading.needs, *form);
  EXPECT_NE(shown.find("molar mass A"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("it needs: A"), std::string::npos) << shown;
}

}  // namespace
}  // namespace qd
