/*
 * Gathers every PowerShell script the program runs into one named list, each already wrapped in
 * its argument list by powershell_short or powershell_long. The script texts live in their own
 * inspect and platform units. This list only pairs each text with a name and a call form.
 */
#include "inspect/powershell_scripts.h"

#include "core/runners.h"
#include "inspect/apps.h"
#include "inspect/cpuz.h"
#include "inspect/crashes.h"
#include "inspect/deep.h"
#include "inspect/hardware.h"
#include "inspect/ids.h"
#include "inspect/security.h"
#include "inspect/startup.h"
#include "inspect/storage.h"
#include "inspect/updates.h"
#include "inspect/winextra.h"
#include "platform/windows_rules/volume_text.h"

namespace tarnel::inspect {

std::vector<PowershellScript> powershell_scripts() {
  using core::powershell_long;
  using core::powershell_short;
  // The short or long form is chosen only here for each script, so changing an entry changes the
  // arguments that script is run with everywhere this list is used.
  return {
      {"model_text", powershell_short(kModelTextScript)},
      {"bios_serial", powershell_short(kBiosSerialScript)},
      {"sku", powershell_short(kSkuScript)},
      {"wifi_mac", powershell_short(kWifiMacScript)},
      {"inventory", powershell_long(kInventoryScript)},
      {"deep_info", powershell_long(kDeepInfoScript)},
      {"enrolments", powershell_short(kEnrolmentScript)},
      {"bitlocker", powershell_short(kBitlockerScript)},
      {"defender_firewall", powershell_short(kDefenderFirewallScript)},
      {"startup", powershell_short(kStartupScript)},
      {"uninstall", powershell_long(kUninstallScript)},
      {"cpuz", powershell_long(kCpuzScript)},
      {"win_extra", powershell_long(kWinExtraScript)},
      {"crash_scan", powershell_long(kCrashScanScript)},
      {"recycle_bin", powershell_short(kRecycleBinScript)},
      {"windows_update", powershell_short(kWindowsUpdateScript)},
      {"usb_letters", powershell_short(platform::kUsbLettersScript)},
  };
}

}  // namespace tarnel::inspect
