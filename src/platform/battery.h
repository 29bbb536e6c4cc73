#pragma once
// The battery reader: the computer's own batteries (not those of attached
// mice or keyboards): the battery device class on Windows, on Linux
// /sys/class/power_supply by default (a fixture folder in tests).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::platform {

enum class BatteryState { charging, discharging, full, empty, unknown };

struct Battery {
  BatteryState state = BatteryState::unknown;
  float rate_watts = 0;       // magnitude; 0 when unknown
  float energy_j = 0;         // current energy
  float full_energy_j = 0;    // full-charge energy
  float design_energy_j = 0;  // 0 when not reported
  std::optional<std::uint32_t> cycle_count;  // none when reported as 0
  float voltage_v = 0;
  std::string chemistry;  // e.g. "Li-ion"; empty when not reported
  std::string maker;
  std::string model;
};

// Where the Linux reader looks; Windows asks its devices and ignores it.
inline const std::filesystem::path kPowerSupplyRoot = "/sys/class/power_supply";

// The readable batteries in device order; a battery that cannot be read
// (no remaining capacity or voltage) is passed over.
std::vector<Battery> read_batteries(const std::filesystem::path& root = kPowerSupplyRoot);

// The first readable battery.
std::optional<Battery> first_battery(const std::filesystem::path& root = kPowerSupplyRoot);

}  // namespace tarnel::platform
