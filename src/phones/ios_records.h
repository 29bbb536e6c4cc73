#pragma once
// What ios_devices answers for one iPhone or iPad. Generic objects: every
// key present, in byte order; single-precision figures widened to double.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/machine_ids.h"
#include "json/json.h"

namespace tarnel::phones {

struct IosBattery {
  std::optional<std::uint32_t> cycles;
  std::optional<std::uint32_t> design_mah;
  std::optional<std::uint32_t> full_mah;
  std::optional<float> health_pct;
  std::optional<float> level_pct;
  bool charging = false;
  std::optional<float> temp_c;
};

struct IosDevice {
  std::string udid;
  std::string status = "error";  // until the device is read
  std::string name;
  std::string product_type;
  std::string model_name;
  std::string ios;
  std::optional<std::string> serial_masked;
  std::optional<double> storage_gb;
  std::optional<double> storage_free_gb;
  std::optional<IosBattery> battery;
  std::string detail;
  core::MachineIds ids;
};

// "iPadOS 17.5.1" for an iPad product type, "iOS 17.5.1" for any other;
// empty when the version is.
std::string ios_system_name(std::string_view product_type, std::string_view version);

void to_json(SortedJson& j, const IosBattery& b);
void to_json(SortedJson& j, const IosDevice& d);

// The record as a reader process wrote it, read member by member.
IosDevice ios_device_from(const Json& j);

}  // namespace tarnel::phones
