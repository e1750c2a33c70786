// Runs: every computation on a detached worker thread of its own, its result brought
// back to the window through the one worker channel; and the start-up's warm-up.
#pragma once

#include <cstdint>
#include <functional>

#include "compute/worker_message.h"
#include "data/capability_form.h"
#include "data/catalog.h"

namespace qd {

struct App;

// Asks the window for a frame; callable from any thread.
using RepaintRequest = std::function<void()>;
// Starts a body on a thread of its own; false when the system refuses the thread. An
// empty one stands for the program's worker threads (os::spawn_detached).
using SpawnThread = std::function<bool(std::function<void()>)>;

struct ComputeJob {
  WorkerSender sender;
  CapabilityForm form;
  const ModelEntry* model = nullptr;
  RepaintRequest repaint;
  std::uint64_t generation = 0;
  bool dark = true;
  std::uint64_t page = 0;
  float figure_scale = 2.0f;  // pixels per SVG unit of the figure images
};

inline constexpr const char* kStoppedUnexpectedly = "This computation stopped unexpectedly. Try other inputs.";
// Figures are drawn for the width they are shown at (App::figure_scale); this is the
// scale until the window has laid a page out.
inline constexpr float kWindowFigureScale = 2.0f;

inline constexpr const char* kCouldNotStart = "This computation could not start. Try again.";

// Starts a run of the open capability page's form: a new generation, the page busy
// until its answer arrives. Does nothing unless a capability page is open.
// When the thread cannot start, the page leaves its busy state at once with an
// INTERNAL_ERROR answer saying so, rather than waiting for an answer that never comes.
void start_compute(App& app, const RepaintRequest& repaint, const SpawnThread& spawn = {});

// The body of one compute thread: solve, draw a solved answer's figures, send, ask for
// a frame.
void compute_thread(ComputeJob job);

// The body of the start-up's warm-up thread: builds the model and the search index
// before the user's first search or computation needs them.
void warm_up();

}  // namespace qd
