#pragma once
// Builds the window the context describes, wires the bridge and runs the
// event loop on the calling (main) thread.
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/result.h"
#include "host/app_context.h"
#include "host/builder.h"

namespace tarnel::host {

struct LaunchOptions {
  bool automation = false;
  std::vector<std::string> argv;  // to start the program again with
};

// The event loop's exit code, or the reason the application could not run.
Result<int> run_application(int& argc, char**& argv, const AppBuilder& builder, const AppContext& context,
                            core::CommandContext& commands, const LaunchOptions& options);

}  // namespace tarnel::host
