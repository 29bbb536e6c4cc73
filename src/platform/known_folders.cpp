/*
 * Chooses the user's profile folder from environment variables, in either order of USERPROFILE and
 * HOME, and names the well-known user folders under it.
 */
#include "platform/known_folders.h"

#include "platform/known_folders_parts.h"

namespace tarnel::platform {
namespace fs = std::filesystem;

const char* usual_folder_name(UserFolder folder) {
  switch (folder) {
    case UserFolder::downloads: return "Downloads";
    case UserFolder::desktop: return "Desktop";
    case UserFolder::documents: return "Documents";
  }
  // Reached only for a value outside the enum; the empty name then gives an empty path when there
  // is no profile.
  return "";
}

std::optional<fs::path> user_profile() {
  if (auto v = path_variable("USERPROFILE")) return v;
  return path_variable("HOME");
}

std::optional<fs::path> home_first_profile() {
  if (auto v = path_variable("HOME")) return v;
  return path_variable("USERPROFILE");
}

fs::path user_folder(UserFolder folder) {
  auto home = user_profile();
  // With no profile the result is a relative path, such as "Downloads".
  if (!home) return fs::path(usual_folder_name(folder));
  return user_folder(folder, *home);
}

}  // namespace tarnel::platform
