#pragma once
// Whether this copy of the program is the one the installer put down: the
// uninstall entry it wrote for the current user names the program's folder
// as its install location. A copy on a USB stick, or one copied elsewhere
// from the install folder, is not, and updates its own file instead.
#include <string>
#include <string_view>

namespace tarnel::host::windows {

// HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\<identifier>
std::wstring uninstall_key(std::string_view identifier);

bool installed_copy(std::string_view identifier, const std::wstring& program);

}  // namespace tarnel::host::windows
