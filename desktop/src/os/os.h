// The little the desktop needs from the operating system beyond the standard library:
// worker threads with a large stack, and the console of a GUI program's parent. Every
// other file is portable; a Windows build replaces os_posix.cpp only.
#pragma once

#include <cstddef>
#include <functional>

namespace qd::os {

// Every worker thread of the program (compute, raster, warm-up, self-test) gets this
// stack: procedures recurse through the runtime, and a deep formula must not overflow.
inline constexpr std::size_t kWorkerStackBytes = std::size_t{64} * 1024 * 1024;

// Starts `body` on a new unnamed thread with a stack of kWorkerStackBytes and detaches
// it. False when the system refuses the thread; `body` has then not run and never will.
bool spawn_detached(std::function<void()> body);

// Runs `body` on `count` new unnamed threads with a stack of kWorkerStackBytes each and
// waits until every one has ended. False when the system refuses a thread; the threads
// already started have then still been waited for.
bool run_joined(std::size_t count, const std::function<void()>& body);

// The logical processors this process may run on; 0 when the system does not say.
unsigned logical_processors();

// A GUI program has no console of its own; this joins the console of the process that
// started it so that informational output reaches the user. A process started from a
// terminal already writes there, so on this platform it does nothing.
void attach_parent_console();

}  // namespace qd::os
