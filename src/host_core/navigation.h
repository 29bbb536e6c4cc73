#pragma once
// Where the window lets its page go: the app's own page and the blank,
// data and blob documents stay in the view; any other address leaves the
// view and goes to the desktop's handler when the opener's scopes allow it,
// else nowhere.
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

struct NavigationDecision {
  bool stay = false;
  std::optional<std::string> open_outside;  // exactly what the handler is given
};

NavigationDecision decide_navigation(PageSource source, std::string_view uri, NavigationKind kind,
                                     std::span<const std::string> scopes);

}  // namespace tarnel::host
