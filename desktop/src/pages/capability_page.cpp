#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "app/widgets.h"
#include "data/family_index.h"
#include "lib/version.h"
#include "data/phase_names.h"
#include "math/paint.h"
#include "math/layout.h"
#include "math/text_formula.h"
#include "pages/layout.h"
#include "pages/material_box.h"
#include "pages/pages.h"
#include "units/display.h"

namespace qd {
namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kComputeFill{224, 48, 111, 255};
constexpr float kDescriptionSize = 15.0f;

void capability_header(const UiContext& ui, const CapabilityPage& page, const Palette& palette) {
  const char* model_id = page.model != nullptr ? page.model->id : ms::kModelId;
  std::string display = model_id;
  if (const IndexModel* model = find_index_model(family_index(), model_id)) display = model->display;
  ui::styled_label(ui.fonts, fonts::Family::Bold, 11.5f, upper_case(display + " \u00b7 " + page.topic), palette.muted);
  ui::styled_label(ui.fonts, fonts::Family::Bold, 24.0f, zy::eng::display_text(page.title), palette.text);
  const CapData* data = page.cap_data;
  if (data == nullptr) return;
  const std::vector<PhaseName> phases = named_phases(page.form);
  if (!data->eq.empty() || data->math) {
    ui::space(4.0f);
    ui::framed(ui::FrameStyle{palette.value_fill, palette.border, 1.0f, 8.0f, ImVec4(14, 10, 14, 10)}, [&] {
      std::vector<math::EquationPiece> pieces;
      pieces.reserve(data->eq.size());
      for (const EqPiece& piece : data->eq) pieces.emplace_back(piece.text, piece.style);
      // A formula's equation is kept as text: it is typeset from it, as the capabilities'
      // own trees are.
      std::optional<math::Value> typed;
      if (const std::string text = plain_equation_text(*data); !text.empty()) typed = math::text_formula(text);
      const math::Value* tree = data->math ? &*data->math : typed ? &*typed : nullptr;
      // Phases the question named are named in the general formula too, as in the answer's.
      std::optional<math::Value> named;
      if (tree != nullptr && !phases.empty()) {
        named = math_with_phase_names(*tree, phases);
        tree = &*named;
      }
      math::formula_block(ui.fonts, tree, pieces, to_im(palette.text));
    });
  }
  const std::shared_ptr<const SymbolForms> forms = symbol_forms(page.key);
  if (!data->purpose.empty()) {
    ui::space(4.0f);
    // The formula in a description is set as the equation above it is (V_cell, N_A
    // lowered), its prose as prose.
    math::formula_flow(ui.fonts, "", shown_formula_text(data->purpose, *forms), kDescriptionSize,
                       to_im(palette.text), to_im(palette.text));
  }
  if (!data->conditions.empty()) {
    ui::space(4.0f);
    section_heading(ui, palette.muted, "Holds when");
    for (std::size_t i = 0; i < data->conditions.size(); ++i) {
      const math::Value* tree = nullptr;
      std::optional<math::Value> named;
      if (i < data->cond_math.size() && data->cond_math[i] && !data->cond_math[i]->is_null() &&
          !math::validate_node(*data->cond_math[i])) {
        tree = &*data->cond_math[i];
        if (!phases.empty()) tree = &named.emplace(math_with_phase_names(*tree, phases));
      }
      ImGui::PushID(static_cast<int>(i));
      const zy::json::Value& condition = data->conditions[i];
      const std::string text = condition.is_string() ? condition.text() : zy::json::write_compact(condition);
      math::condition_formula_row(ui.fonts, tree, formula_with_phase_names(shown_formula_text(text, *forms), phases),
                                  to_im(palette.text), to_im(palette.accent));
      ImGui::PopID();
    }
  }
}

void compute_row(const UiContext& ui, CapabilityPage& page, const Palette& palette, bool& compute_requested,
                 bool& reset_requested) {
  ui::WrapRow row;
  row.next(110.0f);
  {
    ui::FontScope bold(ui.fonts, fonts::Family::Bold, kButtonSize);
    if (ui::colored_button("Compute", kComputeFill, kWhite, ImVec2(110, 30), !page.busy)) compute_requested = true;
  }
  if (!page.busy) ui::hover_text("Enter");
  row.next(80.0f);
  {
    ui::FontScope button(ui.fonts, fonts::Family::Proportional, kButtonSize);
    if (ImGui::Button("Reset", ImVec2(std::max(80.0f, ImGui::CalcTextSize("Reset").x + 20.0f), 30.0f))) {
      reset_requested = true;
    }
  }
  ui::hover_text("Back to the worked example");
  if (page.busy) {
    row.next(kMinWidgetHeight);
    const float y = ImGui::GetCursorPosY();
    ImGui::SetCursorPosY(y + 2.0f);
    ui::spinner(kMinWidgetHeight, palette.text);
    ui.request_frame();
  }
  const char* offline = "Runs on this computer, offline.";
  row.next(ImGui::CalcTextSize(offline).x);
  ImGui::AlignTextToFramePadding();
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 3.0f);
  ui::label(offline, palette.muted);
}

