/*
 * Converts between UTF-8 text and Windows paths, whose native form is wide, through the wide and
 * narrow helpers.
 */
#include "platform/path_text.h"

#include "platform/windows/wide.h"

namespace tarnel::platform {

std::filesystem::path path_from_utf8(std::string_view text) { return std::filesystem::path(windows::wide(text)); }

std::string utf8_from_path(const std::filesystem::path& path) { return windows::narrow(path.native()); }

}  // namespace tarnel::platform
