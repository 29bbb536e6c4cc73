/*
 * Turns a system error code into the system's message text in UTF-8, followed by the code itself.
 */
#include "platform/system_error.h"

#include <windows.h>

#include "platform/windows/wide.h"

namespace tarnel::platform {

std::string system_error_text(int code) {
  wchar_t* text = nullptr;
  DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = n && text ? std::wstring(text, n) : L"Unknown error";
  if (text) ::LocalFree(text);
  // The system's messages end in a full stop and a line break.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' ||
                              message.back() == L'.'))
    message.pop_back();
  // A message ending in a full stop and a line break loses them, then " (os error N)" is appended;
  // with no message the text starts "Unknown error".
  return windows::narrow(message) + " (os error " + std::to_string(code) + ")";
}

}  // namespace tarnel::platform
