#include "host/window_backend.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "app/command_table.h"
#include "host/gtk/bridge.h"
#include "host/gtk/desktop.h"
#include "host/gtk/web_window.h"
#include "platform/desktop.h"
#include "platform/files.h"

namespace tarnel::host {
namespace {

gboolean quit_on_signal(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

}  // namespace

Result<int> run_application(int& argc, char**& argv, const std::vector<std::string>& scripts,
                            const AppContext& context, inspect::LiveState& live, const LaunchOptions& options) {
  if (context.windows.size() != 1) return Error{"the application context must describe exactly one window"};
  g_set_prgname("tarnel");
  g_set_application_name(context.product_name.c_str());
  if (!gtk_init_check(&argc, &argv)) {
    const char* display = std::getenv("DISPLAY");
    return Error{std::string("cannot open display: ") + (display ? display : "")};
  }
  WindowOptions window_options;
  window_options.automation = options.automation;
  window_options.scripts = scripts;
  window_options.open_outside = [](const std::string& address) { platform::open_with_desktop(address); };
  WebWindow window(context, context.windows.front(), std::move(window_options));
  Desktop desktop(context, window, options.argv, options.automation);
  // An install cut short left its download beside the program.
  if (auto program = desktop.program_file()) platform::remove_stale_staged_files(*program);
  app::CommandTable table(live, desktop);
  install_bridge(window.content(), window.view(), std::bind_front(&app::CommandTable::invoke, &table));
  window.show();
  // Asked to end (a log-out, a kill): leave the loop as a close does, so the
  // programs we started end with us.
  for (int number : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(number, quit_on_signal, nullptr);
  gtk_main();
  return 0;
}

}  // namespace tarnel::host
