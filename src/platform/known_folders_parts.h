#pragma once
// What each system's known folders give the part both systems share.
#include <filesystem>
#include <optional>

#include "platform/known_folders.h"

namespace tarnel::platform {

// An environment variable read as a path; nothing when unset or empty.
std::optional<std::filesystem::path> path_variable(const char* name);

// The folder's name under the profile when nothing places it elsewhere.
const char* usual_folder_name(UserFolder folder);

}  // namespace tarnel::platform
