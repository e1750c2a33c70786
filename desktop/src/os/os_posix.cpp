/*
 * Starts worker threads through pthreads, since std::thread offers no way to set the stack size.
 * Both starters hand a heap copy of the body to run_body, which frees it after the call; one
 * detaches its thread, the other joins all it started.
 */
#include <pthread.h>
#include <sched.h>

#include <thread>
#include <vector>

#include <memory>
#include <utility>

#include "os/os.h"
#include "platform/processors.h"

namespace qd::os {

namespace {

void* run_body(void* arg) {
  std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(arg));
  (*body)();
  return nullptr;
}

}  // namespace

bool spawn_detached(std::function<void()> body) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  bool ok = pthread_attr_setstacksize(&attr, kWorkerStackBytes) == 0 &&
            pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0;
  if (ok) {
    // The copy lives on the heap because this function may return before the thread runs. If
    // creation fails, the unique_ptr still owns it and frees it.
    auto boxed = std::make_unique<std::function<void()>>(std::move(body));
    pthread_t thread;
    ok = pthread_create(&thread, &attr, run_body, boxed.get()) == 0;
    if (ok) boxed.release();  // the thread owns it now
  }
  pthread_attr_destroy(&attr);
  return ok;
}

bool run_joined(std::size_t count, const std::function<void()>& body) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  bool ok = pthread_attr_setstacksize(&attr, kWorkerStackBytes) == 0;
  std::vector<pthread_t> threads;
  for (std::size_t i = 0; ok && i < count; ++i) {
    // Each thread gets its own copy, so state captured by value is not shared between them.
    auto boxed = std::make_unique<std::function<void()>>(body);
    pthread_t thread;
    ok = pthread_create(&thread, &attr, run_body, boxed.get()) == 0;
    if (ok) {
      boxed.release();  // the thread owns it now
      threads.push_back(thread);
    }
  }
  pthread_attr_destroy(&attr);
  // Also reached after a failed start, so no started thread outlives the call.
  for (pthread_t thread : threads) pthread_join(thread, nullptr);
  return ok;
}

unsigned logical_processors() { return zy::platform::usable_processors(); }

void attach_parent_console() {}

}  // namespace qd::os
