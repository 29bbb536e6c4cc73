#pragma once
// Opening web, mail, telephone and text-message addresses with the desktop's
// handler, and sending the page's outward link clicks there.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnel::host {

// Sends a click on an outward link (a new-window target or a modified click)
// to the opener instead of navigating the window away from the app.
extern const char* const kLinkClickScript;

// Hands the address to the desktop's opener when the scopes allow it and it
// is not the app's own page; an error text otherwise.
std::optional<std::string> open_outside(std::string_view url, std::span<const std::string> scopes);

}  // namespace tarnel::host
