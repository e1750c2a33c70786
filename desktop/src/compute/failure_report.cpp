/*
 * Sends each reported failure through one atomic function pointer, so reporting and swapping the
 * reporter need no lock.
 */
#include "compute/failure_report.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace qd {

namespace {

std::atomic<FailureReporter> current_reporter{describe_failure};

std::string failure_text(std::exception_ptr failure) {
  // Rethrowing a null exception_ptr is undefined, so it is answered first.
  if (!failure) return "no failure";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "a failure that is not a standard exception";
  }
}

}  // namespace

void report_unexpected_failure(std::string_view where, std::exception_ptr failure) {
  current_reporter.load()(where, std::move(failure));
}

FailureReporter set_failure_reporter(FailureReporter reporter) {
  // Null restores the default, so the pointer is always callable. Another thread may still be
  // running the replaced reporter after this returns.
  return current_reporter.exchange(reporter != nullptr ? reporter : describe_failure);
}

void describe_failure(std::string_view where, std::exception_ptr failure) {
  std::string line = "unexpected failure in " + std::string(where) + ": " + failure_text(std::move(failure)) + "\n";
  // One call for the whole line keeps concurrent reports from mixing.
  std::fputs(line.c_str(), stderr);
}

void silent_failure(std::string_view, std::exception_ptr) {}

}  // namespace qd
