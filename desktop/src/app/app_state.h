// The desktop's whole user-interface state and its current page. Only the window's
// thread touches it; workers answer through the worker channel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "compute/compute_run.h"
#include "compute/figure_item.h"
#include "compute/request_bridge.h"
#include "compute/worker_message.h"
#include "data/capability_form.h"
#include "data/catalog.h"
#include "pages/layout.h"
#include "search/desktop_search.h"
#include "search/question_bridge.h"

namespace qd {

struct CapabilityPage {
  std::string key;
  std::string title;
  std::string topic;
  CapabilityForm form;
  std::vector<FigureView> figures;
  std::optional<ComputeResult> answer;
  std::optional<std::string> request_json;
  // The inputs the last Compute was started with (inputs_key): an answer shown beside
  // inputs edited since is marked as the earlier inputs' answer, not passed off as theirs.
  std::string answered_inputs;
  const ModelEntry* model = nullptr;
  const CapData* cap_data = nullptr;
  bool figures_dark = true;
  bool busy = false;
  // Where the inputs came from: the worked example, or a typed question that filled some
  // or none of them; Reset brings the worked example back, and with it drops what the
  // reading said was missing.
  FormSource source = FormSource::WorkedExample;
  // The Material box: the name typed and what the last fill said.
  std::string material;
  // What the last fill said where it filled nothing, and the name it was said of; the line
  // about what it did fill is read from the rows at every frame.
  std::string material_message;
  std::string material_message_for;
  // The scale of the last figure redraw started and not yet delivered, 0 when none is
  // pending: a window being resized starts one redraw at a time, not one per frame.
  float figures_redraw_scale = 0;
  // Tells this page apart from every other page of the process: a run started for one
  // page must never deliver its answer to another, even of the same generation.
  std::uint64_t instance = 0;
};

// What a form would be computed with: each row's value and unit, and the asked quantity.
std::string inputs_key(const CapabilityForm& form);
// Whether the page's answer was computed for inputs other than those its boxes hold now.
bool answer_is_stale(const CapabilityPage& page);

namespace page {
struct Home {};
struct Model {
  const char* model_id;
};
}  // namespace page

using Page = std::variant<page::Home, page::Model, std::unique_ptr<CapabilityPage>>;

struct App {
  App();

  Page page = page::Home{};
  WorkerSender worker_tx;
  WorkerReceiver worker_rx;
  std::string search_text;
  std::string ask_text;
  std::optional<QuestionReading> question_reading;
  std::optional<NotRead> not_read;
  // The capability page that was open when the question went unread: the card stands in
  // its place. 0 when none was open.
  std::uint64_t not_read_page = 0;
  std::optional<std::string> missing_input;
  // The step of a question answered in steps whose page is open.
  std::optional<std::size_t> open_step;
  // The reply the next question is read by in place of the reader's (--reply), once.
  std::optional<zy::json::Value> given_reply;
  std::optional<std::pair<const char*, std::string>> read_as;
  std::optional<std::pair<const char*, std::string>> reveal_capability;
  std::size_t selected_hit = 0;
  // Enter in the search box opened a result, and nothing has taken the focus since.
  bool search_entered = false;
  std::uint64_t run_generation = 0;
  bool dark = true;
  bool focus_search = false;
  bool show_about = false;
  bool scroll_to_top = false;
  // Pixels per SVG unit that draw a figure at the width the page column shows it, on
  // this framebuffer; every frame lays it out anew, and runs and redraws draw with it.
  float figure_scale = kWindowFigureScale;
  std::uint64_t pages_opened = 0;  // the last capability page instance handed out

 private:
  App(std::pair<WorkerSender, WorkerReceiver> channel);
};

// The open capability page, nullptr on the home and model pages.
CapabilityPage* capability_page(App& app);

// Whether the open capability page is the one a question that went unread was typed over:
// the not-read card then stands in its place, so no form of an earlier question shows
// under it.
bool hidden_by_not_read(const App& app);

// Opens a capability's page, pre-filled with its worked example, and runs it at once
// when asked. A model id other than the program's own, or a key the model package does
// not have, changes nothing.
void open_capability(App& app, const RepaintRequest& repaint, std::string_view model_id, std::string_view key,
                     bool compute_now, const SpawnThread& spawn = {});

// Turns delivered figures into the views a page keeps; the window makes textures here.
using FigureTextures = std::function<std::vector<FigureView>(std::vector<FigureItem>&&)>;

// Views without textures, for a run without a window.
std::vector<FigureView> figure_views_without_textures(std::vector<FigureItem>&& items);

// Takes every waiting worker message into the open page, without blocking: a message
// of another run, or of another page, or one that finds no capability page open, is
// dropped.
void take_worker_messages(App& app, const FigureTextures& textures);

}  // namespace qd