void inputs_card(const UiContext& ui, CapabilityPage& page, const Palette& palette,
                 const std::optional<std::string>& missing_input, bool& compute_requested, bool& reset_requested) {
  CapabilityForm& form = page.form;
  ui::styled_label(ui.fonts, fonts::Family::Bold, 17.0f, "Compute", palette.text);
  ui::label(inputs_instruction(form), palette.muted);
  if (form.backwards) {
    // The page runs the capability the other way: the asked input's row gives way to the
    // stated output's, whose value is to be reached.
    auto symbol_of = [&](const std::string& name) {
      for (const FormRow& row : form.rows)
        if (row.name == name) return row.symbol.empty() ? row.name : row.symbol;
      return name;
    };
    std::string what;
    for (const FormRow& row : form.rows)
      if (row.name == form.backwards->input) what = shown_input_label(row.label, true, *symbol_forms(page.key));
    ui::label("Solved backwards: " + symbol_of(form.backwards->input) + (what.empty() ? "" : " (" + what + ")") +
                  " is found from the value of " + symbol_of(form.backwards->output) + " to reach.",
              palette.text);
  }
  ui::space(6.0f);
  material_box(ui, page, palette, compute_requested);
  if (form.is_relation) {
    target_chooser(page);
    ui::space(4.0f);
  }
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < form.rows.size(); ++i) {
    if (!form.target || form.rows[i].name != *form.target) shown.push_back(i);
  }
  const int n = input_grid_columns(ImGui::GetContentRegionAvail().x);
  for (std::size_t first = 0; first < shown.size(); first += static_cast<std::size_t>(n)) {
    std::vector<std::size_t> line(shown.begin() + static_cast<std::ptrdiff_t>(first),
                                  shown.begin() + static_cast<std::ptrdiff_t>(std::min(shown.size(), first + n)));
    input_grid(ui, form, line, n, palette, missing_input, compute_requested);
    ui::space(4.0f);
  }
  ui::space(6.0f);
  compute_row(ui, page, palette, compute_requested, reset_requested);
}

}  // namespace

void reset_to_worked_example(CapabilityPage& page) {
  // The worked example is solved forwards.
  solve_forwards(page.form);
  // The worked example names no phase: the rows are named as the capability numbers them.
  if (!page.form.phases.empty()) {
    page.form.phases.clear();
    if (const std::optional<CapabilityForm> plain = capability_form(page.form.key))
      for (FormRow& row : page.form.rows)
        for (const FormRow& named : plain->rows)
          if (named.name == row.name) {
            row.symbol = named.symbol;
            row.label = named.label;
          }
  }
  // The worked example is no material's data, even where a value is the same.
  for (FormRow& row : page.form.rows) {
    row.value = row.example_value;
    row.unit = row.example_unit;
    mark_from_data(row, "");
    row.question_value.clear();
    row.question_unit.clear();
  }
  // The worked example is no material's: the box no longer names one.
  page.material.clear();
  page.material_message.clear();
  page.material_message_for.clear();
  page.form.target = page.form.example_target;
  page.form.asked.reset();
  page.source = FormSource::WorkedExample;
}

