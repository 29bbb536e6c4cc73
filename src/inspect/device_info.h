#pragma once
// device_info: the computer's identity, processor, memory, fixed disks and
// graded battery.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "inspect/battery_grade.h"
#include "json/json.h"
#include "platform/battery.h"
#include "platform/sysinfo.h"

namespace tarnel::inspect {

struct DeviceDisk {
  std::string name;
  std::string mount;
  double total_gb = 0;  // decimal gigabytes, one decimal
  double avail_gb = 0;
  std::string kind;
};
void to_json(Json& j, const DeviceDisk& disk);

struct DeviceInfo {
  std::string platform;
  std::string model;
  std::optional<std::string> serial_masked;
  std::string os_name;
  std::string os_version;
  std::string cpu;
  std::uint64_t cores = 0;
  double ram_gb = 0;
  std::vector<DeviceDisk> disks;
  std::optional<DeviceBattery> battery;
};
void to_json(Json& j, const DeviceInfo& info);

// Where device_info reads the system from.
struct DeviceInfoSources {
  platform::SysRoots roots;
  platform::VolumeSizer sizer = platform::volume_size;
  std::filesystem::path power_supply = platform::kPowerSupplyRoot;
};

// Disks of more than 16,000,000,000 bytes that are not removable, in order;
// a second volume with the same name and size counts once.
std::vector<DeviceDisk> keep_fixed_disks(const std::vector<platform::Disk>& disks);
// Total memory in GiB, whole.
double ram_gb(std::uint64_t total_bytes);

DeviceInfo collect_device_info(const DeviceInfoSources& sources = {});

Json device_info();
Json device_info_fallback();

}  // namespace tarnel::inspect
