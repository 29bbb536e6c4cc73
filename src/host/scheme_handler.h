#pragma once
// Serves the embedded front end to the web view under its own secure scheme.
#include <webkit2/webkit2.h>

#include <span>
#include <string>
#include <string_view>

#include "host/embedded_files.h"

namespace tarnel::host {

// The address of a page among the embedded files, e.g. "tarnel://app/index.html".
std::string app_address(std::string_view page);

// True for addresses the embedded files are served at.
bool is_app_address(std::string_view uri);

void register_app_scheme(WebKitWebContext* context, std::span<const EmbeddedFile> files);

}  // namespace tarnel::host
