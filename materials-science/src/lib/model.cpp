#include "lib/model.h"

#include <string>
#include <utility>

#include "ask/words/field_lexicon.h"
#include "lib/capability_table.h"
#include "lib/documents.h"
#include "materials/material_inputs.h"
#include "pack/model_data.h"

namespace ms {

namespace {

// The reader's text as a quoted debug string.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

}  // namespace

const zy::eng::Model& ModelSlot::get(Builder build) {
  if (const zy::eng::Model* m = model_.load(std::memory_order_acquire)) return *m;
  std::lock_guard<std::mutex> lock(building_);
  if (const zy::eng::Model* m = model_.load(std::memory_order_relaxed)) return *m;
  const zy::eng::Model* built = new zy::eng::Model(build());
  model_.store(built, std::memory_order_release);
  return *built;
}

zy::eng::Model init_model() {
  auto data = zy::eng::load_model_data(builtin_package_text());
  if (!data.ok()) throw ModelBuildFailure("the built-in model data is valid: " + quoted(data.message()));
  // The reader's words of the field are the model's: registered before any question is read.
  zy::ask::register_field_lexicon(data.value().terms);
  return zy::eng::Model{std::move(data).value(), run_capability, &builtin_materials()};
}

const zy::eng::Model& builtin_model() {
  // Never destroyed: detached worker threads may still read the model while the process exits.
  static ModelSlot* const slot = new ModelSlot;
  return slot->get(init_model);
}

zy::eng::CapabilityOutcome run_capability(std::string_view key, const zy::eng::InputMap& inputs) {
  const CapabilityRow* row = find_capability(capability_table(), key);
  if (row == nullptr) return zy::eng::CapabilityOutcome::failed();
  return dispatch_capability(*row, inputs);
}

}  // namespace ms
