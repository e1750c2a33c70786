// The process-wide reporter of unexpected failures: a worker thread that catches a
// failure it did not expect (a fault in the engine, not an answer it gives) hands it here
// before going on. By default it is described on the standard error stream; the
// self-test silences it while it runs unless asked to be verbose.
#pragma once

#include <exception>
#include <string_view>

namespace qd {

// `where` names what was running (a capability label, "computation").
using FailureReporter = void (*)(std::string_view where, std::exception_ptr failure);

void report_unexpected_failure(std::string_view where, std::exception_ptr failure);

// Installs `reporter` and returns the one it replaces.
FailureReporter set_failure_reporter(FailureReporter reporter);

// "unexpected failure in {where}: {what}" and a line feed on the standard error stream.
void describe_failure(std::string_view where, std::exception_ptr failure);
// Says nothing.
void silent_failure(std::string_view where, std::exception_ptr failure);

}  // namespace qd
