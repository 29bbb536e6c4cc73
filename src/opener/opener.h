#pragma once
// Handing the user over to the desktop: a settings page or system folder,
// or a file shown in the file manager.
#include <optional>
#include <string>

#include "json/json.h"

namespace tarnel::opener {

// The file's resolved path when it exists and lies, after resolving ".."
// and links, inside the user's profile folder.
std::optional<std::string> revealable_path(const std::string& path);

Json open_system(const std::string& target);
Json reveal_file(const std::string& path);

}  // namespace tarnel::opener
