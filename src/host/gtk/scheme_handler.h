#pragma once
// Serves the embedded front end to the web view under its own secure scheme.
#include <webkit2/webkit2.h>

#include <span>

#include "host_core/embedded_files.h"

namespace tarnel::host {

// The scheme of the origin the embedded files are served at (host_core/app_address.h).
inline constexpr const char* kAppScheme = "tarnel";

void register_app_scheme(WebKitWebContext* context, std::span<const EmbeddedFile> files);

}  // namespace tarnel::host
