#pragma once
// The user's own actions in the window, as its input events tell them: each
// press of a mouse button or a key is one action, and it lets one outside
// address be opened, soon after it.
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace tarnel::host {

class UserActions {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // What follows a press this soon is still its doing: a share button opens
  // its address once the report's upload has answered.
  static constexpr std::chrono::seconds kFresh{30};

  explicit UserActions(Clock clock = std::chrono::steady_clock::now) : clock_(std::move(clock)) {}

  // A press of a button or a key in the view; from any thread.
  void acted();

  // True once for the latest action while it is fresh, then false until the next.
  bool take();

 private:
  std::mutex mutex_;
  Clock clock_;
  std::optional<std::chrono::steady_clock::time_point> unused_;
};

}  // namespace tarnel::host
