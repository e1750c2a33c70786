#include "compute/compute_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "data/family_index.h"
#include "os/os.h"

namespace qd {
namespace {

// Holds the bodies of the runs a test starts, so that the test decides when each runs.
struct HeldThreads {
  std::vector<std::function<void()>> bodies;
  SpawnThread spawn() {
    return [this](std::function<void()> body) {
      bodies.push_back(std::move(body));
      return true;
    };
  }
  void run(size_t i) { bodies.at(i)(); }
};

const RepaintRequest kNoRepaint = [] {};

TEST(ComputeRun, OpenWithComputeRunsTheWorkedExample) {
  App app;
  HeldThreads held;
  open_capability(app, kNoRepaint, "materials_science", "angle_between_planes", true, held.spawn());
  CapabilityPage* page = capability_page(app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(app.run_generation, 1u);
  EXPECT_TRUE(page->busy);
  EXPECT_FALSE(page->answer);
  EXPECT_EQ(page->title, "Angle between two lattice planes in any crystal");
  EXPECT_EQ(page->topic, "Crystal structures");
  ASSERT_NE(page->cap_data, nullptr);
  EXPECT_EQ(page->cap_data->name, page->title);
  EXPECT_EQ(page->model, &model_table()[0]);
  EXPECT_TRUE(app.scroll_to_top);
  ASSERT_TRUE(app.reveal_capability);
  EXPECT_STREQ(app.reveal_capability->first, "materials_science");
  EXPECT_EQ(app.reveal_capability->second, "angle_between_planes");

  ASSERT_EQ(held.bodies.size(), 1u);
  held.run(0);
  take_worker_messages(app, figure_views_without_textures);
  EXPECT_FALSE(page->busy);
  ASSERT_TRUE(page->answer);
  EXPECT_EQ(page->answer->outcome, "SOLVED");
  ASSERT_EQ(page->answer->rows.size(), 1u);
  EXPECT_EQ(page->answer->rows[0].full, "70.5287793655");
  ASSERT_TRUE(page->request_json);
  EXPECT_EQ(page->request_json->rfind(R"({"key":"angle_between_planes",)", 0), 0u);
  // The solved answer's figures come with it, drawn on the compute thread at twice their
  // size in the theme the run started in.
  ASSERT_FALSE(page->figures.empty());
  EXPECT_LE(page->figures.size(), 4u);
  EXPECT_TRUE(page->figures_dark);
  for (const FigureView& view : page->figures) {
    ASSERT_TRUE(view.item.raster) << view.item.slug;
    EXPECT_EQ(view.item.raster->width, 1040u);
    EXPECT_EQ(view.item.raster->height, 680u);
  }
}

TEST(ComputeRun, OpeningRefusesOtherModelsAndUnknownKeys) {
  App app;
  HeldThreads held;
  open_capability(app, kNoRepaint, "materials_science", "space_group", false, held.spawn());
  CapabilityPage* page = capability_page(app);
  ASSERT_NE(page, nullptr);
  app.scroll_to_top = false;
  app.read_as.emplace("materials_science", "space_group");
  for (const char* model : {"materials_scienc", "materials_science ", "materials_science/", ""}) {
    open_capability(app, kNoRepaint, model, "cubic_lattice_parameter", true, held.spawn());
  }
  open_capability(app, kNoRepaint, "materials_science", "no_such_capability", true, held.spawn());
  EXPECT_EQ(capability_page(app), page);
  EXPECT_EQ(page->key, "space_group");
  EXPECT_FALSE(app.scroll_to_top);
  EXPECT_TRUE(app.read_as);
  EXPECT_EQ(app.run_generation, 0u);
  EXPECT_TRUE(held.bodies.empty());

  // Opening another capability replaces the page and forgets how a question was read.
  open_capability(app, kNoRepaint, "materials_science", "cubic_lattice_parameter", false, held.spawn());
  ASSERT_NE(capability_page(app), nullptr);
  EXPECT_EQ(capability_page(app)->key, "cubic_lattice_parameter");
  EXPECT_FALSE(app.read_as);
  EXPECT_FALSE(capability_page(app)->busy);
  EXPECT_EQ(app.run_generation, 0u);
}

TEST(ComputeRun, NothingToRunOutsideACapabilityPage) {
  App app;
  HeldThreads held;
  start_compute(app, kNoRepaint, held.spawn());
  app.page = page::Model{"materials_science"};
  start_compute(app, kNoRepaint, held.spawn());
  EXPECT_EQ(app.run_generation, 0u);
  EXPECT_TRUE(held.bodies.empty());
}

TEST(ComputeRun, OnlyTheLatestRunIsShown) {
  App app;
  HeldThreads held;
  open_capability(app, kNoRepaint, "materials_science", "cubic_lattice_parameter", true, held.spawn());
  CapabilityPage* page = capability_page(app);
  page->form.rows[0].value = "BCC";
  start_compute(app, kNoRepaint, held.spawn());
  EXPECT_EQ(app.run_generation, 2u);

  // The newer run finishes first; the older one, arriving later, is dropped.
  held.run(1);
  take_worker_messages(app, figure_views_without_textures);
  EXPECT_FALSE(page->busy);
  held.run(0);
  take_worker_messages(app, figure_views_without_textures);
  ASSERT_TRUE(page->request_json);
  EXPECT_NE(page->request_json->find(R"("structure":"BCC")"), std::string::npos);

  // Both waiting in one frame: the same.
  start_compute(app, kNoRepaint, held.spawn());
  page->form.rows[0].value = "SC";
  start_compute(app, kNoRepaint, held.spawn());
  held.run(3);
  held.run(2);
  EXPECT_TRUE(page->busy);
  take_worker_messages(app, figure_views_without_textures);
  EXPECT_FALSE(page->busy);
  EXPECT_NE(page->request_json->find(R"("structure":"SC")"), std::string::npos);
}

TEST(ComputeRun, PendingRunNeverAnswersAnotherPage) {
  App app;
  HeldThreads held;
  open_capability(app, kNoRepaint, "materials_science", "angle_between_planes", true, held.spawn());
  // A question opens another capability without running it: the generation stays 1.
  open_capability(app, kNoRepaint, "materials_science", "space_group", false, held.spawn());
  ASSERT_EQ(app.run_generation, 1u);
  held.run(0);
  take_worker_messages(app, figure_views_without_textures);
  CapabilityPage* page = capability_page(app);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, "space_group");
  EXPECT_FALSE(page->answer);
  EXPECT_FALSE(page->request_json);
  EXPECT_FALSE(page->busy);

  // The same capability opened again is another page too.
  open_capability(app, kNoRepaint, "materials_science", "space_group", true, held.spawn());
  open_capability(app, kNoRepaint, "materials_science", "space_group", false, held.spawn());
  held.run(1);
  take_worker_messages(app, figure_views_without_textures);
  EXPECT_FALSE(capability_page(app)->answer);

  // Figures drawn again for a page that is gone are dropped as well.
  app.worker_tx.send(Rasterised{{FigureItem{"s", "t", "c", "<svg/>", nullptr}}, app.run_generation, false, 1});
  take_worker_messages(app, figure_views_without_textures);
  EXPECT_TRUE(capability_page(app)->figures.empty());
}

TEST(ComputeRun, MessagesWithoutACapabilityPageAreDropped) {
  App app;
  HeldThreads held;
  open_capability(app, kNoRepaint, "materials_science", "space_group", true, held.spawn());
  app.page = page::Home{};
  held.run(0);
  take_worker_messages(app, figure_views_without_textures);
  EXPECT_FALSE(app.worker_rx.try_receive());
}

TEST(ComputeRun, RedrawnFiguresLeaveTheAnswerAlone) {
  App app;
  HeldThreads held;
  open_capability(app, kNoRepaint, "materials_science", "space_group", true, held.spawn());
  held.run(0);
  take_worker_messages(app, figure_views_without_textures);
  CapabilityPage* page = capability_page(app);
  start_compute(app, kNoRepaint, held.spawn());
  ASSERT_TRUE(page->answer);
  auto image = std::make_shared<RasterImage>();
  app.worker_tx.send(Rasterised{{FigureItem{"s", "t", "c", "<svg/>", image}}, app.run_generation, false, page->instance});
  app.worker_tx.send(Rasterised{{}, app.run_generation - 1, true, page->instance});
  take_worker_messages(app, figure_views_without_textures);
  ASSERT_EQ(page->figures.size(), 1u);
  EXPECT_EQ(page->figures[0].item.slug, "s");
  EXPECT_EQ(page->figures[0].item.raster, image);
  EXPECT_FALSE(page->figures_dark);
  EXPECT_TRUE(page->busy);
  EXPECT_EQ(page->answer->outcome, "SOLVED");
}

TEST(ComputeRun, ThreadThatCannotStartEndsTheRun) {
  App app;
  HeldThreads held;
  open_capability(app, kNoRepaint, "materials_science", "space_group", true, held.spawn());
  held.run(0);
  take_worker_messages(app, figure_views_without_textures);
  CapabilityPage* page = capability_page(app);
  ASSERT_TRUE(page->answer && page->answer->solved);

  start_compute(app, kNoRepaint, [](std::function<void()>) { return false; });
  EXPECT_EQ(app.run_generation, 2u);
  EXPECT_FALSE(page->busy);
  ASSERT_TRUE(page->answer);
  EXPECT_EQ(page->answer->outcome, "INTERNAL_ERROR");
  EXPECT_EQ(page->answer->message, "This computation could not start. Try again.");
  EXPECT_FALSE(page->answer->solved);
  EXPECT_TRUE(page->answer->rows.empty());
  EXPECT_FALSE(page->request_json);
}

const zy::eng::Model& failing_model() { throw std::runtime_error("no model here"); }
std::string_view no_catalog() { return ""; }

TEST(ComputeRun, FailureInsideARunIsCaught) {
  const ModelEntry broken{"materials_science", &failing_model, &no_catalog};
  auto [tx, rx] = make_channel<WorkerMessage>();
  bool message_before_repaint = false;
  Receiver<WorkerMessage>* receiver = &rx;
  std::optional<WorkerMessage> got;
  ComputeJob job{tx, *capability_form("space_group"), &broken,
                 [&] {
                   got = receiver->try_receive();
                   message_before_repaint = got.has_value();
                 },
                 7, false, 3};
  compute_thread(std::move(job));
  ASSERT_TRUE(message_before_repaint);
  const Computed& computed = std::get<Computed>(*got);
  EXPECT_EQ(computed.result.outcome, "INTERNAL_ERROR");
  EXPECT_EQ(computed.result.message, "This computation stopped unexpectedly. Try other inputs.");
  EXPECT_FALSE(computed.result.solved);
  EXPECT_EQ(computed.result.elapsed_ms, 0.0);
  EXPECT_TRUE(computed.result.rows.empty());
  EXPECT_EQ(computed.request_json, "");
  EXPECT_TRUE(computed.figures.empty());
  EXPECT_EQ(computed.generation, 7u);
  EXPECT_FALSE(computed.dark);
  EXPECT_EQ(computed.page, 3u);
}

TEST(ComputeRun, SendAfterTheWindowClosedIsDropped) {
  auto [tx, rx] = make_channel<WorkerMessage>();
  { Receiver<WorkerMessage> gone = std::move(rx); }
  EXPECT_FALSE(tx.send(Computed{}));
  bool repainted = false;
  compute_thread(ComputeJob{tx, *capability_form("space_group"), &model_table()[0], [&] { repainted = true; }, 1, true, 1});
  EXPECT_TRUE(repainted);
}

// Results as a page shows them, without the computing time.
std::string shown(const ComputeResult& r, const std::string& request) {
  std::string s = request + "|" + r.outcome + "|" + r.message + "|" + r.headline + "|" + r.explanation.value_or("-");
  for (const OutputRow& row : r.rows) s += "|" + row.name + "=" + row.full + " " + row.unit + " (" + row.shown + ")";
  for (const std::string& a : r.assumptions) s += "|" + a;
  return s;
}

TEST(ComputeRun, EightThreadsAtOnceGiveTheAnswersOfOne) {
  constexpr size_t kThreads = 8;
  for (const IndexTopic& topic : family_index()[0].topics) {
    for (const IndexCap& cap : topic.caps) {
      std::optional<CapabilityForm> form = capability_form(cap.key);
      ASSERT_TRUE(form) << cap.key;
      auto [alone, alone_request] = run_request(model_table()[0], *form);
      const std::string expected = shown(alone, alone_request);

      auto [tx, rx] = make_channel<WorkerMessage>();
      // Shared with the detached threads, which may still be ending when the test goes on.
      struct Done {
        std::mutex mutex;
        std::condition_variable cv;
        size_t finished = 0;
      };
      auto state = std::make_shared<Done>();
      RepaintRequest repaint = [state] {
        std::lock_guard<std::mutex> lock(state->mutex);
        ++state->finished;
        state->cv.notify_all();
      };
      for (size_t i = 0; i < kThreads; ++i) {
        ComputeJob job{tx, *form, &model_table()[0], repaint, i + 1, true, 1};
        ASSERT_TRUE(os::spawn_detached([job = std::move(job)]() mutable { compute_thread(std::move(job)); }));
      }
      {
        // A guard against a hang, not a measurement.
        std::unique_lock<std::mutex> lock(state->mutex);
        ASSERT_TRUE(state->cv.wait_for(lock, std::chrono::minutes(5), [&] { return state->finished == kThreads; }))
            << cap.key;
      }
      size_t received = 0;
      while (std::optional<WorkerMessage> m = rx.try_receive()) {
        const Computed& c = std::get<Computed>(*m);
        EXPECT_EQ(shown(c.result, c.request_json), expected) << cap.key << " thread " << c.generation;
        ++received;
      }
      EXPECT_EQ(received, kThreads) << cap.key;
    }
  }
}

}  // namespace
}  // namespace qd
