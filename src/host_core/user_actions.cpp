/*
 * Keeps the time of the latest action under a mutex and hands it out once while it is fresh.
 */
#include "host_core/user_actions.h"

namespace tarnel::host {

void UserActions::acted() {
  auto now = clock_();
  std::lock_guard lock(mutex_);
  unused_ = now;
}

bool UserActions::take() {
  auto now = clock_();
  std::lock_guard lock(mutex_);
  // Fresh means up to 30 seconds inclusive; a stale action is consumed too.
  bool fresh = unused_ && now - *unused_ <= kFresh;
  unused_.reset();
  return fresh;
}

}  // namespace tarnel::host
