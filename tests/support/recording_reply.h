#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/reply.h"

namespace tarnel::testing {

// Records the answer of one call, whichever thread gives it.
class RecordingReply final : public core::Reply {
 public:
  struct Answer {
    bool ok;
    std::string text;
  };

  // The answer once given, waiting at most `limit` for a task's.
  std::optional<Answer> wait_for(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, limit, [&] { return answer_.has_value(); });
    return answer_;
  }
  int deliveries() {
    std::lock_guard lock(mutex_);
    return deliveries_;
  }

 protected:
  void deliver(bool ok, std::string text) override {
    std::lock_guard lock(mutex_);
    ++deliveries_;
    answer_ = Answer{ok, std::move(text)};
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::optional<Answer> answer_;
  int deliveries_ = 0;
};

inline std::shared_ptr<RecordingReply> recording_reply() { return std::make_shared<RecordingReply>(); }

}  // namespace tarnel::testing
