#pragma once
// The page's window.__TARNEL__.invoke(name, args): a promise answered by the
// command table.
#include <webkit2/webkit2.h>

#include "app/command_table.h"

namespace tarnel::host {

// Only the window's own page's calls are taken; the table must outlive the view.
void install_bridge(WebKitUserContentManager* content, WebKitWebView* view, app::CommandTable& table);

}  // namespace tarnel::host
