#include "update/address.h"

#include "json/text.h"
#include "platform/http.h"

namespace tarnel::update {

std::optional<std::string> address_refused(const std::string& url, bool allow_loopback_http) {
  auto parts = platform::parse_url(url);
  std::string shown = text::echo_prefix(url);
  if (!parts) return "the address " + shown + " is not a valid address";
  if (parts->scheme == "https") return std::nullopt;
  bool loopback = parts->host == "127.0.0.1" || parts->host == "::1" || parts->host == "localhost";
  if (parts->scheme == "http" && loopback && allow_loopback_http) return std::nullopt;
  return "the address " + shown + " is not an https address";
}

}  // namespace tarnel::update
