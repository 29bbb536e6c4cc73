#pragma once
// The process's environment, read as UTF-8.
#include <optional>
#include <string>

namespace tarnel::platform::windows {

// Nothing when the variable is unset; an empty value is returned as empty.
std::optional<std::string> environment_value(const char* name);

}  // namespace tarnel::platform::windows
