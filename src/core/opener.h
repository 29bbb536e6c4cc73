#pragma once
// Handing the user over to the desktop: a settings page or system folder,
// or a file shown in the file manager.
#include <cstdint>
#include <optional>
#include <string>

#include "json/json.h"

namespace tarnel::core {

// The address the desktop's opener is given for a target; nothing for a
// target with no equivalent here.
std::optional<std::string> system_address(const std::string& target);

// "file://" with every byte outside the unreserved set and "/" escaped.
std::string file_uri(const std::string& absolute_path);

// The file's resolved path when it exists and lies, after resolving ".."
// and links, inside the user's profile folder.
std::optional<std::string> revealable_path(const std::string& path);

Json open_system(const std::string& target);
Json reveal_file(const std::string& path);

}  // namespace tarnel::core
