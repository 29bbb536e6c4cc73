#include "platform/desktop.h"

#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/known_folders.h"
#include "platform/process.h"

namespace tarnel::platform {
namespace fs = std::filesystem;
namespace {

std::optional<std::string> folder_address(const std::optional<fs::path>& folder) {
  std::error_code ec;
  if (!folder || !fs::is_directory(*folder, ec)) return std::nullopt;
  return file_uri(folder->string());
}

// The file manager's own interface selects the file.
bool ask_file_manager(const std::string& path) {
  std::string items = "['" + file_uri(path) + "']";
  auto shown = run_child("gdbus",
                         {"call", "--session", "--timeout", "5", "--dest", "org.freedesktop.FileManager1",
                          "--object-path", "/org/freedesktop/FileManager1", "--method",
                          "org.freedesktop.FileManager1.ShowItems", items, "''"},
                         {std::chrono::seconds(10)});
  return shown && !shown->timed_out && shown->exit_code == 0;
}

}  // namespace

std::optional<std::string> system_place_address(SystemPlace place) {
  switch (place) {
    case SystemPlace::trash: return "trash:///";
    case SystemPlace::apps: return folder_address(fs::path("/usr/share/applications"));
    case SystemPlace::startup: {
      auto home = user_profile();
      return folder_address(home ? std::optional<fs::path>(*home / ".config" / "autostart") : std::nullopt);
    }
    case SystemPlace::storage:
    case SystemPlace::workaccess: return std::nullopt;
  }
  return std::nullopt;
}

// The opener hands the address on and exits: waiting for that keeps the
// addresses in the order they were given and tells a refusal (no handler).
// One that takes longer is left to finish on its own.
bool open_with_desktop(const std::string& address) {
  constexpr auto kHandOver = std::chrono::seconds(5);
  auto opened = start_detached("gio", {"open", address}, kHandOver);
  if (!opened.started) opened = start_detached("xdg-open", {address}, kHandOver);
  return opened.started && opened.exit_code.value_or(0) == 0;
}

bool show_in_file_manager(const std::string& absolute_path) {
  if (ask_file_manager(absolute_path)) return true;
  return open_with_desktop(file_uri(fs::path(absolute_path).parent_path().string()));
}

}  // namespace tarnel::platform
