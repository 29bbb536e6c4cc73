/*
 * Hands outward addresses to the desktop's handler for two callers, the bridge's open_url and page
 * navigations. Both check the address against the scopes, then spend one user action from
 * actions_. A refusal for lack of an action is logged once through refused_.
 */
#include "host_core/opener.h"

#include <utility>

#include "host_core/url_scope.h"
#include "json/text.h"

namespace tarnel::host {

OutsideOpener::OutsideOpener(std::vector<std::string> scopes, PageSource source, Open open, UserActions::Clock clock)
    : scopes_(std::move(scopes)), source_(source), open_(std::move(open)), actions_(std::move(clock)) {}

std::optional<std::string> OutsideOpener::open_url(std::string_view url) {
  auto address = openable_outside(url, scopes_, source_);
  if (!address) return "url " + text::echo_prefix(url) + " is not allowed to be opened";
  // The scopes are checked before an action is taken, so a disallowed address does not use up the
  // user's press.
  if (!actions_.take()) {
    refused_.note(url);
    return "url " + text::echo_prefix(url) + " is opened only on the user's own click, once";
  }
  if (!open_(*address)) return "no opener could be started for " + text::echo_prefix(*address);
  return std::nullopt;
}

bool OutsideOpener::navigate(std::string_view uri, NavigationKind kind, NavigationStart start) {
  NavigationDecision next = decide_navigation(source_, uri, kind, start, scopes_);
  if (next.stay) return true;
  if (next.refused_unasked) refused_.note(uri);
  // navigate returns false in every case that does not stay, so the view itself never goes to an
  // outside address.
  if (next.open_outside) open_for_action(*next.open_outside, uri);
  return false;
}

void OutsideOpener::open_for_action(const std::string& address, std::string_view asked) {
  if (actions_.take()) {
    // Unlike open_url, this path ignores whether the handler started.
    open_(address);
    return;
  }
  refused_.note(asked);
}

}  // namespace tarnel::host
