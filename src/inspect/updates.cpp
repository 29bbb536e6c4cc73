/*
 * Gathers pending updates by running two external commands, each with a 90-second limit. A
 * PowerShell query of the Windows Update agent gives titles, one per non-blank line, and the
 * package manager's upgrade table is read by parse_winget_upgrades. A source is added to `sources`
 * only when its command returned a result, so an empty list differs from a source that ran and
 * found nothing. cli_packages is never set here and stays 0.
 */
#include "inspect/updates.h"

#include "core/runners.h"
#include "json/text.h"

namespace tarnel::inspect {

const char* const kWindowsUpdateScript =
    "$s=(New-Object -ComObject Microsoft.Update.Session).CreateUpdateSearcher(); $s.Search('IsInstalled=0 and "
    "IsHidden=0').Updates | ForEach-Object { $_.Title }";

std::vector<std::string> update_titles(std::string_view output) {
  std::vector<std::string> titles;
  for (auto line : text::lines(output)) {
    auto t = text::trim(line);
    if (!t.empty()) titles.emplace_back(t);
  }
  return titles;
}

SoftwareUpdates collect_software_updates() {
  SoftwareUpdates out;
  if (auto os = core::run_with_timeout(core::kPowershell, core::powershell_short(kWindowsUpdateScript), 90)) {
    out.sources.push_back("windowsupdate");
    out.os_updates = update_titles(*os);
  }
  if (auto table = core::run_with_timeout(
          "winget", {"upgrade", "--accept-source-agreements", "--disable-interactivity"}, 90)) {
    out.sources.push_back("winget");
    out.apps = parse_winget_upgrades(*table);
  }
  return out;
}

void to_json(Json& j, const SoftwareUpdates& u) {
  j["os_updates"] = u.os_updates;
  j["apps"] = u.apps;
  j["cli_packages"] = u.cli_packages;
  j["sources"] = u.sources;
}

Json software_updates() { return Json(collect_software_updates()); }

// An all-empty record: no updates, cli_packages 0 and no sources.
Json software_updates_fallback() { return Json(SoftwareUpdates{}); }

}  // namespace tarnel::inspect
