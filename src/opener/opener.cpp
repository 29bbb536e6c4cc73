/*
 * Decides which desktop places and files may be opened. A fixed set of names maps to system
 * places. A path is revealed only when its resolved form lies inside the resolved user profile.
 * Paths are compared component by component, so "/home/al" does not contain "/home/alice".
 */
#include "opener/opener.h"

#include <filesystem>
#include <utility>

#include "json/text.h"
#include "platform/desktop.h"
#include "platform/known_folders.h"
#include "platform/path_text.h"

namespace tarnel::opener {
namespace fs = std::filesystem;
namespace {

using platform::SystemPlace;

// Matched byte for byte: "Apps" or "apps " is no target.
std::optional<SystemPlace> place_of(const std::string& target) {
  static const std::pair<const char*, SystemPlace> kTargets[] = {
      {"apps", SystemPlace::apps},       {"trash", SystemPlace::trash},
      {"startup", SystemPlace::startup}, {"storage", SystemPlace::storage},
      {"workaccess", SystemPlace::workaccess},
  };
  for (const auto& [name, place] : kTargets)
    if (target == name) return place;
  return std::nullopt;
}

bool has_component(const fs::path& p, const fs::path& name) {
  for (const auto& c : p)
    if (c == name) return true;
  return false;
}

// A drive letter names the same drive in either case ("c:" and "C:").
bool same_component(const fs::path& a, const fs::path& b, bool root_name) {
  if (!root_name) return a == b;
  return text::lower_ascii(platform::utf8_from_path(a)) == text::lower_ascii(platform::utf8_from_path(b));
}

bool lies_under(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  // Only the folder's first component, and only when it is a root name such as a drive, is
  // compared without ASCII case.
  const bool has_root_name = folder.has_root_name();
  bool first = true;
  for (const auto& c : folder) {
    if (c.empty()) continue;  // the trailing "" of a folder written with a final slash
    if (p == path.end() || !same_component(*p, c, first && has_root_name)) return false;
    ++p;
    first = false;
  }
  // A path equal to the folder itself also counts as lying under it.
  return true;
}

}  // namespace

std::optional<std::string> revealable_path(const std::string& path) {
  auto home = platform::user_profile();
  if (!home || path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  fs::path p = platform::path_from_utf8(path);
  // ".." is refused before resolving, even where the result would stay inside the profile.
  if (!p.is_absolute() || has_component(p, "..")) return std::nullopt;
  std::error_code ec;
  // canonical fails on a path that does not exist, so missing files are rejected here.
  auto resolved = fs::canonical(p, ec);
  if (ec) return std::nullopt;
  // The profile is resolved too, so a profile reached through a link still matches the resolved
  // file path.
  auto folder = fs::canonical(*home, ec);
  if (ec || !lies_under(resolved, folder)) return std::nullopt;
  return platform::utf8_from_path(resolved);
}

Json open_system(const std::string& target) {
  auto place = place_of(target);
  if (!place) return false;
  auto address = platform::system_place_address(*place);
  if (!address) return false;
  return platform::open_with_desktop(*address);
}

Json reveal_file(const std::string& path) {
  auto resolved = revealable_path(path);
  if (!resolved) return false;
  return platform::show_in_file_manager(*resolved);
}

}  // namespace tarnel::opener
