// What worker threads send to the window: a run's result, or a run's figures drawn
// again for another theme. Each message names the run and the page it was started for.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "compute/figure_item.h"
#include "compute/request_bridge.h"
#include "compute/worker_channel.h"

namespace qd {

struct Computed {
  ComputeResult result;
  std::string request_json;  // empty after a caught failure
  std::vector<FigureItem> figures;
  std::uint64_t generation = 0;
  bool dark = true;
  std::uint64_t page = 0;  // the page instance the run was started for
};

struct Rasterised {
  std::vector<FigureItem> figures;
  std::uint64_t generation = 0;
  bool dark = true;
  std::uint64_t page = 0;
  float scale = 0;  // pixels per SVG unit the figures were drawn at
};

using WorkerMessage = std::variant<Computed, Rasterised>;
using WorkerSender = Sender<WorkerMessage>;
using WorkerReceiver = Receiver<WorkerMessage>;

}  // namespace qd
