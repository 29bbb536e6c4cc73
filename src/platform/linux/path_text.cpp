#include "platform/path_text.h"

#include "json/text.h"

namespace tarnel::platform {

// Linux names are bytes: UTF-8 text is already the name.
std::filesystem::path path_from_utf8(std::string_view text) { return std::filesystem::path(std::string(text)); }

std::string utf8_from_path(const std::filesystem::path& path) { return text::valid_utf8(path.native()); }

}  // namespace tarnel::platform
