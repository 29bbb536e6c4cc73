#include "host/opener.h"

#include <gio/gio.h>

#include "host_core/page_origin.h"
#include "host_core/url_scope.h"
#include "json/text.h"

namespace tarnel::host {

std::optional<std::string> open_outside(std::string_view url, std::span<const std::string> scopes) {
  auto address = openable_outside(url, scopes, page_source());
  if (!address) return "url " + text::echo_prefix(url) + " is not allowed to be opened";
  return launch_default_handler(*address);
}

std::optional<std::string> launch_default_handler(const std::string& url) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return std::nullopt;
  std::string text = error ? error->message : "no handler for " + text::echo_prefix(url);
  if (error) g_error_free(error);
  return text;
}

}  // namespace tarnel::host
