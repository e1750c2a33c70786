#include "compute/compute_run.h"

#include <utility>

#include "app/app_state.h"
#include "compute/answer_figures.h"
#include "compute/failure_report.h"
#include "os/os.h"
#include "search/engine_services.h"

namespace qd {

void start_compute(App& app, const RepaintRequest& repaint, const SpawnThread& spawn) {
  CapabilityPage* page = capability_page(app);
  if (page == nullptr) return;
  const std::uint64_t generation = ++app.run_generation;
  page->busy = true;
  page->answered_inputs = inputs_key(page->form);

  ComputeJob job{app.worker_tx, page->form,     page->model,     repaint,
                 generation,    app.dark,  page->instance, app.figure_scale};
  auto body = [job = std::move(job)]() mutable { compute_thread(std::move(job)); };
  bool started = spawn ? spawn(std::move(body)) : os::spawn_detached(std::move(body));
  if (!started) {
    page->busy = false;
    page->answer = failed_result("INTERNAL_ERROR", kCouldNotStart);
    page->request_json.reset();
    page->figures.clear();
  }
}

void compute_thread(ComputeJob job) {
  Computed message;
  try {
    auto [result, request] = run_request(*job.model, job.form);
    message.result = std::move(result);
    message.request_json = std::move(request);
    // On this thread, so the planner starts from the answer run_request left in the
    // thread's last-answer cache instead of solving again.
    // Backwards, the figure shows every root found, also where several leave the answer open.
    if (message.result.backwards) {
      message.figures = draw_backwards_figures(job.model->model, *message.result.backwards, job.dark, job.figure_scale);
    } else if (message.result.solved) {
      message.figures = draw_answer_figures(job.model->model, message.request_json, job.dark, job.figure_scale,
                                            named_phases(job.form));
    }
  } catch (...) {
    report_unexpected_failure("computation of " + job.form.key, std::current_exception());
    message = Computed{};
    message.result = failed_result("INTERNAL_ERROR", kStoppedUnexpectedly);
  }
  message.generation = job.generation;
  message.dark = job.dark;
  message.page = job.page;
  job.sender.send(std::move(message));
  if (job.repaint) job.repaint();
}

void warm_up() {
  try {
    ensure_builtin_model();
    (void)engine_search_capabilities("energy", 1);
  } catch (...) {
    // Whoever needs the model next builds it and meets the fault there.
  }
}

}  // namespace qd
