#include "host/url_scope.h"

#include <glib.h>

#include <algorithm>
#include <memory>

#include "json/text.h"

namespace tarnel::host {
namespace {

// GUri takes white space and control characters inside an address; no valid URI holds them.
bool has_forbidden_bytes(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b <= 0x20 || b == 0x7f;
  });
}

// What the URL standard forbids in a domain: a handler that reads the host
// again would end it, or the address, at one of these.
bool forbidden_in_host(char c) {
  auto b = static_cast<unsigned char>(c);
  return b <= 0x20 || b == 0x7f || std::string_view("#%/:<>?@[\\]^|").find(c) != std::string_view::npos;
}

struct UriDeleter {
  void operator()(GUri* u) const { g_uri_unref(u); }
};

// The authority as written, between "//" and the path, query or fragment.
std::string_view raw_authority(std::string_view address) {
  auto colon = address.find(':');
  std::string_view rest = address.substr(colon + 1);
  if (!rest.starts_with("//")) return {};
  rest.remove_prefix(2);
  return rest.substr(0, rest.find_first_of("/?#"));
}

// GUri decodes the host, also where the rest is kept encoded: the decoded
// host must still be one host. A bracketed host is an IPv6 literal.
bool plain_host(const char* host, std::string_view authority) {
  if (!host) return true;
  std::string_view h = host;
  if (authority.find('\\') != std::string_view::npos) return false;
  if (!g_utf8_validate_len(host, h.size(), nullptr)) return false;
  auto at = authority.rfind('@');
  std::string_view host_part = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (host_part.starts_with("["))
    return g_hostname_is_ip_address(host) && h.find_first_not_of("0123456789abcdefABCDEF:.") == std::string_view::npos;
  return std::none_of(h.begin(), h.end(), forbidden_in_host);
}

// An address without a host whose path starts with "//" would be read by
// the next parser as one with a host; GUri cannot even print it.
bool ambiguous_path(GUri* uri) {
  std::string_view path = g_uri_get_path(uri);
  return !g_uri_get_host(uri) && path.starts_with("//");
}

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
  // Only the scheme is normalised; everything after it goes on exactly as it came.
  std::size_t scheme = std::string_view(g_uri_get_scheme(uri.get())).size();
  if (text.size() <= scheme || text[scheme] != ':') return std::nullopt;
  std::string address = text::lower_ascii(text.substr(0, scheme)) + text.substr(scheme);
  if (ambiguous_path(uri.get())) return std::nullopt;
  if (!plain_host(g_uri_get_host(uri.get()), raw_authority(address))) return std::nullopt;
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
