// Reading questions with the built-in model: every documented question of the package,
// as a user would type it into the ask box.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "lib/model.h"

namespace {

using namespace zy;

std::vector<std::string> documented_questions(const eng::Model& model) {
  std::vector<std::string> out;
  for (const json::Value& form : model.data.forms) {
    if (const json::Value* q = form.find("q"); q && q->is_string()) out.push_back(q->text());
    if (const json::Value* checks = form.find("checks"); checks && checks->is_array())
      for (const json::Value& check : checks->items())
        if (const json::Value* q = check.find("q"); q && q->is_string()) out.push_back(q->text());
  }
  return out;
}

// One question per iteration, round robin; the counter reports the median over every
// question asked, so a few slow ones do not hide behind a fast mean.
void BM_AskDocumentedQuestions(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  const std::vector<std::string> questions = documented_questions(model);
  benchmark::DoNotOptimize(ask::ask_question(model, questions.front()));  // builds the shared index
  std::vector<double> ms;
  size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    json::Value reply = ask::ask_question(model, questions[i]);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(reply);
    i = (i + 1) % questions.size();
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
  state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
  state.counters["questions"] = static_cast<double>(questions.size());
}
BENCHMARK(BM_AskDocumentedQuestions)->Unit(benchmark::kMicrosecond);

// A question no documented form matches, so the readings of the best-ranked capabilities
// decide.
void BM_AskFreeQuestion(benchmark::State& state) {
  const eng::Model& model = ms::builtin_model();
  for (auto _ : state) {
    json::Value reply = ask::ask_question(
        model, "What is the theoretical density of copper, an FCC metal with atomic radius 0.128 nm and molar mass "
               "63.55 g/mol?");
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_AskFreeQuestion)->Unit(benchmark::kMicrosecond);

}  // namespace
