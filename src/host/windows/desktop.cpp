#include "host/windows/desktop.h"

#include <windows.h>

#include "host/update_source.h"
#include "host/windows/installed_copy.h"
#include "host/windows/wide_text.h"
#include "platform/files.h"
#include "platform/update_target.h"

namespace tarnel::host::windows {
namespace {

// The installed program's file: after an update, the new file at the same path.
std::optional<std::wstring> own_program() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (n == 0) return std::nullopt;
    if (n < path.size()) return path.substr(0, n);
    path.resize(path.size() * 2);
  }
}

}  // namespace

update::UpdateSource Desktop::update_source() const { return host::update_source(context_.updater, automation_); }

std::optional<std::string> Desktop::program_file() const {
  auto program = own_program();
  if (!program) return std::nullopt;
  return utf8(*program);
}

// An installed copy's download is the installer, run with only its progress
// shown once this program has ended (it waits for that); then this program
// ends. A copy on a stick takes the download named for it and replaces its file.
update::Installation Desktop::installation() const {
  auto program = own_program();
  if (!program || !installed_copy(context_.identifier, *program))
    return {platform::update_target() + "-portable", {}};
  auto run = [this](platform::StagedFile& installer) -> std::optional<std::string> {
    auto started = installer.start({"/PASSIVE", "/WAITPID=" + std::to_string(GetCurrentProcessId())});
    if (started) return started;
    installer_started_ = true;
    window_.post([] { PostQuitMessage(0); });
    return std::nullopt;
  };
  return {platform::update_target(), run};
}

std::optional<std::string> Desktop::restart() {
  if (installer_started_) return std::nullopt;
  auto program = own_program();
  if (!program || GetFileAttributesW(program->c_str()) == INVALID_FILE_ATTRIBUTES)
    return "unable to restart: the program's file is not available";
  window_.restart_after_answer(*program, GetCommandLineW());
  return std::nullopt;
}

}  // namespace tarnel::host::windows
