#include "host/run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/log.h"
#include "core/runners.h"
#include "host/context_thread.h"
#include "host/window_backend.h"
#include "host_core/link_click_script.h"
#include "host_core/page_origin.h"
#include "inspect/live_state.h"
#include "platform/known_folders.h"
#include "platform/process.h"
#include "platform/update_target.h"

namespace tarnel::host {
namespace {

constexpr int kFatal = 101;

// Worker threads may still be running: no destructors, no atexit handlers.
// Their programs (an adb query, a script) end with us.
[[noreturn]] void end(int code) {
  platform::end_children();
  std::fflush(nullptr);
  _exit(code);
}

// The line on standard error and in the log, then what a person sees.
[[noreturn]] void fail_to_start(const std::string& line, const LaunchOptions& options, std::string_view why = {}) {
  core::log_line(line);
  show_start_failure(why.empty() ? line : why, options);
  end(kFatal);
}

// Where the log goes besides standard error, and which program it is from.
void start_log(const AppContext& context) {
  if (auto folder = platform::log_folder(context.identifier)) core::log_to_file(*folder / "tarnel.log");
  core::log_start(context.version, origin_of(page_source()), platform::update_target());
}

LaunchOptions launch_options(int argc, char** argv) {
  LaunchOptions options;
  for (int i = 0; i < argc; ++i) {
    options.argv.emplace_back(argv[i]);
    if (i > 0 && std::string_view(argv[i]) == "--automation") options.automation = true;
  }
  return options;
}

// Under --automation a test may play the other system's programs with fakes
// on PATH (TARNEL_TEST_OTHER_SYSTEM_PROGRAMS=1); for the program's whole life.
void let_tests_play_other_system_programs(const LaunchOptions& options) {
  const char* asked = std::getenv("TARNEL_TEST_OTHER_SYSTEM_PROGRAMS");
  if (options.automation && asked && std::string_view(asked) == "1") new core::OtherSystemProgramsRun;
}

}  // namespace

void run(int argc, char** argv) {
  LaunchOptions options = launch_options(argc, argv);
  let_tests_play_other_system_programs(options);
  // The opener's script first; the updater's and the process's rows live in
  // the command table.
  std::vector<std::string> scripts = {kLinkClickScript};
  // Measured from start, so the first sample covers the time since then;
  // never freed, as tasks may still use it while the process ends.
  auto* live = new inspect::LiveState();

  // The generated context is large (it carries the table of embedded files):
  // it is built on a thread with a known 8 MiB stack, not on whatever stack
  // the main thread was given.
  ContextOutcome outcome = build_on_context_thread(create_app_context);
  if (!outcome.thread_error.empty()) fail_to_start("unable to create thread with 8MiB stack: " + outcome.thread_error, options);
  if (!outcome.context) fail_to_start("the generated application context failed during its creation", options);
  start_log(*outcome.context);

  auto code = run_application(argc, argv, scripts, *outcome.context, *live, options);
  if (!code) fail_to_start("error while running tarnel application: " + code.error(), options, code.error());
  end(*code);
}

}  // namespace tarnel::host
