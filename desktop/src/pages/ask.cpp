/*
 * Turns a typed question into a filled capability page, and draws the cards that tell how the
 * question was read. Submitting stores either a reading or a not-read message in App, clearing the
 * other, and a reading then opens its capability's page. Opening a page overwrites the form's
 * worked example with the question's inputs, then either starts a run or records which input is
 * missing. The card functions take App as const and return what was clicked, so acting on a click
 * is left to their caller. App is the shared state throughout: the question text is read from it
 * again when units are looked up and when cards are drawn.
 */
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "app/widgets.h"
#include "lib/version.h"
#include "pages/layout.h"
#include "data/phase_names.h"
#include "pages/material_box.h"
#include "pages/pages.h"
#include "units/unit.h"

namespace qd {

// Submits by the button or by Enter. The hint is the longest of three texts that fits: the
// invitation with the example, the example alone, or the short example, which is used unmeasured
// as the last resort.
void ask_box(App& app, UiContext& ui) {
  // With 600 px available, w is 410, the field 340 and the hint's room 324. Below 350 px the floor
  // of 160 holds, which keeps the field at 90 px.
  const float w = std::max(ImGui::GetContentRegionAvail().x - 190.0f, 160.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8, 5));
  ImGui::SetNextItemWidth(w - 70.0f);
  // The example question whole, with the invitation before it where the box is wide enough.
  static const std::string invitation = std::string("Ask in words, e.g. ") + kExampleQuestion;
  // The 16 is the 8 px horizontal frame padding pushed above, counted on both sides.
  const float room = w - 70.0f - 16.0f;
  const char* hint = ImGui::CalcTextSize(invitation.c_str()).x <= room  ? invitation.c_str()
                     : ImGui::CalcTextSize(kExampleQuestion).x <= room ? kExampleQuestion
                                                                       : kShortExampleQuestion;
  ImGui::InputTextWithHint("##ask", hint, &app.ask_text);
  // Must directly follow the text field, because ImGui answers for the last item submitted.
  // Deactivation alone also happens on a click elsewhere, hence the separate test for Enter below.
  const bool lost_focus = ImGui::IsItemDeactivated();
  ImGui::PopStyleVar();
  ImGui::SameLine();
  const bool enabled = !trim_white(app.ask_text).empty();
  // Only the button is disabled for a blank box. Enter still submits it, which is how the message
  // on what to type is reached.
  ImGui::BeginDisabled(!enabled);
  const float height = ImGui::GetFrameHeight();
  bool clicked = false;
  {
    ui::FontScope button_style(ui.fonts, fonts::Family::Proportional, kButtonSize);
    clicked = ImGui::Button("Ask", ImVec2(0, height));
  }
  ImGui::EndDisabled();
  if (clicked && enabled) {
    submit_question(app, ui);
  } else if (lost_focus && ui::enter_pressed()) {
    submit_question(app, ui);
  }
}

namespace {

// Compares dimensions, not scale, so nm and m are the same kind while nm and g/mol are not. If
// either text does not parse the answer is false, and callers then leave the row's unit alone.
bool same_kind(const std::string& unit, const std::string& kind_unit) {
  const zy::eng::MessageOr<zy::eng::Unit> a = zy::eng::parse_unit(unit), b = zy::eng::parse_unit(kind_unit);
  return a.ok() && b.ok() && a->dims == b->dims;
}

}  // namespace

