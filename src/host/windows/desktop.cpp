#include "host/windows/desktop.h"

#include <windows.h>


#include "host/update_source.h"
#include "host/windows/wide_text.h"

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

std::optional<std::string> Desktop::restart() {
  auto program = own_program();
  if (!program || GetFileAttributesW(program->c_str()) == INVALID_FILE_ATTRIBUTES)
    return "unable to restart: the program's file is not available";
  window_.restart_after_answer(*program, GetCommandLineW());
  return std::nullopt;
}

}  // namespace tarnel::host::windows
