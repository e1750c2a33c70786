/*
 * Runs each capability's worked example through the solver, the figure drawing and the display
 * check, and turns the outcome into a printed report and an exit code. run_selftest lays out one
 * job per model and capability, and the workers claim jobs from a shared atomic counter, each
 * filling its job's own report. Once the workers are done, the reports are merged in job order,
 * first per model and then into a total. Reading the example questions and typesetting the
 * formulas follow on the calling thread. Process-wide settings, the failure reporter and the
 * figure fonts, have to be in place before the workers start.
 */
#include "selftest/selftest.h"

#include <imgui.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <variant>

#include "app/identity.h"
#include "compute/answer_figures.h"
#include "math/text_formula.h"
#include "compute/failure_report.h"
#include "compute/figure_image.h"
#include "compute/request_bridge.h"
#include "fonts/fonts.h"
#include "math/formula.h"
#include "math/paint.h"
#include "os/os.h"

namespace qd {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kIndexModelId = "materials_science";
// These limits shorten the printed lists only. The totals and the verdict use the full lists.
constexpr std::size_t kListedNotAnswered = 40;
constexpr std::size_t kListedNotDrawn = 40;
// Limits both the formulas that fail to typeset and the faults of the display check.
constexpr std::size_t kListedNotTypeset = 20;
constexpr unsigned kMaxWorkers = 8;
constexpr float kSelftestFigureScale = 1.0f;

double ms_since(Clock::time_point start) {
  const auto elapsed = Clock::now() - start;
  // A negative span is reported as zero.
  if (elapsed.count() < 0) return 0.0;
  // Whole seconds and the remaining nanoseconds are converted apart: 1.5 s becomes 1 + 500000000 /
  // 1e9, times 1000, which is 1500 ms.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed);
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed - seconds);
  return (static_cast<double>(seconds.count()) + static_cast<double>(nanos.count()) / 1e9) * 1000.0;
}

// The attribute lets the compiler check the arguments against the pattern. It stands on a
// declaration of its own because GCC does not accept it in this place on a definition.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  // The measuring call uses up `args`, so the writing call needs a copy made before it.
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, pattern, args);
  va_end(args);
  std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  // The extra byte is for the terminator, which lands on the string's own closing zero. When the
  // pattern fails or gives nothing, the result is an empty string.
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, pattern, again);
  va_end(again);
  return text;
}

double percent(std::size_t count, std::size_t of) {
  // With nothing to count the divisor becomes 1, so the report prints 0.0 instead of a NaN.
  return static_cast<double>(count) * 100.0 / static_cast<double>(of == 0 ? 1 : of);
}

