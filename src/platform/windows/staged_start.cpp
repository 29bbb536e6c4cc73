// Starting a verified installer from the file it was checked in.
#include <windows.h>

#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/system_error.h"
#include "platform/windows_rules/command_line.h"
#include "platform/windows/wide.h"

namespace tarnel::platform {

// Sealed, the file is held for reading alone: the installer can open and run
// it, no one can write, rename or delete it; once it runs, Windows holds its
// image too.
std::optional<std::string> StagedFile::start(const std::vector<std::string>& args) {
  if (auto unsealed = seal()) return unsealed;
  std::wstring application = temp_.native();
  std::wstring line = windows::wide(windows_command_line(utf8_from_path(temp_), args));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
    return "starting the installer: " + system_error_text(static_cast<int>(::GetLastError()));
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
  temp_.clear();
  return std::nullopt;
}

}  // namespace tarnel::platform
