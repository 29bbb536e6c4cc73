#pragma once
// The user's and the system's well-known folders.
#include <filesystem>
#include <optional>
#include <vector>

namespace tarnel::platform {

// USERPROFILE when set and not empty, else HOME when set and not empty.
std::optional<std::filesystem::path> user_profile();

// HOME when set and not empty, else USERPROFILE when set and not empty: the
// base that saving to Downloads names.
std::optional<std::filesystem::path> home_first_profile();

enum class UserFolder { downloads, desktop, documents };

// The folder the desktop names for it (the user's folder settings), else the
// usual name under the profile; the bare name when there is no profile.
std::filesystem::path user_folder(UserFolder folder);
// The same under a given profile folder.
std::filesystem::path user_folder(UserFolder folder, const std::filesystem::path& profile);

// The folder for temporary files: the system's for the user (GetTempPath on
// Windows; TMPDIR when set and not empty, else /tmp, on Linux).
std::filesystem::path temp_folder();

// The folders that hold temporary files, in scan order: the user's, then
// the system's.
std::vector<std::filesystem::path> temp_roots();

// The folders that hold installed programs, in scan order.
std::vector<std::filesystem::path> program_roots();

}  // namespace tarnel::platform
