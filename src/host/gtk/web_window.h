#pragma once
// The one window on Linux: a GTK window holding the WebKit view that shows
// the app's page. Every decision is the host core's; this class only
// translates WebKit's signals into its calls.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "host/app_context.h"
#include "host/window_backend.h"
#include "host_core/bridge_session.h"
#include "host_core/navigation.h"
#include "host_core/opener.h"

namespace tarnel::host::gtk {

class WebViewWindow {
 public:
  // `automation` lets WebKitWebDriver drive the one view.
  WebViewWindow(const AppContext& context, const WindowConfig& config, std::vector<std::string> scripts,
                bool automation);
  WebViewWindow(const WebViewWindow&) = delete;
  WebViewWindow& operator=(const WebViewWindow&) = delete;

  // Builds the view with the page's bridge, loads the page and shows the
  // window. Calls that pass the bridge go to `invoke`.
  void open(Invoke invoke);

  // Runs the event loop until the window closes: the loop's exit code.
  Result<int> run();

  const std::string& label() const { return config_.label; }
  void set_fullscreen(bool on);

  // The bridge's open_url, through the same one-per-action rule as the page's navigations.
  std::optional<std::string> open_url(const std::string& url) { return opener_.open_url(url); }

  // From any thread: hands an event to the listener the page named `channel`
  // on the main thread, if the app's page is still shown then.
  void send_event(const std::string& channel, std::string json_text);

 private:
  // The view's signals (view_events.cpp).
  void subscribe();
  void serve(WebKitURISchemeRequest* request);
  void take_message(JSCValue* message, WebKitScriptMessageReply* reply);
  bool stays(WebKitNavigationAction* action, NavigationKind kind);
  void renew_bridge();
  void close_bridge();
  void drop_bridge_script();

  const AppContext& context_;
  WindowConfig config_;
  std::vector<std::string> scripts_;
  bool automation_;
  std::optional<BridgeSession> session_;
  OutsideOpener opener_;
  WebKitWebContext* web_context_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GtkWidget* window_ = nullptr;
  WebKitUserScript* bridge_script_ = nullptr;

  friend struct ViewEvents;
};

static_assert(WebWindowBackend<WebViewWindow>);

}  // namespace tarnel::host::gtk
