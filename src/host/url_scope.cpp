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
  if (!uri) return std::nullopt;
  std::unique_ptr<char, decltype(&g_free)> printed(g_uri_to_string(uri.get()), g_free);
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
