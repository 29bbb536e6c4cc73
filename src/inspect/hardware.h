#pragma once
// hardware_details: the hardware inventory in sections of dictionary-keyed
// rows, the worst disk health, devices with problems and presence flags.
#include <optional>
#include <string>
#include <vector>

#include "inspect/device_info.h"
#include "inspect/inventory_rows.h"
#include "json/json.h"

namespace tarnel::inspect {

struct HardwareDetails {
  std::vector<InventorySection> sections;
  std::string disk_health;
  std::string disk_health_detail;
  // Nothing when the device query failed: no driver was read.
  std::optional<std::vector<std::string>> driver_issues;
  bool has_camera = false;
  bool has_mic = false;
  bool has_speaker = false;
};
void to_json(Json& j, const HardwareDetails& details);

extern const char* const kInventoryScript;

// The record built from the script's output alone; null gives the
// no-output record.
HardwareDetails build_hardware_details(const Json& root);
// Where the script gives nothing, the no-output record; on Linux it holds
// the sections the system's own readings give (`sources`).
HardwareDetails collect_hardware_details(const DeviceInfoSources& sources = {});

// Memory in GiB as "16 GB" when within 0.15 of a whole number, else "15.6 GB".
std::string ram_size_text(double bytes);
// Decimal sizes: "512 GB", "1.00 TB".
std::string disk_size_text(double bytes);
// Megahertz as "3.60 GHz".
std::string clock_text(const std::string& mhz);

Json hardware_details();
Json hardware_details_fallback();

}  // namespace tarnel::inspect
