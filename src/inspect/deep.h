#pragma once
// Deep information: product name, uptime, memory and swap, power, Wi-Fi,
// Bluetooth and the USB host controllers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "inspect/netsh_wlan.h"
#include "json/json.h"
#include "platform/battery.h"

namespace tarnel::inspect {

extern const std::string kDeepInfoScript;

struct PowerInfo {
  bool charger_connected = false;
  bool charging = false;
  std::optional<std::uint32_t> charge_pct;
  std::optional<double> voltage_v;
};
void to_json(Json& j, const PowerInfo& power);

struct BluetoothInfo {
  bool on = false;
  std::uint64_t paired = 0;
};
void to_json(Json& j, const BluetoothInfo& bluetooth);

struct PortInfo {
  std::string name;
  std::optional<std::string> speed;
};
void to_json(Json& j, const PortInfo& port);

struct DeepInfo {
  std::optional<std::string> model_name, vendor;
  std::uint64_t uptime_secs = 0;
  double mem_total_gb = 0, mem_used_gb = 0, swap_used_gb = 0;
  std::optional<PowerInfo> power;
  std::optional<WifiInfo> wifi;
  std::optional<BluetoothInfo> bluetooth;
  std::vector<PortInfo> ports;
};
void to_json(Json& j, const DeepInfo& info);

struct MemoryFigures {
  std::uint64_t total_bytes = 0, available_bytes = 0, swap_used_bytes = 0;
};
void fill_memory(DeepInfo& info, const MemoryFigures& memory);

// Fills product, power, Bluetooth and ports from the script's parsed result
// (null when the script gave nothing usable).
void read_deep_script(const Json& result, DeepInfo& info);

// The power state as the battery tells it, for a system whose script tells nothing (one without
// the management classes), so a battery's charge, state and voltage still show.
PowerInfo power_from_battery(const platform::Battery& battery);

// Where the battery is read from: the platform's reader, or a test's stand-in.
using BatterySource = std::function<std::optional<platform::Battery>()>;

DeepInfo collect_deep_info(const BatterySource& battery = [] { return platform::first_battery(); });
Json deep_info();
Json deep_info_fallback();

}  // namespace tarnel::inspect
