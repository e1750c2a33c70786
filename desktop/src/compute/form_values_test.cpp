#include "compute/form_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "compute/request_bridge.h"
#include "num/number_text.h"
#include "pages/pages.h"

namespace qd {
namespace {

const ModelEntry& ours() { return model_table()[0]; }

const zy::eng::InputSpec& input_of(std::string_view key, std::string_view name) {
  for (const zy::eng::ProcedureSpec& p : ours().model().data.procedures) {
    if (p.key != key) continue;
    for (const zy::eng::InputSpec& in : p.inputs) {
      if (in.symbol == name) return in;
    }
  }
  throw std::runtime_error("no input " + std::string(name));
}

double number_of(const std::string& text) { return zy::num::parse_float_literal(text).value_or(-1.0); }

// The numbers of a sent list "[a, b, c]"; nothing for any other text.
std::vector<double> list_of(std::string_view text) {
  std::vector<double> out;
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return out;
  text = text.substr(1, text.size() - 2);
  while (!text.empty()) {
    const size_t comma = std::min(text.find(','), text.size());
    std::string item(text.substr(0, comma));
    while (!item.empty() && item.front() == ' ') item.erase(0, 1);
    out.push_back(number_of(item));
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return out;
}

// A value box takes every way the ask box reads a number, and a unit written in it.
TEST(FormValues, ANumberBoxReadsWhatTheAskBoxReads) {
  const struct {
    const char* typed;
    const char* unit_box;
    double value;
    const char* unit;
  } cases[] = {
      {"17.0 \u00D7 10^-6", "1/K", 1.7e-5, "1/K"},
      {"17.0 x 10^-6", "1/K", 1.7e-5, "1/K"},
      {"1.7\u00B710\u207B\u2075", "1/K", 1.7e-5, "1/K"},
      {"1.7e-5", "1/K", 1.7e-5, "1/K"},
      {"15,000", "Pa", 15000.0, "Pa"},
      {" 0.128 ", "nm", 0.128, "nm"},
      {"0.128 nm", "m", 0.128, "nm"},  // the value's own unit wins over the box's
      {"-40", "\u00B0C", -40.0, "\u00B0C"},
  };
  for (const auto& c : cases) {
    const SentValue sent = sent_number(c.typed, c.unit_box);
    EXPECT_EQ(number_of(sent.value), c.value) << c.typed << " sent " << sent.value;
    EXPECT_EQ(sent.unit, c.unit) << c.typed;
    EXPECT_FALSE(sent.refused) << c.typed;
  }
  // What no reader reads goes as typed, for the engine to name.
  EXPECT_EQ(sent_number("twelve", "nm").value, "twelve");
  EXPECT_EQ(sent_number("5-10", "nm").value, "5-10");
}

// A list box takes a unit after any element or after the list, and writes the list in
// the unit its input takes; one that takes any one unit keeps the first element's.
TEST(FormValues, AListBoxConvertsToTheUnitOfItsInput) {
  const zy::eng::InputSpec& grains = input_of("hall_petch", "d_um");  // in µm
  const struct {
    const char* typed;
    std::vector<double> sent;
  } cases[] = {
      {"0.05 mm, 0.008 mm", {50, 8}},
      {"50, 8 \u00B5m", {50, 8}},
      {"50, 8 um", {50, 8}},
      {"[0.05, 0.008] mm", {50, 8}},
      {"0.05 mm, 8 \u00B5m", {50, 8}},
      {"50 \u00B5m, 0.008 mm", {50, 8}},
      {"50, 8", {50, 8}},
      {"[100, 25, 4]", {100, 25, 4}},
      {"5 \u00D7 10^1, 8", {50, 8}},
      {"0.05 mm and 0.008 mm", {50, 8}},
  };
  for (const auto& c : cases) {
    const SentValue sent = sent_list(c.typed, grains);
    EXPECT_EQ(list_of(sent.value), c.sent) << c.typed << " sent " << sent.value;
    EXPECT_FALSE(sent.refused) << c.typed;
  }
  const SentValue wrong = sent_list("50 s, 8 s", grains);
  ASSERT_TRUE(wrong.refused);
  EXPECT_EQ(*wrong.refused,
            "d: s is not a unit of grain diameters in micrometres (give them in \u00B5m or another unit of that "
            "kind).");

  const zy::eng::InputSpec& times = input_of("avrami_kinetics", "t");  // any one unit of time
  ASSERT_TRUE(times.any_unit);
  EXPECT_EQ(list_of(sent_list("1 min, 2 min", times).value), (std::vector<double>{1, 2}));
  EXPECT_EQ(list_of(sent_list("60 s, 2 min", times).value), (std::vector<double>{60, 120}));

  // A matrix or anything else that is no flat list is left to the engine.
  EXPECT_EQ(sent_list("[[1, 2], [3, 4]]", grains).value, "[[1, 2], [3, 4]]");
  EXPECT_EQ(sent_list("fifty, eight", grains).value, "fifty, eight");
}

FormRow& row_of(CapabilityForm& form, std::string_view name) {
  for (FormRow& row : form.rows) {
    if (row.name == name) return row;
  }
  throw std::runtime_error("no row " + std::string(name));
}

std::vector<std::string> fulls(const ComputeResult& r) {
  std::vector<std::string> out;
  for (const OutputRow& row : r.rows) out.push_back(row.name + "=" + row.full);
  return out;
}

// Written the other ways, the worked example computes the same values.
TEST(FormValues, OtherWritingsOfTheWorkedExampleComputeTheSame) {
  const struct {
    const char* key;
    const char* name;
    const char* value;
    const char* unit;  // nullptr: the box's unit stays
  } cases[] = {
      {"linear_thermal_expansion", "alpha", "17.0 \u00D7 10^-6", "1/K"},
      {"linear_thermal_expansion", "alpha", "1.7\u00B710\u207B\u2075", "1/K"},
      {"hall_petch", "d_um", "0.1 mm, 0.004 mm", nullptr},
      {"hall_petch", "d_um", "100, 4 \u00B5m", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    std::optional<CapabilityForm> form = capability_form(c.key);
    ASSERT_TRUE(form);
    const ComputeResult example = run_request(ours(), *form).first;
    ASSERT_TRUE(example.solved) << example.message;
    FormRow& row = row_of(*form, c.name);
    row.value = c.value;
    if (c.unit != nullptr) row.unit = c.unit;
    const ComputeResult typed = run_request(ours(), *form).first;
    ASSERT_TRUE(typed.solved) << typed.message;
    EXPECT_EQ(fulls(typed), fulls(example));
  }
}

// Every documented question, read and filled into its form as the ask box does, comes to
// the same outcome from the form as from the question (a question whose values the
// capability refuses is refused from the form too): every unit and list it writes is
// taken by the form's boxes.
TEST(FormValues, EveryDocumentedQuestionComputesFromItsForm) {
  size_t questions = 0, computed = 0;
  std::vector<std::string> failed;
  for (const zy::eng::ProcedureSpec& spec : ours().model().data.procedures) {
    for (const std::string& question : spec.questions) {
      QuestionAnswer answer = read_question(question);
      const auto* reading = std::get_if<QuestionReading>(&answer);
      if (reading == nullptr || !reading->answered || reading->hit.key != spec.key) continue;
      ++questions;
      App app;
      UiContext ui;
      ui.spawn = [](std::function<void()>) { return true; };
      app.ask_text = question;
      app.question_reading = *reading;
      open_read_capability(app, ui, "materials_science", spec.key);
      CapabilityPage* page = capability_page(app);
      ASSERT_NE(page, nullptr) << question;
      const ComputeResult result = run_request(ours(), page->form).first;
      const zy::json::Value reply = zy::ask::ask_question(ours().model(), question);
      const zy::json::Value* asked = reply.find("answer");
      const zy::json::Value* outcome = asked != nullptr && asked->is_object() ? asked->find("outcome") : nullptr;
      const std::string expected = outcome != nullptr && outcome->is_string() ? outcome->text() : "none";
      if (result.outcome == expected) ++computed;
      else failed.push_back(question + ": " + expected + " asked, " + result.outcome + " from the form: " +
                            result.message);
    }
  }
  for (const std::string& f : failed) ADD_FAILURE() << f;
  std::printf("documented questions with the same outcome from their forms: %zu of %zu\n", computed, questions);
  EXPECT_GT(questions, 100u);
}

}  // namespace
}  // namespace qd
