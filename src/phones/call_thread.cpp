/*
 * Runs jobs one at a time on a single worker thread, with the caller waiting for each through the
 * shared State for at most its limit. The worker takes a job under the mutex, runs it unlocked,
 * then sets done and wakes the waiter. Once a wait lapses, given_up is set: run refuses later
 * jobs, and the destructor detaches the worker, which may still be inside that job.
 */
#include "phones/call_thread.h"

#include <condition_variable>
#include <mutex>

#include "platform/usbmuxd_socket.h"

namespace tarnel::phones {

struct CallThread::State {
  std::mutex m;
  std::condition_variable cv;
  std::function<void()> job;
  bool done = false;
  bool stop = false;
  bool given_up = false;
};

namespace {

void serve(const std::shared_ptr<CallThread::State>& s) {
  platform::keep_broken_pipes_on_this_thread();
  std::unique_lock lock(s->m);
  while (true) {
    s->cv.wait(lock, [&] { return s->job || s->stop; });
    // Waking without a job means stop was set; a job that is pending when stop is set still runs
    // first.
    if (!s->job) return;
    auto job = std::move(s->job);
    s->job = nullptr;
    lock.unlock();
    try {
      job();
    } catch (...) {
      // A failed job reads as no answer; the caller has its fallback.
    }
    job = nullptr;
    lock.lock();
    s->done = true;
    s->cv.notify_all();
  }
}

}  // namespace

CallThread::CallThread(std::shared_ptr<State> state, std::thread thread)
    : state_(std::move(state)), thread_(std::move(thread)) {}

std::unique_ptr<CallThread> CallThread::start() {
  auto state = std::make_shared<State>();
  try {
    std::thread t([state] { serve(state); });
    return std::unique_ptr<CallThread>(new CallThread(state, std::move(t)));
  } catch (const std::system_error&) {
    return nullptr;
  }
}

CallThread::~CallThread() {
  bool detach;
  {
    std::lock_guard lock(state_->m);
    state_->stop = true;
    detach = state_->given_up;
  }
  state_->cv.notify_all();
  // A given-up worker may still be inside a blocking call, so joining could hang; the shared State
  // keeps the worker's data alive after detach.
  if (detach) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

bool CallThread::run(std::function<void()> job, std::chrono::milliseconds limit) {
  std::unique_lock lock(state_->m);
  if (state_->given_up) return false;
  state_->done = false;
  state_->job = std::move(job);
  state_->cv.notify_all();
  if (!state_->cv.wait_for(lock, limit, [&] { return state_->done; })) {
    state_->given_up = true;
    return false;
  }
  return true;
}

bool CallThread::given_up() const {
  std::lock_guard lock(state_->m);
  return state_->given_up;
}

}  // namespace tarnel::phones
