// The question reader's reply: one JSON object whose entries, in a fixed order, say what
// a question was read as and what came of it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ask/question/reading.h"
#include "engine/model.h"
#include "platform/json.h"

namespace zy::ask {

struct CapabilityTitle {
  std::string name;  // empty when the key names no capability
  std::string kind;  // "formula", "procedure", or empty
};

// Relations are searched before procedures, so a key that names both reads as a formula.
CapabilityTitle capability_title(const eng::ModelData& data, std::string_view key);

// outcome, capability (null), inputs ({}), target (null), message.
json::Value outcome_reply(std::string_view outcome, std::string_view message);

// One {"capability", "name"} object per key, in order, duplicates kept.
json::Value alternatives_list(const eng::ModelData& data, std::span<const std::string> keys);

// A complete reading is solved here; an incomplete one says what it lacks. `alternatives`
// is an array; an empty one leaves the entry out.
json::Value reply_from_reading(const eng::Model& model, const CandidateReading& reading, std::string_view label,
                               const json::Value& alternatives);

// Whether the reading, though it lacks inputs, places every stated value without a doubt
// and the question itself states every input its asked result is computed from: its reply
// answers that result.
bool answers_from_stated_inputs(const eng::ModelData& data, const CandidateReading& reading);

// The reading's inputs as the reply's "inputs" object: a repeated name keeps its first
// place and takes the later value.
json::Value inputs_object(std::span<const eng::GivenInput> inputs);

}  // namespace zy::ask
