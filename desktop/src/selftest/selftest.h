// The program's proof that everything built into it works, without a window: every
// worked example computed and its figures drawn on worker threads, every example
// question read back, every formula and condition typeset with the window's fonts.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/capability_form.h"
#include "data/catalog.h"
#include "data/family_index.h"
#include "search/question_bridge.h"
#include "selftest/display_texts.h"

namespace qd {

// The result of one model.
struct ModelReport {
  std::vector<std::string> not_answered;
  std::vector<std::string> crashed;
  std::vector<std::string> figures_not_drawn;  // "{label}#{slug}"
  double slowest_ms = 0.0;
  std::string slowest;
  std::size_t caps = 0;
  std::size_t solved = 0;
  std::size_t figures = 0;
  std::size_t caps_with_figures = 0;
  std::size_t explained = 0;
  DisplayCounts display;  // the texts of every answered page, against the display rule
  double ms = 0.0;
};

// What the self-test runs against. The program's own is builtin_selftest_setup(); tests
// put other forms, indexes or catalogs in its place.
struct SelftestSetup {
  std::span<const ModelEntry> models;
  const IndexModel* index = nullptr;  // the family index entry the capabilities are taken from
  const Catalog* catalog = nullptr;   // the catalog of the ASK and MATH passes
  // Called from several worker threads at once.
  std::function<std::optional<CapabilityForm>(std::string_view key)> form;
  std::function<QuestionAnswer(std::string_view question)> read_question;
  unsigned processors = 0;  // as the system reports them; 0 for none
  bool verbose = false;
  std::function<void(std::string_view)> out;  // the report
  std::function<void(std::string_view)> err;  // "start" lines of a verbose run
};

// The built-in model table, family index and catalog, the real form, question reader and
// processor count, QUORLEN_SELFTEST_VERBOSE, and the standard streams.
SelftestSetup builtin_selftest_setup();

// Runs the self-test and prints its report; 0 when it passes, 1 when it fails. A worker
// thread that cannot be started stops it with a message on the error stream and 1.
int selftest();
int run_selftest(const SelftestSetup& setup);

// Workers for the processors the system reports: at most 8, and 2 when it reports none.
unsigned selftest_worker_count(unsigned processors);

}  // namespace qd
