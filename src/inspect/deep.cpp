/*
 * Gathers deep machine details: memory and uptime from the platform layer, product name, power,
 * Bluetooth and USB host controllers from one PowerShell script, and Wi-Fi from netsh's interface
 * listing. collect_deep_info runs these in order, feeds the script's parsed JSON, or a null Json,
 * to read_deep_script, and asks the battery source only when the script produced no power block.
 * The to_json overloads write null, empty arrays or false for fields this code never reads, so the
 * output always has the same members.
 */
#include "inspect/deep.h"

#include <cmath>

#include "inspect/battery_grade.h"
#include "core/runners.h"
#include "json/lenient.h"
#include "json/reply_text.h"
#include "json/text.h"
#include "platform/sysinfo.h"

namespace tarnel::inspect {

// Names match in the invariant culture, so a Turkish system's "I" still matches "i".
const std::string kDeepInfoScript = R"PS(
$ErrorActionPreference='SilentlyContinue'
$p=Get-CimInstance Win32_ComputerSystemProduct
$bs=Get-CimInstance -Namespace root\wmi -ClassName BatteryStatus | Select-Object -First 1
$bd=Get-CimInstance -Namespace root\wmi -ClassName BatteryStaticData | Select-Object -First 1
$wb=Get-CimInstance Win32_Battery | Select-Object -First 1
$bt=@(Get-PnpDevice -Class Bluetooth -PresentOnly | Where-Object { $_.Status -eq 'OK' })
[ordered]@{
vendor=$p.Vendor; version=$p.Version; name=$p.Name
online=$bs.PowerOnline; charging=$bs.Charging; voltage=$bs.Voltage
design=$bd.DesignedCapacity
pct=$wb.EstimatedChargeRemaining
bt_ok=@($bt | Where-Object { [regex]::IsMatch([string]$_.FriendlyName,'Radio|Adapter|Wireless Bluetooth|Intel|Realtek|MediaTek|Qualcomm','IgnoreCase,CultureInvariant') }).Count
bt_devices=@($bt | ForEach-Object { $_.FriendlyName })
usb=@(Get-CimInstance Win32_USBController | Select-Object -ExpandProperty Name)
} | ConvertTo-Json -Depth 3 -Compress
)PS";

namespace {

// Bytes per GiB (2^30).
constexpr double kGiB = 1073741824.0;

// Firmware placeholders count as no value.
std::optional<std::string> json_text_clean(const Json& value, std::string_view key) {
  // member_trimmed gives the trimmed text; the firmware filler phrase must match exactly, while
  // "none" matches in any ASCII case.
  auto t = json::member_trimmed(value, key);
  if (!t || *t == "To be filled by O.E.M." || text::iequals_ascii(*t, "none")) return std::nullopt;
  return t;
}

// For the vendor checked here a usable Version wins over Name; any other vendor, or none, uses
// Name only, and a placeholder in either gives nullopt.
std::optional<std::string> product_name(const Json& result, const std::optional<std::string>& vendor) {
  if (vendor && text::iequals_ascii(*vendor, "lenovo")) {
    if (auto version = json_text_clean(result, "version")) return version;
  }
  return json_text_clean(result, "name");
}

std::optional<PowerInfo> read_power(const Json& result) {
  // No power record unless the script saw a designed capacity or a power-online flag; returning
  // nullopt is what lets collect_deep_info fall back to the battery reader.
  if (!json::member_number(result, "design") && !json::member_bool(result, "online")) return std::nullopt;
  PowerInfo p;
  p.charger_connected = json::member_bool(result, "online").value_or(false);
  p.charging = json::member_bool(result, "charging").value_or(false);
  // Estimated charge is copied as-is and stays empty when the class gave none.
  if (auto pct = json::member_u64(result, "pct")) p.charge_pct = static_cast<std::uint32_t>(*pct);
  if (auto mv = json::member_u64(result, "voltage"))
    p.voltage_v = json::round_whole(static_cast<double>(*mv) / 100.0) / 10.0;
  return p;
}

std::optional<BluetoothInfo> read_bluetooth(const Json& result) {
  // Bluetooth is reported only when the script listed at least one present, working device.
  auto devices = json::json_string_items(result, "bt_devices");
  if (devices.empty()) return std::nullopt;
  auto radios = json::member_int(result, "bt_ok");
  // on needs at least one device whose name matched the radio pattern; paired counts every listed
  // device, radios included.
  return BluetoothInfo{radios && *radios > 0, devices.size()};
}

// xHCI controllers are the USB 3 ones.
std::optional<std::string> port_speed(const std::string& name) {
  // The markers are matched case-sensitively; a name with none of them gets no speed rather than a
  // guessed one.
  for (const char* marker : {"3.2", "3.1", "xHCI", "eXtensible"})
    if (name.find(marker) != std::string::npos) return "USB 3";
  return std::nullopt;
}

// GiB to one decimal: 17179869184 bytes → 16.0.
double gib1(std::uint64_t bytes) { return json::round1(static_cast<double>(bytes) / kGiB); }

}  // namespace

