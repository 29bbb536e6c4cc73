#include "host/run.h"

#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "core/commands.h"
#include "core/live_state.h"
#include "host/application.h"
#include "host/builder.h"
#include "host/context_thread.h"
#include "host/opener_plugin.h"
#include "host/process_plugin.h"

namespace tarnel::host {
namespace {

constexpr int kFatal = 101;

// Worker threads may still be running: no destructors, no atexit handlers.
[[noreturn]] void end(int code) {
  std::fflush(nullptr);
  _exit(code);
}

LaunchOptions launch_options(int argc, char** argv) {
  LaunchOptions options;
  for (int i = 0; i < argc; ++i) {
    options.argv.emplace_back(argv[i]);
    if (i > 0 && std::string_view(argv[i]) == "--automation") options.automation = true;
  }
  return options;
}

}  // namespace

void run(int argc, char** argv) {
  LaunchOptions options = launch_options(argc, argv);
  AppBuilder builder;
  builder.plugin(opener_plugin());
  // The updater plug-in registers here, between the opener and the process plug-ins.
  builder.plugin(process_plugin());

  auto* live = new core::LiveState();
  core::CommandContext commands{live, nullptr};

  ContextOutcome outcome = build_on_context_thread(create_app_context);
  if (!outcome.thread_error.empty()) {
    std::fprintf(stderr, "unable to create thread with 8MiB stack: %s\n", outcome.thread_error.c_str());
    end(kFatal);
  }
  if (!outcome.context) {
    std::fprintf(stderr, "the generated application context failed during its creation\n");
    end(kFatal);
  }

  auto code = run_application(argc, argv, builder, *outcome.context, commands, options);
  if (!code) {
    std::fprintf(stderr, "error while running tarnel application: %s\n", code.error().c_str());
    end(kFatal);
  }
  end(*code);
}

}  // namespace tarnel::host
