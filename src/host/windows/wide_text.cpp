/*
 * Converts between UTF-8 and UTF-16 with the Win32 code-page functions in two passes, one to
 * measure and one to fill. take_co_text also takes ownership: it converts a COM-allocated wide
 * string, then frees it.
 */
#include "host/windows/wide_text.h"

#include <objbase.h>

namespace tarnel::host::windows {

std::wstring wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  // A measuring failure returns 0, which gives an empty result rather than an error.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring out(std::size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
  return out;
}

// Unpaired surrogates become U+FFFD.
std::string utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(std::size_t(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string take_co_text(LPWSTR text) {
  if (!text) return {};
  // The text is converted before it is freed, because utf8 reads from it.
  std::string out = utf8(text);
  CoTaskMemFree(text);
  return out;
}

}  // namespace tarnel::host::windows
