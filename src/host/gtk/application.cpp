#include "host/window_backend.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "app/command_table.h"
#include "host/gtk/desktop.h"
#include "host/gtk/web_window.h"
#include "platform/files.h"

namespace tarnel::host {
namespace {

// Set before the web context exists, so its processes start with them, and only when the
// environment does not say otherwise.
// - WebKit's memory pressure monitor wakes every few seconds for the whole run and reads
//   /proc/meminfo and the cgroup's files a byte at a time: a tenth of the idle window's own
//   processor time, for caches that this one page keeps small.
// - The script engine's garbage collector marks on a pool of helper threads, about one per core.
//   Each keeps an allocation cache that WebKit's allocator scavenger walks on every wake, and the
//   live samples keep it waking: on a page without live figures that walk was about a third of
//   the program's idle processor time. This one page's heap is marked on one thread.
void with_lean_engine_threads() {
  g_setenv("WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR", "1", FALSE);
  g_setenv("JSC_numberOfGCMarkers", "1", FALSE);
}

gboolean quit_on_signal(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

}  // namespace

Result<int> run_application(int& argc, char**& argv, const std::vector<std::string>& scripts,
                            const AppContext& context, inspect::LiveState& live, const LaunchOptions& options) {
  if (context.windows.size() != 1) return Error{"the application context must describe exactly one window"};
  with_lean_engine_threads();
  g_set_prgname("tarnel");
  g_set_application_name(context.product_name.c_str());
  if (!gtk_init_check(&argc, &argv)) {
    const char* display = std::getenv("DISPLAY");
    return Error{std::string("cannot open display: ") + (display ? display : "")};
  }
  // Never freed: tasks may still answer through them while the process ends.
  auto* window = new gtk::WebViewWindow(context, context.windows.front(), scripts, options.automation);
  auto* desktop = new gtk::Desktop(context, *window, options.argv, options.automation);
  // An install cut short left its download beside the program.
  if (auto program = desktop->program_file()) platform::remove_stale_staged_files(*program);
  auto* table = new app::CommandTable(live, *desktop);
  window->open(std::bind_front(&app::CommandTable::invoke, table));
  // Asked to end (a log-out, a kill): leave the loop as a close does, so the
  // programs we started end with us.
  for (int number : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(number, quit_on_signal, nullptr);
  return window->run();
}

// The Linux build is for development and tests: its start failures go to
// standard error and the log only.
void show_start_failure(std::string_view, const LaunchOptions&) {}

}  // namespace tarnel::host
