#pragma once
// Where the embedded files are served: the app's own origin. The WebKit
// window serves them under a scheme of its own ("tarnel://app/"); the
// WebView2 window under an https host that no resolver answers, intercepted
// before any request leaves the machine. CMake picks the file of the window.
#include <string>
#include <string_view>

namespace tarnel::host {

// The origin with its closing slash, e.g. "tarnel://app/".
std::string_view app_origin();

// The address of a page among the embedded files, e.g. "tarnel://app/index.html".
std::string app_address(std::string_view page);

// True for addresses the embedded files are served at.
bool is_app_address(std::string_view uri);

}  // namespace tarnel::host
