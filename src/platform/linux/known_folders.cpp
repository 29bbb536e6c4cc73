/*
 * Finds user and temporary folders on Linux from environment variables and the desktop's
 * user-dirs.dirs file. user_folder reads that file, keeping the last valid line for the folder's
 * key, and falls back to the usual folder name under the profile.
 */
#include "platform/known_folders.h"

#include "platform/known_folders_parts.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace tarnel::platform {
namespace fs = std::filesystem;
namespace {

std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  // An unset or empty variable counts as absent, so TMPDIR set to an empty value still gives /tmp.
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

const char* xdg_key(UserFolder folder) {
  switch (folder) {
    case UserFolder::downloads: return "XDG_DOWNLOAD_DIR";
    case UserFolder::desktop: return "XDG_DESKTOP_DIR";
    case UserFolder::documents: return "XDG_DOCUMENTS_DIR";
  }
  return "";
}

// One line of user-dirs.dirs: KEY="$HOME/Name" or KEY="/absolute/path".
std::optional<fs::path> user_dirs_value(std::string_view line, std::string_view key, const fs::path& home) {
  if (line.substr(0, key.size()) != key) return std::nullopt;
  line.remove_prefix(key.size());
  // Needs at least =" and one more character after the key; a line whose key merely begins with
  // this key, such as XDG_DOWNLOAD_DIR2, fails here.
  if (line.size() < 3 || line[0] != '=' || line[1] != '"') return std::nullopt;
  auto end = line.rfind('"');
  // rfind finds at least the opening quote at index 1, so an end below 2 means no closing quote.
  if (end < 2) return std::nullopt;
  std::string value(line.substr(2, end - 2));
  if (value.rfind("$HOME", 0) == 0) {
    std::string rest = value.substr(5);
    if (!rest.empty() && rest[0] != '/') return std::nullopt;
    // "$HOME/" alone means the profile itself, which the desktop uses to
    // say the folder is switched off.
    if (rest.find_first_not_of('/') == std::string::npos) return std::nullopt;
    // Example: $HOME/Downloads gives rest /Downloads, whose relative part Downloads is joined to
    // home.
    return home / fs::path(rest).relative_path();
  }
  if (value.empty() || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

std::optional<fs::path> configured_folder(UserFolder folder, const fs::path& home) {
  fs::path config = env("XDG_CONFIG_HOME").value_or((home / ".config").string());
  std::ifstream in(config / "user-dirs.dirs");
  std::optional<fs::path> found;
  // Later lines win, as found is overwritten for each valid match; a missing file reads no lines
  // and gives nullopt.
  for (std::string line; std::getline(in, line);) {
    if (auto v = user_dirs_value(line, xdg_key(folder), home)) found = v;
  }
  return found;
}

}  // namespace

std::optional<fs::path> path_variable(const char* name) {
  if (auto v = env(name)) return fs::path(*v);
  return std::nullopt;
}

fs::path user_folder(UserFolder folder, const fs::path& profile) {
  if (auto configured = configured_folder(folder, profile)) return *configured;
  return profile / usual_folder_name(folder);
}

fs::path temp_folder() { return fs::path(env("TMPDIR").value_or("/tmp")); }

std::vector<fs::path> temp_roots() { return {temp_folder(), fs::path("/var/tmp")}; }

std::vector<fs::path> program_roots() { return {fs::path("/usr"), fs::path("/opt")}; }

// The log stays on standard error, where a desktop's session log keeps it.
std::optional<fs::path> log_folder(std::string_view) { return std::nullopt; }

}  // namespace tarnel::platform
