/*
 * Declares the Windows-only records that the extra-facts script fills, and their JSON writers.
 * WinExtra holds lists of GpuInfo and RamStick, an optional NvidiaInfo line, a Win11Readiness
 * verdict and an optional BatteryReport. read_win_extra_output turns printed script output into a
 * WinExtra, collect_win_extra runs the script first, and win_extra wraps the result as JSON.
 * Absent optional members are written as null, so a reader can tell an unknown value from a zero.
 */
#pragma once
// Facts only Windows has: graphics adapters, memory modules, firmware,
// Windows 11 readiness, the battery report and the power plan.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace tarnel::inspect {

// The PowerShell source run by collect_win_extra; it prints one compressed JSON object whose keys
// the readers expect.
extern const std::string kWinExtraScript;

struct GpuInfo {
  std::string name;
  // Whole mebibytes: the byte count shifted right by 20.
  std::optional<std::uint64_t> vram_mb;
  std::optional<std::string> driver, driver_date;
  // Rates of 0 or 1 are stored as absent.
  std::optional<std::uint32_t> refresh_hz, max_refresh_hz;
  std::optional<std::string> resolution;
};
void to_json(Json& j, const GpuInfo& gpu);

struct NvidiaInfo {
  std::string name;
  std::optional<std::uint32_t> temp_c;
  std::optional<std::uint64_t> vram_mb;
  std::optional<std::uint32_t> clock_mhz, util_pct;
  std::optional<std::string> driver;
};
void to_json(Json& j, const NvidiaInfo& nvidia);

struct RamStick {
  std::string slot;
  // Whole GiB from the module's byte capacity; 0 when the capacity is missing.
  double capacity_gb = 0;
  std::optional<std::uint32_t> speed, configured;
  std::optional<std::string> maker, part;
};
void to_json(Json& j, const RamStick& stick);

struct Win11Readiness {
  bool is_win11 = false;
  bool tpm2 = false;
  // Unknown when the Secure Boot registry value could not be read.
  std::optional<bool> secure_boot;
  bool uefi = false;
  // Unknown when the processor name does not reveal its generation.
  std::optional<bool> cpu_ok;
  bool ram_ok = false;
  bool disk_ok = false;
};
void to_json(Json& j, const Win11Readiness& readiness);

struct BatteryReport {
  // Never 0 in a returned report: a zero design capacity drops the whole report.
  std::uint64_t design_mwh = 0;
  std::uint64_t full_mwh = 0;
  std::optional<std::uint32_t> cycles;
  std::optional<std::string> maker, chemistry;
};
void to_json(Json& j, const BatteryReport& battery);

struct WinExtra {
  std::vector<GpuInfo> gpus;
  std::optional<NvidiaInfo> nvidia;
  std::vector<RamStick> ram;
  std::optional<std::uint32_t> ram_slots;
  std::string os_name;
  std::optional<std::uint32_t> os_build;
  std::optional<std::string> install_date, bios_version, bios_date, bios_maker;
  Win11Readiness win11;
  std::optional<BatteryReport> battery;
  std::optional<std::string> power_plan;
  std::string cpu;
};
void to_json(Json& j, const WinExtra& extra);

// nvidia-smi's line: name, temperature, memory, clock, load, driver.
std::optional<NvidiaInfo> read_nvidia_line(std::string_view line);

// The script's output as printed; nothing when it is not JSON.
std::optional<WinExtra> read_win_extra_output(std::string_view output);

std::optional<WinExtra> collect_win_extra();
Json win_extra();

}  // namespace tarnel::inspect
