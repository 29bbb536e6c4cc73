/*
 * Parses the URL and returns why the updater must not fetch from it, or nothing: https with a host
 * passes, plain http passes only for a loopback host when the caller allows it, and every other
 * scheme is refused.
 */
#include "update/address.h"

#include "address/syntax.h"
#include "json/text.h"

namespace tarnel::update {

std::optional<std::string> address_refused(const std::string& url, bool allow_loopback_http) {
  auto parts = address::parse(url);
  std::string shown = text::echo_prefix(url);
  std::string scheme = parts ? text::lower_ascii(parts->scheme) : "";
  bool web = scheme == "https" || scheme == "http";
  if (!parts || (web && parts->host.empty())) return "the address " + shown + " is not a valid address";
  if (scheme == "https") return std::nullopt;
  std::string host = text::lower_ascii(parts->host);
  // "::1" counts only when the parser marks the host as an IP literal.
  bool loopback = host == "127.0.0.1" || host == "localhost" || (parts->ip_literal && host == "::1");
  if (scheme == "http" && loopback && allow_loopback_http) return std::nullopt;
  return "the address " + shown + " is not an https address";
}

}  // namespace tarnel::update
