/*
 * Runs each spawned job on a detached thread. A job goes to an idle worker when enough workers are
 * waiting; otherwise a new thread is started for it. Workers share one queue under one mutex and
 * exit after ten idle seconds.
 */
#include "core/blocking_pool.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tarnel::core {
namespace {

class BlockingPool {
 public:
  void spawn(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    jobs_.push_back(std::move(job));
    // Compares idle workers with the queued jobs, including this one. For example, one idle worker
    // with two queued jobs starts a new thread.
    if (idle_ >= jobs_.size()) {
      wake_.notify_one();
      return;
    }
    lock.unlock();
    std::thread([this] { worker(); }).detach();
  }

 private:
  void worker() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (jobs_.empty()) {
        ++idle_;
        // The predicate sends a spurious wake back to waiting; false means ten seconds passed with
        // the queue still empty.
        bool woke = wake_.wait_for(lock, kIdleLife, [this] { return !jobs_.empty(); });
        --idle_;
        if (!woke) return;
      }
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  static constexpr auto kIdleLife = std::chrono::seconds(10);
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::size_t idle_ = 0;
};

BlockingPool& pool() {
  // Never destroyed: detached workers may still run when the process ends.
  static auto* instance = new BlockingPool;
  return *instance;
}

}  // namespace

void spawn_blocking(std::function<void()> job) { pool().spawn(std::move(job)); }

}  // namespace tarnel::core
