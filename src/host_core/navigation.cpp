/*
 * Decides whether a navigation stays in the view, goes to the outside opener, or is refused.
 * decide_navigation depends only on its arguments. RefusedNavigationLog holds the only state, so
 * it logs just the first unasked refusal.
 */
#include "host_core/navigation.h"

#include "core/log.h"
#include "host_core/url_scope.h"
#include "json/text.h"

namespace tarnel::host {
namespace {

bool stays_inside(PageSource source, std::string_view uri) {
  // about:, data: and blob: count as inside by prefix alone, compared with case.
  return is_own_page(source, uri) || uri.starts_with("about:") || uri.starts_with("data:") ||
         uri.starts_with("blob:");
}

}  // namespace

NavigationDecision decide_navigation(PageSource source, std::string_view uri, NavigationKind kind,
                                     NavigationStart start, std::span<const std::string> scopes) {
  if (kind == NavigationKind::in_view && stays_inside(source, uri)) return {true, std::nullopt};
  // A new window never stays, even for the app's own page; without a top-frame user gesture it is
  // refused and flagged for the log.
  if (!start.top_frame || !start.user_gesture) return {false, std::nullopt, true};
  return {false, openable_outside(uri, scopes, source)};
}

void RefusedNavigationLog::note(std::string_view uri) {
  // exchange sets the flag and returns its old value atomically, so only the first caller logs,
  // even across threads.
  if (logged_.exchange(true)) return;
  core::log_failure("navigation", "page content asked to leave for " + text::echo_prefix(uri) +
                                      " without a click of the user's own; refused, and further ones are refused "
                                      "silently");
}

}  // namespace tarnel::host
