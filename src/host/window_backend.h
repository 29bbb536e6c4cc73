#pragma once
// What a window backend (gtk/, windows/) supplies, in files of the same names:
// application.cpp builds the window the context describes, wires it to the
// command table and runs it (run_application below); web_window.h the window,
// its view and the page's bridge, of the shape below; view_events.cpp what the
// view's events ask of the window, each handed to the host core's decision;
// desktop.h the rest of the host rows' effects (a WindowHost).
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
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

// Tells a person why the program could not start, where a windowed
// program's standard error reaches nobody; logged only under automation.
void show_start_failure(std::string_view why, const LaunchOptions& options);

// What the desktop and the start ask of the one window.
template <class Window>
concept WebWindowBackend = requires(Window& window, const Window& shown, const std::string& channel, std::string json) {
  { shown.label() } -> std::same_as<const std::string&>;
  window.set_fullscreen(true);
  window.send_event(channel, std::move(json));  // from any thread
  { window.open_url(channel) } -> std::same_as<std::optional<std::string>>;  // the bridge's, one per user action
  { window.run() } -> std::same_as<Result<int>>;
};

}  // namespace tarnel::host
