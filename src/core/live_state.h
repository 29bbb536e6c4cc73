#pragma once
// The shared live-statistics state: one instance per process, behind one lock.
#include <chrono>
#include <mutex>

namespace tarnel::core {

class LiveState {
 public:
  LiveState();
  LiveState(const LiveState&) = delete;
  LiveState& operator=(const LiveState&) = delete;

  std::mutex mutex;
  // Set when a holder failed while holding the lock.
  bool poisoned = false;
  std::chrono::steady_clock::time_point previous_sample;
};

}  // namespace tarnel::core
