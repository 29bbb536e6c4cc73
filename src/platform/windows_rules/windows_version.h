#pragma once
// How a Windows reader names the system from the version values of the registry.
#include <cstdint>
#include <optional>
#include <string>

namespace tarnel::platform {

// The product name with "Windows 10 " turned into "Windows 11 " from build
// 22000 on; nothing without a product name.
std::optional<std::string> windows_long_name(const std::optional<std::string>& product_name,
                                             const std::optional<std::string>& build_number);
// "<major> (<build>)", major 11 from build 22000 on; a missing part and its
// brackets are left out.
std::string windows_short_version(const std::optional<std::uint32_t>& major_version,
                                  const std::optional<std::string>& build_number);
// The long name, else the short version.
std::string windows_os_version(const std::optional<std::string>& product_name,
                               const std::optional<std::uint32_t>& major_version,
                               const std::optional<std::string>& build_number);

}  // namespace tarnel::platform
