// A plan in steps (step_plan.h) read as one capability, run call by call, and its reply.
#pragma once

#include <string>
#include <vector>

#include "ask/question/reading.h"
#include "ask/question/step_calls.h"
#include "engine/model.h"
#include "platform/json.h"

namespace zy::ask::steps {

// The capability the plan's reading reads: every input no earlier call fills, of every call,
// with the results of the calls as its results, the last call's first. An input two calls
// share by symbol is one stated value where it is one quantity; where it is another (the
// order of a reflection and the atoms per cell, both "n"), the later one is read by a
// symbol of its own.
struct PlanSpec {
  eng::ProcedureSpec spec;
  std::vector<std::vector<std::string>> symbols;  // [node][input]: its symbol in `spec`, empty where fed
};

PlanSpec plan_spec(const CallIndex& index, const std::vector<Node>& plan);

struct Step {
  const Call* call = nullptr;
  std::string symbol;  // the result it gives
  json::Value reply;   // as any reading's reply
  std::vector<eng::GivenInput> inputs;
  double value = 0.0;
  std::string value_text;
  std::string unit;
};

struct PlanRun {
  std::vector<Step> steps;  // in the order they run
  bool solved = false;
};

// Runs the plan's calls, the first to run first, each with the results before it and the
// values its reading placed; it stops at a call that is refused.
PlanRun run_plan(const eng::Model& model, const CallIndex& index, const std::vector<Node>& plan,
                 const std::vector<std::vector<std::string>>& symbols, const CandidateReading& reading);

// The reply of the plans run (the first that reads the question, then any others that read
// it too, up to the first refused): "reading":"steps", every call under "steps".
json::Value plan_reply(const std::vector<PlanRun>& runs);

}  // namespace zy::ask::steps
