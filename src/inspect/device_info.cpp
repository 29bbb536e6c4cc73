/*
 * Builds the device_info record: read_system supplies the OS, processor, logical processor count,
 * memory and disks; pc_serial supplies model and serial; the first battery under the power-supply
 * root is graded by device_battery. collect_device_info combines these, masking the serial and,
 * when pc_serial names no model, trying the firmware facts. keep_fixed_disks and ram_gb shape disk
 * sizes into decimal GB and memory into whole GiB.
 */
#include "inspect/device_info.h"

#include <set>
#include <utility>

#include "core/mask_serial.h"
#include "inspect/ids.h"
#include "inspect/inventory_readings.h"
#include "json/reply_text.h"
#include "json/text.h"

namespace tarnel::inspect {

namespace {

// One byte over 16e9, so a disk of exactly 16,000,000,000 bytes is dropped along with anything
// smaller.
constexpr std::uint64_t kFixedDiskMinBytes = 16'000'000'001;

// Decimal GB to one place: 512110190592 bytes → 512.1.
double decimal_gb(std::uint64_t bytes) { return json::round1(static_cast<double>(bytes) / 1e9); }

}  // namespace

std::vector<DeviceDisk> keep_fixed_disks(const std::vector<platform::Disk>& disks) {
  std::vector<DeviceDisk> out;
  std::set<std::pair<std::string, std::uint64_t>> seen;
  for (const auto& d : disks) {
    if (d.total_bytes < kFixedDiskMinBytes || d.removable) continue;
    std::string name = text::valid_utf8(d.name);
    // Compared after UTF-8 repair; only the first volume with a given name and size is kept.
    if (!seen.emplace(name, d.total_bytes).second) continue;
    out.push_back({std::move(name), text::valid_utf8(d.mount), decimal_gb(d.total_bytes),
                   decimal_gb(d.available_bytes), platform::disk_kind_text(d.kind)});
  }
  return out;
}

// Whole GiB: 17,079,000,000 bytes → 15.9 → 16.
double ram_gb(std::uint64_t total_bytes) { return json::round_whole(static_cast<double>(total_bytes) / 1073741824.0); }

DeviceInfo collect_device_info(const DeviceInfoSources& src) {
  DeviceInfo info;
  SystemReadings system = read_system(src);
  info.disks = std::move(system.disks);

  auto serial = pc_serial();
  info.model = serial.model;
  // Where no query names the machine (Linux), its firmware may.
  if (system.facts && info.model == kNoModel)
    if (auto model = machine_model(*system.facts); !model.empty()) info.model = model;
  // Left empty when no serial was found; otherwise only the masked form is kept.
  if (serial.serial) info.serial_masked = core::mask_serial(*serial.serial);

  info.os_version = std::move(system.os);
  info.cpu = std::move(system.cpu);
  info.cores = system.logical_processors;
  info.ram_gb = system.ram_gb;
  if (auto b = platform::first_battery(src.power_supply)) info.battery = device_battery(*b);
  // Set to "windows" whatever the sources are.
  info.platform = "windows";
  info.os_name = platform::os_short_name(src.roots);
  return info;
}

void to_json(Json& j, const DeviceDisk& d) {
  j["name"] = d.name;
  j["mount"] = d.mount;
  j["total_gb"] = d.total_gb;
  j["avail_gb"] = d.avail_gb;
  j["kind"] = d.kind;
}

void to_json(Json& j, const DeviceInfo& info) {
  j["platform"] = info.platform;
  j["model"] = info.model;
  j["serial_masked"] = info.serial_masked;
  j["os_name"] = info.os_name;
  j["os_version"] = info.os_version;
  j["cpu"] = info.cpu;
  j["cores"] = info.cores;
  j["ram_gb"] = info.ram_gb;
  j["disks"] = info.disks;
  j["battery"] = info.battery;
}

Json device_info() { return Json(collect_device_info()); }

Json device_info_fallback() { return Json(DeviceInfo{}); }

}  // namespace tarnel::inspect
