// The built-in model: its package, read once per process, and the function that runs
// its capabilities by key.
#pragma once

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "engine/model.h"

namespace ms {

// The stop of a thread that asked for the model when the built-in package does not read.
struct ModelBuildFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The one built-in model, built by the first caller; later callers, on any thread, get
// the same instance without locking. A failed build throws ModelBuildFailure and leaves
// nothing behind, so a later call tries again.
const zy::eng::Model& builtin_model();

// Reads the built-in package into a model whose capability function is run_capability.
// Throws ModelBuildFailure when the package does not read.
zy::eng::Model init_model();

// The capability function of the built-in model.
zy::eng::CapabilityOutcome run_capability(std::string_view key, const zy::eng::InputMap& inputs);

// A process-lifetime slot built at most once: concurrent first callers wait for the one
// build; a build that throws leaves the slot empty for the next caller.
class ModelSlot {
 public:
  using Builder = zy::eng::Model (*)();
  ModelSlot() = default;
  ModelSlot(const ModelSlot&) = delete;
  ModelSlot& operator=(const ModelSlot&) = delete;
  ~ModelSlot() { delete model_.load(); }
  const zy::eng::Model& get(Builder build);

 private:
  std::atomic<const zy::eng::Model*> model_{nullptr};
  std::mutex building_;
};

}  // namespace ms