void fill_memory(DeepInfo& info, const MemoryFigures& m) {
  // Available above total would underflow the unsigned subtraction, so used is held at 0.
  std::uint64_t used = m.total_bytes > m.available_bytes ? m.total_bytes - m.available_bytes : 0;
  info.mem_total_gb = gib1(m.total_bytes);
  info.mem_used_gb = gib1(used);
  info.swap_used_gb = gib1(m.swap_used_bytes);
}

void read_deep_script(const Json& result, DeepInfo& info) {
  // A null or non-object result leaves info untouched, so power stays empty and the battery
  // fallback runs.
  if (!result.is_object()) return;
  info.vendor = json_text_clean(result, "vendor");
  // The product name depends on the cleaned vendor, so vendor must be read first.
  info.model_name = product_name(result, info.vendor);
  info.power = read_power(result);
  info.bluetooth = read_bluetooth(result);
  // One port per controller name in the script's order, each with a speed only when port_speed
  // recognises it.
  for (auto& name : json::json_string_items(result, "usb")) {
    auto speed = port_speed(name);
    info.ports.push_back(PortInfo{std::move(name), std::move(speed)});
  }
}

void to_json(Json& j, const PowerInfo& p) {
  j["charger_connected"] = p.charger_connected;
  j["charging"] = p.charging;
  j["charger_watts"] = nullptr;
  j["charge_pct"] = p.charge_pct;
  j["full_mah"] = nullptr;
  j["design_mah"] = nullptr;
  j["voltage_v"] = p.voltage_v;
}

void to_json(Json& j, const BluetoothInfo& b) {
  j["on"] = b.on;
  j["chipset"] = nullptr;
  j["connected"] = Json::array();
  j["paired"] = b.paired;
}

void to_json(Json& j, const PortInfo& p) {
  j["name"] = p.name;
  j["speed"] = p.speed;
  j["devices"] = Json::array();
}

void to_json(Json& j, const DeepInfo& d) {
  j["model_name"] = d.model_name;
  j["vendor"] = d.vendor;
  j["uptime_secs"] = d.uptime_secs;
  j["mem_total_gb"] = d.mem_total_gb;
  j["mem_used_gb"] = d.mem_used_gb;
  j["swap_used_gb"] = d.swap_used_gb;
  j["power"] = d.power;
  j["wifi"] = d.wifi;
  j["bluetooth"] = d.bluetooth;
  j["ports"] = d.ports;
  j["soldered"] = false;
  j["apple_silicon"] = false;
}

PowerInfo power_from_battery(const platform::Battery& battery) {
  PowerInfo p;
  // Any state other than discharging counts as the charger being connected.
  p.charger_connected = battery.state != platform::BatteryState::discharging;
  p.charging = battery.state == platform::BatteryState::charging;
  // A non-finite result leaves the field empty; a finite one is truncated, so 87.9 becomes 87.
  if (float pct = charge_pct(battery.energy_j, battery.full_energy_j); std::isfinite(pct))
    p.charge_pct = static_cast<std::uint32_t>(pct);
  // A zero or negative voltage is treated as not reported.
  if (battery.voltage_v > 0) p.voltage_v = json::round1(battery.voltage_v);
  return p;
}

DeepInfo collect_deep_info(const BatterySource& battery) {
  // Created before any command runs and kept until return, so its limit is in force for the script
  // and the netsh run alike.
  core::CommandTimeLimit limit(core::kChainedCommandLimit);
  DeepInfo info;
  if (auto m = platform::read_memory()) fill_memory(info, {m->total_bytes, m->available_bytes, m->swap_used_bytes});
  // Uptime is 0 when the platform cannot tell it.
  info.uptime_secs = platform::uptime_secs().value_or(0);

  auto script = core::run_hidden(core::kPowershell, core::powershell_long(kDeepInfoScript));
  // A run that gave nothing and output that does not parse both end as a null Json, which
  // read_deep_script ignores.
  auto parsed = script ? json::parse_output(*script) : std::nullopt;
  read_deep_script(parsed.value_or(Json()), info);
  if (!info.power)
    if (auto b = battery()) info.power = power_from_battery(*b);

  // Wi-Fi stays empty when netsh cannot be run.
  if (auto netsh = core::run_hidden("netsh", {"wlan", "show", "interfaces"})) info.wifi = read_netsh_wlan(*netsh);
  return info;
}

Json deep_info() { return Json(collect_deep_info()); }

Json deep_info_fallback() { return Json(DeepInfo{}); }

}  // namespace tarnel::inspect
