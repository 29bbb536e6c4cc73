/*
 * Lists installed programs by running a PowerShell query over the uninstall registry keys, then
 * turning each JSON entry it prints into an InstalledApp.
 */
#include "inspect/apps.h"

#include <unordered_set>

#include "core/runners.h"
#include "json/lenient.h"

namespace tarnel::inspect {

// Reads the machine-wide keys, their 32-bit view and the current user's keys. It keeps entries
// that have a display name and an uninstall command and none of SystemComponent, ParentKeyName or
// ReleaseType set. The id is the key's registry path with the provider prefix removed.
const char* const kUninstallScript =
    "\n"
    "$ErrorActionPreference='SilentlyContinue'\n"
    "$roots = 'HKLM:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\*',"
    "'HKLM:\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\*',"
    "'HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\*'\n"
    "Get-ItemProperty $roots | Where-Object { $_.DisplayName -and $_.UninstallString -and -not "
    "$_.SystemComponent -and -not $_.ParentKeyName -and -not $_.ReleaseType } |\n"
    "  Select-Object @{n='id';e={$_.PSPath -replace '^Microsoft.PowerShell.Core\\\\Registry::',''}}, "
    "DisplayName, DisplayVersion, Publisher, EstimatedSize, InstallDate |\n"
    "  ConvertTo-Json -Compress\n";

std::vector<InstalledApp> installed_apps_from_output(const std::optional<std::string>& output) {
  std::vector<InstalledApp> apps;
  if (!output) return apps;
  auto parsed = json::parse_output(*output);
  if (!parsed) return apps;
  // One set serves the whole list, so across all three keys the first entry with a given name
  // wins.
  std::unordered_set<std::string> seen;
  for (const auto& entry : json::json_as_list(*parsed)) {
    if (auto app = app_from_uninstall_entry(entry, seen)) apps.push_back(std::move(*app));
  }
  return apps;
}

std::vector<InstalledApp> collect_installed_apps() {
  return installed_apps_from_output(
      core::run_with_timeout(core::kPowershell, core::powershell_long(kUninstallScript), 40));
}

Json list_apps() { return Json(collect_installed_apps()); }

}  // namespace tarnel::inspect
