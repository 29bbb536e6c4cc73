#pragma once
// The one way from the window to the desktop's handler for web, mail,
// telephone and text-message addresses: an address the scopes allow, at most
// one for each action of the user's own, whether the page navigated or
// called the bridge's open_url.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_core/navigation.h"
#include "host_core/page_origin.h"
#include "host_core/user_actions.h"

namespace tarnel::host {

class OutsideOpener {
 public:
  // Hands an address to the desktop; false when that failed.
  using Open = std::function<bool(const std::string& address)>;

  OutsideOpener(std::vector<std::string> scopes, PageSource source, Open open,
                UserActions::Clock clock = std::chrono::steady_clock::now);

  // A button or key the user pressed in the view; from any thread.
  void user_acted() { actions_.acted(); }

  // The bridge's open_url: nothing when the address was handed on, else why not.
  std::optional<std::string> open_url(std::string_view url);

  // A navigation of the page: true when it stays in the view; an address
  // leaving it is opened outside when the user's action allows it.
  bool navigate(std::string_view uri, NavigationKind kind, NavigationStart start);

 private:
  void open_for_action(const std::string& address, std::string_view asked);

  std::vector<std::string> scopes_;
  PageSource source_;
  Open open_;
  UserActions actions_;
  RefusedNavigationLog refused_;
};

}  // namespace tarnel::host