// Reads the question and leaves exactly one of question_reading and not_read set. A reply waiting
// in given_reply is used instead of a fresh reading.
void submit_question(App& app, UiContext& ui) {
  const std::string question(trim_white(app.ask_text));
  // Enter in an empty box says what to do rather than keep the last question's card.
  QuestionAnswer result = question.empty() ? QuestionAnswer(NotRead{kTypeAQuestion, {}})
                          : app.given_reply ? read_question_replied(question, std::move(*app.given_reply))
                                            : read_question(question);
  // Moving the value out leaves the optional engaged, so without this reset the next question
  // would be read against a used-up reply. An empty question drops the waiting reply too.
  app.given_reply.reset();
  app.open_step.reset();
  if (auto* not_read = std::get_if<NotRead>(&result)) {
    app.question_reading.reset();
    app.not_read = std::move(*not_read);
    // The page under the card belongs to an earlier question or choice: it is hidden
    // until another page opens.
    const CapabilityPage* page = capability_page(app);
    // Zero stands for no page being open.
    app.not_read_page = page != nullptr ? page->instance : 0;
    return;
  }
  app.not_read.reset();
  app.question_reading = std::move(std::get<QuestionReading>(result));
  // A copy, so the key passed on as a view does not depend on app.question_reading while the page
  // is being opened.
  const Hit hit = app.question_reading->hit;
  // Has to come before open_step is set: opening a capability clears the step, as the steps test
  // shows for a page opened from elsewhere.
  open_read_capability(app, ui, hit.model_id, hit.key);
  // In steps, the question's answer is the last step's, on its page.
  if (!app.question_reading->steps.empty()) app.open_step = app.question_reading->steps.size() - 1;
}

// Opens step k (counted from 0) on its own page and runs it. The reading is kept, so the other
// steps can still be opened afterwards. An index past the end, or no reading at all, does nothing.
void open_step(App& app, UiContext& ui, std::size_t k) {
  if (!app.question_reading || k >= app.question_reading->steps.size()) return;
  const ReadStep step = app.question_reading->steps[k];
  // Opened without a run, since the form still holds the worked example here. The run starts at
  // the end, once the rows carry the step's inputs.
  open_capability(app, ui.repaint, ms::kModelId, step.key, false, ui.spawn);
  CapabilityPage* page = capability_page(app);
  if (page == nullptr) return;
  app.read_as.emplace(page->model != nullptr ? page->model->id : ms::kModelId, step.key);
  app.open_step = k;
  CapabilityForm& form = page->form;
  // The step's page finds what the step gave, from the step's inputs alone.
  if (form.is_relation) {
    // The target changes only if a row bears the name of what the step gives. A name matching no
    // row leaves the form's target as it was.
    for (const FormRow& row : form.rows)
      if (row.name == step.gives) form.target = row.name;
  } else if (!step.gives.empty()) {
    form.asked = step.gives;
  }
  page->source = FormSource::Question;
  for (FormRow& row : form.rows) {
    // The quantity being found gets no input, so its row is left untouched.
    if (form.target && *form.target == row.name) continue;
    const auto input = std::find_if(step.inputs.begin(), step.inputs.end(), [&](const ReadInput& in) { return in.name == row.name; });
    mark_from_data(row, "");
    // A row the step says nothing about is emptied, so that a worked example's number cannot pass
    // for one of the step's inputs.
    if (input == step.inputs.end()) {
      row.value.clear();
      row.question_value.clear();
      row.question_unit.clear();
      continue;
    }
    row.value = input->value;
    if (has_unit_box(row.kind_unit)) row.unit = readable_unit(input->unit);
    // Copied after the unit has been rewritten, so the remembered pair equals what the row now
    // holds.
    row.question_value = row.value;
    row.question_unit = row.unit;
  }
  start_compute(app, ui.repaint, ui.spawn);
}

