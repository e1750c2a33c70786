// The desktop's per-frame and per-run costs: a repeated search served by the memo (every
// frame of the side panel), a fresh search, a question read through the bridge, and one
// worked example through the request and answer bridge.
#include <benchmark/benchmark.h>

#include <string>

#include "compute/request_bridge.h"
#include "data/capability_form.h"
#include "data/catalog.h"
#include "search/desktop_search.h"
#include "search/question_bridge.h"

namespace {

void BM_SearchHitsRemembered(benchmark::State& state) {
  qd::search_hits("lattice parameter", 60);
  for (auto _ : state) benchmark::DoNotOptimize(qd::search_hits("lattice parameter", 60));
}
BENCHMARK(BM_SearchHitsRemembered);

void BM_SearchHitsFresh(benchmark::State& state) {
  const std::string queries[] = {"lattice parameter", "lattice parameter "};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(qd::search_hits(queries[i++ % 2], 60));
}
BENCHMARK(BM_SearchHitsFresh);

void BM_ReadQuestion(benchmark::State& state) {
  const std::string question = qd::catalog_for(0).find_cap("angle_between_planes")->question;
  for (auto _ : state) benchmark::DoNotOptimize(qd::read_question(question));
}
BENCHMARK(BM_ReadQuestion);

void BM_RunRequestWorkedExample(benchmark::State& state) {
  qd::CapabilityForm form = *qd::capability_form("angle_between_planes");
  for (auto _ : state) benchmark::DoNotOptimize(qd::run_request(qd::model_table()[0], form));
}
BENCHMARK(BM_RunRequestWorkedExample);

}  // namespace
