#pragma once
// Serves the embedded front end to the web view under its own secure scheme.
#include <webkit2/webkit2.h>

#include <span>

#include "host/app_address.h"
#include "host/embedded_files.h"

namespace tarnel::host {

void register_app_scheme(WebKitWebContext* context, std::span<const EmbeddedFile> files);

}  // namespace tarnel::host