// Opens a capability and fills it from the current reading, whether it is the one the question was
// read as or another the user picked. It ends by starting a run or by setting missing_input. With
// no reading, the worked example is opened and run.
void open_read_capability(App& app, UiContext& ui, const char* model_id, std::string_view key) {
  if (!app.question_reading) {
    open_capability(app, ui.repaint, model_id, key, true, ui.spawn);
    return;
  }
  const QuestionReading reading = *app.question_reading;
  // Both model and key must match. Stated outputs, phase names and the reader's own verdict are
  // applied only on this page, since they were worked out for this capability.
  const bool own = std::string_view(reading.hit.model_id) == model_id && reading.hit.key == key;
  open_capability(app, ui.repaint, model_id, key, false, ui.spawn);
  CapabilityPage* page = capability_page(app);
  if (page == nullptr) return;
  app.read_as.emplace(page->model != nullptr ? page->model->id : model_id, std::string(key));
  CapabilityForm& form = page->form;

  if (form.is_relation && reading.target) {
    for (const FormRow& row : form.rows) {
      if (row.name == *reading.target) form.target = row.name;
    }
  }
  if (!form.is_relation) form.asked = reading.target;
  // A value stated for an output and an input asked: the page finds the input from it.
  if (own && reading.stated_output && reading.target) solve_backwards(form, *reading.target, *reading.stated_output);
  // The phases the question named stand for the capability's numbered ones on this page.
  if (own && !reading.phases.empty()) {
    // Set before named_phases is called, as that builds the names from the form.
    form.phases = reading.phases;
    const std::vector<PhaseName> phases = named_phases(form);
    for (FormRow& row : form.rows) {
      row.symbol = with_phase_names(row.symbol, phases);
      row.label = with_phase_names(row.label, phases);
    }
  }
  // Looks at form.target when called, so it also sees a target set by solve_backwards above.
  auto is_target = [&](const FormRow& row) { return form.target && *form.target == row.name; };
  auto read_input = [&](const FormRow& row) -> const ReadInput* {
    for (const ReadInput& input : reading.inputs) {
      if (input.name == row.name) return &input;
    }
    return nullptr;
  };
  // Counts the rows the question can fill. A question giving only a structure matches nothing on
  // angle_between_planes, so that page runs its worked example unchanged; one giving a = 0.4 nm
  // matches one row, and the page is filled instead.
  std::size_t matched = 0;
  for (const FormRow& row : form.rows) {
    if (!is_target(row) && read_input(row) != nullptr) ++matched;
  }
  if (!own && (reading.inputs.empty() || matched == 0)) {
    start_compute(app, ui.repaint, ui.spawn);
    return;
  }
  // Zero matches can get this far only on the question's own page, which is then emptied and
  // labelled as such.
  page->source = matched > 0 ? FormSource::Question : FormSource::EmptyQuestion;
  for (FormRow& row : form.rows) {
    if (is_target(row)) continue;
    if (const ReadInput* input = read_input(row)) {
      row.value = input->value;
      if (has_unit_box(row.kind_unit)) row.unit = readable_unit(input->unit);
      // A list box has no unit box: the list's unit is written after its numbers.
      else if (row.type == "vector" && !input->unit.empty()) row.value += " " + readable_unit(input->unit);
      mark_from_data(row, input->from_data);
      row.question_value = row.value;
      row.question_unit = row.unit;
    } else {
      // Emptied rather than left at the worked example, so the check for missing inputs further
      // down can find it.
      row.value.clear();
      mark_from_data(row, "");
      row.question_value.clear();
      row.question_unit.clear();
      // A value the reader could not place still tells the unit the user works in: the
      // box takes it, so the number typed next is read in it.
      if (std::optional<std::string> unit = has_unit_box(row.kind_unit)
                                                ? stated_unit(trim_white(app.ask_text), row.name)
                                                : std::nullopt;
          unit && same_kind(*unit, row.kind_unit))
        row.unit = readable_unit(*unit);
    }
  }
  // The input found is given in the unit the question wrote a value of its kind in (the
  // stated one first), as the reader's message gives it; else in its row's own unit.
  if (form.backwards)
    for (FormRow& row : form.rows) {
      // For a Burgers vector stated as b = 0.2725 nm with a asked, row a takes nm from b, and the
      // answer comes out in nm.
      if (!is_target(row) || !has_unit_box(row.kind_unit)) continue;
      // The stated output goes to the front wherever it was listed; the other inputs keep their
      // order. The first with a unit of the right kind wins.
      std::vector<const ReadInput*> ordered;
      for (const ReadInput& input : reading.inputs)
        if (input.name == form.backwards->output) ordered.insert(ordered.begin(), &input);
        else ordered.push_back(&input);
      for (const ReadInput* input : ordered)
        if (!input->unit.empty() && same_kind(input->unit, row.kind_unit)) {
          row.unit = readable_unit(input->unit);
          break;
        }
    }
  std::optional<std::string> missing;
  // Form order decides: the first required row left blank is the one named. The target is passed
  // over, as it is meant to be empty.
  for (const FormRow& row : form.rows) {
    if (!is_target(row) && row.required && trim_white(row.value).empty()) {
      missing = row.name;
      break;
    }
  }
  if (own) {
    // Backwards, several roots leave the answer open: the page is run for its figure, which
    // marks each of them.
    if (reading.answered || (form.backwards && reading.outcome == "AMBIGUOUS" && !missing)) {
      start_compute(app, ui.repaint, ui.spawn);
    } else {
      // The reader's first need outranks the first blank row: with needs k1 and b, k1 is named
      // even though b may come earlier in the form.
      app.missing_input = !reading.needs.empty() ? std::optional<std::string>(reading.needs.front()) : missing;
    }
    return;
  }
  // For another capability the reader's verdict does not apply, so the form itself decides: it
  // runs once no required row is blank, and otherwise waits.
  if (!missing) {
    start_compute(app, ui.repaint, ui.spawn);
  } else {
    app.missing_input = missing;
  }
}

