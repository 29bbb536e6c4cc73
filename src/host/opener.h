#pragma once
// Opening web, mail, telephone and text-message addresses with the desktop's handler.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnel::host {

// Opens the address with the desktop's handler when the scopes allow it and
// it is not the app's own page; an error text otherwise.
std::optional<std::string> open_outside(std::string_view url, std::span<const std::string> scopes);

// An error text when the desktop has no handler for the address or it failed to start.
std::optional<std::string> launch_default_handler(const std::string& url);

}  // namespace tarnel::host
