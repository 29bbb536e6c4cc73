#pragma once
// Paths from and to the UTF-8 text the rest of the program works in.
#include <filesystem>
#include <string>
#include <string_view>

namespace tarnel::platform {

// The path that UTF-8 text names: "Müller €.txt" names that file, whatever
// the system's own code page.
std::filesystem::path path_from_utf8(std::string_view text);

// The path as UTF-8, anything that is not valid text replaced by U+FFFD.
std::string utf8_from_path(const std::filesystem::path& path);

}  // namespace tarnel::platform
