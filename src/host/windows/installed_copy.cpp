/*
 * Decides whether a program path lies in the folder the installer registered. It reads
 * InstallLocation from the current user's uninstall key for the identifier, strips trailing
 * slashes from that and from the program's folder, and compares the two ordinally, ignoring case.
 * A missing or empty value, or a program path with no separator, gives false.
 */
#include "host/windows/installed_copy.h"

#include <windows.h>

#include "host/windows/wide_text.h"

namespace tarnel::host::windows {
namespace {

std::wstring without_trailing_slashes(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

std::wstring folder_of(const std::wstring& program) {
  auto slash = program.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : program.substr(0, slash);
}

std::wstring install_location(std::string_view identifier) {
  std::wstring key = uninstall_key(identifier);
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"InstallLocation", RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
          ERROR_SUCCESS ||
      bytes < sizeof(wchar_t))
    return {};
  // The first call only measured the value in bytes, its terminator included. The second call
  // fills that many wide characters.
  std::wstring value(bytes / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"InstallLocation", RRF_RT_REG_SZ, nullptr, value.data(),
                   &bytes) != ERROR_SUCCESS)
    return {};
  // Cuts the string at the first terminator, so the returned size counts only real characters.
  value.resize(wcsnlen(value.c_str(), value.size()));
  return value;
}

}  // namespace

std::wstring uninstall_key(std::string_view identifier) {
  return L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + wide(identifier);
}

bool installed_copy(std::string_view identifier, const std::wstring& program) {
  std::wstring location = without_trailing_slashes(install_location(identifier));
  std::wstring folder = without_trailing_slashes(folder_of(program));
  if (location.empty() || folder.empty()) return false;
  return CompareStringOrdinal(location.c_str(), int(location.size()), folder.c_str(), int(folder.size()), TRUE) ==
         CSTR_EQUAL;
}

}  // namespace tarnel::host::windows
