#pragma once
// Builds the application context on a thread with a large stack while the
// caller waits.
#include <functional>
#include <optional>
#include <string>

#include "host/app_context.h"

namespace tarnel::host {

inline constexpr std::size_t kContextStackBytes = 8388608;

struct ContextOutcome {
  std::optional<AppContext> context;
  // Set when the thread could not be created: the system's error text.
  std::string thread_error;
};

// A failure inside `make` prints its message on standard error and leaves no context.
ContextOutcome build_on_context_thread(const std::function<AppContext()>& make);

}  // namespace tarnel::host
