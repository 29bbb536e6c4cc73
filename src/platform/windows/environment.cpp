/*
 * Reads an environment variable as UTF-8, growing the buffer until the value fits.
 */
#include "platform/windows/environment.h"

#include <windows.h>

#include "platform/windows/wide.h"

namespace tarnel::platform::windows {

std::optional<std::string> environment_value(const char* name) {
  std::wstring key = wide(name);
  std::wstring value(256, L'\0');
  for (;;) {
    ::SetLastError(ERROR_SUCCESS);
    DWORD n = ::GetEnvironmentVariableW(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) {
      if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    if (n < value.size()) {
      value.resize(n);
      return narrow(value);
    }
    // n is then the size needed, terminator included, so the next call fits.
    value.resize(n);
  }
}

}  // namespace tarnel::platform::windows
