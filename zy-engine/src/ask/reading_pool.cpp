#include "ask/reading_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/processors.h"

namespace zy::ask {

namespace {

constexpr size_t kMostHelpers = 3;

struct Batch {
  const std::function<void(bool, const NextIndex&)>* take_part = nullptr;
  size_t count = 0;
  size_t wanted = 0;  // helpers that may still join
  std::atomic<size_t> next{0};
  size_t inside = 0;  // helpers taking part now; guarded by the pool's lock
  std::condition_variable left;
  std::exception_ptr error;
};

// On a pool thread, and on a caller while its batch runs: a batch asked for from there
// runs on that thread alone, so no thread ever waits for work it should be doing.
thread_local bool t_in_batch = false;

class Pool {
 public:
  explicit Pool(size_t threads) {
    for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { serve(); });
  }
  ~Pool() {
    {
      std::lock_guard guard(lock_);
      stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  size_t size() const { return threads_.size(); }

  void run(size_t count, size_t helpers, const std::function<void(bool, const NextIndex&)>& take_part) {
    auto batch = std::make_shared<Batch>();
    batch->take_part = &take_part;
    batch->count = count;
    batch->wanted = helpers;
    {
      std::lock_guard guard(lock_);
      queue_.push_back(batch);
    }
    if (helpers == 1) work_.notify_one();
    else work_.notify_all();

    std::exception_ptr own;
    t_in_batch = true;
    try {
      take_part(true, [&batch] { return std::min(batch->next.fetch_add(1), batch->count); });
    } catch (...) {
      own = std::current_exception();
    }
    t_in_batch = false;

    std::unique_lock guard(lock_);
    // Gone from the queue, the batch takes no new helper; those inside finish their indices.
    if (auto it = std::find(queue_.begin(), queue_.end(), batch); it != queue_.end()) queue_.erase(it);
    batch->left.wait(guard, [&] { return batch->inside == 0; });
    if (!own) own = batch->error;
    guard.unlock();
    if (own) std::rethrow_exception(own);
  }

 private:
  void serve() {
    t_in_batch = true;
    std::unique_lock guard(lock_);
    for (;;) {
      work_.wait(guard, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      std::shared_ptr<Batch> batch = queue_.front();
      // A helper joins only with an index of its own in hand: one that finds the batch
      // taken up costs nothing.
      const size_t first = batch->next.fetch_add(1);
      if (first >= batch->count || --batch->wanted == 0) queue_.pop_front();
      if (first >= batch->count) continue;
      ++batch->inside;
      guard.unlock();
      bool handed = false;
      try {
        (*batch->take_part)(false, [&] {
          if (!handed) {
            handed = true;
            return first;
          }
          return std::min(batch->next.fetch_add(1), batch->count);
        });
      } catch (...) {
        guard.lock();
        if (!batch->error) batch->error = std::current_exception();
        guard.unlock();
      }
      guard.lock();
      if (--batch->inside == 0) batch->left.notify_all();
    }
  }

  std::mutex lock_;
  std::condition_variable work_;
  std::deque<std::shared_ptr<Batch>> queue_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

Pool& pool() {
  static Pool p(reading_helpers());
  return p;
}

}  // namespace

size_t reading_helpers() {
  static const size_t helpers = [] {
    const size_t cores = platform::usable_processors();
    return cores <= 1 ? size_t{0} : std::min(cores - 1, kMostHelpers);
  }();
  return helpers;
}

void read_side_by_side(size_t count, size_t most_helpers, const std::function<void(bool, const NextIndex&)>& take_part) {
  const size_t helpers = std::min({most_helpers, reading_helpers(), count > 0 ? count - 1 : 0});
  if (helpers == 0 || t_in_batch) {
    const bool outer = t_in_batch;
    t_in_batch = true;
    size_t next = 0;
    try {
      take_part(true, [&] { return std::min(next++, count); });
    } catch (...) {
      t_in_batch = outer;
      throw;
    }
    t_in_batch = outer;
    return;
  }
  pool().run(count, helpers, take_part);
}

}  // namespace zy::ask
