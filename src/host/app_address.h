#pragma once
// Where the embedded files are served: the app's own scheme and origin.
#include <string>
#include <string_view>

namespace tarnel::host {

inline constexpr const char* kAppScheme = "tarnel";

// The address of a page among the embedded files, e.g. "tarnel://app/index.html".
std::string app_address(std::string_view page);

// True for addresses the embedded files are served at.
bool is_app_address(std::string_view uri);

}  // namespace tarnel::host
