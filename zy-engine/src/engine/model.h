// The model as solve sees it: its package records and the function that computes its
// native procedures. solve only reads a Model, so one Model serves every thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "coerce/coerced_value.h"
#include "engine/material_source.h"
#include "pack/model_data.h"
#include "platform/json.h"

namespace zy::eng {

// The coerced inputs of one request by input symbol; optional inputs that were not
// given are absent (the capability function supplies their defaults).
using InputMap = std::map<std::string, CoercedValue, std::less<>>;

using OutputPairs = std::vector<std::pair<std::string, json::Value>>;

struct CapabilityOutcome {
  enum class Case { Rejected, Failed, Computed };
  Case which = Case::Failed;
  std::string message;  // Rejected: the calculation's refusal
  OutputPairs outputs;  // Computed: in the order the calculation returned them
  double residual = 0.0;  // Computed: the largest deviation the check found

  static CapabilityOutcome rejected(std::string message) {
    CapabilityOutcome o;
    o.which = Case::Rejected;
    o.message = std::move(message);
    return o;
  }
  static CapabilityOutcome failed() { return CapabilityOutcome{}; }
  static CapabilityOutcome computed(OutputPairs outputs, double residual) {
    CapabilityOutcome o;
    o.which = Case::Computed;
    o.outputs = std::move(outputs);
    o.residual = residual;
    return o;
  }
};

// Receives the request's key byte for byte; the map is lent for the call only.
using CapabilityFunction = std::function<CapabilityOutcome(std::string_view key, const InputMap& inputs)>;

struct Model {
  ModelData data;
  CapabilityFunction capability;  // empty: every native procedure is a defect
  const MaterialSource* materials = nullptr;  // the data of named materials, or none
};

}  // namespace zy::eng
