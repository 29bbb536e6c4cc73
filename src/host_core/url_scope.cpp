#include "host_core/url_scope.h"

#include <algorithm>

#include "address/syntax.h"
#include "host_core/percent_decoding.h"
#include "json/text.h"

namespace tarnel::host {
namespace {

// No valid address holds white space or control characters.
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

// Handlers read "%2e" as "." in a dot segment too.
std::string dots_decoded(std::string_view path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size() && path[i + 1] == '2' && (path[i + 2] | 0x20) == 'e') {
      out += '.';
      i += 2;
    } else {
      out += path[i];
    }
  }
  return out;
}

void drop_last_segment(std::string& out) {
  auto slash = out.rfind('/');
  out.erase(slash == std::string::npos ? 0 : slash);
}

// The path as the next parser resolves "." and ".." in it (RFC 3986, 5.2.4).
std::string without_dot_segments(std::string_view path) {
  std::string input = dots_decoded(path);
  std::string_view in = input;
  std::string out;
  while (!in.empty()) {
    if (in.starts_with("../")) {
      in.remove_prefix(3);
    } else if (in.starts_with("./")) {
      in.remove_prefix(2);
    } else if (in.starts_with("/./") || in == "/.") {
      in = in.size() == 2 ? std::string_view("/") : in.substr(2);
    } else if (in.starts_with("/../") || in == "/..") {
      in = in.size() == 3 ? std::string_view("/") : in.substr(3);
      drop_last_segment(out);
    } else if (in == "." || in == "..") {
      in = {};
    } else {
      std::size_t next = in.find('/', 1);
      std::size_t n = next == std::string_view::npos ? in.size() : next;
      out += in.substr(0, n);
      in.remove_prefix(n);
    }
  }
  return out;
}

// An address without a host whose path resolves to one starting with "//"
// would be read by the next parser as one with a host.
bool ambiguous_path(std::string_view path) { return without_dot_segments(path).starts_with("//"); }

// The decoded host must still be one host; a bracketed host an IPv6 literal.
bool plain_host(const address::Parts& parts) {
  if (parts.ip_literal) return true;
  auto host = percent_decoded(parts.host);
  if (!host || text::valid_utf8(*host) != *host) return false;
  return std::none_of(host->begin(), host->end(), forbidden_in_host);
}

// Shell-style: "*" any run of characters, "?" any one.
bool glob_match(std::string_view pattern, std::string_view s) {
  std::size_t p = 0, i = 0, star = std::string_view::npos, resume = 0;
  while (i < s.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == s[i])) {
      ++p;
      ++i;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = i;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      i = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::optional<std::string> url_in_scopes(std::string_view url, std::span<const std::string> scopes) {
  if (url.empty() || has_forbidden_bytes(url)) return std::nullopt;
  auto parts = address::parse(url);
  if (!parts) return std::nullopt;
  std::size_t scheme = parts->scheme.size();
  // Only the scheme is normalised; everything after it goes on exactly as it came.
  std::string address = text::lower_ascii(url.substr(0, scheme)) + std::string(url.substr(scheme));
  if (!parts->has_authority && ambiguous_path(parts->path)) return std::nullopt;
  if (parts->has_authority && !plain_host(*parts)) return std::nullopt;
  bool has_host = parts->has_authority && !parts->host.empty();
  for (const auto& scope : scopes) {
    if (!glob_match(scope, address)) continue;
    if (scope.find("://") == std::string::npos || has_host) return address;
  }
  return std::nullopt;
}

std::optional<std::string> openable_outside(std::string_view url, std::span<const std::string> scopes,
                                            PageSource source) {
  auto address = url_in_scopes(url, scopes);
  if (address && is_own_page(source, *address)) return std::nullopt;
  return address;
}

}  // namespace tarnel::host
