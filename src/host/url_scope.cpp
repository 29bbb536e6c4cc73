#include "host/url_scope.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace tarnel::host {
namespace {

// GUri takes white space and control characters inside an address; no valid URI holds them.
bool has_forbidden_bytes(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b <= 0x20 || b == 0x7f;
  });
}

// GUri decodes the host: one that held %0D%0A, %3F or %3A would reach the
// desktop's handler as another address than the one checked. A ':' belongs
// only to an IPv6 address.
bool is_plain_host(const char* host) {
  if (!host) return true;
  std::string_view h(host);
  if (has_forbidden_bytes(h) || h.find_first_of("/?#@\\[]%") != std::string_view::npos) return false;
  return h.find(':') == std::string_view::npos || g_hostname_is_ip_address(host);
}

struct UriDeleter {
  void operator()(GUri* u) const { g_uri_unref(u); }
};

bool matches(const std::string& scope, const std::string& address, GUri* uri) {
  if (!g_pattern_match_simple(scope.c_str(), address.c_str())) return false;
  if (scope.find("://") == std::string::npos) return true;
  const char* host = g_uri_get_host(uri);
  return host && *host;
}

}  // namespace

std::optional<std::string> url_in_scopes(std::string_view url, std::span<const std::string> scopes) {
  if (url.empty() || has_forbidden_bytes(url)) return std::nullopt;
  std::string text(url);
  std::unique_ptr<GUri, UriDeleter> uri(g_uri_parse(text.c_str(), G_URI_FLAGS_ENCODED, nullptr));
  if (!uri || !is_plain_host(g_uri_get_host(uri.get()))) return std::nullopt;
  // GUri parses some addresses that it then refuses to print (mailto:/.//x).
  std::unique_ptr<char, decltype(&g_free)> printed(g_uri_to_string(uri.get()), g_free);
  if (!printed) return std::nullopt;
  std::string address(printed.get());
  for (const auto& scope : scopes)
    if (matches(scope, address, uri.get())) return address;
  return std::nullopt;
}

std::optional<std::string> openable_outside(std::string_view url, std::span<const std::string> scopes,
                                            PageSource source) {
  auto address = url_in_scopes(url, scopes);
  if (address && is_own_page(source, *address)) return std::nullopt;
  return address;
}

}  // namespace tarnel::host
