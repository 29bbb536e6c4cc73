#pragma once
// The page's window.__TARNEL__.invoke(name, args): a promise answered by the
// host's commands or the command table.
#include <webkit2/webkit2.h>

#include "host/call_router.h"

namespace tarnel::host {

// Only the window's own page's calls are taken; the router must outlive the view.
void install_bridge(WebKitUserContentManager* content, WebKitWebView* view, CallRouter& router);

}  // namespace tarnel::host
