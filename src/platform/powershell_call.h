#pragma once
// How every PowerShell script is passed: inline as the last argument of one
// of two call forms, after a first line that makes its output UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::platform {

// Windows PowerShell writes redirected output in the console's OEM code page
// unless told otherwise; UTF-8 without a byte-order mark is what we read.
inline constexpr std::string_view kUtf8OutputLine =
    "[Console]::OutputEncoding = New-Object System.Text.UTF8Encoding $false\n";

// The script as it is passed: the UTF-8 line, then the script.
std::string powershell_script(std::string_view script);

// "-NoProfile", "-Command", script.
std::vector<std::string> powershell_short(std::string_view script);
// "-NoProfile", "-ExecutionPolicy", "Bypass", "-Command", script.
std::vector<std::string> powershell_long(std::string_view script);

}  // namespace tarnel::platform
