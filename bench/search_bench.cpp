// The capability search as the desktop's search box drives it: one search per keystroke
// over the built-in model, and the one-time build of the model's search index.
#include <benchmark/benchmark.h>

#include <string>

#include "ask/search/index_cache.h"
#include "ask/search/search.h"
#include "ask/search/search_index.h"
#include "lib/model.h"

namespace {

using namespace zy;

// Every prefix of a typed query, as the box sees it keystroke by keystroke.
void BM_SearchPerKeystroke(benchmark::State& state) {
  const eng::ModelData& data = ms::builtin_model().data;
  ask::search_capabilities(data, "energy", 1);  // the warm-up search builds the index
  const std::string typed = "theoretical density of a cubic metal";
  size_t length = 1;
  for (auto _ : state) {
    std::string reply = ask::search_capabilities(data, std::string_view(typed).substr(0, length), 50);
    benchmark::DoNotOptimize(reply);
    length = length == typed.size() ? 1 : length + 1;
  }
}
BENCHMARK(BM_SearchPerKeystroke)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A long query of twelve words, misspelt, still being typed.
void BM_SearchLongMisspeltQuery(benchmark::State& state) {
  const eng::ModelData& data = ms::builtin_model().data;
  ask::search_capabilities(data, "energy", 1);
  const std::string query = "theoretcal densty latice paramter atomc packing facter milller bravais directon angel plan volum";
  for (auto _ : state) {
    std::string reply = ask::search_capabilities(data, query, 50);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_SearchLongMisspeltQuery)->Unit(benchmark::kMicrosecond);

void BM_BuildSearchIndex(benchmark::State& state) {
  const eng::ModelData& data = ms::builtin_model().data;
  for (auto _ : state) {
    ask::SearchIndex index = ask::build_search_index(data);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_BuildSearchIndex)->Unit(benchmark::kMillisecond);

}  // namespace