void page_column(App& app, UiContext& ui, const Palette& palette) {
  const PageColumn column = page_column_geometry(ImGui::GetContentRegionAvail().x);
  if (column.gap > 0) {
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + column.gap);
  }
  ui::narrowed(column.width, [&] { page_ui(column.width, app, ui, palette); });
}

void page_ui(float width, App& app, UiContext& ui, const Palette& palette) {
  ImGui::Dummy(ImVec2(width, 0.0f));
  // Runs and redraws draw figures for the width this column shows them at.
  app.figure_scale = figure_raster_scale(figure_display_width(figure_card_inner_width(width)),
                                         ImGui::GetIO().DisplayFramebufferScale.x);
  bool compute_requested = false;
  bool reset_requested = false;
  std::optional<CapabilityRef> from_not_read;
  std::optional<CapabilityRef> from_read_as;

  if (app.not_read) {
    ui::card(palette, [&] { from_not_read = not_read_card(app, ui, palette, *app.not_read); });
    ui::space(10.0f);
    if (from_not_read) {
      app.not_read.reset();
      open_capability(app, ui.repaint, from_not_read->first, from_not_read->second, true, ui.spawn);
    }
  }

  if (std::holds_alternative<page::Home>(app.page)) {
    model_page(app, ui, palette, ms::kModelId);
  } else if (const auto* model = std::get_if<page::Model>(&app.page)) {
    model_page(app, ui, palette, model->model_id);
  } else if (CapabilityPage* page = capability_page(app); page != nullptr && !hidden_by_not_read(app)) {
    std::optional<std::string> missing = std::move(app.missing_input);
    app.missing_input.reset();
    const char* model_id = page->model != nullptr ? page->model->id : ms::kModelId;
    std::optional<std::size_t> step_picked;
    const bool in_steps = app.question_reading && app.open_step && *app.open_step < app.question_reading->steps.size() &&
                          app.question_reading->steps[*app.open_step].key == page->key;
    if (in_steps) {
      const QuestionReading copy = *app.question_reading;
      ui::card(palette, [&] { step_picked = steps_card(app, ui, palette, copy); });
      ui::space(10.0f);
    } else if (app.read_as && app.question_reading && std::string_view(app.read_as->first) == model_id &&
        app.read_as->second == page->key) {
      const QuestionReading& reading = *app.question_reading;
      auto is_page = [&](const Hit& hit) { return std::string_view(hit.model_id) == model_id && hit.key == page->key; };
      const bool own = is_page(reading.hit);
      bool listed = own;
      for (const Hit& hit : reading.alternatives) listed = listed || is_page(hit);
      if (listed) {
        const QuestionReading copy = reading;
        ui::card(palette, [&] { from_read_as = read_as_card(app, ui, palette, *page, copy, own); });
        ui::space(10.0f);
      }
    }
    ui::card(palette, [&] { capability_header(ui, *page, palette); });
    ui::space(10.0f);
    ui::card(palette, [&] { inputs_card(ui, *page, palette, missing, compute_requested, reset_requested); });
    ui::space(10.0f);
    const bool stale = answer_is_stale(*page);
    if (page->answer) {
      ui::card(palette, [&] { answer_card(ui, *page->answer, palette, stale); });
      ui::space(10.0f);
      if (page->answer->solved && page->answer->explanation) {
        ui::card(palette, [&] { explanation_card(ui, *page->answer->explanation); });
        ui::space(10.0f);
      }
      if (page->answer->solved) data_sources_note(ui, page->form, palette);
    }
    if (!page->figures.empty()) {
      figures_section(ui, page->figures, palette, stale);
    } else if (page->answer && page->answer->solved && !page->busy) {
      ui::label("No figure is drawn for these inputs.", palette.muted);
    }
    if (reset_requested) {
      reset_to_worked_example(*page);
    }
    if (compute_requested || reset_requested) start_compute(app, ui.repaint, ui.spawn);
    if (from_read_as) open_read_capability(app, ui, from_read_as->first, from_read_as->second);
    if (step_picked) open_step(app, ui, *step_picked);
  }
  ui::space(24.0f);
}

}  // namespace qd
