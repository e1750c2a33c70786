// The desktop's formulas: building the font atlas at start-up, and laying out every
// catalog formula as the capability page does on each frame it is shown.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "fonts/fonts.h"
#include "lib/documents.h"
#include "math/paint.h"

namespace {

void BM_InstallFonts(benchmark::State& state) {
  for (auto _ : state) {
    ImGuiContext* context = ImGui::CreateContext();
    const qd::fonts::FontSet set = qd::fonts::install_fonts(*ImGui::GetIO().Fonts);
    benchmark::DoNotOptimize(set);
    ImGui::DestroyContext(context);
  }
}
BENCHMARK(BM_InstallFonts)->Unit(benchmark::kMillisecond);

// Every `math` tree of the catalog laid out once at the formula size, with the real fonts.
void BM_LayOutCatalogFormulas(benchmark::State& state) {
  ImGuiContext* context = ImGui::CreateContext();
  const qd::fonts::FontSet set = qd::fonts::install_fonts(*ImGui::GetIO().Fonts);
  const zy::json::Value catalog = *zy::json::parse(ms::builtin_catalog_text()).value;
  std::vector<const zy::json::Value*> trees;
  for (const auto& [key, cap] : catalog.find("caps")->members()) {
    if (const zy::json::Value* math = cap.find("math")) trees.push_back(math);
  }
  const qd::math::FontSetMeasurer measurer(set);
  for (auto _ : state) {
    for (const zy::json::Value* tree : trees) {
      auto lines = qd::math::formula_lines(measurer, *tree, 700.0f, 0xFFFFFFFFu);
      benchmark::DoNotOptimize(lines);
    }
  }
  state.counters["formulas"] = static_cast<double>(trees.size());
  ImGui::DestroyContext(context);
}
BENCHMARK(BM_LayOutCatalogFormulas)->Unit(benchmark::kMicrosecond);

}  // namespace
