#pragma once
// Opening web, mail, telephone and text-message addresses with the desktop's handler.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnel::host {

// Hands the address to the desktop's opener when the scopes allow it and it
// is not the app's own page; an error text otherwise.
std::optional<std::string> open_outside(std::string_view url, std::span<const std::string> scopes);

}  // namespace tarnel::host
