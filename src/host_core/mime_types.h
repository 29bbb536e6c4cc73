#pragma once
// The MIME type the window is told for an embedded file, chosen by extension.
#include <string_view>

namespace tarnel::host {

// Extensions compare case-insensitively; an unknown one is served as octet-stream.
std::string_view mime_type_for(std::string_view path);

}  // namespace tarnel::host
