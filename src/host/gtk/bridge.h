#pragma once
// The page's window.__TARNEL__.invoke(name, args, onEvent): a promise answered
// by the command table, with events from the host to the optional listener.
#include <webkit2/webkit2.h>

#include <string>

#include "host_core/bridge_session.h"

namespace tarnel::host {

// Only the app's own top-level document can call: the script that defines the
// object is injected into the top frame alone, on the app's own addresses, and
// every message must carry the key that script holds for the current page
// load. Calls that pass go to `invoke`.
void install_bridge(WebKitUserContentManager* content, WebKitWebView* view, Invoke invoke);

// Hands an event to the listener the page named `channel`, on the main thread
// whichever thread calls; dropped when the view no longer shows the app's page.
void send_page_event(WebKitWebView* view, const std::string& channel, std::string json_text);

}  // namespace tarnel::host
