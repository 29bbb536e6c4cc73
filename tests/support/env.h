#pragma once
// Setting and unsetting environment variables the same way on both
// platforms, in UTF-8; on Windows the process's own (wide) environment
// changes too, so a program a test starts inherits it.
#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tarnel::testing {

#ifdef _WIN32
inline std::wstring wide(const char* utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring out(n > 0 ? n - 1 : 0, L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
  return out;
}

// An empty value unsets the variable on Windows.
inline void set_env(const char* name, const char* value) { ::_wputenv_s(wide(name).c_str(), wide(value).c_str()); }
inline void unset_env(const char* name) { ::_wputenv_s(wide(name).c_str(), L""); }

inline constexpr char kPathListSeparator = ';';
#else
inline void set_env(const char* name, const char* value) { ::setenv(name, value, 1); }
inline void unset_env(const char* name) { ::unsetenv(name); }

inline constexpr char kPathListSeparator = ':';
#endif

// A path as the UTF-8 text the program reads from the environment.
inline std::string utf8_text(const std::filesystem::path& p) {
  auto u8 = p.u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace tarnel::testing
