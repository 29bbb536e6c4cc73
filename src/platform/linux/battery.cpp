/*
 * Reads batteries from a power-supply folder in which each subfolder is one supply, and each file
 * in it holds one value. read_batteries lists the subfolders in sorted order and checks once
 * whether any mains or USB supply is online. It then turns each subfolder that is a system battery
 * with a voltage and a present energy into a Battery, converting microunits into joules, volts and
 * watts. first_battery is the first battery in that sorted order.
 */
#include "platform/battery.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/linux/proc_files.h"

namespace tarnel::platform {

using namespace linux_files;
namespace fs = std::filesystem;

namespace {

// 1 µWh is 1e-6 W for 3600 s; for example, an energy_now of 50,000,000 µWh gives 180,000 J.
constexpr double kJoulesPerMicroWattHour = 3.6e-3;

std::string line_or_empty(const fs::path& p) { return read_line(p).value_or(""); }

std::optional<double> micro(const fs::path& dir, const char* name) {
  auto v = read_int(dir / name);
  if (!v) return std::nullopt;
  return static_cast<double>(*v);
}

// An energy in joules from energy_<what> (µWh), or charge_<what> (µAh) times
// the voltage.
std::optional<double> energy_j(const fs::path& dir, const std::string& what, double volts) {
  if (auto e = micro(dir, ("energy_" + what).c_str())) return *e * kJoulesPerMicroWattHour;
  // Charge in µAh times volts gives µWh. It is used only when no energy_ file exists and the
  // voltage is positive.
  if (auto c = micro(dir, ("charge_" + what).c_str()); c && volts > 0)
    return *c * volts * kJoulesPerMicroWattHour;
  return std::nullopt;
}

bool on_line_power(const fs::path& root) {
  std::error_code ec;
  // The error_code overload makes a missing root yield no entries, and so no line power.
  for (const auto& e : fs::directory_iterator(root, ec)) {
    auto type = line_or_empty(e.path() / "type");
    if ((type == "Mains" || type == "USB") && read_int(e.path() / "online").value_or(0) == 1) return true;
  }
  return false;
}

// The order matters: Charging wins over a Critical level, and Critical wins over Discharging. With
// line power, any status that is not otherwise matched reads as full.
BatteryState state_of(const std::string& status, const std::string& level, bool line_power) {
  if (status == "Charging") return BatteryState::charging;
  if (level == "Critical") return BatteryState::empty;
  if (status == "Discharging") return BatteryState::discharging;
  if (line_power || status == "Full" || status == "Not charging") return BatteryState::full;
  return BatteryState::unknown;
}

std::optional<Battery> read_one(const fs::path& dir, bool line_power) {
  if (line_or_empty(dir / "type") != "Battery") return std::nullopt;
  // Batteries of attached mice and keyboards say scope Device.
  if (line_or_empty(dir / "scope") == "Device") return std::nullopt;
  // A supply with no present file counts as present.
  if (read_int(dir / "present").value_or(1) == 0) return std::nullopt;
  auto voltage_uv = micro(dir, "voltage_now");
  // A positive voltage is needed for the charge-based energies and the current-based rate; without
  // one, the supply is skipped.
  if (!voltage_uv || *voltage_uv <= 0) return std::nullopt;
  double volts = *voltage_uv / 1e6;
  auto now = energy_j(dir, "now", volts);
  if (!now) return std::nullopt;

  // The design energy from charge uses the minimum design voltage when one is given, else the
  // present voltage.
  double design_volts = micro(dir, "voltage_min_design").value_or(*voltage_uv) / 1e6;
  Battery b;
  b.voltage_v = static_cast<float>(volts);
  b.energy_j = static_cast<float>(*now);
  b.full_energy_j = static_cast<float>(energy_j(dir, "full", volts).value_or(0));
  b.design_energy_j = static_cast<float>(energy_j(dir, "full_design", design_volts).value_or(0));
  double watts = 0;
  // power_now is in µW, and current_now in µA times volts. The sign is dropped, so charging and
  // discharging both give a positive rate.
  if (auto p = micro(dir, "power_now")) watts = std::fabs(*p) / 1e6;
  else if (auto c = micro(dir, "current_now")) watts = std::fabs(*c) / 1e6 * volts;
  b.rate_watts = static_cast<float>(watts);
  auto cycles = read_int(dir / "cycle_count");
  // Only counts from 1 to the largest 32-bit value are kept; others leave cycle_count at its
  // default.
  if (cycles && *cycles > 0 && *cycles <= 0xFFFFFFFFLL) b.cycle_count = static_cast<std::uint32_t>(*cycles);
  b.state = state_of(line_or_empty(dir / "status"), line_or_empty(dir / "capacity_level"), line_power);
  b.chemistry = line_or_empty(dir / "technology");
  b.maker = line_or_empty(dir / "manufacturer");
  b.model = line_or_empty(dir / "model_name");
  return b;
}

}  // namespace

std::vector<Battery> read_batteries(const fs::path& root) {
  std::vector<Battery> out;
  std::error_code ec;
  std::vector<fs::path> dirs;
  for (const auto& e : fs::directory_iterator(root, ec)) dirs.push_back(e.path());
  // Sorting gives a stable order, since directory_iterator's order is unspecified.
  std::sort(dirs.begin(), dirs.end());
  bool line_power = on_line_power(root);
  for (const auto& d : dirs)
    if (auto b = read_one(d, line_power)) out.push_back(std::move(*b));
  return out;
}

std::optional<Battery> first_battery(const fs::path& root) {
  auto all = read_batteries(root);
  if (all.empty()) return std::nullopt;
  return all.front();
}

}  // namespace tarnel::platform
