/*
 * Builds the Windows version text from three registry values under CurrentVersion, leaving how
 * they combine to windows_os_version; the short name is fixed, and uptime is the millisecond tick
 * count since boot in whole seconds.
 */
#include <windows.h>

#include "platform/sysinfo.h"
#include "platform/windows/registry.h"
#include "platform/windows_rules/windows_version.h"

namespace tarnel::platform {

std::string os_long_name(const SysRoots&) {
  const char* key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  return windows_os_version(windows::registry_text(HKEY_LOCAL_MACHINE, key, "ProductName"),
                            windows::registry_number(HKEY_LOCAL_MACHINE, key, "CurrentMajorVersionNumber"),
                            windows::registry_text(HKEY_LOCAL_MACHINE, key, "CurrentBuildNumber"));
}

std::string os_short_name(const SysRoots&) { return "Windows"; }

std::optional<std::uint64_t> uptime_secs(const SysRoots&) { return ::GetTickCount64() / 1000; }

}  // namespace tarnel::platform
