#pragma once
// Which addresses the page may have opened with the desktop's handler.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/page_origin.h"

namespace tarnel::host {

// The parsed address, scheme lowercased, when it matches one of the scopes
// ("https://*" wants an address with a host; "mailto:*" any mailto: address);
// nothing for anything else, also for text that is no absolute address.
std::optional<std::string> url_in_scopes(std::string_view url, std::span<const std::string> scopes);

// As url_in_scopes, but never the window's own page: that stays in the app.
std::optional<std::string> openable_outside(std::string_view url, std::span<const std::string> scopes,
                                            PageSource source);

}  // namespace tarnel::host
