#include "host_core/opener.h"

#include "host_core/page_origin.h"
#include "host_core/url_scope.h"
#include "json/text.h"
#include "platform/desktop.h"

namespace tarnel::host {

std::optional<std::string> open_outside(std::string_view url, std::span<const std::string> scopes) {
  auto address = openable_outside(url, scopes, page_source());
  if (!address) return "url " + text::echo_prefix(url) + " is not allowed to be opened";
  if (!platform::open_with_desktop(*address)) return "no opener could be started for " + text::echo_prefix(*address);
  return std::nullopt;
}

}  // namespace tarnel::host
