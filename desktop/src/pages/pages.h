// The surfaces inside the window: the side panel with its search and topic tree, the
// ask box and the cards of a typed question, the page column with the model page or a
// capability page, its input rows, answer and figures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/theme.h"
#include "app/ui_context.h"

namespace qd {

using CapabilityRef = std::pair<const char*, std::string>;  // model id, key

// The left side panel's content: search box, then results or the topic tree.
void side_panel(App& app, UiContext& ui, const Palette& palette);

// The ask box and its button, in the top bar's row.
void ask_box(App& app, UiContext& ui);
// Reads the ask box's question and acts on the reading.
void submit_question(App& app, UiContext& ui);
// Opens a capability in the light of the current reading, filling what it read.
void open_read_capability(App& app, UiContext& ui, const char* model_id, std::string_view key);
// Opens step k of a question answered in steps: its capability's page filled with the
// step's inputs and computed.
void open_step(App& app, UiContext& ui, std::size_t k);
// The worked solution of a question answered in steps: each step's name (a link to its
// page) and what it gave, the open step marked; returns the step the user picked.
std::optional<std::size_t> steps_card(const App& app, const UiContext& ui, const Palette& palette,
                                      const QuestionReading& reading);
// The cards of a typed question; each returns the capability the user picked.
std::optional<CapabilityRef> not_read_card(const App& app, const UiContext& ui, const Palette& palette,
                                           const NotRead& not_read);
std::optional<CapabilityRef> read_as_card(const App& app, const UiContext& ui, const Palette& palette,
                                          const CapabilityPage& page, const QuestionReading& reading, bool own);

// The central scroll area's content: the centred column and the page in it.
void page_column(App& app, UiContext& ui, const Palette& palette);
void page_ui(float width, App& app, UiContext& ui, const Palette& palette);

// The model page of `model_id`; nothing for an id the family index lacks.
void model_page(App& app, UiContext& ui, const Palette& palette, std::string_view model_id);

// The answer view's pieces.
void section_heading(const UiContext& ui, Rgba colour, std::string_view text);
// `stale`: the inputs were edited since this answer was computed; the card says so and
// shows its values dimmed until the next Compute.
void answer_card(const UiContext& ui, const ComputeResult& answer, const Palette& palette, bool stale = false);
void explanation_card(const UiContext& ui, const std::string& explanation);
void figures_section(const UiContext& ui, const std::vector<FigureView>& figures, const Palette& palette,
                     bool stale = false);

// The inputs card's rows: the "Find" line of a relation and one line of input rows.
// Reset: the worked example's values, units and target again, no value marked as data.
void reset_to_worked_example(CapabilityPage& page);
void target_chooser(CapabilityPage& page);
void input_grid(const UiContext& ui, CapabilityForm& form, const std::vector<std::size_t>& indices, int columns,
                const Palette& palette, const std::optional<std::string>& missing_input, bool& compute_requested);

}  // namespace qd
