/*
 * Opens capability pages in the one page slot of the App, tells when a shown answer no longer fits
 * its form, and brings the results of background runs into the page. open_capability gives every
 * page a fresh instance number and can start a run at once. Results come back over the channel
 * whose two ends the App holds, and take_worker_messages applies one only if its run generation
 * and page instance are still current. A late result therefore cannot land on a page opened since.
 */
#include "app/app_state.h"

#include <algorithm>

#include "data/family_index.h"
#include "lib/version.h"

namespace qd {

App::App() : App(make_channel<WorkerMessage>()) {}

App::App(std::pair<WorkerSender, WorkerReceiver> channel)
    : worker_tx(std::move(channel.first)), worker_rx(std::move(channel.second)) {}

// The notice is tied to one page instance, so a page opened later is not hidden even while
// not_read is still set.
bool hidden_by_not_read(const App& app) {
  const auto* page = std::get_if<std::unique_ptr<CapabilityPage>>(&app.page);
  return app.not_read && page != nullptr && *page != nullptr && (*page)->instance == app.not_read_page;
}

// The App keeps ownership: the pointer is good only until app.page is replaced, and it is null
// when another kind of page is open.
CapabilityPage* capability_page(App& app) {
  auto* page = std::get_if<std::unique_ptr<CapabilityPage>>(&app.page);
  return page != nullptr ? page->get() : nullptr;
}

void open_capability(App& app, const RepaintRequest& repaint, std::string_view model_id, std::string_view key,
                     bool compute_now, const SpawnThread& spawn) {
  // All refusals come before the first change to app, so an unknown model or key leaves the open
  // page as it was.
  if (model_id != ms::kModelId) return;
  std::optional<std::size_t> row = model_row(model_id);
  if (!row) return;
  std::optional<CapabilityForm> form = capability_form(key);
  if (!form) return;

  auto page = std::make_unique<CapabilityPage>();
  page->key = std::string(key);
  page->cap_data = catalog_for(*row).find_cap(key);
  if (page->cap_data != nullptr) {
    page->title = page->cap_data->name;
  } else {
    // Without a catalog entry the key serves as the title: bragg_angle becomes "bragg angle".
    page->title = page->key;
    std::replace(page->title.begin(), page->title.end(), '_', ' ');
  }
  if (const IndexModel* model = find_index_model(family_index(), ms::kModelId)) {
    if (std::optional<IndexPlace> place = find_index_cap(*model, key)) page->topic = place->topic->name;
  }
  page->form = std::move(*form);
  page->model = &model_table()[*row];
  page->figures_dark = app.dark;
  // Opening the same capability again also takes a new number, which is what makes results for the
  // earlier page recognisable.
  page->instance = ++app.pages_opened;
  app.page = std::move(page);

  app.reveal_capability.emplace(ms::kModelId, std::string(key));
  app.read_as.reset();
  app.open_step.reset();
  app.scroll_to_top = true;
  // Comes last because the run is started for the page now held in app.page.
  if (compute_now) start_compute(app, repaint, spawn);
}

std::vector<FigureView> figure_views_without_textures(std::vector<FigureItem>&& items) {
  std::vector<FigureView> views;
  views.reserve(items.size());
  for (FigureItem& item : items) views.push_back(FigureView{std::move(item), nullptr});
  return views;
}

// The separators keep neighbouring fields apart: value "1" with unit "2m" must not equal value
// "12" with unit "m". Text is compared, not quantity, so "1" and "1.0" differ.
std::string inputs_key(const CapabilityForm& form) {
  std::string key = form.target.value_or("");
  for (const FormRow& row : form.rows) {
    key += '\x1f';
    key += row.name;
    key += '\x1e';
    key += row.value;
    key += '\x1e';
    key += row.unit;
  }
  return key;
}

// Never stale during a run; typing the answered inputs back in makes the answer current again.
bool answer_is_stale(const CapabilityPage& page) {
  return page.answer.has_value() && !page.busy && inputs_key(page.form) != page.answered_inputs;
}

void take_worker_messages(App& app, const FigureTextures& textures) {
  const std::uint64_t generation = app.run_generation;
  while (std::optional<WorkerMessage> message = app.worker_rx.try_receive()) {
    CapabilityPage* page = capability_page(app);
    // The message is already off the queue, so with no capability page open it is dropped.
    if (page == nullptr) continue;
    if (auto* computed = std::get_if<Computed>(&*message)) {
      if (computed->generation != generation || computed->page != page->instance) continue;
      page->busy = false;
      page->answer = std::move(computed->result);
      page->request_json = std::move(computed->request_json);
      std::vector<FigureView> views = textures(std::move(computed->figures));
      page->figures = std::move(views);
      page->figures_dark = computed->dark;
      page->figures_redraw_scale = 0;  // a redraw started before this run is dropped
    } else {
      auto& rasterised = std::get<Rasterised>(*message);
      if (rasterised.generation != generation || rasterised.page != page->instance) continue;
      std::vector<FigureView> views = textures(std::move(rasterised.figures));
      page->figures = std::move(views);
      page->figures_dark = rasterised.dark;
      // A redraw at an older scale is still shown, but the mark stays until the awaited scale
      // arrives.
      if (rasterised.scale == page->figures_redraw_scale) page->figures_redraw_scale = 0;
    }
  }
}

}  // namespace qd
