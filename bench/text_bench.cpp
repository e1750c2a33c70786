// Text in loops: the formula reader steps through its text by character position, so
// its time must grow linearly with the formula; a pattern that the JIT refuses must
// still end quickly; what a search loses without the start-of-match optimisations; and
// what \B costs where it holds at most places of a text.
#include <benchmark/benchmark.h>

#include <string>

#include "procedures/common/formula.h"
#include "py/value.h"
#include "pyre/pyre.h"

namespace {

using namespace zy::py;

// A formula of the given length in characters: "H" repeated, or "(C2H3Cl)" groups.
std::string formula_of(int64_t length, bool groups) {
  if (!groups) return std::string(static_cast<size_t>(length), 'H');
  std::string text;
  while (text.size() + 8 <= static_cast<size_t>(length)) text += "(C2H3Cl)";
  return text;
}

void BM_MolarMassOfFormula(benchmark::State& state) {
  const PyValue formula = make_str(formula_of(state.range(0), state.range(1) != 0));
  if (!ms::molar_mass_of_formula(formula).ok()) {
    state.SkipWithError("the formula does not read");
    return;
  }
  for (auto _ : state) {
    PyResult mass = ms::molar_mass_of_formula(formula);
    benchmark::DoNotOptimize(mass);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MolarMassOfFormula)
    ->ArgNames({"chars", "groups"})
    ->ArgsProduct({{500, 2000, 8000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// "(a)" 3,000 times against 3,600 "a": too many groups for the JIT, so the interpreter
// runs it; it must end (matching or with an error) within the bounds of its limits.
void BM_ManyGroupPatternSearch(benchmark::State& state) {
  std::string pattern;
  for (int i = 0; i < 3000; ++i) pattern += "(a)";
  const PyValue text = make_str(std::string(3600, 'a'));
  for (auto _ : state) {
    // The first compilation fills this thread's cache; later ones find it there.
    auto compiled = compile_pattern(pattern);
    if (!compiled.ok()) {
      state.SkipWithError("the pattern does not compile");
      return;
    }
    PyValue args[] = {text};
    PyResult found = call_re(*compiled.value(), "search", args);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ManyGroupPatternSearch)->Unit(benchmark::kMillisecond);

// A search through 10,000 characters to a match at the end, for a pattern led by a
// lookahead. "(?=a)x?a" is compiled without the engine's start-of-match optimisations
// (with them the engine misses its matches); "(?=ab)x?ab" keeps them: the difference is
// what the loss costs.
// One re function of a pattern over a text, the pattern compiled once.
void run_re(benchmark::State& state, const char* pattern, const PyValue& text, const char* function) {
  auto compiled = compile_pattern(pattern);
  if (!compiled.ok()) {
    state.SkipWithError("the pattern does not compile");
    return;
  }
  for (auto _ : state) {
    PyValue args[] = {text};
    PyResult found = call_re(*compiled.value(), function, args);
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(pattern);
}

void BM_LeadingLookaheadSearch(benchmark::State& state) {
  const char* pattern = state.range(0) == 0 ? "(?=a)x?a" : "(?=ab)x?ab";
  run_re(state, pattern, make_str(std::string(10000, 'x') + "ab"), "search");
}
BENCHMARK(BM_LeadingLookaheadSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// findall of "\B" and of "\w\B\w" over 10,000 characters of words: \B holds at every
// place inside a word and between two spaces, so most of the work is the assertion's.
void BM_NonBoundaryFindall(benchmark::State& state) {
  const char* pattern = state.range(0) == 0 ? "\\B" : "\\w\\B\\w";
  std::string words;
  while (words.size() < 10000) words += "lattice  spacing of  Cu ";
  run_re(state, pattern, make_str(words), "findall");
}
BENCHMARK(BM_NonBoundaryFindall)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
