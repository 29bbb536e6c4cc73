#pragma once
// The inventory's system, cpu, memory and storage sections from the readings
// device_info makes, where no inventory script answers (on Linux); the other
// sections need the script.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "inspect/device_info.h"
#include "inspect/inventory_rows.h"
#include "platform/machine_facts.h"

namespace tarnel::inspect {

// What device_info reads of the system, and the machine's own facts where
// the system gives them (not on Windows).
struct SystemReadings {
  std::optional<platform::MachineFacts> facts;
  std::string os;  // the long name
  std::string cpu;  // the first processor's brand
  std::uint64_t logical_processors = 0;
  double ram_gb = 0;  // whole GiB
  std::vector<DeviceDisk> disks;  // the fixed disks
};

// Nothing without the machine's facts.
std::vector<InventorySection> reading_sections(const SystemReadings& readings);

// Maker and product, each left out when it is a firmware placeholder.
std::string machine_model(const platform::MachineFacts& facts);

SystemReadings read_system(const DeviceInfoSources& sources);

}  // namespace tarnel::inspect
