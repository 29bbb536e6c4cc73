#pragma once
// UTF-8 text to and from the UTF-16 that the wide Win32 calls take.
#include <string>
#include <string_view>

namespace tarnel::platform::windows {

// Invalid UTF-8 becomes U+FFFD.
std::wstring wide(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string narrow(std::wstring_view utf16);

}  // namespace tarnel::platform::windows
