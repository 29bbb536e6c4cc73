#pragma once
// An absolute address read by RFC 3986's grammar, strictly: every character
// checked against its part's set, escapes well-formed, IP literals valid.
// The window and the updater both read addresses through it, so a check reads
// an address the same way on every system. (A library parser was the first
// choice; none that cross-builds can be had from Debian's sources here.)
#include <optional>
#include <string_view>

namespace tarnel::address {

struct Parts {
  std::string_view scheme;
  bool has_authority = false;  // "//" after the scheme
  std::string_view host;       // as written, without an IP literal's brackets
  bool ip_literal = false;     // an IPv6 address in brackets
  std::string_view path;       // up to the query or fragment
};

// Nothing for text that is not an absolute URI by the grammar (relative
// references, white space, non-ASCII bytes, a bad escape, an IPvFuture or a
// zone identifier in brackets, a bad port).
std::optional<Parts> parse(std::string_view text);

}  // namespace tarnel::address