// The catalog in key order: its own storage keeps none, and the report should read the
// same on every run.
std::vector<std::pair<const std::string*, const CapData*>> catalog_in_order(const Catalog& catalog) {
  // The pairs point into the catalog, which has to stay alive and unchanged while they are used.
  std::vector<std::pair<const std::string*, const CapData*>> caps;
  caps.reserve(catalog.caps.size());
  for (const auto& [key, cap] : catalog.caps) caps.emplace_back(&key, &cap);
  std::sort(caps.begin(), caps.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
  return caps;
}

// Works on a report that belongs to one job, so it takes no lock. An exception inside the solver,
// the drawing or the text check is counted as a crash of this capability, and the other jobs go
// on.
void test_capability(const SelftestSetup& setup, const ModelEntry& entry, const std::string& key,
                     ModelReport& report) {
  ++report.caps;
  const std::string label = std::string(entry.id) + "/" + key;
  const Clock::time_point start = Clock::now();
  bool crashed = false;
  bool missing_form = false;
  ComputeResult result;
  std::vector<FigureItem> figures;
  try {
    std::optional<CapabilityForm> form = setup.form(key);
    if (!form) {
      missing_form = true;
    } else {
      auto [computed, request] = run_request(entry, *form);
      result = std::move(computed);
      // Figures are drawn for a solved answer only; an unsolved one still has its page texts
      // checked, its message among them.
      if (result.solved) figures = draw_answer_figures(entry.model, request, false, kSelftestFigureScale);
      // With no catalog `cap` is null, and the check covers the page without its formula,
      // description and conditions.
      const CapData* cap = setup.catalog != nullptr ? setup.catalog->find_cap(key) : nullptr;
      check_shown_texts(key, shown_page_texts(*form, result, figures, cap), report.display);
    }
  } catch (...) {
    crashed = true;
    // std::current_exception has to be called inside the handler, while the exception is still
    // being handled.
    report_unexpected_failure(label, std::current_exception());
  }
  // One time for solving, drawing and checking together, taken for failed and crashed runs as
  // well.
  const double ms = ms_since(start);
  if (ms > report.slowest_ms) {
    report.slowest_ms = ms;
    report.slowest = label;
  }
  // The crash is tested first because the result may already say solved when the drawing or the
  // check throws; such a capability must not count as solved.
  if (crashed) {
    report.crashed.push_back(label);
  } else if (missing_form) {
    report.not_answered.push_back(label + ": not in the model's data");
  } else if (result.solved) {
    ++report.solved;
    if (result.explanation) ++report.explained;
  } else {
    report.not_answered.push_back(label + ": " + result.outcome + " " + result.message);
  }
  if (!figures.empty()) ++report.caps_with_figures;
  report.figures += figures.size();
  for (const FigureItem& figure : figures) {
    // A figure without a raster still counts as a figure, but its entry here fails the run.
    if (!figure.raster) report.figures_not_drawn.push_back(label + "#" + figure.slug);
  }
}

// `own` is a subset of `own_in_top6`, since a best reading raises both. The share of the second is
// therefore never below that of the first.
struct AskCounts {
  std::size_t questions = 0;
  std::size_t own = 0;
  std::size_t own_in_top6 = 0;
};

AskCounts ask_pass(const SelftestSetup& setup) {
  AskCounts counts;
  // Without a catalog or an index all the counts stay zero, and `percent` copes with the zero
  // total.
  if (setup.catalog == nullptr || setup.index == nullptr) return counts;
  const std::string_view model_id = setup.index->id;
  for (const auto& [key, cap] : catalog_in_order(*setup.catalog)) {
    if (cap->question.empty()) continue;
    ++counts.questions;
    QuestionAnswer reply = setup.read_question(cap->question);
    const auto* reading = std::get_if<QuestionReading>(&reply);
    // A reply that is not a reading still counts as a question asked, so it lowers both shares.
    if (reading == nullptr) continue;
    const std::string& own_key = *key;
    auto is_own = [&](const Hit& hit) { return std::string_view(hit.model_id) == model_id && hit.key == own_key; };
    if (is_own(reading->hit)) {
      ++counts.own;
      // Whatever alternatives the reading lists are searched; their number is set by the reader
      // and not cut here.
      ++counts.own_in_top6;
    } else if (std::any_of(reading->alternatives.begin(), reading->alternatives.end(), is_own)) {
      ++counts.own_in_top6;
    }
  }
  return counts;
}

struct MathCounts {
  std::size_t formulas = 0;
  std::size_t typeset = 0;
  std::size_t conditions = 0;
  std::size_t conditions_typeset = 0;
  std::vector<std::string> failures;
};

MathCounts math_pass(const SelftestSetup& setup) {
  MathCounts counts;
  if (setup.catalog == nullptr || setup.index == nullptr) return counts;
  const std::string& model_id = setup.index->id;

  // A context of its own with no window and no renderer: fonts are measured, never drawn.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* context = ImGui::CreateContext();
  // Needed even right after CreateContext, which puts an already current context back in place
  // instead of keeping the new one.
  ImGui::SetCurrentContext(context);
  // Runs on each way out, exceptions included. Destroying the current context leaves none current,
  // so the previous one is set afterwards and not before.
  struct Restore {
    ImGuiContext* context;
    ImGuiContext* previous;
    ~Restore() {
      ImGui::DestroyContext(context);
      ImGui::SetCurrentContext(previous);
    }
  } restore{context, previous};
  const fonts::FontSet set = fonts::install_fonts(*ImGui::GetIO().Fonts);

  for (const auto& [key, cap] : catalog_in_order(*setup.catalog)) {
    if (!cap->eq.empty() || cap->math) ++counts.formulas;
    // An equation written as plain text is typeset from that text, as its page shows it.
    std::optional<MathNode> from_text;
    if (const std::string text = plain_equation_text(*cap); !text.empty()) from_text = math::text_formula(text);
    // The stored tree goes first and the one made from text stands in for it. With neither, the
    // formula is counted but not tried, which makes it "shown as text" and not a failure.
    if (const MathNode* tree = cap->math ? &*cap->math : from_text ? &*from_text : nullptr) {
      auto size = math::typeset_formula(set, *tree, math::kFormulaSize);
      if (std::holds_alternative<math::FormulaSize>(size)) {
        ++counts.typeset;
      } else {
        // The variant holds either a size or the typesetter's message, and the message goes into
        // the report.
        counts.failures.push_back(model_id + "/" + *key + ": " + std::get<std::string>(size));
      }
    }
    // Every condition is counted, yet only those with a tree are typeset, so the gap between the
    // two counts is not a number of failures.
    counts.conditions += cap->conditions.size();
    for (const std::optional<MathNode>& tree : cap->cond_math) {
      if (!tree) continue;
      auto size = math::typeset_formula(set, *tree, math::kConditionSize);
      if (std::holds_alternative<math::FormulaSize>(size)) {
        ++counts.conditions_typeset;
      } else {
        counts.failures.push_back(model_id + "/" + *key + " (condition): " + std::get<std::string>(size));
      }
    }
  }
  return counts;
}

void print_stdout(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Flushed after each piece, so the report so far is visible even if the process ends early.
  std::fflush(stdout);
}

void print_stderr(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

// Everything a part report counts, added to a whole one; lists keep their order.
void merge_into(ModelReport& whole, const ModelReport& part) {
  // Used for jobs into a model and for models into the total. A counter added to the report must
  // be added here too, or it is lost from both. The field `ms` is left out on purpose of its
  // meaning: it is a span of time that run_selftest works out itself.
  whole.caps += part.caps;
  whole.solved += part.solved;
  whole.figures += part.figures;
  whole.caps_with_figures += part.caps_with_figures;
  whole.explained += part.explained;
  whole.display.texts += part.display.texts;
  whole.display.program_names += part.display.program_names;
  whole.display.unit_spellings += part.display.unit_spellings;
  whole.display.e_notation += part.display.e_notation;
  whole.display.other_units += part.display.other_units;
  whole.display.faults.insert(whole.display.faults.end(), part.display.faults.begin(), part.display.faults.end());
  whole.not_answered.insert(whole.not_answered.end(), part.not_answered.begin(), part.not_answered.end());
  whole.crashed.insert(whole.crashed.end(), part.crashed.begin(), part.crashed.end());
  whole.figures_not_drawn.insert(whole.figures_not_drawn.end(), part.figures_not_drawn.begin(),
                                 part.figures_not_drawn.end());
  // The strict comparison keeps the earlier capability on a tie, so the order of merging decides.
  if (part.slowest_ms > whole.slowest_ms) {
    whole.slowest_ms = part.slowest_ms;
    whole.slowest = part.slowest;
  }
}

// One capability of one model, tested by whichever worker takes it.
struct CapabilityJob {
  // An index into the setup's models; `key` points into the setup's index, which must outlive the
  // job.
  std::size_t model = 0;
  const std::string* key = nullptr;
  bool first_of_model = false;
  ModelReport report;
  Clock::time_point start;
  Clock::time_point end;
};

// Takes jobs in turn until none is left.
void selftest_worker(std::atomic<std::size_t>& next_job, std::vector<CapabilityJob>& jobs, bool verbose,
                     const SelftestSetup& setup) {
  while (true) {
    // Each index is handed out once, so a job has a single writer. The counter ends above the
    // number of jobs, because every worker draws one last index to learn that none is left.
    const std::size_t index = next_job.fetch_add(1);
    if (index >= jobs.size()) return;
    CapabilityJob& job = jobs[index];
    const ModelEntry& entry = setup.models[job.model];
    // This can be called from several workers at once, so `err` has to bear concurrent calls.
    if (verbose && job.first_of_model) setup.err("start " + std::string(entry.id) + "\n");
    job.start = Clock::now();
    test_capability(setup, entry, *job.key, job.report);
    job.end = Clock::now();
  }
}

}  // namespace

unsigned selftest_worker_count(unsigned processors) {
  // Zero stands for an unknown number of processors and gives two workers. Otherwise 4 gives 4 and
  // 16 gives 8.
  if (processors == 0) return 2;
  return std::min(processors, kMaxWorkers);
}

int run_selftest(const SelftestSetup& setup) {
  const Clock::time_point t0 = Clock::now();
  setup.out(format("%s %s self-test: %zu models\n", window_title().c_str(), kProgramVersion, setup.models.size()));

  // Failures caught below are counted in the report; only a verbose run describes them.
  std::optional<FailureReporter> replaced;
  // The reporter that was in place is kept, so it can be put back after the workers have finished.
  // In a verbose run `replaced` stays empty and nothing is changed.
  if (!setup.verbose) replaced = set_failure_reporter(silent_failure);

  // The figure font set is the process's fontconfig configuration: settle it before any
  // worker draws.
  (void)svg_options();

  // Every capability of every model is a job of its own: a model is most of the work, and
  // the built-in table has one.
  std::vector<CapabilityJob> jobs;
  // The same index is laid over every model in the table. The list is complete before the workers
  // start and must not grow while they run, since they hold references into it.
  for (std::size_t model = 0; model < setup.models.size(); ++model) {
    if (setup.index == nullptr) break;
    bool first = true;
    for (const IndexTopic& topic : setup.index->topics) {
      for (const IndexCap& cap : topic.caps) {
        jobs.push_back(CapabilityJob{model, &cap.key, first});
        first = false;
      }
    }
  }
  const unsigned workers = selftest_worker_count(setup.processors);
  std::atomic<std::size_t> next_job{0};
  const bool started =
      os::run_joined(workers, [&] { selftest_worker(next_job, jobs, setup.verbose, setup); });
  // Put back before the check for a failed start, so both ways out leave the process with its own
  // reporter. The job reports are read from here on without a lock, which depends on the workers
  // having ended.
  if (replaced) set_failure_reporter(*replaced);
  if (!started) {
    setup.err("The self-test could not start its worker threads.\n");
    return 1;
  }

  // Each model's report gathers its capabilities in the index's order, so the report reads
  // the same on every run whichever worker finished first.
  std::vector<std::pair<std::size_t, ModelReport>> reports;
  for (std::size_t model = 0; model < setup.models.size(); ++model) {
    ModelReport report;
    std::optional<Clock::time_point> first_start, last_end;
    for (CapabilityJob& job : jobs) {
      if (job.model != model) continue;
      merge_into(report, job.report);
      if (!first_start || job.start < *first_start) first_start = job.start;
      if (!last_end || job.end > *last_end) last_end = job.end;
    }
    // The span from the earliest start to the latest end, not a sum: jobs running from 0 to 300 ms
    // and from 100 to 500 ms give 500. A model without jobs has no start and skips this.
    if (first_start) report.ms = std::chrono::duration<double, std::milli>(*last_end - *first_start).count();
    reports.emplace_back(model, std::move(report));
  }

  setup.out(format("%-26s %5s %7s %8s %8s %9s\n", "model", "caps", "solved", "figures", "explain", "ms"));
  ModelReport total;
  for (const auto& [index, report] : reports) {
    setup.out(format("%-26s %5zu %7zu %8zu %8zu %9.0f\n", setup.models[index].id, report.caps, report.solved,
                     report.figures, report.explained, report.ms));
    merge_into(total, report);
  }
  for (std::size_t i = 0; i < total.not_answered.size() && i < kListedNotAnswered; ++i) {
    setup.out("  not answered: " + total.not_answered[i] + "\n");
  }
  // Crashes are listed in full, unlike the other lists.
  for (const std::string& label : total.crashed) setup.out("  crashed: " + label + "\n");
  for (std::size_t i = 0; i < total.figures_not_drawn.size() && i < kListedNotDrawn; ++i) {
    setup.out("  figure not drawn: " + total.figures_not_drawn[i] + "\n");
  }

  for (std::size_t i = 0; i < total.display.faults.size() && i < kListedNotTypeset; ++i) {
    setup.out("  not as a textbook writes it: " + total.display.faults[i] + "\n");
  }
  // No newline is added, since display_line ends with its own.
  setup.out(display_line(total.display));

  const AskCounts ask = ask_pass(setup);
  setup.out(format("ASK example_questions=%zu read_as_own_capability=%zu (%.1f%%) own_in_top6=%zu (%.1f%%)\n",
                   ask.questions, ask.own, percent(ask.own, ask.questions), ask.own_in_top6,
                   percent(ask.own_in_top6, ask.questions)));

  const MathCounts math = math_pass(setup);
  for (std::size_t i = 0; i < math.failures.size() && i < kListedNotTypeset; ++i) {
    setup.out("  formula not typeset: " + math.failures[i] + "\n");
  }
  // `shown_as_text` is what remains after the typeset formulas, so it includes the ones that
  // failed: 10 formulas with 8 typeset give 2, whether those were tried or not.
  setup.out(format("MATH formulas=%zu typeset=%zu (%.2f%%) shown_as_text=%zu conditions=%zu "
                   "conditions_with_typeset_math=%zu failed=%zu\n",
                   math.formulas, math.typeset, percent(math.typeset, math.formulas), math.formulas - math.typeset,
                   math.conditions, math.conditions_typeset, math.failures.size()));

  // One unsolved capability, crash, undrawn figure, typesetting failure or display fault is enough
  // to fail the run. The shares of the example questions are printed for information and do not
  // enter the verdict.
  const bool pass = total.solved == total.caps && total.crashed.empty() && total.figures_not_drawn.empty() &&
                    math.failures.empty() && total.display.faults.empty();
  setup.out(format("SUMMARY models=%zu capabilities=%zu solved=%zu not_answered=%zu crashed=%zu figures=%zu "
                   "(capabilities with figures %zu) figures_not_drawn=%zu explained=%zu slowest=%.0fms (%s) "
                   "total=%.1fs threads=%u => %s\n",
                   setup.models.size(), total.caps, total.solved, total.not_answered.size(), total.crashed.size(),
                   total.figures, total.caps_with_figures, total.figures_not_drawn.size(), total.explained,
                   total.slowest_ms, total.slowest.c_str(), ms_since(t0) / 1000.0, workers, pass ? "PASS" : "FAIL"));
  return pass ? 0 : 1;
}

SelftestSetup builtin_selftest_setup() {
  SelftestSetup setup;
  setup.models = model_table();
  setup.index = find_index_model(family_index(), kIndexModelId);
  // If the model has no row in the table the catalog stays null, and the question and formula
  // passes then return zero counts.
  if (std::optional<std::size_t> row = model_row(kIndexModelId)) setup.catalog = &catalog_for(*row);
  setup.form = [](std::string_view key) { return capability_form(key); };
  setup.read_question = [](std::string_view question) { return read_question(question); };
  setup.processors = os::logical_processors();
  // Setting the variable is enough to turn this on, whatever its value, even an empty one.
  setup.verbose = std::getenv("QUORLEN_SELFTEST_VERBOSE") != nullptr;
  setup.out = print_stdout;
  setup.err = print_stderr;
  return setup;
}

int selftest() { return run_selftest(builtin_selftest_setup()); }

}  // namespace qd
