/*
 * Hands targets and files to the desktop through external programs. open_system maps a target name
 * to an address with system_address and gives it to gio, or to xdg-open when that fails.
 * reveal_file checks a path with revealable_path, then asks the file manager over D-Bus to select
 * the file, and opens its folder when that fails. Both answer JSON true or false.
 */
#include "core/opener.h"

#include <filesystem>
#include <vector>

#include "core/runners.h"
#include "platform/known_folders.h"
#include "platform/process.h"

namespace tarnel::core {
namespace fs = std::filesystem;
namespace {

bool open_with_desktop(const std::string& address) {
  // xdg-open is tried only when the gio attempt reports failure.
  return platform::start_detached("gio", {"open", address}) || platform::start_detached("xdg-open", {address});
}

bool has_component(const fs::path& p, const fs::path& name) {
  for (const auto& c : p) {
    if (c == name) return true;
  }
  return false;
}

bool lies_under(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (const auto& c : folder) {
    if (c.empty()) continue;  // the trailing "" of a folder written with a final slash
    // The check goes component by component, so /home/u2 does not count as lying under /home/u.
    if (p == path.end() || *p != c) return false;
    ++p;
  }
  return true;
}

// Through the file manager's own interface, which selects the file; else
// the folder that holds it.
bool show_in_file_manager(const std::string& path) {
  // A one-element string array in GVariant text form, which is what ShowItems takes; the empty
  // startup id follows it.
  std::string items = "['" + file_uri(path) + "']";
  auto shown = run_hidden("gdbus", {"call", "--session", "--timeout", "5", "--dest", "org.freedesktop.FileManager1",
                                    "--object-path", "/org/freedesktop/FileManager1", "--method",
                                    "org.freedesktop.FileManager1.ShowItems", items, "''"});
  if (shown) return true;
  // If the D-Bus call gives nothing, the folder that holds the file is opened instead.
  return open_with_desktop(file_uri(fs::path(path).parent_path().string()));
}

}  // namespace

std::optional<std::string> system_address(const std::string& target) {
  if (target == "trash") return "trash:///";
  std::optional<fs::path> folder;
  if (target == "apps") folder = "/usr/share/applications";
  // "startup" maps to the autostart folder only when the profile folder is known; any other target
  // leaves the folder empty.
  if (auto home = platform::user_profile(); home && target == "startup") folder = *home / ".config" / "autostart";
  std::error_code ec;
  // A folder that is missing or is not a directory gives no address, so nothing is opened.
  if (!folder || !fs::is_directory(*folder, ec)) return std::nullopt;
  return file_uri(folder->string());
}

std::string file_uri(const std::string& absolute_path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : absolute_path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> revealable_path(const std::string& path) {
  auto home = platform::user_profile();
  if (!home || path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  fs::path p(path);
  // ".." is refused before resolving, and canonical also requires that the file exist.
  if (!p.is_absolute() || has_component(p, "..")) return std::nullopt;
  std::error_code ec;
  auto resolved = fs::canonical(p, ec);
  if (ec) return std::nullopt;
  // The profile folder is resolved too, so a linked home folder still matches the resolved file
  // path.
  auto folder = fs::canonical(*home, ec);
  if (ec || !lies_under(resolved, folder)) return std::nullopt;
  return resolved.string();
}

Json open_system(const std::string& target) {
  auto address = system_address(target);
  if (!address) return false;
  return open_with_desktop(*address);
}

Json reveal_file(const std::string& path) {
  auto resolved = revealable_path(path);
  if (!resolved) return false;
  return show_in_file_manager(*resolved);
}

}  // namespace tarnel::core
