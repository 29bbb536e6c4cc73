#include "host/window_backend.h"

#include <windows.h>
#include <objbase.h>

#include <functional>

#include "app/command_table.h"
#include "host/windows/desktop.h"
#include "host/windows/dpi.h"
#include "host/windows/web_window.h"
#include "host/windows/webview2_loader.h"
#include "platform/files.h"
#include "platform/path_text.h"

namespace tarnel::host {

// argc and argv are not needed: the window restarts with the process's own command line.
Result<int> run_application(int&, char**&, const std::vector<std::string>& scripts, const AppContext& context,
                            inspect::LiveState& live, const LaunchOptions& options) {
  if (context.windows.size() != 1) return Error{"the application context must describe exactly one window"};
  windows::become_per_monitor_aware();
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(com)) return Error{"COM could not be started (" + windows::hresult_text(com) + ")"};
  auto create = windows::load_webview2();
  if (!create) return Error{create.error()};
  // Never freed: tasks may still answer through them while the process ends.
  auto* window = new windows::WebViewWindow(context, context.windows.front(), scripts);
  auto* desktop = new windows::Desktop(context, *window, options.automation);
  // An install cut short left its download beside the program.
  if (auto program = desktop->program_file()) platform::remove_stale_staged_files(platform::path_from_utf8(*program));
  auto* table = new app::CommandTable(live, *desktop);
  auto opened = window->open(*create, std::bind_front(&app::CommandTable::invoke, table));
  if (!opened) return Error{opened.error()};
  return window->run();
}

}  // namespace tarnel::host
