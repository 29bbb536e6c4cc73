#pragma once
// Where the window lets its page go: the app's own page and the blank,
// data and blob documents stay in the view; any other address leaves the
// view and may go to the desktop's handler when the user started it in the
// top frame and the opener's scopes allow it (opener.h opens it, once per
// user action), else nowhere.
#include <atomic>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host_core/page_origin.h"

namespace tarnel::host {

enum class NavigationKind {
  in_view,     // a link, a form, a script moving the page
  new_window,  // window.open or a new-window target: the app never gets a second window
};

// Who asked for the navigation, as the web view reports it.
struct NavigationStart {
  bool top_frame = true;
  bool user_gesture = false;  // a click or a key press, not a script or a frame's own load
};

struct NavigationDecision {
  bool stay = false;
  std::optional<std::string> open_outside;  // exactly what the handler is given
  // An outside address refused because a frame or a script, not the user, asked for it.
  bool refused_unasked = false;
};

NavigationDecision decide_navigation(PageSource source, std::string_view uri, NavigationKind kind,
                                     NavigationStart start, std::span<const std::string> scopes);

// One line for the first outside address refused as unasked: page content
// that repeats one in a loop adds no more.
class RefusedNavigationLog {
 public:
  void note(std::string_view uri);

 private:
  std::atomic<bool> logged_{false};
};

}  // namespace tarnel::host
