#pragma once
// Which addresses the updater fetches from.
#include <optional>
#include <string>

namespace tarnel::update {

// https always; plain http only to this machine's loopback address
// ("127.0.0.1", "::1" or "localhost") and only where the caller allows it
// (a test's update server). Else why not.
std::optional<std::string> address_refused(const std::string& url, bool allow_loopback_http);

}  // namespace tarnel::update
