// The engine's side of the desktop's JSON traffic: given values from a request, the
// answer object, and the per-thread cache that lets a figure request reuse the answer
// of the computation it follows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/solve.h"
#include "pack/model_data.h"
#include "platform/json.h"

namespace zy::eng {

// The answer object; `notes` is never part of it.
json::Value answer_to_json(const Answer& a);
std::string answer_json_text(const Answer& a);

// The compact text of [key, inputs, target] of a request object (missing members as
// null). Nothing when a text in them is not valid UTF-8: the writer would have to
// replace bytes, and two different requests could then share one key.
std::optional<std::string> figure_cache_key(const json::Value& request);

struct CachedAnswer {
  Answer answer;
  uint64_t steps = 0;
};

// One per thread; only its own thread reaches it, so nothing guards it.
class LastAnswerCache {
 public:
  // Keeps a copy of a SOLVED answer under its key; anything else empties the slot.
  void store(const Answer& answer, const std::optional<std::string>& key, uint64_t steps);
  // A copy of the kept answer when it was stored under exactly this key.
  std::optional<CachedAnswer> lookup(const std::optional<std::string>& key) const;
  void clear() { content_.reset(); }
  bool empty() const { return !content_.has_value(); }

 private:
  struct Content {
    Answer answer;
    std::string key;
    uint64_t steps = 0;
  };
  std::optional<Content> content_;
};

LastAnswerCache& last_answer_cache();

// The compute request's side: after each solve, keep its answer under the request's key.
void remember_answer(const json::Value& request, const Answer& answer, uint64_t steps);
// The figure request's side: the kept answer when it was solved for this very request.
std::optional<CachedAnswer> recall_answer(const json::Value& request);

// The request's `inputs` object as solve takes it: members in document order, each
// value through input_value_from_json. Anything but an object gives no inputs.
std::vector<GivenInput> request_inputs(const json::Value& request);

// The first spec whose key equals `key` byte for byte.
const ProcedureSpec* find_procedure_spec(std::span<const ProcedureSpec> specs, std::string_view key);

}  // namespace zy::eng
