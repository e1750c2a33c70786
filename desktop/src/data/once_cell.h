// A process-lifetime value built by its first user: concurrent first users wait for the
// one build, later users read it without locking. A build that throws leaves the cell
// empty, so the next user builds again.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace qd {

template <typename T>
class OnceCell {
 public:
  OnceCell() = default;
  OnceCell(const OnceCell&) = delete;
  OnceCell& operator=(const OnceCell&) = delete;
  ~OnceCell() { delete value_.load(); }

  template <typename Build>
  const T& get(Build&& build) {
    if (const T* v = value_.load(std::memory_order_acquire)) return *v;
    std::lock_guard<std::mutex> lock(building_);
    if (const T* v = value_.load(std::memory_order_relaxed)) return *v;
    auto built = std::make_unique<T>(build());
    value_.store(built.get(), std::memory_order_release);
    return *built.release();
  }

 private:
  std::atomic<const T*> value_{nullptr};
  std::mutex building_;
};

}  // namespace qd
