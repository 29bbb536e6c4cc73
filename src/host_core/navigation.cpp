#include "host_core/navigation.h"

#include "host_core/url_scope.h"

namespace tarnel::host {
namespace {

bool stays_inside(PageSource source, std::string_view uri) {
  return is_own_page(source, uri) || uri.starts_with("about:") || uri.starts_with("data:") ||
         uri.starts_with("blob:");
}

}  // namespace

NavigationDecision decide_navigation(PageSource source, std::string_view uri, NavigationKind kind,
                                     std::span<const std::string> scopes) {
  if (kind == NavigationKind::in_view && stays_inside(source, uri)) return {true, std::nullopt};
  return {false, openable_outside(uri, scopes, source)};
}

}  // namespace tarnel::host
