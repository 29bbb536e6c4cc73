#pragma once
// The one window: a GTK window holding the web view that shows the app's page.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

#include "host/app_context.h"
#include "host_core/navigation.h"

namespace tarnel::host {

struct WindowOptions {
  // Lets WebKitWebDriver drive the one web view.
  bool automation = false;
  std::vector<std::string> scripts;
  // An address the page tried to leave for, or to open in a new window,
  // that the opener's scopes allow.
  std::function<void(const std::string&)> open_outside;
};

class WebWindow {
 public:
  WebWindow(const AppContext& context, const WindowConfig& config, WindowOptions options);
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  // Loads the page and shows the window; closing it ends the event loop.
  void show();
  void set_fullscreen(bool on);

  const std::string& label() const { return config_.label; }
  WebKitWebView* view() const { return view_; }
  WebKitUserContentManager* content() const { return content_; }

 private:
  const AppContext& context_;
  WindowConfig config_;
  WindowOptions options_;
  WebKitWebContext* web_context_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GtkWidget* window_ = nullptr;

  RefusedNavigationLog refused_;

  NavigationDecision decide(WebKitNavigationAction* action, NavigationKind kind);

  friend struct WindowSignals;
};

}  // namespace tarnel::host