// Shows why the question was not read and links the closest capabilities. Returns the model and
// key of a clicked link, or nothing in a frame without a click.
std::optional<CapabilityRef> not_read_card(const App& app, const UiContext& ui, const Palette& palette,
                                           const NotRead& not_read) {
  std::optional<CapabilityRef> picked;
  ui::styled_label(ui.fonts, fonts::Family::Bold, kBodySize, "Not read", palette.text);
  // An empty question has nothing to quote: the message says what to type.
  if (const std::string_view question = trim_white(app.ask_text); !question.empty())
    ui::italic_label("Your question: " + std::string(question), palette.muted);
  ui::label(shown_sentence(not_read.message, SymbolForms{}), palette.bad);
  if (!not_read.closest.empty()) {
    ui::WrapRow row;
    const char* lead = "Closest capabilities:";
    row.next(ImGui::CalcTextSize(lead).x);
    ui::label(lead, palette.muted);
    for (const Hit& hit : not_read.closest) {
      const std::string text = hit.title + " (" + hit.model_name + ")";
      row.next(ImGui::CalcTextSize(text.c_str()).x);
      // ImGui derives a link's identity from its label, so the key keeps apart two hits whose
      // texts are the same.
      ImGui::PushID(hit.key.c_str());
      if (ui::link(text, palette.accent)) picked.emplace(hit.model_id, hit.key);
      ImGui::PopID();
    }
  }
  return picked;
}

// Lists the steps in order and returns the index of the one clicked, counted from 0 although the
// numbers shown start at 1.
std::optional<std::size_t> steps_card(const App& app, const UiContext& ui, const Palette& palette,
                                      const QuestionReading& reading) {
  std::optional<std::size_t> picked;
  const std::size_t n = reading.steps.size();
  ui::styled_label(ui.fonts, fonts::Family::Bold, kBodySize,
                   "Worked in " + std::to_string(n) + (n == 1 ? " step" : " steps"), palette.text);
  ui::italic_label("Your question: " + std::string(trim_white(app.ask_text)), palette.muted);
  // A failed plan still lists its steps, with the reason above them.
  if (reading.outcome != "SOLVED" && !reading.message.empty())
    ui::label(shown_sentence(reading.message, SymbolForms{}), palette.bad);
  for (std::size_t k = 0; k < n; ++k) {
    const ReadStep& step = reading.steps[k];
    const bool open = app.open_step && *app.open_step == k;
    // Two steps may use the same capability and so share a name; the index keeps their links
    // distinct.
    ImGui::PushID(static_cast<int>(k));
    ui::WrapRow row;
    const std::string number = std::to_string(k + 1) + ".";
    row.next(ImGui::CalcTextSize(number.c_str()).x);
    ui::label(number, palette.muted);
    if (open) {
      // The step on this page is named, not linked.
      ui::FontScope bold(ui.fonts, fonts::Family::Bold, kBodySize);
      row.next(ImGui::CalcTextSize(step.name.c_str()).x);
      ui::label(step.name, palette.text);
    } else {
      row.next(ImGui::CalcTextSize(step.name.c_str()).x);
      if (ui::link(step.name, palette.accent)) picked = k;
      ui::hover_text("Open this step's page with its inputs");
    }
    if (!step.gives_shown.empty()) {
      // With three steps, k = 2 is the last, and its result alone is marked as the answer and
      // drawn in the good colour.
      const std::string gives = "gives " + step.gives_shown + (k + 1 == n ? ", the answer" : "");
      row.next(ImGui::CalcTextSize(gives.c_str()).x);
      ui::label(gives, k + 1 == n ? palette.good : palette.text);
    }
    if (open) {
      row.next(ImGui::CalcTextSize("(this page)").x);
      ui::label("(this page)", palette.muted);
    }
    ImGui::PopID();
  }
  return picked;
}

