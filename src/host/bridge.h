#pragma once
// The page's window.__TARNEL__.invoke(name, args): a promise answered by the
// command table.
#include <webkit2/webkit2.h>

#include "app/command_table.h"

namespace tarnel::host {

// Only the app's own top-level document can call: the script that defines the
// object is injected into the top frame alone, on the app's own addresses, and
// every message must carry the key that script holds for the current page
// load. The table must outlive the view.
void install_bridge(WebKitUserContentManager* content, WebKitWebView* view, app::CommandTable& table);

}  // namespace tarnel::host
