/*
 * Finds the user's standard folders, the temp and program roots and a per-program log folder.
 * Known folders come from SHGetKnownFolderPath, whose buffer is freed with CoTaskMemFree whether
 * or not the call succeeded; path_variable reads an environment variable as UTF-8 and turns it
 * into a path. user_folder takes the shell's answer only when it lies inside the given profile,
 * and otherwise joins the profile with usual_folder_name.
 */
#include "platform/known_folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "platform/files.h"
#include "platform/known_folders_parts.h"
#include "platform/path_text.h"
#include "platform/windows/environment.h"

namespace tarnel::platform {
namespace fs = std::filesystem;
namespace {

const KNOWNFOLDERID& folder_id(UserFolder folder) {
  switch (folder) {
    case UserFolder::downloads: return FOLDERID_Downloads;
    case UserFolder::desktop: return FOLDERID_Desktop;
    case UserFolder::documents: return FOLDERID_Documents;
  }
  // Reached only for a value outside the listed enumerators, which falls back to Downloads.
  return FOLDERID_Downloads;
}

std::optional<fs::path> known_folder(UserFolder folder) {
  wchar_t* path = nullptr;
  // KF_FLAG_DONT_VERIFY returns the recorded path even when that folder does not exist.
  HRESULT hr = ::SHGetKnownFolderPath(folder_id(folder), KF_FLAG_DONT_VERIFY, nullptr, &path);
  std::optional<fs::path> out;
  if (SUCCEEDED(hr) && path && *path) out = fs::path(path);
  ::CoTaskMemFree(path);
  return out;
}

// Component by component, without regard to case, as Windows names compare.
bool lies_under(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (const auto& c : folder) {
    if (c.empty()) continue;
    if (p == path.end() || ::CompareStringOrdinal(p->c_str(), -1, c.c_str(), -1, TRUE) != CSTR_EQUAL) return false;
    ++p;
  }
  return true;
}

std::optional<fs::path> local_app_data() {
  // LOCALAPPDATA in the environment takes priority over the shell's answer.
  if (auto set = path_variable("LOCALAPPDATA")) return set;
  wchar_t* path = nullptr;
  HRESULT hr = ::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path);
  std::optional<fs::path> out;
  if (SUCCEEDED(hr) && path && *path) out = fs::path(path);
  ::CoTaskMemFree(path);
  return out;
}

}  // namespace

std::optional<fs::path> path_variable(const char* name) {
  auto v = windows::environment_value(name);
  if (!v || v->empty()) return std::nullopt;
  return path_from_utf8(*v);
}

// The user's own placing of the folder counts where it belongs to this
// profile (moved within it, as OneDrive does); elsewhere the usual name.
fs::path user_folder(UserFolder folder, const fs::path& profile) {
  if (auto known = known_folder(folder); known && lies_under(*known, profile)) return *known;
  return profile / usual_folder_name(folder);
}

fs::path temp_folder() {
  wchar_t buffer[MAX_PATH + 2];
  DWORD n = ::GetTempPathW(MAX_PATH + 2, buffer);
  // GetTempPathW returns the length without the null, or the size it needs when the buffer is too
  // small; either failure falls back to the fixed Windows temp folder.
  if (n == 0 || n > MAX_PATH + 1) return fs::path("C:\\Windows\\Temp");
  return fs::path(std::wstring(buffer, n));
}

std::vector<fs::path> temp_roots() {
  // An unset TEMP gives an empty path rather than dropping the entry, so the list always has two
  // elements.
  return {path_variable("TEMP").value_or(fs::path()), fs::path("C:\\Windows\\Temp")};
}

std::vector<fs::path> program_roots() {
  return {path_variable("ProgramFiles").value_or(fs::path()), path_variable("ProgramFiles(x86)").value_or(fs::path())};
}

// A windowed program has no standard error of its own to log to.
std::optional<fs::path> log_folder(std::string_view identifier) {
  auto base = local_app_data();
  if (!base || identifier.empty()) return std::nullopt;
  fs::path program = *base / path_from_utf8(identifier);
  fs::path logs = program / "logs";
  // Each level is made in turn from the base down to logs; any failure gives no log folder.
  if (!make_folder(*base) || !make_folder(program) || !make_folder(logs)) return std::nullopt;
  return logs;
}

}  // namespace tarnel::platform
