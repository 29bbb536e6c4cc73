#pragma once
// The user's and the system's well-known folders.
#include <filesystem>
#include <optional>
#include <string_view>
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

// The folder for the program's log file (on Windows, "logs" in the program's
// folder of the user's local application data: LOCALAPPDATA when set and
// not empty, else the known folder), made when missing. Nothing where the
// log goes to standard error alone (Linux), or when it cannot be made.
std::optional<std::filesystem::path> log_folder(std::string_view identifier);

// The folders that hold installed programs, in scan order.
std::vector<std::filesystem::path> program_roots();

}  // namespace tarnel::platform
