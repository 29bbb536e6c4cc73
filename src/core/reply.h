#pragma once
// The one answer of a call: resolved with JSON text or rejected with an error
// text. Safe to call from any thread; only the first answer is delivered.
#include <atomic>
#include <memory>
#include <string>

namespace tarnel::core {

class Reply {
 public:
  virtual ~Reply() = default;
  void resolve(std::string json_text) { answer(true, std::move(json_text)); }
  void reject(std::string error_text) { answer(false, std::move(error_text)); }
  bool answered() const { return answered_.load(); }

 protected:
  // Called exactly once, on whichever thread answered.
  virtual void deliver(bool ok, std::string text) = 0;

 private:
  void answer(bool ok, std::string text) {
    if (answered_.exchange(true)) return;
    deliver(ok, std::move(text));
  }
  std::atomic<bool> answered_{false};
};

using ReplyPtr = std::shared_ptr<Reply>;

}  // namespace tarnel::core
