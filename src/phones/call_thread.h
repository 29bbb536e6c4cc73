#pragma once
// The one thread of a command call that makes the Apple device library's
// blocking calls, in order, each awaited for at most its own limit.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace tarnel::phones {

class CallThread {
 public:
  // Nothing when the thread cannot be created.
  static std::unique_ptr<CallThread> start();
  ~CallThread();
  CallThread(const CallThread&) = delete;
  CallThread& operator=(const CallThread&) = delete;

  // Runs `job` on the thread; false when it did not end within `limit`. The
  // thread is then given up: it finishes that job on its own (the library's
  // own time-outs end it) and refuses every later one. A job must own what
  // it uses (captures by value), since it may outlive the caller's wait.
  bool run(std::function<void()> job, std::chrono::milliseconds limit);

  // The job's result, or nothing when it failed to end within `limit`.
  template <class T>
  std::optional<T> ask(std::function<T()> job, std::chrono::milliseconds limit) {
    auto box = std::make_shared<std::optional<T>>();
    if (!run([box, job = std::move(job)] { *box = job(); }, limit)) return std::nullopt;
    return std::move(*box);
  }

  bool given_up() const;

  struct State;

 private:
  CallThread(std::shared_ptr<State> state, std::thread thread);
  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace tarnel::phones
