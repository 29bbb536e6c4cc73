/*
 * Starts GTK and builds the single window, its desktop helper and the call router. It then
 * installs the bridge and blocks in the GTK main loop until that loop quits.
 */
#include "host/application.h"

#include <gtk/gtk.h>

#include <cstdlib>

#include "host/bridge.h"
#include "host/call_router.h"
#include "host/desktop.h"
#include "host/url_scope.h"
#include "host/web_window.h"

namespace tarnel::host {

Result<int> run_application(int& argc, char**& argv, const AppBuilder& builder, const AppContext& context,
                            core::CommandContext& commands, const LaunchOptions& options) {
  // This is checked before GTK starts, so a bad context fails without touching the display.
  if (context.windows.size() != 1) return Error{"the application context must describe exactly one window"};
  g_set_prgname("tarnel");
  g_set_application_name(context.product_name.c_str());
  if (!gtk_init_check(&argc, &argv)) {
    const char* display = std::getenv("DISPLAY");
    return Error{std::string("cannot open display: ") + (display ? display : "")};
  }
  WindowOptions window_options;
  window_options.automation = options.automation;
  window_options.scripts = builder.scripts();
  // A link leaves the app only when openable_outside accepts it against the context's scopes; any
  // other link is dropped.
  window_options.open_outside = [&context](const std::string& uri) {
    if (auto address = openable_outside(uri, context.open_url_scopes, page_source())) launch_default_handler(*address);
  };
  WebWindow window(context, context.windows.front(), std::move(window_options));
  Desktop desktop(window, options.argv);
  CallRouter router(context, builder.commands(), commands, desktop);
  install_bridge(window.content(), window.view(), router);
  window.show();
  // Returns only after the loop ends; the window, desktop and router are destroyed on the way out,
  // and the result is always 0.
  gtk_main();
  return 0;
}

}  // namespace tarnel::host