// Names the capability on the page and offers the question's other readings as links. The reader's
// message and the lines on inputs appear only when own is true, since they describe that
// capability.
std::optional<CapabilityRef> read_as_card(const App& app, const UiContext& ui, const Palette& palette,
                                          const CapabilityPage& page, const QuestionReading& reading, bool own) {
  std::optional<CapabilityRef> picked;
  // An empty string rather than null, because the comparisons below build a string_view from it.
  const char* page_model = page.model != nullptr ? page.model->id : "";
  {
    ui::WrapRow row;
    ui::FontScope bold(ui.fonts, fonts::Family::Bold, kBodySize);
    row.next(ImGui::CalcTextSize("Read as:").x);
    ui::label("Read as:", palette.text);
    row.next(ImGui::CalcTextSize(page.title.c_str()).x);
    ui::label(page.title, palette.accent);
    if (!own) {
      ui::FontScope plain(ui.fonts, fonts::Family::Proportional, kBodySize);
      row.next(ImGui::CalcTextSize("(your choice)").x);
      ui::label("(your choice)", palette.muted);
    }
  }
  ui::italic_label("Your question: " + std::string(trim_white(app.ask_text)), palette.muted);
  // After Reset the form is the worked example again: what the question left missing no
  // longer applies to it.
  if (own && !reading.answered && !reading.message.empty() && page.source != FormSource::WorkedExample)
    ui::label(shown_sentence(shown_reading_message(reading.message, reading.needs, page.form), *symbol_forms(page.key)),
              palette.bad);
  if (own && !reading.inputs.empty()) {
    if (const std::string line = read_from_question_line(reading.inputs); !line.empty())
      ui::label(with_phase_names(line, named_phases(page.form)), palette.muted);
    for (const std::string& line : from_data_lines(reading.inputs)) ui::label(line, palette.muted);
  }
  // Holds pointers into the reading, which the caller keeps alive for the whole call.
  std::vector<const Hit*> others;
  // Leaves out whichever capability is on the page. After the user picks an alternative, the first
  // reading is therefore offered as a link, giving a way back.
  auto consider = [&](const Hit& hit) {
    if (std::string_view(hit.model_id) == page_model && hit.key == page.key) return;
    others.push_back(&hit);
  };
  consider(reading.hit);
  for (const Hit& hit : reading.alternatives) consider(hit);
  if (!others.empty()) {
    ui::WrapRow row;
    row.next(ImGui::CalcTextSize("Or read as:").x);
    ui::label("Or read as:", palette.muted);
    for (const Hit* hit : others) {
      // The model's name is added only for a hit from a different model than the page's.
      const std::string text =
          std::string_view(hit->model_id) == page_model ? hit->title : hit->title + " (" + hit->model_name + ")";
      row.next(ImGui::CalcTextSize(text.c_str()).x);
      ImGui::PushID(hit->key.c_str());
      if (ui::link(text, palette.accent)) picked.emplace(hit->model_id, hit->key);
      ImGui::PopID();
    }
  }
  return picked;
}

}  // namespace qd
