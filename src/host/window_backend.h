#pragma once
// Builds the window the context describes, wires the bridge and runs the
// event loop on the calling (main) thread.
#include <string>
#include <vector>

#include "core/result.h"
#include "host/app_context.h"
#include "inspect/live_state.h"

namespace tarnel::host {

struct LaunchOptions {
  bool automation = false;
  std::vector<std::string> argv;  // to start the program again with
};

// The event loop's exit code, or the reason the application could not run.
Result<int> run_application(int& argc, char**& argv, const std::vector<std::string>& scripts,
                            const AppContext& context, inspect::LiveState& live, const LaunchOptions& options);

}  // namespace tarnel::host
