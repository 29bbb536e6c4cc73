#pragma once
// Reading values of the registry.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tarnel::platform::windows {

// A text value (REG_SZ or REG_EXPAND_SZ, not expanded) as UTF-8.
std::optional<std::string> registry_text(HKEY root, const std::string& key, const std::string& name);
// A REG_DWORD value.
std::optional<std::uint32_t> registry_number(HKEY root, const std::string& key, const std::string& name);

}  // namespace tarnel::platform::windows
