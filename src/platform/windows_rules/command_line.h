#pragma once
// The command line a Windows child is started with: its standard parsing
// gives back every argument unchanged.
#include <string>
#include <vector>

namespace tarnel::platform {

// Enclosed in quotes when empty or holding a blank or a tab; a quote is
// escaped with a backslash and the backslashes before it (and before the
// closing quote) are doubled.
std::string quote_windows_argument(const std::string& arg);

// The program in double quotes, then each argument, separated by one space.
std::string windows_command_line(const std::string& program, const std::vector<std::string>& args);

}  // namespace tarnel::platform
