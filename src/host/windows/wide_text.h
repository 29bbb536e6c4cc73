#pragma once
// UTF-8 inside, UTF-16 at WebView2's and Win32's edge.
#include <windows.h>

#include <string>
#include <string_view>

namespace tarnel::host::windows {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view wide);

// Takes a text WebView2 allocated and frees it; "" for null.
std::string take_co_text(LPWSTR text);

}  // namespace tarnel::host::windows
