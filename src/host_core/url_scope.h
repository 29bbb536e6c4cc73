#pragma once
// Which addresses the page may have opened with the desktop's handler.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host_core/page_origin.h"

namespace tarnel::host {

// The address to open, when it matches one of the scopes ("https://*" wants
// an address with a host; "mailto:*" any mailto: address): the text as given,
// only its scheme lowercased, and nothing else re-encoded. Nothing for text
// that is no absolute address, for a host that decodes to more than a host
// name (white space, controls, delimiters) and for an address without a host
// whose path, once "." and ".." are resolved, starts with "//" (the next
// parser would read a host there). Addresses are read by RFC 3986 (address/syntax.h).
std::optional<std::string> url_in_scopes(std::string_view url, std::span<const std::string> scopes);

// As url_in_scopes, but never the window's own page: that stays in the app.
std::optional<std::string> openable_outside(std::string_view url, std::span<const std::string> scopes,
                                            PageSource source);

}  // namespace tarnel::host
