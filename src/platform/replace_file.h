#pragma once
// Replacing a file in one step: the new content is written beside it, made
// durable and renamed over it, so the old file stays whole until then.
#include <optional>
#include <string>
#include <string_view>

namespace tarnel::platform {

// The new file gets the old one's permission bits. Only a regular file is
// replaced; on any failure it is left as it was and nothing else remains.
// Nothing on success, else why not.
std::optional<std::string> replace_file(const std::string& path, std::string_view content);

}  // namespace tarnel::platform
